// "ADMINISTRACION DE CARRERAS": the administrator's workplace for the races.
// The upper left is the race administration: the race selector and date,
// the tabs "GENERAL" (race panel of 22 horse rows, message panel, results
// panel), "B0LETOS", "REMATE" and "CUADRE DE CAJA", and the race actions
// column (product boxes with their sale indicators, "Abrir" and "Cerrar",
// "Premiar", "Anular Boleto", exit). The right is the live sales: the
// racetrack selector, the stakes by horse of the race in the panel (every
// 10 seconds and on demand) and the day's totals.
//
// Every action works on the race that CarreraSeleccionada() reads from the
// controls at the moment it runs. Each panel row keeps the key and number
// of the horse it shows, and its lock and maximum bet act on that key only.
//
// Subsystems built after this one add their parts through
// RegistrarExtensionAdmin (racecontrol/ContextoAdmin.h): an extension runs on
// every new window once its controls exist and before its load, and sees
// only the window's ContextoAdmin: it fills the pages it owns (the results
// panel and the tabs "B0LETOS", "REMATE", "CUADRE DE CAJA"), acts on
// "Premiar" and "Anular Boleto", and may add a step to the load.
//
// The controls and the state they show are private: the window's own code
// and its own tests (tests/racecontrol, through AccesoPruebasAdmin) reach
// them; everything else goes through the context or the window's handlers.
#pragma once

#include "racecontrol/ContextoAdmin.h"
#include "core/Apariencia.h"
#include "racecontrol/PanelCarrera.h"
#include "racecontrol/VentaEnVivo.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class Pulsable;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;

// Texts of the window.
namespace TextosAdmin {
inline const QString Titulo = QStringLiteral("Administración de Carreras");
inline const QString Exito = QStringLiteral("Los cambios se han realizado con exito");
inline const QString NoExiste = QStringLiteral("LA CARRERA SELECCIONADA NO EXISTE");
inline const QString YaProcesada = QStringLiteral("Esta apunto de abrir una carrera ya procesada");
inline const QString VerifiqueProceso = QStringLiteral("VERIFIQUE EL PROCESO");
inline const QString MaximoInvalido = QStringLiteral(
    "EL MONTO MAXIMO DEBE SER UN NUMERO ENTERO MAYOR QUE CERO, DE HASTA 10 CIFRAS");
inline const QString CaballoNoEsta =
    QStringLiteral("EL CABALLO YA NO ESTA EN ESTA CARRERA, SE VUELVE A CARGAR LA CARRERA");
inline const QString MensajeBorrado = QStringLiteral("Mensaje Borrado");
inline const QString& RetiroProcesada = MensajeRetiroCarreraProcesada;
}  // namespace TextosAdmin

// Colours of the window (&H00BBGGRR).
namespace ColorAdmin {
constexpr quint32 Abierta = 0x0000C000;     // an open product's indicator
constexpr quint32 Cerrada = 0x000000FF;     // a closed one's
constexpr quint32 Permitida = 0x00808000;   // number label: sale allowed (teal)
constexpr quint32 Bloqueada = 0x000000FF;   // blocked by the administration
constexpr quint32 Cupo = 0x00266BDD;        // quota reached
constexpr quint32 Activo = 0x0000FF00;      // refresh switch running, check passed
constexpr quint32 Parado = 0x000000FF;      // refresh switch stopped, check failed
constexpr quint32 Elegido = 0x0000FFFF;     // the pool shown
constexpr quint32 CaraBoton = GrisBoton;   // the other pools
constexpr quint32 Cortina = 0x00400040;     // the curtains over the lists
constexpr quint32 FondoMensaje = 0x00733D11;
}  // namespace ColorAdmin

constexpr int FilasPanelAdmin = 22;  // rows of the race panel

// The window's controls, and the racetrack and pool they last chose.
struct ControlesAdmin {
    int idhipodromoprincipal = 0;
    PoolVenta tipoventa = PoolVenta::Win;

    QFrame* Frame_Principal = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame_Carrera = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr, *Check5 = nullptr,
              *Check6 = nullptr, *Check8 = nullptr;
    std::array<QCheckBox*, NumProductos> ChecksProducto{};  // Check1 .. Check8 in product order
    std::array<QFrame*, NumProductos> Frame_Abrir{};
    QPushButton* Bton_GuardarCambios = nullptr;
    QPushButton* Bton_GuardarCambios2 = nullptr;
    QPushButton* Bton_Procesar = nullptr;
    QPushButton* Btn_Anular = nullptr;
    QPushButton* Bton_Salir = nullptr;
    QGroupBox* Frame7 = nullptr;
    QComboBox* Combo_Carreras = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QGroupBox* Frame_Caballo = nullptr;  // hidden: the rows' data
    std::array<QLineEdit*, FilasPanelAdmin> Text_IdCaballo{};
    std::array<QLineEdit*, FilasPanelAdmin> Text_retirado{};
    std::array<QLineEdit*, FilasPanelAdmin> Text_estado{};
    QTabWidget* SSTab1 = nullptr;
    QWidget* Frame_CAB = nullptr;  // "GENERAL"
    QWidget* Frame4 = nullptr;     // "B0LETOS"
    QWidget* Frame8 = nullptr;     // "REMATE"
    QWidget* Frame11 = nullptr;    // "CUADRE DE CAJA"
    QLineEdit* Text_mv = nullptr;
    QCheckBox* Check_RetRemate = nullptr;
    QComboBox* Combo2 = nullptr;
    Pulsable* Image4 = nullptr;
    std::array<Pulsable*, FilasPanelAdmin> Label_numero{};
    std::array<QLabel*, FilasPanelAdmin> Label_caballos{};
    std::array<QLineEdit*, FilasPanelAdmin> Text_ETI_RET{};
    std::array<QLineEdit*, FilasPanelAdmin> Text_maxventa{};
    std::array<Pulsable*, FilasPanelAdmin> Bton_Bloquear{};
    QLabel* Label_ocultos = nullptr;  // how many horses the panel cannot show
    QFrame* Frame_Procesar = nullptr;
    QFrame* Frame_Mensaje = nullptr;
    QLabel* Label4 = nullptr;
    QTextEdit* Text_Mensaje = nullptr;
    QPushButton* Command15 = nullptr;
    Pulsable* Image5 = nullptr;
    Pulsable* Image6 = nullptr;
    QFrame* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* Combo_HipodromoP = nullptr;
    QTimer* Timer1 = nullptr;
    Pulsable* Frame5 = nullptr;
    Pulsable* Frame6 = nullptr;
    std::array<Pulsable*, 3> Label_bTN{};
    QPushButton* Boton_Actualizar = nullptr;
    QComboBox* Combo_grupo = nullptr;
    QListWidget* Listado = nullptr;
    QListWidget* List_total = nullptr;
    QPushButton* Bton_Ventas_Dia = nullptr;
    QPushButton* Command1 = nullptr;
    QListWidget* list_resume_diario = nullptr;
    QFrame* Frame_verificacion = nullptr;
    QFrame* Frame_Bloqueo = nullptr;
    QFrame* Frame_bloqueo2 = nullptr;
    Pulsable* Bton_Bloquear_Frame1 = nullptr;
    Pulsable* Bton_Bloquear_frame2 = nullptr;

};

class Form_Admin_Win : public QWidget, private ControlesAdmin {
    Q_OBJECT
public:
    static constexpr int Filas = FilasPanelAdmin;
    static constexpr int FilasMaximo = 16;  // rows the bulk maximum reaches

    explicit Form_Admin_Win(QWidget* parent = nullptr);
    ~Form_Admin_Win() override;

    // The load: configuration, centres and racetracks; the date picker at
    // the business date; the extensions' load steps; the live-sales timer
    // running. Raises db::DbError when a read fails.
    void Form_Load();

    // The selected race, read from the controls now.
    CarreraAdmin CarreraSeleccionada() const;
    // What the window gives its extensions.
    ContextoAdmin& contexto() const;

    // The horse a panel row shows (key 0: none).
    const FilaPanel& filaPanel(int k) const { return filas_[static_cast<size_t>(k)]; }
    // Horses of the loaded race beyond the panel's rows.
    int caballosOcultos() const { return ocultos_; }

    // Procedures. `avisar` false: a failed read is not told (the panel
    // read again after another action, which told its own outcome).
    void CargarCarreraPrincipal(bool avisar = true);
    void LIMPIAR();
    // Refreshes the stakes by horse. A refresh asked by the administrator
    // reports a failure; the timer's does not (it tries again at its next
    // tick). A refresh never starts while another one is running.
    void VerVenta(bool avisar = true);

    // Event handlers (k: the row, 0 to 21).
    void Combo_HipodromoP_GotFocus();
    void Combo_HipodromoP_Click();
    void Combo_Carreras_Change();
    void DTPicker1_Change();
    void Bton_GuardarCambios_Click();   // "Abrir"
    void Bton_GuardarCambios2_Click();  // "Cerrar"
    void Bton_Salir_Click();
    void Bton_Bloquear_Click(int k);
    void Bton_Bloquear_DblClick(int k);
    void Text_estado_Change(int k);
    void Text_retirado_Change(int k);
    // A click on a horse's number scratches it once the double-click
    // interval has passed without a second click; a double-click
    // reinstates a scratched horse and does nothing to a running one.
    void Label_numero_Click(int k);
    void Label_numero_DblClick(int k);
    // The scratch and the reinstatement of the row's horse, with its
    // tickets (racecontrol/RetiroCaballo).
    void RetirarFila(int k);
    void ReincorporarFila(int k);
    // Whether a click waits for the double-click interval on the row.
    bool clicPendiente(int k) const;
    void Text_maxventa_LostFocus(int k);
    // Returns whether the key was taken (navigation or a refused key).
    bool Text_maxventa_KeyPress(int k, int codigo);
    void Text_mv_Enter();
    void Combo2_GotFocus();
    void Combo_grupo_GotFocus();
    void Timer1_Timer();
    void Label_bTN_Click(int k);
    void Frame5_Click();
    void Frame5_DblClick();
    void Frame6_Click();
    void Frame6_DblClick();
    void Boton_Actualizar_Click();
    void Bton_Ventas_Dia_Click();  // "PREVIA"
    void Command1_Click();         // "REAL"
    void Bton_Bloquear_Frame1_Click();
    void Bton_Bloquear_Frame1_DblClick();
    void Bton_Bloquear_frame2_Click();
    void Bton_Bloquear_frame2_DblClick();
    void Image4_Click();    // opens the message panel
    void Command15_Click(); // "Enviar"
    void Image5_Click();    // closes it
    void Image6_Click();    // erases the messages

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void showEvent(QShowEvent* ev) override;
    void closeEvent(QCloseEvent* ev) override;

private:
    // The context the window gives its extensions.
    class Contexto;
    // The window's own tests reach its controls through it.
    friend struct AccesoPruebasAdmin;

    // A step that an extension adds to the load, run after the window's own.
    void AgregarPasoCarga(std::function<void()> paso);

    void construirAdministracion();
    void construirPanel(QWidget* pagina);
    void construirMensajes(QWidget* pagina);
    void construirVentas();
    void pintarIndicador(int i, bool abierta);
    void pintarEstado(int k, int estado);
    // "Abrir" and "Cerrar".
    void cambiarVenta(bool abrir);
    // A lock click or double-click: the state written on the row's horse.
    void cambiarEstado(int k, EstadoCaballo estado);
    void cambiarRetiro(int k, bool retirar);
    void escribirMaximo(const std::vector<int>& filas, Monto maximo);
    void mostrarTotales(bool real);
    // A click stops the refresh, a double-click starts it.
    void interruptor(Pulsable* marco, bool activo);
    void avisarError(const std::exception& e);

    std::vector<FilaPanel> filas_;
    std::array<QTimer*, Filas> clics_{};
    int ocultos_ = 0;
    bool refrescando_ = false;
    bool maximizada_ = false;
    std::vector<std::function<void()>> pasosCarga_;
    std::unique_ptr<Contexto> contexto_;
};
