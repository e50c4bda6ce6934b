#include "cashier/CuadreCaja.h"

#include "core/ModuloDatos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ListView.h"
#include "racecontrol/DisposicionAdmin.h"
#include "racecontrol/ContextoAdmin.h"
#include "racecontrol/Form_Admin_Win.h"  // TextosAdmin
#include "tickets/Boletos.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>


namespace {

using namespace disposicion_admin;

constexpr quint32 Amarillo = 0x0000FFFF;     // RGB 255, 255, 0
constexpr quint32 RojoTotal = 0x000000C0;    // the totals caption: a red that reads on white

QStringList TextosFila(const FilaCuadreCaja& f)
{
    return {f.usuario, f.venta.formato(), f.premios.formato(), f.porpagar.formato(), f.saldo.formato(),
            f.caja.formato()};
}

}  // namespace

std::vector<FilaCuadreCaja> CuadrePorTaquilla(const db::ConnectionPtr& conexion, const CondicionCentros& centros,
                                              const QDate& fecha)
{
    const int pagado1 = Codigo(EstadoBoleto::GanadorPagado), pagado2 = Codigo(EstadoBoleto::ReembolsoPagado);
    const int porPagar1 = Codigo(EstadoBoleto::GanadorPorPagar), porPagar2 = Codigo(EstadoBoleto::ReembolsoPorPagar);
    // Each table's three sums per centre and user; a sum not above 0 counts
    // as 0 before the two tables are added.
    const QString parte = QStringLiteral(
        "SELECT id_ch, id_usuario, GREATEST(COALESCE(SUM(%1), 0), 0) AS venta, "
        "GREATEST(COALESCE(SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END), 0), 0) AS premios, "
        "GREATEST(COALESCE(SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END), 0), 0) AS porpagar "
        "FROM %2 WHERE fecha = ? AND %3 GROUP BY id_ch, id_usuario");
    db::Params v{pagado1, pagado2, porPagar1, porPagar2, QVariant(fecha)};
    const QString c1 = centros(QStringLiteral("id_ch"), v);
    v.insert(v.end(), {pagado1, pagado2, porPagar1, porPagar2, QVariant(fecha)});
    const QString c2 = centros(QStringLiteral("id_ch"), v);
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT t.id_ch, t.id_usuario, u.usuario, SUM(t.venta) AS venta, SUM(t.premios) AS premios, "
                       "SUM(t.porpagar) AS porpagar FROM (%1 UNION ALL %2) t "
                       "JOIN usuarios u ON u.id_usuario = t.id_usuario AND u.id_ch = t.id_ch "
                       "GROUP BY t.id_ch, t.id_usuario, u.usuario HAVING SUM(t.venta) > 0 "
                       "ORDER BY t.id_ch, t.id_usuario")
            .arg(parte.arg(QStringLiteral("win + place + showj"), QStringLiteral("ma_principal"), c1),
                 parte.arg(QStringLiteral("monto"), QStringLiteral("ma_exoticas"), c2)),
        v);
    std::vector<FilaCuadreCaja> filas;
    for (; !rs->eof(); rs->moveNext()) {
        FilaCuadreCaja f;
        f.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
        f.id_usuario = rs->field(QStringLiteral("id_usuario")).toInt();
        f.usuario = rs->field(QStringLiteral("usuario")).toString();
        f.venta = Monto::DeCampo(rs->field(QStringLiteral("venta")));
        f.premios = Monto::DeCampo(rs->field(QStringLiteral("premios")));
        f.porpagar = Monto::DeCampo(rs->field(QStringLiteral("porpagar")));
        f.saldo = f.venta - f.premios - f.porpagar;
        f.caja = f.venta - f.premios;
        filas.push_back(std::move(f));
    }
    return filas;
}

CuadreCajaCentro CalcularCuadreCaja(const db::ConnectionPtr& conexion, std::optional<int> id_ch, const QDate& fecha)
{
    CuadreCajaCentro r;
    r.total.usuario = QStringLiteral("Total:");
    if (!id_ch)
        return r;
    r.taquillas = CuadrePorTaquilla(
        conexion,
        [&](const QString& columna, db::Params& v) {
            v.push_back(*id_ch);
            return columna + QStringLiteral(" = ?");
        },
        fecha);
    for (const FilaCuadreCaja& f : r.taquillas) {
        r.total.venta += f.venta;
        r.total.premios += f.premios;
        r.total.porpagar += f.porpagar;
        r.total.saldo += f.saldo;
        r.total.caja += f.caja;
    }
    return r;
}

// ---------------------------------------------------------------- the tab

CuadreCaja::CuadreCaja(ContextoAdmin& c) : QObject(&c.ventana()), c_(c)
{
    setObjectName(QStringLiteral("CuadreCaja"));
    QWidget* p = c.pagina(PaginaAdmin::Cuadre);
    etiqueta(p, QStringLiteral("HÍPICO"), 16, 12, 260, 18);
    Combo_Grupo3 = new QComboBox(p);
    Combo_Grupo3->setObjectName(QStringLiteral("Combo_Grupo3"));
    Combo_Grupo3->setEditable(true);
    Combo_Grupo3->setInsertPolicy(QComboBox::NoInsert);
    px(Combo_Grupo3, 16, 32, 260, 24);
    Command17 = boton(p, QStringLiteral("Command17"), QStringLiteral("Procesar"), 292, 28, 110, 30);

    ListView3 = new ui::ListView(p);
    ListView3->setObjectName(QStringLiteral("ListView3"));
    px(ListView3, 16, 72, 736, 460);
    ListView3->setColumns({{QStringLiteral("TAQUILLA"), 2040, Qt::AlignLeft},
                           {QStringLiteral("VENTA"), 1680, Qt::AlignRight},
                           {QStringLiteral("PREMIOS"), 1680, Qt::AlignRight},
                           {QStringLiteral("POR PAGAR"), 1680, Qt::AlignRight},
                           {QStringLiteral("SALDO"), 1680, Qt::AlignRight},
                           {QStringLiteral("MONTO CAJA"), 1680, Qt::AlignRight}});

    ui::onFocusChange(Combo_Grupo3, [this] { Combo_Grupo3_GotFocus(); }, {});
    ui::attachFocusColors(Combo_Grupo3, Amarillo, ui::LostWhite);
    connect(Command17, &QPushButton::clicked, this, &CuadreCaja::Command17_Click);
}

CuadreCaja* CuadreCaja::De(const QWidget& ventana)
{
    return ventana.findChild<CuadreCaja*>(QStringLiteral("CuadreCaja"), Qt::FindDirectChildrenOnly);
}

void CuadreCaja::Combo_Grupo3_GotFocus()
{
    const QString texto = Combo_Grupo3->currentText();
    const QSignalBlocker b(Combo_Grupo3);
    LlenarComboCentros(Combo_Grupo3);
    Combo_Grupo3->setCurrentIndex(Combo_Grupo3->findText(texto, Qt::MatchExactly));
    Combo_Grupo3->setEditText(texto);
}

std::optional<int> CuadreCaja::CentroElegido() const { return CentroDeCombo(Combo_Grupo3); }

void CuadreCaja::Limpiar_ListView3() { ListView3->removeRows(); }

void CuadreCaja::Command17_Click()
{
    Limpiar_ListView3();
    QDate fecha;
    if (rs_configuracion && rs_configuracion->isOpen() && !rs_configuracion->eof())
        fecha = rs_configuracion->field(QStringLiteral("fecha")).toDate();
    CuadreCajaCentro cuadre;
    try {
        cuadre = CalcularCuadreCaja(conexion_central, CentroElegido(), fecha);
    } catch (const std::exception& e) {
        ui::msgBox(db::errorText(e), ui::Buttons::Ok, ui::Icon::Critical,
                   TextosAdmin::Titulo, &c_.ventana());
        return;
    }
    for (const FilaCuadreCaja& f : cuadre.taquillas)
        ListView3->addRow(TextosFila(f));
    ListView3->addRow({}, QStringLiteral("Space"));
    ListView3->addRow({QStringLiteral("------------------")}, QStringLiteral("Line"));
    const int total = ListView3->addRow(TextosFila(cuadre.total), QStringLiteral("Total"));
    ListView3->setTextColor(total, 0, RojoTotal);
}
