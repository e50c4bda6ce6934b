// The administration's "Procesar Remate" in the results panel: records the
// auction winner and second horse of a race and settles it again for every
// centre that played it (auction/LiquidacionCarrera).
#pragma once

#include <QObject>

class Form_Admin_Win;
class MarcoResultados;
class QPushButton;

class MarcoProcesarRemate : public QObject {
    Q_OBJECT
public:
    MarcoProcesarRemate(Form_Admin_Win& w, MarcoResultados& panel);
    static MarcoProcesarRemate* De(const Form_Admin_Win& w);

    // The race of Text_Datos(0), the racetrack of Combo_Hipodromo, the
    // auction winner (box 21, else the winner of box 1), the second horse
    // (box 5) and the centre box: checked in that order, then settled.
    void Btn_ProcesarRemate_Click();

    QPushButton* Btn_ProcesarRemate = nullptr;

private:
    Form_Admin_Win& w_;
    MarcoResultados& panel_;
};

// Adds it to every administration window (after the results panel).
void RegistrarProcesarRemate();
