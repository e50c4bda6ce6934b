/*
 * Builds the results panel inside the window's processing frame, moves the focus between its boxes
 * by keyboard and turns its button clicks into database work. The widgets hold the only copy of
 * what was typed; Casillas() and the click handlers read them on each press. Win/place/show and
 * exotic clicks run through the procesar template, which checks, asks when the race was processed
 * before, writes and reports, while a reset follows its own path and ends in avisar. Key presses
 * arrive through eventFilter, which finds the box by its pointer. The construction must finish
 * before the opening handler can run, since that handler uses the boxes.
 */
#include "results/MarcoResultados.h"

#include "results/LimpiezaCarrera.h"

#include "core/FiltrosTeclado.h"
#include "core/ModuloDatos.h"
#include "core/ListaCentros.h"
#include "core/Utilidades.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RefreshedList.h"
#include "platform/ui/Twips.h"
#include "racecontrol/DisposicionAdmin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

using namespace disposicion_admin;

namespace {

namespace T = TextosResultados;

// A picture button with its caption beneath.
QPushButton* botonRotulado(QWidget* padre, const QString& nombre, QStyle::StandardPixmap icono, const QString& texto,
                           int l, int t)
{
    // The button is 44 high, so a caption at t + 46 starts 2 pixels below it. The caption is wider
    // than the picture, hence its smaller left offset.
    QPushButton* b = botonImagen(padre, nombre, icono, texto, l + 20, t, 56, 44);
    etiqueta(padre, texto, l + 2, t + 46, ColumnaBotones::AnchoRotulo, 20, Qt::AlignCenter);
    return b;
}

QComboBox* combo(QWidget* padre, const QString& nombre, int l, int t, int w)
{
    auto* c = ui::editableCombo(padre, nombre);
    px(c, l, t, w, 24);
    return c;
}

// Where each box of the finishing grid lies: row (place), group (0
// Caballo1, 1 Caballo2), column (0 Cab., 1 Win, 2 Place, 3 Show).
struct Celda {
    // Positions in grid steps, not pixels; construir multiplies them by the column and row steps.
    int fila, grupo, columna;
};
// Indexed by the number of the Text_Datos box. The gaps follow the payouts: second place has no
// Win box, third has only Show and fourth only the horse. Box 7 is {1, 0, 3}, second place's Show
// in Caballo1, and lies at x = 40 + 3 * 55 = 205, y = 118 + 30 = 148. A change of order here moves
// boxes on screen without changing which index the processing reads.
constexpr std::array<Celda, 21> kCeldas = {{
    {0, 0, 0},                                                  // box 0: not in the grid
    {0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {1, 0, 0}, {1, 0, 2}, {1, 0, 3}, {2, 0, 0}, {2, 0, 3}, {3, 0, 0},
    {0, 1, 0}, {0, 1, 1}, {0, 1, 2}, {0, 1, 3}, {1, 1, 0}, {1, 1, 2}, {1, 1, 3}, {2, 1, 0}, {2, 1, 3}, {3, 1, 0},
}};
// With boxes 50 wide, the first group ends at 40 + 165 + 50 = 255, before the second starts at
// 262. The second ends at 477, one pixel short of the button captions at 476 + 2 = 478, so wider
// steps would run into them.
constexpr int kGrupoX[2] = {40, 262};
constexpr int kPasoColumna = 55;
constexpr int kFilaY = 118;
constexpr int kPasoFila = 30;

}  // namespace

// The window is the QObject parent and so destroys the panel with itself. The context is kept by
// reference and must outlive the panel. The object name is what De looks for.
MarcoResultados::MarcoResultados(ContextoAdmin& c) : QObject(&c.ventana()), c_(c)
{
    setObjectName(QStringLiteral("MarcoResultados"));
    construir();
    c_.alPremiar(this, [this] { Bton_Procesar_Click(); });
}

// Looks only among the window's direct children, which works because the constructor makes the
// window the parent. Gives null while no panel has been built.
MarcoResultados* MarcoResultados::De(const QWidget& ventana)
{
    return ventana.findChild<MarcoResultados*>(QStringLiteral("MarcoResultados"), Qt::FindDirectChildrenOnly);
}

void MarcoResultados::construir()
{
    QFrame* f = c_.marcoProcesar();
    f->setFrameShape(QFrame::Box);
    etiqueta(f, QStringLiteral("Premio del Caballo"), 8, 2, 200, 18);

    Combo_Hipodromo = combo(f, QStringLiteral("Combo_Hipodromo"), 10, 22, 200);
    etiqueta(f, QStringLiteral("Hipodromo"), 10, 48, 200, 18);
    Combo_Hipicos = combo(f, QStringLiteral("Combo_Hipicos"), 222, 22, 170);
    etiqueta(f, QStringLiteral("Hípico"), 222, 48, 170, 18);
    ui::setBackColor(Combo_Hipodromo, ColorResultados::Caballo);
    ui::setBackColor(Combo_Hipicos, ColorResultados::Caballo);
    ui::onFocusChange(Combo_Hipodromo, [this] { Combo_Hipodromo_GotFocus(); }, [this] { Combo_Hipodromo_LostFocus(); });
    ui::onFocusChange(Combo_Hipicos, [this] { Combo_Hipicos_GotFocus(); }, {});

    // All boxes are created here in index order, before any is placed, so Qt's default tab order
    // follows the box numbers. The event filter is what brings their keys to Text_Datos_KeyPress.
    for (int i = 0; i < NumCasillas; ++i) {
        auto* t = new QLineEdit(f);
        t->setObjectName(QStringLiteral("Text_Datos(%1)").arg(i));
        Text_Datos[i] = t;
        t->installEventFilter(this);
    }
    px(Text_Datos[0], 404, 22, 60, 24);
    Label15 = etiqueta(f, QStringLiteral("Carrera"), 404, 48, 70, 18);
    ui::attachFocusColors(Text_Datos[0], ColorResultados::CarreraFoco, ColorResultados::Carrera);

    // The finishing grid.
    const std::array<QString, 4> columnas = {QStringLiteral("Cab."), QStringLiteral("Win"), QStringLiteral("Place"),
                                             QStringLiteral("Show")};
    for (int g = 0; g < 2; ++g) {
        etiqueta(f, g == 0 ? QStringLiteral("Caballo1") : QStringLiteral("Caballo2"), kGrupoX[g], 74,
                 4 * kPasoColumna - 5, 18, Qt::AlignCenter);
        for (int c = 0; c < 4; ++c)
            etiqueta(f, columnas[c], kGrupoX[g] + c * kPasoColumna, 94, 50, 18, Qt::AlignCenter);
    }
    for (int r = 0; r < 4; ++r)
        etiqueta(f, QStringLiteral("%1)").arg(r + 1), 10, kFilaY + r * kPasoFila, 26, 24);
    // Starts at 1 because box 0 is the race box, placed above; its entry in kCeldas is only a
    // filler that keeps the indices aligned.
    for (int i = 1; i <= 20; ++i) {
        const Celda& c = kCeldas[i];
        px(Text_Datos[i], kGrupoX[c.grupo] + c.columna * kPasoColumna, kFilaY + c.fila * kPasoFila, 50, 24);
        ui::setBackColor(Text_Datos[i], c.columna == 0 ? ColorResultados::Caballo : ColorResultados::Dividendo);
    }
    etiqueta(f, QStringLiteral("Ganador del Remate"), 10, 244, 150, 24);
    px(Text_Datos[CasillaRemate], 162, 244, 50, 24);
    ui::setBackColor(Text_Datos[CasillaRemate], ColorResultados::Dividendo);

    // The exotic dividends with their bases; processed by their own buttons.
    const std::array<QString, 3> exoticas = {QStringLiteral("Dividendo Exacta"), QStringLiteral("Dividendo Trifecta"),
                                             QStringLiteral("Superfecta")};
    const std::array<QString, 3> botones = {QStringLiteral("Exacta"), QStringLiteral("Trifecta"),
                                            QStringLiteral("Superfecta")};
    const std::array<QString, 3> nombres = {QStringLiteral("Btn_Exacta"), QStringLiteral("Btn_Trifecta"),
                                            QStringLiteral("Btn_Superfecta")};
    std::array<QPushButton*, 3> b{};
    // The row number g is also the value of JuegoExotico that procesarExotica uses as its index,
    // so the three arrays above must keep the order of that enum. The rows lie at y = 286, 318 and
    // 350.
    for (int g = 0; g < 3; ++g) {
        const int y = 286 + g * 32;
        etiqueta(f, exoticas[g], 10, y, 140, 24);
        auto* t = new QLineEdit(f);
        t->setObjectName(QStringLiteral("Text_divExoticas(%1)").arg(g));
        px(t, 152, y, 80, 24);
        ui::setBackColor(t, ColorResultados::Dividendo);
        AplicarFiltro(t, SoloNumerosPuntoComa, AvisosTeclado::Dividendo);
        t->installEventFilter(this);
        Text_divExoticas[g] = t;
        Combo_Factor[g] = combo(f, QStringLiteral("Combo_Factor(%1)").arg(g), 240, y, 70);
        Combo_Factor[g]->addItems({QStringLiteral("0,5"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0,1")});
        // Index 1 is the base "1"; reordering the list above would change the default.
        Combo_Factor[g]->setCurrentIndex(1);
        b[g] = boton(f, nombres[g], botones[g], 318, y, 100, 26);
    }
    Btn_Exacta = b[0];
    Btn_Trifecta = b[1];
    Btn_Superfecta = b[2];
    Check_Limpiar = new QCheckBox(QStringLiteral("Limpiar Resultados"), f);
    Check_Limpiar->setObjectName(QStringLiteral("Check_Limpiar"));
    px(Check_Limpiar, 10, 386, 200, 24);

    // The buttons' column, top to bottom: the auction settlement's button
    // ("Procesar Remate", at ColumnaBotones::ProcesarRemate), "Procesar
    // Div.", "Limpiar Carrera", the picks panel's "Piks" (from 232 to 290)
    // and "Salir".
    Boton_procesar = botonRotulado(f, QStringLiteral("Boton_procesar"), QStyle::SP_DialogApplyButton,
                                 QStringLiteral("Procesar Div."), ColumnaBotones::Izquierda, 92);
    // A button with its caption takes 46 + 20 = 66 pixels, so the one at 92 ends at 158 and this
    // one can start at 162.
    BtnLimpiar = botonRotulado(f, QStringLiteral("BtnLimpiar"), QStyle::SP_DialogResetButton,
                             QStringLiteral("Limpiar Carrera"), ColumnaBotones::Izquierda, 162);
    Btn_SalirProcesar = botonRotulado(f, QStringLiteral("Btn_SalirProcesar"), QStyle::SP_DialogCloseButton,
                                    QStringLiteral("Salir"), ColumnaBotones::Izquierda, 300);
    connect(Boton_procesar, &QPushButton::clicked, this, [this] { Boton_procesar_Click(); });
    connect(Btn_Exacta, &QPushButton::clicked, this, [this] { Btn_Exacta_Click(); });
    connect(Btn_Trifecta, &QPushButton::clicked, this, [this] { Btn_Trifecta_Click(); });
    connect(Btn_Superfecta, &QPushButton::clicked, this, [this] { Btn_Superfecta_Click(); });
    connect(BtnLimpiar, &QPushButton::clicked, this, [this] { BtnLimpiar_Click(); });
    connect(Btn_SalirProcesar, &QPushButton::clicked, this, [this] { Btn_SalirProcesar_Click(); });
}

// ====================================================================== opening, selectors, keys

void MarcoResultados::Bton_Procesar_Click()
{
    QFrame* f = c_.marcoProcesar();
    // Full size is set again at each opening, so an earlier shortening is dropped and measured
    // anew below. At 15 twips to the pixel the frame is 585 wide, just enough for the captions,
    // which end at 476 + 2 + 104 = 582.
    ui::placeTwips(f, 120, 240, 8775, 8415);
    // Whole on its page: as high as the page on screen leaves below its
    // top when the page is lower than the design's 8415 twips.
    if (const QWidget* pagina = f->parentWidget(); pagina && pagina->isVisible() && f->geometry().bottom() >= pagina->height())
        f->resize(f->width(), std::max(pagina->height() - f->y() - 1, 0));
    f->raise();
    f->show();
    // The opening puts the focus on the first horse box and sets only the two selectors; it does
    // not clear the boxes.
    ui::focusAndSelect(Text_Datos[1]);
    Combo_Hipicos->setEditText(QStringLiteral("TODOS"));
    Combo_Hipodromo->setEditText(c_.hipodromo());
}

// Only hides the frame: the widgets and their text stay for the next opening.
void MarcoResultados::Btn_SalirProcesar_Click() { c_.marcoProcesar()->hide(); }

void MarcoResultados::Combo_Hipodromo_GotFocus()
{
    // The racetracks racing today with races on the business date as last
    // read; the list changes only when they were read, and keeps the
    // racetrack shown.
    QDate fecha;
    // Without an open configuration row the date stays an invalid QDate and is passed on as such.
    if (rs_configuracion && rs_configuracion->isOpen() && !rs_configuracion->eof())
        fecha = rs_configuracion->field(QStringLiteral("fecha")).toDate();
    std::vector<std::pair<QString, int>> hipodromos;
    try {
        hipodromos = HipodromosConCarreras(conexion_central, fecha);
    } catch (const std::exception&) {
        // The return leaves the old list in place and the selector without its focus colour.
        fallo();
        return;
    }
    ui::ListItems items;
    for (const auto& [nombre, id] : hipodromos)
        items.push_back({nombre});
    // Added after the racetracks read, so the list offers this choice even when no racetrack is
    // racing.
    items.push_back({QStringLiteral("TODOS")});
    ui::setListKeepingChoice(Combo_Hipodromo, items);
    ui::setBackColor(Combo_Hipodromo, ui::FocusYellow);
}

void MarcoResultados::Combo_Hipodromo_LostFocus() { ui::setBackColor(Combo_Hipodromo, ColorResultados::Caballo); }

void MarcoResultados::Combo_Hipicos_GotFocus()
{
    ui::setListKeepingChoice(Combo_Hipicos, ListaCentros());
    ui::setBackColor(Combo_Hipicos, ColorResultados::HipicosFoco);
}

// Enter moves on, Backspace in an empty box moves back. The result is false on every path, so the
// box still receives the key after the focus has moved. The filter runs before the box edits its
// text: the Backspace that deletes the last character stays, and the next one moves.
bool MarcoResultados::Text_Datos_KeyPress(int i, int codigo)
{
    if (codigo == 13) {
        // Enter in the first horse box copies that horse as auction winner, replacing whatever was
        // there; leaving the box by Tab or mouse copies nothing.
        if (i == 1)
            Text_Datos[CasillaRemate]->setText(Text_Datos[1]->text());
        // From box 20 this reaches box 21, so the array needs at least 22 boxes.
        if (i <= 20)
            ui::focusAndSelect(Text_Datos[i + 1]);
        // Must come after the step above: from box 20 the focus would otherwise end on box 21 and
        // not on the button.
        if (i == 20)
            Boton_procesar->setFocus();
        return false;
    }
    if (codigo == 8 && i > 0 && Text_Datos[i]->text().isEmpty())
        ui::focusAndSelect(Text_Datos[i - 1]);
    return false;
}

// The same moves over the three exotic boxes, 0 to 2; Enter in the last one and Backspace in the
// first leave the focus where it is.
bool MarcoResultados::Text_divExoticas_KeyPress(int i, int codigo)
{
    if (codigo == 13 && i < 2)
        ui::focusAndSelect(Text_divExoticas[i + 1]);
    if (codigo == 8 && i > 0 && Text_divExoticas[i]->text().isEmpty())
        ui::focusAndSelect(Text_divExoticas[i - 1]);
    return false;
}

bool MarcoResultados::eventFilter(QObject* obj, QEvent* ev)
{
    // The cast to QKeyEvent relies on this type check. Other events, and keys of objects that are
    // not in the two arrays, go on to QObject.
    if (ev->type() == QEvent::KeyPress) {
        const int codigo = CodigoTecla(static_cast<QKeyEvent*>(ev));
        for (int i = 0; i < NumCasillas; ++i)
            if (obj == Text_Datos[i])
                return Text_Datos_KeyPress(i, codigo);
        for (int i = 0; i < 3; ++i)
            if (obj == Text_divExoticas[i])
                return Text_divExoticas_KeyPress(i, codigo);
    }
    return QObject::eventFilter(obj, ev);
}

// ====================================================================== processing and reset

CasillasResultado MarcoResultados::Casillas() const
{
    // The text is copied as typed, without trimming or checking, and keeps the index of its box.
    CasillasResultado c;
    for (int i = 0; i < NumCasillas; ++i)
        c[i] = Text_Datos[i]->text();
    return c;
}

void MarcoResultados::rechazar(const Rechazo& r)
{
    ui::msgBox(r.mensaje, ui::Buttons::Ok, ui::Icon::Critical, r.titulo, &c_.ventana());
}

// Callers come here from their catch blocks without the exception's text, so every failure shows
// the same message.
void MarcoResultados::fallo()
{
    ui::msgBox(T::IntenteNuevamente, ui::Buttons::Ok, ui::Icon::Critical, T::TituloError, &c_.ventana());
}

// The centres as loaded with the window.
std::vector<CentroHipico> MarcoResultados::centros() const
{
    std::vector<CentroHipico> v;
    // A null or closed recordset gives an empty list, not an error.
    if (const db::RecordsetPtr c = rs_centroshipicos; c && c->isOpen()) {
        for (c->moveFirst(); !c->eof(); c->moveNext())
            v.push_back({c->field(QStringLiteral("ch")).toString(), c->field(QStringLiteral("id_ch")).toInt()});
        // The loop leaves the shared recordset past its last row; this puts it back on the first.
        // A position held by other code before the call is lost.
        c->moveFirst();
    }
    return v;
}

void MarcoResultados::Boton_procesar_Click()
{
    // The boxes are read once, in the first step. The second writes p.resultado, so what is
    // processed is what was checked, even after the question has been open. Capturing by reference
    // works because procesar finishes before this handler returns.
    procesar(
        [&] {
            return PrepararResultado(conexion_central, Casillas(), Combo_Hipodromo->currentText(),
                                     Combo_Hipicos->currentText(), centros());
        },
        [](const Preparacion& p) { return ProcesarResultado(conexion_central, p.resultado); }, T::Procesada,
        T::TituloProcesada, T::LaCarrera);
}

void MarcoResultados::avisar(Desenlace desenlace, const QString& hecho, const QString& titulo,
                             const QString& desconocido)
{
    // The window is refreshed only for a change known to be done, and before the message, so it is
    // current while the box is open. An unknown outcome leaves the switch for the message below
    // it.
    switch (desenlace) {
    case Desenlace::Hecho:
        c_.carreraCambiada();
        ui::msgBox(hecho, ui::Buttons::Ok, ui::Icon::Information, titulo, &c_.ventana());
        return;
    case Desenlace::NoHecho:
        fallo();
        return;
    case Desenlace::Desconocido:
        break;
    }
    ui::msgBox(desconocido, ui::Buttons::Ok, ui::Icon::Critical, T::TituloError, &c_.ventana());
}

void MarcoResultados::BtnLimpiar_Click()
{
    // Declared outside the try because the report after it needs both.
    LimpiezaCarrera l;
    CarreraAdmin carrera;
    try {
        const PreparacionLimpieza p =
            PrepararLimpieza(conexion_central, Text_Datos[0]->text(), Combo_Hipodromo->currentText());
        if (p.rechazo) {
            rechazar(*p.rechazo);
            return;
        }
        carrera = p.carrera;
        // Read only to name the games in the question; LimpiarCarrera resets all of them whatever
        // this list holds. The default answer is No, so a stray Enter changes nothing.
        const QStringList juegos = JuegosConResultado(conexion_central, carrera);
        if (ui::msgBox(T::PreguntaLimpiar(carrera.carrera, p.hipodromo, juegos), ui::Buttons::YesNo,
                       ui::Icon::Question, T::TituloDividendos, &c_.ventana(), ui::Answer::No) != ui::Answer::Yes)
            return;
        l = LimpiarCarrera(conexion_central, carrera);
    } catch (const std::exception&) {
        fallo();
        return;
    }
    // Kept outside the try: by now the reset has its outcome, and an exception while refreshing
    // the window must not be reported as a failed reset.
    avisar(l.desenlace, T::Limpiada, T::TituloDividendos, T::LimpiezaDesconocida(carrera.carrera));
}

void MarcoResultados::Btn_Exacta_Click() { procesarExotica(JuegoExotico::Exacta); }
void MarcoResultados::Btn_Trifecta_Click() { procesarExotica(JuegoExotico::Trifecta); }
void MarcoResultados::Btn_Superfecta_Click() { procesarExotica(JuegoExotico::Superfecta); }

void MarcoResultados::procesarExotica(JuegoExotico j)
{
    // The enum value selects the row of dividend and base built in construir.
    const int g = static_cast<int>(j);
    EntradaExotica e;
    e.juego = j;
    e.dividendo = Text_divExoticas[g]->text();
    e.base = Combo_Factor[g]->currentText();
    e.hipodromo = Combo_Hipodromo->currentText();
    e.hipico = Combo_Hipicos->currentText();
    // The exotic game takes its finishing order from the same boxes as win/place/show, so they
    // must be filled in before its button is pressed.
    e.casillas = Casillas();
    procesar([&] { return PrepararExotica(conexion_central, e, centros()); },
             [](const PreparacionExotica& p) { return ProcesarExotica(conexion_central, p.exotica); },
             ConfirmacionExotica(j), T::TituloExotica, NombreExoticaConArticulo(j));
}
