// "BOLETOS ELIMINADOS": the cancelled win/place/show ("Directa") or exotic
// and pick ("Exoticas") tickets of one centre and date, from the cancel
// logs. Opened maximised from the main window's menu "Reportes" (the
// administrators) and from the sales window's menu (any level). The window
// levels list their own centre; the others choose it.
#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
namespace ui {
class ListView;
}

class Form_BoletosEliminados : public QWidget {
    Q_OBJECT
public:
    explicit Form_BoletosEliminados(QWidget* parent = nullptr);

    void Form_Load();
    void Combo_grupo_GotFocus();
    // One statement. Nothing found: the not-found message; a database
    // failure: its own message (the list as it was).
    void Boton_Procesar_Click();
    void Command1_Click();
    void Limpiar_ListView3();
    void Limpiar_ListView1();

    QWidget* Frame_Principal = nullptr;
    QRadioButton* Option1[2] = {};
    QComboBox* Combo_grupo = nullptr;
    QLabel* Label_H = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLabel* Label_Fecha = nullptr;
    QPushButton* Boton_Procesar = nullptr;
    QPushButton* Command1 = nullptr;
    ui::ListView* ListView3 = nullptr;
    ui::ListView* ListView1 = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    bool maximizada_ = false;
};
