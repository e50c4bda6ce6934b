/*
 * Lays out the day-summary frame and fills its 21 boxes. Figures arrive by two paths,
 * Totalizar_Dia for the whole configured date and bton_buscar_Click for a chosen date, racetrack
 * and race; both go through CalcularResumenTaquilla and mostrar, then record their date in
 * fechaCifras. Bton_ImprimirRV_Click prints the text standing in the boxes without calculating
 * again, which is why that date has to be kept beside them.
 */
#include "cashier/CuadreTaquilla.h"

#include "masterdata/Carreras.h"

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Sesion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Twips.h"
#include "sales/ContextoVenta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr quint32 AmarilloClaro = 0x0080FFFF;  // RGB 255, 255, 128
// The lowest byte is red: C9 is 201, E7 is 231 and FA is 250.
constexpr quint32 AzulClaro = 0x00FAE7C9;      // RGB 201, 231, 250

const QString kSinHipodromo = QStringLiteral("DEBE SELECCIONAR UN HIPODROMO");
const QString kSinImpresion = QStringLiteral("EL RESUMEN NO SE IMPRIMIÓ: ");

// Result boxes: index, value, place (left, top, width).
struct CajaResultado {
    int indice;
    // A pointer to the member of LlegadaCarrera that the box shows, so one loop can fill all the
    // boxes from a result.
    std::optional<QString> LlegadaCarrera::*valor;
    int l, t, an;
};
using R = LlegadaCarrera;
// Covers boxes 9 to 20; boxes 0 to 8 belong to mostrar. The constructor uses the table to place
// the boxes and bton_buscar_Click to fill them, so an entry changed here changes both. First place
// has three dividends, second has place and show, third has show only.
constexpr CajaResultado kCajasResultado[] = {
    {9, &R::llegada1a, 1680, 6360, 615},    {18, &R::llegada1b, 2400, 6360, 615},
    {12, &R::div_win1a, 3120, 6360, 855},   {13, &R::div_place1a, 4080, 6360, 855},
    {14, &R::div_show1a, 5040, 6360, 855},  {10, &R::llegada2a, 1680, 6960, 615},
    {19, &R::llegada2b, 2400, 6960, 615},   {15, &R::div_place2a, 4080, 6960, 855},
    {16, &R::div_show2a, 5040, 6960, 855},  {11, &R::llegada3a, 1680, 7560, 615},
    {20, &R::llegada3b, 2400, 7560, 615},   {17, &R::div_show3a, 5040, 7560, 855},
};

QLabel* rotulo(QWidget* padre, const QString& texto, int l, int t, int an = 1575)
{
    auto* e = new QLabel(texto, padre);
    ui::placeTwips(e, l, t, an, 285);
    return e;
}

// A stored number as the workstations write it ("12,4"); no value, no text.
QString TextoCampo(const std::optional<QString>& v) { return v ? TextoDecimal(*v) : QString(); }

void avisar(const std::exception& e, QWidget* padre)
{
    ui::msgBox(db::errorText(e), ui::Buttons::Ok, ui::Icon::Critical, QString(),
               padre);
}

}  // namespace

// The frame, the race box, the date picker and the exit button come from the context and are only
// positioned here; the other controls are created as children of the frame.
CuadreTaquilla::CuadreTaquilla(ContextoCaja& contexto) : QObject(&contexto.ventana()), ctx_(contexto)
{
    setObjectName(QStringLiteral("CuadreTaquilla"));
    QGroupBox* m = ctx_.marcoCuadre();
    QComboBox* carrera = ctx_.carreraCuadre();

    Combo_Hipodromo2 = new QComboBox(m);
    Combo_Hipodromo2->setObjectName(QStringLiteral("Combo_Hipodromo2"));
    Combo_Hipodromo2->setEditable(true);
    Combo_Hipodromo2->setInsertPolicy(QComboBox::NoInsert);
    Combo_Hipodromo2->setEditText(QStringLiteral("TODOS"));
    ui::placeTwips(Combo_Hipodromo2, 1800, 720, 4095, 345);
    rotulo(m, QStringLiteral("Hipodromo"), 1800, 1080);
    ui::placeTwips(carrera, 720, 1680, 1335, 405);
    // Filled only when still empty, so items already there are not doubled. The list gets "TODAS",
    // "01" to "16" and "201" to "216", 33 items.
    if (carrera->count() == 0) {
        QStringList carreras{QStringLiteral("TODAS")};
        for (int k = 1; k <= 16; ++k)
            carreras << QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        for (int k = 201; k <= 216; ++k)
            carreras << QString::number(k);
        carrera->addItems(carreras);
        // Adding items to an empty combo selects the first one; this clears the text so that the
        // box starts blank and not on "TODAS".
        carrera->setEditText(QString());
    }
    // The captions right of the race box and the date picker end where the
    // next control begins.
    rotulo(m, QStringLiteral("Carrera"), 2160, 1800, 690);
    ui::placeTwips(ctx_.fechaCuadre(), 2880, 1680, 1455, 375);
    rotulo(m, QStringLiteral("Fecha"), 4440, 1800, 570);
    bton_buscar = ui::button(m, QStringLiteral("bton_buscar"), QStringLiteral("Buscar"), 5040, 1500, 1095, 615);
    rotulo(m, QStringLiteral("Cantidad"), 6360, 1800, 855);

    Label_Resultados = ui::makeControlArray<QLineEdit, 21>(m, QStringLiteral("Label_Resultados"));
    for (QLineEdit* e : Label_Resultados) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignCenter);
    }
    const struct {
        const char* rotulo;
        int tRotulo, tCaja;
    } filas[] = {{"Venta:", 2520, 2400}, {"Premios Pagados:", 3120, 3000}, {"Por Pagar", 3840, 3600}, {"Saldo:", 4440, 4200}};
    // Row k pairs amount box k with count box k + 5: "Premios Pagados:" is k = 1, so boxes 1 and
    // 6. Box 4, the cash amount, has no count and is placed on its own below.
    for (int k = 0; k < 4; ++k) {
        rotulo(m, QString::fromUtf8(filas[k].rotulo), 720, filas[k].tRotulo);
        ui::placeTwips(Label_Resultados[k], 2400, filas[k].tCaja, 3735, 495);
        ui::placeTwips(Label_Resultados[k + 5], 6360, filas[k].tCaja, 855, 495);
    }
    rotulo(m, QStringLiteral("Monto en Caja:"), 720, 5160);
    ui::placeTwips(Label_Resultados[4], 2400, 4980, 2415, 495);
    Bton_ImprimirRV = ui::button(m, QStringLiteral("Bton_ImprimirRV"), QStringLiteral("Imprimir"),
                                 4920, 4980, 2295, 495);

    rotulo(m, QStringLiteral("Caballos"), 1680, 6000, 1335);
    rotulo(m, QStringLiteral("WIN"), 3120, 6000, 855);
    rotulo(m, QStringLiteral("PLACE"), 4080, 6000, 855);
    rotulo(m, QStringLiteral("SHOW"), 5040, 6000, 855);
    rotulo(m, QStringLiteral("1er Lugar"), 720, 6480, 915);
    rotulo(m, QStringLiteral("2do Lugar"), 720, 7080, 915);
    rotulo(m, QStringLiteral("3er Lugar"), 720, 7680, 915);
    for (const CajaResultado& c : kCajasResultado)
        ui::placeTwips(Label_Resultados[c.indice], c.l, c.t, c.an, 495);
    ui::placeTwips(ctx_.salirCuadre(), 6120, 6000, 1095, 2175);

    ui::onFocusChange(Combo_Hipodromo2, [this] { Combo_Hipodromo2_GotFocus(); }, {});
    ui::attachFocusColors(Combo_Hipodromo2, AmarilloClaro, AzulClaro);
    connect(bton_buscar, &QPushButton::clicked, this, &CuadreTaquilla::bton_buscar_Click);
    connect(Bton_ImprimirRV, &QPushButton::clicked, this, &CuadreTaquilla::Bton_ImprimirRV_Click);
    // Gives the context a callback that runs Totalizar_Dia with the configuration it receives. It
    // captures this object, so it must not be called after the object is gone.
    ctx_.RegistrarCaja(CajaVenta{[this](const ConfiguracionVenta& conf) { Totalizar_Dia(conf); }, {}});
}

CuadreTaquilla* CuadreTaquilla::De(const QWidget& ventana)
{
    // Works because the constructor makes the window the parent and sets this object name; null
    // when the window has no such child.
    return ventana.findChild<CuadreTaquilla*>(QStringLiteral("CuadreTaquilla"), Qt::FindDirectChildrenOnly);
}

// Writes boxes 0 to 8 only: five amounts, then four counts. The order of both arrays fixes which
// box shows what, and Bton_ImprimirRV_Click hands the boxes on in the same order. The date is left
// to the callers, who set fechaCifras after this returns.
void CuadreTaquilla::mostrar(const ResumenTaquilla& r)
{
    const Monto montos[] = {r.venta, r.monto_cobrado, r.monto_porpagar, r.saldo, r.monto_caja};
    for (int k = 0; k < 5; ++k)
        Label_Resultados[k]->setText(montos[k].formato());
    const qlonglong cuentas[] = {r.cant_venta, r.cant_mc, r.cant_mpc, r.cant_anulados};
    for (int k = 0; k < 4; ++k)
        Label_Resultados[k + 5]->setText(QString::number(cuentas[k]));
}

void CuadreTaquilla::Totalizar_Dia(const ConfiguracionVenta& conf)
{
    // Racetrack 0 and no race: the summary is not narrowed to either. The zero rule differs from
    // the one the search uses. Nothing is caught here, so a database error reaches the caller with
    // the boxes and fechaCifras unchanged.
    const ResumenTaquilla r =
        CalcularResumenTaquilla(conexion_central, {conf.fecha, id_usuario_actual, 0, std::nullopt, ReglaCero::VentaConSuma});
    mostrar(r);
    fechaCifras = conf.fecha;
}

void CuadreTaquilla::Combo_Hipodromo2_GotFocus()
{
    try {
        // Read before the combo is cleared, so a failed query leaves the old list in place.
        const auto hipodromos = HipodromosConCarreras(conexion_central, ctx_.ConfiguracionActual().fecha);
        // Saved because clear() also empties the edit line and the first item added becomes the
        // current one; it is put back once the list is complete.
        const QString texto = Combo_Hipodromo2->currentText();
        Combo_Hipodromo2->clear();
        for (const auto& h : hipodromos)
            Combo_Hipodromo2->addItem(h.first);
        Combo_Hipodromo2->addItem(QStringLiteral("TODOS"));
        Combo_Hipodromo2->setEditText(texto);
    } catch (const std::exception& e) {
        avisar(e, &ctx_.ventana());
    }
}

void CuadreTaquilla::bton_buscar_Click()
{
    try {
        ctx_.LeerConfiguracion();
        const QDate fecha = ctx_.fechaCuadre()->date();
        // A text that matches no racetrack gives 0, the same value Totalizar_Dia passes.
        const int h = IdPorNombre(rs_hipodromos, QStringLiteral("hipodromo"), QStringLiteral("id_hipodromo"),
                                  Combo_Hipodromo2->currentText())
                          .value_or(0);
        const std::optional<int> carrera = CarreraBuscada(ctx_.carreraCuadre()->currentText());
        if (carrera) {
            // A race is looked up by number, date and racetrack, so a race without a racetrack is
            // refused here, before any figure changes.
            if (h == 0) {
                ui::msgBox(kSinHipodromo, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, &ctx_.ventana());
                return;
            }
            if (const std::optional<LlegadaCarrera> r = LeerLlegadaCarrera(conexion_central, *carrera, fecha, h))
                for (const CajaResultado& c : kCajasResultado)
                    Label_Resultados[c.indice]->setText(TextoCampo((*r).*c.valor));
        }
        mostrar(CalcularResumenTaquilla(conexion_central, {fecha, id_usuario_actual, h, carrera, ReglaCero::CadaValor}));
        // Set last, so a summary that throws leaves the earlier date with the earlier amounts.
        fechaCifras = fecha;
    } catch (const std::exception& e) {
        avisar(e, &ctx_.ventana());
    }
}

void CuadreTaquilla::Bton_ImprimirRV_Click()
{
    // Any setting other than 1 makes the button do nothing, without a message.
    if (imprimir_ticket != 1)
        return;
    DatosImpresionResumen d;
    d.centro = nombre_ch_actual;
    d.taquilla = nombre_usuario_actual;
    // fechaCifras is invalid until a first summary has been shown; until then the configured date
    // is printed.
    d.fecha = fechaCifras.isValid() ? fechaCifras : ctx_.ConfiguracionActual().fecha;
    d.hora = ctx_.ConfiguracionActual().hora;
    d.fechaEquipo = QDate::currentDate();
    d.hipodromo = Combo_Hipodromo2->currentText();
    d.carrera = ctx_.carreraCuadre()->currentText();
    // The box texts go out as shown, amounts in 0 to 4 and counts in 5 to 8; the race result boxes
    // are not included.
    for (int k = 0; k <= 8; ++k)
        d.cajas << Label_Resultados[k]->text();
    QString error;
    if (!ImprimirResumen(d, &error))
        ui::msgBox(kSinImpresion + error, ui::Buttons::Ok, ui::Icon::Critical, QString(), &ctx_.ventana());
}
