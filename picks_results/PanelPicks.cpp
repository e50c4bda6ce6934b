/*
 * Builds the pick box over the results panel of the administration window and runs its two views,
 * which take turns in the same place. One view shows which races are open for the chosen game and
 * opens or closes the ticked ones; the other holds a result frame for each pick, whose boxes are
 * processed or reset. The table from MiembrosPick drives the building, the key moves and the
 * choice of frame. The race view keeps its date, racetrack and row races from its last load, and
 * Abrir and Cerrar write with those. Refusals, failures and outcomes are shown through
 * MarcoResultados.
 */
#include "picks_results/PanelPicks.h"

#include "core/FiltrosTeclado.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalBox.h"
#include "platform/ui/Twips.h"
#include "racecontrol/DisposicionAdmin.h"
#include "racecontrol/ContextoAdmin.h"
#include "results/MarcoResultados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

using namespace disposicion_admin;
using namespace picks_results;

namespace {

namespace T = TextosResultados;
namespace TP = TextosPicks;

// Makes a frame that starts hidden, so whoever needs it at once must show it, as FrameCarreras
// does. The automatic fill is what lets the background colour be painted.
QFrame* marcoColor(QWidget* padre, const QString& nombre, quint32 color)
{
    auto* f = new QFrame(padre);
    f->setObjectName(nombre);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    ui::setBackColor(f, color);
    f->hide();
    return f;
}

QLabel* rotulo(QWidget* padre, const QString& texto, int l, int t, int w, int h)
{
    QLabel* e = etiqueta(padre, texto, l, t, w, h);
    e->setStyleSheet(QStringLiteral("color: white;"));
    return e;
}

// The object names of a frame and its boxes: Framep2 / Text_DatosP for
// pick 2, FrameP3 / Text_DatosP3 and on for the others.
QString nombreMarco(int piernas) { return piernas == 2 ? QStringLiteral("Framep2") : QStringLiteral("FrameP%1").arg(piernas); }
QString nombreCasillas(int piernas)
{
    return piernas == 2 ? QStringLiteral("Text_DatosP") : QStringLiteral("Text_DatosP%1").arg(piernas);
}
QString nombreLimpiar(int piernas)
{
    return piernas == 6 ? QStringLiteral("Command4") : QStringLiteral("Btn_LimpiarPicks%1").arg(piernas);
}

}  // namespace

// The window is the parent and so owns the panel. The object name must stay the one De searches
// for.
PanelPicks::PanelPicks(ContextoAdmin& c, MarcoResultados& m) : QObject(&c.ventana()), c_(c), m_(m)
{
    setObjectName(QStringLiteral("PanelPicks"));
    construir();
}

// Looks among the window's direct children only, which is where the constructor puts the panel;
// null when the window has none.
PanelPicks* PanelPicks::De(const QWidget& ventana)
{
    return ventana.findChild<PanelPicks*>(QStringLiteral("PanelPicks"), Qt::FindDirectChildrenOnly);
}

void PanelPicks::construir()
{
    QFrame* p = c_.marcoProcesar();
    // The rectangle given at creation, 0, 0, 10, 10, is provisional here and below: the placeTwips
    // call that follows sets the real place in twips.
    Btn_Picks2 = botonImagen(p, QStringLiteral("Btn_Picks2"), QStyle::SP_FileDialogListView, QStringLiteral("Piks"),
                             0, 0, 10, 10);
    ui::placeTwips(Btn_Picks2, 7200, 3480, 1335, 570);
    QLabel* piks = etiqueta(p, QStringLiteral("Piks"), 0, 0, 10, 10, Qt::AlignCenter);
    ui::placeTwips(piks, 7200, 4080, 1335, 255);
    connect(Btn_Picks2, &QPushButton::clicked, this, [this] { Btn_Picks2_Click(); });

    // A box over the results panel: the panel stays whole beneath it and
    // takes no input until the box closes.
    Frame_Picks2 = marcoColor(p, QStringLiteral("Frame_Picks2"), ColorPicks::Panel);
    ui::makeModalBox(Frame_Picks2);
    Combo_Juego2 = new QComboBox(Frame_Picks2);
    Combo_Juego2->setObjectName(QStringLiteral("Combo_Juego2"));
    Combo_Juego2->setEditable(true);
    // The box is editable so that a game can be typed, but typed text never becomes an item of the
    // list.
    Combo_Juego2->setInsertPolicy(QComboBox::NoInsert);
    ui::placeTwips(Combo_Juego2, 240, 240, 2895, 315);
    ui::setBackColor(Combo_Juego2, ColorPicks::Juego);
    QLabel* juego = rotulo(Frame_Picks2, QStringLiteral("Juego"), 0, 0, 10, 10);
    // Beside the box, clear of it.
    ui::placeTwips(juego, 3240, 360, 735, 255);
    ui::onFocusChange(Combo_Juego2, [this] { Combo_Juego2_GotFocus(); }, {});
    // activated comes only from a user's choice, so emptying the list in code does not set off the
    // click handler.
    connect(Combo_Juego2, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo_Juego2_Click(); });
    Btn_PremiarPks = botonImagen(Frame_Picks2, QStringLiteral("Btn_PremiarPks"), QStyle::SP_DialogApplyButton,
                                 QStringLiteral("Resultados"), 0, 0, 10, 10);
    // 600 high: the body below the header starts at 720.
    ui::placeTwips(Btn_PremiarPks, 4320, 120, 615, 600);
    Btn_ConfPicks = botonImagen(Frame_Picks2, QStringLiteral("Btn_ConfPicks"), QStyle::SP_FileDialogDetailedView,
                                QStringLiteral("Carreras"), 0, 0, 10, 10);
    ui::placeTwips(Btn_ConfPicks, 5040, 120, 615, 600);
    Btn_SalirFramePIcks = botonImagen(Frame_Picks2, QStringLiteral("Btn_SalirFramePIcks"),
                                      QStyle::SP_DialogCloseButton, QStringLiteral("Salir"), 0, 0, 10, 10);
    ui::placeTwips(Btn_SalirFramePIcks, 6240, 120, 375, 375);
    connect(Btn_PremiarPks, &QPushButton::clicked, this, [this] { Btn_PremiarPks_Click(); });
    connect(Btn_ConfPicks, &QPushButton::clicked, this, [this] { Btn_ConfPicks_Click(); });
    connect(Btn_SalirFramePIcks, &QPushButton::clicked, this, [this] { Btn_SalirFramePIcks_Click(); });

    // The per-race view: the body of the panel under its header row (the
    // place of the result frames, which it takes turns with).
    Frame_PC = marcoColor(Frame_Picks2, QStringLiteral("Frame_PC"), ColorPicks::Panel);
    FrameCarreras = marcoColor(Frame_PC, QStringLiteral("FrameCarreras"), ColorPicks::Carreras);
    FrameCarreras->show();
    ui::placeTwips(FrameCarreras, 240, 240, 1455, 4575);
    QLabel* titulo = etiqueta(FrameCarreras, QStringLiteral("Carrera"), 0, 0, 10, 10, Qt::AlignCenter);
    titulo->setObjectName(QStringLiteral("Label23"));
    ui::placeTwips(titulo, 0, 0, 1455, 240);
    for (int i = 0; i < NumFilasVista; ++i) {
        // Rows are 240 twips apart, starting under the 240-high title. Row 17 starts at 240 + 4080
        // = 4320 and ends at 4520, inside the 4575-high strip; a row 18 would run past it, so more
        // rows need a taller strip.
        const int top = 240 + 240 * i;
        QLabel* l = etiqueta(FrameCarreras, QString(), 0, 0, 10, 10, Qt::AlignCenter);
        l->setObjectName(QStringLiteral("LabelCarreras(%1)").arg(i));
        // The race number on its grey, in the colour that reads there.
        ui::setBackColor(l, ColorPicks::NumeroCarrera);
        ui::setForeColor(l, ui::readableOn(ColorPicks::NumeroCarrera, 0x00FFFFFF));
        ui::placeTwips(l, 120, top, 375, 200);
        l->hide();
        LabelCarreras[i] = l;
        Frame_Gan[i] = marcoColor(FrameCarreras, QStringLiteral("Frame_Gan(%1)").arg(i), ColorPicks::SinMostrar);
        ui::placeTwips(Frame_Gan[i], 600, top, 255, 200);
        Check_Pks[i] = new QCheckBox(FrameCarreras);
        Check_Pks[i]->setObjectName(QStringLiteral("Check_Pks(%1)").arg(i));
        ui::placeTwips(Check_Pks[i], 1080, top, 255, 200);
        Check_Pks[i]->hide();
    }
    Label_MasCarreras = rotulo(Frame_PC, QString(), 0, 0, 10, 10);
    Label_MasCarreras->setObjectName(QStringLiteral("Label_MasCarreras"));
    // Beside the rows' foot, inside the view.
    ui::placeTwips(Label_MasCarreras, 1800, 4560, 4455, 255);
    Label_MasCarreras->hide();
    Command5 = boton(Frame_PC, QStringLiteral("Command5"), QStringLiteral("Abrir"), 0, 0, 10, 10);
    ui::placeTwips(Command5, 3600, 1200, 885, 975);
    Command3 = boton(Frame_PC, QStringLiteral("Command3"), QStringLiteral("Cerrar"), 0, 0, 10, 10);
    ui::placeTwips(Command3, 3600, 2400, 885, 975);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

    // The frames are built up front because the view buttons hide or show the frame of each entry
    // in marcos_ without testing the pointer.
    for (const MiembroPick& m : MiembrosPick())
        construirMarco(m);
}

// A result frame: the races, the four winner slots of each leg, the
// dividend with its base, "Procesar Carrera" and "Limpiar".
void PanelPicks::construirMarco(const MiembroPick& m)
{
    MarcoResultadoPick& r = Marco(m.piernas);
    r.marco = marcoColor(Frame_Picks2, nombreMarco(m.piernas), ColorPicks::Panel);
    QFrame* f = r.marco;
    rotulo(f, m.nombre(), 8, 4, 80, 18);
    rotulo(f, QStringLiteral("Carreras"), 8, 26, 70, 22);
    rotulo(f, QStringLiteral("Caballos"), 8, 52, 70, 18);
    for (int i = 0; i < m.casillas; ++i) {
        auto* t = new QLineEdit(f);
        t->setObjectName(QStringLiteral("%1(%2)").arg(nombreCasillas(m.piernas)).arg(i));
        // Pick 2's race and horse boxes take digits and the comma; every
        // dividend box also takes the point, which the dividend rule reads
        // as the decimal comma.
        if (i == m.casillaDividendo)
            AplicarFiltro(t, SoloNumerosPuntoComa, AvisosTeclado::Dividendo);
        else
            AplicarFiltro(t, m.piernas == 2 ? SoloNumerosComa : SoloNumerosPuntoComa);
        // Enter and Backspace in the box reach Casilla_KeyPress through this filter. The boxes are
        // stored in index order, and the filter uses that position as the box number.
        t->installEventFilter(this);
        r.casillas.push_back(t);
    }
    px(r.casillas[0], 80, 26, 40, 22);
    px(r.casillas[m.casillaFinal], 126, 26, 40, 22);
    for (int k = 0; k < m.piernas; ++k) {
        const int y = 74 + 26 * k;
        rotulo(f, QStringLiteral("%1)").arg(k + 1), 8, y, 24, 22);
        for (int j = 0; j < GanadoresPorPierna; ++j)
            px(r.casillas[m.casillaPierna[k] + j], 34 + 46 * j, y, 40, 22);
    }
    const int yDiv = 74 + 26 * m.piernas + 6;
    rotulo(f, QStringLiteral("Dividendo"), 8, yDiv, 70, 22);
    px(r.casillas[m.casillaDividendo], 80, yDiv, 80, 22);
    r.factor = new QComboBox(f);
    r.factor->setObjectName(QStringLiteral("Combo_Factor(%1)").arg(m.piernas + 1));
    r.factor->setEditable(true);
    r.factor->setInsertPolicy(QComboBox::NoInsert);
    r.factor->addItems({QStringLiteral("0,5"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0,1")});
    // Index 1 is the item "1", the base each frame starts with; reordering the list would change
    // that starting base.
    r.factor->setCurrentIndex(1);
    px(r.factor, 166, yDiv, 60, 22);
    r.procesar = boton(f, QStringLiteral("BtnPick%1").arg(m.piernas), QStringLiteral("Procesar Carrera"), 250, 26,
                       130, 30);
    r.limpiar = boton(f, nombreLimpiar(m.piernas), QStringLiteral("Limpiar"), 250, 66, 130, 30);
    // The handlers keep a copy of the number, not the reference m, because they run long after
    // this call has ended.
    const int n = m.piernas;
    connect(r.procesar, &QPushButton::clicked, this, [this, n] { Procesar(n); });
    connect(r.limpiar, &QPushButton::clicked, this, [this, n] { Limpiar(n); });
}

// ====================================================================== panel, game, view

void PanelPicks::Btn_Picks2_Click()
{
    // The results panel stays whole beneath the box (its race box too),
    // taking no input until the box closes.
    ui::placeTwips(Frame_Picks2, 240, 2400, 6610, 5655);
    // Whole in the results panel: higher up when the panel on screen is
    // lower than its design.
    if (const QWidget* p = Frame_Picks2->parentWidget(); p && p->isVisible() && Frame_Picks2->geometry().bottom() >= p->height())
        Frame_Picks2->move(Frame_Picks2->x(), std::max(p->height() - Frame_Picks2->height() - 1, 0));
    // The place is worked out anew at each opening. A box 377 pixels high that would overrun a
    // panel 400 high moves up to 400 - 377 - 1 = 22; in a panel shorter than the box it stops at
    // 0, so its top buttons stay in reach.
    Frame_Picks2->raise();
    Frame_Picks2->show();
}

void PanelPicks::Btn_SalirFramePIcks_Click()
{
    // Only hides: the ticks and the typed results are still there at the next opening.
    Frame_Picks2->hide();
}

void PanelPicks::Combo_Juego2_GotFocus()
{
    std::vector<QString> juegos;
    try {
        // Read before the list is touched, so a database failure leaves the old items and the old
        // choice in place.
        juegos = JuegosPick(conexion_central);
    } catch (const std::exception&) {
        m_.fallo();
        return;
    }
    const QSignalBlocker b(Combo_Juego2);
    Combo_Juego2->clear();
    for (const QString& j : juegos)
        Combo_Juego2->addItem(j);
    // Adding the first item to an empty combo box makes it current, so the index and the text are
    // cleared afterwards. Each time the box gains focus the game therefore has to be chosen again.
    Combo_Juego2->setCurrentIndex(-1);
    Combo_Juego2->setEditText(QString());
    ui::setBackColor(Combo_Juego2, ColorPicks::JuegoFoco);
}

// The flags on screen were read for the game chosen before, so their colours are withdrawn until
// Carreras is pressed again. The rows keep their races and ticks, and Abrir and Cerrar still work
// on them, for the new game.
void PanelPicks::Combo_Juego2_Click()
{
    for (QFrame* f : Frame_Gan)
        ui::setBackColor(f, ColorPicks::SinMostrar);
}

// Goes by the text, so a typed name serves as well as a picked one. Null means that the refusal
// has already been shown and the caller has only to return.
const MiembroPick* PanelPicks::juego()
{
    const MiembroPick* m = MiembroDeJuego(Combo_Juego2->currentText());
    if (!m)
        m_.rechazar(Rechazo{TP::SinJuego});
    return m;
}

// Finds the key of the racetrack named in the results panel. An id of 0 counts as none chosen, and
// the refusal is shown here, so callers just stop on an empty result.
std::optional<int> PanelPicks::hipodromo()
{
    const std::optional<int> id = IdPorNombre(rs_hipodromos, QStringLiteral("hipodromo"),
                                              QStringLiteral("id_hipodromo"), m_.Combo_Hipodromo->currentText());
    if (id && *id != 0)
        return id;
    m_.rechazar(Rechazo{T::SinHipodromo});
    return std::nullopt;
}

void PanelPicks::Btn_ConfPicks_Click()
{
    const MiembroPick* m = juego();
    if (!m)
        return;
    // Within the panel, down to its border (the panel is 5655 high).
    ui::placeTwips(Frame_PC, 120, 720, 6375, 4920);
    Frame_PC->raise();
    Frame_PC->show();
    for (MarcoResultadoPick& r : marcos_)
        r.marco->hide();
    // Asked after the views have been switched, so a refused racetrack still leaves the race view
    // in front with the rows it had.
    const std::optional<int> id = hipodromo();
    if (!id)
        return;
    const QDate fecha = c_.fecha();
    std::vector<BanderaPick> v;
    try {
        v = LeerBanderasPick(conexion_central, *m, fecha, *id);
    } catch (const std::exception&) {
        m_.fallo();
        return;
    }
    // With no races nothing is replaced: rows, date and racetrack all stay those of the last load,
    // and so still belong together.
    if (v.empty())
        return;
    // Kept with the rows because the date and racetrack boxes can change while the view is open;
    // abrirCerrar must write to the races shown, not to the same numbers on another day or track.
    fechaVista_ = fecha;
    hipodromoVista_ = *id;
    for (int i = 0; i < NumFilasVista; ++i) {
        const bool fila = i < static_cast<int>(v.size());
        LabelCarreras[i]->setVisible(fila);
        Frame_Gan[i]->setVisible(fila);
        Check_Pks[i]->setVisible(fila);
        // 0 marks a row without a race, which abrirCerrar skips.
        carreraFila_[i] = fila ? v[i].carrera : 0;
        if (!fila) {
            // A hidden row must not keep a tick the user can no longer see. Rows that hold a race
            // keep theirs across a reload.
            Check_Pks[i]->setChecked(false);
            continue;
        }
        LabelCarreras[i]->setText(QString::number(v[i].carrera));
        ui::setBackColor(Frame_Gan[i], v[i].abierta ? ColorPicks::Abierta : ColorPicks::Cerrada);
    }
    Label_MasCarreras->setText(TP::MasDe18);
    // Races beyond the last row are neither shown nor tickable, and this label says so.
    Label_MasCarreras->setVisible(v.size() > NumFilasVista);
}

void PanelPicks::Command5_Click() { abrirCerrar(true); }
void PanelPicks::Command3_Click() { abrirCerrar(false); }

// The chosen game opened or closed, in one UPDATE, on the race shown in
// each ticked row of the view, at the view's date and racetrack.
void PanelPicks::abrirCerrar(bool abrir)
{
    // Here hipodromo only makes sure that a racetrack is chosen; its value is dropped, and the
    // update uses the one the rows were loaded with.
    const MiembroPick* m = juego();
    if (!m || !hipodromo())
        return;
    // Race numbers go to the statement and row indexes to the repaint. The two differ: row 0 may
    // hold race 3.
    std::vector<int> carreras;
    std::vector<int> filas;
    for (int i = 0; i < NumFilasVista; ++i)
        if (Check_Pks[i]->isChecked() && carreraFila_[i] > 0) {
            carreras.push_back(carreraFila_[i]);
            filas.push_back(i);
        }
    // Nothing ticked, nothing sent: the update would have no race to name.
    if (carreras.empty())
        return;
    try {
        FijarBanderasPick(conexion_central, *m, fechaVista_, hipodromoVista_, carreras, abrir);
    } catch (const std::exception&) {
        m_.fallo();
        return;
    }
    // Repainted only after the write has gone through, so after a failure the colours still show
    // the flags as last read.
    for (int i : filas)
        ui::setBackColor(Frame_Gan[i], abrir ? ColorPicks::Abierta : ColorPicks::Cerrada);
}

void PanelPicks::Btn_PremiarPks_Click()
{
    Frame_PC->hide();
    const QString texto = Combo_Juego2->currentText();
    if (texto.isEmpty()) {
        m_.rechazar(Rechazo{TP::SinJuego});
        return;
    }
    const MiembroPick* m = MiembroDeJuego(texto);
    if (!m)
        return;
    // One frame at most stays visible, the one of the chosen game.
    for (MarcoResultadoPick& r : marcos_)
        r.marco->setVisible(r.marco == Marco(m->piernas).marco);
    MarcoResultadoPick& r = Marco(m->piernas);
    ui::placeTwips(r.marco, 240, 720, 6135, 4935);
    r.marco->raise();
    ui::focusAndSelect(r.casillas[0]);
}

// ====================================================================== result entry and reset

void PanelPicks::Procesar(int piernas)
{
    const MarcoResultadoPick& r = Marco(piernas);
    EntradaPick e;
    e.piernas = piernas;
    // The texts go unparsed and in index order, the order by which MiembroPick's positions find
    // races, winners and dividend.
    for (QLineEdit* t : r.casillas)
        e.casillas.push_back(t->text());
    e.base = r.factor->currentText();
    e.hipodromo = m_.Combo_Hipodromo->currentText();
    e.hipico = m_.Combo_Hipicos->currentText();
    const qlonglong usuario = id_usuario_actual.toLongLong();
    // The first function checks and prepares, and the second writes what it prepared. The first
    // captures e by reference, so it has to run before this method returns.
    m_.procesar([&] { return PrepararPick(conexion_central, e, m_.centros()); },
                [usuario](const PreparacionPick& p) { return ProcesarPick(conexion_central, p.pick, usuario); },
                MiembroDePiernas(piernas).mensajeProcesada(), TP::Titulo,
                QStringLiteral("EL ") + MiembroDePiernas(piernas).nombre());
}

void PanelPicks::Limpiar(int piernas)
{
    const MiembroPick& m = MiembroDePiernas(piernas);
    const MarcoResultadoPick& r = Marco(piernas);
    // Declared outside the try because the outcome is told after it.
    ResultadoEscritura e;
    try {
        // Only the first and last race and the racetrack identify the pick to reset; the winners
        // and the dividend typed in the frame play no part.
        const PreparacionLimpiezaPick p = PrepararLimpiezaPick(
            conexion_central, piernas, r.casillas[0]->text(), r.casillas[m.casillaFinal]->text(),
            m_.Combo_Hipodromo->currentText());
        if (p.rechazo) {
            m_.rechazar(*p.rechazo);
            return;
        }
        // Asked as the race's reset asks: the pick and its races named.
        if (ui::msgBox(PreguntaLimpiarPick(m, p.pick, m_.Combo_Hipodromo->currentText()), ui::Buttons::YesNo,
                       ui::Icon::Question, TP::Titulo, &c_.ventana(), ui::Answer::No) != ui::Answer::Yes)
            return;
        e = LimpiarPick(conexion_central, p.pick);
    } catch (const std::exception&) {
        m_.fallo();
        return;
    }
    m_.avisar(e.desenlace, m.mensajeLimpiada(), TP::Titulo, LimpiezaPickDesconocida(m));
}

// ====================================================================== keys

bool PanelPicks::Casilla_KeyPress(int piernas, int i, int codigo)
{
    // Handles Enter and Backspace for one box and returns true when the key is used up; any other
    // key returns false and is typed as usual.
    const MiembroPick& m = MiembroDePiernas(piernas);
    MarcoResultadoPick& r = Marco(piernas);
    const int ultima = m.casillas - 1;
    if (codigo == 13) {
        // Pick 3 to pick 6: the last race follows from the first.
        if (i == 0 && piernas > 2) {
            // Only a whole race number: "3.5" fills nothing, never "5,5".
            const NumeroTipeado inicio = LeerEntero(r.casillas[0]->text(), CifrasNumeroCasilla);
            // Pick 4 starting at race 5 puts 5 + 3 = 8 in the second box. An empty or invalid
            // first race leaves that box alone, and the move below takes place either way.
            if (inicio.valido() && !inicio.vacio)
                r.casillas[1]->setText(QString::number(inicio.valorEntero() + (piernas - 1)));
        }
        // From the last box Enter goes to the process button, so a whole result can be entered
        // without the mouse.
        if (i < ultima)
            ui::focusAndSelect(r.casillas[i + 1]);
        else
            r.procesar->setFocus();
        return true;
    }
    // Only an empty box gives up the focus; with text in it Backspace deletes as usual. Box 0 has
    // none before it.
    if (codigo == 8 && i > 0 && r.casillas[i]->text().isEmpty()) {
        ui::focusAndSelect(r.casillas[i - 1]);
        return true;
    }
    return false;
}

bool PanelPicks::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int codigo = CodigoTecla(static_cast<QKeyEvent*>(ev));
        // The box is found by comparing pointers over the frames; a key for any other object falls
        // through to the base class.
        for (const MiembroPick& m : MiembrosPick()) {
            const MarcoResultadoPick& r = Marco(m.piernas);
            for (int i = 0; i < static_cast<int>(r.casillas.size()); ++i)
                if (obj == r.casillas[i])
                    return Casilla_KeyPress(m.piernas, i, codigo);
        }
    }
    return QObject::eventFilter(obj, ev);
}

// Adds the pick panel to an administration window when the extension runs. The results frame must
// already exist in that window by then, otherwise no panel is made; the new object is not kept
// here because the window owns it.
void RegistrarResultadosPicks()
{
    RegistrarExtensionAdmin([](ContextoAdmin& c) {
        if (MarcoResultados* m = MarcoResultados::De(c.ventana()))
            new PanelPicks(c, *m);
    });
}
