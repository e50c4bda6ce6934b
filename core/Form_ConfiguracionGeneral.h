// "CONFIGURACION DEL SISTEMA": the business date and the system-wide values
// of the configuration row.
#pragma once

#include <QWidget>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class Form_ConfiguracionGeneral : public QWidget {
    Q_OBJECT
public:
    explicit Form_ConfiguracionGeneral(QWidget* parent = nullptr);

    // The window factory calls this right after construction. A db::DbError that leaves it makes
    // the factory show the message, restore the main window and delete this object, so the
    // destructor must cope with a form loaded only in part.
    void Form_Load();
    void Btn_GuardarGeneral_Click();
    void Btn_Salir_Click();

    QFrame* Frame_Principal = nullptr;
    QFrame* Frame1 = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLineEdit* Text_datos[12] = {};
    QLabel* N[13] = {};
    QPushButton* Btn_GuardarGeneral = nullptr;
    QPushButton* Btn_Salir = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;
};
