// "Resumen de Ventas" (menu "Cuadre del día"): the balance of the centres
// in the user's scope day by day over a range of dates, written into the
// local table rpt_diario; the print button then shows it as report kind 1.
// Opens only for the levels of the menu "Reportes"; a "Gerente" sees his
// own centre and no centre box.
#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

class Form_RVC_WIN : public QWidget {
    Q_OBJECT
public:
    explicit Form_RVC_WIN(QWidget* parent = nullptr);

    // The dates at today, the centre box hidden for a "Gerente", the print
    // button hidden.
    void Form_Load();

    void Combo_grupo_GotFocus();
    // Reads the balance (one central statement) and replaces rpt_diario
    // (one local transaction); the print button shows only after a
    // processing that stored rows. A failure keeps the table as it was,
    // hides the print button and shows the error.
    void Command3_Click();
    void boton_Impresion_Click();
    void Command1_Click();

    QWidget* Frame_principal = nullptr;
    QComboBox* Combo_grupo = nullptr;
    QLabel* Label1[3] = {};
    QDateEdit* DTPicker1 = nullptr;
    QDateEdit* DTPicker2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* boton_Impresion = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
};
