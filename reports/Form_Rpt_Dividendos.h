// "DIVIDENDOS" (menu "Dividendos del Dia"): the finishing order and every
// dividend of each race with a result of one racetrack and date, one list
// row per race, by race number. Only reads.
#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
namespace ui {
class ListView;
}

class Form_Rpt_Dividendos : public QWidget {
    Q_OBJECT
public:
    explicit Form_Rpt_Dividendos(QWidget* parent = nullptr);

    void Form_Load();
    // The racetracks by name, then "TODOS".
    void Combo_Hipodromo_GotFocus();
    // One statement; the races, then the empty red row "Space"; nothing
    // found: the not-found message; a failure: its own message.
    void Boton_Procesar_Click();
    void Command1_Click();
    void Limpiar_ListView3();

    QWidget* Frame_Principal = nullptr;
    QComboBox* Combo_Hipodromo = nullptr;
    QLabel* Label_H = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLabel* Label_Fecha = nullptr;
    QPushButton* Boton_Procesar = nullptr;
    QPushButton* Command1 = nullptr;
    ui::ListView* ListView3 = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    bool maximizada_ = false;
};
