/*
 * Runs the race administration window: the panel of a race's horses, the sale flags, the live
 * sales figures and the general message. The race number, the date and the racetrack name the
 * race, and a change in one of them reloads the panel through CargarCarreraPrincipal, which fills
 * filas_ and the row controls. The actions take the horse from filas_ and the race from
 * CarreraSeleccionada, write to the database first and update the controls after the write
 * succeeded. The constructor builds the controls and installs the extensions; Form_Load must
 * follow to open the recordsets, run the load steps and start the timer.
 */
#include "racecontrol/Form_Admin_Win.h"
#include "platform/ui/SubWindow.h"

#include "core/FiltrosTeclado.h"
#include "core/Numeros.h"
#include "core/ModuloDatos.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "masterdata/Carreras.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalBox.h"
#include "platform/ui/RefreshedList.h"
#include "platform/ui/Twips.h"
#include "racecontrol/DisposicionAdmin.h"
#include "racecontrol/Mensajes.h"
#include "racecontrol/Pulsable.h"
#include "racecontrol/RetiroCaballo.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

using namespace disposicion_admin;

namespace {

// The list is a static inside a function, made on first use, so an extension registered while
// other statics are still being initialised finds it ready.
std::vector<ExtensionAdmin>& extensiones()
{
    static std::vector<ExtensionAdmin> e;
    return e;
}

// Built on Pulsable, whose pressed, released and doubleClicked signals the callers connect besides
// clicked. The picture is 4 pixels smaller than the square: a lado of 20 gives a 16-pixel icon.
Pulsable* imagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& ayuda, int l,
                 int t, int lado)
{
    auto* i = new Pulsable(padre);
    i->setObjectName(nombre);
    px(i, l, t, lado, lado);
    i->setPixmap(padre->style()->standardIcon(icono).pixmap(lado - 4));
    i->setAlignment(Qt::AlignCenter);
    i->setToolTip(ayuda);
    return i;
}

// A frame painted in one colour (indicators, switches, curtains).
void pintar(QWidget* w, quint32 color)
{
    // Works on a copy of the widget's palette, so its other colours stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::colorBgr(color));
    w->setPalette(p);
    // Without this a child widget does not fill its background, and the colour just set would not
    // show.
    w->setAutoFillBackground(true);
}

// Codes other than the two blocking states get the colour of an allowed sale. Text_estado_Change
// passes its text through leerEstado first, so an unknown code does not reach the default branch
// from there.
quint32 colorEstado(int estado)
{
    switch (estado) {
    case Codigo(EstadoCaballo::BloqueadoAdministracion):
        return ColorAdmin::Bloqueada;
    case Codigo(EstadoCaballo::CupoAlcanzado):
        return ColorAdmin::Cupo;
    default:
        return ColorAdmin::Permitida;
    }
}

// A state text read as a whole number (LeerEntero), the empty text 0; none
// for a text that is not one of the states ("1x", "1,0").
std::optional<int> leerEstado(const QString& texto)
{
    const NumeroTipeado leido = LeerEntero(texto, 1);
    if (!leido.valido())
        return std::nullopt;
    const int n = static_cast<int>(leido.valorEntero());
    if (n == Codigo(EstadoCaballo::VentaPermitida) || n == Codigo(EstadoCaballo::BloqueadoAdministracion) ||
        n == Codigo(EstadoCaballo::CupoAlcanzado))
        return n;
    return std::nullopt;
}

// The message box: its text at most 400 characters, whatever is typed or
// pasted; Enter moves the focus to "Enviar" after it is typed.
class CuadroMensaje : public QTextEdit {
public:
    CuadroMensaje(QWidget* padre, std::function<void()> alEnter) : QTextEdit(padre), alEnter_(std::move(alEnter))
    {
        // Pasted formatting is dropped, so the text counted below is the whole content of the box.
        setAcceptRichText(false);
        connect(this, &QTextEdit::textChanged, this, [this] {
            const QString t = toPlainText();
            // setPlainText below emits textChanged again; that nested call finds a text within the
            // limit and returns here, which ends the recursion.
            if (t.size() <= LargoMensaje)
                return;
            // What does not fit is refused.
            QTextCursor c = textCursor();
            // Saved before setPlainText, which puts the cursor back at the start. The cut is made
            // at the end of the text, so typing in the middle of a full message pushes out its
            // last characters. The position is clamped because it may lie beyond the cut: with a
            // limit of 400, 410 becomes 400.
            const int pos = c.position();
            setPlainText(t.left(LargoMensaje));
            setAlignment(Qt::AlignCenter);
            c = textCursor();
            c.setPosition(std::min(pos, LargoMensaje));
            setTextCursor(c);
        });
    }

protected:
    void keyPressEvent(QKeyEvent* ev) override
    {
        QTextEdit::keyPressEvent(ev);
        if (ev->key() == Qt::Key_Return || ev->key() == Qt::Key_Enter)
            alEnter_();
    }

private:
    std::function<void()> alEnter_;
};

}  // namespace

void RegistrarExtensionAdmin(ExtensionAdmin extension) { extensiones().push_back(std::move(extension)); }
void BorrarExtensionesAdmin() { extensiones().clear(); }

void InstalarExtensionesAdmin(ContextoAdmin& contexto)
{
    // Order of registration. Each window runs the list once, in its constructor, so an extension
    // registered later reaches only the windows built after it.
    for (const ExtensionAdmin& e : extensiones())
        e(contexto);
}

// ====================================================================== the extensions' context

class Form_Admin_Win::Contexto final : public ContextoAdmin {
public:
    explicit Contexto(Form_Admin_Win& w) : w_(w) {}

    QWidget& ventana() const override { return w_; }
    QDate fecha() const override { return w_.DTPicker1->date(); }
    QString hipodromo() const override { return w_.Combo_HipodromoP->currentText(); }
    int idHipodromo() const override { return w_.idhipodromoprincipal; }
    QFrame* marcoProcesar() const override { return w_.Frame_Procesar; }
    QWidget* pagina(PaginaAdmin p) const override
    {
        switch (p) {
        case PaginaAdmin::Boletos:
            return w_.Frame4;
        case PaginaAdmin::Remate:
            return w_.Frame8;
        case PaginaAdmin::Cuadre:
            return w_.Frame11;
        }
        // Reached only by a value outside the enumeration; the three named pages return above.
        return nullptr;
    }
    void alPremiar(QObject* receptor, std::function<void()> accion) override
    {
        // receptor is the context object of the connection, so Qt drops the connection when
        // receptor is destroyed and accion does not run afterwards. Each call adds another
        // connection: two registered actions both run on one click.
        QObject::connect(w_.Bton_Procesar, &QPushButton::clicked, receptor, [a = std::move(accion)] { a(); });
    }
    void alAnularBoleto(QObject* receptor, std::function<void()> accion) override
    {
        // The same lifetime rule as in alPremiar: the connection ends with receptor.
        QObject::connect(w_.Btn_Anular, &QPushButton::clicked, receptor, [a = std::move(accion)] { a(); });
    }
    // A step counts only if it is added before Form_Load walks the list. Extensions are installed
    // in the constructor, which comes earlier.
    void AgregarPasoCarga(std::function<void()> paso) override { w_.AgregarPasoCarga(std::move(paso)); }
    // The window is the context object of the single shot, so the queued read is dropped if the
    // window is destroyed before the event loop reaches it.
    void carreraCambiada() override
    {
        // Once the action has ended (while its confirmation shows): the
        // action's own statements stay as they were, and a read that fails
        // is retried by the next action, not told.
        QTimer::singleShot(0, &w_, [w = &w_] { w->CargarCarreraPrincipal(false); });
    }

private:
    // The window owns this object through contexto_, so the reference holds for as long as the
    // context exists.
    Form_Admin_Win& w_;
};

// contexto_ is null until the constructor has built the controls, so the construir methods must
// not call this.
ContextoAdmin& Form_Admin_Win::contexto() const { return *contexto_; }

// ====================================================================== construction

Form_Admin_Win::Form_Admin_Win(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Admin_Win"));
    setWindowTitle(QStringLiteral("ADMINISTRACION DE CARRERAS"));
    // The row handlers index filas_ with k from 0 to Filas - 1 and make no bounds check, so it
    // must have its full size from the start.
    filas_.resize(Filas);

    Frame_Principal = marco(this, QStringLiteral("Frame_Principal"), 0, 0, 1336, 632);
    construirAdministracion();
    construirVentas();
    setMinimumSize(Frame_Principal->size());

    // The context is made after the controls because an extension may read them, or add its own to
    // the pages, as soon as it is installed.
    contexto_ = std::make_unique<Contexto>(*this);
    InstalarExtensionesAdmin(*contexto_);
}

// Defined here, where Contexto is a complete type; the unique_ptr could not delete it where the
// class is only declared.
Form_Admin_Win::~Form_Admin_Win() = default;

void Form_Admin_Win::construirAdministracion()
{
    Frame1 = marco(Frame_Principal, QStringLiteral("Frame1"), 0, 0, 910, 632);

    Frame7 = new QGroupBox(QStringLiteral("VISUALIZAR "), Frame1);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    px(Frame7, 8, 2, 430, 52);
    etiqueta(Frame7, QStringLiteral("CARRERA"), 10, 20, 62, 22);
    Combo_Carreras = new QComboBox(Frame7);
    Combo_Carreras->setObjectName(QStringLiteral("Combo_Carreras"));
    Combo_Carreras->setEditable(true);
    // A number outside the fixed list can be typed, but it does not become an entry of the list.
    Combo_Carreras->setInsertPolicy(QComboBox::NoInsert);
    ui::takeTypedText(Combo_Carreras);
    Combo_Carreras->addItems(ListaCarrerasFija());
    // Adding items to an empty combo selects the first one, so the choice and the text are
    // cleared. This happens before the signals are connected, and so building the window loads no
    // race.
    Combo_Carreras->setCurrentIndex(-1);
    Combo_Carreras->setEditText(QString());
    px(Combo_Carreras, 74, 20, 80, 24);
    // Both signals are needed: editTextChanged covers typing, while activated also covers picking
    // the entry already shown, which changes no text.
    connect(Combo_Carreras, &QComboBox::editTextChanged, this, [this](const QString&) { Combo_Carreras_Change(); });
    connect(Combo_Carreras, &QComboBox::activated, this, [this](int) { Combo_Carreras_Change(); });
    ui::attachFocusColors(Combo_Carreras);
    etiqueta(Frame7, QStringLiteral("FECHA"), 176, 20, 50, 22);
    DTPicker1 = new QDateEdit(Frame7);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    px(DTPicker1, 228, 20, 120, 24);
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate&) { DTPicker1_Change(); });

    // The rows' data, never shown.
    Frame_Caballo = new QGroupBox(QStringLiteral("Configuracion"), Frame1);
    Frame_Caballo->setObjectName(QStringLiteral("Frame_Caballo"));
    px(Frame_Caballo, 0, 0, 40, 40);
    Frame_Caballo->hide();
    Text_IdCaballo = ui::makeControlArray<QLineEdit, Filas>(Frame_Caballo, QStringLiteral("Text_IdCaballo"));
    Text_retirado = ui::makeControlArray<QLineEdit, Filas>(Frame_Caballo, QStringLiteral("Text_retirado"));
    Text_estado = ui::makeControlArray<QLineEdit, Filas>(Frame_Caballo, QStringLiteral("Text_estado"));
    for (int k = 0; k < Filas; ++k) {
        // These hidden boxes drive the visible row: a new text repaints the number or shows the
        // banner. Setting the text a box already holds emits nothing.
        connect(Text_estado[k], &QLineEdit::textChanged, this, [this, k] { Text_estado_Change(k); });
        connect(Text_retirado[k], &QLineEdit::textChanged, this, [this, k] { Text_retirado_Change(k); });
    }

    SSTab1 = new QTabWidget(Frame1);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    px(SSTab1, 8, 58, 772, 570);
    // The four pages are created without a parent; addTab gives them one.
    Frame_CAB = new QWidget;
    Frame_CAB->setObjectName(QStringLiteral("Frame_CAB"));
    Frame4 = new QWidget;
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame8 = new QWidget;
    Frame8->setObjectName(QStringLiteral("Frame8"));
    Frame11 = new QWidget;
    Frame11->setObjectName(QStringLiteral("Frame11"));
    SSTab1->addTab(Frame_CAB, QStringLiteral("GENERAL"));
    SSTab1->addTab(Frame4, QStringLiteral("B0LETOS"));
    SSTab1->addTab(Frame8, QStringLiteral("REMATE"));
    SSTab1->addTab(Frame11, QStringLiteral("CUADRE DE CAJA"));
    construirPanel(Frame_CAB);
    construirMensajes(Frame_CAB);
    // The results panel, filled by the results subsystem.
    // Shown over the race panel, it paints its own background and hides
    // what it covers.
    Frame_Procesar = marco(Frame_CAB, QStringLiteral("Frame_Procesar"), 0, 0, 766, 540);
    Frame_Procesar->setAutoFillBackground(true);
    Frame_Procesar->hide();
    ui::makeModalBox(Frame_Procesar);

    // The race actions column.
    Frame_Carrera = marco(Frame1, QStringLiteral("Frame_Carrera"), 786, 8, 120, 620);
    const std::array<QString, NumProductos> textos = {
        QStringLiteral("Directa"), QStringLiteral("Subasta"), QStringLiteral("Pick2"), QStringLiteral("Pick3"),
        QStringLiteral("Pick4"),   QStringLiteral("Pick5"),   QStringLiteral("Pick6")};
    // The last name is Check8, so the names do not follow from the index and have to be listed.
    const std::array<QString, NumProductos> nombres = {
        QStringLiteral("Check1"), QStringLiteral("Check2"), QStringLiteral("Check3"), QStringLiteral("Check4"),
        QStringLiteral("Check5"), QStringLiteral("Check6"), QStringLiteral("Check8")};
    // i is at once the place of the check box, the value that cambiarVenta casts to ProductoVenta
    // and the place of the flag in panel.banderas. A reordering here must be made in all three.
    for (int i = 0; i < NumProductos; ++i) {
        auto* c = new QCheckBox(textos[i], Frame_Carrera);
        c->setObjectName(nombres[i]);
        px(c, 6, 6 + 26 * i, 84, 22);
        ChecksProducto[i] = c;
        Frame_Abrir[i] = marco(Frame_Carrera, QStringLiteral("Frame_Abrir(%1)").arg(i), 96, 10 + 26 * i, 14, 14);
        Frame_Abrir[i]->setFrameShape(QFrame::Box);
        pintarIndicador(i, false);
    }
    // Named pointers to the boxes that ChecksProducto already holds; no new controls are made.
    Check1 = ChecksProducto[0];
    Check2 = ChecksProducto[1];
    Check3 = ChecksProducto[2];
    Check4 = ChecksProducto[3];
    Check5 = ChecksProducto[4];
    Check6 = ChecksProducto[5];
    Check8 = ChecksProducto[6];
    Bton_GuardarCambios = boton(Frame_Carrera, QStringLiteral("Bton_GuardarCambios"), QStringLiteral("Abrir"), 6,
                                196, 106, 28);
    Bton_GuardarCambios2 = boton(Frame_Carrera, QStringLiteral("Bton_GuardarCambios2"), QStringLiteral("Cerrar"), 6,
                                 228, 106, 28);
    etiqueta(Frame_Carrera, QStringLiteral("Venta"), 6, 258, 106, 20, Qt::AlignCenter);
    connect(Bton_GuardarCambios, &QPushButton::clicked, this, [this] { Bton_GuardarCambios_Click(); });
    connect(Bton_GuardarCambios2, &QPushButton::clicked, this, [this] { Bton_GuardarCambios2_Click(); });
    // The window itself connects nothing to this button or to Btn_Anular. Their clicks go to the
    // actions that extensions add through alPremiar and alAnularBoleto.
    Bton_Procesar = botonImagen(Frame_Carrera, QStringLiteral("Bton_Procesar"), QStyle::SP_DialogApplyButton,
                                QStringLiteral("Premiar"), 30, 290, 60, 48);
    etiqueta(Frame_Carrera, QStringLiteral("Premiar"), 6, 340, 106, 20, Qt::AlignCenter);
    Btn_Anular = botonImagen(Frame_Carrera, QStringLiteral("Btn_Anular"), QStyle::SP_DialogCancelButton,
                             QStringLiteral("Anular Boleto"), 30, 372, 60, 48);
    etiqueta(Frame_Carrera, QStringLiteral("Anular Boleto"), 2, 422, 114, 20, Qt::AlignCenter);
    Bton_Salir = botonImagen(Frame_Carrera, QStringLiteral("Bton_Salir"), QStyle::SP_DialogCloseButton,
                             QStringLiteral("Salir"), 30, 560, 60, 48);
    connect(Bton_Salir, &QPushButton::clicked, this, [this] { Bton_Salir_Click(); });
}

void Form_Admin_Win::construirPanel(QWidget* p)
{
    etiqueta(p, QStringLiteral("Nº"), 8, 6, 36, 22, Qt::AlignCenter);
    Text_mv = new QLineEdit(p);
    Text_mv->setObjectName(QStringLiteral("Text_mv"));
    px(Text_mv, 300, 6, 92, 22);
    // Lets eventFilter catch Enter here, which applies the amount to the rows.
    Text_mv->installEventFilter(this);
    ui::attachFocusColors(Text_mv);
    auto* cupo = etiqueta(p, QStringLiteral("Cupo"), 396, 6, 40, 22, Qt::AlignCenter);
    cupo->setToolTip(QStringLiteral("MONTO MAXIMO"));

    Label_numero = ui::makeControlArray<Pulsable, Filas>(p, QStringLiteral("Label_numero"));
    Label_caballos = ui::makeControlArray<QLabel, Filas>(p, QStringLiteral("Label_caballos"));
    Text_ETI_RET = ui::makeControlArray<QLineEdit, Filas>(p, QStringLiteral("Text_ETI_RET"));
    Text_maxventa = ui::makeControlArray<QLineEdit, Filas>(p, QStringLiteral("Text_maxventa"));
    for (int k = 0; k < Filas; ++k) {
        // Row 0 lies at 32, row 1 at 54 and so on; the controls are 20 high, which leaves 2 pixels
        // between rows.
        const int y = 32 + 22 * k;
        Pulsable* n = Label_numero[k];
        px(n, 8, y, 36, 20);
        n->setAlignment(Qt::AlignCenter);
        n->setText(QString::number(k + 1));
        connect(n, &Pulsable::clicked, this, [this, k] { Label_numero_Click(k); });
        connect(n, &Pulsable::doubleClicked, this, [this, k] { Label_numero_DblClick(k); });
        // One single-shot timer per row holds a click back, and its timeout is what scratches the
        // horse. That leaves time for a second click to turn the gesture into a reinstatement.
        clics_[k] = new QTimer(this);
        clics_[k]->setSingleShot(true);
        connect(clics_[k], &QTimer::timeout, this, [this, k] { RetirarFila(k); });
        pintarEstado(k, Codigo(EstadoCaballo::VentaPermitida));
        QLabel* c = Label_caballos[k];
        px(c, 48, y, 246, 20);
        ui::setBackColor(c, 0x00FFFFFF);
        ui::setForeColor(c, 0x00000000);
        c->setAutoFillBackground(true);
        QLineEdit* r = Text_ETI_RET[k];
        // Same place and size as the horse's name, so the banner covers the name while it shows.
        px(r, 48, y, 246, 20);
        r->setText(QStringLiteral("RETIRADO"));
        r->setReadOnly(true);
        r->setAlignment(Qt::AlignCenter);
        r->hide();
        QLineEdit* m = Text_maxventa[k];
        px(m, 300, y, 92, 20);
        // Qt calls the event filter installed last first, so the order of this line and the next
        // decides which one gets a key before the other.
        m->installEventFilter(this);
        AplicarFiltro(m, SoloNumeros, AvisosTeclado::MaximoEntero);  // sees each key first
        ui::onFocusChange(
            m, [m] { ui::setBackColor(m, ui::FocusYellow); },
            [this, m, k] {
                ui::setBackColor(m, ui::LostWhite);
                Text_maxventa_LostFocus(k);
            });
        Bton_Bloquear[k] = imagen(p, QStringLiteral("Bton_Bloquear(%1)").arg(k), QStyle::SP_BrowserStop,
                                  QStringLiteral("MONTO MAXIMO"), 402, y, 20);
        Pulsable* b = Bton_Bloquear[k];
        // No waiting timer here, unlike the number labels: the click blocks the horse at once and
        // the double click allows it again.
        connect(b, &Pulsable::clicked, this, [this, k] { Bton_Bloquear_Click(k); });
        connect(b, &Pulsable::doubleClicked, this, [this, k] { Bton_Bloquear_DblClick(k); });
        connect(b, &Pulsable::pressed, b, [b] { b->setFrameShape(QFrame::Box); });
        connect(b, &Pulsable::released, b, [b] { b->setFrameShape(QFrame::NoFrame); });
    }
    // Placed 2 pixels below the end of the last row, so its position follows Filas.
    Label_ocultos = etiqueta(p, QString(), 8, 32 + 22 * Filas + 2, 420, 20);
    Label_ocultos->setObjectName(QStringLiteral("Label_ocultos"));
    Label_ocultos->hide();

    Check_RetRemate = new QCheckBox(QStringLiteral("Retirar Para Remate"), p);
    Check_RetRemate->setObjectName(QStringLiteral("Check_RetRemate"));
    // cambiarRetiro hands this state to RetirarCaballo; a reinstatement does not use it.
    Check_RetRemate->setChecked(true);
    px(Check_RetRemate, 450, 32, 200, 22);
    Combo2 = new QComboBox(p);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    px(Combo2, 450, 62, 220, 24);
    ui::attachFocusColors(Combo2);
    ui::onFocusChange(Combo2, [this] { Combo2_GotFocus(); }, {});
    Image4 = imagen(p, QStringLiteral("Image4"), QStyle::SP_MessageBoxInformation, QStringLiteral("Mensajes"), 450,
                    98, 36);
    etiqueta(p, QStringLiteral("Mensajes"), 492, 106, 90, 20);
    connect(Image4, &Pulsable::clicked, this, [this] { Image4_Click(); });
}

void Form_Admin_Win::construirMensajes(QWidget* p)
{
    // This small size is only a start: Image4_Click gives the frame its full size before showing
    // it, and the controls below are placed for that size.
    Frame_Mensaje = marco(p, QStringLiteral("Frame_Mensaje"), 16, 136, 41, 33);
    pintar(Frame_Mensaje, ColorAdmin::FondoMensaje);
    Frame_Mensaje->setFrameShape(QFrame::Box);
    Frame_Mensaje->setToolTip(QStringLiteral("Mensaje General a las Taquillas y Gerentes"));
    Frame_Mensaje->hide();
    ui::makeModalBox(Frame_Mensaje);
    Label4 = etiqueta(Frame_Mensaje, QStringLiteral("Mensaje General a las Taquillas y Gerentes"), 8, 6, 545, 22,
                      Qt::AlignCenter);
    Label4->setObjectName(QStringLiteral("Label4"));
    ui::setForeColor(Label4, 0x00FFFFFF);
    // The lambda reads Command15 when Enter is pressed, not now, so the button can be created
    // after the box.
    Text_Mensaje = new CuadroMensaje(Frame_Mensaje, [this] { Command15->setFocus(); });
    Text_Mensaje->setObjectName(QStringLiteral("Text_Mensaje"));
    px(Text_Mensaje, 8, 32, 545, 150);
    // The design's red, a shade darker so that it reads on white.
    ui::setForeColor(Text_Mensaje, 0x000000C0);
    Command15 = boton(Frame_Mensaje, QStringLiteral("Command15"), QStringLiteral("Enviar"), 8, 192, 100, 30);
    connect(Command15, &QPushButton::clicked, this, [this] { Command15_Click(); });
    Image5 = imagen(Frame_Mensaje, QStringLiteral("Image5"), QStyle::SP_DialogCloseButton, QStringLiteral("Cerrar"),
                    480, 192, 30);
    connect(Image5, &Pulsable::clicked, this, [this] { Image5_Click(); });
    connect(Image5, &Pulsable::pressed, Image5, [this] { Image5->setFrameShape(QFrame::Box); });
    connect(Image5, &Pulsable::released, Image5, [this] { Image5->setFrameShape(QFrame::NoFrame); });
    Image6 = imagen(Frame_Mensaje, QStringLiteral("Image6"), QStyle::SP_TrashIcon, QStringLiteral("Borrar"), 516,
                    192, 30);
    connect(Image6, &Pulsable::clicked, this, [this] { Image6_Click(); });
}

void Form_Admin_Win::construirVentas()
{
    Frame2 = marco(Frame_Principal, QStringLiteral("Frame2"), 914, 0, 420, 632);
    Frame3 = new QGroupBox(QStringLiteral("VENTA DE LAS CARRERA"), Frame2);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    px(Frame3, 0, 2, 418, 626);
    QWidget* f = Frame3;
    etiqueta(f, QStringLiteral("HIPODROMO"), 10, 22, 84, 22);
    Combo_HipodromoP = new QComboBox(f);
    Combo_HipodromoP->setObjectName(QStringLiteral("Combo_HipodromoP"));
    Combo_HipodromoP->setEditable(true);
    Combo_HipodromoP->setInsertPolicy(QComboBox::NoInsert);
    px(Combo_HipodromoP, 96, 22, 230, 24);
    // Only a choice from the list chooses: Qt's matching of the typed text
    // on Enter or on leaving the list is switched off.
    QObject::disconnect(Combo_HipodromoP->lineEdit(), &QLineEdit::editingFinished, Combo_HipodromoP, nullptr);
    QObject::disconnect(Combo_HipodromoP->lineEdit(), &QLineEdit::returnPressed, Combo_HipodromoP, nullptr);
    // activated is emitted for the user's choice and not for changes made by code, so refilling
    // the list when the combo gets the focus loads no race.
    connect(Combo_HipodromoP, &QComboBox::activated, this, [this](int) { Combo_HipodromoP_Click(); });
    ui::onFocusChange(Combo_HipodromoP, [this] { Combo_HipodromoP_GotFocus(); }, {});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten seconds between refreshes. The timer stays stopped until Form_Load starts it.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    Frame5 = new Pulsable(f);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    px(Frame5, 340, 26, 18, 18);
    Frame5->setToolTip(QStringLiteral("Clic: detener la actualización. Doble clic: reanudarla."));
    pintar(Frame5, ColorAdmin::Activo);
    Frame6 = new Pulsable(f);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    px(Frame6, 366, 26, 18, 18);
    Frame6->setToolTip(Frame5->toolTip());
    pintar(Frame6, ColorAdmin::Activo);
    connect(Frame5, &Pulsable::clicked, this, [this] { Frame5_Click(); });
    connect(Frame5, &Pulsable::doubleClicked, this, [this] { Frame5_DblClick(); });
    connect(Frame6, &Pulsable::clicked, this, [this] { Frame6_Click(); });
    connect(Frame6, &Pulsable::doubleClicked, this, [this] { Frame6_DblClick(); });

    const std::array<QString, 3> pools = {QStringLiteral("G"), QStringLiteral("P"), QStringLiteral("S")};
    // k is also the value that Label_bTN_Click casts to PoolVenta, so the order of the letters
    // must follow that enumeration. Label 0 is painted as chosen at the start.
    for (int k = 0; k < 3; ++k) {
        auto* l = new Pulsable(pools[k], f);
        l->setObjectName(QStringLiteral("Label_bTN(%1)").arg(k));
        px(l, 10 + 34 * k, 54, 30, 24);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        pintar(l, k == 0 ? ColorAdmin::Elegido : ColorAdmin::CaraBoton);
        Label_bTN[k] = l;
        connect(l, &Pulsable::clicked, this, [this, k] { Label_bTN_Click(k); });
    }
    Boton_Actualizar = botonImagen(f, QStringLiteral("Boton_Actualizar"), QStyle::SP_BrowserReload,
                                   QStringLiteral("Actualizar"), 114, 50, 40, 32);
    connect(Boton_Actualizar, &QPushButton::clicked, this, [this] { Boton_Actualizar_Click(); });
    Combo_grupo = new QComboBox(f);
    Combo_grupo->setObjectName(QStringLiteral("Combo_grupo"));
    Combo_grupo->setEditable(true);
    Combo_grupo->setEditText(QStringLiteral("TODOS"));
    px(Combo_grupo, 164, 54, 180, 24);
    ui::attachFocusColors(Combo_grupo);
    ui::onFocusChange(Combo_grupo, [this] { Combo_grupo_GotFocus(); }, {});

    Listado = new QListWidget(f);
    Listado->setObjectName(QStringLiteral("Listado"));
    px(Listado, 10, 88, 330, 300);
    Bton_Bloquear_Frame1 = imagen(f, QStringLiteral("Bton_Bloquear_Frame1"), QStyle::SP_TitleBarShadeButton,
                                  QStringLiteral("Cubrir la lista"), 348, 88, 24);
    List_total = new QListWidget(f);
    List_total->setObjectName(QStringLiteral("List_total"));
    px(List_total, 10, 394, 330, 48);
    Bton_Ventas_Dia = boton(f, QStringLiteral("Bton_Ventas_Dia"), QStringLiteral("PREVIA"), 10, 450, 96, 28);
    Command1 = boton(f, QStringLiteral("Command1"), QStringLiteral("REAL"), 112, 450, 96, 28);
    connect(Bton_Ventas_Dia, &QPushButton::clicked, this, [this] { Bton_Ventas_Dia_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Frame_verificacion = marco(f, QStringLiteral("Frame_verificacion"), 218, 456, 16, 16);
    Frame_verificacion->setFrameShape(QFrame::Box);
    pintar(Frame_verificacion, ColorAdmin::Parado);
    list_resume_diario = new QListWidget(f);
    list_resume_diario->setObjectName(QStringLiteral("list_resume_diario"));
    px(list_resume_diario, 10, 484, 330, 100);
    Bton_Bloquear_frame2 = imagen(f, QStringLiteral("Bton_Bloquear_frame2"), QStyle::SP_TitleBarShadeButton,
                                  QStringLiteral("Cubrir la lista"), 348, 484, 24);
    connect(Bton_Bloquear_Frame1, &Pulsable::clicked, this, [this] { Bton_Bloquear_Frame1_Click(); });
    connect(Bton_Bloquear_Frame1, &Pulsable::doubleClicked, this, [this] { Bton_Bloquear_Frame1_DblClick(); });
    connect(Bton_Bloquear_frame2, &Pulsable::clicked, this, [this] { Bton_Bloquear_frame2_Click(); });
    connect(Bton_Bloquear_frame2, &Pulsable::doubleClicked, this, [this] { Bton_Bloquear_frame2_DblClick(); });

    // The curtains: at the lists' places, hidden until a lock image shows
    // them; each covers its own list wholly and nothing else, and the panel
    // stays in use while it shows.
    Frame_Bloqueo = marco(f, QStringLiteral("Frame_Bloqueo"), 10, 88, 1, 300);
    // One pixel wide until the lock image is clicked and gives it the size of its list.
    Frame_bloqueo2 = marco(f, QStringLiteral("Frame_bloqueo2"), 10, 484, 1, 100);
    for (QFrame* c : {Frame_Bloqueo, Frame_bloqueo2}) {
        pintar(c, ColorAdmin::Cortina);
        c->hide();
    }
}

// ====================================================================== load, unload

void Form_Admin_Win::AgregarPasoCarga(std::function<void()> paso) { pasosCarga_.push_back(std::move(paso)); }

void Form_Admin_Win::Form_Load()
{
    // The recordsets come first: the date below is read from rs_configuracion, and later loads
    // look up the racetrack's key in rs_hipodromos.
    Abrir_Configuracion();
    Abrir_CentrosHipicos();
    Abrir_Hipodromos();
    // The business date; setting it loads no race (the selectors are empty).
    if (rs_configuracion->isOpen() && !rs_configuracion->eof()) {
        // Blocks dateChanged, which would otherwise call CargarCarreraPrincipal through
        // DTPicker1_Change.
        const QSignalBlocker b(DTPicker1);
        DTPicker1->setDate(rs_configuracion->field(QStringLiteral("fecha")).toDate());
    }
    CentrarFrame(Frame_Principal);
    // The steps run in the order they were added and after the date is set, so an extension that
    // reads fecha() here gets the business date when a configuration row exists.
    for (const auto& paso : pasosCarga_)
        paso();
    // Started last: a step that opens a dialog runs an event loop, in which a running timer would
    // already refresh the sales.
    Timer1->start();
}

void Form_Admin_Win::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // Shown maximized inside the main window.
    ui::maximizeSubWindowOnce(this, maximizada_);
}

void Form_Admin_Win::closeEvent(QCloseEvent* ev)
{
    // Closing hides the window but need not destroy it, and a hidden window's timer goes on
    // ticking; without the stop the sales queries would continue.
    Timer1->stop();
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    QWidget::closeEvent(ev);
}

void Form_Admin_Win::Bton_Salir_Click() { close(); }

void Form_Admin_Win::avisarError(const std::exception& e)
{
    ui::msgBox(db::errorText(e), ui::Buttons::Ok, ui::Icon::Critical,
               TextosAdmin::Titulo, this);
}

// ====================================================================== selected race, race panel

CarreraAdmin Form_Admin_Win::CarreraSeleccionada() const
{
    // Built from the controls at each call, so an action addresses the race named at that moment.
    // The racetrack's key comes from idhipodromoprincipal, which holds the last name found by
    // CargarCarreraPrincipal, and not from the text of the combo.
    return {LeerNumeroCarrera(Combo_Carreras->currentText()), DTPicker1->date(), idhipodromoprincipal};
}

void Form_Admin_Win::LIMPIAR()
{
    // A click waiting on the rows belongs to the race that was shown.
    for (QTimer* t : clics_)
        t->stop();
    for (int k = 0; k < Filas; ++k) {
        // The row actions return when id_carrera is 0, so an emptied record is what keeps them off
        // a row without a horse.
        filas_[k] = FilaPanel{};
        Text_IdCaballo[k]->clear();
        Label_caballos[k]->clear();
        // A text that changes here runs Text_retirado_Change, which hides the banner.
        Text_retirado[k]->clear();
        Text_maxventa[k]->clear();
        // A row without a horse shows no number of another race's horse.
        Label_numero[k]->clear();
    }
    ocultos_ = 0;
    Label_ocultos->hide();
}

void Form_Admin_Win::Combo_HipodromoP_GotFocus()
{
    ui::setBackColor(Combo_HipodromoP, ui::FocusYellow);
    try {
        // The list offers the racetracks of the date in the configuration row, not of the date
        // picker. Without such a row the date passed on stays null.
        QDate fecha;
        if (rs_configuracion && rs_configuracion->isOpen() && !rs_configuracion->eof())
            fecha = rs_configuracion->field(QStringLiteral("fecha")).toDate();
        const auto hipodromos = HipodromosConCarreras(conexion_central, fecha);
        // The list changes only when the racetracks did; the text stays.
        QStringList nombres;
        for (const auto& [nombre, id] : hipodromos)
            nombres << nombre;
        nombres << QStringLiteral("TODOS");
        ui::setListKeepingChoice(Combo_HipodromoP, ui::listItems(nombres));
    } catch (const std::exception& e) {
        avisarError(e);
    }
}

void Form_Admin_Win::Combo_HipodromoP_Click() { CargarCarreraPrincipal(); }
void Form_Admin_Win::Combo_Carreras_Change() { CargarCarreraPrincipal(); }
void Form_Admin_Win::DTPicker1_Change() { CargarCarreraPrincipal(); }

// Finds the racetrack's key, reads the race, then fills the rows and the flags. The key must come
// first because CarreraSeleccionada uses it. When avisar is true the panel is emptied before the
// read, so after a failure it does not show the horses of the former race under the new selection.
void Form_Admin_Win::CargarCarreraPrincipal(bool avisar)
{
    // Read again quietly, the panel stays as it was when the read fails.
    if (avisar)
        LIMPIAR();
    // The racetrack chosen by name; a text that names none keeps the last.
    const QString nombre = Combo_HipodromoP->currentText();
    const db::RecordsetPtr h = rs_hipodromos;
    if (h && h->isOpen()) {
        // The recordset has one cursor, so it is rewound before the search and again after it. The
        // comparison is exact, including upper and lower case.
        for (h->moveFirst(); !h->eof(); h->moveNext()) {
            if (h->field(QStringLiteral("hipodromo")).toString() == nombre) {
                idhipodromoprincipal = h->field(QStringLiteral("id_hipodromo")).toInt();
                break;
            }
        }
        h->moveFirst();
    }
    PanelCarrera panel;
    try {
        panel = LeerPanelCarrera(conexion_central, CarreraSeleccionada());
    } catch (const std::exception& e) {
        if (avisar)
            avisarError(e);
        return;
    }
    if (!avisar)
        LIMPIAR();
    const int n = static_cast<int>(panel.filas.size());
    for (int k = 0; k < std::min(n, Filas); ++k) {
        const FilaPanel& f = panel.filas[static_cast<size_t>(k)];
        // The actions work on this record; the texts set below only show it.
        filas_[k] = f;
        Text_IdCaballo[k]->setText(QString::number(f.id_carrera));
        Label_numero[k]->setText(QString::number(f.nu_caballo));
        Label_caballos[k]->setText(f.caballo);
        Text_retirado[k]->setText(QString::number(f.retirado));
        Text_estado[k]->setText(QString::number(f.estado));
    }
    // The first Filas horses are shown and the rest are only counted: with two more than fit,
    // ocultos_ is 2 and the label gives both the total and the 2.
    if (n > Filas) {
        ocultos_ = n - Filas;
        Label_ocultos->setText(
            QStringLiteral("ESTA CARRERA TIENE %1 CABALLOS; %2 NO CABEN EN EL PANEL").arg(n).arg(ocultos_));
        Label_ocultos->show();
    }
    if (panel.banderas)
        for (int i = 0; i < NumProductos; ++i)
            pintarIndicador(i, (*panel.banderas)[static_cast<size_t>(i)]);
}

void Form_Admin_Win::pintarIndicador(int i, bool abierta)
{
    pintar(Frame_Abrir[i], abierta ? ColorAdmin::Abierta : ColorAdmin::Cerrada);
}

void Form_Admin_Win::pintarEstado(int k, int estado)
{
    QLabel* n = Label_numero[k];
    pintar(n, colorEstado(estado));
    // White reads on teal, black on red and orange.
    ui::setForeColor(n, estado == Codigo(EstadoCaballo::VentaPermitida) ? 0x00FFFFFF : 0x00000000);
}

void Form_Admin_Win::Text_estado_Change(int k)
{
    // Only repaints: every state change is written by the action that made
    // it, before the row shows it.
    if (const auto e = leerEstado(Text_estado[k]->text()))
        pintarEstado(k, *e);
}

void Form_Admin_Win::Text_retirado_Change(int k)
{
    // Only shows the banner: the scratch writes before the row shows it.
    Text_ETI_RET[k]->setVisible(Text_retirado[k]->text() == QString::number(Codigo(EstadoRetiro::Retirado)));
}

// ====================================================================== scratches

void Form_Admin_Win::Label_numero_Click(int k)
{
    // An empty row starts no timer, so no scratch is attempted on it.
    if (filas_[k].id_carrera == 0)
        return;
    // Waits for the system's double-click time. A second click within it reaches
    // Label_numero_DblClick, which stops the timer before RetirarFila runs.
    clics_[k]->start(QApplication::doubleClickInterval());
}

void Form_Admin_Win::Label_numero_DblClick(int k)
{
    // Stopped first, or the waiting click would scratch the horse that is being reinstated.
    clics_[k]->stop();
    ReincorporarFila(k);
}

// True from a click until its timer fires or is stopped by a double click, a load or a cleared
// panel.
bool Form_Admin_Win::clicPendiente(int k) const { return clics_[k]->isActive(); }

void Form_Admin_Win::RetirarFila(int k) { cambiarRetiro(k, true); }
void Form_Admin_Win::ReincorporarFila(int k) { cambiarRetiro(k, false); }

void Form_Admin_Win::cambiarRetiro(int k, bool retirar)
{
    // A copy, so the row stays as it was at the click even if a reload refills filas_ while a
    // message box is open.
    const FilaPanel fila = filas_[k];
    if (fila.id_carrera == 0)
        return;  // a row without a horse
    const EstadoRetiro destino = retirar ? EstadoRetiro::Retirado : EstadoRetiro::Corre;
    if (fila.retirado == Codigo(destino))
        return;  // already so: nothing to write
    ResultadoRetiro r;
    try {
        r = retirar ? RetirarCaballo(conexion_central, CarreraSeleccionada(), fila.nu_caballo,
                                     Check_RetRemate->isChecked())
                    : ReincorporarCaballo(conexion_central, CarreraSeleccionada(), fila.nu_caballo);
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    switch (r) {
    // YaEstaba counts as done: the database already holds the wanted state, and the row only has
    // to catch up.
    case ResultadoRetiro::Hecho:
    case ResultadoRetiro::YaEstaba:
        // Both places must change: the record is what the next click is tested against, and the
        // hidden text shows or hides the banner.
        filas_[k].retirado = Codigo(destino);
        Text_retirado[k]->setText(QString::number(Codigo(destino)));
        return;
    case ResultadoRetiro::CarreraProcesada:
        ui::msgBox(TextosAdmin::RetiroProcesada, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
        return;
    case ResultadoRetiro::SinCaballo:
        // The panel no longer matches the database, so the race is read again once the message is
        // closed.
        ui::msgBox(TextosAdmin::CaballoNoEsta, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
        CargarCarreraPrincipal();
        return;
    // The outcome is not known, so the row keeps the state it had and the message names the horse.
    case ResultadoRetiro::SinConfirmar:
        ui::msgBox(MensajeRetiroSinConfirmar(fila.nu_caballo, retirar), ui::Buttons::Ok, ui::Icon::Critical,
                   TextosAdmin::Titulo, this);
        return;
    }
}

// ====================================================================== opening and closing sales

void Form_Admin_Win::Bton_GuardarCambios_Click() { cambiarVenta(true); }
void Form_Admin_Win::Bton_GuardarCambios2_Click() { cambiarVenta(false); }

void Form_Admin_Win::cambiarVenta(bool abrir)
{
    // Taken once, so the check and the write address the same race even if the selectors change
    // while the question is on screen.
    const CarreraAdmin carrera = CarreraSeleccionada();
    std::vector<ProductoVenta> productos;
    // The places of the checked boxes are kept for the repaint, so the indicators changed are
    // those of the flags written.
    std::vector<int> marcados;
    for (int i = 0; i < NumProductos; ++i)
        if (ChecksProducto[i]->isChecked()) {
            productos.push_back(static_cast<ProductoVenta>(i));
            marcados.push_back(i);
        }
    qlonglong cambiadas = 0;
    try {
        // Only opening looks at the race's state first; closing goes straight to the write.
        if (abrir) {
            const EstadoProceso e = ConsultarProceso(conexion_central, carrera);
            if (!e.existe) {
                ui::msgBox(TextosAdmin::NoExiste, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
                return;
            }
            // An answer other than Yes returns before the write, so a processed race is not
            // reopened by dismissing the question.
            if (e.procesada && ui::msgBox(TextosAdmin::YaProcesada, ui::Buttons::YesNo, ui::Icon::Critical,
                                          TextosAdmin::VerifiqueProceso, this, ui::Answer::No) != ui::Answer::Yes)
                return;
        }
        cambiadas = FijarBanderasVenta(conexion_central, carrera, productos, abrir);
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    // No row changed is taken as a race that does not exist. This is also how a closing finds out,
    // since it made no check beforehand.
    if (cambiadas == 0) {
        ui::msgBox(TextosAdmin::NoExiste, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
        return;
    }
    // The panel shows the flags once they are stored.
    for (const int i : marcados)
        pintarIndicador(i, abrir);
    ui::msgBox(TextosAdmin::Exito, ui::Buttons::Ok, ui::Icon::Information, TextosAdmin::Titulo, this);
}

// ====================================================================== horse states, maximum bets

void Form_Admin_Win::Bton_Bloquear_Click(int k) { cambiarEstado(k, EstadoCaballo::BloqueadoAdministracion); }
void Form_Admin_Win::Bton_Bloquear_DblClick(int k) { cambiarEstado(k, EstadoCaballo::VentaPermitida); }

void Form_Admin_Win::cambiarEstado(int k, EstadoCaballo estado)
{
    // A copy, for the same reason as in cambiarRetiro.
    const FilaPanel fila = filas_[k];
    if (fila.id_carrera == 0)
        return;  // a row without a horse
    const QString texto = QString::number(Codigo(estado));
    // The hidden text holds the state on show, so a second click on a blocked horse stops here
    // without a query.
    if (Text_estado[k]->text() == texto)
        return;  // already so: nothing to write
    qlonglong cambiadas = 0;
    try {
        cambiadas = FijarEstadoCaballo(conexion_central, CarreraSeleccionada(), fila.id_carrera, estado);
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    // id_carrera names one horse, so exactly one row is expected. Another count means that the
    // panel is out of date, and it is read again.
    if (cambiadas != 1) {
        ui::msgBox(TextosAdmin::CaballoNoEsta, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
        CargarCarreraPrincipal();
        return;
    }
    filas_[k].estado = Codigo(estado);
    // The new text runs Text_estado_Change, which repaints the row's number.
    Text_estado[k]->setText(texto);
}

// True tells eventFilter to swallow the key. Enter (13) goes to the box below, and Backspace (8)
// in an empty box goes back to the one above, so a column of amounts can be typed without the
// mouse.
bool Form_Admin_Win::Text_maxventa_KeyPress(int k, int codigo)
{
    QLineEdit* m = Text_maxventa[k];
    if (codigo == 13) {
        // Moving the focus is what stores the amount, through Text_maxventa_LostFocus. On the last
        // row there is no next box: Enter is swallowed and the amount is written when the focus
        // leaves.
        if (k + 1 < Filas)
            ui::focusAndSelect(Text_maxventa[k + 1]);
        return true;
    }
    if (codigo == 8 && m->text().isEmpty() && k > 0) {
        ui::focusAndSelect(Text_maxventa[k - 1]);
        return true;
    }
    // A code of 0 or less passes on to the field; a positive one is swallowed when SoloNumeros
    // gives 0 for it.
    return codigo > 0 && SoloNumeros(codigo) == 0;
}

void Form_Admin_Win::Text_maxventa_LostFocus(int k)
{
    const QString texto = Text_maxventa[k]->text().trimmed();
    // A typed 0 is dropped quietly here. A text that LeerEntero cannot read goes on to
    // LeerMaximoApuesta, and an empty result from there brings the message.
    const NumeroTipeado n = LeerEntero(texto);
    if (filas_[k].id_carrera == 0 || texto.isEmpty() || (n.valido() && n.valorEntero() == 0))
        return;  // no horse, or nothing above 0 typed: nothing to write
    const std::optional<Monto> m = LeerMaximoApuesta(texto);
    if (!m) {
        ui::msgBox(TextosAdmin::MaximoInvalido, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
        return;
    }
    escribirMaximo({k}, *m);
}

void Form_Admin_Win::Text_mv_Enter()
{
    // Unlike the row boxes, an empty text or a 0 is not passed over here: it goes to
    // LeerMaximoApuesta like any other text.
    const std::optional<Monto> m = LeerMaximoApuesta(Text_mv->text());
    if (!m) {
        ui::msgBox(TextosAdmin::MaximoInvalido, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
        ui::focusAndSelect(Text_mv);
        return;
    }
    std::vector<int> filas;
    // The load fills the rows from 0 without gaps, so the first one without a horse ends the list.
    // With 5 horses rows 0 to 4 are taken, unless FilasMaximo stops the loop earlier.
    for (int k = 0; k < FilasMaximo && filas_[k].id_carrera != 0; ++k)
        filas.push_back(k);
    if (filas.empty())
        return;
    escribirMaximo(filas, *m);
}

// Shared by a single row's box and by Text_mv, so one amount goes to one or many horses in a
// single call. The boxes change only after the write.
void Form_Admin_Win::escribirMaximo(const std::vector<int>& filas, Monto maximo)
{
    std::vector<qlonglong> ids;
    for (const int k : filas)
        ids.push_back(filas_[k].id_carrera);
    qlonglong cambiadas = 0;
    try {
        cambiadas = FijarMaximoApuesta(conexion_central, CarreraSeleccionada(), ids, maximo);
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    // Each id must have changed one row. With 5 ids and 4 rows changed the message shows and the
    // race is read again, which also empties the maximum boxes.
    if (cambiadas != static_cast<qlonglong>(ids.size())) {
        ui::msgBox(TextosAdmin::CaballoNoEsta, ui::Buttons::Ok, ui::Icon::Critical, TextosAdmin::Titulo, this);
        CargarCarreraPrincipal();
        return;
    }
    // The boxes show the amount as Monto writes it, which may differ from what was typed.
    const QString texto = maximo.textoNumero();
    for (const int k : filas)
        Text_maxventa[k]->setText(texto);
}

void Form_Admin_Win::Combo2_GotFocus()
{
    // Clearing and refilling would otherwise emit change signals. The former choice is not kept:
    // after the refill the first centre is selected.
    const QSignalBlocker b(Combo2);
    Combo2->clear();
    const db::RecordsetPtr c = rs_centroshipicos;
    if (!c || !c->isOpen())
        return;
    for (c->moveFirst(); !c->eof(); c->moveNext())
        Combo2->addItem(c->field(QStringLiteral("ch")).toString());
    // Rewound for the next reader; Combo_grupo_GotFocus walks the same recordset.
    c->moveFirst();
}

bool Form_Admin_Win::eventFilter(QObject* obj, QEvent* ev)
{
    // The window installs this filter on Text_mv and on the maximum boxes. True stops the key
    // there; other events, and keys not used here, go on to the control.
    if (ev->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(ev);
        const int codigo = CodigoTecla(ke);
        if (obj == Text_mv) {
            if (codigo == 13) {
                Text_mv_Enter();
                return true;
            }
        } else if (const int k = ui::indexOf(Text_maxventa, obj); k >= 0) {
            if (Text_maxventa_KeyPress(k, codigo))
                return true;
        }
    }
    return QWidget::eventFilter(obj, ev);
}

// ====================================================================== live sales

void Form_Admin_Win::Timer1_Timer() { VerVenta(false); }
void Form_Admin_Win::Boton_Actualizar_Click() { VerVenta(true); }

void Form_Admin_Win::VerVenta(bool avisar)
{
    // A message box runs an event loop in which Timer1 can tick, so this call may come while
    // another is still under way. The inner one returns at once.
    if (refrescando_)
        return;
    refrescando_ = true;
    try {
        // Read again at each refresh, because ValorGanador takes its amount from the configuration
        // row and that row may have changed.
        Abrir_Configuracion();
        const Monto valor = ValorGanador(rs_configuracion);
        const std::vector<VentaCaballo> ventas = VentaPorCaballo(conexion_central, CarreraSeleccionada(), tipoventa);
        // Cleared only after the database reads, so a read that fails leaves the last figures on
        // show.
        Listado->clear();
        Listado->addItems(LineasVentaCaballos(ventas));
        List_total->clear();
        List_total->addItems(LineasTotalCarrera(ventas, valor));
    } catch (const std::exception& e) {
        // The timer's refresh tries again at its next tick.
        if (avisar)
            avisarError(e);
    }
    // Reached after a success and after a caught exception alike. A return added inside the try
    // block would leave the flag set and stop later refreshes. While the error box is open the
    // flag is still set, so ticks are skipped.
    refrescando_ = false;
}

void Form_Admin_Win::Label_bTN_Click(int k)
{
    for (int i = 0; i < 3; ++i)
        pintar(Label_bTN[i], i == k ? ColorAdmin::Elegido : ColorAdmin::CaraBoton);
    // Must be set before VerVenta, which asks for the sales of this pool.
    tipoventa = static_cast<PoolVenta>(k);
    VerVenta(true);
}

// Both switches act on the one Timer1, so the last action on either decides. Stopping with Frame5
// and resuming with Frame6 leaves Frame5 painted as stopped while the timer runs.
void Form_Admin_Win::interruptor(Pulsable* marco, bool activo)
{
    // Each switch shows its own last action.
    pintar(marco, activo ? ColorAdmin::Activo : ColorAdmin::Parado);
    // Starting a timer that already runs begins its ten seconds anew.
    activo ? Timer1->start() : Timer1->stop();
}

void Form_Admin_Win::Frame5_Click() { interruptor(Frame5, false); }
void Form_Admin_Win::Frame5_DblClick() { interruptor(Frame5, true); }
void Form_Admin_Win::Frame6_Click() { interruptor(Frame6, false); }
void Form_Admin_Win::Frame6_DblClick() { interruptor(Frame6, true); }

void Form_Admin_Win::Combo_grupo_GotFocus()
{
    // The groups of the centres, one item per centre; the figures always
    // count every centre.
    QStringList grupos;
    const db::RecordsetPtr c = rs_centroshipicos;
    if (c && c->isOpen()) {
        for (c->moveFirst(); !c->eof(); c->moveNext())
            grupos << c->field(QStringLiteral("grupo")).toString();
        // Left at the first row again, since Combo2_GotFocus reads the same recordset.
        c->moveFirst();
    }
    grupos << QStringLiteral("TODOS");
    // The list changes only when the groups did; the text stays.
    ui::setListKeepingChoice(Combo_grupo, ui::listItems(grupos));
}

void Form_Admin_Win::Bton_Ventas_Dia_Click() { mostrarTotales(false); }
void Form_Admin_Win::Command1_Click() { mostrarTotales(true); }

// Both buttons make the same read for the date of the picker, not for the selected race, and
// differ only in the lines they make from it.
void Form_Admin_Win::mostrarTotales(bool real)
{
    TotalesDia t;
    try {
        t = LeerTotalesDia(conexion_central, DTPicker1->date());
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    // Cleared after the read, so a failure keeps the totals on show.
    list_resume_diario->clear();
    list_resume_diario->addItems(real ? LineasReal(t) : LineasPrevia(t));
    // Only REAL repaints the check mark; PREVIA leaves the colour as it was.
    if (real)
        pintar(Frame_verificacion, VerificacionReal(t) ? ColorAdmin::Activo : ColorAdmin::Parado);
}

void Form_Admin_Win::Bton_Bloquear_Frame1_Click()
{
    // The curtain is built one pixel wide and takes the list's size at each click. raise() puts it
    // above the list, which would otherwise be free to cover it.
    Frame_Bloqueo->resize(Listado->width(), Listado->height());
    Frame_Bloqueo->raise();
    Frame_Bloqueo->show();
}
void Form_Admin_Win::Bton_Bloquear_Frame1_DblClick() { Frame_Bloqueo->hide(); }

void Form_Admin_Win::Bton_Bloquear_frame2_Click()
{
    // Same steps as for the curtain over Listado, here over the daily totals.
    Frame_bloqueo2->resize(list_resume_diario->width(), list_resume_diario->height());
    Frame_bloqueo2->raise();
    Frame_bloqueo2->show();
}
void Form_Admin_Win::Bton_Bloquear_frame2_DblClick() { Frame_bloqueo2->hide(); }

// ====================================================================== messages

void Form_Admin_Win::Image4_Click()
{
    // The message as stored now.
    QString mensaje;
    try {
        // Read again at each opening. Without a configuration row the box opens empty, and after a
        // failed read it is not opened at all.
        Abrir_Configuracion();
        if (rs_configuracion->isOpen() && !rs_configuracion->eof())
            mensaje = rs_configuracion->field(QStringLiteral("mensajetaq")).toString();
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    // 8415 by 3735 twips are 561 by 249 pixels at 96 dpi (15 twips to the pixel), which holds the
    // text box and the buttons placed in construirMensajes.
    ui::placeTwips(Frame_Mensaje, 240, 2040, 8415, 3735);
    Frame_Mensaje->raise();
    Frame_Mensaje->show();
    Text_Mensaje->setPlainText(mensaje);
    // setAlignment acts on the paragraph at the cursor, so it has to follow the new text.
    Text_Mensaje->setAlignment(Qt::AlignCenter);
}

void Form_Admin_Win::Command15_Click()
{
    try {
        GuardarMensaje(conexion_central, Text_Mensaje->toPlainText());
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    // Hidden only after the message is stored; a failed save returns above and leaves the typed
    // text on screen.
    Frame_Mensaje->hide();
}

// Closes without saving. The next opening loads the stored message, so text not sent is lost.
void Form_Admin_Win::Image5_Click() { Frame_Mensaje->hide(); }

void Form_Admin_Win::Image6_Click()
{
    try {
        BorrarMensajes(conexion_central);
    } catch (const std::exception& e) {
        avisarError(e);
        return;
    }
    // The text goes only once the deletion succeeded. The frame stays open, unlike after a send,
    // and a new message can be typed at once.
    Text_Mensaje->clear();
    ui::msgBox(TextosAdmin::MensajeBorrado, ui::Buttons::Ok, ui::Icon::Information, TextosAdmin::Exito, this);
}
