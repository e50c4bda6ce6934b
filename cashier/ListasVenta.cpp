/*
 * Builds and fills two frames of a sales window: the clerk's ticket grid and the list of scratched
 * horses with its printed sheet. The constructor creates the controls inside group boxes that the
 * context hands over and connects them to the handlers. Both ticket buttons run the same routine
 * with a different flag. The racetrack box reloads its names when it gets the focus, and its text
 * is turned into an id again for each search or print. The connection and the user come from
 * globals, the business date from the context's configuration.
 */
#include "cashier/ListasVenta.h"

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "masterdata/Carreras.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "sales/ContextoVenta.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// Blue sits in the high byte and red in the low one: 0x0080FFFF is blue 0x80 (128), green 0xFF
// (255), red 0xFF (255).
constexpr quint32 AmarilloClaro = 0x0080FFFF;  // RGB 255, 255, 128
constexpr quint32 AzulClaro = 0x00FAE7C9;      // RGB 201, 231, 250

const QString kNoImpreso = QStringLiteral("LA HOJA DE RETIRADOS NO SE IMPRIMIÓ: ");

// The grid's columns of each table: caption, width in twips, alignment
// (default: the grid's own, text left and numbers right).
struct ColumnaGrilla {
    const char* titulo;
    int ancho;
    bool centrada;
};
// Captions, widths and alignments are applied by position, so this table and the next must keep
// the column order of the two SELECTs in BoletosDeTaquilla: eight columns here, six for the
// exotics.
constexpr ColumnaGrilla kColumnasDirecta[] = {
    {" CAR. ", 500, true},  {" CAB ", 500, true},   {" WIN ", 700, true},      {" PLACE ", 700, false},
    {" SHOW ", 800, true},  {" HORA ", 900, true},  {" ESTATUS ", 900, true},  {" COBRADO ", 1100, true},
};
constexpr ColumnaGrilla kColumnasExoticas[] = {
    {" CARRERA ", 500, true}, {" JUGADA ", 2500, true}, {" MONTO ", 700, true},
    {" HORA ", 800, false},   {" ESTATUS ", 700, true}, {" COBRADO ", 900, true},
};

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int an, int al)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    ui::placeTwips(b, l, t, an, al);
    return b;
}

// A picture button (the caller sets its picture), its text as the tip.
QPushButton* botonImagen(QWidget* padre, const QString& nombre, const QString& ayuda, int l, int t, int an, int al)
{
    QPushButton* b = boton(padre, nombre, QString(), l, t, an, al);
    b->setIconSize(QSize(24, 24));
    b->setToolTip(ayuda);
    // The button has no text of its own, so the tip also serves as the name that assistive tools
    // read out.
    b->setAccessibleName(ayuda);
    return b;
}

void avisar(const std::exception& e, QWidget* padre)
{
    ui::msgBox(db::errorText(e), ui::Buttons::Ok, ui::Icon::Critical, QString(),
               padre);
}

}  // namespace

// ---------------------------------------------------------------- the frames

ListasVenta::ListasVenta(ContextoCaja& contexto) : QObject(&contexto.ventana()), ctx_(contexto)
{
    // De finds the object by this name. The window is its parent, so Qt deletes it together with
    // the window.
    setObjectName(QStringLiteral("ListasVenta"));

    QGroupBox* b = ctx_.marcoBoletos();
    Option1 = ui::makeControlArray<QRadioButton, 2>(b, QStringLiteral("Option1"));
    Option1[0]->setText(QStringLiteral("Directa"));
    Option1[1]->setText(QStringLiteral("Exoticas"));
    ui::placeTwips(Option1[0], 240, 360, 1215, 315);
    ui::placeTwips(Option1[1], 1560, 360, 1215, 315);
    // One option is checked from the start because listarBoletos takes an unchecked "Directa" to
    // mean the exotics table.
    Option1[0]->setChecked(true);
    Command10 = boton(b, QStringLiteral("Command10"), QStringLiteral("Ventas"), 3000, 300, 1215, 435);
    Command12 = boton(b, QStringLiteral("Command12"), QStringLiteral("Pagos"), 4320, 300, 1215, 435);
    DataGrid1 = new ui::DataGrid(b);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    ui::placeTwips(DataGrid1, 120, 840, 6975, 3135);

    QGroupBox* r = ctx_.marcoRetirados();
    auto* hipodromo = new QLabel(QStringLiteral("Hipodromo"), r);
    ui::placeTwips(hipodromo, 240, 360, 1575, 285);
    Combo_Hipodromo3 = new QComboBox(r);
    Combo_Hipodromo3->setObjectName(QStringLiteral("Combo_Hipodromo3"));
    // The clerk may type a name as well as pick one; NoInsert keeps Enter from adding the typed
    // text to the items.
    Combo_Hipodromo3->setEditable(true);
    Combo_Hipodromo3->setInsertPolicy(QComboBox::NoInsert);
    ui::placeTwips(Combo_Hipodromo3, 240, 660, 3615, 345);
    ui::setBackColor(Combo_Hipodromo3, AzulClaro);
    Command7 = botonImagen(r, QStringLiteral("Command7"), QStringLiteral("Buscar"), 4080, 480, 1095, 615);
    // The style's own picture is the fallback when the icon theme has no "edit-find".
    Command7->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                       QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    // The style has no printer picture: without one in the icon theme the
    // button says what it does.
    Command8 = botonImagen(r, QStringLiteral("Command8"), QStringLiteral("HOJA DEL DIA"), 5280, 480, 1095, 615);
    const QIcon impresora = QIcon::fromTheme(QStringLiteral("document-print"));
    if (impresora.isNull())
        Command8->setText(QStringLiteral("Imprimir"));
    else
        Command8->setIcon(impresora);
    ListView1 = new ui::ListView(r);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ui::placeTwips(ListView1, 240, 1320, 6495, 4920);
    ListView1->setColumns({{QStringLiteral("CARRERA"), 1500, Qt::AlignLeft},
                           {QStringLiteral("CABALLOS"), 4500, Qt::AlignHCenter}});

    connect(Command10, &QPushButton::clicked, this, &ListasVenta::Command10_Click);
    connect(Command12, &QPushButton::clicked, this, &ListasVenta::Command12_Click);
    connect(Command7, &QPushButton::clicked, this, &ListasVenta::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &ListasVenta::Command8_Click);
    // Only gaining the focus does something here, so the second callback is left empty.
    ui::onFocusChange(Combo_Hipodromo3, [this] { Combo_Hipodromo3_GotFocus(); }, {});
    ui::attachFocusColors(Combo_Hipodromo3, AmarilloClaro, AzulClaro);
}

ListasVenta* ListasVenta::De(const QWidget& ventana)
{
    // The search stops at direct children, which is where the constructor puts the object. The
    // result is null for a window that has none.
    return ventana.findChild<ListasVenta*>(QStringLiteral("ListasVenta"), Qt::FindDirectChildrenOnly);
}

void ListasVenta::Command10_Click() { listarBoletos(false); }
void ListasVenta::Command12_Click() { listarBoletos(true); }

void ListasVenta::listarBoletos(bool soloPagados)
{
    const TablaLista tabla = Option1[0]->isChecked() ? TablaLista::Directa : TablaLista::Exoticas;
    // The query runs before any grid setting is touched, so a failure cannot leave new captions
    // above old rows.
    db::RecordsetPtr rs;
    try {
        rs = BoletosDeTaquilla(conexion_central, tabla, soloPagados, id_usuario_actual, ctx_.ConfiguracionActual().fecha);
    } catch (const std::exception&) {
        return;  // the grid keeps what it showed
    }
    // A pick's play text is long: JUGADA takes the room the other columns
    // leave and wraps, so MONTO, HORA, ESTATUS and COBRADO stay in view.
    DataGrid1->setFillColumn(tabla == TablaLista::Exoticas ? 1 : -1);
    // The captions, alignments and widths below address columns by index, so the recordset that
    // brings those columns goes in before them.
    DataGrid1->setRecordset(rs);
    QStringList titulos;
    QList<int> anchos;
    // The lambda is generic because the two column tables are arrays of different lengths and so
    // of different types. k counts along with the table, which makes the first entry column 0.
    auto columnas = [&](const auto& lista) {
        int k = 0;
        for (const ColumnaGrilla& c : lista) {
            titulos << QString::fromLatin1(c.titulo);
            anchos << c.ancho;
            DataGrid1->setColumnAlignment(k++, c.centrada ? Qt::AlignCenter : Qt::Alignment());
        }
    };
    if (tabla == TablaLista::Directa)
        columnas(kColumnasDirecta);
    else
        columnas(kColumnasExoticas);
    DataGrid1->setCaptions(titulos);
    DataGrid1->setColumnWidthsTwips(anchos);
}

void ListasVenta::Combo_Hipodromo3_GotFocus()
{
    try {
        // The names are fetched before the box is emptied, so a failed query leaves both its items
        // and its text as they were.
        const auto hipodromos = HipodromosConCarreras(conexion_central, ctx_.ConfiguracionActual().fecha);
        // Clearing the box also wipes its edit text, so the text is set aside here and put back
        // after the refill.
        const QString texto = Combo_Hipodromo3->currentText();
        // Keeps the box's own signals quiet, so that the refill does not look like a choice made
        // by the clerk.
        const QSignalBlocker b(Combo_Hipodromo3);
        Combo_Hipodromo3->clear();
        for (const auto& h : hipodromos)
            Combo_Hipodromo3->addItem(h.first);
        // The first item added to an empty box can become the current one; -1 undoes that before
        // the earlier text returns.
        Combo_Hipodromo3->setCurrentIndex(-1);
        Combo_Hipodromo3->setEditText(texto);
    } catch (const std::exception& e) {
        avisar(e, &ctx_.ventana());
    }
}

int ListasVenta::hipodromoElegido() const
{
    // The items carry no id, so the text is looked up by name in the loaded racetracks. A name
    // that matches nothing gives 0, for which RetiradosDelDia returns an empty vector without
    // asking the database.
    return IdPorNombre(rs_hipodromos, QStringLiteral("hipodromo"), QStringLiteral("id_hipodromo"),
                       Combo_Hipodromo3->currentText())
        .value_or(0);
}

void ListasVenta::Limpiar_ListView1() { ListView1->removeRows(); }

void ListasVenta::Command7_Click()
{
    try {
        const QDate fecha = ctx_.LeerConfiguracion().fecha;
        const int hipodromo = hipodromoElegido();
        Limpiar_ListView1();
        // With no matching racetrack the vector is empty and the list stays cleared.
        for (const RetiradosCarrera& c : RetiradosDelDia(conexion_central, hipodromo, fecha))
            ListView1->addRow({c.carrera, c.caballos});
    } catch (const std::exception&) {
        // Ends silently: the list keeps what it shows.
    }
}

// The sheet is queried anew instead of being copied from ListView1, so it follows the text now in
// the racetrack box even if "Buscar" was not pressed for it.
void ListasVenta::Command8_Click()
{
    DatosImpresionRetirados d;
    try {
        // One read supplies the date, the time and the filter of the races, so the heading and the
        // list cannot refer to different business dates. If any step in this block throws, nothing
        // is printed.
        const ConfiguracionVenta conf = ctx_.LeerConfiguracion();
        d.fecha = conf.fecha;
        d.hora = conf.hora;
        d.carreras = RetiradosDelDia(conexion_central, hipodromoElegido(), conf.fecha);
    } catch (const std::exception& e) {
        avisar(e, &ctx_.ventana());
        return;
    }
    d.centro = nombre_ch_actual;
    d.taquilla = nombre_usuario_actual;
    d.hipodromo = Combo_Hipodromo3->currentText();
    QString error;
    if (!ImprimirRetirados(d, &error))
        ui::msgBox(kNoImpreso + error, ui::Buttons::Ok, ui::Icon::Critical, QString(), &ctx_.ventana());
}
