// The machine shared by the record maintenance windows (users, racetracks,
// betting centres): the toolbar of seven buttons and its states, the four
// navigation buttons over the window's browse list, the search input box,
// locking and unlocking of the data fields, the required-field marks and
// the Enter and Backspace moves of the text boxes. Each window derives from
// it and gives its own fields, lists, checks and statements.
#pragma once

class QComboBox;

#include "masterdata/EscrituraMaestros.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;

class Mantenimiento : public QWidget {
    Q_OBJECT
public:
    // The two sets of toolbar rules: the users window's, and the one the
    // racetracks and centres windows share.
    enum class Reglas { Usuarios, Registros };

    // What changes the toolbar.
    enum class Operacion {
        Nuevo,      // a new entry starts
        Mostrar,    // a row is shown (Botones_Libres)
        Guardar,    // a new row was stored
        Modificar,  // the row was changed
        Eliminar,   // the row was deleted
        Cancelar    // the entry was abandoned
    };

    // Toolbar buttons by their index (1-based, as the toolbar numbers them).
    enum Boton {
        BotonNuevo = 1,
        BotonGuardar = 2,
        BotonModificar = 3,
        BotonBuscar = 4,
        BotonEliminar = 5,
        BotonCancelar = 6,
        BotonVolver = 7
    };

    // The change an operation makes to each button, by index 1..7 (entry 0
    // unused): true enables, false disables, empty leaves it as it was.
    using Cambios = std::array<std::optional<bool>, 8>;
    static Cambios CambiosBarra(Reglas reglas, Operacion op);
    // The buttons enabled when a window opens (index 1..7, entry 0 unused).
    static std::array<bool, 8> EstadoInicial(bool buscarActivo);

    // Event handlers of the machine.
    void Toolbar1_ButtonClick(int indice);
    void boton_first_Click();
    void boton_previous_Click();
    void boton_next_Click();
    void boton_last_Click();

    // Named operations. Guardar, Modificar, Eliminar, LIMPIAR, Mostrar,
    // Llenar_datagrip and the field locks are the window's own.
    void Nuevo();
    void Buscar();
    void Cancelar();
    void Botones_Libres();
    virtual void Guardar() = 0;
    virtual void Modificar() = 0;
    virtual void Eliminar() = 0;
    virtual void LIMPIAR() = 0;
    virtual void Mostrar() = 0;
    virtual void Desbloqueo() = 0;
    virtual void Bloquear_Text() = 0;
    virtual void Llenar_datagrip() = 0;

    // The enabled state of toolbar button `indice` (1..7).
    bool BotonActivo(int indice) const;
    // The browse list the navigation buttons and Buscar walk.
    virtual db::RecordsetPtr ListaNavegacion() const = 0;

    QToolBar* Toolbar1 = nullptr;
    std::array<QAction*, 8> Botones{};  // index 1..7
    QPushButton* boton_first = nullptr;
    QPushButton* boton_previous = nullptr;
    QPushButton* boton_next = nullptr;
    QPushButton* boton_last = nullptr;
    std::vector<QLineEdit*> Text_datos;
    // The window's own menu "Acciones" (users and centres windows; none in
    // the racetracks window). While the window is the active child of the
    // main window, this menu stands in the main window's menu bar in place
    // of the main window's own menus. Its items do nothing.
    QMenu* acciones_menu = nullptr;

    ~Mantenimiento() override;

    // The colour of a required field left empty (&H0000FFFF, yellow).
    static constexpr quint32 ColorRequerido = 0x0000FFFF;
    // The message of a missing required value, and its title.
    static const QString MensajeRequeridos;
    static const QString TituloRequeridos;
    // The title of the information boxes after a successful operation.
    static const QString TituloInformacion;

protected:
    // What the window's Buscar asks for and where it looks.
    struct ConfigBuscar {
        bool activo = true;  // false: the button does nothing (centres window)
        QString prompt;
        QString columna;
        QString noEncontrado;
    };
    // How Enter and Backspace move between the boxes of Text_datos.
    struct ConfigTeclas {
        // Enter in boxes 0 .. enterHasta-1 moves to the next box (-1: Enter
        // never moves); Enter in box enterHasta moves to `despues` when set.
        int enterHasta = -1;
        QWidget* despues = nullptr;
        bool seleccionar = true;  // select the whole text of the box reached
        bool retroceso = true;    // Backspace in an empty box moves back
    };

    Mantenimiento(Reglas reglas, bool buscarActivo, QWidget* parent);

    // Builds the toolbar over the given width and height and the navigation
    // buttons at their places (left edge of the first, top; twips).
    void CrearBarra(int anchoTwips, int altoTwips = 660);
    void CrearNavegacion(QWidget* contenedor, int xTwips, int yTwips, int pasoTwips = 600);
    // Sets the boxes of Text_datos: focus colours, and the key moves.
    void ConfigurarTextos(quint32 colorFoco, const ConfigTeclas& teclas);
    void FijarBuscar(const ConfigBuscar& c) { buscar_ = c; }
    // Builds acciones_menu with these items, none of which has an action.
    void CrearMenuAcciones(const QStringList& items);

    // Applies an operation's toolbar changes.
    void AplicarCambios(Operacion op);
    void ActivarBoton(int indice, bool activo);
    // Marks a required field yellow.
    static void MarcarRequerido(QWidget* campo);
    // An editable list of the window that takes no typed entry as an item.
    static QComboBox* NuevaLista(QWidget* padre, const QString& nombre);
    // After a stored change: the grid refilled, the fields emptied and
    // locked, and the toolbar set, in the order each operation uses.
    void TrasCambio(Operacion op);
    // Limits what can be typed or pasted into a box to `largo` characters
    // (a paste keeps what fits; the box takes no drop beyond it). A value
    // the window puts there itself is never cut (a stored name longer than
    // the limit is shown and written back whole).
    static void LimitarEscritura(QLineEdit* caja, int largo);

    // Runs a handler; a database failure ends it with a message box.
    void Proteger(const std::function<void()>& accion);
    // Tells the result of a change written to the database: the not-found
    // message when no row matched (false), else the success message (true).
    bool AvisarResultado(qlonglong filas, const QString& noExiste, const QString& exito);
    // "Eliminar"'s question; true when the answer is Yes.
    bool ConfirmarEliminar();
    // A write that was not done or is not known: its box, "NO SE PUDO
    // <alHacer>: <reason>" or TextoDesconocido(alHacer, quedo, revise),
    // titled "Información del Sistema"; false then. True when it is done
    // (nothing shown: the window says its own success).
    bool AvisarEscrito(const ResultadoEscritura& r, const QString& alHacer, const QString& quedo,
                       const QString& revise);
    // The failure message of a statement.
    void MostrarError(const db::DbError& e);

    // Moves the browse list to the row whose `columna` equals `clave`
    // (read as a number), from its first row; true when found. When none
    // matches the list stays on its first row.
    static bool UbicarPorClave(const db::RecordsetPtr& lista, const QString& columna, qlonglong clave);
    static bool ListaConFilas(const db::RecordsetPtr& lista);

    // How the window's frame sits in the main window's child area.
    enum class Colocacion { Libre, Maximizada, Centrada };
    void FijarColocacion(Colocacion c) { colocacion_ = c; }

    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    // The toolbar spans the window's whole width (a maximised window too).
    void resizeEvent(QResizeEvent* ev) override;

private:
    void Navegar(int como);

    Reglas reglas_;
    bool buscarActivo_;
    ConfigBuscar buscar_;
    ConfigTeclas teclas_;
    Colocacion colocacion_ = Colocacion::Libre;
};
