/*
 * Drives a window that closes due races on a timer, lists the day's races and shifts their post
 * times. Ticks, buttons and combo focus handlers re-read the configuration row for the business
 * date, then pass it with conexion_central to functions that do the database work; lists reach
 * DataGrid1 through mostrarLista. The constructor builds and connects the controls, Form_Load must
 * follow to start the timer, and closeEvent stops it.
 */
#include "racecontrol/Form_VeC.h"

#include "core/ModuloDatos.h"
#include "core/Utilidades.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "racecontrol/CierreCarreras.h"
#include "racecontrol/PanelCarrera.h"
#include "racecontrol/Pulsable.h"
#include "core/AvisoEscritura.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// Colours are packed blue, green, red from the high byte down, so 0x000000FF is red and not blue.
constexpr quint32 Verde = 0x0000FF00;
constexpr quint32 Rojo = 0x000000FF;
constexpr quint32 Blanco = 0x00FFFFFF;

QLabel* rotulo(QWidget* padre, const QString& texto, int l, int t, int w, int h)
{
    auto* r = new QLabel(texto, padre);
    ui::placeTwips(r, l, t, w, h);
    return r;
}

QComboBox* combo(QWidget* padre, const QString& nombre, int l, int t, int w, int h)
{
    auto* c = ui::editableCombo(padre, nombre);
    ui::placeTwips(c, l, t, w, h);
    return c;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    ui::placeTwips(b, l, t, w, h);
    return b;
}

// The configuration row as last read.
QDate fechaJugada()
{
    // The pointer is tested before anything is called on it, then that the recordset is open and
    // stands on a row; if one test fails the result is a null QDate.
    return rs_configuracion && rs_configuracion->isOpen() && !rs_configuracion->eof()
               ? rs_configuracion->field(QStringLiteral("fecha")).toDate()
               : QDate();
}

// The business date read afresh (one statement): every list and the shift
// work on today's races, even in a window opened first in a session or left
// open across a day.
QDate fechaJugadaLeida()
{
    // Has to come first: fechaJugada takes whatever row rs_configuracion holds at that moment.
    Abrir_Configuracion();
    return fechaJugada();
}

}  // namespace

Form_VeC::Form_VeC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_VeC"));
    setWindowTitle(TextosVeC::Titulo);
    setWindowFlags(Qt::Window | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui::setBackColor(this, Blanco);
    setAutoFillBackground(true);

    Frame_Cerrador = new Pulsable(this);
    Frame_Cerrador->setObjectName(QStringLiteral("Frame_Cerrador"));
    Frame_Cerrador->setToolTip(TextosVeC::AyudaCerrador);
    Frame_Cerrador->setAutoFillBackground(true);
    ui::placeTwips(Frame_Cerrador, 120, 120, 255, 255);
    connect(Frame_Cerrador, &Pulsable::clicked, this, &Form_VeC::Frame_Cerrador_Click);
    connect(Frame_Cerrador, &Pulsable::doubleClicked, this, &Form_VeC::Frame_Cerrador_DblClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Ten seconds, in milliseconds. start() waits a full interval, so the first closing comes ten
    // seconds after Form_Load, not at once.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &Form_VeC::Timer1_Timer);

    rotulo(this, QStringLiteral("Hipodromo"), 600, 120, 1000, 285);
    Combo_Hip = combo(this, QStringLiteral("Combo_Hip"), 1650, 90, 2800, 315);
    // The race combos are filled on focus, so building the window queries no races.
    ui::onFocusChange(Combo_Hip, [this] { Combo_Hip_GotFocus(); }, {});
    Command1 = boton(this, QStringLiteral("Command1"), QStringLiteral("Ver Todas"), 4600, 90, 1500, 375);
    Command2 = boton(this, QStringLiteral("Command2"), QStringLiteral("Ver Abiertas"), 6200, 90, 1500, 375);
    Command3 = boton(this, QStringLiteral("Command3"), QStringLiteral("Ver Cerradas"), 7800, 90, 1500, 375);
    connect(Command1, &QPushButton::clicked, this, &Form_VeC::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form_VeC::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form_VeC::Command3_Click);

    DataGrid1 = new ui::DataGrid(this);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    ui::placeTwips(DataGrid1, 120, 600, 9180, 4200);

    rotulo(this, QStringLiteral("Hipodromo"), 120, 5000, 1000, 285);
    Combo_Hipodromo = combo(this, QStringLiteral("Combo_Hipodromo"), 120, 5300, 3000, 315);
    ui::onFocusChange(Combo_Hipodromo, [this] { Combo_Hipodromo_GotFocus(); }, {});
    rotulo(this, QStringLiteral("Carrera"), 3300, 5000, 1000, 285);
    Combo1 = combo(this, QStringLiteral("Combo1"), 3300, 5300, 1200, 315);
    Combo1->setEditText(TodasCarreras);
    ui::onFocusChange(Combo1, [this] { Combo1_GotFocus(); }, {});
    rotulo(this, QStringLiteral("Mins."), 4700, 5000, 900, 285);
    Combo_Tiempo = combo(this, QStringLiteral("Combo_Tiempo"), 4700, 5300, 900, 315);
    for (int m = 1; m <= 59; ++m)
        Combo_Tiempo->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // Qt selects the first item added to an empty combo, here "01". The index goes back to -1 and
    // the text then reads "00", which is not one of the items.
    Combo_Tiempo->setCurrentIndex(-1);
    Combo_Tiempo->setEditText(QStringLiteral("00"));
    Btn_Minutes[0] = boton(this, QStringLiteral("Btn_Minutes_0"), QStringLiteral("+"), 5800, 5250, 600, 420);
    Btn_Minutes[1] = boton(this, QStringLiteral("Btn_Minutes_1"), QStringLiteral("-"), 6500, 5250, 600, 420);
    for (int i = 0; i < 2; ++i)
        connect(Btn_Minutes[i], &QPushButton::clicked, this, [this, i] { Btn_Minutes_Click(i); });

    setFixedSize(ui::twipsToPixels(9420), ui::twipsToPixels(5900));
}

void Form_VeC::Form_Load()
{
    CentrarForm(this);
    fijarCerrador(true);
}

void Form_VeC::fijarCerrador(bool activo)
{
    // start() on a running timer begins its ten seconds again, so a double-click while it is green
    // postpones the next tick. Timer and colour are changed together to keep the colour a true
    // sign of the timer.
    if (activo)
        Timer1->start();
    else
        Timer1->stop();
    ui::setBackColor(Frame_Cerrador, activo ? Verde : Rojo);
}

void Form_VeC::Frame_Cerrador_Click() { fijarCerrador(false); }
void Form_VeC::Frame_Cerrador_DblClick() { fijarCerrador(true); }

void Form_VeC::Timer1_Timer()
{
    if (cerrando_)
        return;
    // Qt can deliver another timeout if an event loop runs inside the work below, and the flag
    // turns that tick away. It is cleared after the try block, so a caught exception does not
    // block later ticks.
    cerrando_ = true;
    try {
        const QDate fecha = fechaJugadaLeida();
        // Read after fechaJugadaLeida, so date and hour come from the same fresh row.
        const QTime hora = rs_configuracion->field(QStringLiteral("hora")).toTime();
        // With a count of 0 the grid keeps the operator's list; above 0, a list filtered by state
        // or racetrack gives way to the full one.
        if (CerrarCarrerasVencidas(conexion_central, fecha, hora) > 0)
            mostrarLista(ListaCarreras::Todas, TodosHipodromos, fecha);
    } catch (const std::exception&) {
        // Races closed stay closed; the next tick starts again.
    }
    cerrando_ = false;
}

void Form_VeC::mostrarLista(ListaCarreras lista, const QString& hipodromo, const QDate& fecha)
{
    // ListarCarreras runs before the grid is touched, so if it throws the previous list stays.
    // Captions, alignments and widths describe four columns and must change together with the
    // columns listed; the widths add up to 7500 of the grid's 9180 twips.
    DataGrid1->setRecordset(ListarCarreras(conexion_central, fecha, hipodromo, lista));
    DataGrid1->setCaptions({QStringLiteral(" HIPODROMO "), QStringLiteral(" CARRERA "), QStringLiteral(" HORA "),
                            QStringLiteral(" ESTATUS ")});
    DataGrid1->setColumnAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c <= 3; ++c)
        DataGrid1->setColumnAlignment(c, Qt::AlignCenter);
    DataGrid1->setColumnWidthsTwips({2500, 1000, 3000, 1000});
}

void Form_VeC::verLista(ListaCarreras lista)
{
    try {
        mostrarLista(lista, Combo_Hip->currentText(), fechaJugadaLeida());
    } catch (const std::exception&) {
    }
}

void Form_VeC::Command1_Click() { verLista(ListaCarreras::Todas); }
void Form_VeC::Command2_Click() { verLista(ListaCarreras::Abiertas); }
void Form_VeC::Command3_Click() { verLista(ListaCarreras::Cerradas); }

void Form_VeC::llenarHipodromos(QComboBox* c, bool conTodos)
{
    // Queried before clear(), so a failure keeps the old entries. The id travels as item data,
    // while the lists and the shift take the racetrack by its text.
    const auto hipodromos = HipodromosConCarreras(conexion_central, fechaJugadaLeida());
    c->clear();
    for (const auto& [nombre, id] : hipodromos)
        c->addItem(nombre, id);
    if (conTodos)
        c->addItem(TodosHipodromos);
    ui::setBackColor(c, ui::FocusYellow);
}

void Form_VeC::Combo_Hip_GotFocus() { llenarHipodromos(Combo_Hip, true); }
void Form_VeC::Combo_Hipodromo_GotFocus() { llenarHipodromos(Combo_Hipodromo, false); }

void Form_VeC::Combo1_GotFocus()
{
    Combo1->clear();
    // The numbers depend on the racetrack in Combo_Hipodromo at the moment of focus, so that one
    // is chosen first.
    for (const int carrera : CarrerasAbiertas(conexion_central, fechaJugadaLeida(), Combo_Hipodromo->currentText()))
        Combo1->addItem(QString::number(carrera));
    Combo1->addItem(TodasCarreras);
}

// With "15" in Combo_Tiempo and "3" in Combo1, button 0 passes 15 minutes and race 3 to
// CorrerHoras, and button 1 passes -15. Minutes are checked first, then the race, and nothing is
// written unless both can be read.
void Form_VeC::Btn_Minutes_Click(int index)
{
    const QString carreraTexto = Combo1->currentText().trimmed();
    const auto error = [this](const QString& carrera) {
        ui::msgBox(TextosVeC::ErrorCarrera + carrera + QLatin1Char(' '), ui::Buttons::Ok, ui::Icon::Critical,
                   TextosVeC::TituloError, this);
    };
    const std::optional<int> minutos = LeerMinutos(Combo_Tiempo->currentText());
    if (!minutos) {
        error(QString());
        return;
    }
    // Stays without a value for a blank text or TodasCarreras, which both mean no single race.
    std::optional<int> carrera;
    if (!carreraTexto.isEmpty() && carreraTexto != TodasCarreras) {
        bool ok = false;
        carrera = carreraTexto.toInt(&ok);
        if (!ok)
            return;  // no race of that number: nothing selected
    }
    ResultadoCorrimiento r;
    try {
        r = CorrerHoras(conexion_central, fechaJugadaLeida(), Combo_Hipodromo->currentText(), carrera,
                        index == 0 ? *minutos : -*minutos);
    } catch (const std::exception&) {
        error(carreraTexto);
        return;
    }
    if (r.escritura.desenlace != Desenlace::Hecho) {
        // Not done: the window's own error text, without the server's.
        AvisarEscritura({r.escritura.desenlace, r.escritura.desenlace == Desenlace::NoHecho ? QString() : r.escritura.error},
                        {TextosVeC::TituloError, QString(), TextosVeC::ErrorCarrera + carreraTexto + QLatin1Char(' '),
                         TextosVeC::CorrimientoDesconocido},
                        this);
        return;
    }
    // The race comes from the result, not the combo: with TodasCarreras chosen, the text would not
    // name the race concerned.
    if (r.estado == ResultadoCorrimiento::Estado::FueraDelDia)
        error(QString::number(r.carrera));
}

void Form_VeC::closeEvent(QCloseEvent* ev)
{
    // Stops the timer without fijarCerrador, so the colour is left as it was; a later Form_Load
    // starts it and paints it green.
    Timer1->stop();
    QWidget::closeEvent(ev);
}
