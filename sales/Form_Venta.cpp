/*
 * Builds the sales window control by control and keeps its screen in step with the race being
 * sold. A racetrack gives the race, the race gives its horses, and the horses decide which boxes
 * of a game's grid can be ticked; the racetrack, game, price and active field chosen on the way
 * stay in members that later handlers read. The constructor makes the controls and runs the
 * extensions, and `Form_Load` must follow to fill them from the database. Database failures stop
 * in the handler that met them, some with a message and some silently.
 */
#include "sales/Form_Venta.h"

#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "masterdata/Carreras.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/SubWindow.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkArea.h"
#include "sales/ControlesVenta.h"
#include "sales/EtiquetaClic.h"
#include "sales/ListasCarreras.h"
#include "sales/SeleccionVenta.h"
#include "sales/VentaWPS.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

namespace {

const QString kSinCarrera = QStringLiteral("NO SE ENCONTRO INFORMACION SOBRE ESA CARRERA");
const QString kIntente = QStringLiteral("INTENTE NUEVAMENTE");
const QString kValidacion = QStringLiteral("Validación del Sistema");
const QString kVentaGanadores = QStringLiteral("VENTA DE GANADORES");
const QString kSeleccione = QStringLiteral("Seleccione los Caballos para la Apuesta");

using controles_venta::boton;
using controles_venta::etiqueta;
using controles_venta::fuente;
using controles_venta::pintarCasilla;

// A container's background: only its own surface, so that the fields and
// buttons inside keep their usual faces and text colours.
void fondoContenedor(QWidget* w, quint32 color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::colorBgr(color));
    w->setPalette(p);
    // A child widget paints its Window colour only with auto-fill on; without it the parent's
    // surface would show through.
    w->setAutoFillBackground(true);
}

QFrame* marco(QWidget* padre, const QString& nombre, int l, int t, int w, int h, quint32 fondo)
{
    auto* m = new QFrame(padre);
    m->setObjectName(nombre);
    ui::placeTwips(m, l, t, w, h);
    fondoContenedor(m, fondo);
    return m;
}

QGroupBox* marcoConTitulo(QWidget* padre, const QString& nombre, const QString& titulo, int l, int t, int w, int h)
{
    auto* m = new QGroupBox(titulo, padre);
    m->setObjectName(nombre);
    ui::placeTwips(m, l, t, w, h);
    fondoContenedor(m, ColorVenta::Fondo);
    // The palette is read back after `fondoContenedor` has set the ground, so the title colour is
    // added to it instead of replacing it.
    QPalette p = m->palette();
    p.setColor(QPalette::WindowText, ui::colorBgr(ColorVenta::Blanco));  // the title
    m->setPalette(p);
    m->setFont(fuente(8.25));
    return m;
}

// The game frames' left column (race fields, titles), the horse numbers
// beside the box rows, and the box columns, in twips.
constexpr int kAnchoIzquierda = 1020;

// The work area lies at 3480,1440 of Frame1, 9975 x 5775 (`areaJuego`). The
// horse list ends where it begins and the win/place/show frame where the
// keypad begins, so that neither meets a frame in front of the other.
constexpr int kAnchoCaballos = 3480;
// 3480 + 6240 = 9720, the left edge of the keypad frame. Widening this frame means moving the
// keypad too.
constexpr int kAnchoWps = 6240;
// The day summary's controls lie in a column of this width, centred in the
// frame.
constexpr int kAnchoCuadre = 7935;
// The columns of a game frame, left to right: horse numbers from 1320 to 1620, then boxes 855 wide
// every 1080 from 1680. The sixth column of a pick ends at 1680 + 5 * 1080 + 855 = 7935, short of
// the prices and buttons at 8400.
constexpr int kLeftNumeros = 1320;
constexpr int kLeftColumnas = 1680;
constexpr int kPasoColumnas = 1080;
constexpr int kTopCasillas = 720;
// The last of the 22 rows starts at 720 + 21 * 220 = 5340 and its box ends at 5550, inside the
// frame's 5775.
constexpr int kPasoCasillas = 220;

// One column of 22 selection boxes, box b standing for horse b + 1.
Form_Venta::Columna columnaCasillas(QWidget* padre, const QString& nombre, int left, int top)
{
    Form_Venta::Columna col{};
    for (int b = 0; b < Form_Venta::NumCaballos; ++b) {
        auto* c = new ui::CellCheckBox(QString::number(b + 1), padre);
        c->setObjectName(QStringLiteral("%1(%2)").arg(nombre).arg(b));
        ui::placeTwips(c, left, top + kPasoCasillas * b, 855, 210);
        c->setFont(fuente(7.5));
        pintarCasilla(c, ColorVenta::Plata);
        col[b] = c;
    }
    return col;
}

// The horse numbers beside the box rows of a game frame, each in its
// number's cloth colours.
void numerosCaballos(QWidget* padre)
{
    for (int b = 0; b < Form_Venta::NumCaballos; ++b) {
        QLabel* l = etiqueta(padre, QStringLiteral("Label_N1(%1)").arg(b), QString::number(b + 1), kLeftNumeros,
                             kTopCasillas + kPasoCasillas * b, 300, 210);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fuente(7.5));
        const ColoresNumero c = ColoresFilaNumero(b);
        ui::setBackColor(l, c.fondo);
        ui::setForeColor(l, c.texto);
    }
}

// A white caption of a game frame's left column or of a box column.
QLabel* rotuloMarco(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w)
{
    QLabel* e = etiqueta(padre, nombre, texto, l, t, w, 285);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(fuente(8.25));
    ui::setForeColor(e, ColorVenta::Blanco);
    return e;
}

// Makes the race field of a game frame. `indice` is its place in `Text_datos_V1` and goes into the
// object name as well; the caller stores the pointer there. Two characters at most, so a race
// number ends at 99.
QLineEdit* campoCarreraJuego(QWidget* padre, int indice, int l, int t)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(QStringLiteral("Text_datos_V1(%1)").arg(indice));
    ui::placeTwips(c, l, t, kAnchoIzquierda, 495);
    c->setAlignment(Qt::AlignCenter);
    c->setMaxLength(2);
    c->setFont(fuente(14.25));
    ui::setBackColor(c, ColorVenta::CampoJuego);
    return c;
}

// A long racetrack name: a smaller letter until it fits its button.
void ajustarLetra(QPushButton* b)
{
    // Starts again from the full size on each call, so a button given a shorter name gets its
    // large letter back. The size drops by a quarter point and stops at 5.5, at most 11 steps from
    // 8.25; a name still too long then stays at 5.5. The button must already have its width.
    QFont f = fuente(8.25);
    const int ancho = b->width() - 6;
    while (f.pointSizeF() > 5.5 && QFontMetrics(f).horizontalAdvance(b->text()) > ancho)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    b->setFont(f);
}

}  // namespace

// ---------------------------------------------------------------- layout

Form_Venta::Form_Venta(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form_Venta"));
    setWindowTitle(QStringLiteral("VENTA"));
    construir();
    resize(ui::twipsToPixels(15135) + 16, ui::twipsToPixels(9405) + menuBar()->sizeHint().height() + 16);
    // The filter sits on the application and not on this window because a key may be sent to any
    // control in it, or to the main window that holds it when no control has the focus.
    // `eventFilter` sorts out which keys belong here.
    qApp->installEventFilter(this);
    // Runs after `construir`, which makes every frame an extension may fill, and before the moves
    // below, so that controls added to the cashing and summary frames are shifted along with the
    // window's own.
    agregarExtensiones();
    // The cashing frame takes the place of the game frames, larger than its
    // design size: its controls, laid out for that size, stand centred.
    const QRect diseno = ui::twipsRect(0, 0, 7815, 4575);
    // In twips the shift is (9975 - 7815) / 2 = 1080 across and (5775 - 4575) / 2 = 600 down.
    // Direct children alone are moved: what lies inside them travels with its parent and would
    // otherwise shift twice.
    const QPoint centrado((areaJuego().width() - diseno.width()) / 2, (areaJuego().height() - diseno.height()) / 2);
    for (QWidget* c : Frame_CobroBoleto->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        c->move(c->pos() + centrado);
    // The day summary covers the sale's frame whole (no caption or strip of
    // it shows beside the summary), its controls centred across it.
    const int margen = (Frame1->width() - ui::twipsToPixels(kAnchoCuadre)) / 2;
    // Moved across only, by about (14920 - 7935) / 2 = 3492 twips. The controls keep their design
    // height in the frame.
    for (QWidget* c : Frame_CuadreFinal->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        c->move(c->pos() + QPoint(margen, 0));
    // The Tab key follows the screen in every frame, the controls the parts
    // added included.
    for (QWidget* m : {static_cast<QWidget*>(Frame_wps), static_cast<QWidget*>(Frame_Exacta),
                       static_cast<QWidget*>(Frame_Trifecta), static_cast<QWidget*>(Frame_Superfecta),
                       static_cast<QWidget*>(Frame_Pick6), static_cast<QWidget*>(Frame_CobroBoleto),
                       static_cast<QWidget*>(Frame_CuadreFinal), static_cast<QWidget*>(Frame_Retirado),
                       static_cast<QWidget*>(Frame_Boletos)})
        ui::orderTabsByScreen(m);
}

// The work area in the coordinates of `Frame_principal`, where the cash frames live, while the
// game frames use the same numbers relative to `Frame1`. With `Frame1` at 120,600 the area starts
// at 3600,2040. Use this for a child of `Frame_principal` and the bare 3480,1440 for a child of
// `Frame1`.
QRect Form_Venta::areaJuego() const
{
    return ui::twipsRect(3480, 1440, 9975, 5775).translated(Frame1->pos());
}

Form_Venta::~Form_Venta() = default;

// Makes every control and wires it. The order of the calls matters: among widgets with the same
// parent, one made later lies above one made earlier, so the frames that cover others come after
// them, and the work area, which refers to nearly everything, is built at the end.
void Form_Venta::construir()
{
    Cliente = new QWidget(this);
    Cliente->setObjectName(QStringLiteral("Cliente"));
    fondoContenedor(Cliente, ColorVenta::Fondo);
    setCentralWidget(Cliente);

    Frame_principal = marco(Cliente, QStringLiteral("Frame_principal"), 0, 0, 15135, 9405, ColorVenta::Blanco);
    Frame_principal->setFrameShape(QFrame::NoFrame);

    Label_Barner = etiqueta(Frame_principal, QStringLiteral("Label_Barner"), QStringLiteral("CENTRO HÍPICO"), 120, 120,
                            14895, 375);
    Label_Barner->setAlignment(Qt::AlignCenter);
    Label_Barner->setFont(fuente(15.75));
    ui::setBackColor(Label_Barner, ColorVenta::Fondo);
    ui::setForeColor(Label_Barner, ColorVenta::Blanco);

    Frame1 = marcoConTitulo(Frame_principal, QStringLiteral("Frame1"), QStringLiteral("VENTA"), 120, 600, 14920, 8385);
    Label1[0] = etiqueta(Frame1, QStringLiteral("Label1(0)"), kVentaGanadores, 0, 0, 14920, 345);
    Label1[0]->setAlignment(Qt::AlignCenter);
    Label1[0]->setFont(fuente(9.75));
    ui::setBackColor(Label1[0], ColorVenta::Blanco);
    ui::setForeColor(Label1[0], ColorVenta::Fondo);

    // Two rows of ten: `i % 10` picks the column and `i < 10` the row, so button 12 would stand at
    // left 2970, top 840. The buttons start hidden and without text; `Form_Load` names and shows
    // as many as there are racetracks with races that day.
    static const int kLefts[10] = {0, 1490, 2970, 4460, 5945, 7430, 8910, 10400, 11880, 13370};
    for (int i = 0; i < NumHipodromos; ++i) {
        QPushButton* b = boton(Frame1, QStringLiteral("Bton_Hipodromos(%1)").arg(i), QString(), kLefts[i % 10],
                               i < 10 ? 360 : 840, 1492, 495);
        b->setFont(fuente(8.25));
        ui::setBackColor(b, ColorVenta::Hipodromo);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, i] { Bton_Hipodromos_Click(i); });
        Bton_Hipodromos[i] = b;
    }

    construirCaballos();
    construirWps();
    construirTeclado();

    struct Derecha {
        QPushButton** control;
        const char* nombre;
        const char* caption;
        int top;
    } derecha[] = {
        {&boton_cobrar, "boton_cobrar", "Cobrar", 1470},
        {&boton_cuadrefinal, "boton_cuadrefinal", "Reporte", 2340},
        {&Command1, "Command1", "Limpiar", 3210},
        {&Boton_Buscar, "Boton_Buscar", "Boletos", 4080},
        {&Btn_AnularBoletos, "Btn_AnularBoletos", "Anular", 4950},
        {&boton_salir, "boton_salir", "Salir", 5820},
    };
    // Each entry points at the member to fill, so the loop both makes the button and stores it.
    // The tops are 870 apart for buttons 855 high, which leaves a gap of 15 twips.
    for (const auto& d : derecha) {
        *d.control = boton(Frame1, QString::fromLatin1(d.nombre), QString::fromUtf8(d.caption), 13575, d.top, 1270, 855);
        (*d.control)->setFont(fuente(9.75));
    }
    Command1->setToolTip(QStringLiteral("LIMPIAR"));
    boton_salir->setToolTip(QStringLiteral("SALIR DEL SISTEMA"));
    connect(boton_cobrar, &QPushButton::clicked, this, &Form_Venta::boton_cobrar_Click);
    connect(boton_cuadrefinal, &QPushButton::clicked, this, &Form_Venta::boton_cuadrefinal_Click);
    connect(Boton_Buscar, &QPushButton::clicked, this, &Form_Venta::Boton_Buscar_Click);
    connect(Btn_AnularBoletos, &QPushButton::clicked, this, &Form_Venta::Btn_AnularBoletos_Click);
    connect(boton_salir, &QPushButton::clicked, this, &Form_Venta::boton_salir_Click);

    construirJuegos();
    // The game frames lie above the win/place/show frame and the keypad.
    construirExoticas();
    construirPick();
    // The ten fields are complete only here: 0 to 4 come from `construirWps`, 5 to 7 from
    // `construirExoticas`, 8 and 9 from `construirPick`. Connecting earlier would dereference a
    // field not yet made.
    for (int i = 0; i < 10; ++i)
        connect(Text_datos_V1[i], &QLineEdit::textChanged, this, [this, i] { Text_datos_V1_Change(i); });

    // The cashing, summary and list frames lie above the frame of the sale.
    construirMarcosCaja();

    Label_administrador = etiqueta(Frame_principal, QStringLiteral("Label_administrador"), QString(), 120, 9000, 5295, 255);
    Label_tecnico = etiqueta(Frame_principal, QStringLiteral("Label_tecnico"), QString(), 9600, 9000, 5415, 255);
    for (QLabel* l : {Label_administrador, Label_tecnico}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fuente(8.25));
        ui::setBackColor(l, ColorVenta::Fondo);
        ui::setForeColor(l, ColorVenta::Blanco);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Every 20 seconds `Timer1_Timer` reads the configuration row again, so handlers that use
    // `ConfiguracionActual` work with values about that old at worst while the reads succeed. The
    // timer runs from construction until `closeEvent` stops it.
    Timer1->setInterval(20000);
    connect(Timer1, &QTimer::timeout, this, &Form_Venta::Timer1_Timer);
    Timer1->start();

    construirMenu();
    construirEntrada();
    // Takes the frames, their exit buttons and their first fields as arguments, so all of them
    // must exist by now.
    construirAreaTrabajo();
}

void Form_Venta::construirAreaTrabajo()
{
    // One frame of the work area shows at a time: the sale's own frame at
    // the bottom, a game, cash or list frame in front of it; its "Salir" (or
    // Escape) brings back the one before. The rows of buttons, the horse
    // list and the keypad show or hide whole beside it.
    // Each frame takes the keys on its first field when it opens: the race
    // of a game, the code of cashing, the race box of the summary.
    area_ = new ui::WorkArea(Cliente);
    // The base is what remains when no other frame is open. `eventFilter` and
    // `nv_menu_opciones_Click` compare `area_->front()` with this same frame to tell whether
    // something lies over the sale.
    area_->setBase(Frame_wps, Text_datos_V1[0]);
    area_->addFrame(Frame_Exacta, Btn_SalirExacta, Text_datos_V1[5]);
    area_->addFrame(Frame_Trifecta, Btn_SalirTrifecta, Text_datos_V1[6]);
    area_->addFrame(Frame_Superfecta, Btn_SalirSF, Text_datos_V1[7]);
    area_->addFrame(Frame_Pick6, Btn_SalirPS, Text_datos_V1[8]);
    area_->addFrame(Frame_CobroBoleto, Btn_SalirCobro, Text_boletoCobro);
    area_->addFrame(Frame_CuadreFinal, Btn_SalirCuadre, Combo_Carrera);
    // The two list frames are given no first field: the window itself puts nothing but the exit
    // button in them.
    area_->addFrame(Frame_Retirado, Btn_SalirRetirado);
    area_->addFrame(Frame_Boletos, Btn_SalirBoletos);
    area_->addGroup({Label_Barner});
    area_->addGroup({Label1[0]});
    area_->addGroup({Bton_Hipodromos.begin(), Bton_Hipodromos.end()});
    area_->addGroup({Frame_Caballos});
    area_->addGroup({Frame_bton_Numericos});
    area_->addGroup({boton_cobrar, boton_cuadrefinal, Command1, Boton_Buscar, Btn_AnularBoletos, boton_salir});
    area_->addGroup({Bton_Juegos.begin(), Bton_Juegos.end()});
    area_->addGroup({Label_administrador, Label_tecnico});
}

// Builds the left part of the sale: the race buttons in a narrow column, and beside them one row
// per horse with its number and name. Everything starts empty or hidden; `botonesCarreras` shows
// the race buttons and `listarCaballos` fills the rows.
void Form_Venta::construirCaballos()
{
    Frame_Caballos = marco(Frame1, QStringLiteral("Frame_Caballos"), 0, 1440, kAnchoCaballos, 5775, ColorVenta::Fondo);
    auto encabezado = [this](int i, const QString& texto, int l, int t, int w, int h) {
        Label3[i] = etiqueta(Frame_Caballos, QStringLiteral("Label3(%1)").arg(i), texto, l, t, w, h);
        Label3[i]->setFont(fuente(8.25));
        ui::setForeColor(Label3[i], ColorVenta::Blanco);
    };
    encabezado(7, QStringLiteral("CAR."), 60, 60, 615, 255);
    encabezado(8, QStringLiteral("MTP:"), 780, 90, 735, 315);
    encabezado(3, QStringLiteral("Nº "), 720, 480, 435, 255);
    encabezado(4, QStringLiteral("Caballo"), 1200, 480, 2235, 255);
    Label3[8]->setFont(fuente(9.75));

    // The caption k + 1 is a placeholder. `botonesCarreras` writes the race's own number over it
    // before showing the label, and `Label_numero_Click` takes the race from that text and not
    // from k.
    for (int k = 0; k < NumCarreras; ++k) {
        auto* l = new EtiquetaClic(QString::number(k + 1), Frame_Caballos);
        l->setObjectName(QStringLiteral("Label_numero(%1)").arg(k));
        ui::placeTwips(l, 60, 330 + 357 * k, 615, 330);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fuente(9.75));
        l->setFrameShape(QFrame::Box);
        ui::setBackColor(l, ColorVenta::Blanco);
        ui::setForeColor(l, ColorVenta::Fondo);
        l->setCursor(Qt::PointingHandCursor);
        l->hide();
        connect(l, &EtiquetaClic::clicked, this, [this, k] { Label_numero_Click(k); });
        Label_numero[k] = l;
    }

    Label_mp = etiqueta(Frame_Caballos, QStringLiteral("Label_mp"), QStringLiteral("0"), 1560, 15, 1875, 435);
    Label_mp->setFont(fuente(18));
    ui::setBackColor(Label_mp, ColorVenta::Fondo);
    ui::setForeColor(Label_mp, 0x0080FFFF);

    // Row r belongs to horse r + 1 for good, so the number's cloth colours are set once here and
    // `LimpiarCaballos` leaves them alone. The last row ends at 750 + 21 * 225 + 225 = 5700,
    // inside the frame's 5775.
    for (int r = 0; r < NumCaballos; ++r) {
        const int top = 750 + 225 * r;
        QLabel* n = etiqueta(Frame_Caballos, QStringLiteral("Label_nu(%1)").arg(r), QString(), 720, top, 435, 225);
        n->setAlignment(Qt::AlignCenter);
        n->setFont(fuente(8.25));
        const ColoresNumero c = ColoresFilaNumero(r);
        ui::setBackColor(n, c.fondo);
        ui::setForeColor(n, c.texto);
        Label_nu[r] = n;
        QLabel* m = etiqueta(Frame_Caballos, QStringLiteral("Label_caballo_mostrar(%1)").arg(r), QString(), 1200, top,
                             2235, 225);
        m->setFont(fuente(7.5));
        ui::setBackColor(m, ColorVenta::Blanco);
        ui::setForeColor(m, ColorVenta::Negro);
        Label_caballo_mostrar[r] = m;
    }
}

void Form_Venta::construirWps()
{
    Frame_wps = marco(Frame1, QStringLiteral("Frame_wps"), 3480, 1440, kAnchoWps, 5655, ColorVenta::MarcoWps);

    Combo_Hipodromo = new QComboBox(Frame_wps);
    Combo_Hipodromo->setObjectName(QStringLiteral("Combo_Hipodromo"));
    Combo_Hipodromo->setEditable(true);
    Combo_Hipodromo->setInsertPolicy(QComboBox::NoInsert);
    Combo_Hipodromo->setFont(fuente(12));
    ui::placeTwips(Combo_Hipodromo, 240, 180, 5895, 435);
    ui::setBackColor(Combo_Hipodromo, ColorVenta::Blanco);
    // Only a choice from the list is a click: the list's own matching of
    // its text on Enter or on losing the focus chooses nothing.
    QObject::disconnect(Combo_Hipodromo->lineEdit(), &QLineEdit::editingFinished, Combo_Hipodromo, nullptr);
    // `activated` comes from a choice made by the user and not from changes made in code, so
    // refilling the list in `Combo_Hipodromo_GotFocus` does not choose a racetrack.
    connect(Combo_Hipodromo, &QComboBox::activated, this, [this](int) { Combo_Hipodromo_Click(); });
    ui::onFocusChange(
        Combo_Hipodromo, [this] { Combo_Hipodromo_GotFocus(); }, [this] { Combo_Hipodromo_LostFocus(); });

    static const char* const kTitulos[5] = {"CARRERA", "Nº DE CAB", "WIN", "PLACE", "SHOW"};
    static const int kLeft[5] = {240, 3360, 240, 2280, 4320};
    static const int kTop[5] = {780, 780, 2640, 2640, 2640};
    static const int kAncho[5] = {2775, 2775, 1815, 1815, 1815};
    // The index is the field's place in `Text_datos_V1` across the whole window: 0 the race, 1 the
    // horse, 2 to 4 the win, place and show amounts. The first two take two characters, the
    // amounts ten.
    for (int i = 0; i < 5; ++i) {
        Label2[i] = etiqueta(Frame_wps, QStringLiteral("Label2(%1)").arg(i), QString::fromUtf8(kTitulos[i]), kLeft[i],
                             kTop[i], kAncho[i], 285);
        Label2[i]->setAlignment(Qt::AlignCenter);
        Label2[i]->setFont(fuente(9.75));
        ui::setForeColor(Label2[i], ColorVenta::Blanco);
        auto* c = new QLineEdit(Frame_wps);
        c->setObjectName(QStringLiteral("Text_datos_V1(%1)").arg(i));
        ui::placeTwips(c, kLeft[i], kTop[i] + 285, kAncho[i], 615);
        c->setAlignment(Qt::AlignCenter);
        c->setMaxLength(i < 2 ? 2 : 10);
        c->setFont(fuente(18));
        ui::setBackColor(c, ColorVenta::Blanco);
        Text_datos_V1[i] = c;
    }

    Label_caballo = etiqueta(Frame_wps, QStringLiteral("Label_caballo"), QString(), 240, 1740, 5895, 375);
    Label_caballo->setAlignment(Qt::AlignCenter);
    Label_caballo->setFont(fuente(12));
    Label_caballo->setAutoFillBackground(false);
    ui::setForeColor(Label_caballo, ColorVenta::Blanco);

    Label_Retirado = etiqueta(Frame_wps, QStringLiteral("Label_Retirado"), QStringLiteral("RETIRADO"), 240, 2160, 5895, 375);
    Label_Retirado->setAlignment(Qt::AlignCenter);
    Label_Retirado->setFont(fuente(12));
    ui::setBackColor(Label_Retirado, ColorVenta::Rojo);
    ui::setForeColor(Label_Retirado, ColorVenta::TextoEnRojo);
    Label_Retirado->hide();

    Label_Monto = etiqueta(Frame_wps, QStringLiteral("Label_Monto"), QString(), 240, 3660, 5895, 420);
    Label_Monto->setAlignment(Qt::AlignCenter);
    Label_Monto->setFont(fuente(12));
    ui::setBackColor(Label_Monto, ColorVenta::Monto);
    ui::setForeColor(Label_Monto, ColorVenta::Blanco);
    Label_Monto->hide();

    Command4 = boton(Frame_wps, QStringLiteral("Command4"), QString(), 240, 4260, 2775, 1095);
    Command4->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    Command4->setIconSize(QSize(48, 48));
    Command4->setToolTip(QStringLiteral("NUEVA JUGADA"));
    Boton_procesar = boton(Frame_wps, QStringLiteral("Boton_procesar"), QString(), 3360, 4260, 2775, 1095);
    Boton_procesar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Boton_procesar->setIconSize(QSize(48, 48));
    Boton_procesar->setToolTip(QStringLiteral("PROCESAR JUGADA"));
    Boton_procesar->setEnabled(false);
}

void Form_Venta::construirTeclado()
{
    Frame_bton_Numericos =
        marco(Frame1, QStringLiteral("Frame_bton_Numericos"), 9720, 1440, 3855, 5775, ColorVenta::Fondo);
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 Limpiar / Aceptar
    for (int d = 0; d < 10; ++d) {
        int l = 240, t = 3390;
        // Digits 1 to 9 are laid out from d - 1: the remainder by 3 is the column, and the
        // quotient counts rows from the bottom. For 5, 4 % 3 = 1 gives left 1380 and 2 - 4 / 3 = 1
        // gives top 1290. Zero keeps the starting position, one row below 1 2 3.
        if (d > 0) {
            l = 240 + ((d - 1) % 3) * 1140;
            t = 240 + (2 - (d - 1) / 3) * 1050;
        }
        QPushButton* b = boton(Frame_bton_Numericos, QStringLiteral("Bton_numerico(%1)").arg(d), QString::number(d), l, t,
                               1095, 975);
        b->setFont(fuente(15.75));
        ui::setBackColor(b, ColorVenta::Blanco);
        Bton_numerico[d] = b;
    }
    Bton_Limpiar = boton(Frame_bton_Numericos, QStringLiteral("Bton_Limpiar"), QStringLiteral("Limpiar"), 1380, 3390, 2235, 975);
    Bton_Ok = boton(Frame_bton_Numericos, QStringLiteral("Bton_Ok"), QStringLiteral("Aceptar"), 240, 4440, 3375, 1095);
    for (QPushButton* b : {Bton_Limpiar, Bton_Ok}) {
        b->setFont(fuente(12));
        ui::setBackColor(b, ColorVenta::Blanco);
    }
}

void Form_Venta::construirJuegos()
{
    // Button 9 stands first on the screen, at 240, though it is last in the array: it is the
    // win/place/show game and starts yellow because that is the game the window opens with.
    // `JuegoDeBoton` must give an entry for each of 0 to 9, since its caption is read here.
    static const int kLeft[10] = {1680, 3120, 4560, 6000, 7440, 8880, 10320, 11760, 13200, 240};
    for (int i = 0; i < 10; ++i) {
        QPushButton* b = boton(Frame1, QStringLiteral("Bton_Juegos(%1)").arg(i), QString::fromUtf8(JuegoDeBoton(i)->caption),
                               kLeft[i], 7320, 1450, 855);
        b->setFont(fuente(9.75));
        ui::setBackColor(b, i == 9 ? ColorVenta::Amarillo : ColorVenta::Juego);
        connect(b, &QPushButton::clicked, this, [this, i] { Bton_Juegos_Click(i); });
        Bton_Juegos[i] = b;
    }
}

// Builds the three exotic frames from one table. An entry holds pointers to the members the loop
// fills: the frame, its box columns, its sale and exit buttons, together with the index of its
// race field. A change to the shared layout is made once in the loop and reaches all three.
void Form_Venta::construirExoticas()
{
    struct Exotica {
        QFrame** marco;
        const char* nombre;
        int campo;
        std::vector<std::pair<Columna*, const char*>> columnas;
        QPushButton** procesar;
        const char* nombreProcesar;
        QPushButton** salir;
        const char* nombreSalir;
        void (Form_Venta::*salirClick)();
    } exoticas[3] = {
        {&Frame_Exacta, "Frame_Exacta", 5, {{&Check_CE1, "Check_CE1"}, {&Check_CE2, "Check_CE2"}}, &Bt_ImprimirExacta,
         "Bt_ImprimirExacta", &Btn_SalirExacta, "Btn_SalirExacta", &Form_Venta::Btn_SalirExacta_Click},
        {&Frame_Trifecta, "Frame_Trifecta", 6,
         {{&Check_CT1, "Check_CT1"}, {&Check_CT2, "Check_CT2"}, {&Check_CT3, "Check_CT3"}}, &Bton_ProcesarTrifecta,
         "Bton_ProcesarTrifecta", &Btn_SalirTrifecta, "Btn_SalirTrifecta", &Form_Venta::Btn_SalirTrifecta_Click},
        {&Frame_Superfecta, "Frame_Superfecta", 7,
         {{&Check_CSF1, "Check_CSF1"}, {&Check_CSF2, "Check_CSF2"}, {&Check_CSF3, "Check_CSF3"}, {&Check_CSF4, "Check_CSF4"}},
         &Bton_ProcesarSF, "Bton_ProcesarSF", &Btn_SalirSF, "Btn_SalirSF", &Form_Venta::Btn_SalirSF_Click},
    };
    static const char* const kTitulos[3] = {"EXACTA", "TRIFECTA", "SUPERFECTA"};
    for (int e = 0; e < 3; ++e) {
        Exotica& x = exoticas[e];
        QFrame* m = marco(Frame1, QString::fromLatin1(x.nombre), 3480, 1440, 9975, 5775, ColorVenta::Fondo);
        m->hide();
        *x.marco = m;
        rotuloMarco(m, QString(), QStringLiteral("CARRERA"), 240, 120, kAnchoIzquierda);
        Text_datos_V1[x.campo] = campoCarreraJuego(m, x.campo, 240, 405);
        // The game's title and what the clerk does in it, under the
        // quantity, amount and Combinar column.
        QLabel* titulo = etiqueta(m, QStringLiteral("Label_Juego"), QString::fromLatin1(kTitulos[e]), 6000, 2880, 2200, 420);
        titulo->setAlignment(Qt::AlignCenter);
        titulo->setFont(fuente(12));
        ui::setForeColor(titulo, ColorVenta::Amarillo);
        // `rotularVenta` reads this property to caption the window while the frame is open, so
        // each exotic frame must carry it.
        m->setProperty("titulo", titulo->text());
        QLabel* seleccione = etiqueta(m, QStringLiteral("Label16"), kSeleccione, 6000, 3360, 2200, 735);
        seleccione->setAlignment(Qt::AlignCenter);
        seleccione->setWordWrap(true);
        seleccione->setFont(fuente(8.25));
        ui::setForeColor(seleccione, ColorVenta::Blanco);
        numerosCaballos(m);
        // The number of columns follows the table: two, three or four. The third, for example,
        // starts at 1680 + 2 * 1080 = 3840, with its place number above it.
        for (std::size_t c = 0; c < x.columnas.size(); ++c) {
            const int left = kLeftColumnas + static_cast<int>(c) * kPasoColumnas;
            rotuloMarco(m, QStringLiteral("Label_Puesto(%1)").arg(c), QString::number(c + 1), left, 420, 855);
            *x.columnas[c].first = columnaCasillas(m, QString::fromLatin1(x.columnas[c].second), left, kTopCasillas);
        }
        *x.procesar = boton(m, QString::fromLatin1(x.nombreProcesar), QString(), 8400, 3600, 1335, 855);
        (*x.procesar)->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        (*x.procesar)->setIconSize(QSize(32, 32));
        // Enter on the focused button sells, as on the win/place/show frame.
        (*x.procesar)->setAutoDefault(true);
        *x.salir = boton(m, QString::fromLatin1(x.nombreSalir), QStringLiteral("Salir"), 8400, 4680, 1335, 855);
        (*x.salir)->setFont(fuente(9.75));
        connect(*x.salir, &QPushButton::clicked, this, x.salirClick);
    }

    // The price labels come in pairs: k / 2 is the frame and k % 2 the upper or lower place. Label
    // 3 is the lower price of the trifecta. The fourth entry is not reached, because the loop ends
    // before label 6.
    QFrame* marcosFactor[4] = {Frame_Exacta, Frame_Trifecta, Frame_Superfecta, nullptr};
    for (int k = 0; k < 8; ++k) {
        // Labels 6 and 7 belong to the pick frame, made with it.
        if (k >= 6)
            break;
        auto* l = new EtiquetaClic(marcosFactor[k / 2]);
        l->setObjectName(QStringLiteral("Label_Factor(%1)").arg(k));
        ui::placeTwips(l, 8400, 405 + (k % 2) * 600, 1335, 495);
        Label_Factor[k] = l;
    }
}

// Builds the single frame that serves every pick. It makes all six leg columns;
// `Bton_Juegos_Click` and `LimpiarCasPicks` then show as many as the chosen pick has legs. It must
// run after `construirExoticas`, because it also finishes the price labels made there.
void Form_Venta::construirPick()
{
    Frame_Pick6 = marco(Frame1, QStringLiteral("Frame_Pick6"), 3480, 1440, 9975, 5775, ColorVenta::Fondo);
    Frame_Pick6->hide();
    rotuloMarco(Frame_Pick6, QString(), QStringLiteral("DESDE"), 240, 120, kAnchoIzquierda);
    Text_datos_V1[8] = campoCarreraJuego(Frame_Pick6, 8, 240, 405);
    rotuloMarco(Frame_Pick6, QString(), QStringLiteral("HASTA"), 240, 1020, kAnchoIzquierda);
    Text_datos_V1[9] = campoCarreraJuego(Frame_Pick6, 9, 240, 1305);
    // Written by the window from the first leg: no stop of the Tab key.
    Text_datos_V1[9]->setReadOnly(true);
    Text_datos_V1[9]->setFrame(false);
    Text_datos_V1[9]->setFocusPolicy(Qt::NoFocus);
    Label_Pick = etiqueta(Frame_Pick6, QStringLiteral("Label_Pick"), QString(), 120, 2100, kAnchoIzquierda + 120, 375);
    Label_Pick->setAlignment(Qt::AlignCenter);
    Label_Pick->setFont(fuente(12));
    ui::setForeColor(Label_Pick, ColorVenta::Amarillo);

    static const char* const kNombres[6] = {"Check_PS1", "Check_PS2", "Check_PS3", "Check_PS4", "Check_PS5", "Check_PS6"};
    const std::array<Columna*, 6> cols = ColumnasPick();
    numerosCaballos(Frame_Pick6);
    for (int c = 0; c < 6; ++c) {
        const int left = kLeftColumnas + c * kPasoColumnas;
        bt_EliminarPS[c] = boton(Frame_Pick6, QStringLiteral("bt_EliminarPS(%1)").arg(c), QStringLiteral("X"), left, 60,
                                 855, 315);
        bt_EliminarPS[c]->setFont(fuente(8.25));
        bt_EliminarPS[c]->setToolTip(QStringLiteral("Eliminar"));
        Label_CAB[c] = rotuloMarco(Frame_Pick6, QStringLiteral("Label_CAB(%1)").arg(c), QString::number(c + 1), left, 420, 855);
        *cols[c] = columnaCasillas(Frame_Pick6, QString::fromLatin1(kNombres[c]), left, kTopCasillas);
    }
    for (int k = 6; k < 8; ++k) {
        auto* l = new EtiquetaClic(Frame_Pick6);
        l->setObjectName(QStringLiteral("Label_Factor(%1)").arg(k));
        ui::placeTwips(l, 8400, 405 + (k % 2) * 600, 1335, 495);
        Label_Factor[k] = l;
    }
    // All eight labels get their look and their click here, 0 to 5 from the exotic frames and 6
    // and 7 from this one. Doing it in one place connects each of them once; a second connection
    // would run `Label_Factor_Click` twice per click.
    for (int k = 0; k < 8; ++k) {
        EtiquetaClic* l = Label_Factor[k];
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fuente(12));
        l->setFrameShape(QFrame::Box);
        l->setCursor(Qt::PointingHandCursor);
        // Chosen from the keyboard too: a stop of the Tab key, taken with
        // the space bar or Enter.
        l->setFocusPolicy(Qt::TabFocus);
        // The even label of each pair, its first price, starts out as the highlighted one.
        ui::setBackColor(l, k % 2 == 0 ? ColorVenta::Amarillo : ColorVenta::Plata);
        ui::setForeColor(l, ColorVenta::Negro);
        connect(l, &EtiquetaClic::clicked, this, [this, k] { Label_Factor_Click(k); });
    }
    Bton_ProcesarPS = boton(Frame_Pick6, QStringLiteral("Bton_ProcesarPS"), QString(), 8400, 3600, 1335, 855);
    Bton_ProcesarPS->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Bton_ProcesarPS->setIconSize(QSize(32, 32));
    Bton_ProcesarPS->setAutoDefault(true);
    Btn_SalirPS = boton(Frame_Pick6, QStringLiteral("Btn_SalirPS"), QStringLiteral("Salir"), 8400, 4680, 1335, 855);
    Btn_SalirPS->setFont(fuente(9.75));
    connect(Btn_SalirPS, &QPushButton::clicked, this, &Form_Venta::Btn_SalirPS_Click);
}

// Makes the cash and list frames as children of `Frame_principal`, beside `Frame1` and made later,
// so that they can lie over the whole sale. The window gives them their exit buttons and the few
// fields it needs itself.
void Form_Venta::construirMarcosCaja()
{
    auto salir = [this](QGroupBox* m, const QString& nombre, int l, int t) {
        QPushButton* b = boton(m, nombre, QStringLiteral("Salir"), l, t, 1575, 615);
        b->setFont(fuente(9.75));
        // This connection hides the frame and leaves `tipojuego` as it is, so closing a cash frame
        // returns to the game being entered. The exits of the game frames go through `salirJuego`
        // instead, which ends the game.
        connect(b, &QPushButton::clicked, m, &QWidget::hide);
        return b;
    };
    Frame_CobroBoleto = marcoConTitulo(Frame_principal, QStringLiteral("Frame_CobroBoleto"), QStringLiteral("COBRAR UN BOLETO"),
                                       0, 0, 7815, 4575);
    CentrarEnContenedor(Frame_CobroBoleto, Frame_principal);
    Text_boletoCobro = new QLineEdit(Frame_CobroBoleto);
    Text_boletoCobro->setObjectName(QStringLiteral("Text_boletoCobro"));
    ui::placeTwips(Text_boletoCobro, 480, 840, 6855, 615);
    Text_boletoCobro->setAlignment(Qt::AlignCenter);
    Text_boletoCobro->setFont(fuente(15.75));
    Btn_SalirCobro = salir(Frame_CobroBoleto, QStringLiteral("Btn_SalirCobro"), 6000, 3720);

    Frame_CuadreFinal = marcoConTitulo(Frame_principal, QStringLiteral("Frame_CuadreFinal"),
                                       QStringLiteral("RESUMEN DE VENTAS DEL DIA"), 0, 0, 7575, 4455);
    CentrarEnContenedor(Frame_CuadreFinal, Frame_principal);
    DTPicker1 = new QDateEdit(Frame_CuadreFinal);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui::placeTwips(DTPicker1, 240, 480, 2055, 375);
    Combo_Carrera = new QComboBox(Frame_CuadreFinal);
    Combo_Carrera->setObjectName(QStringLiteral("Combo_Carrera"));
    Combo_Carrera->setEditable(true);
    Combo_Carrera->setInsertPolicy(QComboBox::NoInsert);
    ui::placeTwips(Combo_Carrera, 2520, 480, 1815, 375);
    Btn_SalirCuadre = salir(Frame_CuadreFinal, QStringLiteral("Btn_SalirCuadre"), 5760, 3600);

    Frame_Retirado = marcoConTitulo(Frame_principal, QStringLiteral("Frame_Retirado"), QStringLiteral("RETIRADOS DEL DIA"),
                                    4320, 1200, 6975, 7215);
    Btn_SalirRetirado = salir(Frame_Retirado, QStringLiteral("Btn_SalirRetirado"), 5160, 6360);

    Frame_Boletos = marcoConTitulo(Frame_principal, QStringLiteral("Frame_Boletos"), QStringLiteral("VENTAS Y PAGOS"), 0, 0,
                                   7215, 4935);
    CentrarEnContenedor(Frame_Boletos, Frame_principal);
    Btn_SalirBoletos = salir(Frame_Boletos, QStringLiteral("Btn_SalirBoletos"), 5400, 4080);

    // A child left alone appears together with its window, so these are hidden before the first
    // show.
    for (QWidget* m : {static_cast<QWidget*>(Frame_CobroBoleto), static_cast<QWidget*>(Frame_CuadreFinal),
                       static_cast<QWidget*>(Frame_Retirado), static_cast<QWidget*>(Frame_Boletos)})
        m->hide();
}

void Form_Venta::construirMenu()
{
    menu_opciones = menuBar()->addMenu(QStringLiteral("Opciones"));
    menu_opciones->setObjectName(QStringLiteral("menu_opciones"));
    // Creates one menu entry and stores it in the member passed by reference. `Qt::Key_unknown`
    // stands for an entry without a key: its shortcut stays empty and `eventFilter` passes over
    // it.
    auto item = [this](QAction*& a, const char* nombre, const QString& texto, Qt::Key tecla, void (Form_Venta::*slot)()) {
        a = menu_opciones->addAction(texto);
        a->setObjectName(QString::fromLatin1(nombre));
        if (tecla != Qt::Key_unknown)
            a->setShortcut(QKeySequence(tecla));
        // The keys are dispatched by the window itself (eventFilter), so
        // that they never clash with the main window's keys.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, slot);
    };
    item(nv_menu_opciones, "nv_menu_opciones", QStringLiteral("Nueva Jugada"), Qt::Key_F2, &Form_Venta::nv_menu_opciones_Click);
    item(cobrar_menu_opciones, "cobrar_menu_opciones", QStringLiteral("Cobrar"), Qt::Key_F8,
         &Form_Venta::cobrar_menu_opciones_Click);
    item(ret_menu, "ret_menu", QStringLiteral("Retirados"), Qt::Key_F7, &Form_Venta::ret_menu_Click);
    item(anular_menu, "anular_menu", QStringLiteral("Anular Boleto"), Qt::Key_F3, &Form_Venta::anular_menu_Click);
    item(tpt_menu_opciones, "tpt_menu_opciones", QStringLiteral("Reporte Taquilla"), Qt::Key_F6,
         &Form_Venta::tpt_menu_opciones_Click);
    item(bbmenuanu, "bbmenuanu", QStringLiteral("Boletos Eliminados"), Qt::Key_F4, &Form_Venta::bbmenuanu_Click);
    linea = menu_opciones->addSeparator();
    linea->setObjectName(QStringLiteral("linea"));
    item(smenu, "smenu", QStringLiteral("Salir al Menu"), Qt::Key_unknown, &Form_Venta::smenu_Click);
}

std::array<Form_Venta::Columna*, 6> Form_Venta::ColumnasPick()
{
    return {&Check_PS1, &Check_PS2, &Check_PS3, &Check_PS4, &Check_PS5, &Check_PS6};
}

// ---------------------------------------------------------------- load, timer, menu

bool Form_Venta::Form_Load()
{
    try {
        // One read serves the whole load: the date, prices and limits below all come from the same
        // row. It also opens the record that `ConfiguracionActual` reads, so it has to come before
        // anything that uses that.
        const ConfiguracionVenta conf = LeerConfiguracion();
        Abrir_Hipodromos();
        const QDate fecha = conf.fecha;
        DTPicker1->setDate(fecha);
        diasvalidez = conf.dias;
        factoractual = conf.factor;
        cantcabexacta = conf.exacta_cantcab;
        cantcabtrifecta = conf.trifecta_cantcab;
        cantcabsuper = conf.super_cantcab;

        // Labels 0, 2 and 4 get the first price and 1, 3 and 5 the second. Labels 6 and 7 are left
        // out: their prices depend on the pick and are written when one is chosen.
        for (int k = 0; k < 6; k += 2) {
            ponerFactor(k, factoractual);
            ponerFactor(k + 1, conf.factor2);
        }
        Label_administrador->setText(QStringLiteral("Admin: ") + conf.nu_administrador);
        Label_tecnico->setText(QStringLiteral("Técnico: ") + conf.nu_tecnico);
        centrarPrincipal();
        Label_Barner->setText(QStringLiteral("CENTRO HÍPICO") + QStringLiteral(" ") + nombre_ch_actual + QStringLiteral(" "));

        int k = 0;
        // Racetracks beyond the number of buttons get none, but the racetrack box lists them all
        // when it takes the focus. `k` is both the next button and the count of those shown.
        for (const auto& [nombre, clave] : HipodromosConCarreras(conexion_central, fecha)) {
            if (k >= NumHipodromos)
                break;
            Bton_Hipodromos[k]->setText(nombre);
            ajustarLetra(Bton_Hipodromos[k]);
            Bton_Hipodromos[k]->show();
            ++k;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void Form_Venta::Timer1_Timer()
{
    try {
        // Refreshes the shared record and touches nothing on the screen.
        Abrir_Configuracion();
    } catch (const std::exception&) {
        // The next tick tries again; handlers that need the row refill it.
    }
}

// Proposes the race named in the configuration row for a new win/place/show sale. With no race
// there, nothing changes. If the field already shows that race, its horses are not read again; the
// horse and win fields are emptied and the focus goes to the horse.
void Form_Venta::nv_menu_opciones_Click()
{
    try {
        const ConfiguracionVenta conf = LeerConfiguracion();
        if (!conf.carrera)
            return;
        // The new play is a win/place/show sale: from any frame the sale
        // comes to the front.
        if (area_->front() != Frame_wps)
            volverAVenta();
        const QString carrera = QString::number(*conf.carrera);
        if (Text_datos_V1[0]->text() != carrera) {
            // The race proposed comes with its horses and post time, loaded
            // with the configuration just read (read once for the action).
            {
                // While blocked, the field does not run `Text_datos_V1_Change`, which would read
                // the configuration a second time. The lines after it do that handler's work by
                // hand: forget the horse, set the time and date of the change, reset the count,
                // load the race. A step added to the handler is needed here as well.
                const QSignalBlocker bloqueo(Text_datos_V1[0]);
                Text_datos_V1[0]->setText(carrera);
            }
            olvidarCaballo();
            horaCambio_ = conf.hora;
            fechaCambio_ = conf.fecha;
            cantcaballos = 0;
            CargarCarreraCampo(0);
        }
        Text_datos_V1[1]->clear();
        Text_datos_V1[2]->clear();
        Text_datos_V1[1]->setFocus();
    } catch (const std::exception&) {
        // Stops at the failing step, without a message.
    }
}

void Form_Venta::cobrar_menu_opciones_Click()
{
    // In the place of the sale's frames, covering them whole: no row of a
    // game's grid and no control of the frame beneath shows beside it.
    Frame_CobroBoleto->setGeometry(areaJuego());
    // The geometry is set before the frame opens, so it appears in its final place.
    mostrarEncima(Frame_CobroBoleto);
    Text_boletoCobro->setFocus();
}

void Form_Venta::boton_cobrar_Click() { cobrar_menu_opciones_Click(); }

void Form_Venta::ret_menu_Click()
{
    ui::placeTwips(Frame_Retirado, 4320, 1200, 6975, 7215);
    mostrarEncima(Frame_Retirado);
}

// `llamar` ignores an empty procedure, so until the cash part registers one this key and the
// "Anular" button do nothing.
void Form_Venta::anular_menu_Click() { llamar(caja_.anularBoleto); }

void Form_Venta::Btn_AnularBoletos_Click() { llamar(caja_.anularBoleto); }

void Form_Venta::tpt_menu_opciones_Click()
{
    // Over the sale's frame, covering it whole, where "Reporte" shows it:
    // the totals down to "Saldo" and the exit button lie below the design's
    // 4455 twips.
    Frame_CuadreFinal->setGeometry(Frame1->geometry());
    mostrarEncima(Frame_CuadreFinal);
    // The configuration is read inside the call, so a failed read ends in the same message as a
    // failed summary. With no procedure registered the frame opens by itself and nothing is read.
    // The race box keeps its text here, unlike under "Reporte".
    if (caja_.totalizarDia)
        llamar([this] { caja_.totalizarDia(LeerConfiguracion()); });
}

void Form_Venta::boton_cuadrefinal_Click()
{
    Frame_CuadreFinal->setGeometry(Frame1->geometry());
    mostrarEncima(Frame_CuadreFinal);
    // Emptied before the totals run, so the procedure does not find a race left over from an
    // earlier report.
    Combo_Carrera->setEditText(QString());
    if (caja_.totalizarDia)
        llamar([this] { caja_.totalizarDia(LeerConfiguracion()); });
}

void Form_Venta::Boton_Buscar_Click()
{
    centrarEnPrincipal(Frame_Boletos, 7215, 4935);
    mostrarEncima(Frame_Boletos);
}

void Form_Venta::bbmenuanu_Click()
{
    MostrarVentana(QStringLiteral("Form_BoletosEliminados"));
}

void Form_Venta::smenu_Click() { close(); }

void Form_Venta::boton_salir_Click() { close(); }

// ---------------------------------------------------------------- racetrack and game selection

void Form_Venta::Bton_Hipodromos_Click(int indice)
{
    if (indice < 0 || indice >= NumHipodromos)
        return;
    try {
        const QTime hora = LeerConfiguracion().hora;
        nombrehipodromo = Bton_Hipodromos[indice]->text();
        Combo_Hipodromo->setEditText(nombrehipodromo);
        Text_datos_V1[0]->setFocus();
        ocultarMarcosJuego();
        // `campoactual` is the field's index plus one: 1 is the race of the sale, and 6 to 8 are
        // the race fields of the exotic games. `Label_numero_Click` and `Text_datos_V1_Change`
        // decide by it.
        campoactual = 1;
        LimpiarCAbBTn();
        ui::setBackColor(Bton_Hipodromos[indice], ColorVenta::Amarillo);
        elegirHipodromo(nombrehipodromo, true, hora);
    } catch (const std::exception& e) {
        avisarError(e);
    }
}

void Form_Venta::Combo_Hipodromo_Click()
{
    try {
        // Clears the button highlights too: a racetrack chosen from the list leaves no racetrack
        // button yellow, even if it has one.
        LimpiarCAbBTn();
        nombrehipodromo = Combo_Hipodromo->currentText();
        Text_datos_V1[0]->setFocus();
        ocultarMarcosJuego();
        campoactual = 1;
        // The empty time is not used, because with `desdeBoton` false the minutes are not computed
        // from it.
        elegirHipodromo(nombrehipodromo, false, QTime());
    } catch (const std::exception&) {
        // Stops at the failing step, without a message.
    }
}

// Turns a racetrack name into the current racetrack, puts its first open race in the race field,
// loads that race's horses and shows the race buttons. Callers must have hidden the old race
// buttons with `LimpiarCAbBTn`, since nothing below hides them.
void Form_Venta::elegirHipodromo(const QString& nombre, bool desdeBoton, const QTime& horaServidor)
{
    const std::optional<int> clave = ClaveHipodromo(conexion_central, nombre);
    if (!clave) {
        // The racetrack was renamed or deleted while the window was open:
        // nothing may go on under the racetrack chosen before.
        idhipodromo = 0;
        nombrehipodromo.clear();
        sinCarreraActiva();
        return;
    }
    // Set before the race field changes: the field's change handler reads the horses of
    // `idhipodromo`, and would otherwise list those of the racetrack chosen before.
    idhipodromo = *clave;

    const std::vector<CarreraDelDia> abiertas = CarrerasAbiertas(conexion_central, idhipodromo, desdeBoton);
    if (abiertas.empty()) {
        sinCarreraActiva();
    } else {
        const int carrera = abiertas.front().carrera;
        const QTime partida = abiertas.front().hora;
        // A new number runs the change handler, which loads the race. If the previous racetrack
        // was also on race 1, say, the text stays the same and no change is signalled, so
        // `CargarCaballos` below loads the horses of the new racetrack in either case.
        Text_datos_V1[0]->setText(QString::number(carrera));
        Text_datos_V1[0]->setFocus();
        CargarCaballos();
        // `CargarCaballos` does not touch the minutes to post, so they are written here from the
        // time the button's handler read.
        if (desdeBoton)
            Label_mp->setText(QString::number(MinutosParaPartida(horaServidor, partida)));
    }
    // Runs also when no race is open, so a card whose races have all closed still shows them, in
    // red. For an unknown racetrack the method has already returned and the buttons stay hidden.
    botonesCarreras();
}

// Empties the sale when the racetrack has no open race or no longer exists: fields, horse list,
// grids and frames, with the game back to win/place/show. It leaves `idhipodromo` to the caller.
void Form_Venta::sinCarreraActiva()
{
    for (int i = 0; i <= 8; ++i)
        Text_datos_V1[i]->clear();
    Label_Monto->clear();
    Label_caballo->clear();
    LimpiarCaballos();
    Text_datos_V1[0]->setFocus();
    Label_Retirado->hide();
    LimpiarCasExactas();
    LimpiarCasTrifecta();
    LimpiarCasSuperfecta();
    // Must run before `tipojuego` becomes win/place/show below: it takes the number of legs to
    // clear from the game still set.
    LimpiarCasPicks();
    ocultarMarcosJuego();
    LimpiarBJ();
    tipojuego = TipoJuego::WPS;
    ui::setBackColor(Bton_Juegos[9], ColorVenta::Amarillo);
    // The message comes last because it waits for the clerk; by then the screen behind it is
    // already empty.
    ui::msgBox(QStringLiteral("No hay Ninguna Carrera activa"), ui::Buttons::Ok, ui::Icon::Critical,
               QStringLiteral("Verifique el Hipodromo"), this);
}

void Form_Venta::botonesCarreras()
{
    // One button per race of the card, captioned with its own number: the
    // click sells and loads the race the button shows, whatever numbers the
    // card has.
    const std::vector<BotonCarrera> botones = BotonesCarreras(conexion_central, idhipodromo);
    // Goes as far as the shorter of the card and the labels. Labels past the end of the card are
    // not touched here and stay hidden as `LimpiarCAbBTn` left them.
    for (int k = 0; k < NumCarreras && k < static_cast<int>(botones.size()); ++k) {
        const bool cerrada = botones[k].cerrada;
        Label_numero[k]->setText(QString::number(botones[k].carrera));
        ui::setBackColor(Label_numero[k], cerrada ? ColorVenta::Rojo : ColorVenta::Blanco);
        ui::setForeColor(Label_numero[k], cerrada ? ColorVenta::TextoEnRojo : ColorVenta::Fondo);
        Label_numero[k]->show();
    }
}

// Refills the list each time the box takes the focus, so it follows the business date. The query
// runs before the list is cleared: if it fails, the old list is still there.
void Form_Venta::Combo_Hipodromo_GotFocus()
{
    try {
        const QDate fecha = ConfiguracionActual().fecha;
        const auto hipodromos = HipodromosConCarreras(conexion_central, fecha);
        // Clearing the list and adding the first item both change the text of an editable box, and
        // so does removing the current item. The text is therefore kept here and put back as the
        // last step of the refill.
        const QString texto = Combo_Hipodromo->currentText();
        Combo_Hipodromo->clear();
        for (const auto& h : hipodromos)
            Combo_Hipodromo->addItem(h.first);
        // A freshly filled list has no item chosen: the first key Down
        // chooses its first racetrack.
        Combo_Hipodromo->setCurrentIndex(-1);
        Combo_Hipodromo->setEditText(texto);
        ui::setBackColor(Combo_Hipodromo, ColorVenta::ListaConFoco);
    } catch (const std::exception& e) {
        avisarError(e);
    }
}

void Form_Venta::Combo_Hipodromo_LostFocus() { ui::setBackColor(Combo_Hipodromo, ColorVenta::Blanco); }

// Opens the frame of a game. A refusal (no racetrack, no pick possible) returns before the
// highlight and title change, so the button of the game before stays yellow. The three ways
// through are the sale itself, an exotic with one race field, and a pick with several legs.
void Form_Venta::Bton_Juegos_Click(int indice)
{
    const JuegoBoton* juego = JuegoDeBoton(indice);
    if (!juego)
        return;
    try {
        const ConfiguracionVenta conf = LeerConfiguracion();
        // A starting value for the sale; the exotic and pick branches replace it with the price on
        // their own labels.
        factoractual = conf.factor;

        if (juego->tipojuego < 0)
            return;  // button 8: no game
        if (juego->tipojuego == TipoJuego::WPS) {
            volverAVenta();
        } else {
            if (idhipodromo < 1) {
                ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO PRIMERO"), ui::Buttons::Ok, ui::Icon::Critical,
                           kValidacion, this);
                return;
            }
            if (juego->piernas == 0) {
                // The button index is used directly as the frame index, so buttons 0, 1 and 2 have
                // to stay exacta, trifecta and superfecta in this order.
                QFrame* marcos[3] = {Frame_Exacta, Frame_Trifecta, Frame_Superfecta};
                tipojuego = juego->tipojuego;
                for (int k = 0; k < 3; ++k)
                    if (k != indice)
                        marcos[k]->hide();
                Frame_Pick6->hide();
                mostrarMarco(marcos[indice], 3480, 1440, 9975, 5775);
                QLineEdit* campo = Text_datos_V1[juego->campoCarrera];
                // The game starts on the race of the sale. If the text differs, the change handler
                // clears the grid and loads the horses. If the game already held that race nothing
                // is signalled, and the boxes ticked before are still ticked.
                campo->setText(Text_datos_V1[0]->text());
                campo->setFocus();
                // `Form_Load` puts the same first price on labels 0, 2 and 4, so label 0 answers
                // for all three frames.
                factoractual = Factor(0);
            } else {
                const int L = juego->piernas;
                // Asked before any frame is hidden or shown, so a racetrack without such a pick
                // leaves the clerk where he was.
                const std::optional<int> primeraAbierta = PrimeraCarreraPick(conexion_central, idhipodromo, L);
                if (!primeraAbierta) {
                    ui::msgBox(QStringLiteral("NO HAY NINGUN PICK%1 PARA ESTE HIPODROMO").arg(L), ui::Buttons::Ok,
                               ui::Icon::Critical, kValidacion, this);
                    return;
                }
                const int primera = *primeraAbierta;
                Text_datos_V1[8]->setText(QString::number(primera));
                // The last leg counts the first one in: a pick of 4 legs from race 5 ends at 5 + 4
                // - 1 = 8.
                Text_datos_V1[9]->setText(QString::number(primera + L - 1));
                // Set before `LimpiarCasPicks` and `MostraCasillasPicks`, which both take the
                // number of legs from it. With the old game still set they would work on the wrong
                // columns or on none.
                tipojuego = juego->tipojuego;
                Frame_Exacta->hide();
                Frame_Trifecta->hide();
                Frame_Superfecta->hide();
                LimpiarCasPicks();
                mostrarMarco(Frame_Pick6, 3480, 1440, 9975, 5775);
                Label_Pick->setText(QStringLiteral("PICK %1").arg(L));
                // All six headings are hidden first, because the pick entered before may have had
                // more legs. `LimpiarCasPicks` has done the same for the boxes.
                for (int c = 0; c < 6; ++c) {
                    bt_EliminarPS[c]->hide();
                    Label_CAB[c]->hide();
                }
                for (int c = 0; c < L; ++c) {
                    bt_EliminarPS[c]->show();
                    Label_CAB[c]->show();
                }
                // Comes after the frame is shown: if a leg is not on the card, `rechazarPiernas`
                // gives the focus to the first leg only while the frame is visible.
                MostraCasillasPicks();
                const PreciosPick precios = PreciosDePick(L, conf);
                // Labels 6 and 7 are shared by all picks, so each choice writes its prices over
                // those of the pick before.
                ponerFactor(6, precios.primero);
                ponerFactor(7, precios.segundo);
                factoractual = precios.primero;
            }
        }
        // Reached once the game is open. The title below depends on which frames are open, so it
        // too has to wait until now.
        LimpiarBJ();
        ui::setBackColor(Bton_Juegos[indice], ColorVenta::Amarillo);
        rotularVenta();
    } catch (const std::exception& e) {
        avisarError(e);
    }
}

void Form_Venta::volverAVenta()
{
    // Every frame over the sale closes (the work area's base comes to the
    // front), and the game is the win/place/show sale.
    const bool deJuego = tipojuego != TipoJuego::WPS;
    ocultarMarcosJuego();
    mostrarMarco(Frame_wps, 3480, 1440, kAnchoWps, 5775);
    // `juegoVenta` sets the game to win/place/show at once, so whether another game was being
    // entered is noted before. If none was, the horse list already shows the sale's race and is
    // not read again.
    juegoVenta(deJuego);
}

// Makes win/place/show the current game again: button, title and, when `deJuego` is true, the
// horse list. The frames must already be closed, since the title follows whichever is open.
void Form_Venta::juegoVenta(bool deJuego)
{
    tipojuego = TipoJuego::WPS;
    LimpiarBJ();
    ui::setBackColor(Bton_Juegos[9], ColorVenta::Amarillo);
    rotularVenta();
    if (!deJuego)
        return;
    // The horse list showed the game's race (a pick's first leg, an
    // exotic's race): the sale's race comes back to it. An emptied race
    // field keeps the list.
    const int carrera = NumeroCarreraCampo(Text_datos_V1[0]->text());
    if (carrera <= 0)
        return;
    llamar([&] {
        // The date and time come from the last configuration read, so leaving a game costs the
        // horses' query alone. A failure of that query is shown by `llamar`, and the change of
        // game stands.
        const ConfiguracionVenta conf = ConfiguracionActual();
        LimpiarCaballos();
        Label_mp->clear();
        // `listarCaballos` adds to the count, so it starts from zero. `Grilla::Ninguna` keeps it
        // away from the boxes of the game just left.
        cantcaballos = 0;
        listarCaballos(CaballosVenta(conexion_central, carrera, conf.fecha, idhipodromo, true), Grilla::Ninguna,
                       &conf.hora);
    });
}

void Form_Venta::LimpiarCAbBTn()
{
    for (QPushButton* b : Bton_Hipodromos)
        ui::setBackColor(b, ColorVenta::Hipodromo);
    for (QLabel* l : Label_numero)
        l->hide();
}

// Takes the highlight off every game button. Callers paint the chosen one yellow right after, so
// one at a time is lit.
void Form_Venta::LimpiarBJ()
{
    for (QPushButton* b : Bton_Juegos)
        ui::setBackColor(b, ColorVenta::Juego);
}

// ---------------------------------------------------------------- race buttons and horse list

void Form_Venta::Label_numero_Click(int indice)
{
    if (indice < 0 || indice >= NumCarreras)
        return;
    try {
        // The race is the number the button shows; a change of the field
        // loads it with its post time.
        const QString carrera = Label_numero[indice]->text();
        // Compared before the text is set; afterwards the two would be equal.
        const bool cambia = Text_datos_V1[0]->text() != carrera;
        Text_datos_V1[0]->setText(carrera);
        // Tells which grid the click also marks. Field 5 is the exacta's race and its
        // `campoactual` is 6; likewise 7 for the trifecta and 8 for the superfecta.
        const Grilla g = campoactual == 6   ? Grilla::Exacta
                         : campoactual == 7 ? Grilla::Trifecta
                         : campoactual == 8 ? Grilla::Superfecta
                                            : Grilla::Ninguna;
        // Nothing is left to do in two cases: the active field is the race of the sale, where a
        // change has been loaded by its handler and an equal number needs no load, or the number
        // changed and no exotic grid has to be marked.
        if (campoactual == 1 || (cambia && g == Grilla::Ninguna))
            return;
        // The count is the click's own load, also when the field kept its
        // text and its change handler did not run.
        cantcaballos = 0;
        LimpiarCaballos();
        const QDate fecha = ConfiguracionActual().fecha;
        const std::vector<CaballoVenta> caballos = CaballosVenta(conexion_central, carrera.toInt(), fecha, idhipodromo, false);
        if (caballos.empty()) {
            ui::msgBox(kSinCarrera, ui::Buttons::Ok, ui::Icon::Critical, kIntente, this);
            ui::selectFocusedText();
            return;
        }
        listarCaballos(caballos, g);
    } catch (const std::exception& e) {
        avisarError(e);
    }
}

void Form_Venta::Text_datos_V1_Change(int indice)
{
    if (indice < 0 || indice > 9)
        return;
    // The horse entered belongs to the race that was in the field, so a new race number drops it.
    if (indice == 0)
        olvidarCaballo();
    try {
        cantcaballos = 0;
        const bool campoCarrera = indice == 0 || indice == 5 || indice == 6 || indice == 7 || indice == 9;
        // The race of the sale: every change to a race number, whatever made
        // it (typed after BackSpace came back from the horse field, a race
        // button, "Nueva Jugada"), brings that race's horses and post time,
        // so that the screen shows the race the ticket is sold on.
        const bool carreraWps = NumeroCampoWPS(Text_datos_V1[0]->text()) > 0 && campoCarrera && (indice == 0 || campoactual == 1);
        // An emptied game field loads nothing, which lets `sinCarreraActiva` clear the fields
        // quietly. Each keystroke counts as a change: typing 12 loads race 1 and then race 12.
        const bool carreraJuego = indice >= 5 && indice <= 7 && !Text_datos_V1[indice]->text().isEmpty();
        // Only a change that loads a race reads the configuration row (its
        // server time and business date); the horse and amount fields send
        // nothing.
        if (carreraWps || carreraJuego) {
            const ConfiguracionVenta conf = LeerConfiguracion();
            // The time and date reach `CargarCarreraCampo` through these two members. Whoever
            // calls it sets them first, from a row just read.
            horaCambio_ = conf.hora;
            fechaCambio_ = conf.fecha;
            CargarCarreraCampo(indice);
        }
    } catch (const std::exception& e) {
        avisarError(e);
    }
}

// Loads the race of the field that changed. Fields 5 to 7 use their own number and clear their own
// grid; any other index means the race of the sale, which has no grid. It relies on `horaCambio_`
// and `fechaCambio_` being current and on `cantcaballos` being zero.
void Form_Venta::CargarCarreraCampo(int indice)
{
    Grilla g = Grilla::Ninguna;
    int carrera = 0;
    if (indice >= 5 && indice <= 7) {
        carrera = NumeroCarreraCampo(Text_datos_V1[indice]->text());
        if (indice == 5) {
            LimpiarCasExactas();
            g = Grilla::Exacta;
        } else if (indice == 6) {
            LimpiarCasTrifecta();
            g = Grilla::Trifecta;
        } else {
            LimpiarCasSuperfecta();
            g = Grilla::Superfecta;
        }
    } else {
        carrera = NumeroCarreraCampo(Text_datos_V1[0]->text());
    }
    // Cleared before the query, so that a race not found, or a read that fails, does not leave the
    // previous race's horses beside the new number.
    LimpiarCaballos();
    const std::vector<CaballoVenta> caballos = CaballosVenta(conexion_central, carrera, fechaCambio_, idhipodromo, true);
    if (caballos.empty()) {
        Label_mp->clear();
        ui::msgBox(kSinCarrera, ui::Buttons::Ok, ui::Icon::Critical, kIntente, this);
        ui::selectFocusedText();
        return;
    }
    const auto presentes = listarCaballos(caballos, g, &horaCambio_);
    // Scratched horses count as present: they keep the red that `listarCaballos` gave them and do
    // not turn into boxes without a horse.
    bloquearSinCaballo(g, presentes);
}

// Loads the horses of the current game's own race field. It differs from `CargarCarreraCampo` in
// starting from `tipojuego` and not from a changed field, in leaving the minutes to post alone,
// and in giving no message: an empty answer simply blocks every box of the grid.
void Form_Venta::CargarCaballos()
{
    try {
        cantcaballos = 0;
        int campo = 0;
        Grilla g = Grilla::Ninguna;
        switch (tipojuego) {
        case TipoJuego::WPS:
            LimpiarCaballos();
            break;
        case TipoJuego::Exacta:
            LimpiarCasExactas();
            LimpiarCaballos();
            campo = 5;
            g = Grilla::Exacta;
            break;
        case TipoJuego::Trifecta:
            LimpiarCasTrifecta();
            LimpiarCaballos();
            campo = 6;
            g = Grilla::Trifecta;
            break;
        case TipoJuego::Superfecta:
            LimpiarCasSuperfecta();
            LimpiarCaballos();
            campo = 7;
            g = Grilla::Superfecta;
            break;
        default:
            return;  // the picks have no race field: nothing to list
        }
        const int carrera = NumeroCarreraCampo(Text_datos_V1[campo]->text());
        const QDate fecha = ConfiguracionActual().fecha;
        const auto presentes = listarCaballos(CaballosVenta(conexion_central, carrera, fecha, idhipodromo, false), g);
        bloquearSinCaballo(g, presentes);
    } catch (const std::exception&) {
        // Stops at the failing step, without a message.
    }
}

// Returns the rows to empty, black on white. The colours must be reset as well as the text, or a
// scratched horse's red would stay on a row the next race leaves empty. The cloth colours of the
// number column are fixed and stay.
void Form_Venta::LimpiarCaballos()
{
    for (int r = 0; r < NumCaballos; ++r) {
        Label_nu[r]->clear();
        Label_caballo_mostrar[r]->clear();
        ui::setBackColor(Label_caballo_mostrar[r], ColorVenta::Blanco);
        ui::setForeColor(Label_caballo_mostrar[r], ColorVenta::Negro);
    }
}

// Writes a race's horses into the list and, for an exotic grid, into its boxes, and returns which
// numbers ran into a row. The caller clears the list, the grid and `cantcaballos` first: rows
// without a horse are not touched here, and the count is added to.
std::array<bool, Form_Venta::NumCaballos> Form_Venta::listarCaballos(const std::vector<CaballoVenta>& caballos,
                                                                      Grilla g, const QTime* horaServidor)
{
    std::array<bool, NumCaballos> presentes{};
    const std::vector<Columna*> cols = columnas(g);
    for (const CaballoVenta& caballo : caballos) {
        // The post time comes with each horse, so the label is written once per horse. With no
        // horses it keeps its old text, which is why callers clear it when the race may be empty.
        // A null `horaServidor` leaves it alone.
        if (horaServidor)
            Label_mp->setText(QString::number(MinutosParaPartida(*horaServidor, caballo.hora)));
        const int numero = caballo.nu_caballo;
        const QString& nombre = caballo.caballo;
        const int retirado = caballo.retirado;
        // Ends up holding the name of the last horse in the list, also when that horse's number
        // has no row.
        nombrecaballo = nombre;
        // Each horse stands at the row and box of its own number; a number
        // outside 1 to 22 has no place in the list or the grids.
        if (numero < 1 || numero > NumCaballos)
            continue;
        // Horse 7 goes to row 6 and box 6 whatever its position in the query's answer, so a gap in
        // the numbers leaves an empty row.
        const int r = numero - 1;
        presentes[r] = true;
        Label_nu[r]->setText(QString::number(numero));
        ++cantcaballos;
        QLabel* m = Label_caballo_mostrar[r];
        if (retirado == 1) {
            m->setText(QStringLiteral("RETIRADO"));
            ui::setForeColor(m, ColorVenta::TextoEnRojo);
            ui::setBackColor(m, ColorVenta::Rojo);
        } else {
            m->setText(nombre);
            ui::setForeColor(m, ColorVenta::Negro);
            ui::setBackColor(m, ColorVenta::Blanco);
        }
        // A free horse's box is painted but not enabled here; that was done when the grid was
        // cleared. A `retirado` other than 0 or 1 shows the name in the list and leaves the box as
        // it was.
        for (Columna* c : cols) {
            QCheckBox* casilla = (*c)[r];
            if (retirado == 1) {
                pintarCasilla(casilla, ColorVenta::Rojo);
                casilla->setEnabled(false);
            } else if (retirado == 0) {
                pintarCasilla(casilla, ColorVenta::Plata);
            }
        }
    }
    return presentes;
}

// Shuts the boxes whose number has no horse in the race. Its second argument is what
// `listarCaballos` returned for the same race; with `Grilla::Ninguna` there are no columns and
// nothing happens.
void Form_Venta::bloquearSinCaballo(Grilla g, const std::array<bool, NumCaballos>& presentes)
{
    for (Columna* c : columnas(g))
        for (int b = 0; b < NumCaballos; ++b)
            if (!presentes[b]) {
                (*c)[b]->setEnabled(false);
                pintarCasilla((*c)[b], ColorVenta::SinCaballo);
            }
}

// Gives the columns of a grid as one list, so that the methods above and below need not know how
// many a game has. `Grilla::Ninguna` gives an empty list, and their loops then do nothing.
std::vector<Form_Venta::Columna*> Form_Venta::columnas(Grilla g)
{
    switch (g) {
    case Grilla::Exacta: {
        const auto c = ColumnasExacta();
        return {c.begin(), c.end()};
    }
    case Grilla::Trifecta: {
        const auto c = ColumnasTrifecta();
        return {c.begin(), c.end()};
    }
    case Grilla::Superfecta: {
        const auto c = ColumnasSuperfecta();
        return {c.begin(), c.end()};
    }
    case Grilla::Ninguna:
        break;
    }
    return {};
}

// ---------------------------------------------------------------- selection grids

void Form_Venta::limpiarColumnas(const std::vector<Columna*>& cols)
{
    for (int b = 0; b < NumCaballos; ++b)
        for (Columna* c : cols) {
            (*c)[b]->setChecked(false);
            (*c)[b]->setEnabled(true);
        }
    // Painted after the unticking, so this is the colour that remains whatever a box's change sets
    // off.
    for (Columna* c : cols)
        for (QCheckBox* casilla : *c)
            pintarCasilla(casilla, ColorVenta::Plata);
}

void Form_Venta::LimpiarCasExactas() { limpiarColumnas(columnas(Grilla::Exacta)); }
void Form_Venta::LimpiarCasTrifecta() { limpiarColumnas(columnas(Grilla::Trifecta)); }
void Form_Venta::LimpiarCasSuperfecta() { limpiarColumnas(columnas(Grilla::Superfecta)); }

// Clears the legs of the pick being entered and hides the columns it does not use. With three
// legs, columns 0 to 2 are shown and emptied and 3 to 5 are hidden. If the current game is not a
// pick it does nothing, so `tipojuego` must be set first.
void Form_Venta::LimpiarCasPicks()
{
    const int piernas = PiernasPick(tipojuego);
    if (piernas == 0)
        return;
    const std::array<Columna*, 6> cols = ColumnasPick();
    for (int b = 0; b < NumCaballos; ++b)
        for (int c = 0; c < 6; ++c) {
            QCheckBox* casilla = (*cols[c])[b];
            if (c < piernas) {
                casilla->show();
                casilla->setChecked(false);
                casilla->setEnabled(true);
            } else {
                casilla->hide();
            }
        }
    for (int c = 0; c < piernas; ++c)
        for (QCheckBox* casilla : *cols[c])
            pintarCasilla(casilla, ColorVenta::Plata);
}

void Form_Venta::MostraCasillasPicks()
{
    const int primera = NumeroCarreraCampo(Text_datos_V1[8]->text());
    // `casillasPicks` marks the boxes and reports; the refusal, with its message, is kept apart
    // from it here.
    if (const int falta = casillasPicks(); falta > 0)
        rechazarPiernas(primera, falta);
}

// Marks the boxes of every leg of the pick and returns the first race that is not on the card, or
// 0 when all are there. Legs are consecutive races from field 8, with one query each. It blocks
// boxes but does not free them, so `LimpiarCasPicks` has to run before it.
int Form_Venta::casillasPicks()
{
    cantcaballos = 0;
    const int primera = NumeroCarreraCampo(Text_datos_V1[8]->text());
    const int piernas = PiernasPick(tipojuego);
    const ConfiguracionVenta conf = ConfiguracionActual();
    const std::array<Columna*, 6> cols = ColumnasPick();
    int falta = 0;
    for (int pierna = 0; pierna < piernas; ++pierna) {
        const std::vector<CaballoVenta> caballos =
            CaballosVenta(conexion_central, primera + pierna, conf.fecha, idhipodromo, true);
        Columna& col = *cols[pierna];
        std::array<bool, NumCaballos> presentes{};
        // The first gap is kept: with legs 7, 8 and 9 and both 8 and 9 absent, the answer is 8.
        // The loop goes on regardless, so the remaining legs are marked too.
        if (caballos.empty() && falta == 0)
            falta = primera + pierna;
        if (pierna == 0) {
            // The horse list beside the grid shows the first leg's race,
            // with its minutes to post.
            const int contados = cantcaballos;
            LimpiarCaballos();
            Label_mp->clear();
            listarCaballos(caballos, Grilla::Ninguna, &conf.hora);
            // `listarCaballos` has counted the first leg's horses, and the loop below counts them
            // again. Putting the earlier value back keeps a leg of 8 horses from counting as 16.
            cantcaballos = contados;
        }
        for (const CaballoVenta& caballo : caballos) {
            // Counted before the number is checked, so scratched horses and those outside 1 to 22
            // are included in the total over all legs.
            ++cantcaballos;
            const int numero = caballo.nu_caballo;
            if (numero < 1 || numero > NumCaballos)
                continue;
            presentes[numero - 1] = true;
            // A scratched horse has been marked as present, so the pass below leaves its box red.
            if (caballo.retirado == 1) {
                pintarCasilla(col[numero - 1], ColorVenta::Rojo);
                col[numero - 1]->setEnabled(false);
            }
        }
        // A race not on the card has no runner to choose.
        for (int b = 0; b < NumCaballos; ++b)
            if (!presentes[b]) {
                col[b]->setEnabled(false);
                pintarCasilla(col[b], ColorVenta::SinCaballo);
            }
    }
    return falta;
}

void Form_Venta::rechazarPiernas(int primera, int falta)
{
    // Refused where the first leg is typed, with the race that is missing:
    // no last leg, no box of any leg to tick.
    const int piernas = PiernasPick(tipojuego);
    ui::msgBox(MensajesVentaWPS::PiernaFueraDelPrograma(piernas, primera, falta), ui::Buttons::Ok, ui::Icon::Critical,
               MensajesVentaWPS::TituloVerifique, this);
    // Zero is no race, so the field does not show a last leg for a pick that cannot be sold.
    Text_datos_V1[9]->setText(QStringLiteral("0"));
    const std::array<Columna*, 6> cols = ColumnasPick();
    for (int pierna = 0; pierna < piernas; ++pierna)
        for (QCheckBox* casilla : *cols[pierna]) {
            casilla->setEnabled(false);
            pintarCasilla(casilla, ColorVenta::SinCaballo);
        }
    // A hidden field cannot take the focus, so the clerk is sent back to the first leg only when
    // its frame shows.
    if (Frame_Pick6->isVisible())
        ui::focusAndSelect(Text_datos_V1[8]);
}

// Makes a label's price the price of the ticket and asks the matching frame for the new amount. If
// no registered frame serves the game, the price changes and the amount stays.
void Form_Venta::Label_Factor_Click(int indice)
{
    if (indice < 0 || indice > 7)
        return;
    // All eight labels lose the highlight, not just the pair in this frame, because `factoractual`
    // holds one price for the whole window.
    for (QLabel* l : Label_Factor)
        ui::setBackColor(l, ColorVenta::Plata);
    ui::setBackColor(Label_Factor[indice], ColorVenta::Amarillo);
    factoractual = Factor(indice);
    const PrecioElegido elegido{juegoDeFactor(indice), factoractual};
    // Frames are tried in the order registered and the first that serves the game answers; a later
    // one for the same game is not asked.
    for (const MarcoJuegoVenta& m : marcos_)
        if (m.calcularMonto && std::find(m.juegos.begin(), m.juegos.end(), elegido.tipojuego) != m.juegos.end()) {
            // The amount is assigned once the calculation has returned. If it throws, the clerk
            // sees the message and the previous amount stays.
            llamar([&] { montoboleto = m.calcularMonto(elegido); });
            return;
        }
}

// The reverse of the pairing in `construirExoticas`: label 3 gives 3 / 2 = 1, the trifecta. Labels
// 6 and 7 fall to the default, because their game changes with the pick chosen.
int Form_Venta::juegoDeFactor(int indice) const
{
    switch (indice / 2) {
    case 0:
        return TipoJuego::Exacta;
    case 1:
        return TipoJuego::Trifecta;
    case 2:
        return TipoJuego::Superfecta;
    default:
        // The pick labels serve the pick being entered.
        return PiernasPick(tipojuego) > 0 ? tipojuego : TipoJuego::Pick2;
    }
}

void Form_Venta::RegistrarMarcoJuego(MarcoJuegoVenta marco) { marcos_.push_back(std::move(marco)); }

void Form_Venta::RegistrarCaja(CajaVenta caja)
{
    // Each subsystem registers the procedures it brings; one registered
    // earlier stays unless given again.
    if (caja.totalizarDia)
        caja_.totalizarDia = std::move(caja.totalizarDia);
    if (caja.anularBoleto)
        caja_.anularBoleto = std::move(caja.anularBoleto);
}

// Sends no statement: it converts the record last read. That record must exist, which the read at
// the start of `Form_Load` takes care of.
ConfiguracionVenta Form_Venta::ConfiguracionActual() const { return LeerConfiguracionVenta(*rs_configuracion); }

ConfiguracionVenta Form_Venta::LeerConfiguracion()
{
    // If this throws, the caller's handler stops before it has used any value. A successful read
    // also renews what `ConfiguracionActual` gives to everyone else.
    Abrir_Configuracion();
    return LeerConfiguracionVenta(*rs_configuracion);
}

void Form_Venta::Btn_SalirExacta_Click() { salirJuego(Frame_Exacta); }

void Form_Venta::Btn_SalirTrifecta_Click() { salirJuego(Frame_Trifecta); }

void Form_Venta::Btn_SalirSF_Click() { salirJuego(Frame_Superfecta); }

void Form_Venta::Btn_SalirPS_Click() { salirJuego(Frame_Pick6); }

void Form_Venta::salirJuego(QWidget* marco)
{
    // The work area brings back the frame that was there before, its focus
    // with it. The game is then the win/place/show sale again, its button
    // highlighted, so the keypad beside it serves it; the grid, quantity
    // and price of the game left stay as they are.
    marco->hide();
    // The frame is hidden first because the title set in `juegoVenta` follows the frames still
    // open. Passing true has the sale's race listed again, since the list was showing the game's
    // race.
    juegoVenta(true);
}

Monto Form_Venta::Factor(int indice) const
{
    if (indice < 0 || indice > 7)
        return Monto();
    // The price is kept in cents beside the text, so reading it back involves no parsing or
    // rounding. A label without the property reads as zero, as labels 6 and 7 do until a pick is
    // chosen.
    return Monto::Centimos(Label_Factor[indice]->property("centimos").toLongLong());
}

// The one place that writes a label's price, so that the text the clerk sees and the cents
// `Factor` returns cannot differ.
void Form_Venta::ponerFactor(int indice, Monto valor)
{
    Label_Factor[indice]->setText(valor.textoNumero());
    Label_Factor[indice]->setProperty("centimos", valor.centimos());
}

// ---------------------------------------------------------------- helpers

void Form_Venta::ocultarMarcosJuego()
{
    Frame_Exacta->hide();
    Frame_Trifecta->hide();
    Frame_Superfecta->hide();
    Frame_Pick6->hide();
    rotularVenta();
}

// Chooses the caption from what is open and not from `tipojuego`, so it has to be called after
// frames are shown or hidden. With no game frame open it names the win sale. The pick's title is
// the text of its own label, which must be written before.
void Form_Venta::rotularVenta()
{
    QString titulo = kVentaGanadores;
    // A game frame open, in front or put aside by a cash frame.
    for (QFrame* m : {Frame_Exacta, Frame_Trifecta, Frame_Superfecta})
        if (area_->isOpen(m))
            titulo = m->property("titulo").toString();
    if (area_->isOpen(Frame_Pick6))
        titulo = Label_Pick->text();
    Label1[0]->setText(titulo);
}

void Form_Venta::mostrarMarco(QWidget* m, int left, int top, int width, int height)
{
    ui::placeTwips(m, left, top, width, height);
    m->show();
}

void Form_Venta::mostrarEncima(QWidget* m) { area_->open(m); }

void Form_Venta::centrarEnPrincipal(QWidget* m, int width, int height)
{
    ui::placeTwips(m, 0, 0, width, height);
    CentrarEnContenedor(m, Frame_principal);
}

void Form_Venta::centrarPrincipal()
{
    // The window fills the main window's client area as the screen, so the
    // frame is centred across the window's own width.
    const int libre = Cliente->width() - Frame_principal->width();
    // A client 1200 pixels wide with a frame of 1000 puts it at 100. When the client is narrower
    // the difference is negative and the frame starts at 0, so its left edge stays in view.
    Frame_principal->move(libre > 0 ? libre / 2 : 0, Frame_principal->y());
}

void Form_Venta::avisarError(const std::exception& e)
{
    ui::msgBox(db::errorText(e), ui::Buttons::Ok, ui::Icon::Critical, QString(), this);
}

// Runs a procedure, often one registered by an extension, and turns a standard exception into a
// message, so that it does not escape into the event loop. An empty procedure is skipped, which
// lets callers pass one that may not be registered.
void Form_Venta::llamar(const std::function<void()>& procedimiento)
{
    if (!procedimiento)
        return;
    try {
        procedimiento();
    } catch (const std::exception& e) {
        avisarError(e);
    }
}

// ---------------------------------------------------------------- events

bool Form_Venta::eventFilter(QObject* obj, QEvent* ev)
{
    // The filter receives the events of the whole application, so everything that is not a key
    // leaves at once.
    if (ev->type() != QEvent::ShortcutOverride && ev->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(obj, ev);
    auto* w = qobject_cast<QWidget*>(obj);
    if (!teclaDeLaVentana(w))
        return QMainWindow::eventFilter(obj, ev);
    auto* ke = static_cast<QKeyEvent*>(ev);
    // The keypad modifier is not in the list, so keys of the numeric block still count as plain.
    // Shift+F2 and the like go on to whoever else wants them.
    if (ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QMainWindow::eventFilter(obj, ev);
    // Escape leaves the frame in front of the sale, as its "Salir" does.
    if (ke->key() == Qt::Key_Escape && area_->front() != Frame_wps) {
        // Claimed in the first round, acted on in the second, and not repeated while held, or one
        // long press could close several frames. With the sale itself in front this branch is
        // skipped and Escape goes its usual way.
        if (ev->type() == QEvent::ShortcutOverride)
            ke->accept();
        else if (!ke->isAutoRepeat())
            area_->escape();
        return true;
    }
    // The keys are looked up in the menu itself, so an entry added with a plain key in
    // `construirMenu` works without a change here.
    for (QAction* a : menu_opciones->actions()) {
        if (a->shortcut().isEmpty() || a->shortcut() != QKeySequence(ke->key()))
            continue;
        if (ev->type() == QEvent::ShortcutOverride) {
            // Taken by this window: it reaches the key handling below
            // instead of the application's shortcuts.
            ke->accept();
            return true;
        }
        if (!ke->isAutoRepeat() && a->isEnabled())
            a->trigger();
        // Consumed even when the key repeats or the entry is disabled, so the same key does not
        // then set off something in the main window.
        return true;
    }
    return QMainWindow::eventFilter(obj, ev);
}

// Decides whether a key sent to `receptor` belongs to this window. It also has an effect: when the
// key was going to the host and this window is in front, it puts the focus back in the front
// frame, whatever the key turns out to be.
bool Form_Venta::teclaDeLaVentana(QWidget* receptor)
{
    if (!receptor)
        return false;
    // `isAncestorOf` stops at the edge of a window, so a message box opened over this one does not
    // count and keeps its own keys.
    if (receptor == this || isAncestorOf(receptor))
        return true;
    // No control has the focus: the key goes to the window that holds this
    // one. It is this window's while this window is the one in front of its
    // host; the focus then goes back to the frame in front.
    if (!receptor->isAncestorOf(this) || !isVisible())
        return false;
    // (The shortcut check before the key may have put the focus back in
    // this window already.)
    QWidget* foco = QApplication::focusWidget();
    // Some other control has the focus, outside both the receiver and this window: the key is
    // meant for that one.
    if (foco && foco != receptor && !isAncestorOf(foco))
        return false;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        if (!sub->mdiArea() || sub->mdiArea()->currentSubWindow() != sub)
            return false;
    // Done after all the tests have passed, so a refused key does not move the focus.
    area_->focusFront();
    return true;
}

void Form_Venta::showEvent(QShowEvent* ev)
{
    QMainWindow::showEvent(ev);
    // Opened maximized inside the main window.
    ui::maximizeSubWindowOnce(this, maximizada_);
}

void Form_Venta::resizeEvent(QResizeEvent* ev)
{
    QMainWindow::resizeEvent(ev);
    // The space beside the frame changes with the window's width, so it is centred again on each
    // resize.
    centrarPrincipal();
}

void Form_Venta::closeEvent(QCloseEvent* ev)
{
    // Stopped first, so that no tick reads the configuration for a window that is closing.
    Timer1->stop();
    try {
        RestaurarMenuPrincipal(FormaRestauracion::Venta);
    } catch (const std::exception&) {
        // The unload traps every failure without a message.
    }
    // Reached also when restoring the menu failed, so such a failure cannot keep the window open.
    QMainWindow::closeEvent(ev);
}
