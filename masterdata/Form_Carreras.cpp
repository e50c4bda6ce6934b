/*
 * Builds the window where horses are entered into races and races are maintained, and turns its
 * clicks and keys into calls on conexion_central. Enter carries a name from Text_caballo through
 * Text_CaballoSel and Text_nucab to Boton_Aceptar, which validates the entry, saves it and
 * refreshes both halves of the window. The left-hand date and race feed the 26 rows, where horses
 * are scratched, renamed or deleted; the right-hand pair feeds its own grid, and both share one
 * racetrack list. filas_ remembers which horse each row shows, so MostrarCarrera must refill it
 * whenever the labels are refilled.
 */
#include "masterdata/Form_Carreras.h"
#include "platform/ui/Controls.h"
#include "platform/ui/SubWindow.h"

#include "core/FiltrosTeclado.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>
#include <memory>

namespace {

const QString kTituloFallo = QStringLiteral("Mantenimiento de Carreras");

// Colours are written blue, green, red from the high byte down, the order ui::colorBgr expects:
// 0x000000FF is pure red and 0x0080FFFF is a light yellow (red FF, green FF, blue 80). A value
// copied from an HTML colour needs its outer bytes swapped.
constexpr quint32 kBlanco = 0x00FFFFFF;
constexpr quint32 kNegro = 0x00000000;
constexpr quint32 kRojo = 0x000000FF;
// Text on the scratched horse's red: black reads there, white does not.
constexpr quint32 kTextoEnRojo = kNegro;
// The scratch buttons' "R": a red dark enough to read on their light grey.
constexpr quint32 kRojoOscuro = 0x000000C0;
constexpr quint32 kMorado = 0x00400040;
constexpr quint32 kAmarillo = 0x0080FFFF;
constexpr quint32 kRosado = 0x008080FF;

// A command button whose caption wraps over several lines, as the design's
// tall square buttons show theirs.
class BotonVariasLineas : public QPushButton {
public:
    BotonVariasLineas(const QString& texto, QWidget* padre) : QPushButton(texto, padre)
    {
        // The class has no Q_OBJECT and is local to this source, so a cast by name is not possible
        // elsewhere; the dynamic property lets code that holds a plain QWidget recognise such a
        // button.
        setProperty("textoEnVariasLineas", true);
    }

protected:
    // Draws in two passes: the style paints the button with its caption emptied, so the frame,
    // hover and pressed looks stay native, and then the caption is painted over it with wrapping,
    // which the style's own button text does not do.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        p.drawControl(QStyle::CE_PushButton, opt);
        // Disabled: a dark grey, lighter than the black of an enabled
        // caption yet readable on the pink, whether the style pales it or not.
        p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : QColor(0x38, 0x38, 0x38));
        // Whole words per line; a word wider than the button breaks anywhere.
        const QRect area = rect().adjusted(4, 4, -4, -4);
        const int flags = Qt::AlignCenter | Qt::TextWordWrap;
        // With word wrap alone, a word longer than the line makes the measured rectangle wider
        // than the area. That is the sign to break inside words instead; otherwise the ends of the
        // long word would be cut off.
        const QRect necesaria = fontMetrics().boundingRect(area, flags, text());
        p.drawText(area, necesaria.width() > area.width() ? (Qt::AlignCenter | Qt::TextWrapAnywhere) : flags, text());
    }
};

// Makes a bold caption of a fixed height of 240 twips. The parent owns the label, so the returned
// pointer needs no delete and stays valid as long as the parent does.
QLabel* Rotulo(QWidget* padre, const QString& texto, int x, int y, int ancho, quint32 color)
{
    auto* l = new QLabel(texto, padre);
    l->setFont(ui::designFont(QStringLiteral("Verdana"), 9.75, true));
    ui::setForeColor(l, color);
    ui::placeTwips(l, x, y, ancho, 240);
    return l;
}

// A panel of the design: filled, with an optional white border of width 2.
QFrame* Panel(QWidget* padre, int x, int y, int ancho, int alto, std::optional<quint32> relleno, bool borde)
{
    // The panel is only a backdrop: the fields drawn over it are its siblings, not its children.
    // Keep it so, because the "QFrame" selector below would also reach child labels, QLabel being
    // derived from QFrame, and give them the fill and border.
    auto* f = new QFrame(padre);
    ui::placeTwips(f, x, y, ancho, alto);
    QString estilo;
    if (relleno) {
        const QColor c = ui::colorBgr(*relleno);
        estilo += QStringLiteral("background-color: %1;").arg(c.name());
    } else {
        estilo += QStringLiteral("background: transparent;");
    }
    if (borde)
        estilo += QStringLiteral("border: 2px solid white;");
    f->setStyleSheet(QStringLiteral("QFrame { %1 }").arg(estilo));
    // A panel without fill is just an outline, so mouse events pass through it to whatever lies
    // beneath; a filled panel takes them itself.
    f->setAttribute(Qt::WA_TransparentForMouseEvents, !relleno.has_value());
    return f;
}

// Makes an editable list that starts with nothing chosen and no text. Adding entries to an empty
// combo box selects the first one, which is why the index is put back to -1 afterwards.
QComboBox* Lista(QWidget* padre, const QStringList& elementos, const QFont& fuente)
{
    auto* c = ui::editableCombo(padre);
    c->addItems(elementos);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    c->setFont(fuente);
    return c;
}

// Gives the whole numbers from desde to hasta, both included, padded with zeros to ancho digits.
// Numeros(1, 15, 1) gives "1" to "15", and Numeros(1, 23, 2) gives "01" to "23"; a number longer
// than ancho is not cut.
QStringList Numeros(int desde, int hasta, int ancho)
{
    QStringList l;
    for (int i = desde; i <= hasta; ++i)
        l << QStringLiteral("%1").arg(i, ancho, 10, QLatin1Char('0'));
    return l;
}

}  // namespace

Form_Carreras::Form_Carreras(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Carreras"));
    setWindowTitle(QStringLiteral("IINGRESO DE CARRERAS"));
    // Closing the window destroys the form, so a pointer kept elsewhere is dangling once the close
    // has been processed.
    setAttribute(Qt::WA_DeleteOnClose);
    ui::setBackColor(this, kBlanco);
    resize(ui::twipsToPixels(15135), ui::twipsToPixels(9960));
    crearControles();
}

// Creates the controls, then colours them, then connects the events and sets the tab order. The
// starting texts and entries are set before the connections exist, so building the window runs no
// handler and reads no race. Among siblings a later control lies above an earlier one, so creation
// order is also drawing order.
void Form_Carreras::crearControles()
{
    // Parent of the visible controls, so that Form_Load can hand this single frame to CentrarFrame
    // and everything moves with it.
    Frame_Principal = new QFrame(this);
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    ui::placeTwips(Frame_Principal, 0, 0, 15015, 9840);
    ui::setBackColor(Frame_Principal, kMorado);
    QWidget* f = Frame_Principal;

    // Decoration first, so that it lies behind the fields.
    Shape_Carrera = Panel(f, 4680, 240, 2175, 3495, kAmarillo, false);
    Shape_Derecha = Panel(f, 7200, 240, 7575, 4320, std::nullopt, true);
    Shape_Caballo = Panel(f, 240, 3840, 6615, 735, kMorado, true);

    const QFont tnr14b = ui::designFont(QStringLiteral("Times New Roman"), 14.25, true);
    const QFont tnr14 = ui::designFont(QStringLiteral("Times New Roman"), 14.25, false);
    const QFont tnr12b = ui::designFont(QStringLiteral("Times New Roman"), 12, true);

    Label1[7] = Rotulo(f, QStringLiteral("Hipodromo"), 240, 0, 4335, kBlanco);
    Combo_Hipodromo = Lista(f, {}, tnr14);
    Combo_Hipodromo->setObjectName(QStringLiteral("Combo_Hipodromo"));
    ui::placeTwips(Combo_Hipodromo, 240, 240, 4335, 435);
    ui::setBackColor(Combo_Hipodromo, 0x00C0FFFF);

    Text_caballo = new QLineEdit(f);
    Text_caballo->setObjectName(QStringLiteral("Text_caballo"));
    Text_caballo->setFont(tnr14b);
    Text_caballo->setMaxLength(LargoNombreCaballo);
    ui::placeTwips(Text_caballo, 240, 1080, 4335, 360);
    Label1[4] = Rotulo(f, QStringLiteral("Caballo"), 240, 1470, 4335, kBlanco);

    DataGrid_Carrera = new ui::DataGrid(f);
    DataGrid_Carrera->setObjectName(QStringLiteral("DataGrid_Carrera"));
    ui::placeTwips(DataGrid_Carrera, 240, 1800, 4335, 1935);

    Label1[2] = Rotulo(f, QStringLiteral("Fecha"), 5040, 240, 1575, kNegro);
    DTPicker1 = new QDateEdit(f);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui::placeTwips(DTPicker1, 5040, 480, 1575, 375);

    Label1[3] = Rotulo(f, QStringLiteral("Carrera"), 5040, 1080, 1575, kNegro);
    Combo_Carreras = Lista(f, Numeros(1, 15, 1), tnr12b);
    Combo_Carreras->setObjectName(QStringLiteral("Combo_Carreras"));
    ui::placeTwips(Combo_Carreras, 5040, 1320, 1575, 405);

    // The post time: hour and minute, typed or chosen; only digits.
    Label1[8] = Rotulo(f, QStringLiteral("Hora"), 5040, 2160, 1575, kNegro);
    // Midnight's "00" is appended after "23", so the list runs from 01 to 23 and ends with 00. The
    // text set next is only a starting value; Boton_Aceptar_Click reads the text and not the
    // current entry.
    Combo_Tiempo[0] = Lista(f, Numeros(1, 23, 2) << QStringLiteral("00"), tnr12b);
    Combo_Tiempo[0]->setEditText(QStringLiteral("12"));
    ui::placeTwips(Combo_Tiempo[0], 5040, 2400, 735, 405);
    Combo_Tiempo[1] = Lista(f, Numeros(1, 59, 2), tnr12b);
    Combo_Tiempo[1]->setEditText(QStringLiteral("00"));
    ui::placeTwips(Combo_Tiempo[1], 5760, 2400, 735, 405);
    for (int k = 0; k < 2; ++k) {
        Combo_Tiempo[k]->setObjectName(QStringLiteral("Combo_Tiempo(%1)").arg(k));
        // The validator limits the shape, not the range: up to two digits, or none. "75" can be
        // typed as minutes here and is refused later, when Boton_Aceptar_Click checks the limit of
        // 59.
        Combo_Tiempo[k]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), Combo_Tiempo[k]));
        AplicarFiltro(Combo_Tiempo[k]->lineEdit(), SoloNumeros, AvisosTeclado::Hora);
    }

    Text_CaballoSel = new QLineEdit(f);
    Text_CaballoSel->setObjectName(QStringLiteral("Text_CaballoSel"));
    Text_CaballoSel->setFont(tnr14b);
    Text_CaballoSel->setMaxLength(LargoNombreCaballo);
    ui::placeTwips(Text_CaballoSel, 360, 3960, 3735, 360);
    Label1[1] = Rotulo(f, QStringLiteral("Caballo Seleccionado"), 360, 4320, 3735, kBlanco);

    Text_nucab = new QLineEdit(f);
    Text_nucab->setObjectName(QStringLiteral("Text_nucab"));
    Text_nucab->setFont(tnr14b);
    Text_nucab->setAlignment(Qt::AlignCenter);
    ui::placeTwips(Text_nucab, 4200, 3960, 1095, 360);
    Label1[6] = Rotulo(f, QStringLiteral("Nº Cab"), 4200, 4320, 1095, kBlanco);

    Boton_Aceptar = new QPushButton(f);
    Boton_Aceptar->setObjectName(QStringLiteral("Boton_Aceptar"));
    Boton_Aceptar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Boton_Aceptar->setToolTip(QStringLiteral("GUARDAR EL CABALLO"));
    // Stays disabled until there is something to save: Enter in Text_caballo or Text_nucab enables
    // it, and so does Text_CaballoSel receiving the focus with a name already in it.
    Boton_Aceptar->setEnabled(false);
    ui::placeTwips(Boton_Aceptar, 5400, 3960, 615, 495);
    Command1 = new QPushButton(f);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    Command1->setToolTip(QStringLiteral("ELIMINAR EL CABALLO"));
    Command1->setEnabled(false);
    ui::placeTwips(Command1, 6120, 3960, 615, 495);

    Label1[0] = Rotulo(f, QStringLiteral("Fecha"), 7440, 240, 1455, kBlanco);
    DTPicker2 = new QDateEdit(f);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    DTPicker2->setCalendarPopup(true);
    DTPicker2->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui::placeTwips(DTPicker2, 7440, 480, 1455, 375);
    Label1[5] = Rotulo(f, QStringLiteral("Carrera"), 9240, 240, 1455, kBlanco);
    Combo_Carreras2 = Lista(f, Numeros(1, 15, 1), tnr12b);
    Combo_Carreras2->setObjectName(QStringLiteral("Combo_Carreras2"));
    ui::placeTwips(Combo_Carreras2, 9240, 480, 1455, 405);

    DataGrid_Carrera2 = new ui::DataGrid(f);
    DataGrid_Carrera2->setObjectName(QStringLiteral("DataGrid_Carrera2"));
    ui::placeTwips(DataGrid_Carrera2, 7440, 1560, 7215, 2775);

    const QFont botones = ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    // Shared look for the pink maintenance buttons. The lambda captures the frame and the font by
    // reference, so it must not outlive this method.
    auto comando = [&](const QString& nombre, const QString& texto, int x, int y, int ancho, int alto) {
        auto* b = new BotonVariasLineas(texto, f);
        b->setObjectName(nombre);
        b->setFont(botones);
        ui::setBackColor(b, kRosado);
        ui::placeTwips(b, x, y, ancho, alto);
        return b;
    };
    Command6 = comando(QStringLiteral("Command6"), QStringLiteral("Eliminar Carrera"), 13320, 600, 1095, 495);
    Command3 = comando(QStringLiteral("Command3"), QStringLiteral("Borrar Carreras Viejas"), 13320, 4800, 1095, 1095);
    Command4 = comando(QStringLiteral("Command4"), QStringLiteral("Borrar Remates,BTy DS"), 13320, 6000, 1095, 1095);
    Command5 = comando(QStringLiteral("Command5"), QStringLiteral("Borrar Boletos Viejos"), 13320, 7200, 1095, 1095);
    Command5->setEnabled(false);

    Bton_Salir = new QPushButton(f);
    Bton_Salir->setObjectName(QStringLiteral("Bton_Salir"));
    Bton_Salir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Bton_Salir->setIconSize(QSize(40, 40));
    Bton_Salir->setToolTip(QStringLiteral("SALIR"));
    ui::placeTwips(Bton_Salir, 13320, 8400, 1095, 1065);

    // The 26 horse rows: 0 to 12 on the left, 13 to 25 on the right.
    Label_numero = ui::makeControlArray<QLineEdit, Filas>(f, QStringLiteral("Label_numero"));
    Label_caballos = ui::makeControlArray<QLineEdit, Filas>(f, QStringLiteral("Label_caballos"));
    Bton_Ret = ui::makeControlArray<QToolButton, Filas>(f, QStringLiteral("Bton_Ret"));
    Bton_Eliminar = ui::makeControlArray<QToolButton, Filas>(f, QStringLiteral("Bton_Eliminar"));
    for (int i = 0; i < Filas; ++i) {
        const bool izquierda = i < 13;
        // The two columns share the same heights. Row 2 is on the left at 4920 + 360 * 2 = 5640,
        // and row 15 is on the right at the same 5640, since 15 % 13 is also 2.
        const int y = 4920 + 360 * (i % 13);
        QLineEdit* n = Label_numero[i];
        // The number is for display only: it cannot be edited, and with no focus policy neither
        // Tab nor a click stops on it, so the keyboard goes from name to name.
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
        n->setAlignment(Qt::AlignCenter);
        n->setFont(tnr12b);
        ui::setBackColor(n, 0x00808000);
        ui::setForeColor(n, kBlanco);
        ui::placeTwips(n, izquierda ? 360 : 6720, y, 495, 375);
        QLineEdit* c = Label_caballos[i];
        c->setFont(tnr12b);
        c->setMaxLength(LargoNombreCaballo);
        ui::setBackColor(c, kBlanco);
        ui::setForeColor(c, kNegro);
        ui::placeTwips(c, izquierda ? 840 : 7200, y, 4815, 375);
        // The filter on the name field leads to Label_caballos_KeyPress, and the one on the
        // scratch button catches the double click, for which QToolButton has no signal of its own.
        c->installEventFilter(this);
        QToolButton* r = Bton_Ret[i];
        r->setText(QStringLiteral("R"));
        r->setToolTip(QStringLiteral("Reritar"));
        r->setFont(tnr12b);
        ui::setForeColor(r, kRojoOscuro);
        ui::placeTwips(r, izquierda ? 5640 : 12000, y, 375, 375);
        r->installEventFilter(this);
        QToolButton* e = Bton_Eliminar[i];
        e->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        e->setToolTip(QStringLiteral("Eliminar"));
        ui::placeTwips(e, izquierda ? 6240 : 12600, y, 375, 375);
        // The row index is captured by value, so each button keeps its own number after the loop
        // has moved on.
        connect(r, &QToolButton::clicked, this, [this, i] { Bton_Ret_Click(i); });
        connect(e, &QToolButton::clicked, this, [this, i] { Bton_Eliminar_Click(i); });
    }

    for (QLabel* l : {Label1[2], Label1[3], Label1[8]})
        l->raise();  // on the yellow panel
    // Fields, lists and grids are white with black text (the frame's colour
    // is not theirs); buttons light grey.
    for (QWidget* c : std::initializer_list<QWidget*>{Text_caballo, DataGrid_Carrera, DTPicker1, Combo_Carreras,
                                                       Combo_Tiempo[0], Combo_Tiempo[1], Text_CaballoSel, Text_nucab,
                                                       DTPicker2, Combo_Carreras2, DataGrid_Carrera2}) {
        ui::setBackColor(c, kBlanco);
        ui::setForeColor(c, kNegro);
    }
    ui::setForeColor(Combo_Hipodromo, kNegro);
    for (QWidget* b : std::initializer_list<QWidget*>{Boton_Aceptar, Command1, Bton_Salir})
        ui::setBackColor(b, GrisBoton);
    for (int i = 0; i < Filas; ++i) {
        ui::setBackColor(Bton_Ret[i], GrisBoton);
        ui::setBackColor(Bton_Eliminar[i], GrisBoton);
    }
    for (QPushButton* b : {Command6, Command3, Command4, Command5})
        ui::setForeColor(b, kNegro);

    // Events.
    ui::attachFocusColors(Combo_Hipodromo, kAmarillo, kBlanco);
    // The racetrack list is read when it receives the focus, not here; the empty second handler
    // means that nothing happens when the focus leaves.
    ui::onFocusChange(Combo_Hipodromo, [this] { Combo_Hipodromo_GotFocus(); }, {});
    AplicarFiltro(Text_caballo, SoloLetrasNumerosMayusculas, AvisosTeclado::NombreCaballo);
    Text_caballo->installEventFilter(this);  // after the filter: sees Enter first
    ui::attachFocusColors(Text_caballo, kAmarillo, kBlanco);
    connect(Text_caballo, &QLineEdit::textChanged, this, [this] { Text_caballo_Change(); });
    ui::attachFocusColors(DataGrid_Carrera, kAmarillo, kBlanco);
    connect(DataGrid_Carrera, &ui::DataGrid::rowClicked, this, &Form_Carreras::DataGrid_Carrera_Click);
    DataGrid_Carrera->installEventFilter(this);
    ui::attachFocusColors(Text_CaballoSel, kAmarillo, kBlanco);
    ui::onFocusChange(Text_CaballoSel, [this] { Text_CaballoSel_GotFocus(); }, {});
    Text_CaballoSel->installEventFilter(this);
    Text_nucab->installEventFilter(this);
    connect(Boton_Aceptar, &QPushButton::clicked, this, &Form_Carreras::Boton_Aceptar_Click);
    // Enter (as well as the space bar) presses the button while it has the
    // focus, as it does after Enter on the horse number.
    Boton_Aceptar->setAutoDefault(true);
    // Typing in the race list (or the program setting its text) is its
    // change; choosing an entry of the list moves the current entry before
    // the text follows, and is its click only. A typed text that names an
    // entry is taken as that entry when the list is left or opened, without
    // a text change: that is no click.
    struct EstadoLista {
        int entrada = -1;
        bool elegida = false;     // the text followed a new current entry
        bool confirmada = false;  // the current entry moved without its text
    };
    // The three lambdas below share this state. Each holds a copy of the shared pointer, so it
    // lives as long as the connections do, well after this method has returned.
    auto lista = std::make_shared<EstadoLista>();
    lista->entrada = Combo_Carreras->currentIndex();
    // Compares the combo's index with the last one recorded. Choosing "5" in a fresh list moves
    // the index from -1 to 4 before the text changes, so 4 != -1 marks a choice. Typing "5" leaves
    // the index at -1, so it counts as a change.
    connect(Combo_Carreras, &QComboBox::editTextChanged, this, [this, lista] {
        if (Combo_Carreras->currentIndex() != lista->entrada)
            lista->elegida = true;
        else
            Combo_Carreras_Change();
    });
    // Runs after the text change, if there was one. After a choice elegida is set, so confirmada
    // becomes false and the click goes ahead. When a typed "5" is matched on leaving the list, the
    // index goes to 4 with elegida still false, so confirmada becomes true and the next activation
    // is skipped.
    connect(Combo_Carreras, &QComboBox::currentIndexChanged, this, [lista](int i) {
        lista->entrada = i;
        lista->confirmada = !lista->elegida;
        lista->elegida = false;
    });
    // The flag is used up here, so it silences one activation only. Choosing the entry that is
    // already current changes neither index nor text, leaves confirmada false, and so reads the
    // race again.
    connect(Combo_Carreras, &QComboBox::activated, this, [this, lista] {
        const bool confirmada = lista->confirmada;
        lista->confirmada = false;
        if (!confirmada)
            Combo_Carreras_Click();
    });
    // The right-hand list needs no such tracking, because its change and its click both do the
    // same complete reload of the grid.
    connect(Combo_Carreras2, &QComboBox::editTextChanged, this, [this] { Combo_Carreras2_Change(); });
    connect(Combo_Carreras2, &QComboBox::activated, this, [this] { Combo_Carreras2_Click(); });
    connect(Command1, &QPushButton::clicked, this, &Form_Carreras::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_Carreras::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form_Carreras::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form_Carreras::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form_Carreras::Command6_Click);
    connect(Bton_Salir, &QPushButton::clicked, this, &Form_Carreras::Bton_Salir_Click);

    // The order follows the entry of a horse, from the racetrack to the save button. The pairs
    // form a chain, each starting where the last one ended; a new field has to split one pair into
    // two or the chain breaks.
    setTabOrder(Combo_Hipodromo, Text_caballo);
    setTabOrder(Text_caballo, DataGrid_Carrera);
    setTabOrder(DataGrid_Carrera, DTPicker1);
    setTabOrder(DTPicker1, Combo_Carreras);
    setTabOrder(Combo_Carreras, Combo_Tiempo[0]);
    setTabOrder(Combo_Tiempo[0], Combo_Tiempo[1]);
    setTabOrder(Combo_Tiempo[1], Text_CaballoSel);
    setTabOrder(Text_CaballoSel, Text_nucab);
    setTabOrder(Text_nucab, Boton_Aceptar);
}

void Form_Carreras::Form_Load()
{
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    CentrarFrame(Frame_Principal);
    // Giving the focus to the racetrack list also fills it, through Combo_Hipodromo_GotFocus.
    Combo_Hipodromo->setFocus();
}

// A window can be shown many times, for instance after being minimised; maximizada_ is handed over
// so that the maximising happens only the first time.
void Form_Carreras::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // A child of the main window, shown maximised.
    ui::maximizeSubWindowOnce(this, maximizada_, false);
}

// ---------------------------------------------------------------- helpers

ClaveCarrera Form_Carreras::carreraIzquierda()
{
    // The key of the race being entered, read afresh from the controls at each call. The
    // racetrack's name is looked up in the database, so this can throw db::DbError as well as cost
    // a query; a race text that is no positive number ends up as a value that Boton_Aceptar_Click
    // refuses.
    ClaveCarrera c;
    c.fecha = DTPicker1->date();
    c.carrera = LeerEnteroPositivo(Combo_Carreras->currentText());
    c.id_hipodromo = ClaveHipodromo(conexion_central, Combo_Hipodromo->currentText());
    return c;
}

ClaveCarrera Form_Carreras::carreraDerecha()
{
    // Same key for the right-hand grid. Date and race have their own controls, but the racetrack
    // comes from the one shared list, so changing it affects both sides.
    ClaveCarrera c;
    c.fecha = DTPicker2->date();
    c.carrera = LeerEnteroPositivo(Combo_Carreras2->currentText());
    c.id_hipodromo = ClaveHipodromo(conexion_central, Combo_Hipodromo->currentText());
    return c;
}

void Form_Carreras::mostrarFallo(const QString& accion, const QString& detalle)
{
    // For failures that arrive as exceptions: accion says in the user's terms what did not happen,
    // and detalle carries the database's own message below it.
    ui::msgBox(accion + QStringLiteral("\n\n") + detalle, ui::Buttons::Ok, ui::Icon::Critical, kTituloFallo, this);
}

// Reports the outcome of a write and tells the caller whether to go on: true only for
// Desenlace::Hecho. A caller that gets false must not refresh or announce success. The three texts
// fill in the message: what was being done, how it would have ended, and what to check before
// trying again.
bool Form_Carreras::avisarEscritura(const ResultadoEscritura& r, const QString& alHacer, const QString& quedo,
                                    const QString& revise)
{
    AvisarEscritura(r, TextosMaestro(kTituloFallo, alHacer, quedo, revise), this);
    return r.desenlace == Desenlace::Hecho;
}

// Shows what is wrong and then puts the cursor in the field to correct, with its content selected
// for overtyping. A null campo gives the message alone. The focus moves after the box is closed,
// since an open box holds the focus itself.
void Form_Carreras::avisoValidacion(const QString& texto, QWidget* campo)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
    if (campo)
        ui::focusAndSelect(campo);
}

void Form_Carreras::limpiarTextCaballo()
{
    if (Text_caballo->text().isEmpty())
        Text_caballo_Change();  // no change to report, the search runs all the same
    else
        Text_caballo->clear();
}

// Receives the events of the watched controls before they do. Returning true swallows the event,
// and returning false lets the control handle it as usual.
bool Form_Carreras::eventFilter(QObject* obj, QEvent* ev)
{
    // Qt delivers the second press of a double click as this event. The first click has already
    // run Bton_Ret_Click, so a double click scratches the horse and then reinstates it. Swallowing
    // the event keeps the button from going down again, so its second release emits no further
    // click.
    if (ev->type() == QEvent::MouseButtonDblClick) {
        const int i = ui::indexOf(Bton_Ret, obj);
        if (i >= 0 && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
            Bton_Ret_DblClick(i);
            return true;
        }
        return QWidget::eventFilter(obj, ev);
    }
    if (ev->type() != QEvent::KeyPress)
        return QWidget::eventFilter(obj, ev);
    const int codigo = CodigoTecla(static_cast<QKeyEvent*>(ev));
    // A negative code marks a key that has no character code for these handlers, so it goes on to
    // the control untouched.
    if (codigo < 0)
        return false;
    int resultado = codigo;
    if (obj == Text_caballo)
        resultado = Text_caballo_KeyPress(codigo);
    else if (obj == DataGrid_Carrera)
        resultado = DataGrid_Carrera_KeyPress(codigo);
    else if (obj == Text_CaballoSel)
        resultado = Text_CaballoSel_KeyPress(codigo);
    else if (obj == Text_nucab)
        resultado = Text_nucab_KeyPress(codigo);
    else if (const int i = ui::indexOf(Label_caballos, obj); i >= 0)
        resultado = Label_caballos_KeyPress(i, codigo);
    // The key handlers return 0 for a key they have dealt with. Only that zero counts: another
    // value lets the original key through, and returning a different code does not change what is
    // typed.
    return resultado == 0;
}

// ---------------------------------------------------------------- entering horses

void Form_Carreras::Bton_Salir_Click() { close(); }

// Runs however the window is closed, by its button or by its frame, so the main menu is restored
// in either case.
void Form_Carreras::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    QWidget::closeEvent(ev);
}

void Form_Carreras::Combo_Hipodromo_GotFocus()
{
    // The text is saved first because clear() below empties the edit field too. The names are read
    // before the list is touched, so after a failed read the old list and the old choice are still
    // there.
    const QString texto = Combo_Hipodromo->currentText();
    QStringList nombres;
    try {
        nombres = NombresHipodromosActivos(conexion_central);
    } catch (const db::DbError& e) {
        mostrarFallo(QStringLiteral("No se pudo leer la lista de hipódromos."), e.message());
        return;
    }
    nombres << QStringLiteral("TODOS");
    Combo_Hipodromo->clear();
    Combo_Hipodromo->addItems(nombres);
    // The racetrack already chosen stays chosen.
    Combo_Hipodromo->setCurrentIndex(-1);
    // The text is restored without its index, which stays at -1 even when the name is in the list.
    // Code that needs the racetrack must therefore read currentText() and not currentIndex().
    Combo_Hipodromo->setEditText(texto);
}

// Searches again at each change of the typed name and shows the matches. The first match becomes
// caballo_seleccionado; with no match the variable keeps its earlier value, and
// Text_CaballoSel_GotFocus looks at whether it is empty.
void Form_Carreras::Text_caballo_Change()
{
    try {
        const RecordsetPtr rs = BuscarCaballos(conexion_central, Text_caballo->text());
        DataGrid_Carrera->setRecordset(rs);
        DataGrid_Carrera->setCaptions({QStringLiteral(" CABALLO ")});
        DataGrid_Carrera->setColumnAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        DataGrid_Carrera->setColumnWidthTwips(0, 3975);
        if (rs->recordCount() > 0)
            caballo_seleccionado = rs->at(0, 0).toString();
    } catch (const db::DbError& e) {
        mostrarFallo(QStringLiteral("No se pudo buscar el nombre del caballo."), e.message());
    }
}

int Form_Carreras::Text_caballo_KeyPress(int KeyAscii)
{
    // The other keys pass the filter of letters, digits and upper case.
    if (KeyAscii != 13)
        return KeyAscii;
    // Enter takes the name as typed, even if the grid shows matches, which is how a new name gets
    // in. To take a match instead, the user picks it in the grid.
    Text_CaballoSel->setText(Text_caballo->text());
    try {
        // Only a proposal, which can be overtyped in Text_nucab. If the race cannot be read, the
        // message is shown and the entry goes on with the number field unchanged.
        Text_nucab->setText(QString::number(ProximoNumeroCaballo(conexion_central, carreraIzquierda())));
    } catch (const db::DbError& e) {
        mostrarFallo(QStringLiteral("No se pudo leer la carrera para proponer el número del caballo."), e.message());
    }
    Boton_Aceptar->setEnabled(true);
    ui::focusAndSelect(Text_CaballoSel);
    return 0;
}

// Takes the clicked name as the horse to enter. The text must be set before the focus moves,
// because Text_CaballoSel_GotFocus enables the save and delete buttons only if it finds a name
// there.
void Form_Carreras::DataGrid_Carrera_Click()
{
    if (DataGrid_Carrera->currentRow() < 0)
        return;
    caballo_seleccionado = DataGrid_Carrera->currentText();
    Text_CaballoSel->setText(caballo_seleccionado);
    Text_CaballoSel->setFocus();
}

// The keyboard counterpart of the click: Enter takes the current row, and other keys go to the
// grid for moving about.
int Form_Carreras::DataGrid_Carrera_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13)
        return KeyAscii;
    const QString nombre = DataGrid_Carrera->currentText();
    if (!nombre.isEmpty()) {
        caballo_seleccionado = nombre;
        Text_CaballoSel->setText(nombre);
    } else {
        // Nothing found: the typed text is the new name.
        Text_CaballoSel->setText(Text_caballo->text());
    }
    Text_CaballoSel->setFocus();
    return 0;
}

void Form_Carreras::Text_CaballoSel_GotFocus()
{
    if (!Text_CaballoSel->text().isEmpty()) {
        Boton_Aceptar->setEnabled(true);
        Command1->setEnabled(true);
    }
    // With no match chosen, the typed text is the name. A name already picked from the grid is
    // left alone, since caballo_seleccionado is then not empty.
    if (caballo_seleccionado.isEmpty())
        Text_CaballoSel->setText(Text_caballo->text());
}

int Form_Carreras::Text_CaballoSel_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13)
        return KeyAscii;
    ui::focusAndSelect(Text_nucab);
    return 0;
}

int Form_Carreras::Text_nucab_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13)
        return KeyAscii;
    Boton_Aceptar->setEnabled(true);
    // The button has to be enabled before it can receive the focus; a disabled widget would refuse
    // it, and the next Enter would not save.
    Boton_Aceptar->setFocus();
    return 0;
}

// Checks the fields one by one, stops at the first that fails, and saves only a complete entry.
// After a save it brings the right-hand grid, the name search and the rows up to date and goes
// back to Text_caballo for the next horse.
void Form_Carreras::Boton_Aceptar_Click()
{
    // Disabled at once, so that a second click or Enter cannot save the same horse again. The name
    // and number fields enable it again on the way to the next save.
    Boton_Aceptar->setEnabled(false);
    const QDate fecha = DTPicker1->date();
    caballo_seleccionado = Text_CaballoSel->text();

    // The empty name is caught here, before the lookup in carreraIzquierda() costs a query.
    if (Combo_Hipodromo->currentText().isEmpty()) {
        ui::msgBox(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return;
    }
    EntradaCaballo e;
    try {
        e.carrera = carreraIzquierda();
    } catch (const db::DbError& err) {
        mostrarFallo(QStringLiteral("No se guardó el caballo."), err.message());
        return;
    }
    // A racetrack that is not in the list ("TODOS", a mistyped name) is no
    // racetrack: the race rows need one.
    if (!e.carrera.id_hipodromo) {
        avisoValidacion(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"), Combo_Hipodromo);
        return;
    }
    if (e.carrera.carrera <= 0) {
        avisoValidacion(QStringLiteral("DEBE SELECCIONAR EL NÚMERO DE LA CARRERA"), Combo_Carreras);
        return;
    }
    if (caballo_seleccionado.trimmed().isEmpty()) {
        avisoValidacion(QStringLiteral("DEBE ESCRIBIR EL NOMBRE DEL CABALLO"), Text_CaballoSel);
        return;
    }
    e.caballo = caballo_seleccionado;
    e.nu_caballo = LeerEnteroPositivo(Text_nucab->text());
    if (e.nu_caballo <= 0) {
        avisoValidacion(QStringLiteral("EL NÚMERO DEL CABALLO DEBE SER UN NÚMERO ENTERO MAYOR QUE 0"), Text_nucab);
        return;
    }
    // The post time: whole numbers, an hour or minute left empty is 00;
    // anything else ("7.5", "7a") is no time.
    const auto parte = [](const QString& t) {
        // Unreadable text becomes -1, which the range checks below catch along with numbers that
        // are too large: "7" gives 7 and passes, "7a" gives -1, and "24" gives 24, which is over
        // 23 for the hour.
        const NumeroTipeado n = LeerEntero(t, 2);
        return n.valido() ? static_cast<int>(n.valorEntero()) : -1;
    };
    const int horas = parte(Combo_Tiempo[0]->currentText());
    const int minutos = parte(Combo_Tiempo[1]->currentText());
    if (horas < 0 || horas > 23) {
        avisoValidacion(QStringLiteral("LA HORA DE LA CARRERA NO ES VÁLIDA"), Combo_Tiempo[0]);
        return;
    }
    if (minutos < 0 || minutos > 59) {
        avisoValidacion(QStringLiteral("LA HORA DE LA CARRERA NO ES VÁLIDA"), Combo_Tiempo[1]);
        return;
    }
    e.hora = QTime(horas, minutos, 0);

    try {
        // The answer has two parts: escritura says whether the write went through, and valor what
        // came of it. valor is looked at only after escritura has been accepted, and a repeated
        // number sends the user back to Text_nucab.
        const Escrito<ResultadoEntrada> r = GuardarCaballo(conexion_central, e);
        if (!avisarEscritura(r.escritura, QStringLiteral("GUARDAR EL CABALLO"), QStringLiteral("QUEDÓ GUARDADO"),
                             QStringLiteral("REVISE LA CARRERA ANTES DE GUARDARLO DE NUEVO")))
            return;
        if (r.valor == ResultadoEntrada::NumeroRepetido) {
            avisoValidacion(QStringLiteral("EL CABALLO Nº %1 YA ESTÁ EN LA CARRERA %2 DE ESTE HIPÓDROMO Y FECHA. "
                                           "ESCRIBA OTRO NÚMERO")
                                .arg(e.nu_caballo)
                                .arg(e.carrera.carrera),
                            Text_nucab);
            return;
        }
    } catch (const db::DbError& err) {
        mostrarFallo(QStringLiteral("No se guardó el caballo."), err.message());
        return;
    }

    // The right-hand grid shows the race just entered.
    DTPicker2->setDate(fecha);
    const QString carrera = QString::number(e.carrera.carrera);
    if (Combo_Carreras2->currentText() != carrera)
        Combo_Carreras2->setEditText(carrera);  // its change fills the grid
    else
        Llenar_DataGrid();

    // Cleared before the search runs again, because that search may put its first match into this
    // variable; the other way round, that match would be lost.
    caballo_seleccionado.clear();
    limpiarTextCaballo();
    Text_caballo->setFocus();
    MostrarCarrera();
}

// Shows the left-hand race in the 26 rows and records in filas_ the horse behind each one. Labels
// and filas_ are reset first, so after a failed read the rows are blank and hold no horse, rather
// than still showing the previous race.
void Form_Carreras::MostrarCarrera()
{
    for (int i = 0; i < Filas; ++i) {
        Label_numero[i]->clear();
        Label_caballos[i]->clear();
        ui::setBackColor(Label_caballos[i], kBlanco);
        ui::setForeColor(Label_caballos[i], kNegro);
        filas_[static_cast<size_t>(i)] = CaballoCarrera{};
    }
    std::vector<CaballoCarrera> caballos;
    try {
        caballos = CaballosDeCarrera(conexion_central, carreraIzquierda());
    } catch (const db::DbError& e) {
        mostrarFallo(QStringLiteral("No se pudo leer la carrera."), e.message());
        return;
    }
    // The rows show the first 26 horses; the right-hand grid shows all.
    const int n = std::min(static_cast<int>(caballos.size()), static_cast<int>(Filas));
    for (int k = 0; k < n; ++k) {
        const CaballoCarrera& c = caballos[static_cast<size_t>(k)];
        filas_[static_cast<size_t>(k)] = c;
        Label_numero[k]->setText(QString::number(c.nu_caballo));
        if (!c.retirado) {
            Label_caballos[k]->setText(c.caballo);
        } else {
            // The label shows the mark instead of the name, but filas_ keeps the real record. Code
            // that needs a scratched horse's name must take it from there and not from the label.
            Label_caballos[k]->setText(MarcaRetirado);
            ui::setBackColor(Label_caballos[k], kRojo);
            ui::setForeColor(Label_caballos[k], kTextoEnRojo);
        }
    }
}

// The number belonged to the race selected before. Enter in Text_caballo proposes one for the new
// race.
void Form_Carreras::Combo_Carreras_Change() { Text_nucab->clear(); }

void Form_Carreras::Combo_Carreras_Click() { MostrarCarrera(); }

// Loads the whole right-hand race into the grid. Captions, alignments and widths are set after the
// recordset and go by column position, so they must follow the order of the columns that
// FilasCarrera returns: ID, number, name and time.
void Form_Carreras::Llenar_DataGrid()
{
    try {
        const RecordsetPtr rs = FilasCarrera(conexion_central, carreraDerecha());
        DataGrid_Carrera2->setRecordset(rs);
        DataGrid_Carrera2->setCaptions(
            {QStringLiteral(" ID "), QStringLiteral(" Nº "), QStringLiteral(" CABALLO "), QStringLiteral(" HORA ")});
        DataGrid_Carrera2->setColumnAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        DataGrid_Carrera2->setColumnAlignment(1, Qt::AlignCenter);
        DataGrid_Carrera2->setColumnAlignment(2, Qt::AlignLeft | Qt::AlignVCenter);
        DataGrid_Carrera2->setColumnAlignment(3, Qt::AlignCenter);
        // The ID column is kept in the recordset but narrowed to 1 twip, which leaves it
        // practically invisible.
        DataGrid_Carrera2->setColumnWidthsTwips({1, 900, 4200, 1500});
    } catch (const db::DbError& e) {
        mostrarFallo(QStringLiteral("No se pudo leer la carrera."), e.message());
    }
}

void Form_Carreras::Combo_Carreras2_Change() { Llenar_DataGrid(); }

void Form_Carreras::Combo_Carreras2_Click() { Llenar_DataGrid(); }

// ---------------------------------------------------------------- scratches, renames, deletions

// Every row action addresses the horse the row shows, by its row key: a
// card whose numbers have gaps (1, 2, 5) never acts on another horse. An
// empty row has no horse and changes nothing.

void Form_Carreras::Bton_Ret_Click(int Index)
{
    // An id_carrera of 0 marks a row without a horse, the state MostrarCarrera leaves in rows it
    // does not fill.
    const CaballoCarrera& c = filaCaballo(Index);
    if (c.id_carrera == 0)
        return;
    cambiarRetiro(c, true);
}

// Undoes a scratch. The click that begins the double click has already run the scratch, so this
// call comes second and its result is the one that stands.
void Form_Carreras::Bton_Ret_DblClick(int Index)
{
    const CaballoCarrera& c = filaCaballo(Index);
    if (c.id_carrera == 0)
        return;
    cambiarRetiro(c, false);
}

// The same scratch as race control's, with the refunds and marks of the
// horse's tickets.
void Form_Carreras::cambiarRetiro(const CaballoCarrera& c, bool retirar)
{
    ResultadoRetiro r;
    try {
        // The race key comes from the left-hand controls and the horse's number from the row.
        // Building the key can fail too, which is why it sits inside the try; the handler takes
        // std::exception, wider than the db::DbError caught elsewhere.
        r = RetirarOReincorporar(conexion_central, carreraIzquierda(), c.nu_caballo, retirar);
    } catch (const std::exception& e) {
        mostrarFallo(retirar ? QStringLiteral("No se retiró el caballo.") : QStringLiteral("No se reincorporó el caballo."),
                     db::errorText(e));
        return;
    }
    // A race already processed gives a message, but the method goes on and reads the rows again,
    // so that they show what is stored.
    if (r == ResultadoRetiro::CarreraProcesada)
        ui::msgBox(MensajeRetiroCarreraProcesada, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
    // An unconfirmed outcome ends here with the rows as they were. Note that c is last used before
    // MostrarCarrera, which overwrites the entries of filas_.
    if (r == ResultadoRetiro::SinConfirmar) {
        ui::msgBox(MensajeRetiroSinConfirmar(c.nu_caballo, retirar), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        return;
    }
    MostrarCarrera();
}

void Form_Carreras::Bton_Eliminar_Click(int Index)
{
    const CaballoCarrera& c = filaCaballo(Index);
    if (c.id_carrera == 0)
        return;
    // Deletes by the record's own id, so neither the horse's number nor the fields on the left
    // play a part. The rows are read again only after a confirmed write.
    const Escrito<bool> r = EliminarCaballo(conexion_central, c.id_carrera);
    if (!avisarEscritura(r.escritura, QStringLiteral("ELIMINAR EL CABALLO"), QStringLiteral("QUEDÓ ELIMINADO"),
                         QStringLiteral("REVISE LA CARRERA ANTES DE ELIMINARLO DE NUEVO")))
        return;
    MostrarCarrera();
}

// Enter stores the edited name of this row and moves down; Backspace in an empty field moves up. A
// name is written only on Enter: leaving the field by Tab or mouse keeps the text on screen but
// stores nothing.
int Form_Carreras::Label_caballos_KeyPress(int Index, int KeyAscii)
{
    if (KeyAscii == 13) {
        // The last row, 25, has no next one, so the cursor stays there; its name is still stored.
        if (Index < Filas - 1)
            ui::focusAndSelect(Label_caballos[Index + 1]);
        // A copy, so that changing filas_ further down does not alter the record this method is
        // working with.
        const CaballoCarrera c = filaCaballo(Index);
        const QString nombre = Label_caballos[Index]->text();
        // A scratched horse's row keeps its stored name.
        if (c.id_carrera == 0 || c.retirado || nombre == MarcaRetirado)
            return 0;
        const Escrito<bool> r = RenombrarCaballo(conexion_central, c.id_carrera, nombre);
        // filas_ takes the new name only if the write was confirmed and valor is true, so it keeps
        // matching what is stored.
        if (avisarEscritura(r.escritura, QStringLiteral("CAMBIAR EL NOMBRE DEL CABALLO"),
                            QStringLiteral("QUEDÓ CAMBIADO"), QStringLiteral("REVISE LA CARRERA ANTES DE CAMBIARLO DE NUEVO")) &&
            r.valor)
            filas_[static_cast<size_t>(Index)].caballo = nombre;
        return 0;
    }
    // In row 0, or while there is still text, Backspace falls through and works as an ordinary key
    // in the field.
    if (KeyAscii == 8 && Label_caballos[Index]->text().isEmpty() && Index > 0) {
        ui::focusAndSelect(Label_caballos[Index - 1]);
        return 0;
    }
    return KeyAscii;
}

// Removes the name in Text_CaballoSel from the list of horses, whereas Bton_Eliminar_Click takes a
// horse out of one race. Afterwards the search field is emptied and the search runs again, so the
// grid is read anew.
void Form_Carreras::Command1_Click()
{
    if (!avisarEscritura(EliminarNombreCaballo(conexion_central, Text_CaballoSel->text()).escritura,
                         QStringLiteral("ELIMINAR EL NOMBRE DEL CABALLO"), QStringLiteral("QUEDÓ ELIMINADO"),
                         QStringLiteral("REVISE LA LISTA DE CABALLOS ANTES DE ELIMINARLO DE NUEVO")))
        return;
    ui::msgBox(QStringLiteral("Caballo Eliminado con Exito"), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("Mantenimiento de Caballos"), this);
    limpiarTextCaballo();
    Text_caballo->setFocus();
}

// Acts on the race chosen on the right, the one in the grid beside the button, and not on the race
// whose rows are shown below.
void Form_Carreras::Command6_Click()
{
    avisarEscritura(EliminarCarrera(conexion_central, carreraDerecha()).escritura, QStringLiteral("ELIMINAR LA CARRERA"),
                    QStringLiteral("QUEDÓ ELIMINADA"), QStringLiteral("REVISE LA CARRERA ANTES DE ELIMINARLA DE NUEVO"));
}

void Form_Carreras::Command3_Click()
{
    // The date on the left is the limit handed over; whether that day itself is included is
    // decided in PurgarCarreras. The success message appears only if the write was confirmed.
    if (!avisarEscritura(PurgarCarreras(conexion_central, DTPicker1->date()).escritura,
                         QStringLiteral("BORRAR LAS CARRERAS VIEJAS"), QStringLiteral("QUEDARON BORRADAS"),
                         QStringLiteral("REVISE LAS CARRERAS ANTES DE BORRARLAS DE NUEVO")))
        return;
    ui::msgBox(QStringLiteral("Carreras Eliminadas con Exito"), ui::Buttons::Ok, ui::Icon::Information,
               QStringLiteral("Mantenimiento del Sistema"), this);
}

void Form_Carreras::Command4_Click()
{
    try {
        // Uses the same left-hand date as Command3_Click. This call returns the write's outcome
        // directly, without an accompanying value, so there is no .escritura to pick out; a
        // database error arrives as an exception and also ends before the success message.
        if (!avisarEscritura(PurgarBitacoraYRemates(conexion_central, DTPicker1->date()),
                             QStringLiteral("BORRAR LOS REMATES Y LA BITÁCORA"), QStringLiteral("QUEDARON BORRADOS"),
                             QStringLiteral("REVISE LOS REMATES Y LA BITÁCORA ANTES DE BORRARLOS DE NUEVO")))
            return;
    } catch (const db::DbError& e) {
        mostrarFallo(QStringLiteral("No se borraron los remates ni la bitácora."), e.message());
        return;
    }
    ui::msgBox(QStringLiteral("Remates,Bitacora,Descargas Eliminadas con Exito"), ui::Buttons::Ok,
               ui::Icon::Information, QStringLiteral("Mantenimiento del Sistema"), this);
}

void Form_Carreras::Command5_Click()
{
    // "Borrar Boletos Viejos" is shown disabled and does nothing.
}
