#include "results/LimpiezaCarrera.h"

#include "results/DividendosExoticos.h"
#include "tickets/Boletos.h"
#include "sales_exotic/Exoticas.h"

#include <array>

namespace {

constexpr std::array<JuegoExotico, NumJuegosExoticos> kJuegos = {JuegoExotico::Exacta, JuegoExotico::Trifecta,
                                                                  JuegoExotico::Superfecta};
const QString kNombreWPS = QStringLiteral("WIN/PLACE/SHOW");
// The ver mark of a combination row that no result marks.
constexpr int kSinMarca = 0;

// Every dividend column a processing of the race writes: the twelve of
// win/place/show, then the three exotic ones.
QStringList columnasDividendo()
{
    QStringList v;
    for (const QString& c : ColumnasDividendoWPS())
        v << c;
    for (JuegoExotico j : kJuegos)
        v << ColumnaDividendoExotica(j);
    return v;
}

// The race's exacta, trifecta and superfecta tickets that a processing
// changed, or may change: the ones not yet paid, except a scratch's
// refunds (status 4 without the processing's mark).
SeleccionBoletos exoticasProcesadas(const CarreraAdmin& c)
{
    SeleccionBoletos s;
    s.condicion = QStringLiteral("t.carrera = ? AND t.fecha = ? AND t.id_hipodromo = ? AND t.id_juego IN (?, ?, ?) "
                                 "AND (t.estatus <> ? OR t.reembolso_resultado = ?)");
    s.valores = ValoresCarrera(c);
    for (JuegoExotico j : kJuegos)
        s.valores.push_back(JuegoDeExotica(j).id_juego);
    s.valores.push_back(Codigo(EstadoBoleto::ReembolsoPorPagar));
    s.valores.push_back(static_cast<int>(OrigenReembolso::Resultado));
    return s;
}

void limpiar(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    db::Transaction tx(conexion);
    // The race's rows first, as a processing locks them first: a
    // processing, a scratch or a sale of the race waits for the reset.
    QStringList asignaciones;
    db::Params valores;
    for (const QString& c : columnasDividendo()) {
        asignaciones << c + QStringLiteral("=?");
        valores.push_back(0);
    }
    for (const db::Param& v : ValoresCarrera(carrera))
        valores.push_back(v);
    conexion->execute(QStringLiteral("UPDATE carreras SET ") + asignaciones.join(QLatin1Char(',')) +
                          QStringLiteral(" WHERE ") + CondicionCarrera,
                      valores);

    const QByteArray sinSello = QByteArrayLiteral("0");
    const auto sinPremio = [&] {
        return CambioBoleto()
            .estatus(EstadoBoleto::Vendido)
            .cobrado(Monto())
            .sello(SelloResultado::Llave3, sinSello)
            .sello(SelloResultado::Llave4, sinSello)
            .sello(SelloResultado::Llave6, sinSello);
    };
    CambiarBoletos(conexion, PrefijoBoleto::Principal, BoletosCarrera(carrera),
                   {EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar}, sinPremio());

    // The marks before the tickets, the order of a processing.
    for (JuegoExotico j : kJuegos) {
        db::Params v = {kSinMarca};
        for (const db::Param& p : ValoresCarrera(carrera))
            v.push_back(p);
        v.push_back(kSinMarca);
        conexion->execute(QStringLiteral("UPDATE %1 SET ver=? WHERE ").arg(QString::fromLatin1(JuegoDeExotica(j).tabla)) +
                              CondicionCarrera + QStringLiteral(" AND ver<>?"),
                          v);
    }
    CambiarBoletos(conexion, PrefijoBoleto::Exoticas, exoticasProcesadas(carrera),
                   {EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar, EstadoBoleto::ReembolsoPorPagar},
                   sinPremio().reembolsoResultado(QStringLiteral("?"), {static_cast<int>(OrigenReembolso::Retiro)}));
    tx.commit();
}

}  // namespace

QStringList JuegosConResultado(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    QStringList maximos = {QStringLiteral("COALESCE(MAX(div_win1a > 0), 0) AS wps")};
    for (JuegoExotico j : kJuegos)
        maximos << QStringLiteral("COALESCE(MAX(%1 > 0), 0) AS juego%2").arg(ColumnaDividendoExotica(j)).arg(static_cast<int>(j));
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT ") + maximos.join(QStringLiteral(", ")) + QStringLiteral(" FROM carreras WHERE ") + CondicionCarrera,
        ValoresCarrera(carrera));
    QStringList v;
    if (rs->field(QStringLiteral("wps")).toInt() != 0)
        v << kNombreWPS;
    for (JuegoExotico j : kJuegos)
        if (rs->field(QStringLiteral("juego%1").arg(static_cast<int>(j))).toInt() != 0)
            v << NombreExotica(j);
    return v;
}

bool CarreraSinResultados(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    // The race as one row of bound values; each part counts what a
    // processing leaves and the reset takes away.
    QStringList dividendos;
    for (const QString& c : columnasDividendo())
        dividendos << QStringLiteral("r.%1 <> 0").arg(c);
    const QString enCarrera = QStringLiteral("x.carrera = k.c AND x.fecha = k.f AND x.id_hipodromo = k.h");
    QStringList partes = {
        QStringLiteral("(SELECT COUNT(*) FROM carreras r WHERE r.carrera = k.c AND r.fecha = k.f "
                       "AND r.id_hipodromo = k.h AND (%1))")
            .arg(dividendos.join(QStringLiteral(" OR "))),
        QStringLiteral("(SELECT COUNT(*) FROM ma_principal x WHERE %1 AND x.estatus = ?)").arg(enCarrera),
        QStringLiteral("(SELECT COUNT(*) FROM ma_exoticas x WHERE %1 AND x.id_juego IN (?, ?, ?) "
                       "AND (x.estatus = ? OR (x.estatus = ? AND x.reembolso_resultado = ?)))")
            .arg(enCarrera)};
    // In the order of the text: the parts' values, then the race's.
    db::Params valores = {Codigo(EstadoBoleto::GanadorPorPagar)};
    for (JuegoExotico j : kJuegos)
        valores.push_back(JuegoDeExotica(j).id_juego);
    valores.push_back(Codigo(EstadoBoleto::GanadorPorPagar));
    valores.push_back(Codigo(EstadoBoleto::ReembolsoPorPagar));
    valores.push_back(static_cast<int>(OrigenReembolso::Resultado));
    for (JuegoExotico j : kJuegos) {
        partes << QStringLiteral("(SELECT COUNT(*) FROM %1 x WHERE %2 AND x.ver <> ?)")
                      .arg(QString::fromLatin1(JuegoDeExotica(j).tabla), enCarrera);
        valores.push_back(kSinMarca);
    }
    for (const db::Param& v : ValoresCarrera(carrera))
        valores.push_back(v);
    const db::RecordsetPtr rs = conexion->query(QStringLiteral("SELECT ") + partes.join(QStringLiteral(" + ")) +
                                                    QStringLiteral(" AS restos FROM (SELECT ? AS c, ? AS f, ? AS h) k"),
                                                valores);
    return rs->field(QStringLiteral("restos")).toLongLong() == 0;
}

LimpiezaCarrera LimpiarCarrera(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera)
{
    const ResultadoEscritura e = EscribirVerificando(
        conexion, [&] { limpiar(conexion, carrera); }, [&] { return CarreraSinResultados(conexion, carrera); });
    return {e.desenlace, e.error};
}
