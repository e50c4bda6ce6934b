/*
 * Puts the ticket actions on the administration window and carries them out from button clicks.
 * Cashing and withdrawing read the ticket number from a text box borrowed from AnulacionAdmin, so
 * that object has to exist first. Both go through ejecutar, which turns the result or an exception
 * into at most one message. Cancelling a race takes its own path: checks, two questions, one write
 * and one report. The grid and the centre box write nothing to the database; they fill inputs.
 */
#include "cashier/BoletosAdmin.h"

#include "cashier/AccionesAdmin.h"
#include "cashier/Anulacion.h"
#include "cashier/AnulacionAdmin.h"
#include "cashier/ListasAdmin.h"
#include "core/ModuloDatos.h"
#include "core/ListaCentros.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "masterdata/Carreras.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RefreshedList.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "racecontrol/ContextoAdmin.h"
#include "racecontrol/Form_Admin_Win.h"  // TextosAdmin
#include "racecontrol/PanelCarrera.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <functional>

namespace {

void critico(const QString& texto, const QString& titulo)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, titulo);
}

// One single-ticket action and its one message: success empties the box,
// a paid ticket is said, no ticket says nothing; a write not done or not
// known is said as every administration action says it.
void ejecutar(QLineEdit* texto, const std::function<ResultadoAdmin()>& accion, const TextosEscritura& textos)
{
    ResultadoAdmin r;
    try {
        r = accion();
    } catch (const std::exception& e) {
        // A thrown error is folded into the same result type, so the switch below reports it like
        // a write that was refused and the number stays in the box.
        r = {DesenlaceAdmin::NoHecho, db::errorText(e)};
    }
    switch (r.desenlace) {
    case DesenlaceAdmin::YaPagado:
        critico(TextosAdmin::YaPagado, TextosAdmin::TituloSistema);
        return;
    case DesenlaceAdmin::SinBoleto:
        return;
    case DesenlaceAdmin::Hecho:
        AvisarEscritura({Desenlace::Hecho, QString()}, textos);
        // Cleared after a confirmed change alone; in the other outcomes the number stays, ready
        // for another press.
        texto->clear();
        return;
    case DesenlaceAdmin::NoHecho:
        AvisarEscritura({Desenlace::NoHecho, r.error}, textos);
        return;
    case DesenlaceAdmin::Desconocido:
        AvisarEscritura({Desenlace::Desconocido, r.error}, textos);
        return;
    }
}

}  // namespace

// The window is the QObject parent, which owns this object and lets De find it among the window's
// direct children. c is kept by reference and must outlive the object, since Command10_Click asks
// it for the racetrack.
BoletosAdmin::BoletosAdmin(ContextoAdmin& c) : QObject(&c.ventana()), c_(c)
{
    QWidget* pagina = c.pagina(PaginaAdmin::Boletos);  // "B0LETOS"
    setObjectName(QStringLiteral("BoletosAdmin"));
    AnulacionAdmin* anulacion = AnulacionAdmin::De(c.ventana());
    Text_boleto = anulacion->Text_boleto;
    boton_cobrar = ui::button(pagina, QStringLiteral("boton_cobrar"), QStringLiteral("Cobrar"), 3840, 390, 1215, 435);
    boton_retirado = ui::button(pagina, QStringLiteral("boton_retirado"), QStringLiteral("Retirar"),
                                5160, 390, 1215, 435);
    Command10 = ui::button(pagina, QStringLiteral("Command10"), QStringLiteral("Anular Carrera"),
                           6480, 390, 1695, 435);

    Frame_botones = new QFrame(pagina);
    Frame_botones->setObjectName(QStringLiteral("Frame_botones"));
    ui::placeTwips(Frame_botones, 120, 960, 8055, 1455);
    auto* hipico = new QLabel(QStringLiteral("HIPICO"), Frame_botones);
    ui::placeTwips(hipico, 0, 0, 2895, 255);
    // The bar's boxes take typed text as well as their items.
    const auto caja = [this](const char* nombre, int izquierda, int ancho) {
        auto* c = new QComboBox(Frame_botones);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        ui::placeTwips(c, izquierda, 270, ancho, 315);
        return c;
    };
    Combo_Grupo2 = caja("Combo_Grupo2", 0, 2895);
    ui::refreshListOnFocus(Combo_Grupo2, [] { return std::optional(ListaCentros()); });
    ui::attachFocusColors(Combo_Grupo2);
    auto* taquilla = new QLabel(QStringLiteral("TAQUILLA"), Frame_botones);
    ui::placeTwips(taquilla, 3000, 0, 1815, 255);
    Combo8 = caja("Combo8", 3000, 1815);
    auto* carrera = new QLabel(QStringLiteral("CARRERA"), Frame_botones);
    ui::placeTwips(carrera, 4920, 0, 1215, 255);
    Combo6 = caja("Combo6", 4920, 1215);
    ui::takeTypedText(Combo6);
    // TODAS names no race number; Command10_Click turns it away, so races are cancelled one at a
    // time.
    Combo6->addItems(QStringList{QStringLiteral("TODAS")} + ListaCarrerasFija());
    // No race is preset: the box starts empty and a cancellation needs a race picked or typed.
    Combo6->setCurrentIndex(-1);

    DataGrid_Tickets = new ui::DataGrid(pagina);
    DataGrid_Tickets->setObjectName(QStringLiteral("DataGrid_Tickets"));
    ui::placeTwips(DataGrid_Tickets, 120, 3120, 7095, 1695);
    // One height for every row: a listing of a whole day draws at once.
    DataGrid_Tickets->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(DataGrid_Tickets, &ui::DataGrid::rowClicked, this, &BoletosAdmin::DataGrid_Tickets_Click);
    // activated comes from a user's choice, not from setCurrentIndex, and comes again when the
    // same centre is picked, which reloads its windows.
    connect(Combo_Grupo2, &QComboBox::activated, this, &BoletosAdmin::Combo_Grupo2_Click);

    connect(boton_cobrar, &QPushButton::clicked, this, &BoletosAdmin::boton_cobrar_Click);
    connect(boton_retirado, &QPushButton::clicked, this, &BoletosAdmin::boton_retirado_Click);
    connect(Command10, &QPushButton::clicked, this, &BoletosAdmin::Command10_Click);
}

BoletosAdmin* BoletosAdmin::De(const QWidget& ventana)
{
    return ventana.findChild<BoletosAdmin*>(QStringLiteral("BoletosAdmin"), Qt::FindDirectChildrenOnly);
}

void BoletosAdmin::Combo_Grupo2_GotFocus() { ui::refreshList(Combo_Grupo2); }

std::optional<int> BoletosAdmin::CentroElegido() const { return CentroDeCombo(Combo_Grupo2); }

void BoletosAdmin::Combo_Grupo2_Click(int indice)
{
    const QVariant centro = Combo_Grupo2->itemData(indice);
    // Emptied before the query, so a failure can't leave another centre's windows on show.
    Combo8->clear();
    if (centro.isValid()) {
        try {
            Combo8->addItems(TaquillasDeCentro(conexion_central, centro.toInt()));
        } catch (const std::exception& e) {
            critico(QString::fromUtf8(e.what()), TextosAdmin::TituloSistema);
        }
    }
    Combo8->addItem(QStringLiteral("TODOS"));
    // Adding to an empty box makes Qt select the first item; -1 undoes that, so the user has to
    // choose.
    Combo8->setCurrentIndex(-1);
    ui::setBackColor(Combo8, ui::FocusYellow);
}

void BoletosAdmin::DataGrid_Tickets_Click()
{
    // Only a win/place/show listing has the ticket's row number first.
    const ui::RecordsetModel* m = DataGrid_Tickets->recordsetModel();
    const int fila = DataGrid_Tickets->currentRow();
    // The row test comes first, so m isn't touched when no row is current. value(0) gives an empty
    // text for a listing without columns, which fails the name test too.
    if (fila < 0 || m->columnNames().value(0).compare(QLatin1String("numero"), Qt::CaseInsensitive) != 0)
        return;
    Text_boleto->setText(m->field(fila, 0).toString());
}

// Cashes by hand with a reason, asked before anything is sent. The number is read ahead of the
// question, so the write uses what the box held at the press.
void BoletosAdmin::boton_cobrar_Click()
{
    const qlonglong numero = NumeroBoletoAdmin(Text_boleto->text());
    const QString motivo = ui::inputBox(TextosAdmin::PideMotivoCambio, TextosAdmin::TituloMotivoCambio);
    if (motivo.isEmpty()) {
        critico(TextosAnulacion::SinMotivo, TextosAnulacion::TituloVerificacion);
        return;
    }
    if (motivo.size() > MaxLargoMotivo) {
        critico(TextosAnulacion::MotivoLargo, TextosAnulacion::TituloVerificacion);
        return;
    }
    ejecutar(
        Text_boleto, [&] { return CobrarBoletoAdmin(conexion_central, numero, motivo, id_usuario_actual); },
        {TextosAdmin::TituloSistema, TextosAdmin::Cobrado, TextosAdmin::NoCambiado, TextosAdmin::CobroDesconocido});
}

// Sends the change straight away, with neither a reason nor a question, unlike boton_cobrar_Click.
void BoletosAdmin::boton_retirado_Click()
{
    const qlonglong numero = NumeroBoletoAdmin(Text_boleto->text());
    ejecutar(
        Text_boleto, [&] { return RetirarBoletoAdmin(conexion_central, numero, id_usuario_actual); },
        {TextosAdmin::TituloSistema, TextosAdmin::Modificado, TextosAdmin::NoCambiado,
         TextosAdmin::RetiroDesconocido});
}

void BoletosAdmin::Command10_Click()
{
    // What the questions name is checked first: a racetrack and a race.
    const int hipodromo = c_.idHipodromo();
    if (hipodromo <= 0) {
        critico(TextosAdmin::SinHipodromo, TextosAdmin::TituloVerifique);
        return;
    }
    const int carrera = LeerNumeroCarrera(Combo6->currentText());
    if (carrera <= 0) {
        // An empty text, or one that names no race ("TODAS").
        critico(TextosAdmin::SinCarrera, TextosAdmin::TituloVerifique);
        return;
    }
    const QString nombre = NombreHipodromoCargado(rs_hipodromos, hipodromo, c_.hipodromo());
    if (ui::msgBox(TextosAdmin::PreguntaAnularCarrera(carrera, nombre), ui::Buttons::YesNo, ui::Icon::Question,
                   TextosAdmin::TituloDatosCorrectos) != ui::Answer::Yes)
        return;
    std::optional<int> centro;
    const QString textoCentro = Combo_Grupo2->currentText();
    if (!textoCentro.isEmpty() && !ValorTodos(textoCentro))
        centro = CentroElegido().value_or(-1);  // a name that is no centre takes no ticket
    // Both answers must be Yes before anything is written; here No is named as an argument too,
    // which the first question leaves out.
    if (ui::msgBox(TextosAdmin::DeseaAnular(carrera, nombre), ui::Buttons::YesNo, ui::Icon::Critical,
                   TextosAdmin::TituloAnulacionCarrera, nullptr, ui::Answer::No) != ui::Answer::Yes)
        return;
    ResultadoAnularCarrera r;
    try {
        r = AnularCarreraAdmin(conexion_central, carrera, hipodromo, centro);
    } catch (const std::exception& e) {
        r.escritura = {Desenlace::NoHecho, db::errorText(e)};
    }
    // The count is known unless it was settled after a lost reply.
    QString hecho = TextosAdmin::Exito;
    // With 12 tickets changed the success text ends in 12; zero is a known count and is shown as
    // well.
    if (r.cambiados)
        hecho += QStringLiteral("\r\r") + TextosAdmin::BoletosCambiados + QString::number(*r.cambiados);
    AvisarEscritura(r.escritura,
                    {TextosAdmin::Titulo, hecho, TextosAdmin::CarreraNoAnulada, TextosAdmin::CarreraDesconocida});
}
