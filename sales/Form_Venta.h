// "VENTA": the window clerk's sales window. One surface shared by the
// win/place/show sale (racetrack and game selection, race buttons and horse
// list, the entry with its keypad), the exacta, trifecta and superfecta
// frames, the pick frame, and the cashing, cancelling and day-summary
// frames with their buttons and menu items.
//
// The window keeps the configuration values it reads at its load (unit
// prices, validity days, minimum runners) until it closes; its timer
// refills only the configuration row, every 20 seconds.
//
// Subsystems built after this one add their parts through the
// registrations of sales/ContextoVenta.h: an extension runs on every new
// window once its controls exist and before its load, and gets only its
// context (ContextoCaja, ContextoExoticas, ContextoPicks), never the
// window's members, which are all private: through it the extension fills
// the frames the window keeps for it and registers its game frame or its
// cash procedures.
#pragma once

#include "core/Monto.h"
#include "tickets/ConfiguracionVenta.h"
#include "sales/ContextoVenta.h"

#include <QDate>
#include <QMainWindow>
#include <QString>
#include <QTime>

#include <array>
#include <exception>
#include <functional>
#include <vector>

class EtiquetaClic;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

struct CaballoVenta;
namespace ui {
class WorkArea;
}

class Form_Venta;

class Form_Venta : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int NumHipodromos = 20;
    static constexpr int NumCarreras = 15;
    static constexpr int NumCaballos = CasillasPorColumna;
    using Columna = ColumnaCasillas;

    explicit Form_Venta(QWidget* parent = nullptr);
    ~Form_Venta() override;

    // The load. Traps every failure without a message: the window then
    // shows what the steps before the failure set. False when it failed.
    bool Form_Load();

    // The window's values as they stand, and all of them set at once (the
    // shell's tests start the window from a given state this way; no part
    // of the program writes them from outside).
    struct Valores {
        int idhipodromo = 0;
        QString nombrehipodromo;
        int tipojuego = 0;
        Monto factoractual;
        int diasvalidez = 0;
        int cantcabexacta = 0;
        int cantcabtrifecta = 0;
        int cantcabsuper = 0;
        int campoactual = 0;
        int cantcaballos = 0;
        QString nombrecaballo;
        int retiradocaballo = 0;
        Monto montoboleto;
    };
    Valores ValoresActuales() const;
    void PonerValores(const Valores& v);

    // The configuration values of the sale: as last read (the load, the
    // timer or an action), or read again now (one statement).
    ConfiguracionVenta ConfiguracionActual() const;
    ConfiguracionVenta LeerConfiguracion();

    // ------------------------------------------------------------ handlers
    void Timer1_Timer();
    void nv_menu_opciones_Click();
    void cobrar_menu_opciones_Click();
    void ret_menu_Click();
    void anular_menu_Click();
    void tpt_menu_opciones_Click();
    void bbmenuanu_Click();
    void smenu_Click();
    void boton_salir_Click();
    void boton_cobrar_Click();
    void boton_cuadrefinal_Click();
    void Boton_Buscar_Click();
    void Btn_AnularBoletos_Click();

    // Racetrack and game selection.
    void Bton_Hipodromos_Click(int indice);
    void Combo_Hipodromo_Click();
    void Combo_Hipodromo_GotFocus();
    void Combo_Hipodromo_LostFocus();
    void Bton_Juegos_Click(int indice);
    void LimpiarCAbBTn();
    void LimpiarBJ();

    // Race buttons and horse list.
    void Label_numero_Click(int indice);
    // The race load run by the change handler of entry field `indice`,
    // with the server time and business date that handler took.
    void CargarCarreraCampo(int indice);
    void CargarCaballos();
    void LimpiarCaballos();

    // Change of an entry field (typed or written by code).
    void Text_datos_V1_Change(int indice);

    // Win/place/show entry. The key handler takes the key's Windows-1252
    // code and returns the code the field keeps (0: the key is dropped).
    int Text_datos_V1_KeyPress(int indice, int KeyAscii);
    void Text_datos_V1_Click(int indice);
    void Bton_numerico_Click(int digito);
    void Vender_Ganadores_Cab(int numero);
    void Bton_Ok_Click();
    void Bton_Limpiar_Click();
    void Command1_Click();
    void Command4_Click();
    // Empties the horse and amount fields and their labels after a sale;
    // the race stays and takes the focus.
    void LIMPIAR();
    void SumarMontosL();
    // The horse of the race and horse fields on the card: shows its name or
    // its scratch and enables Boton_procesar; true when it passed. The
    // touch path refills the configuration row first; the keyboard path
    // orders by horse number.
    bool BuscarCaballo(bool desdeAceptar);
    // Enter in the first-leg field of a pick: the pick's last leg, or "0"
    // with a message when the pick is not open on that race.
    void ComprobarPrimeraPierna();

    // The win/place/show sale.
    void Boton_procesar_Click();

    // Selection grids of the exotic and pick frames.
    void LimpiarCasExactas();
    void LimpiarCasTrifecta();
    void LimpiarCasSuperfecta();
    void LimpiarCasPicks();
    void MostraCasillasPicks();
    void Label_Factor_Click(int indice);
    void Btn_SalirExacta_Click();
    void Btn_SalirTrifecta_Click();
    void Btn_SalirSF_Click();
    void Btn_SalirPS_Click();

    // The unit price that Label_Factor(k) shows.
    Monto Factor(int indice) const;

protected:
    // The menu's function keys act while the focus is anywhere in the
    // window, before the focused control and the main window's own keys.
    bool eventFilter(QObject* obj, QEvent* ev) override;
    // Whether a key sent to `receptor` is this window's: sent to one of its
    // controls, or, while no control has the focus, to the window that
    // holds it while this one is in front there.
    bool teclaDeLaVentana(QWidget* receptor);
    void showEvent(QShowEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    // ------------------------------------------------------------ values
    // Shared by the parts of the window for its lifetime.
    int idhipodromo = 0;          // chosen racetrack, 0 until one is chosen
    QString nombrehipodromo;      // its name, printed on tickets
    int tipojuego = 0;            // game being entered (TipoJuego)
    Monto factoractual;           // unit price of the exotic or pick ticket being built
    int diasvalidez = 0;          // configuracion.dias at load
    int cantcabexacta = 0;        // configuracion.exacta_cantcab at load
    int cantcabtrifecta = 0;      // configuracion.trifecta_cantcab at load
    int cantcabsuper = 0;         // configuracion.super_cantcab at load
    int campoactual = 0;          // entry field last chosen by touch (index + 1)
    int cantcaballos = 0;         // horses listed by the last race load
    QString nombrecaballo;        // the horse last looked up or listed
    int retiradocaballo = 0;
    Monto montoboleto;            // amount of the exotic or pick ticket being built

    // Parts of later subsystems (from their extensions). A game without a
    // frame, or a procedure not registered, does nothing.
    void RegistrarMarcoJuego(MarcoJuegoVenta marco);
    void RegistrarCaja(CajaVenta caja);
    // What the extensions get (Form_Venta_Contextos.cpp): the contexts,
    // owned by the window and deleted after every part that holds them.
    class Contextos;
    Contextos* contextos_ = nullptr;
    // Runs the registered extensions on this window, each with its context.
    void agregarExtensiones();

    // ------------------------------------------------------------ controls
    QWidget* Cliente = nullptr;  // the window's surface under its menu bar
    QFrame* Frame_principal = nullptr;
    QLabel* Label_Barner = nullptr;
    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 1> Label1{};
    std::array<QPushButton*, NumHipodromos> Bton_Hipodromos{};

    // Race buttons and horse list.
    QFrame* Frame_Caballos = nullptr;
    std::array<QLabel*, 9> Label3{};  // 3 "Nº ", 4 "Caballo", 7 "CAR.", 8 "MTP:"
    std::array<EtiquetaClic*, NumCarreras> Label_numero{};
    QLabel* Label_mp = nullptr;
    std::array<QLabel*, NumCaballos> Label_nu{};
    std::array<QLabel*, NumCaballos> Label_caballo_mostrar{};

    // Win/place/show frame and keypad.
    QFrame* Frame_wps = nullptr;
    QComboBox* Combo_Hipodromo = nullptr;
    std::array<QLabel*, 5> Label2{};  // headings of the five entry fields
    std::array<QLineEdit*, 10> Text_datos_V1{};
    QLabel* Label_caballo = nullptr;
    QLabel* Label_Retirado = nullptr;
    QLabel* Label_Monto = nullptr;
    QPushButton* Boton_procesar = nullptr;
    QPushButton* Command4 = nullptr;
    QFrame* Frame_bton_Numericos = nullptr;
    std::array<QPushButton*, 10> Bton_numerico{};
    QPushButton* Bton_Ok = nullptr;
    QPushButton* Bton_Limpiar = nullptr;

    // Right-hand column.
    QPushButton* boton_cobrar = nullptr;
    QPushButton* boton_cuadrefinal = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Boton_Buscar = nullptr;
    QPushButton* Btn_AnularBoletos = nullptr;
    QPushButton* boton_salir = nullptr;

    // Game buttons.
    std::array<QPushButton*, 10> Bton_Juegos{};

    // Exacta, trifecta and superfecta frames.
    QFrame* Frame_Exacta = nullptr;
    QFrame* Frame_Trifecta = nullptr;
    QFrame* Frame_Superfecta = nullptr;
    Columna Check_CE1{}, Check_CE2{};
    Columna Check_CT1{}, Check_CT2{}, Check_CT3{};
    Columna Check_CSF1{}, Check_CSF2{}, Check_CSF3{}, Check_CSF4{};
    std::array<EtiquetaClic*, 8> Label_Factor{};  // 0-1 exacta, 2-3 trifecta, 4-5 superfecta, 6-7 picks
    QPushButton* Bt_ImprimirExacta = nullptr;
    QPushButton* Bton_ProcesarTrifecta = nullptr;
    QPushButton* Bton_ProcesarSF = nullptr;
    QPushButton* Btn_SalirExacta = nullptr;
    QPushButton* Btn_SalirTrifecta = nullptr;
    QPushButton* Btn_SalirSF = nullptr;

    // Pick frame.
    QFrame* Frame_Pick6 = nullptr;
    QLabel* Label_Pick = nullptr;
    std::array<QPushButton*, 6> bt_EliminarPS{};
    std::array<QLabel*, 6> Label_CAB{};
    Columna Check_PS1{}, Check_PS2{}, Check_PS3{}, Check_PS4{}, Check_PS5{}, Check_PS6{};
    QPushButton* Bton_ProcesarPS = nullptr;
    QPushButton* Btn_SalirPS = nullptr;

    // Cashing, day summary, scratched horses, sales and payments.
    QGroupBox* Frame_CobroBoleto = nullptr;
    QLineEdit* Text_boletoCobro = nullptr;
    QPushButton* Btn_SalirCobro = nullptr;
    QGroupBox* Frame_CuadreFinal = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* Combo_Carrera = nullptr;
    QPushButton* Btn_SalirCuadre = nullptr;
    QGroupBox* Frame_Retirado = nullptr;
    QPushButton* Btn_SalirRetirado = nullptr;
    QGroupBox* Frame_Boletos = nullptr;
    QPushButton* Btn_SalirBoletos = nullptr;

    QLabel* Label_administrador = nullptr;
    QLabel* Label_tecnico = nullptr;
    QTimer* Timer1 = nullptr;

    // "Opciones" menu.
    QMenu* menu_opciones = nullptr;
    QAction* nv_menu_opciones = nullptr;
    QAction* cobrar_menu_opciones = nullptr;
    QAction* ret_menu = nullptr;
    QAction* anular_menu = nullptr;
    QAction* tpt_menu_opciones = nullptr;
    QAction* bbmenuanu = nullptr;
    QAction* linea = nullptr;
    QAction* smenu = nullptr;

    // The leg columns of the pick frame (0 to 5), the columns of a grid.
    std::array<Columna*, 6> ColumnasPick();
    std::array<Columna*, 2> ColumnasExacta() { return {&Check_CE1, &Check_CE2}; }
    std::array<Columna*, 3> ColumnasTrifecta() { return {&Check_CT1, &Check_CT2, &Check_CT3}; }
    std::array<Columna*, 4> ColumnasSuperfecta() { return {&Check_CSF1, &Check_CSF2, &Check_CSF3, &Check_CSF4}; }

    enum class Grilla { Ninguna, Exacta, Trifecta, Superfecta };

    void construir();
    void construirCaballos();
    void construirWps();
    void construirTeclado();
    void construirJuegos();
    void construirExoticas();
    void construirPick();
    void construirMarcosCaja();
    void construirMenu();
    void construirAreaTrabajo();
    void construirEntrada();  // the entry's handlers (Form_Venta_Entrada.cpp)
    void enfocarProcesar();
    // The pick grid of the legs from the first-leg field: each leg's boxes
    // as its race's runners, the horse list as the first leg's race.
    // Returns the first race of the legs that is not on the card (0: none).
    int casillasPicks();
    // A pick whose leg `falta` is not on the card: the reason told, no last
    // leg, no box to tick.
    void rechazarPiernas(int primera, int falta);
    // Empties the horse's name and scratch under the fields: a change of
    // race, "Limpiar".
    void olvidarCaballo();

    // Steps of a racetrack choice after its own first steps: the key by
    // name, the first open race, the horse list, the race buttons.
    void elegirHipodromo(const QString& nombre, bool desdeBoton, const QTime& horaServidor);
    void sinCarreraActiva();
    void botonesCarreras();
    void ocultarMarcosJuego();
    // The win/place/show sale in front, with every frame over it closed:
    // the game button "WPS", "Nueva Jugada".
    void volverAVenta();
    // The game is the win/place/show sale, its button highlighted; coming
    // from a game frame (`deJuego`), the horse list shows the sale's race
    // again.
    void juegoVenta(bool deJuego);
    // "Salir" (or Escape) of a game frame.
    void salirJuego(QWidget* marco);
    // The strip over the sale names the game on screen: the title of the
    // game frame shown, else the win/place/show sale.
    void rotularVenta();
    void ponerFactor(int indice, Monto valor);
    // The game of unit-price label k: the exotic of its pair, or the pick
    // being entered.
    int juegoDeFactor(int indice) const;
    void mostrarMarco(QWidget* marco, int left, int top, int width, int height);
    void centrarEnPrincipal(QWidget* marco, int width, int height);
    // Brings a frame of the work area to the front (`area_`): the one in
    // front before is put aside until this one closes.
    void mostrarEncima(QWidget* marco);
    // Where the game frames (and the win/place/show frame with the keypad)
    // lie, in Frame_principal.
    QRect areaJuego() const;
    void centrarPrincipal();

    // Lists the rows of a race, each horse at the row of its number, and
    // marks grid g. Returns which horse numbers the race has.
    std::array<bool, NumCaballos> listarCaballos(const std::vector<CaballoVenta>& caballos, Grilla g,
                                                 const QTime* horaServidor = nullptr);
    void bloquearSinCaballo(Grilla g, const std::array<bool, NumCaballos>& presentes);
    std::vector<Columna*> columnas(Grilla g);
    void limpiarColumnas(const std::vector<Columna*>& cols);
    void avisarError(const std::exception& e);
    void llamar(const std::function<void()>& procedimiento);

    // The frames of the work area, one in front at a time.
    ui::WorkArea* area_ = nullptr;
    std::vector<MarcoJuegoVenta> marcos_;
    CajaVenta caja_;

    // Server time and business date taken by the last change handler.
    QTime horaCambio_;
    QDate fechaCambio_;
    bool maximizada_ = false;
};
