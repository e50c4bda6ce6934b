// The login window "Acceso": connects to the central database at load,
// checks a user name and password against usuarios under the account
// rules, stamps the login and fills the session.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // The load: connection string from the settings, Conectar_Servidor
    // and the configuration row.
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QWidget* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lblLabels[2] = {nullptr, nullptr};
    QLineEdit* txtUserName = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblOK = nullptr;
    QLabel* lblCancel = nullptr;

Q_SIGNALS:
    // A successful login: the session is filled and the window closed.
    void ingresoAceptado();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void ingresar();
    void claveInvalida(const QString& nombreBuscado);
    int intentos_ = 0;
};
