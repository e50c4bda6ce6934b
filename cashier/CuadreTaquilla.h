// The day-summary frame of the sales window (Frame_CuadreFinal): the
// summary of the business date that "Reporte" and F6 show, the search by
// date, racetrack and race with the race's result, and the printout of the
// figures shown. Added to every sales window by RegistrarCajero.
#pragma once

#include "cashier/ResumenTaquilla.h"
#include "platform/ui/ControlArray.h"

#include <QDate>
#include <QObject>

#include <array>

class ContextoCaja;
class QWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
struct ConfiguracionVenta;

class CuadreTaquilla : public QObject {
    Q_OBJECT
public:
    explicit CuadreTaquilla(ContextoCaja& contexto);
    // The frame of a sales window.
    static CuadreTaquilla* De(const QWidget& ventana);

    QComboBox* Combo_Hipodromo2 = nullptr;
    QPushButton* bton_buscar = nullptr;
    QPushButton* Bton_ImprimirRV = nullptr;
    std::array<QLineEdit*, 21> Label_Resultados{};

    // The date of the figures the boxes show (what the printout dates).
    QDate fechaCifras;

    void Totalizar_Dia(const ConfiguracionVenta& conf);
    void Combo_Hipodromo2_GotFocus();
    void bton_buscar_Click();
    void Bton_ImprimirRV_Click();

private:
    void mostrar(const ResumenTaquilla& r);
    ContextoCaja& ctx_;
};
