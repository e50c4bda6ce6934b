// The main window: hosts the child windows, shows the menus and toolbar of
// the user's level, the status bar, the administrator's message and the
// update offer, and keeps the configuration row fresh.
#pragma once

#include "core/Ventanas.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

// Registers the windows of the core: configuration, printer settings, about.
void RegistrarVentanasCore();

// The host of the registered windows (core/Ventanas.h) while it lives.
class Form_MenuPrincipal : public QMainWindow, public AnfitrionVentanas {
    Q_OBJECT
public:
    explicit Form_MenuPrincipal(QWidget* parent = nullptr);
    ~Form_MenuPrincipal() override;
    static Form_MenuPrincipal* instancia();

    void Form_Load();
    void Timer_Activo_Timer();
    void Actualizar_Parametros();
    void Toolbar1_ButtonClick(int indice);

    // Shows a registered window (once: an open one comes to the front).
    // Returns it, or nullptr when it is not registered or its load failed.
    QWidget* MostrarVentana(const QString& nombre) override;
    // What a closing child window gives back (RestaurarMenuPrincipal).
    void Restaurar(FormaRestauracion forma) override;
    QWidget* VentanaAbierta(const QString& nombre) const;

    QString Tag = QStringLiteral("MENU PRINCIPAL");
    QMdiArea* Areas = nullptr;
    QMenu* acciones_menu = nullptr;
    QMenu* aplicaciones_menu = nullptr;
    QMenu* admin_menu = nullptr;
    QMenu* reportes_admin = nullptr;
    QMenu* conf_menu_pc = nullptr;
    QMenu* acer_mnu = nullptr;
    QAction* dd_admin_menu = nullptr;
    QAction* cerrar_menu = nullptr;
    QAction* vg_menu = nullptr;
    QAction* configuracion_menu = nullptr;
    QAction* cg_menu = nullptr;
    QAction* grupos_menu = nullptr;
    QAction* hipodromos_menu = nullptr;
    QAction* carreras_menu = nullptr;
    QAction* cu_menu = nullptr;
    QAction* mcc = nullptr;
    QAction* gd_menu = nullptr;
    QAction* CT_ADMIN_MENU = nullptr;
    QAction* bt_menu = nullptr;
    QAction* pimp_menu = nullptr;
    QAction* cc_menu = nullptr;
    QAction* bdlocalmenu = nullptr;
    QAction* acerca_menu = nullptr;
    QAction* linea = nullptr;  // separators
    QAction* liena4 = nullptr;
    QAction* linea3 = nullptr;
    QAction* linea2 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QAction* Botones[3] = {};
    QLabel* Panel[7] = {};
    QWidget* Picture1 = nullptr;  // the download bar
    QLabel* Image1 = nullptr;     // its picture, tool tip "DESCARGAR"
    QTimer* Timer_Activo = nullptr;
    QString direccionDescarga;

    // Menu items.
    void dd_admin_menu_Click();
    void cerrar_menu_Click();
    void vg_menu_Click();
    void configuracion_menu_Click();
    void cg_menu_Click();
    void grupos_menu_Click();
    void hipodromos_menu_Click();
    void carreras_menu_Click();
    void cu_menu_Click();
    void mcc_Click();
    void gd_menu_Click();
    void CT_ADMIN_MENU_Click();
    void bt_menu_Click();
    void pimp_menu_Click();
    void cc_menu_Click();
    void bdlocalmenu_Click();
    void acerca_menu_Click();

protected:
    void closeEvent(QCloseEvent* ev) override;

private:
    // How a menu item or button opens its window: the levels it allows
    // (none: every level), what it changes in the main window first, and
    // whether it copies the centre's parameters (telling the user when that
    // fails, or failing silently).
    struct Apertura {
        QList<QString> niveles = {};
        bool pararTimer = false;
        bool ocultarBarra = false;
        bool parametros = false;
        bool avisarParametros = false;
        bool maximizada = false;
    };
    QWidget* abrir(const QString& nombre, const Apertura& a);
    bool permitido(const QList<QString>& niveles);
    void ponerMenusPorNivel();
    void cargarResto();
    QMap<QString, QPointer<QWidget>> abiertas_;
};

// "ACERCA MORVIK".
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Shape1 = nullptr;

protected:
    void showEvent(QShowEvent* ev) override;
};
