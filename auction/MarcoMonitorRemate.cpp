/*
 * Builds the auction monitor box on the administration page and runs it: it lists a day's races or
 * the full rows of one race, and deletes a row on request. The filters are read when a button is
 * pressed; Command6_Click checks them and packs them into a Consulta, which listarCompleta runs
 * and keeps in completa_. A deletion starts from the Delete key in the grid, caught by
 * eventFilter, and runs that same Consulta again to refresh the rows. Queries go to the central
 * connection, while the keys of centres and racetracks come from shared results whose cursor is
 * put back on the first row.
 */
#include "auction/MarcoMonitorRemate.h"

#include "auction/MonitorRemate.h"
#include "auction/Remates.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalBox.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "racecontrol/ContextoAdmin.h"
#include "racecontrol/PanelCarrera.h"
#include "racecontrol/Pulsable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Offered as the last entry of both the centre and the racetrack lists. For the full listing it
// lifts the centre filter, but a racetrack must still be a real one, since the text is looked up
// among the racetracks.
const QString Todos = QStringLiteral("TODOS");

// Colours (&H00BBGGRR).
constexpr quint32 Pagina = 0x00400040;
constexpr quint32 Blanco = 0x00FFFFFF;
constexpr quint32 Gris = GrisBoton;
// The lowest byte is red: here blue 80, green 80, red FF.
constexpr quint32 RojoClaro = 0x008080FF;
constexpr quint32 VerdeClaro = 0x0080FF80;
constexpr quint32 AzulClaro = 0x00FAE7C9;
constexpr quint32 AmarilloClaro = 0x0080FFFF;

QLabel* rotulo(QWidget* padre, const QString& texto, int l, int t, int w)
{
    auto* e = new QLabel(texto, padre);
    ui::placeTwips(e, l, t, w, 255);
    e->setFont(ui::designFont(QStringLiteral("Verdana"), 9.75, true));
    ui::setForeColor(e, Blanco);
    return e;
}

QComboBox* lista(QWidget* padre, const QString& nombre, int l, int t, int w)
{
    auto* c = ui::editableCombo(padre, nombre);
    c->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
    ui::placeTwips(c, l, t, w, 405);
    return c;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h,
                   quint32 color)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    ui::placeTwips(b, l, t, w, h);
    ui::setBackColor(b, color);
    return b;
}

// The number a text begins with ("03" is 3); 0 when it begins with none.
int NumeroInicial(const QString& texto)
{
    // Digits are taken until another character appears or n passes 99999, so the result has at
    // most six digits and cannot overflow an int: "1234567" gives 123456.
    int n = 0;
    for (QChar c : texto.trimmed()) {
        if (!c.isDigit() || n > 99999)
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

// The key of the row of a shared result whose column equals the text, by
// walking it; the result is left on its first row.
std::optional<int> ClaveEn(const db::RecordsetPtr& rs, const QString& columna, const QString& texto,
                           const QString& clave)
{
    // A result that is null or not open counts as no match, so the callers show their "must
    // select" message instead of failing.
    if (!rs || !rs->isOpen())
        return std::nullopt;
    std::optional<int> encontrada;
    // The comparison is exact, and the first of several equal rows gives the key. The walk moves
    // the cursor that other users of the result share, which is why it goes back to the first row
    // afterwards, found or not.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(columna).toString() == texto) {
            encontrada = rs->field(clave).toInt();
            break;
        }
    }
    rs->moveFirst();
    return encontrada;
}

}  // namespace

// The window is the QObject parent and so deletes this object with itself. The object name set
// here is the one De searches for; changing one without the other makes De return null.
MarcoMonitorRemate::MarcoMonitorRemate(ContextoAdmin& c) : QObject(&c.ventana()), c_(c)
{
    setObjectName(QStringLiteral("MarcoMonitorRemate"));
    construir();
    // The load sets the date to the business date.
    c_.AgregarPasoCarga([this] {
        // Without an open configuration row the picker keeps the date it has.
        if (rs_configuracion && rs_configuracion->isOpen() && !rs_configuracion->eof())
            DTPicker3->setDate(rs_configuracion->field(QStringLiteral("fecha")).toDate());
    });
}

MarcoMonitorRemate* MarcoMonitorRemate::De(const QWidget& ventana)
{
    return ventana.findChild<MarcoMonitorRemate*>(QStringLiteral("MarcoMonitorRemate"), Qt::FindDirectChildrenOnly);
}

void MarcoMonitorRemate::construir()
{
    QWidget* p = c_.pagina(PaginaAdmin::Remate);
    p->setAutoFillBackground(true);
    ui::setBackColor(p, Pagina);
    Bton_BuscarRemate = boton(p, QStringLiteral("Bton_BuscarRemate"), QStringLiteral("Buscar"), 5760, 240, 2535, 615,
                              Gris);
    Bton_BuscarRemate->setIcon(p->style()->standardIcon(QStyle::SP_FileDialogContentsView));

    Frame9 = new QFrame(p);
    Frame9->setObjectName(QStringLiteral("Frame9"));
    Frame9->setAutoFillBackground(true);
    ui::setBackColor(Frame9, Pagina);
    ui::placeTwips(Frame9, 120, 240, 8775, 6650);
    Frame9->hide();
    // A modal box over the page: the window behind takes nothing while it
    // is open; its close picture (or Escape) gives the window back.
    ui::makeModalBox(Frame9, {.scope = ui::ModalScope::Window, .escapeCloses = true, .focusFirst = true});
    QWidget* f = Frame9;
    Image_CerrarMonitor = new Pulsable(f);
    Image_CerrarMonitor->setObjectName(QStringLiteral("Image_CerrarMonitor"));
    ui::placeTwips(Image_CerrarMonitor, 8400, 0, 360, 360);
    Image_CerrarMonitor->setPixmap(
        f->style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(ui::twipsToPixels(360)));
    Image_CerrarMonitor->setToolTip(QStringLiteral("Cerrar"));
    Image_CerrarMonitor->setCursor(Qt::PointingHandCursor);
    // Closing only hides the box: the filters, the grid's rows and completa_ stay as they were for
    // the next opening.
    connect(Image_CerrarMonitor, &Pulsable::clicked, Frame9, &QWidget::hide);

    DTPicker3 = new QDateEdit(f);
    DTPicker3->setObjectName(QStringLiteral("DTPicker3"));
    DTPicker3->setCalendarPopup(true);
    DTPicker3->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui::placeTwips(DTPicker3, 120, 240, 2175, 375);
    rotulo(f, QStringLiteral("FECHA"), 2640, 360, 1200);
    Combo11 = lista(f, QStringLiteral("Combo11"), 120, 720, 3975);
    rotulo(f, QStringLiteral("HIPICO"), 4200, 840, 1200);
    Combo_Hipodromo3 = lista(f, QStringLiteral("Combo_Hipodromo3"), 120, 1200, 3975);
    ui::setBackColor(Combo_Hipodromo3, AzulClaro);
    rotulo(f, QStringLiteral("HIPODROMO"), 4320, 1320, 1600);
    Combo10 = lista(f, QStringLiteral("Combo10"), 120, 1680, 1935);
    // The fixed list serves until a racetrack is picked; Combo_Hipodromo3_Click then replaces it
    // with the races found for that racetrack and date.
    Combo10->addItems(ListaCarrerasFija());
    Combo10->setCurrentIndex(-1);
    rotulo(f, QStringLiteral("CARRERA"), 120, 2160, 1400);
    Bton_MonitorRemate = boton(f, QStringLiteral("Bton_MonitorRemate"), QStringLiteral("Carreras sin\nConfirmar"),
                               7080, 360, 1455, 735, RojoClaro);
    Command7 = boton(f, QStringLiteral("Command7"), QStringLiteral("Carreras\nConfirmadas"), 7080, 1200, 1455, 735,
                     VerdeClaro);
    Command6 = boton(f, QStringLiteral("Command6"), QStringLiteral("Visualirzar\nCompleto"), 2400, 1800, 1695, 735,
                     Gris);
    Check9 = new QCheckBox(QStringLiteral("Permitir Eliminar"), f);
    Check9->setObjectName(QStringLiteral("Check9"));
    ui::placeTwips(Check9, 4320, 2040, 2175, 255);
    Check9->setFont(ui::designFont(QStringLiteral("Verdana"), 9.75, true));
    ui::setForeColor(Check9, Blanco);
    DataGrid1 = new ui::DataGrid(f);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    ui::placeTwips(DataGrid1, 120, 2880, 8535, 3650);
    // Lets eventFilter see the grid's keys before the grid does.
    DataGrid1->installEventFilter(this);

    connect(Bton_BuscarRemate, &QPushButton::clicked, this, [this] { Bton_BuscarRemate_Click(); });
    connect(Bton_MonitorRemate, &QPushButton::clicked, this, [this] { Bton_MonitorRemate_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    // The activated signal comes from a choice by the user, not from an index set in code, so
    // refilling the list does not start the race query.
    connect(Combo_Hipodromo3, qOverload<int>(&QComboBox::activated), this, [this] { Combo_Hipodromo3_Click(); });
    ui::onFocusChange(Combo_Hipodromo3, [this] { Combo_Hipodromo3_GotFocus(); },
                      [this] { ui::setBackColor(Combo_Hipodromo3, AzulClaro); });
    ui::onFocusChange(Combo11, [this] { Combo11_GotFocus(); }, [this] { ui::setBackColor(Combo11, Blanco); });
}

bool MarcoMonitorRemate::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == DataGrid1 && ev->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Delete) {
        // The key is consumed even when the deletion is refused or cancelled, so the grid never
        // acts on Delete by itself.
        DataGrid1_Eliminar();
        return true;
    }
    return QObject::eventFilter(obj, ev);
}

void MarcoMonitorRemate::fallo(const std::exception& e)
{
    ui::msgBox(QStringLiteral("NO SE PUDO LEER EL REMATE: ") + db::errorText(e),
               ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("VERIFICACION DE LA CONEXION"), &c_.ventana());
}

void MarcoMonitorRemate::Bton_BuscarRemate_Click()
{
    ui::showModalBox(Frame9, c_.pagina(PaginaAdmin::Remate), QPoint(ui::twipsToPixels(120), ui::twipsToPixels(240)));
}

void MarcoMonitorRemate::Combo_Hipodromo3_GotFocus()
{
    // The list depends on the date, which may have changed, so it is read again at each focus. The
    // query runs before the combo is cleared: on a failure the former entries and choice remain.
    // On success the choice is emptied and has to be made again.
    std::vector<std::pair<QString, int>> hipodromos;
    try {
        hipodromos = HipodromosConCarreras(conexion_central, DTPicker3->date());
    } catch (const std::exception& e) {
        fallo(e);
        return;
    }
    // Clearing and adding entries would otherwise emit index and text changes for every step of
    // the refill.
    const QSignalBlocker b(Combo_Hipodromo3);
    Combo_Hipodromo3->clear();
    for (const auto& [nombre, id] : hipodromos)
        Combo_Hipodromo3->addItem(nombre);
    Combo_Hipodromo3->addItem(Todos);
    Combo_Hipodromo3->setCurrentIndex(-1);
    Combo_Hipodromo3->setEditText(QString());
    ui::setBackColor(Combo_Hipodromo3, AmarilloClaro);
}

void MarcoMonitorRemate::Combo_Hipodromo3_Click()
{
    std::vector<int> carreras;
    try {
        carreras = CarrerasDeHipodromo(conexion_central, DTPicker3->date(), Combo_Hipodromo3->currentText());
    } catch (const std::exception& e) {
        fallo(e);
        return;
    }
    Combo10->clear();
    for (int c : carreras)
        Combo10->addItem(QString::number(c));
}

void MarcoMonitorRemate::Combo11_GotFocus()
{
    const QSignalBlocker b(Combo11);
    Combo11->clear();
    const db::RecordsetPtr c = rs_centroshipicos;
    if (c && c->isOpen()) {
        for (c->moveFirst(); !c->eof(); c->moveNext())
            Combo11->addItem(c->field(QStringLiteral("ch")).toString());
        c->moveFirst();
    }
    Combo11->addItem(Todos);
    Combo11->setCurrentIndex(-1);
    Combo11->setEditText(QString());
    ui::setBackColor(Combo11, AmarilloClaro);
}

// Both race lists pass through here: false for the button of unconfirmed races, true for that of
// confirmed ones.
void MarcoMonitorRemate::listarCarreras(bool conGanador)
{
    db::RecordsetPtr rs;
    try {
        rs = CarrerasRemate(conexion_central, DTPicker3->date(), conGanador);
    } catch (const std::exception& e) {
        fallo(e);
        return;
    }
    // The grid is about to hold races, not the rows of one race, so the remembered query no longer
    // describes it. It is dropped after the read succeeds; on a failure the old list and its query
    // stay together.
    completa_.reset();
    DataGrid1->show();
    DataGrid1->setRecordset(rs);
}

void MarcoMonitorRemate::Bton_MonitorRemate_Click() { listarCarreras(false); }
void MarcoMonitorRemate::Command7_Click() { listarCarreras(true); }

void MarcoMonitorRemate::Command6_Click()
{
    // The permission is taken first: it holds for the list shown, also when
    // a check below refuses.
    permitirEliminar_ = Check9->isChecked();
    Consulta c;
    c.fecha = DTPicker3->date();
    // The race box is editable, so its text may be anything; what does not begin with a number
    // gives 0 and is refused below.
    c.carrera = NumeroInicial(Combo10->currentText());
    auto validacion = [this](const QString& texto) {
        ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, &c_.ventana());
    };
    if (c.carrera == 0) {
        validacion(QStringLiteral("DEBE COLOCAR UN NUMERO DE CARRERA"));
        return;
    }
    const auto hipodromo = ClaveEn(rs_hipodromos, QStringLiteral("hipodromo"), Combo_Hipodromo3->currentText(),
                                   QStringLiteral("id_hipodromo"));
    if (!hipodromo) {
        validacion(QStringLiteral("DEBE SELECCIONAR UN HIPODROMO"));
        return;
    }
    c.id_hipodromo = *hipodromo;
    const QString centro = Combo11->currentText();
    if (!centro.isEmpty() && centro != Todos) {
        c.id_ch = ClaveEn(rs_centroshipicos, QStringLiteral("ch"), centro, QStringLiteral("id_ch"));
        if (!c.id_ch) {
            validacion(QStringLiteral("DEBE SELECCIONAR UN HIPICO O COLOCAR LA PALABRA TODOS"));
            return;
        }
    }
    listarCompleta(c);
}

bool MarcoMonitorRemate::listarCompleta(const Consulta& c)
{
    db::RecordsetPtr rs;
    try {
        rs = FilasRemateCompletas(conexion_central, c.fecha, c.id_hipodromo, c.carrera, c.id_ch);
    } catch (const std::exception& e) {
        fallo(e);
        return false;
    }
    // Stored once the read has succeeded, so completa_ matches the rows shown. After a deletion c
    // refers to completa_'s own value, so completa_ must not be reset before this point.
    completa_ = c;
    DataGrid1->show();
    DataGrid1->setRecordset(rs);
    return true;
}

void MarcoMonitorRemate::DataGrid1_Eliminar()
{
    // completa_ is dereferenced after the deletion, so this test must hold only while a full
    // listing is shown.
    if (!eliminacionPermitida())
        return;
    const int fila = DataGrid1->currentRow();
    if (fila < 0)
        return;
    const QStringList columnas = DataGrid1->recordsetModel()->columnNames();
    // Cells are found by column name, so the order of the columns in the query does not matter.
    auto valor = [&](const char* columna) {
        return DataGrid1->cellText(fila, static_cast<int>(columnas.indexOf(QString::fromLatin1(columna))));
    };
    // Text that is not a number converts to 0, and the check below then stops before anything is
    // asked or deleted.
    const qlonglong clave = valor("id_carrera").toLongLong();
    if (clave <= 0)
        return;
    // The four cell texts go in through one arg call, so a percent sign with a digit inside a
    // horse's name is not taken for a marker. Any answer but Yes leaves the row alone.
    if (ui::msgBox(QStringLiteral("¿DESEA ELIMINAR LA FILA %1 DEL REMATE (CARRERA %2, CABALLO %3 %4, CENTRO %5)?")
                       .arg(clave)
                       .arg(valor("carrera"), valor("nu_caballo"), valor("caballo"), valor("id_ch")),
                   ui::Buttons::YesNo, ui::Icon::Question, QStringLiteral("confirmar"), &c_.ventana(),
                   ui::Answer::No) != ui::Answer::Yes)
        return;
    qlonglong borradas = 0;
    try {
        borradas = EliminarFilaRemate(conexion_central, clave);
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("NO SE ELIMINÓ LA FILA: ") + db::errorText(e),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("VERIFICACION DE LA CONEXION"), &c_.ventana());
        return;
    }
    // The list is read again even when no row was deleted, so the row that is already gone has
    // left the grid by the time the message below explains it.
    listarCompleta(*completa_);
    if (borradas == 0)
        ui::msgBox(QStringLiteral("LA FILA %1 YA NO EXISTE: OTRO ADMINISTRADOR LA ELIMINÓ PRIMERO").arg(clave),
                   ui::Buttons::Ok, ui::Icon::Exclamation, TituloValidacionDatos, &c_.ventana());
}
