#include "auction/Form_SubastaINT_2T.h"

#include "auction/ImpresosRemate.h"
#include "auction/MonitorRemate.h"

#include "auction/TotalesRemate.h"
#include "core/Ajustes.h"
#include "core/FiltrosTeclado.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "platform/sys/System.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalBox.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/Twips.h"
#include "racecontrol/Pulsable.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {


// Board colours (&H00BBGGRR).
constexpr quint32 Gris = GrisBoton;
constexpr quint32 Rojo = 0x000000FF;
constexpr quint32 Verdoso = 0x00576D23;
constexpr quint32 AzulCabecera = 0x00925E10;
constexpr quint32 VerdeTanda = 0x0000FF00;
constexpr quint32 Blanco = 0x00FFFFFF;
constexpr quint32 AmarilloClaro = 0x0080FFFF;
constexpr quint32 AzulComprador = 0x00F8D8A9;
constexpr quint32 Amarillo = 0x0000FFFF;
constexpr quint32 Purpura = 0x00800080;
constexpr quint32 PurpuraOscuro = 0x00400040;
constexpr quint32 RojoInvalidado = 0x000000C0;
constexpr quint32 AzulSinFoco = 0x00FAE7C9;

// Saddle-cloth colours of horses 1 to 16: ground and text.
struct ColorMantilla {
    quint32 fondo;
    quint32 texto;
};
constexpr ColorMantilla Mantillas[16] = {
    {0x0000FF, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0xFF0000, 0xFFFFFF}, {0x00FFFF, 0x000000},
    {0x00FF00, 0xFFFFFF}, {0x000000, 0xFFFFFF}, {0x0080FF, 0x000000}, {0x80C0FF, 0x000000},
    {0x808000, 0xFFFFFF}, {0xC000C0, 0xFFFFFF}, {0x808080, 0xFFFFFF}, {0x00FF00, 0xFFFFFF},
    {0x0080FF, 0xFFFFFF}, {0x0040C0, 0xFFFFFF}, {0x808080, 0xFFFFFF}, {0x004080, 0xFFFFFF},
};

// The design places in twips.
constexpr int TopFilas = 960, PasoFila = 480, AltoFila = 495;
constexpr int AnchoBanner = 13575;
// The buyer columns hold 100 characters.
constexpr int LargoComprador = 100;
// A cell whose text is not stored: its text in red.
constexpr quint32 TintaNoGuardada = 0x000000FF;
constexpr quint32 Tinta = 0x00000000;

const QString TituloConexion = QStringLiteral("VERIFICACION DE LA CONEXION");

// The round-2 entry modes that propose the round-2 bid and copy the buyer.
bool Tanda2Automatica(int modo) { return modo == 1 || modo == 2; }

// Where an arrow key leads from a cell: column (0 Tanda 1, 1 Mesa, 2 Tanda
// 2, 3 Mesa) and rows down.
struct Flecha {
    int desde;
    int tecla;
    int a;
    int paso;
};
constexpr Flecha Flechas[] = {
    {0, Qt::Key_Right, 1, 0}, {0, Qt::Key_Up, 0, -1},   {0, Qt::Key_Down, 0, 1},
    {1, Qt::Key_Left, 0, 0},  {1, Qt::Key_Right, 2, 0}, {1, Qt::Key_Up, 1, -1},  {1, Qt::Key_Down, 1, 1},
    {2, Qt::Key_Left, 1, 0},  {2, Qt::Key_Right, 3, 0}, {2, Qt::Key_Up, 2, -1},  {2, Qt::Key_Down, 2, 1},
    {3, Qt::Key_Left, 2, 0},  {3, Qt::Key_Up, 3, -1},   {3, Qt::Key_Down, 3, 1},
};

template <class L = QLabel>
L* etiqueta(QWidget* padre, const QString& texto, int l, int t, int w, int h, quint32 fondo, quint32 tinta,
                 const QFont& fuente, Qt::Alignment a = Qt::AlignCenter)
{
    auto* e = new L(padre);
    e->setText(texto);
    ui::placeTwips(e, l, t, w, h);
    ui::setBackColor(e, fondo);
    ui::setForeColor(e, ui::readableOn(fondo, tinta));
    e->setFont(fuente);
    e->setAlignment(a);
    return e;
}

QLineEdit* celda(QWidget* padre, const QString& nombre, int l, int t, int w, int h, quint32 fondo,
                 const QFont& fuente)
{
    auto* c = new QLineEdit(padre);
    c->setObjectName(nombre);
    ui::placeTwips(c, l, t, w, h);
    ui::setBackColor(c, fondo);
    c->setFont(fuente);
    c->setAlignment(Qt::AlignCenter);
    return c;
}

Pulsable* imagen(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, int l, int t,
                 const QString& ayuda)
{
    auto* p = new Pulsable(padre);
    p->setObjectName(nombre);
    ui::placeTwips(p, l, t, 480, 480);
    p->setPixmap(padre->style()->standardIcon(icono).pixmap(ui::twipsToPixels(480)));
    p->setToolTip(ayuda);
    p->setCursor(Qt::PointingHandCursor);
    return p;
}

// A pop-up frame of Frame_principal, hidden until its menu shows it: a
// modal box over the board, which stays whole behind it; the whole window
// (the board, its menus and their keys) takes nothing while it is open, and
// Escape closes it.
QFrame* marcoEmergente(QWidget* padre, const QString& nombre, int l, int t, int w, int h)
{
    auto* f = new QFrame(padre);
    f->setObjectName(nombre);
    ui::placeTwips(f, l, t, w, h);
    ui::setBackColor(f, PurpuraOscuro);
    f->hide();
    ui::makeModalBox(f, {.scope = ui::ModalScope::Window, .escapeCloses = true, .focusFirst = true});
    return f;
}

// Shows a pop-up frame at its size, centred over its container, in front.
void MostrarMarco(QWidget* marco, QWidget* contenedor, int w, int h)
{
    marco->resize(ui::twipsToPixels(w), ui::twipsToPixels(h));
    ui::showModalBox(marco, contenedor);
}

// A typed race number, read by the whole rule (blanks between its digits
// ignored); 0 for a text that is no race number: "2.6" is no race, never
// race 3.
int NumeroCarrera(const QString& texto)
{
    QString sinBlancos = texto;
    sinBlancos.remove(QLatin1Char(' '));
    const NumeroTipeado n = LeerEntero(sinBlancos, 4);
    return n.valido() ? static_cast<int>(n.valorEntero()) : 0;
}

}  // namespace

Form_SubastaINT_2T::Form_SubastaINT_2T(QWidget* parent, std::shared_ptr<MemoriaTablero> memoria)
    : QMainWindow(parent), tablero_(std::move(memoria))
{
    tablero_.ponerPorcentaje(por_remate_ch);
    setObjectName(QStringLiteral("Form_SubastaINT_2T"));
    setWindowTitle(QStringLiteral("Remate Internacional"));
    setWindowState(Qt::WindowMaximized);
    construir();
}

Form_SubastaINT_2T::~Form_SubastaINT_2T() = default;

void Form_SubastaINT_2T::construir()
{
    auto* fondo = new QWidget(this);
    setCentralWidget(fondo);
    ui::setBackColor(fondo, Gris);
    Frame_principal = new QWidget(fondo);
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    ui::placeTwips(Frame_principal, 120, 120, 14655, 10575);
    ui::setBackColor(Frame_principal, Gris);
    setMinimumSize(ui::twipsToPixels(14655 + 240), ui::twipsToPixels(10575 + 240) + menuBar()->sizeHint().height());

    // Menus.
    auto* archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("Archivo_menu"));
    cpm = archivo->addAction(QStringLiteral("Cambiar Porncentaje del Remate"));
    cal_menu = archivo->addAction(QStringLiteral("Calculadora"));
    archivo->addSeparator();
    salirsubasta_menu = archivo->addAction(QStringLiteral("Salir Subasta"));
    auto* acciones = menuBar()->addMenu(QStringLiteral("A&cciones"));
    acciones->setObjectName(QStringLiteral("acciones_menu"));
    dupli_menu = acciones->addAction(QStringLiteral("Poner todos los caballos  para la casa"));
    acciones->addSeparator();
    ac_menu = acciones->addAction(QStringLiteral("Abrir Carrera"));
    ac_menu->setShortcut(QKeySequence(Qt::Key_F3));
    auto* reportes = menuBar()->addMenu(QStringLiteral("&Reportes"));
    reportes->setObjectName(QStringLiteral("reportes_menu"));
    reporte_menu = reportes->addAction(QStringLiteral("Reporte de la Carrera "));
    reporte_menu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    rpt_dia = reportes->addAction(QStringLiteral("Reporte del Dia"));
    rpt_dia->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    for (auto [accion, nombre] : {std::pair{cpm, "cpm"}, {cal_menu, "cal_menu"}, {salirsubasta_menu, "salirsubasta_menu"},
                                  {dupli_menu, "dupli_menu"}, {ac_menu, "ac_menu"}, {reporte_menu, "reporte_menu"},
                                  {rpt_dia, "rpt_dia"}})
        accion->setObjectName(QString::fromLatin1(nombre));
    connect(reporte_menu, &QAction::triggered, this, [this] { reporte_menu_Click(); });
    connect(rpt_dia, &QAction::triggered, this, [this] { rpt_dia_Click(); });
    connect(cpm, &QAction::triggered, this, [this] { cpm_Click(); });
    connect(cal_menu, &QAction::triggered, this, [this] { cal_menu_Click(); });
    connect(salirsubasta_menu, &QAction::triggered, this, [this] { salirsubasta_menu_Click(); });
    connect(dupli_menu, &QAction::triggered, this, [this] { dupli_menu_Click(); });
    connect(ac_menu, &QAction::triggered, this, [this] { ac_menu_Click(); });

    QWidget* p = Frame_principal;
    const QFont tnr18 = ui::designFont(QStringLiteral("Times New Roman"), 18, true);
    const QFont tnr14 = ui::designFont(QStringLiteral("Times New Roman"), 14.25, true);
    const QFont tnr12 = ui::designFont(QStringLiteral("Times New Roman"), 12, true);
    const QFont arial18 = ui::designFont(QStringLiteral("Arial"), 18, true);
    const QFont arial15 = ui::designFont(QStringLiteral("Arial"), 15.75, true);
    const QFont arial21 = ui::designFont(QStringLiteral("Arial"), 21.75, true);
    const QFont arial12 = ui::designFont(QStringLiteral("Arial"), 12, true);

    Label_carrera = etiqueta(p, QStringLiteral("Carrera:  "), 120, 120, 3195, 375, Verdoso, Blanco, tnr18,
                             Qt::AlignLeft | Qt::AlignVCenter);
    Label_carrera->setObjectName(QStringLiteral("Label_carrera"));
    Label_Barner[1] = etiqueta(p, QString(), 3600, 120, 8895, 375, Verdoso, Blanco, tnr14);
    Label_Barner[1]->setObjectName(QStringLiteral("Label_Barner(1)"));
    Label_estado = etiqueta(p, QString(), 12600, 120, 1995, 375, Gris, Blanco, tnr12);
    Label_estado->setObjectName(QStringLiteral("Label_estado"));

    Label_Barner[0] = etiqueta(p, QStringLiteral("Caballo"), 720, 600, 3975, 375, AzulCabecera, Blanco, arial12);
    Label_Barner[0]->setObjectName(QStringLiteral("Label_Barner(0)"));
    Label3 = etiqueta(p, QStringLiteral("Tanda 1"), 4680, 600, 2775, 375, VerdeTanda, 0x000000, arial12);
    Label4 = etiqueta(p, QStringLiteral("Mesa"), 7440, 600, 2055, 375, AzulCabecera, Blanco, arial12);
    Label5 = etiqueta(p, QStringLiteral("Tanda 2"), 9480, 600, 2775, 375, VerdeTanda, 0x000000, arial12);
    Label6 = etiqueta(p, QStringLiteral("Mesa"), 12240, 600, 2055, 375, AzulCabecera, Blanco, arial12);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6->setObjectName(QStringLiteral("Label6"));

    for (int i = 0; i < N; ++i)
        construirFila(i);

    text_total_t1 = celda(p, QStringLiteral("text_total_t1"), 4680, 8760, 2775, 495, Blanco, arial21);
    text_total_t2 = celda(p, QStringLiteral("text_total_t2"), 9480, 8760, 2775, 495, Blanco, arial21);
    text_total_t1->setReadOnly(true);
    text_total_t2->setReadOnly(true);
    Label2 = etiqueta<Pulsable>(p, QStringLiteral("Pote"), 720, 9360, 1035, 495, Verdoso, Blanco, arial18);
    Text_Pote = celda(p, QStringLiteral("Text_Pote"), 1800, 9360, 2055, 495, Amarillo, arial21);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label1 = etiqueta(p, QStringLiteral("Total"), 3960, 9360, 2295, 495, Verdoso, Blanco, arial18);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text_TotalTabla = celda(p, QStringLiteral("Text_TotalTabla"), 6360, 9360, 3855, 495, Amarillo, arial21);
    Text_TotalTabla->setReadOnly(true);
    Label_Hipodromo = etiqueta(p, QString(), 10320, 9360, 3975, 495, 0x00008000, Amarillo, arial21);
    Label_Hipodromo->setObjectName(QStringLiteral("Label_Hipodromo"));

    Btn_Left = imagen(p, QStringLiteral("Btn_Left"), QStyle::SP_ArrowLeft, 120, 8640, QStringLiteral("Carrera anterior"));
    Image1 = imagen(p, QStringLiteral("Image1"), QStyle::SP_DirOpenIcon, 120, 9360, QStringLiteral("Abrir Carrera"));
    Btn_Imprimir = imagen(p, QStringLiteral("Btn_Imprimir"), QStyle::SP_DialogSaveButton, 12720, 8760,
                          QStringLiteral("Imprimir"));
    Image2 = imagen(p, QStringLiteral("Image2"), QStyle::SP_ComputerIcon, 13200, 8760, QStringLiteral("Calculadora"));
    Btn_Right = imagen(p, QStringLiteral("Btn_Right"), QStyle::SP_ArrowRight, 13800, 8760,
                       QStringLiteral("Carrera siguiente"));
    connect(Btn_Left, &Pulsable::clicked, this, [this] { Btn_Left_Click(); });
    connect(Btn_Right, &Pulsable::clicked, this, [this] { Btn_Right_Click(); });
    connect(Image1, &Pulsable::clicked, this, [this] { Image1_Click(); });
    connect(Btn_Imprimir, &Pulsable::clicked, this, [this] { Btn_Imprimir_Click(); });
    connect(Image2, &Pulsable::clicked, this, [this] { Image2_Click(); });

    // The open-race frame.
    Frame_OpenRace = marcoEmergente(p, QStringLiteral("Frame_OpenRace"), 3480, 3720, 6375, 3015);
    const QFont verdana = ui::designFont(QStringLiteral("Verdana"), 9.75, true);
    auto titulo = [&](const QString& t, int l, int tp, int w) {
        auto* e = new QLabel(t, Frame_OpenRace);
        ui::placeTwips(e, l, tp, w, 255);
        ui::setForeColor(e, Blanco);
        e->setFont(verdana);
        e->setAlignment(Qt::AlignCenter);
    };
    titulo(QStringLiteral("Abrir Carrera"), 1800, 120, 2655);
    titulo(QStringLiteral("Hipodromo"), 1080, 1320 - 255, 1455);
    titulo(QStringLiteral("Carrera"), 1080, 2160 - 255, 1455);
    const QFont tnrCombo = ui::designFont(QStringLiteral("Times New Roman"), 12, true);
    Combo_Hipodromo = new QComboBox(Frame_OpenRace);
    Combo_Hipodromo->setObjectName(QStringLiteral("Combo_Hipodromo"));
    Combo_Hipodromo->setEditable(true);
    Combo_Hipodromo->setInsertPolicy(QComboBox::NoInsert);
    Combo_Hipodromo->setFont(tnrCombo);
    ui::placeTwips(Combo_Hipodromo, 240, 1320, 3015, 405);
    Combo_C_hip = new QComboBox(Frame_OpenRace);
    Combo_C_hip->setObjectName(QStringLiteral("Combo_C_hip"));
    Combo_C_hip->setEditable(true);
    Combo_C_hip->setInsertPolicy(QComboBox::NoInsert);
    Combo_C_hip->setFont(tnrCombo);
    ui::placeTwips(Combo_C_hip, 240, 2160, 3015, 405);
    ui::takeTypedText(Combo_C_hip);
    Combo_C_hip->addItems(ListaCarrerasFija());
    Combo_C_hip->setCurrentIndex(-1);
    Bton_AbriC = ui::button(Frame_OpenRace, QStringLiteral("Bton_AbriC"), QStringLiteral("Abrir"),
                            3960, 1200, 1695, 855);
    ui::setBackColor(Bton_AbriC, AmarilloClaro);
    Image4 = imagen(Frame_OpenRace, QStringLiteral("Image4"), QStyle::SP_TitleBarCloseButton, 6000, 0,
                    QStringLiteral("Cerrar"));
    ui::placeTwips(Image4, 6000, 0, 375, 375);
    Frame_OpenRace->hide();
    connect(Bton_AbriC, &QPushButton::clicked, this, [this] { Bton_AbriC_Click(); });
    connect(Image4, &Pulsable::clicked, this, [this] { Image4_Click(); });
    connect(Combo_Hipodromo, qOverload<int>(&QComboBox::activated), this, [this] { Combo_Hipodromo_Click(); });
    cajaHipodromos(Combo_Hipodromo);
    construirReportes();

    connect(Text_Pote, &QLineEdit::textChanged, this, [this] { celdaEscrita(Text_Pote); });
    Text_Pote->installEventFilter(this);
    AplicarFiltro(Text_Pote, SoloNumerosComaGuion, AvisosTeclado::Pote);  // sees each key first
    ui::onFocusChange(Text_Pote, {}, [this] { Text_Pote_LostFocus(); });
    Label2->setCursor(Qt::PointingHandCursor);
    connect(Label2, &Pulsable::clicked, this, [this] { Label2_Click(); });

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(5000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    Calcular();
}

void Form_SubastaINT_2T::construirFila(int i)
{
    QWidget* p = Frame_principal;
    const int top = TopFilas + i * PasoFila;
    const QString n = QStringLiteral("(%1)").arg(i);
    const QFont arial18 = ui::designFont(QStringLiteral("Arial"), 18, true);
    const QFont arial15 = ui::designFont(QStringLiteral("Arial"), 15.75, true);

    Label_numero[i] = new Pulsable(p);
    Label_numero[i]->setObjectName(QStringLiteral("Label_numero") + n);
    ui::placeTwips(Label_numero[i], 120, top, 495, AltoFila);
    Label_numero[i]->setFont(arial18);
    Label_numero[i]->setAlignment(Qt::AlignCenter);
    fijarNumero(i, 0);
    Label_caballos[i] = etiqueta(p, QString(), 720, top, 3975, AltoFila, AmarilloClaro, 0x000000, arial18,
                                 Qt::AlignLeft | Qt::AlignVCenter);
    Label_caballos[i]->setObjectName(QStringLiteral("Label_caballos") + n);
    Text_Tabla1[i] = celda(p, QStringLiteral("Text_Tabla1") + n, 4680, top, 2775, AltoFila, Blanco, arial18);
    Text_Mesa1[i] = celda(p, QStringLiteral("Text_Mesa1") + n, 7440, top, 2055, AltoFila, AzulComprador, arial15);
    Text_Tabla2[i] = celda(p, QStringLiteral("Text_Tabla2") + n, 9480, top, 2775, AltoFila, Blanco, arial18);
    Text_Mesa2[i] = celda(p, QStringLiteral("Text_Mesa2") + n, 12240, top, 2055, AltoFila, AzulComprador, arial15);
    Text_ETI_RET[i] = celda(p, QStringLiteral("Text_ETI_RET") + n, 720, top, 1935, AltoFila,
                            i == 0 ? Purpura : PurpuraOscuro, arial18);
    Text_ETI_RET[i]->setReadOnly(true);
    Text_ETI_RET[i]->setFrame(false);
    ui::setForeColor(Text_ETI_RET[i], Blanco);
    Text_ETI_RET[i]->hide();

    for (QLineEdit* c : {Text_Tabla1[i], Text_Mesa1[i], Text_Tabla2[i], Text_Mesa2[i]})
        connect(c, &QLineEdit::textChanged, this, [this, c] { celdaEscrita(c); });
    connect(Text_Mesa1[i], &QLineEdit::textChanged, this, [this, i] { casaResaltada(1, i); });
    connect(Text_Mesa2[i], &QLineEdit::textChanged, this, [this, i] { casaResaltada(2, i); });

    // Entry: keys, stores on leaving, the number's clicks.
    const std::array<QLineEdit*, 4> columnas = {Text_Tabla1[i], Text_Mesa1[i], Text_Tabla2[i], Text_Mesa2[i]};
    for (int c = 0; c < 4; ++c) {
        celdas_[columnas[c]] = {c, i};
        columnas[c]->installEventFilter(this);
        if (c == 0 || c == 2)
            AplicarFiltro(columnas[c], SoloNumerosComa, AvisosTeclado::Puja);  // sees each key first
    }
    Text_Mesa1[i]->setMaxLength(LargoComprador);
    Text_Mesa2[i]->setMaxLength(LargoComprador);
    ui::onFocusChange(Text_Tabla1[i], {}, [this, i] { Text_Tabla1_LostFocus(i); });
    ui::onFocusChange(Text_Tabla2[i], {}, [this, i] { Text_Tabla2_LostFocus(i); });
    ui::onFocusChange(Text_Mesa1[i], {}, [this, i] { Text_Mesa1_LostFocus(i); });
    ui::onFocusChange(Text_Mesa2[i], {}, [this, i] { Text_Mesa2_LostFocus(i); });
    connect(Label_numero[i], &Pulsable::clicked, this, [this, i] { Label_numero_Click(i); });
    connect(Label_numero[i], &Pulsable::doubleClicked, this, [this, i] { Label_numero_DblClick(i); });
    clics_[i] = new QTimer(this);
    clics_[i]->setSingleShot(true);
    connect(clics_[i], &QTimer::timeout, this, [this, i] { InvalidarFila(i); });
}

void Form_SubastaINT_2T::fijarNumero(int i, int nu_caballo)
{
    Pulsable* l = Label_numero[i];
    if (nu_caballo <= 0) {
        l->clear();
        ui::setBackColor(l, Gris);
        return;
    }
    const ColorMantilla c = nu_caballo <= 16 ? Mantillas[nu_caballo - 1] : ColorMantilla{0x808080, 0xFFFFFF};
    l->setText(QString::number(nu_caballo));
    ui::setBackColor(l, c.fondo);
    ui::setForeColor(l, ui::readableOn(c.fondo, c.texto));
}

// ---------------------------------------------------------------- shell

void Form_SubastaINT_2T::Form_Load()
{
    Abrir_Hipodromos();
    // The report frames' dates start at the business date.
    try {
        const QDate fecha = FechaNegocioRemate(conexion_central);
        DTPicker1->setDate(fecha);
        DTPicker2->setDate(fecha);
    } catch (const db::DbError&) {
        // They keep the workstation's date.
    }
    CentrarFrame(Frame_principal);
    Label_Barner[1]->setText(Label_Barner[1]->text() + QStringLiteral(" C.H. ") + nombre_ch_actual +
                             QStringLiteral(" "));
}

void Form_SubastaINT_2T::ac_menu_Click()
{
    MostrarMarco(Frame_OpenRace, Frame_principal, 6375, 3015);
}

void Form_SubastaINT_2T::Image4_Click() { Frame_OpenRace->hide(); }

void Form_SubastaINT_2T::salirsubasta_menu_Click() { close(); }

void Form_SubastaINT_2T::cal_menu_Click()
{
    const QString comando = Ajustes().comando_calculadora.trimmed();
    if (comando.isEmpty()) {
        ui::msgBox(QStringLiteral("NO HAY UNA CALCULADORA CONFIGURADA EN LOS AJUSTES DE ESTA ESTACIÓN"),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Calculadora"), this);
        return;
    }
    QStringList partes = QProcess::splitCommand(comando);
    const QString programa = partes.isEmpty() ? QString() : partes.takeFirst();
    if (programa.isEmpty() || !sys::startProgram(programa, partes))
        ui::msgBox(QStringLiteral("NO SE PUDO INICIAR LA CALCULADORA: ") + programa, ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Calculadora"), this);
}

std::optional<ui::ListItems> Form_SubastaINT_2T::listaHipodromos()
{
    try {
        ui::ListItems items;
        for (const QString& nombre : HipodromosDelDiaRemate(conexion_central))
            items.push_back({nombre});
        return items;
    } catch (const db::DbError&) {
        // The list stays as it was; the next focus reads it again.
        return std::nullopt;
    }
}

// A racetrack box: the racetracks racing on the business date, read again
// when the box gets the focus, keeping the racetrack shown; light yellow
// while it has the focus.
void Form_SubastaINT_2T::cajaHipodromos(QComboBox* combo)
{
    ui::refreshListOnFocus(combo, [this] { return listaHipodromos(); });
    ui::attachFocusColors(combo, AmarilloClaro, AzulSinFoco);
}

void Form_SubastaINT_2T::Combo_Hipodromo_GotFocus() { ui::refreshList(Combo_Hipodromo); }

void Form_SubastaINT_2T::Combo_Hipodromo_Click()
{
    try {
        const std::vector<int> carreras = CarrerasAbiertasRemate(conexion_central, Combo_Hipodromo->currentText());
        Combo_C_hip->clear();
        for (int c : carreras)
            Combo_C_hip->addItem(QString::number(c));
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
    }
}

bool Form_SubastaINT_2T::eventFilter(QObject* o, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress && (o == Text_Pote || celdas_.count(o))) {
        auto* tecla = static_cast<QKeyEvent*>(ev);
        const int codigo = CodigoTecla(tecla);
        if (codigo < 0)
            return Celda_KeyDown(static_cast<QLineEdit*>(o), tecla->key());
        if (o == Text_Pote)
            return Text_Pote_KeyPress(codigo);
        const auto [columna, i] = celdas_.at(o);
        // A row without a horse takes no bid and no buyer: a character typed
        // there is refused with the beep.
        if (!tablero_.conCaballo(i) && codigo >= 32) {
            QApplication::beep();
            return true;
        }
        switch (columna) {
        case 0:
            return Text_Tabla1_KeyPress(i, codigo);
        case 1:
            return Text_Mesa1_KeyPress(i, codigo);
        case 2:
            return Text_Tabla2_KeyPress(i, codigo);
        default:
            return Text_Mesa2_KeyPress(i, codigo);
        }
    }
    return QMainWindow::eventFilter(o, ev);
}

void Form_SubastaINT_2T::Bton_AbriC_Click()
{
    const int carrera = NumeroCarrera(Combo_C_hip->currentText());
    if (carrera == 0) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UNA CARRERA"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return;
    }
    std::optional<int> hipodromo;
    try {
        hipodromo = ClaveHipodromo(conexion_central, Combo_Hipodromo->currentText());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        return;
    }
    if (!hipodromo) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return;
    }
    tablero_.valores().carreraremate = carrera;
    tablero_.valores().idhipodromoremate = *hipodromo;
    ui::setTextFitting(Label_Hipodromo, Combo_Hipodromo->currentText(),
                       ui::designFont(QStringLiteral("Arial"), 21.75, true));
    ponerCarrera();
}

void Form_SubastaINT_2T::Btn_Left_Click()
{
    if (tablero_.valores().carreraremate == 1) {
        ui::msgBox(QStringLiteral("NO SE PUEDE IR MAS ATRAS"), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos,
                   this);
        return;
    }
    if (tablero_.valores().idhipodromoremate == 0) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return;
    }
    --tablero_.valores().carreraremate;
    ponerCarrera();
}

void Form_SubastaINT_2T::Btn_Right_Click()
{
    if (tablero_.valores().carreraremate == 0) {
        ui::msgBox(QStringLiteral("DEBE ABRIR UNA CARRERA ANTES DE PASAR A LA SIGUIENTE"), ui::Buttons::Ok,
                   ui::Icon::Critical, TituloValidacionDatos, this);
        return;
    }
    if (tablero_.valores().idhipodromoremate == 0) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return;
    }
    if (tablero_.valores().carreraremate >= 32767)
        return;
    ++tablero_.valores().carreraremate;
    ponerCarrera();
}

void Form_SubastaINT_2T::ponerCarrera()
{
    guardarCeldaConFoco();
    LIMPIAR();
    LimpiarTG();
    CargarCarrera();
    Cuadrar();
    Frame_OpenRace->hide();
}

// ---------------------------------------------------------------- board

void Form_SubastaINT_2T::LIMPIAR()
{
    tablero_.limpiar();
    mostrarTablero();
}

void Form_SubastaINT_2T::LimpiarTG()
{
    ui::setBackColor(centralWidget(), Gris);
    ui::setBackColor(Frame_principal, Gris);
    ui::setBackColor(Label1, Verdoso);
    ui::setBackColor(Label_estado, Gris);
    ui::setBackColor(Label2, Verdoso);
    ui::setBackColor(Label3, VerdeTanda);
    ui::setBackColor(Label4, AzulCabecera);
    ui::setBackColor(Label5, VerdeTanda);
    ui::setBackColor(Label6, AzulCabecera);
    ui::setBackColor(Label_Barner[0], AzulCabecera);
    ui::setBackColor(Label_Barner[1], Verdoso);
    ui::setBackColor(Label_carrera, Verdoso);
}

void Form_SubastaINT_2T::CargarCarrera()
{
    carga_.reset();
    exceso_ = false;
    Label_carrera->setText(QStringLiteral("Carrera:  ") + QString::number(tablero_.valores().carreraremate));
    tablero_.ponerPorcentaje(por_remate_ch);
    try {
        CargaRemate c = CargarRemate(conexion_central, tablero_.valores().idhipodromoremate,
                                     tablero_.valores().carreraremate, id_ch_actual, tablero_.porcentaje());
        tablero_.valores().fecharemate = c.fecha.toString(QStringLiteral("yyyy-MM-dd"));
        if (c.por_remate) {
            por_remate_ch = *c.por_remate;
            tablero_.ponerPorcentaje(*c.por_remate);
        }
        if (c.no_aut_3t)
            tablero_.valores().noaut3tremate = *c.no_aut_3t;
        carga_ = std::move(c);
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("NO SE PUDO CARGAR LA CARRERA: ") +
                       db::errorText(e),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        return;
    }
    LIMPIAR();
    MostrarCarrera(carga_->estado);
}

void Form_SubastaINT_2T::MostrarCarrera(const EstadoRemate& estado)
{
    tablero_.cargar(estado);
    mostrarTablero();
}

void Form_SubastaINT_2T::Cuadrar()
{
    Label_carrera->setText(QStringLiteral("Carrera:  ") + QString::number(tablero_.valores().carreraremate));
    cargada_ = carga_.has_value();
    if (!carga_) {
        // Nothing could be read: the board shows nothing and takes nothing.
        aplicarEstado(false);
        Timer2->stop();
        return;
    }
    const auto& filas = carga_->estado.filas;
    exceso_ = static_cast<int>(filas.size()) > N;
    aplicarEstado(carga_->estado.abierta);
    Timer2->start();
    if (exceso_)
        ui::msgBox(QStringLiteral("LA CARRERA TIENE %1 CABALLOS Y EL TABLERO SOLO %2: SE MUESTRAN LOS PRIMEROS %2 "
                                  "Y EL TABLERO QUEDA BLOQUEADO")
                       .arg(filas.size())
                       .arg(N),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
}

void Form_SubastaINT_2T::mostrarFila(int i)
{
    const FilaTablero& f = tablero_.fila(i);
    if (f.id_carrera > 0) {
        ui::setTextFitting(Label_caballos[i], f.caballo, ui::designFont(QStringLiteral("Arial"), 18, true));
        fijarNumero(i, f.nu_caballo);
    } else {
        Label_caballos[i]->clear();
        fijarNumero(i, 0);
    }
    // The banner: a scratched horse's takes the place of an invalidated mark.
    QLineEdit* banner = Text_ETI_RET[i];
    if (f.retirado || f.invalidado) {
        banner->setText(f.retirado ? QStringLiteral("RETIRADO") : QStringLiteral("INVALIDADO"));
        ui::setBackColor(banner, f.retirado ? Purpura : RojoInvalidado);
        ui::placeTwips(banner, 720, TopFilas + i * PasoFila, AnchoBanner, AltoFila);
        banner->show();
        levantarMarca(i);
    } else {
        banner->hide();
    }
    // A scratched horse's bids take no focus; a row without a horse takes no
    // typing.
    Text_Tabla1[i]->setEnabled(!f.retirado);
    Text_Tabla2[i]->setEnabled(!f.retirado);
    for (QLineEdit* c : {Text_Tabla1[i], Text_Mesa1[i], Text_Tabla2[i], Text_Mesa2[i]}) {
        c->setReadOnly(bloqueado_ || !tablero_.conCaballo(i));
        mostrarCelda(c);
    }
    casaResaltada(1, i);
    casaResaltada(2, i);
}

void Form_SubastaINT_2T::mostrarTablero()
{
    for (int i = 0; i < N; ++i)
        mostrarFila(i);
    mostrarCelda(Text_Pote);
}

void Form_SubastaINT_2T::levantarMarca(int i)
{
    Text_ETI_RET[i]->raise();
    // A box open over the board stays in front of a mark a refresh shows.
    for (QFrame* caja : {Frame_OpenRace, Frame_ReporteCarrera, Frame_Diario})
        if (caja->isVisible())
            caja->raise();
}

void Form_SubastaINT_2T::aplicarEstado(bool abierta)
{
    const bool abiertoTablero = abierta && !exceso_ && cargada_;
    bloqueado_ = !abiertoTablero;
    if (abierta && cargada_) {
        Label_estado->clear();
        ui::setBackColor(Label_estado, Gris);
    } else {
        Label_estado->setText(QStringLiteral("CERRADO"));
        ui::setBackColor(Label_estado, Rojo);
        ui::setForeColor(Label_estado, ui::readableOn(Rojo, Blanco));
    }
    for (int i = 0; i < N; ++i) {
        for (QLineEdit* c : {Text_Tabla1[i], Text_Tabla2[i], Text_Mesa1[i], Text_Mesa2[i]})
            c->setReadOnly(bloqueado_ || !tablero_.conCaballo(i));
        Label_numero[i]->setEnabled(!bloqueado_);
    }
    Text_Pote->setReadOnly(bloqueado_);
    tablero_.valores().cerradoremate = bloqueado_ ? 1 : 0;
}

void Form_SubastaINT_2T::casaResaltada(int tanda, int i)
{
    QLineEdit* puja = tanda == 1 ? Text_Tabla1[i] : Text_Tabla2[i];
    ui::setBackColor(puja, tablero_.casa(tanda, i) ? AmarilloClaro : Blanco);
}

void Form_SubastaINT_2T::Calcular_Tabla1()
{
    tablero_.calcularRedondeado(1);
    mostrarTotales();
}

void Form_SubastaINT_2T::Calcular_Tabla2()
{
    tablero_.calcularRedondeado(2);
    mostrarTotales();
}

void Form_SubastaINT_2T::Calcular() { mostrarTotales(); }

void Form_SubastaINT_2T::mostrarTotales()
{
    // A total shows whole: in the design's type, or smaller as far as its
    // box needs (the largest amounts).
    const auto poner = [](QLineEdit* e, const QString& t) {
        if (e->text() == t)
            return;
        QFont f = ui::designFont(QStringLiteral("Arial"), 21.75, true);
        const int sitio = e->width() - 12;
        while (f.pointSizeF() > 6 && QFontMetrics(f).horizontalAdvance(t) > sitio)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        e->setFont(f);
        e->setText(t);
    };
    poner(text_total_t1, tablero_.total(1));
    poner(text_total_t2, tablero_.total(2));
    poner(Text_TotalTabla, tablero_.totalTablero());
}

std::optional<CeldaTablero> Form_SubastaINT_2T::celdaDe(const QObject* control) const
{
    if (control && control == Text_Pote)
        return CeldaTablero::Pote();
    const auto it = celdas_.find(control);
    if (it == celdas_.end())
        return std::nullopt;
    const auto [columna, i] = it->second;
    return CeldaTablero{static_cast<ColumnaTablero>(columna), i};
}

void Form_SubastaINT_2T::celdaEscrita(QLineEdit* celda)
{
    const auto c = celdaDe(celda);
    if (!c || celda->text() == tablero_.texto(*c))
        return;
    // A cell that takes no entry shows what the model holds again.
    if (!tablero_.escribir(*c, celda->text()))
        mostrarCelda(celda);
}

void Form_SubastaINT_2T::mostrarCelda(QLineEdit* celda)
{
    const auto c = celdaDe(celda);
    if (!c)
        return;
    if (celda->text() != tablero_.texto(*c)) {
        // A cell the operator sits in without typing shows its new text
        // selected, so that what is typed next replaces it.
        const bool seleccionada = focusWidget() == celda && celda->selectedText() == celda->text();
        celda->setText(tablero_.texto(*c));
        if (seleccionada)
            celda->selectAll();
    }
    const bool guardada = tablero_.estado(*c) == EstadoCelda::Guardada;
    ui::setForeColor(celda, guardada ? Tinta : TintaNoGuardada);
    celda->setToolTip(guardada ? QString() : QStringLiteral("NO GUARDADO"));
    mostrarTotales();
}

void Form_SubastaINT_2T::fijarCelda(QLineEdit* celda, const QString& texto)
{
    if (const auto c = celdaDe(celda)) {
        tablero_.fijar(*c, texto);
        mostrarCelda(celda);
    }
}

Form_SubastaINT_2T::EstadoCelda Form_SubastaINT_2T::estadoCelda(const QLineEdit* celda) const
{
    const auto c = celdaDe(celda);
    return c ? tablero_.estado(*c) : EstadoCelda::Guardada;
}

void Form_SubastaINT_2T::marcarCelda(QLineEdit* celda, EstadoCelda estado, const QString& aviso)
{
    const auto c = celdaDe(celda);
    if (!c)
        return;
    // Told once: a cell already not stored says nothing when a store fails
    // again.
    const bool cambia = tablero_.marcar(*c, estado);
    mostrarCelda(celda);
    if (estado == EstadoCelda::Guardada || !cambia || aviso.isEmpty())
        return;
    ui::msgBox(aviso, ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, this);
}

std::optional<Monto> Form_SubastaINT_2T::montoAceptado(QLineEdit* celda, bool)
{
    const auto c = celdaDe(celda);
    if (!c)
        return std::nullopt;
    const TableroRemate::Aceptacion a = tablero_.aceptar(*c);
    if (a.monto)
        return a.monto;
    // Said why; the cell shows what is stored again (the totals never
    // counted the refused text).
    ui::msgBox(a.aviso, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
    fijarCelda(celda, guardado(celda));
    return std::nullopt;
}

QString Form_SubastaINT_2T::guardado(const QLineEdit* celda) const
{
    const auto c = celdaDe(celda);
    return c ? tablero_.guardado(*c) : QString();
}

std::optional<ClaveCarrera> Form_SubastaINT_2T::carreraMostrada() const
{
    if (!cargada_ || !carga_)
        return std::nullopt;
    return ClaveCarrera{carga_->fecha, tablero_.valores().idhipodromoremate, tablero_.valores().carreraremate};
}

// ---------------------------------------------------------------- refresh

void Form_SubastaINT_2T::Timer2_Timer()
{
    const auto carrera = carreraMostrada();
    if (refrescando_ || !carrera)
        return;
    refrescando_ = true;
    EstadoRemate e;
    try {
        e = LeerEstadoRemate(conexion_central, *carrera, id_ch_actual);
    } catch (const std::exception&) {
        // A failed or slow read leaves the board as it was; the next tick
        // reads again.
        refrescando_ = false;
        return;
    }
    // Every cell that holds no change of the operator's shows what is
    // stored, the one the focus sits in included; the totals count it.
    tablero_.refrescar(e);
    mostrarTablero();
    if (!e.filas.empty())
        aplicarEstado(e.abierta);
    refrescando_ = false;
}

// ---------------------------------------------------------------- menu actions

void Form_SubastaINT_2T::cpm_Click()
{
    if (const qint64 minutos = tablero_.bloqueo().minutosRestantes(tablero_.reloj())) {
        ui::msgBox(QStringLiteral("EL CAMBIO DE PORCENTAJE ESTÁ BLOQUEADO POR CLAVES ERRADAS. INTENTE DE NUEVO EN %1 "
                                  "MINUTO(S)")
                       .arg(minutos),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Seguridad del Sistema"), this);
        return;
    }
    if (ui::msgBox(QStringLiteral(" ¿Quiere cambiar el porcentaje del remate?"), ui::Buttons::YesNo,
                   ui::Icon::Question, QStringLiteral("confirmar"), this) != ui::Answer::Yes)
        return;
    const QString clave = ui::maskedInputBox(QStringLiteral("Ingrese la clave de seguridad "),
                                             QStringLiteral("Seguridad del Sistema"), this);
    std::optional<bool> valida;
    try {
        valida = ClaveGerenteValida(conexion_central, id_ch_actual, clave);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Seguridad del Sistema"), this);
        return;
    }
    if (!valida) {
        ui::msgBox(QStringLiteral("ESTE CENTRO HÍPICO NO TIENE UN GERENTE QUE AUTORICE EL CAMBIO"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Seguridad del Sistema"), this);
        return;
    }
    if (!*valida) {
        if (tablero_.bloqueo().fallo(tablero_.reloj())) {
            ui::msgBox(QStringLiteral("CLAVE ERRADA %1 VECES: EL CAMBIO DE PORCENTAJE QUEDA BLOQUEADO POR %2 MINUTOS")
                           .arg(IntentosClave)
                           .arg(MinutosBloqueo),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Seguridad del Sistema"), this);
        }
        return;
    }
    tablero_.bloqueo().acierto();
    const QString texto = ui::inputBox(QStringLiteral("Ingrese el porcentaje del remate "),
                                       QStringLiteral("Cambio de Porcentaje"), QString(), this)
                              .trimmed();
    if (texto.isEmpty())
        return;
    const auto porcentaje = Monto::DeTexto(texto);
    if (!porcentaje || !PorcentajeRemateValido(*porcentaje)) {
        ui::msgBox(QStringLiteral("EL PORCENTAJE DEBE SER UN NÚMERO ENTRE 0 Y 100"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Cambio de Porcentaje"), this);
        return;
    }
    try {
        if (!CambiarPorcentajeRemate(conexion_central, id_ch_actual, *porcentaje, carreraMostrada())) {
            ui::msgBox(QStringLiteral("EL CENTRO HÍPICO NO EXISTE: NO SE CAMBIÓ EL PORCENTAJE"), ui::Buttons::Ok,
                       ui::Icon::Critical, QStringLiteral("Cambio de Porcentaje"), this);
            return;
        }
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("NO SE CAMBIÓ EL PORCENTAJE: ") + e.message(), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Cambio de Porcentaje"), this);
        return;
    }
    por_remate_ch = *porcentaje;
    tablero_.ponerPorcentaje(*porcentaje);
    Calcular_Tabla1();
    Calcular_Tabla2();
    ui::msgBox(QStringLiteral("Los cambios se han hecho con exito"), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("Modificacion de Parametros"), this);
}

void Form_SubastaINT_2T::dupli_menu_Click()
{
    if (ui::msgBox(QStringLiteral(" ¿Esta usted seguro de querer poner todos los caballos para la casa?"),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("confirmar"), this) != ui::Answer::Yes)
        return;
    const auto carrera = carreraMostrada();
    if (!carrera || carga_->estado.filas.empty())
        return;
    const QString cerrada = QStringLiteral("LA SUBASTA DE ESTA CARRERA ESTÁ CERRADA: SUS COMPRADORES NO SE CAMBIAN");
    if (tablero_.valores().cerradoremate == 1) {
        ui::msgBox(cerrada, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        return;
    }
    qlonglong cambiadas = 0;
    try {
        cambiadas = ComprarTodosParaCasa(conexion_central, *carrera, id_ch_actual);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("NO SE GUARDÓ LA COMPRA DE LA CASA: ") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, TituloValidacionDatos, this);
        return;
    }
    if (cambiadas == 0) {
        // Closed meanwhile, or no horse runs: the board shows what is stored.
        Timer2_Timer();
        if (tablero_.valores().cerradoremate == 1)
            ui::msgBox(cerrada, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        return;
    }
    for (int i = 0; i < N; ++i) {
        if (!tablero_.conCaballo(i) || tablero_.fuera(i))
            continue;
        fijarCelda(Text_Mesa1[i], CompradorCasaTexto);
        fijarCelda(Text_Mesa2[i], CompradorCasaTexto);
    }
}

// ---------------------------------------------------------------- entry

bool Form_SubastaINT_2T::mover(QWidget* destino)
{
    // A cell that cannot take the focus (a scratched horse's bid) keeps the
    // focus where it is.
    if (!destino || !destino->isEnabled())
        return false;
    ui::focusAndSelect(destino);
    return true;
}

int Form_SubastaINT_2T::filaAnterior(int i) const
{
    for (int t = i - 1; t >= 0; --t)
        if (!tablero_.fuera(t) && !Text_Mesa1[t]->isHidden())
            return t;
    return -1;
}

QString Form_SubastaINT_2T::nombreFila(int i) const
{
    return QString::number(tablero_.fila(i).nu_caballo) + QLatin1Char(' ') + tablero_.fila(i).caballo;
}

bool Form_SubastaINT_2T::Text_Tabla1_KeyPress(int i, int codigo)
{
    codigo = SoloNumerosComa(codigo);
    if (codigo == 0)
        return true;
    if (tablero_.valores().cerradoremate != 0 || (codigo != 13 && codigo != 8))
        return false;
    QLineEdit* celda = Text_Tabla1[i];
    if (codigo == 8) {
        const int atras = filaAnterior(i);
        return celda->text().isEmpty() && atras >= 0 && mover(Text_Mesa1[atras]);
    }
    // Enter: the round-2 bid proposed from this one, then on to the buyer.
    // A bid the board refuses proposes nothing; the cell shows the stored
    // bid again and keeps the focus.
    const auto puja = montoAceptado(celda, false);
    if (!puja) {
        ui::focusAndSelect(celda);
        return true;
    }
    if (Tanda2Automatica(tablero_.valores().noaut3tremate) && *puja > Monto()) {
        Text_Tabla2[i]->setText(PujaTanda2Propuesta(*puja).textoNumero());
        guardarPuja(i, 2, true);
    }
    mover(Text_Mesa1[i]);
    return true;
}

bool Form_SubastaINT_2T::Text_Tabla2_KeyPress(int i, int codigo)
{
    codigo = SoloNumerosComa(codigo);
    if (codigo == 0)
        return true;
    if (tablero_.valores().cerradoremate != 0 || (codigo != 13 && codigo != 8))
        return false;
    if (codigo == 8) {
        const int atras = filaAnterior(i);
        return Text_Tabla2[i]->text().isEmpty() && atras >= 0 && mover(Text_Mesa2[atras]);
    }
    mover(Text_Mesa2[i]);
    return true;
}

bool Form_SubastaINT_2T::Text_Mesa1_KeyPress(int i, int codigo)
{
    QLineEdit* celda = Text_Mesa1[i];
    if (codigo == 8)
        return celda->text().isEmpty() && mover(Text_Tabla1[i]);
    if (codigo != 13)
        return false;
    QString texto = celda->text().toLower();
    if (texto == QLatin1String("c"))
        texto = CompradorCasaTexto;
    celda->setText(texto);
    if (Tanda2Automatica(tablero_.valores().noaut3tremate)) {
        Text_Mesa2[i]->setText(texto);
        guardarComprador(i, 2);
    }
    // On to the next horse's round-1 bid, past one invalidated or scratched
    // horse; after the last horse, round 2's first bid.
    QLineEdit* destino = Text_Tabla2[0];
    if (i < N - 1) {
        int t = i + 1;
        if (tablero_.fuera(t))
            ++t;
        if (t < N && tablero_.conCaballo(t))
            destino = Text_Tabla1[t];
    }
    mover(destino);
    return true;
}

bool Form_SubastaINT_2T::Text_Mesa2_KeyPress(int i, int codigo)
{
    QLineEdit* celda = Text_Mesa2[i];
    if (codigo == 8)
        return celda->text().isEmpty() && mover(Text_Tabla2[i]);
    if (codigo != 13)
        return false;
    if (celda->text() == QLatin1String("c") || celda->text() == QLatin1String("C"))
        celda->setText(CompradorCasaTexto);
    // On to the next horse's round-2 bid, past one invalidated or scratched
    // horse; after the last horse, the pot.
    QWidget* destino = Text_Pote;
    if (i < N - 1) {
        int t = i + 1;
        if (tablero_.fuera(t))
            ++t;
        if (t < N && tablero_.conCaballo(t))
            destino = Text_Tabla2[t];
    }
    mover(destino);
    return true;
}

bool Form_SubastaINT_2T::Text_Pote_KeyPress(int codigo)
{
    codigo = SoloNumerosComaGuion(codigo);
    if (codigo == 0)
        return true;
    if (codigo != 13)
        return false;
    guardarPote(true);
    return true;
}

bool Form_SubastaINT_2T::Celda_KeyDown(const QLineEdit* celda, int tecla)
{
    const auto it = celdas_.find(celda);
    if (it == celdas_.end())
        return false;
    const auto [columna, i] = it->second;
    for (const Flecha& f : Flechas) {
        if (f.desde != columna || f.tecla != tecla)
            continue;
        const int fila = i + f.paso;
        if (fila < 0 || fila >= N)
            return true;
        const std::array<QLineEdit*, 4> destinos = {Text_Tabla1[fila], Text_Mesa1[fila], Text_Tabla2[fila],
                                                    Text_Mesa2[fila]};
        mover(destinos[static_cast<std::size_t>(f.a)]);
        return true;
    }
    return false;
}

void Form_SubastaINT_2T::Text_Tabla1_LostFocus(int i) { guardarPuja(i, 1, false); }
void Form_SubastaINT_2T::Text_Tabla2_LostFocus(int i) { guardarPuja(i, 2, false); }
void Form_SubastaINT_2T::Text_Mesa1_LostFocus(int i) { guardarComprador(i, 1); }
void Form_SubastaINT_2T::Text_Mesa2_LostFocus(int i) { guardarComprador(i, 2); }
void Form_SubastaINT_2T::Text_Pote_LostFocus() { guardarPote(false); }

void Form_SubastaINT_2T::guardarCeldaConFoco()
{
    QWidget* foco = focusWidget();
    if (foco == Text_Pote) {
        Text_Pote_LostFocus();
        return;
    }
    const auto it = celdas_.find(foco);
    if (it == celdas_.end())
        return;
    const auto [columna, i] = it->second;
    if (columna == 0 || columna == 2)
        guardarPuja(i, columna == 0 ? 1 : 2, false);
    else
        guardarComprador(i, columna == 1 ? 1 : 2);
}

void Form_SubastaINT_2T::closeEvent(QCloseEvent* ev)
{
    guardarCeldaConFoco();
    QMainWindow::closeEvent(ev);
}

void Form_SubastaINT_2T::escribirCelda(QLineEdit* celda, const QString& que, const std::function<qlonglong()>& escribir)
{
    const QString texto = celda->text();
    QString error;
    try {
        if (escribir() > 0) {
            if (const auto c = celdaDe(celda))
                tablero_.guardada(*c, texto);
            mostrarCelda(celda);
            return;
        }
        error = QStringLiteral("LA FILA YA NO ESTÁ EN EL REMATE (LA BORRÓ UN ADMINISTRADOR); VUELVA A ABRIR LA CARRERA");
    } catch (const std::exception& e) {
        error = db::errorText(e);
    }
    marcarCelda(celda, EstadoCelda::NoGuardada,
                QStringLiteral("NO SE GUARDÓ %1: %2. SE INTENTARÁ DE NUEVO AL SALIR OTRA VEZ DE LA CASILLA")
                    .arg(que, error));
}

void Form_SubastaINT_2T::yaGuardada(QLineEdit* celda)
{
    if (const auto c = celdaDe(celda))
        tablero_.guardada(*c, celda->text());
    mostrarCelda(celda);
}

void Form_SubastaINT_2T::guardarPuja(int i, int tanda, bool siempre)
{
    QLineEdit* celda = tanda == 1 ? Text_Tabla1[i] : Text_Tabla2[i];
    if (!siempre && nivel_usuario_actual == NivelUsuario::Supervisor)
        return;
    const auto puja = montoAceptado(celda, false);
    if (!puja)
        return;
    const auto carrera = carreraMostrada();
    const qlonglong clave = tablero_.fila(i).id_carrera;
    if (!carrera || clave <= 0)
        return;
    if (tablero_.montoGuardado(*celdaDe(celda)) == *puja) {
        yaGuardada(celda);
        return;
    }
    escribirCelda(celda, QStringLiteral("LA TANDA %1 DEL CABALLO %2").arg(tanda).arg(nombreFila(i)),
                  [&] { return GuardarPuja(conexion_central, *carrera, id_ch_actual, clave, tanda, *puja); });
}

void Form_SubastaINT_2T::guardarComprador(int i, int tanda)
{
    QLineEdit* celda = tanda == 1 ? Text_Mesa1[i] : Text_Mesa2[i];
    if (nivel_usuario_actual == NivelUsuario::Socio)
        return;
    const auto carrera = carreraMostrada();
    const qlonglong clave = tablero_.fila(i).id_carrera;
    if (!carrera || clave <= 0)
        return;
    if (celda->text() == guardado(celda)) {
        yaGuardada(celda);
        return;
    }
    const QString comprador = celda->text();
    escribirCelda(celda, QStringLiteral("LA MESA %1 DEL CABALLO %2").arg(tanda).arg(nombreFila(i)),
                  [&] { return GuardarComprador(conexion_central, *carrera, id_ch_actual, clave, tanda, comprador); });
}

void Form_SubastaINT_2T::guardarPote(bool siempre)
{
    if (!siempre && nivel_usuario_actual == NivelUsuario::Supervisor)
        return;
    const auto pote = montoAceptado(Text_Pote, true);
    if (!pote)
        return;
    const auto carrera = carreraMostrada();
    if (!carrera || carga_->estado.filas.empty())
        return;
    if (tablero_.montoGuardado(CeldaTablero::Pote()) == *pote) {
        yaGuardada(Text_Pote);
        return;
    }
    escribirCelda(Text_Pote, QStringLiteral("EL POTE"),
                  [&] { return GuardarPote(conexion_central, *carrera, id_ch_actual, *pote); });
}

void Form_SubastaINT_2T::Label2_Click()
{
    if (!carreraMostrada())
        return;
    const QString texto = ui::inputBox(QStringLiteral("Ingrese el monto final"), QStringLiteral("REDONDEAR REMATE"),
                                       QString(), this)
                              .trimmed();
    if (texto.isEmpty())
        return;
    const auto final = LeerMontoFinal(texto);
    const auto pote = final ? tablero_.poteParaFinal(*final) : std::nullopt;
    if (!pote) {
        ui::msgBox(QStringLiteral("EL MONTO FINAL DEBE SER UN NÚMERO ENTERO: \"%1\" NO LO ES").arg(texto),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("REDONDEAR REMATE"), this);
        return;
    }
    Text_Pote->setText(pote->textoNumero());
    guardarPote(true);
}

// ---------------------------------------------------------------- invalidation

void Form_SubastaINT_2T::Label_numero_Click(int i)
{
    if (!tablero_.conCaballo(i))
        return;
    clics_[i]->start(QApplication::doubleClickInterval());
}

void Form_SubastaINT_2T::Label_numero_DblClick(int i)
{
    clics_[i]->stop();
    if (tablero_.fila(i).invalidado)
        restaurarFila(i);
}

bool Form_SubastaINT_2T::clicPendiente(int i) const { return clics_[i]->isActive(); }

void Form_SubastaINT_2T::InvalidarFila(int i)
{
    const auto carrera = carreraMostrada();
    const qlonglong clave = tablero_.fila(i).id_carrera;
    if (!carrera || clave <= 0 || bloqueado_ || tablero_.fila(i).invalidado)
        return;
    const QString nombre = nombreFila(i);
    if (ui::msgBox(QStringLiteral("¿DESEA INVALIDAR EL CABALLO %1? SE BORRARÁN SUS PUJAS Y SUS COMPRADORES").arg(nombre),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("confirmar"), this,
                   ui::Answer::No) != ui::Answer::Yes)
        return;
    try {
        if (InvalidarCaballoRemate(conexion_central, *carrera, id_ch_actual, clave) == 0) {
            ui::msgBox(QStringLiteral("EL CABALLO %1 YA NO ESTÁ EN EL REMATE (LO BORRÓ UN ADMINISTRADOR); VUELVA A "
                                      "ABRIR LA CARRERA").arg(nombre),
                       ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
            return;
        }
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("NO SE INVALIDÓ EL CABALLO %1: %2").arg(nombre, e.message()), ui::Buttons::Ok,
                   ui::Icon::Critical, TituloConexion, this);
        return;
    }
    // The board shows what the row now holds.
    tablero_.invalidar(i);
    mostrarFila(i);
}

void Form_SubastaINT_2T::restaurarFila(int i)
{
    const auto carrera = carreraMostrada();
    const qlonglong clave = tablero_.fila(i).id_carrera;
    if (!carrera || clave <= 0 || bloqueado_)
        return;
    try {
        if (RestaurarCaballoRemate(conexion_central, *carrera, id_ch_actual, clave) == 0) {
            ui::msgBox(QStringLiteral("EL CABALLO %1 YA NO ESTÁ EN EL REMATE (LO BORRÓ UN ADMINISTRADOR); VUELVA A "
                                      "ABRIR LA CARRERA").arg(nombreFila(i)),
                       ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
            return;
        }
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("NO SE RESTAURÓ EL CABALLO %1: %2").arg(nombreFila(i), e.message()),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloConexion, this);
        return;
    }
    tablero_.restaurar(i);
    mostrarFila(i);
}

void Form_SubastaINT_2T::Btn_Imprimir_Click()
{
    guardarCeldaConFoco();
    if (const auto clave = carreraMostrada())
        ReporteCarreraRemate(*clave, ReporteCarrera::Tablero);
    else
        ui::msgBox(QStringLiteral("No se encontro Ningun registro"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral(" Busqueda "));
}

// ---------------------------------------------------------------- report frames

void Form_SubastaINT_2T::construirReportes()
{
    const QFont verdana = ui::designFont(QStringLiteral("Verdana"), 9.75, true);
    const QFont tnrCombo = ui::designFont(QStringLiteral("Times New Roman"), 12, true);
    auto rotulo = [&](QWidget* marco, const QString& nombre, const QString& t, int l, int tp, int w) {
        auto* e = new QLabel(t, marco);
        e->setObjectName(nombre);
        ui::placeTwips(e, l, tp, w, 255);
        ui::setForeColor(e, Blanco);
        e->setFont(verdana);
        e->setAlignment(Qt::AlignCenter);
        e->setAttribute(Qt::WA_TranslucentBackground);
    };
    auto combo = [&](QWidget* marco, const QString& nombre, int l, int tp, int w) {
        auto* c = new QComboBox(marco);
        c->setObjectName(nombre);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setFont(tnrCombo);
        ui::placeTwips(c, l, tp, w, 405);
        return c;
    };
    auto fecha = [&](QWidget* marco, const QString& nombre, int l, int tp, int w) {
        auto* d = new QDateEdit(QDate::currentDate(), marco);
        d->setObjectName(nombre);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        ui::placeTwips(d, l, tp, w, 375);
        return d;
    };
    auto boton = [&](QWidget* marco, const QString& nombre, const QString& t, int l, int tp, int w, int h) {
        auto* b = new QPushButton(t, marco);
        b->setObjectName(nombre);
        ui::placeTwips(b, l, tp, w, h);
        ui::setBackColor(b, AmarilloClaro);
        return b;
    };

    // "REPORTE POR CARRERA".
    Frame_ReporteCarrera =
        marcoEmergente(Frame_principal, QStringLiteral("Frame_ReporteCarrera"), 3480, 3720, 6735, 3135);
    QFrame* f = Frame_ReporteCarrera;
    rotulo(f, QStringLiteral("Label1(4)"), QStringLiteral("REPORTE POR CARRERA"), 1560, 120, 3615);
    rotulo(f, QStringLiteral("Label1(9)"), QStringLiteral("Hipodromo"), 240, 600, 3015);
    rotulo(f, QStringLiteral("Label1(1)"), QStringLiteral("Fecha"), 3480, 600, 1695);
    rotulo(f, QStringLiteral("Label1(3)"), QStringLiteral("Carrera"), 5400, 600, 1095);
    Combo_Hipo2 = combo(f, QStringLiteral("Combo_Hipo2"), 240, 900, 3015);
    DTPicker1 = fecha(f, QStringLiteral("DTPicker1"), 3480, 915, 1695);
    Combo_Carreras = combo(f, QStringLiteral("Combo_Carreras"), 5400, 900, 1095);
    ui::takeTypedText(Combo_Carreras);
    Combo_Carreras->addItems(ListaCarrerasFija());
    Combo_Carreras->setCurrentIndex(-1);
    const QString ayudaReporte = QStringLiteral("REPORTE DE LA CARRERA POR LA TICKERA TABLA GRANDE");
    Command_rpt_resumido = boton(f, QStringLiteral("Command_rpt_resumido"), QStringLiteral("Resumido"), 240, 1920, 1935, 735);
    Command_rpt_resumido->setToolTip(ayudaReporte);
    Command6 = boton(f, QStringLiteral("Command6"), QStringLiteral("Completo"), 2400, 1920, 1935, 735);
    Command6->setToolTip(ayudaReporte);
    Command7 = boton(f, QStringLiteral("Command7"), QStringLiteral("Tickets"), 4560, 1920, 1935, 735);
    Command7->setToolTip(QStringLiteral("TICKETS TABLA GRANDE"));
    Image7 = imagen(f, QStringLiteral("Image7"), QStyle::SP_TitleBarCloseButton, 6360, 0, QStringLiteral("Cerrar"));
    ui::placeTwips(Image7, 6360, 0, 375, 375);
    f->hide();
    connect(Image7, &Pulsable::clicked, this, [this] { Image7_Click(); });
    connect(Combo_Hipo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo_Hipo2_Click(); });
    cajaHipodromos(Combo_Hipo2);
    connect(Command_rpt_resumido, &QPushButton::clicked, this, [this] { Command_rpt_resumido_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });

    // "REPORTE DIARIO".
    Frame_Diario = marcoEmergente(Frame_principal, QStringLiteral("Frame_Diario"), 3360, 2760, 6975, 2295);
    rotulo(Frame_Diario, QStringLiteral("Label1(5)"), QStringLiteral("REPORTE DIARIO"), 1800, 240, 2655);
    DTPicker2 = fecha(Frame_Diario, QStringLiteral("DTPicker2"), 480, 960, 1455);
    rotulo(Frame_Diario, QStringLiteral("Label1(6)"), QStringLiteral("Fecha"), 480, 1440, 1455);
    Command4 = boton(Frame_Diario, QStringLiteral("Command4"), QStringLiteral("Imprimir"), 2640, 960, 2775, 615);
    Image3 = imagen(Frame_Diario, QStringLiteral("Image3"), QStyle::SP_TitleBarCloseButton, 6240, 0,
                    QStringLiteral("Cerrar"));
    ui::placeTwips(Image3, 6240, 0, 375, 375);
    Frame_Diario->hide();
    connect(Image3, &Pulsable::clicked, this, [this] { Image3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void Form_SubastaINT_2T::reporte_menu_Click()
{
    MostrarMarco(Frame_ReporteCarrera, Frame_principal, 6735, 3135);
}

void Form_SubastaINT_2T::Image7_Click() { Frame_ReporteCarrera->hide(); }

void Form_SubastaINT_2T::Combo_Hipo2_GotFocus() { ui::refreshList(Combo_Hipo2); }

void Form_SubastaINT_2T::Combo_Hipo2_Click()
{
    try {
        const QDate fecha = FechaNegocioRemate(conexion_central);
        tablero_.valores().fecharemate = fecha.toString(QStringLiteral("yyyy-MM-dd"));
        const std::vector<int> carreras = CarrerasDeHipodromo(conexion_central, fecha, Combo_Hipo2->currentText());
        Combo_Carreras->clear();
        for (int c : carreras)
            Combo_Carreras->addItem(QString::number(c));
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
    }
}

std::optional<ClaveCarrera> Form_SubastaINT_2T::carreraDelMarco()
{
    std::optional<int> hipodromo;
    try {
        hipodromo = ClaveHipodromo(conexion_central, Combo_Hipo2->currentText());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        return std::nullopt;
    }
    if (!hipodromo) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return std::nullopt;
    }
    return ClaveCarrera{DTPicker1->date(), *hipodromo, NumeroCarrera(Combo_Carreras->currentText())};
}

void Form_SubastaINT_2T::Command_rpt_resumido_Click()
{
    guardarCeldaConFoco();
    if (const auto clave = carreraDelMarco())
        ReporteCarreraRemate(*clave, ReporteCarrera::Resumido);
}

void Form_SubastaINT_2T::Command6_Click()
{
    guardarCeldaConFoco();
    if (const auto clave = carreraDelMarco())
        ReporteCarreraRemate(*clave, ReporteCarrera::Completo);
}

void Form_SubastaINT_2T::Command7_Click()
{
    guardarCeldaConFoco();
    if (const auto clave = carreraDelMarco())
        BoletosRemate(*clave);
}

void Form_SubastaINT_2T::rpt_dia_Click()
{
    MostrarMarco(Frame_Diario, Frame_principal, 6615, 2415);
}

void Form_SubastaINT_2T::Image3_Click() { Frame_Diario->hide(); }

void Form_SubastaINT_2T::Command4_Click() { ReporteDiarioRemate(DTPicker2->date()); }
