#include "auction/Form_SubastaINT_2T.h"

#include "auction/TotalesRemate.h"
#include "core/Ajustes.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "platform/sys/System.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "racecontrol/Pulsable.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

const QString TituloValidacion = QStringLiteral("VALIDACIÓN DE DATOS");

// Board colours (&H00BBGGRR).
constexpr quint32 Gris = 0x00E0E0E0;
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

QLabel* etiqueta(QWidget* padre, const QString& texto, int l, int t, int w, int h, quint32 fondo, quint32 tinta,
                 const QFont& fuente, Qt::Alignment a = Qt::AlignCenter)
{
    auto* e = new QLabel(texto, padre);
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

// The race number a text begins with, blanks between its digits ignored,
// a fraction rounded; 0 for a text that is no race number.
int NumeroCarrera(const QString& texto)
{
    QString sinBlancos = texto;
    sinBlancos.remove(QLatin1Char(' '));
    const double v = Val(sinBlancos);
    if (!(v >= 0.5 && v < 32767.5))
        return 0;
    return static_cast<int>(v + 0.5);
}

}  // namespace

Form_SubastaINT_2T::Form_SubastaINT_2T(QWidget* parent) : QMainWindow(parent)
{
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

    for (int i = 0; i < N; ++i)
        construirFila(i);

    text_total_t1 = celda(p, QStringLiteral("text_total_t1"), 4680, 8760, 2775, 495, Blanco, arial21);
    text_total_t2 = celda(p, QStringLiteral("text_total_t2"), 9480, 8760, 2775, 495, Blanco, arial21);
    text_total_t1->setReadOnly(true);
    text_total_t2->setReadOnly(true);
    Label2 = etiqueta(p, QStringLiteral("Pote"), 720, 9360, 1035, 495, Verdoso, Blanco, arial18);
    Text_Pote = celda(p, QStringLiteral("Text_Pote"), 1800, 9360, 2055, 495, Amarillo, arial21);
    Label1 = etiqueta(p, QStringLiteral("Total"), 3960, 9360, 2295, 495, Verdoso, Blanco, arial18);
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
    connect(Image2, &Pulsable::clicked, this, [this] { Image2_Click(); });

    // The open-race frame.
    Frame_OpenRace = new QFrame(p);
    Frame_OpenRace->setObjectName(QStringLiteral("Frame_OpenRace"));
    ui::placeTwips(Frame_OpenRace, 3480, 3720, 6375, 3015);
    ui::setBackColor(Frame_OpenRace, PurpuraOscuro);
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
    QStringList carreras;
    for (int i = 1; i <= 16; ++i)
        carreras << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    carreras << QStringLiteral("00");
    for (int i = 201; i <= 216; ++i)
        carreras << QString::number(i);
    Combo_C_hip->addItems(carreras);
    Combo_C_hip->setCurrentIndex(-1);
    Bton_AbriC = new QPushButton(QStringLiteral("Abrir"), Frame_OpenRace);
    Bton_AbriC->setObjectName(QStringLiteral("Bton_AbriC"));
    ui::placeTwips(Bton_AbriC, 3960, 1200, 1695, 855);
    ui::setBackColor(Bton_AbriC, AmarilloClaro);
    Image4 = imagen(Frame_OpenRace, QStringLiteral("Image4"), QStyle::SP_TitleBarCloseButton, 6000, 0,
                    QStringLiteral("Cerrar"));
    ui::placeTwips(Image4, 6000, 0, 375, 375);
    Frame_OpenRace->hide();
    connect(Bton_AbriC, &QPushButton::clicked, this, [this] { Bton_AbriC_Click(); });
    connect(Image4, &Pulsable::clicked, this, [this] { Image4_Click(); });
    connect(Combo_Hipodromo, qOverload<int>(&QComboBox::activated), this, [this] { Combo_Hipodromo_Click(); });
    Combo_Hipodromo->installEventFilter(this);
    Combo_Hipodromo->lineEdit()->installEventFilter(this);

    connect(Text_Pote, &QLineEdit::textChanged, this, [this] { Calcular(); });
    connect(text_total_t1, &QLineEdit::textChanged, this, [this] { Calcular(); });
    connect(text_total_t2, &QLineEdit::textChanged, this, [this] { Calcular(); });

    Timer2 = new QTimer(this);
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
    for (auto* oculto : {&Text_IdCaballo[i], &Text_retirado[i], &Text_Invalidado[i]}) {
        *oculto = new QLineEdit(p);
        (*oculto)->hide();
    }
    Text_IdCaballo[i]->setObjectName(QStringLiteral("Text_IdCaballo") + n);
    Text_retirado[i]->setObjectName(QStringLiteral("Text_retirado") + n);
    Text_Invalidado[i]->setObjectName(QStringLiteral("Text_Invalidado") + n);
    Text_ETI_RET[i] = celda(p, QStringLiteral("Text_ETI_RET") + n, 720, top, 1935, AltoFila,
                            i == 0 ? Purpura : PurpuraOscuro, arial18);
    Text_ETI_RET[i]->setReadOnly(true);
    Text_ETI_RET[i]->setFrame(false);
    ui::setForeColor(Text_ETI_RET[i], Blanco);
    Text_ETI_RET[i]->hide();

    connect(Text_Tabla1[i], &QLineEdit::textChanged, this, [this] { totalTanda(1); });
    connect(Text_Tabla2[i], &QLineEdit::textChanged, this, [this] { totalTanda(2); });
    connect(Text_Mesa1[i], &QLineEdit::textChanged, this, [this, i] { casaResaltada(1, i); });
    connect(Text_Mesa2[i], &QLineEdit::textChanged, this, [this, i] { casaResaltada(2, i); });
    connect(Text_Invalidado[i], &QLineEdit::textChanged, this, [this, i] { invalidadoCambio(i); });
    connect(Text_retirado[i], &QLineEdit::textChanged, this, [this, i] { retiradoCambio(i); });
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
    CentrarFrame(Frame_principal);
    Label_Barner[1]->setText(Label_Barner[1]->text() + QStringLiteral(" C.H. ") + nombre_ch_actual +
                             QStringLiteral(" "));
}

void Form_SubastaINT_2T::ac_menu_Click()
{
    Frame_OpenRace->setVisible(true);
    ui::placeTwips(Frame_OpenRace, 0, 0, 6375, 3015);
    CentrarEnContenedor(Frame_OpenRace, Frame_principal);
    Frame_OpenRace->raise();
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

void Form_SubastaINT_2T::Combo_Hipodromo_GotFocus()
{
    try {
        const auto rs = conexion_central->query(QStringLiteral(
            "select distinct h.hipodromo, h.id_hipodromo from carreras c join hipodromos h "
            "on h.id_hipodromo = c.id_hipodromo where c.fecha = (select fecha from configuracion) and h.estatus = 1"));
        const QString texto = Combo_Hipodromo->currentText();
        Combo_Hipodromo->clear();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            Combo_Hipodromo->addItem(rs->field(QStringLiteral("hipodromo")).toString());
        Combo_Hipodromo->setCurrentIndex(-1);
        Combo_Hipodromo->setEditText(texto);
    } catch (const db::DbError&) {
        // The list stays as it was; the next focus reads it again.
    }
    ui::setBackColor(Combo_Hipodromo, AmarilloClaro);
}

void Form_SubastaINT_2T::Combo_Hipodromo_Click()
{
    try {
        const auto rs = conexion_central->query(
            QStringLiteral("select distinct c.carrera from carreras c join hipodromos h on h.id_hipodromo = c.id_hipodromo "
                           "where h.hipodromo = ? and c.fecha = (select fecha from configuracion) and c.venta_rm = ? "
                           "order by c.carrera"),
            {Combo_Hipodromo->currentText(), Codigo(BanderasVenta::Abierta)});
        Combo_C_hip->clear();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            Combo_C_hip->addItem(rs->field(QStringLiteral("carrera")).toString());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
    }
}

bool Form_SubastaINT_2T::eventFilter(QObject* o, QEvent* ev)
{
    if ((o == Combo_Hipodromo || o == Combo_Hipodromo->lineEdit())) {
        if (ev->type() == QEvent::FocusIn && !comboConFoco_) {
            comboConFoco_ = true;
            Combo_Hipodromo_GotFocus();
        } else if (ev->type() == QEvent::FocusOut && !Combo_Hipodromo->hasFocus() &&
                   !Combo_Hipodromo->lineEdit()->hasFocus()) {
            comboConFoco_ = false;
            ui::setBackColor(Combo_Hipodromo, 0x00FAE7C9);
        }
    }
    return QMainWindow::eventFilter(o, ev);
}

void Form_SubastaINT_2T::Bton_AbriC_Click()
{
    const int carrera = NumeroCarrera(Combo_C_hip->currentText());
    if (carrera == 0) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UNA CARRERA"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacion, this);
        return;
    }
    std::optional<int> hipodromo;
    try {
        hipodromo = ClaveHipodromo(conexion_central, Combo_Hipodromo->currentText());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
        return;
    }
    if (!hipodromo) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacion, this);
        return;
    }
    valores.carreraremate = carrera;
    valores.idhipodromoremate = *hipodromo;
    Label_Hipodromo->setText(Combo_Hipodromo->currentText());
    ponerCarrera();
}

void Form_SubastaINT_2T::Btn_Left_Click()
{
    if (valores.carreraremate == 1) {
        ui::msgBox(QStringLiteral("NO SE PUEDE IR MAS ATRAS"), ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion,
                   this);
        return;
    }
    if (valores.idhipodromoremate == 0) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacion, this);
        return;
    }
    --valores.carreraremate;
    ponerCarrera();
}

void Form_SubastaINT_2T::Btn_Right_Click()
{
    if (valores.carreraremate == 0) {
        ui::msgBox(QStringLiteral("DEBE ABRIR UNA CARRERA ANTES DE PASAR A LA SIGUIENTE"), ui::Buttons::Ok,
                   ui::Icon::Critical, TituloValidacion, this);
        return;
    }
    if (valores.idhipodromoremate == 0) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacion, this);
        return;
    }
    if (valores.carreraremate >= 32767)
        return;
    ++valores.carreraremate;
    ponerCarrera();
}

void Form_SubastaINT_2T::ponerCarrera()
{
    LIMPIAR();
    LimpiarTG();
    CargarCarrera();
    Cuadrar();
    Frame_OpenRace->hide();
}

// ---------------------------------------------------------------- board

void Form_SubastaINT_2T::LIMPIAR()
{
    for (int i = 0; i < N; ++i) {
        Text_IdCaballo[i]->clear();
        Label_caballos[i]->clear();
        fijarNumero(i, 0);
        fijarCelda(Text_Tabla1[i], QString());
        fijarCelda(Text_Tabla2[i], QString());
        fijarCelda(Text_Mesa1[i], QString());
        fijarCelda(Text_Mesa2[i], QString());
        fijarCelda(Text_Pote, QString());
        Text_retirado[i]->clear();
        Text_ETI_RET[i]->hide();
    }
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
    Label_carrera->setText(QStringLiteral("Carrera:  ") + QString::number(valores.carreraremate));
    try {
        CargaRemate c = CargarRemate(conexion_central, valores.idhipodromoremate, valores.carreraremate, id_ch_actual,
                                     PorcentajeDeSesion(por_remate_ch));
        valores.fecharemate = c.fecha.toString(QStringLiteral("yyyy-MM-dd"));
        if (c.por_remate)
            por_remate_ch = c.por_remate->aDouble();
        if (c.no_aut_3t)
            valores.noaut3tremate = *c.no_aut_3t;
        carga_ = std::move(c);
    } catch (const std::exception& e) {
        const auto* dbe = dynamic_cast<const db::DbError*>(&e);
        ui::msgBox(QStringLiteral("NO SE PUDO CARGAR LA CARRERA: ") +
                       (dbe ? dbe->message() : QString::fromUtf8(e.what())),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
        return;
    }
    LIMPIAR();
    MostrarCarrera(carga_->estado);
}

void Form_SubastaINT_2T::MostrarCarrera(const EstadoRemate& estado)
{
    const int n = std::min<int>(N, static_cast<int>(estado.filas.size()));
    for (int i = 0; i < n; ++i) {
        const FilaRemate& f = estado.filas[static_cast<std::size_t>(i)];
        Text_Invalidado[i]->setText(QString::number(Codigo(f.invalidado ? EstadoInvalidado::Invalidado
                                                                          : EstadoInvalidado::Valido)));
        Text_IdCaballo[i]->setText(QString::number(f.id_carrera));
        Label_caballos[i]->setText(f.caballo);
        fijarNumero(i, f.nu_caballo);
        fijarCelda(Text_Tabla1[i], f.tabla1 > Monto() ? f.tabla1.textoNumero() : QString());
        fijarCelda(Text_Mesa1[i], f.mesa1);
        fijarCelda(Text_Tabla2[i], f.tabla2 > Monto() ? f.tabla2.textoNumero() : QString());
        fijarCelda(Text_Mesa2[i], f.mesa2);
    }
    if (!estado.filas.empty())
        fijarCelda(Text_Pote, estado.filas.front().pote.textoNumero());
    totalTanda(1);
    totalTanda(2);
}

void Form_SubastaINT_2T::Cuadrar()
{
    Label_carrera->setText(QStringLiteral("Carrera:  ") + QString::number(valores.carreraremate));
    cargada_ = carga_.has_value();
    if (!carga_) {
        // Nothing could be read: the board shows nothing and takes nothing.
        aplicarEstado(false);
        Timer2->stop();
        return;
    }
    const auto& filas = carga_->estado.filas;
    for (int i = 0; i < N && i < static_cast<int>(filas.size()); ++i)
        aplicarRetiro(i, filas[static_cast<std::size_t>(i)].retirado);
    exceso_ = static_cast<int>(filas.size()) > N;
    aplicarEstado(carga_->estado.abierta);
    Timer2->start();
    if (exceso_)
        ui::msgBox(QStringLiteral("LA CARRERA TIENE %1 CABALLOS Y EL TABLERO SOLO %2: SE MUESTRAN LOS PRIMEROS %2 "
                                  "Y EL TABLERO QUEDA BLOQUEADO")
                       .arg(filas.size())
                       .arg(N),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
}

void Form_SubastaINT_2T::aplicarRetiro(int i, bool retirado)
{
    if (retirado) {
        Text_Invalidado[i]->setText(QString::number(Codigo(EstadoInvalidado::Valido)));
        Text_retirado[i]->setText(QString::number(Codigo(EstadoRetiro::Retirado)));
        Text_ETI_RET[i]->setText(QStringLiteral("RETIRADO"));
        ui::setBackColor(Text_ETI_RET[i], Purpura);
        Text_ETI_RET[i]->show();
        Text_ETI_RET[i]->raise();
        return;
    }
    Text_retirado[i]->setText(QString::number(Codigo(EstadoRetiro::Corre)));
    if (Val(Text_Invalidado[i]->text()) == 0) {
        Text_ETI_RET[i]->hide();
        Text_retirado[i]->setText(QString::number(Codigo(EstadoRetiro::Corre)));
    }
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
            c->setReadOnly(bloqueado_);
        Label_numero[i]->setEnabled(!bloqueado_);
    }
    Text_Pote->setReadOnly(bloqueado_);
    valores.cerradoremate = bloqueado_ ? 1 : 0;
}

void Form_SubastaINT_2T::invalidadoCambio(int i)
{
    if (Val(Text_Invalidado[i]->text()) == Codigo(EstadoInvalidado::Invalidado)) {
        Text_ETI_RET[i]->setText(QStringLiteral("INVALIDADO"));
        ui::setBackColor(Text_ETI_RET[i], RojoInvalidado);
        ui::placeTwips(Text_ETI_RET[i], 720, TopFilas + i * PasoFila, AnchoBanner, AltoFila);
        Text_ETI_RET[i]->show();
        Text_ETI_RET[i]->raise();
    } else {
        Text_ETI_RET[i]->hide();
    }
}

void Form_SubastaINT_2T::retiradoCambio(int i)
{
    if (Val(Text_retirado[i]->text()) == Codigo(EstadoRetiro::Retirado)) {
        ui::placeTwips(Text_ETI_RET[i], 720, TopFilas + i * PasoFila, AnchoBanner, AltoFila);
        Text_ETI_RET[i]->show();
        Text_ETI_RET[i]->raise();
        for (QLineEdit* c : {Text_Tabla1[i], Text_Tabla2[i], Text_Mesa1[i], Text_Mesa2[i]})
            c->clear();
        Text_Tabla1[i]->setEnabled(false);
        Text_Tabla2[i]->setEnabled(false);
        return;
    }
    Text_Tabla1[i]->setEnabled(true);
    Text_Tabla2[i]->setEnabled(true);
    if (Text_Invalidado[i]->text().isEmpty()) {
        Text_ETI_RET[i]->hide();
        if (Text_retirado[i]->text() != QLatin1String("0"))
            Text_retirado[i]->setText(QStringLiteral("0"));
    }
}

void Form_SubastaINT_2T::casaResaltada(int tanda, int i)
{
    QLineEdit* comprador = tanda == 1 ? Text_Mesa1[i] : Text_Mesa2[i];
    QLineEdit* puja = tanda == 1 ? Text_Tabla1[i] : Text_Tabla2[i];
    ui::setBackColor(puja, CompradorCasa(comprador->text()) ? AmarilloClaro : Blanco);
}

std::vector<QString> Form_SubastaINT_2T::textos(const std::array<QLineEdit*, N>& celdas)
{
    std::vector<QString> t;
    for (QLineEdit* c : celdas)
        t.push_back(c->text());
    return t;
}

void Form_SubastaINT_2T::totalTanda(int tanda)
{
    const auto total = TotalTanda(textos(tanda == 1 ? Text_Tabla1 : Text_Tabla2), PorcentajeDeSesion(por_remate_ch));
    if (total)
        (tanda == 1 ? text_total_t1 : text_total_t2)->setText(*total);
}

void Form_SubastaINT_2T::Calcular_Tabla1()
{
    if (const auto t = TotalTandaRedondeado(textos(Text_Tabla1), PorcentajeDeSesion(por_remate_ch)))
        text_total_t1->setText(*t);
}

void Form_SubastaINT_2T::Calcular_Tabla2()
{
    if (const auto t = TotalTandaRedondeado(textos(Text_Tabla2), PorcentajeDeSesion(por_remate_ch)))
        text_total_t2->setText(*t);
}

void Form_SubastaINT_2T::Calcular()
{
    if (const auto t = TotalTablero(text_total_t1->text(), text_total_t2->text(), Text_Pote->text()))
        Text_TotalTabla->setText(*t);
}

void Form_SubastaINT_2T::fijarCelda(QLineEdit* celda, const QString& texto)
{
    celda->setText(texto);
    guardados_[celda] = texto;
}

QString Form_SubastaINT_2T::guardado(const QLineEdit* celda) const
{
    const auto it = guardados_.find(celda);
    return it == guardados_.end() ? QString() : it->second;
}

void Form_SubastaINT_2T::refrescarCelda(QLineEdit* celda, const QString& texto)
{
    // A cell being typed in, or holding a change not stored yet, keeps it.
    if (celda->hasFocus() || celda->text() != guardado(celda) || celda->text() == texto) {
        if (celda->text() == texto)
            guardados_[celda] = texto;
        return;
    }
    fijarCelda(celda, texto);
}

std::optional<ClaveCarrera> Form_SubastaINT_2T::carreraMostrada() const
{
    if (!cargada_ || !carga_)
        return std::nullopt;
    return ClaveCarrera{carga_->fecha, valores.idhipodromoremate, valores.carreraremate};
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
    const int n = std::min<int>(N, static_cast<int>(e.filas.size()));
    for (int i = 0; i < n; ++i) {
        const FilaRemate& f = e.filas[static_cast<std::size_t>(i)];
        if (Text_IdCaballo[i]->text() != QString::number(f.id_carrera))
            continue;  // not the row the board shows there
        const bool retirado = Val(Text_retirado[i]->text()) == Codigo(EstadoRetiro::Retirado);
        if (f.retirado != retirado)
            aplicarRetiro(i, f.retirado);
        if (f.retirado)
            continue;
        const bool invalidado = Val(Text_Invalidado[i]->text()) == Codigo(EstadoInvalidado::Invalidado);
        if (f.invalidado != invalidado)
            Text_Invalidado[i]->setText(QString::number(Codigo(f.invalidado ? EstadoInvalidado::Invalidado
                                                                               : EstadoInvalidado::Valido)));
        refrescarCelda(Text_Tabla1[i], f.tabla1 > Monto() ? f.tabla1.textoNumero() : QString());
        refrescarCelda(Text_Mesa1[i], f.mesa1);
        refrescarCelda(Text_Tabla2[i], f.tabla2 > Monto() ? f.tabla2.textoNumero() : QString());
        refrescarCelda(Text_Mesa2[i], f.mesa2);
    }
    if (!e.filas.empty()) {
        refrescarCelda(Text_Pote, e.filas.front().pote.textoNumero());
        aplicarEstado(e.abierta);
    }
    refrescando_ = false;
}

// ---------------------------------------------------------------- menu actions

void Form_SubastaINT_2T::cpm_Click()
{
    const QDateTime ahora = Reloj();
    if (bloqueo.hasta.isValid() && ahora < bloqueo.hasta) {
        const qint64 minutos = (ahora.secsTo(bloqueo.hasta) + 59) / 60;
        ui::msgBox(QStringLiteral("EL CAMBIO DE PORCENTAJE ESTÁ BLOQUEADO POR CLAVES ERRADAS. INTENTE DE NUEVO EN %1 "
                                  "MINUTO(S)")
                       .arg(minutos),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Seguridad del Sistema"), this);
        return;
    }
    if (ui::msgBox(QStringLiteral(" ¿Quiere cambiar el porcentaje del remate?"), ui::Buttons::YesNo,
                   ui::Icon::Question, QStringLiteral("confirmar"), this) != ui::Answer::Yes)
        return;
    const QString clave = ui::inputBox(QStringLiteral("Ingrese la clave de seguridad "),
                                       QStringLiteral("Seguridad del Sistema"), QString(), this);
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
        if (++bloqueo.fallos >= IntentosClave) {
            bloqueo.fallos = 0;
            bloqueo.hasta = Reloj().addSecs(MinutosBloqueo * 60);
            ui::msgBox(QStringLiteral("CLAVE ERRADA %1 VECES: EL CAMBIO DE PORCENTAJE QUEDA BLOQUEADO POR %2 MINUTOS")
                           .arg(IntentosClave)
                           .arg(MinutosBloqueo),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Seguridad del Sistema"), this);
        }
        return;
    }
    bloqueo.fallos = 0;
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
    por_remate_ch = porcentaje->aDouble();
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
    if (valores.cerradoremate == 1) {
        ui::msgBox(cerrada, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
        return;
    }
    qlonglong cambiadas = 0;
    try {
        cambiadas = ComprarTodosParaCasa(conexion_central, *carrera, id_ch_actual);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("NO SE GUARDÓ LA COMPRA DE LA CASA: ") + e.message(), ui::Buttons::Ok,
                   ui::Icon::Critical, TituloValidacion, this);
        return;
    }
    if (cambiadas == 0) {
        // Closed meanwhile, or no horse runs: the board shows what is stored.
        Timer2_Timer();
        if (valores.cerradoremate == 1)
            ui::msgBox(cerrada, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacion, this);
        return;
    }
    for (int i = 0; i < N; ++i) {
        if (Text_IdCaballo[i]->text().isEmpty() ||
            Val(Text_retirado[i]->text()) == Codigo(EstadoRetiro::Retirado) ||
            Val(Text_Invalidado[i]->text()) == Codigo(EstadoInvalidado::Invalidado))
            continue;
        fijarCelda(Text_Mesa1[i], CompradorCasaTexto);
        fijarCelda(Text_Mesa2[i], CompradorCasaTexto);
    }
}
