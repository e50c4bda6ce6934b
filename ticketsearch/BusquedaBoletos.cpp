#include "ticketsearch/BusquedaBoletos.h"

#include "cashier/BoletosAdmin.h"
#include "core/ModuloDatos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/RefreshedList.h"
#include "platform/ui/Twips.h"
#include "racecontrol/ContextoAdmin.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace busqueda;

namespace {

constexpr int AltoGrillaSola = 3735;   // one listing: the upper grid alone
// The heights fit the grid positions set below. Starting at 3120, the short grid ends at 4815,
// above the lower grid at 5040; the tall one ends at 6855, exactly where the lower grid ends (5040
// + 1815).
constexpr int AltoGrillaDoble = 1695;  // "TODOS": the lower grid shows beneath

QComboBox* combo(QWidget* padre, const char* nombre, int izquierda, int arriba, int ancho)
{
    auto* c = ui::editableCombo(padre, QString::fromLatin1(nombre));
    ui::placeTwips(c, izquierda, arriba, ancho, 315);
    return c;
}

// No pointer is kept: the parent widget owns the label and deletes it.
void etiqueta(QWidget* padre, const QString& texto, int izquierda, int arriba, int ancho)
{
    auto* l = new QLabel(texto, padre);
    ui::placeTwips(l, izquierda, arriba, ancho, 255);
}

// Puts a result into a grid with a listing's column layout; without one
// the grid heads its columns with the field names.
void mostrarEn(ui::DataGrid* g, const db::RecordsetPtr& rs, Disposicion d)
{
    // The recordset goes in first, because the alignment loop below counts the columns of the
    // model it fills.
    g->setRecordset(rs);
    const std::vector<ColumnaGrilla>& columnas = Columnas(d);
    QStringList titulos;
    QList<int> anchos;
    for (const ColumnaGrilla& c : columnas) {
        titulos << QString::fromUtf8(c.titulo);
        anchos << c.ancho;
    }
    g->setCaptions(titulos);
    for (int i = 0; i < g->recordsetModel()->columnCount(); ++i) {
        // Columns beyond the layout get -1 and fall through to left alignment, as does any code
        // other than 0, 1 or 2. A result with more fields than the layout is therefore still shown
        // whole.
        const int a = i < int(columnas.size()) ? columnas[size_t(i)].alineacion : -1;
        g->setColumnAlignment(i, a == 0 ? Qt::AlignLeft : a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter
                                                                                        : Qt::AlignLeft);
    }
    // A listing without a layout sets no widths, so the grid's own remain.
    if (!anchos.isEmpty())
        g->setColumnWidthsTwips(anchos);
}

}  // namespace

// The result of De is dereferenced unchecked, so the caller must make sure BoletosAdmin is there,
// as RegistrarBusquedaBoletos does. The window becomes the parent and owns this object.
BusquedaBoletos::BusquedaBoletos(ContextoAdmin& c) : QObject(&c.ventana()), c_(c), b_(*BoletosAdmin::De(c.ventana()))
{
    setObjectName(QStringLiteral("BusquedaBoletos"));
    QFrame* barra = b_.Frame_botones;
    etiqueta(barra, QStringLiteral("JUEGO"), 0, 720, 1815);
    Combo_Juegos = combo(barra, "Combo_Juegos", 0, 990, 1815);
    // The game list is read from the database when the box gets the focus, not here, so building
    // the window needs no query for it.
    ui::refreshListOnFocus(Combo_Juegos, [this] { return ListaJuegos(); });
    ui::attachFocusColors(Combo_Juegos);
    etiqueta(barra, QStringLiteral("TIPO DE BOLETO"), 1920, 720, 1935);
    Combo7 = combo(barra, "Combo7", 1920, 990, 1935);
    Combo7->addItems({QStringLiteral("TODOS"), QStringLiteral("PAGADOS"), QStringLiteral("POR PAGAR"),
                      QStringLiteral("RET. PAGADOS"), QStringLiteral("RET. POR PAGAR"), QStringLiteral("NO GANADORES"),
                      QStringLiteral("PEGADOS")});
    // Starts with nothing chosen, so no status is preselected.
    Combo7->setCurrentIndex(-1);
    etiqueta(barra, QStringLiteral("CABALLO"), 3960, 720, 1095);
    Combo9 = combo(barra, "Combo9", 3960, 990, 1095);
    ui::takeTypedText(Combo9);
    // Entries are padded to two digits, "01" to "17".
    for (int i = 1; i <= 17; ++i)
        Combo9->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    Combo9->addItem(QStringLiteral("TODOS"));
    Combo9->setCurrentIndex(-1);
    BtonBuscarBOletos = ui::button(barra, QStringLiteral("BtonBuscarBOletos"), QStringLiteral("Buscar"),
                                   5160, 930, 1215, 435);
    BtonImprimirBoletos = ui::button(barra, QStringLiteral("BtonImprimirBoletos"), QStringLiteral("Imprimir"),
                                     6480, 930, 1215, 435);

    QWidget* pagina = c.pagina(PaginaAdmin::Boletos);
    DataGrid_Tickets2 = new ui::DataGrid(pagina);
    DataGrid_Tickets2->setObjectName(QStringLiteral("DataGrid_Tickets2"));
    ui::placeTwips(DataGrid_Tickets2, 120, 5040, 7095, 1815);
    DataGrid_Tickets2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DataGrid_Tickets2->hide();  // under the upper grid until a "TODOS" listing

    // Boxes left to right 0, 1, 3, 2, each above its label.
    const struct {
        int indice;
        int izquierda;
        const char* titulo;
    } cajas[] = {{0, 240, "VENTA"}, {1, 2400, "PAGADO"}, {3, 4560, "POR PAGAR"}, {2, 6720, "SALDO"}};
    // The index, not the position, decides which total a box shows: MostrarTotales writes the
    // balance to 2, the rightmost box. Inside this loop c is the box entry and hides the
    // constructor's ContextoAdmin.
    for (const auto& c : cajas) {
        auto* t = new QLineEdit(pagina);
        t->setObjectName(QStringLiteral("Text_datos2(%1)").arg(c.indice));
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignRight);
        ui::placeTwips(t, c.izquierda, 7320, 2055, 420);
        Text_datos2[size_t(c.indice)] = t;
        etiqueta(pagina, QString::fromUtf8(c.titulo), c.izquierda, 7800, 2055);
    }
    const char* leyenda[] = {"1-Ganador  Por Pagar ", "2-Ganador Pago", "3-Retirado Pago", "4-Retirado Por Pagar"};
    for (int i = 0; i < 4; ++i)
        etiqueta(pagina, QString::fromUtf8(leyenda[i]), 7440, 3120 + 300 * i, 2415);
    Label_Boletos = new QLabel(pagina);
    Label_Boletos->setObjectName(QStringLiteral("Label_Boletos"));
    ui::placeTwips(Label_Boletos, 7440, 4440, 2415, 255);

    connect(BtonBuscarBOletos, &QPushButton::clicked, this, &BusquedaBoletos::BtonBuscarBOletos_Click);
}

BusquedaBoletos* BusquedaBoletos::De(const QWidget& ventana)
{
    // Gives null when the search was not added to this window. It depends on the object name set
    // in the constructor.
    return ventana.findChild<BusquedaBoletos*>(QStringLiteral("BusquedaBoletos"), Qt::FindDirectChildrenOnly);
}

void BusquedaBoletos::Combo_Juegos_GotFocus() { ui::refreshList(Combo_Juegos); }

// The games of juegos, then "TODOS"; none when they cannot be read (the
// list then stays as it was).
std::optional<ui::ListItems> BusquedaBoletos::ListaJuegos()
{
    QStringList juegos;
    try {
        juegos = NombresJuegos(conexion_central);
    } catch (const std::exception& e) {
        ui::msgBox(MensajeFallo + QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Critical, TituloSinRegistros);
        return std::nullopt;
    }
    juegos << QStringLiteral("TODOS");
    return ui::listItems(juegos);
}

// An empty box or its "all" entry leaves that filter unset. A centre or race that cannot be
// resolved sets ninguno instead of being dropped, so a mistyped value does not widen the search.
// An unknown window is the one case that gives no filters, and its message has been shown by then.
std::optional<FiltrosBoletos> BusquedaBoletos::LeerFiltrosBoletos()
{
    FiltrosBoletos f;
    f.fecha = c_.fecha();
    const QString centro = b_.Combo_Grupo2->currentText();
    if (!centro.isEmpty() && centro != QLatin1String("TODOS")) {
        f.id_ch = b_.CentroElegido();
        // A centre text was given but names no centre.
        f.ninguno = !f.id_ch;
    }
    const QString taquilla = b_.Combo8->currentText();
    if (!taquilla.isEmpty() && taquilla != QLatin1String("TODOS")) {
        // A window is a user of the chosen centre: without one, no lookup.
        if (f.id_ch)
            f.id_usuario = BuscarTaquilla(conexion_central, *f.id_ch, taquilla);
        if (!f.id_usuario) {
            ui::msgBox(MensajeSinTaquilla, ui::Buttons::Ok, ui::Icon::Critical, TituloSinTaquilla);
            return std::nullopt;
        }
    }
    const QString carrera = b_.Combo6->currentText();
    // This box uses "TODAS", unlike the others.
    if (!carrera.isEmpty() && carrera != QLatin1String("TODAS")) {
        f.carrera = NumeroDeTexto(carrera);
        // Keeps a ninguno already set by the centre; a readable race must not clear it.
        f.ninguno = f.ninguno || !f.carrera;
    }
    f.estado = EstadoDeTexto(Combo7->currentText());
    const QString caballo = Combo9->currentText();
    if (!caballo.isEmpty() && caballo != QLatin1String("TODOS")) {
        f.caballo = NumeroDeTexto(caballo);
        // The horse has a flag of its own, so an unreadable horse is told apart from a failed
        // centre or race.
        f.caballoNinguno = !f.caballo;
    }
    return f;
}

// Runs a search in two stages. Everything that can stop it, such as an unknown window or a failed
// query, happens while the results are still in local variables. On those paths the method returns
// and the grids, totals and rs_consulta keep the previous search.
void BusquedaBoletos::BtonBuscarBOletos_Click()
{
    const QString juego = Combo_Juegos->currentText();
    const bool todos = juego == QLatin1String("TODOS");
    const ListadoBoletos* listado = todos ? &ListadoTodosWPS() : ListadoDeJuego(juego);
    db::RecordsetPtr lista, lista2;
    try {
        Abrir_Configuracion();
        std::optional<FiltrosBoletos> f = LeerFiltrosBoletos();
        if (!f)
            return;
        if (!listado) {
            // A game text that names no game lists nothing.
            listado = &ListadoTodosExoticas();
            f->ninguno = true;
        }
        lista = ListarBoletos(conexion_central, *listado, *f);
        // Both listings use the same filters, so the two grids answer one question.
        if (todos)
            lista2 = ListarBoletos(conexion_central, ListadoTodosExoticas(), *f);
    } catch (const std::exception& e) {
        ui::msgBox(MensajeFallo + QString::fromUtf8(e.what()), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloSinRegistros);
        return;
    }

    // Every statement succeeded: the page shows the result.
    rs_consulta = todos ? lista2 : lista;
    TotalesBoletos t = TotalesDe(lista, *listado);
    ui::DataGrid* grilla = b_.DataGrid_Tickets;
    mostrarEn(grilla, lista, listado->disposicion);
    if (todos) {
        t += TotalesDe(lista2, ListadoTodosExoticas());
        mostrarEn(DataGrid_Tickets2, lista2, ListadoTodosExoticas().disposicion);
        DataGrid_Tickets2->show();
        ui::placeTwips(grilla, 120, 3120, 7095, AltoGrillaDoble);
    } else {
        DataGrid_Tickets2->hide();
        ui::placeTwips(grilla, 120, 3120, 7095, AltoGrillaSola);
    }
    MostrarTotales(t);
    // Comes last because its message box waits for the clerk, who by then sees the new grids and
    // totals behind it.
    ComprobarResultadoBoletos(t.boletos);
}

void BusquedaBoletos::MostrarTotales(const TotalesBoletos& t)
{
    // The indexes must agree with the titles given in the constructor: 0 sold, 1 paid, 2 balance,
    // 3 still to pay.
    Text_datos2[0]->setText(t.venta.formato());
    Text_datos2[1]->setText(t.pagado.formato());
    Text_datos2[2]->setText(t.saldo().formato());
    Text_datos2[3]->setText(t.porPagar.formato());
    Label_Boletos->setText(QStringLiteral("BOLETOS: %1").arg(t.boletos));
}

void BusquedaBoletos::ComprobarResultadoBoletos(qlonglong filas)
{
    if (filas == 0) {
        BtonImprimirBoletos->hide();
        ui::msgBox(MensajeSinRegistros, ui::Buttons::Ok, ui::Icon::Information, TituloSinRegistros);
    } else {
        BtonImprimirBoletos->show();
    }
}

void RegistrarBusquedaBoletos()
{
    // The extension runs with a window's context and adds the search only if BoletosAdmin is
    // already there, so that one has to be set up earlier. The new object is not stored, because
    // the window owns it as parent and De finds it by name.
    RegistrarExtensionAdmin([](ContextoAdmin& c) {
        if (BoletosAdmin::De(c.ventana()))
            new BusquedaBoletos(c);
    });
}
