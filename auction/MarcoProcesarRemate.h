// The administration's "Procesar Remate" in the results panel: records the
// auction winner and second horse of a race and settles it again for every
// centre that played it (auction/LiquidacionCarrera).
#pragma once

#include <QObject>
#include <QString>

class ContextoAdmin;
class QWidget;
class MarcoResultados;
class Pulsable;
class QPushButton;

class MarcoProcesarRemate : public QObject {
    Q_OBJECT
public:
    MarcoProcesarRemate(ContextoAdmin& c, MarcoResultados& panel);
    static MarcoProcesarRemate* De(const QWidget& ventana);

    // The race of Text_Datos(0), the racetrack of Combo_Hipodromo, the
    // auction winner (box 21, else the winner of box 1), the second horse
    // (box 5) and the centre box: checked in that order, then settled.
    void Btn_ProcesarRemate_Click();

    // The two help pictures: Image1 beside the auction winner's box of the
    // results panel, Image2 on the page "CUADRE DE CAJA". A click shows
    // their text titled "Ayuda del Sistema", nothing else.
    void Image1_Click();
    void Image2_Click();

    QPushButton* Btn_ProcesarRemate = nullptr;
    Pulsable* Image1 = nullptr;
    Pulsable* Image2 = nullptr;

    inline static const QString TituloAyuda = QStringLiteral("Ayuda del Sistema");
    inline static const QString AyudaGanador =
        QStringLiteral("Para cuando el ganador del remate sea diferente al ganador oficial");
    inline static const QString AyudaMontoRemate =
        QStringLiteral("Aqui se coloca el monto del remate, cuando queda para la casa la mitad en un Empate");

private:
    ContextoAdmin& c_;
    MarcoResultados& panel_;
};

// Adds it to every administration window (after the results panel).
void RegistrarProcesarRemate();
