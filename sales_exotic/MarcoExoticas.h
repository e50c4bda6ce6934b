// The controls and handlers of the three exotic frames of one sales window:
// the box handlers, the amounts, Combinar,
// Eliminar, the quantity buttons, the sale button of each frame with its
// printout and the reset. The shell (sales/Form_Venta) owns the frames,
// the box columns, the race fields, the price labels and the sale and exit
// buttons, and hands them over through the frames' context
// (ContextoExoticas); this object adds the rest inside the frames and
// connects them.
#pragma once

#include "sales/ContextoVenta.h"
#include "sales_exotic/Exoticas.h"

#include <QObject>

#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class MarcoExoticas : public QObject {
    Q_OBJECT
public:
    explicit MarcoExoticas(ContextoExoticas& contexto);

    // The controls each frame gets, by game (0 exacta, 1 trifecta, 2 superfecta).
    struct Controles {
        const exoticas::Juego* juego = nullptr;
        QFrame* marco = nullptr;
        QLineEdit* carrera = nullptr;   // Text_datos_V1(5..7), the shell's
        std::vector<ColumnaCasillas*> columnas;
        QLineEdit* cantidad = nullptr;  // Text_CanExacta, Text_CantidadTF, Text_CantidadSF
        QPushButton* mas = nullptr;     // Command2, Btn_IncrementarTF, Btn_IncrementarSF
        QPushButton* menos = nullptr;   // Command3, Btn_RestarTF, Btn_RestarSF
        QLineEdit* monto = nullptr;     // Text_ME, Text_MontoTF, Text_MontoSF
        QPushButton* combinar = nullptr;  // Btn_Combinar, Btn_CombinarTF, Btn_CombinarSF
        std::vector<QPushButton*> eliminar;  // bt_Eliminar(k), bt_EliminarTF(k), bt_EliminarSF(k)
        QPushButton* vender = nullptr;  // Bt_ImprimirExacta, Bton_ProcesarTrifecta, Bton_ProcesarSF
        int primeraEtiqueta = 0;        // Label_Factor of the first price: 0, 2, 4
    };
    std::array<Controles, 3> marcos;

    // The frame of a game (tipojuego 1 to 3).
    Controles& de(int tipojuego) { return marcos[tipojuego - 1]; }

    // The grid as ticked.
    exoticas::Grilla GrillaDe(const Controles& c) const;

    // The grids and amounts.
    void Casilla_Click(Controles& c, QCheckBox* casilla);
    void Calcular(Controles& c);  // CalcularExacta / CalcularTrifecta / CalcularSuperfecta
    void Combinar_Click(Controles& c);
    void Eliminar_Click(Controles& c, int columna);
    void Mas_Click(Controles& c);
    void Menos_Click(Controles& c);
    // The sale button: checks, storing, printing.
    void Vender_Click(Controles& c);
    // The reset after a sale.
    void Reiniciar(Controles& c);

private:
    ContextoExoticas& ctx_;
};
