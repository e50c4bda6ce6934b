#include "masterdata/Carreras.h"

#include "core/Numeros.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// The entry row: all 58 columns of carreras in table order. The key is
// NULL (numbered by the server); then fecha, hora, carrera, caballo;
// retirado, estado, apuesta_max_win 0; nu_caballo, id_hipodromo; venta and
// vv 1; thirty columns 0 (venta_rm, the pick flags, the finishing order,
// the dividends up to div_trifecta); reservado1 and reservado2 1; fourteen
// columns 0.
QString SentenciaFilaEntrada()
{
    const QString permitida = QString::number(Codigo(EstadoCaballo::VentaPermitida));
    const QString abierta = QString::number(Codigo(BanderasVenta::Abierta));
    QStringList v = {QStringLiteral("NULL"), QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"),
                     QStringLiteral("?"),    QStringLiteral("0"), permitida,          QStringLiteral("0"),
                     QStringLiteral("?"),    QStringLiteral("?"), abierta,            abierta};
    for (int i = 0; i < 30; ++i)
        v << QStringLiteral("0");
    v << QStringLiteral("1") << QStringLiteral("1");
    for (int i = 0; i < 14; ++i)
        v << QStringLiteral("0");
    return QStringLiteral("insert into carreras values (%1)").arg(v.join(QStringLiteral(", ")));
}

// The race's identity as bound values: a race that matches no row binds
// NULL, which no row equals.
db::Params ValoresCarrera(const ClaveCarrera& c)
{
    if (!c.valida())
        return {QVariant(), QVariant(), QVariant()};
    return {c.carrera, c.fecha, *c.id_hipodromo};
}

const QString kCondicionCarrera = QStringLiteral("carrera = ? and fecha = ? and id_hipodromo = ?");

// A LIKE pattern that finds the text anywhere, with "!" as escape character.
QString PatronContiene(const QString& texto)
{
    QString t = texto;
    t.replace(QLatin1Char('!'), QStringLiteral("!!"));
    t.replace(QLatin1Char('%'), QStringLiteral("!%"));
    t.replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

}  // namespace

std::optional<int> ClaveHipodromo(const db::ConnectionPtr& conexion, const QString& nombre)
{
    if (nombre.isEmpty())
        return std::nullopt;
    const auto rs = conexion->query(
        QStringLiteral("select id_hipodromo from hipodromos where hipodromo = ? order by id_hipodromo limit 1"), {nombre});
    if (rs->eof())
        return std::nullopt;
    return rs->field(QStringLiteral("id_hipodromo")).toInt();
}

QStringList NombresHipodromosActivos(const db::ConnectionPtr& conexion)
{
    const auto rs =
        conexion->query(QStringLiteral("select hipodromo from hipodromos where estatus = 1 order by hipodromo"));
    QStringList nombres;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        nombres << rs->field(QStringLiteral("hipodromo")).toString();
    return nombres;
}

QStringList ListaCarrerasFija()
{
    QStringList l;
    for (int i = 1; i <= 16; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    l << QStringLiteral("00");
    for (int i = 201; i <= 216; ++i)
        l << QString::number(i);
    return l;
}

int LeerEnteroPositivo(const QString& texto)
{
    const NumeroTipeado n = LeerEntero(texto);
    return n.valido() ? static_cast<int>(n.valorEntero()) : 0;
}

std::vector<CaballoCarrera> CaballosDeCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    std::vector<CaballoCarrera> caballos;
    if (!carrera.valida())
        return caballos;
    const auto rs = conexion->query(QStringLiteral("select id_carrera, nu_caballo, caballo, retirado from carreras where ") +
                                        kCondicionCarrera + QStringLiteral(" order by nu_caballo, id_carrera"),
                                    ValoresCarrera(carrera));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        CaballoCarrera c;
        c.id_carrera = rs->field(QStringLiteral("id_carrera")).toLongLong();
        c.nu_caballo = rs->field(QStringLiteral("nu_caballo")).toInt();
        c.caballo = rs->field(QStringLiteral("caballo")).toString();
        c.retirado = rs->field(QStringLiteral("retirado")).toInt() != Codigo(EstadoRetiro::Corre);
        caballos.push_back(c);
    }
    return caballos;
}

int ProximoNumeroCaballo(const std::vector<int>& numeros)
{
    const std::set<int> usados(numeros.begin(), numeros.end());
    int n = static_cast<int>(numeros.size()) + 1;
    while (usados.count(n))
        ++n;
    return n;
}

int ProximoNumeroCaballo(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    if (!carrera.valida())
        return 1;
    const auto rs = conexion->query(QStringLiteral("select nu_caballo from carreras where ") + kCondicionCarrera,
                                    ValoresCarrera(carrera));
    std::vector<int> numeros;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        numeros.push_back(rs->field(QStringLiteral("nu_caballo")).toInt());
    return ProximoNumeroCaballo(numeros);
}

ResultadoEntrada GuardarCaballo(const db::ConnectionPtr& conexion, const EntradaCaballo& e)
{
    if (!e.carrera.valida())
        throw db::DbError(QStringLiteral("La carrera no está completa: falta el hipódromo, la fecha o el número"));
    return db::transact(conexion, [&] {
        try {
            conexion->execute(SentenciaFilaEntrada(), {e.carrera.fecha, e.hora, e.carrera.carrera, e.caballo,
                                                       e.nu_caballo, *e.carrera.id_hipodromo});
        } catch (const db::DbError& err) {
            // The only constraint a new row can break is the horse number's
            // uniqueness within its race.
            if (err.sqlState() == QLatin1String("23000"))
                return ResultadoEntrada::NumeroRepetido;
            throw;
        }
        // A name is kept once: a name already there (even one another
        // workstation has just added) stays as it is, with its first date.
        conexion->execute(QStringLiteral("insert into caballos (id_caballo, nombre, fecha) values (NULL, ?, ?) "
                                         "on duplicate key update id_caballo = id_caballo"),
                          {e.caballo, e.carrera.fecha});
        return ResultadoEntrada::Guardado;
    });
}

bool MarcarRetirado(const db::ConnectionPtr& conexion, qlonglong id_carrera, bool retirado)
{
    return conexion->execute(QStringLiteral("update carreras set retirado = ? where id_carrera = ?"),
                             {Codigo(retirado ? EstadoRetiro::Retirado : EstadoRetiro::Corre), id_carrera}) > 0;
}

namespace {
ProcedimientoRetiro& procedimientoRetiro()
{
    static ProcedimientoRetiro p;
    return p;
}
}  // namespace

void RegistrarProcedimientoRetiro(ProcedimientoRetiro procedimiento)
{
    procedimientoRetiro() = std::move(procedimiento);
}

QString MensajeRetiroSinConfirmar(int nu_caballo, bool retirar)
{
    const QString verbo = retirar ? QStringLiteral("RETIRAR") : QStringLiteral("REINCORPORAR");
    return QStringLiteral("SE PERDIÓ LA CONEXIÓN AL %1 EL CABALLO %2 Y NO SE PUDO CONFIRMAR SI QUEDÓ %3. "
                          "REVISE LA CARRERA ANTES DE %1LO DE NUEVO")
        .arg(verbo)
        .arg(nu_caballo)
        .arg(retirar ? QStringLiteral("RETIRADO") : QStringLiteral("REINCORPORADO"));
}

ResultadoRetiro RetirarOReincorporar(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int nu_caballo,
                                     bool retirar)
{
    if (!procedimientoRetiro())
        throw std::logic_error("No hay procedimiento de retiro registrado");
    return procedimientoRetiro()(conexion, carrera, nu_caballo, retirar);
}

bool RenombrarCaballo(const db::ConnectionPtr& conexion, qlonglong id_carrera, const QString& nombre)
{
    return conexion->execute(QStringLiteral("update carreras set caballo = ? where id_carrera = ?"),
                             {nombre, id_carrera}) > 0;
}

bool EliminarCaballo(const db::ConnectionPtr& conexion, qlonglong id_carrera)
{
    return conexion->execute(QStringLiteral("delete from carreras where id_carrera = ?"), {id_carrera}) > 0;
}

qlonglong EliminarCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    if (!carrera.valida())
        return 0;
    return conexion->execute(QStringLiteral("delete from carreras where ") + kCondicionCarrera,
                             ValoresCarrera(carrera));
}

qlonglong PurgarCarreras(const db::ConnectionPtr& conexion, const QDate& antesDe)
{
    return conexion->execute(QStringLiteral("delete from carreras where fecha < ?"), {antesDe});
}

void PurgarBitacoraYRemates(const db::ConnectionPtr& conexion, const QDate& antesDe)
{
    // Which of the fixed tables this database has: the log and the auction
    // rows come with the subsystems that define them.
    const auto rs = conexion->query(QStringLiteral("select table_name from information_schema.tables "
                                                   "where table_schema = database() and table_name in (?, ?)"),
                                    {TablasPurgaRemates[0], TablasPurgaRemates[1]});
    QStringList presentes;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        presentes << rs->field(0).toString().toLower();
    db::transact(conexion, [&] {
        for (const QString& tabla : TablasPurgaRemates) {
            if (presentes.contains(tabla))
                conexion->execute(QStringLiteral("delete from %1 where fecha < ?").arg(tabla), {antesDe});
        }
    });
}

db::RecordsetPtr BuscarCaballos(const db::ConnectionPtr& conexion, const QString& texto)
{
    return conexion->query(QStringLiteral("select nombre from caballos where nombre collate utf8mb4_unicode_ci like ? "
                                          "escape '!' order by nombre collate utf8mb4_unicode_ci, nombre"),
                           {PatronContiene(texto)});
}

qlonglong EliminarNombreCaballo(const db::ConnectionPtr& conexion, const QString& nombre)
{
    return conexion->execute(QStringLiteral("delete from caballos where nombre = ? limit 1"), {nombre});
}

db::RecordsetPtr FilasCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera)
{
    return conexion->query(QStringLiteral("select id_carrera, nu_caballo, caballo, hora from carreras where ") +
                               kCondicionCarrera + QStringLiteral(" order by nu_caballo, id_carrera"),
                           ValoresCarrera(carrera));
}

std::vector<std::pair<QString, int>> HipodromosConCarreras(const db::ConnectionPtr& conexion, const QDate& fecha)
{
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT DISTINCT h.hipodromo, h.id_hipodromo FROM hipodromos h "
                       "JOIN carreras c ON c.id_hipodromo = h.id_hipodromo "
                       "WHERE c.fecha=? AND h.estatus=1 ORDER BY h.hipodromo"),
        {fecha});
    std::vector<std::pair<QString, int>> r;
    for (; !rs->eof(); rs->moveNext())
        r.emplace_back(rs->field(QStringLiteral("hipodromo")).toString(),
                       rs->field(QStringLiteral("id_hipodromo")).toInt());
    return r;
}
