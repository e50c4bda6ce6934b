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

#include <map>
#include <utility>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;

// Registers the windows of the core (configuration, printer settings,
// about) and the main window's own menu items.
void RegistrarVentanasCore();

// The host of the registered windows (core/Ventanas.h) while it lives. Its
// menus hold the items registered when it is made (RegistrarElementoMenu).
class Form_MenuPrincipal : public QMainWindow, public AnfitrionVentanas {
    Q_OBJECT
public:
    explicit Form_MenuPrincipal(QWidget* parent = nullptr);
    ~Form_MenuPrincipal() override;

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

    // The menu item registered under `nombre`, or nullptr.
    QAction* Elemento(const QString& nombre) const;
    // What choosing the item does (its level check included), whether or
    // not the user's level shows it.
    void Elegir(const QString& nombre);

    QString Tag = QStringLiteral("MENU PRINCIPAL");
    QMdiArea* Areas = nullptr;
    QMenu* acciones_menu = nullptr;
    QMenu* aplicaciones_menu = nullptr;
    QMenu* admin_menu = nullptr;
    QMenu* reportes_admin = nullptr;
    QMenu* conf_menu_pc = nullptr;
    QMenu* acer_mnu = nullptr;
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

protected:
    void closeEvent(QCloseEvent* ev) override;
    void showEvent(QShowEvent* ev) override;

private:
    // The window, its frame included, takes the screen's available size.
    void ocuparPantalla();
    bool pantallaOcupada_ = false;
    QRect tomada_;  // the size it took, until someone else sizes it
    QMenu* menuDe(MenuBarra menu) const;
    void ponerMenus();
    QWidget* abrir(const QString& nombre, const AperturaVentana& a);
    bool permitido(const QList<QString>& niveles);
    void ponerMenusPorNivel();
    void cargarResto();
    QMap<QString, QPointer<QWidget>> abiertas_;
    std::map<QString, std::pair<ElementoMenu, QAction*>> elementos_;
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
