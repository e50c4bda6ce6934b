// "CUADRE POR TAQUILLA": the day's balance of every window (user) of one
// centre: sales, prizes paid, prizes to pay, balance and cash, with the
// total row, written into the local table rpt_resultadostaqs; the print
// button shows it as report kind 2. Opens only for the levels of the menu
// "Reportes".
#pragma once

#include "core/Monto.h"

#include <QWidget>

#include <array>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
namespace ui {
class ListView;
}

class Form_RPT_CuadreTaqWIn : public QWidget {
    Q_OBJECT
public:
    explicit Form_RPT_CuadreTaqWIn(QWidget* parent = nullptr);

    void Form_Load();
    void Combo_grupo_GotFocus();
    // One central statement, one local transaction; the list, the "Total:"
    // row (sums of the amounts, never of the texts shown) and the print
    // button. A failure keeps the table as it was, hides the print button
    // and shows the error.
    void Boton_Procesar_Click();
    void boton_Impresion_Click();
    void Command1_Click();
    void Limpiar_ListView3();

    QWidget* Frame_Principal = nullptr;
    QComboBox* Combo_grupo = nullptr;
    QLabel* Label_H = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLabel* Label_Fecha = nullptr;
    QPushButton* Boton_Procesar = nullptr;
    QPushButton* boton_Impresion = nullptr;
    QPushButton* Command1 = nullptr;
    ui::ListView* ListView3 = nullptr;

    // The sums of the "Total:" row: venta, premios, por pagar, saldo, caja.
    std::array<Monto, 5> totales{};

protected:
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
};
