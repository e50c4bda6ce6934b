/*
 * Reads and updates the rows of one race in the carreras table, where each row is a horse. The
 * statements share CondicionCarrera, whose three values come from ValoresCarrera in the same
 * order, so bound values must follow the order of the question marks in the text. The two text
 * readers check typed input before it gets that far, and the writers return the row count for the
 * caller to judge.
 */
#include "racecontrol/PanelCarrera.h"

#include "core/Numeros.h"

#include <QStringList>

#include <algorithm>

namespace {

// The flag columns of the products, in the order of ProductoVenta.
const std::array<QString, NumProductos> kColumnas = {
    QStringLiteral("venta"),   QStringLiteral("venta_rm"), QStringLiteral("ventap2"), QStringLiteral("ventap3"),
    QStringLiteral("ventap4"), QStringLiteral("ventap5"),  QStringLiteral("ventap6"),
};

// Digits a maximum bet may have: apuesta_max_win is DECIMAL(12,2).
constexpr int kCifrasMaximo = 10;

}  // namespace

int LeerNumeroCarrera(const QString& texto)
{
    // The too-large case is tested first; otherwise it would fall into the 0 given to texts that
    // are no number.
    const NumeroTipeado n = LeerEntero(texto, 9);
    if (n.falla == NumeroTipeado::Falla::MuyGrande)
        return -1;
    return n.valido() ? static_cast<int>(n.valorEntero()) : 0;
}

// at() throws std::out_of_range for a value cast from outside the seven products, so no stray
// column name reaches a statement.
QString ColumnaBandera(ProductoVenta p) { return kColumnas.at(static_cast<size_t>(p)); }

PanelCarrera LeerPanelCarrera(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT id_carrera, nu_caballo, caballo, retirado, estado, "
                       "venta, venta_rm, ventap2, ventap3, ventap4, ventap5, ventap6 "
                       "FROM carreras WHERE ") +
            CondicionCarrera + QStringLiteral(" ORDER BY id_carrera"),
        ValoresCarrera(carrera));
    PanelCarrera p;
    for (; !rs->eof(); rs->moveNext()) {
        FilaPanel f;
        f.id_carrera = rs->field(QStringLiteral("id_carrera")).toLongLong();
        f.nu_caballo = rs->field(QStringLiteral("nu_caballo")).toInt();
        f.caballo = rs->field(QStringLiteral("caballo")).toString();
        f.retirado = rs->field(QStringLiteral("retirado")).toInt();
        f.estado = rs->field(QStringLiteral("estado")).toInt();
        // Taken once, from the row with the lowest id_carrera because of the ORDER BY. A flag
        // counts as open only when it equals the code of Abierta; another value reads as closed.
        if (!p.banderas) {
            std::array<bool, NumProductos> b{};
            for (int i = 0; i < NumProductos; ++i)
                b[static_cast<size_t>(i)] =
                    rs->field(kColumnas[static_cast<size_t>(i)]).toInt() == Codigo(BanderasVenta::Abierta);
            p.banderas = b;
        }
        p.filas.push_back(std::move(f));
    }
    return p;
}

EstadoProceso ConsultarProceso(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    // An aggregate without GROUP BY returns one row even when nothing matches, so no eof() test is
    // needed. MAX is 1 as soon as one row meets the condition, and COALESCE turns its NULL over no
    // rows into 0.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT COUNT(*) AS filas, "
                       "COALESCE(MAX(") + FilaProcesadaSQL + QStringLiteral("), 0) "
                       "AS procesada FROM carreras WHERE ") +
            CondicionCarrera,
        ValoresCarrera(carrera));
    EstadoProceso e;
    e.existe = rs->field(QStringLiteral("filas")).toLongLong() > 0;
    e.procesada = rs->field(QStringLiteral("procesada")).toInt() != 0;
    return e;
}

bool CarreraProcesada(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    return ConsultarProceso(conexion, carrera).procesada;
}

qlonglong FijarBanderasVenta(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera,
                             const std::vector<ProductoVenta>& productos, bool abrir)
{
    const int valor = Codigo(abrir ? BanderasVenta::Abierta : BanderasVenta::Cerrada);
    // For {Pick2, Directa} and abrir true the SET part becomes "vv=?,venta=?,ventap2=?" with 1, 1,
    // 1 bound, followed by the three race values. Repeated products add nothing, and an empty list
    // still writes vv.
    QStringList asignaciones = {QStringLiteral("vv=?")};
    db::Params params = {valor};
    // In the order of the products, each once.
    for (int i = 0; i < NumProductos; ++i) {
        const auto p = static_cast<ProductoVenta>(i);
        if (std::find(productos.begin(), productos.end(), p) == productos.end())
            continue;
        asignaciones << ColumnaBandera(p) + QStringLiteral("=?");
        params.push_back(valor);
    }
    for (const db::Param& p : ValoresCarrera(carrera))
        params.push_back(p);
    return conexion->execute(
        QStringLiteral("UPDATE carreras SET ") + asignaciones.join(QLatin1Char(',')) + QStringLiteral(" WHERE ") +
            CondicionCarrera,
        params);
}

qlonglong FijarEstadoCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, qlonglong id_carrera,
                             EstadoCaballo estado)
{
    // State and row key go first because their marks precede the race condition in the text.
    db::Params params = {Codigo(estado), id_carrera};
    for (const db::Param& p : ValoresCarrera(carrera))
        params.push_back(p);
    return conexion->execute(
        QStringLiteral("UPDATE carreras SET estado=? WHERE id_carrera=? AND ") + CondicionCarrera, params);
}

std::optional<Monto> LeerMaximoApuesta(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // isDigit() also accepts digits of other scripts, hence the limit to ASCII. Signs, points and
    // commas end here too.
    for (const QChar ch : t)
        if (!ch.isDigit() || ch.unicode() >= 128)
            return std::nullopt;
    QString cifras = t;
    // Leading zeros do not count as digits: "000000000050" is 50. One character is kept, so "000"
    // becomes "0" and is refused below. Ten digits at most also keep toLongLong from overflowing.
    while (cifras.size() > 1 && cifras.startsWith(QLatin1Char('0')))
        cifras.remove(0, 1);
    if (cifras.size() > kCifrasMaximo)
        return std::nullopt;
    const qlonglong n = cifras.toLongLong();
    if (n <= 0)
        return std::nullopt;
    const Monto m = Monto::Unidades(n);
    if (!m.cabeEn(12))
        return std::nullopt;
    return m;
}

qlonglong FijarMaximoApuesta(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera,
                             const std::vector<qlonglong>& ids, Monto maximo)
{
    // Without ids the text would end in "IN ()", which standard SQL does not accept.
    if (ids.empty())
        return 0;
    db::Params params = {maximo.param()};
    for (const db::Param& p : ValoresCarrera(carrera))
        params.push_back(p);
    // One mark per id: {7, 9} gives "IN (?,?)", its values bound after the maximum and the race.
    QStringList marcas;
    for (const qlonglong id : ids) {
        marcas << QStringLiteral("?");
        params.push_back(id);
    }
    return conexion->execute(QStringLiteral("UPDATE carreras SET apuesta_max_win=? WHERE ") + CondicionCarrera +
                                 QStringLiteral(" AND id_carrera IN (") + marcas.join(QLatin1Char(',')) +
                                 QStringLiteral(")"),
                             params);
}
