/*
 * Turns the venta flags and the hora column of carreras into the rules for closing, listing and
 * shifting races, with no state kept between calls. CarrerasAbiertas and CorrerHoras take their
 * WHERE text and bound values from condicionAbiertas, so the races offered for a shift and the
 * races shifted meet the same condition. The shift goes through EscribirVerificando: one lambda
 * writes in a transaction, another reads the rows again to settle a doubtful outcome, and both
 * share the locals of CorrerHoras.
 */
#include "racecontrol/CierreCarreras.h"

#include "masterdata/Carreras.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>
#include <map>

namespace {

constexpr int SegundosDia = 24 * 60 * 60;

// The open races of a racetrack named on a date, and of one number when
// one is given: the condition over carreras r joined to hipodromos h.
QString condicionAbiertas(const QDate& fecha, const QString& hipodromo, std::optional<int> carrera,
                          db::Params& valores)
{
    // The values are appended in the order of the question marks: date, racetrack, open flag, then
    // the race number if any. A caller with a placeholder before this text must put its value in
    // front of these.
    QString w = QStringLiteral("r.fecha=? AND h.hipodromo=? AND r.venta=?");
    valores.insert(valores.end(), {fecha, hipodromo, Codigo(BanderasVenta::Abierta)});
    if (carrera) {
        w += QStringLiteral(" AND r.carrera=?");
        valores.push_back(*carrera);
    }
    return w;
}

}  // namespace

qlonglong CerrarCarrerasVencidas(const db::ConnectionPtr& conexion, const QDate& fecha, const QTime& horaServidor)
{
    // Seconds are dropped: at 14:31:40 the cut is 14:31:00, so a 14:31 race fails hora<? and stays
    // open until 14:32.
    const QTime corte(horaServidor.hour(), horaServidor.minute());
    const int cerrada = Codigo(BanderasVenta::Cerrada);
    // The races due are those with an open row; the server materialises
    // the derived table before it writes, and every row of those races
    // closes.
    return conexion->execute(
        QStringLiteral("UPDATE carreras r JOIN (SELECT DISTINCT id_hipodromo, carrera FROM carreras "
                       "WHERE fecha=? AND hora<? AND venta=?) d "
                       "ON d.id_hipodromo = r.id_hipodromo AND d.carrera = r.carrera "
                       "SET r.venta=?, r.venta_rm=?, r.ventap2=?, r.ventap3=?, r.ventap4=?, r.ventap5=?, r.ventap6=? "
                       "WHERE r.fecha=?"),
        {fecha, corte, Codigo(BanderasVenta::Abierta), cerrada, cerrada, cerrada, cerrada, cerrada, cerrada, cerrada,
         fecha});
}

db::RecordsetPtr ListarCarreras(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo,
                                ListaCarreras lista)
{
    // A race has several rows, which DISTINCT folds into one line. Rows of one race that differ in
    // hora or venta still give separate lines.
    QString sql = QStringLiteral("SELECT DISTINCT h.hipodromo, c.carrera, c.hora, c.venta AS Venta FROM carreras c "
                                 "JOIN hipodromos h ON h.id_hipodromo = c.id_hipodromo WHERE c.fecha=?");
    db::Params p{fecha};
    if (hipodromo != TodosHipodromos) {
        sql += QStringLiteral(" AND h.hipodromo=?");
        p.push_back(hipodromo);
    }
    switch (lista) {
    case ListaCarreras::Todas:
        sql += QStringLiteral(" ORDER BY h.hipodromo, c.hora");
        break;
    case ListaCarreras::Abiertas:
        // Ordered by time alone, so with every racetrack listed their races interleave; the other
        // two lists group by racetrack first.
        sql += QStringLiteral(" AND c.venta=? ORDER BY c.hora");
        p.push_back(Codigo(BanderasVenta::Abierta));
        break;
    case ListaCarreras::Cerradas:
        sql += QStringLiteral(" AND c.venta=? ORDER BY h.hipodromo, c.hora");
        p.push_back(Codigo(BanderasVenta::Cerrada));
        break;
    }
    return conexion->query(sql, p);
}

std::vector<int> CarrerasAbiertas(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo)
{
    db::Params p;
    const QString w = condicionAbiertas(fecha, hipodromo, std::nullopt, p);
    // Grouping gives each race number once even when its open rows disagree on the time: the
    // earliest one places it, and the number breaks ties.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT r.carrera, MIN(r.hora) AS hora FROM carreras r "
                       "JOIN hipodromos h ON h.id_hipodromo = r.id_hipodromo WHERE ") +
            w + QStringLiteral(" GROUP BY r.carrera ORDER BY hora, r.carrera"),
        p);
    std::vector<int> r;
    for (; !rs->eof(); rs->moveNext())
        r.push_back(rs->field(QStringLiteral("carrera")).toInt());
    return r;
}

std::optional<int> LeerMinutos(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // The 16-bit range also keeps the conversion to seconds in CorrerHoras within an int: 32767 *
    // 60 is 1966020.
    if (!ok || n < std::numeric_limits<qint16>::min() || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return n;
}

ResultadoCorrimiento CorrerHoras(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo,
                                 std::optional<int> carrera, int minutos)
{
    db::Params p;
    const QString w = condicionAbiertas(fecha, hipodromo, carrera, p);
    const QString desde = QStringLiteral(" FROM carreras r JOIN hipodromos h ON h.id_hipodromo = r.id_hipodromo WHERE ");
    const int segundos = minutos * 60;
    ResultadoCorrimiento r;
    // Tells comprobar whether the read came back; an empty movidas alone could also mean that
    // nothing was to move.
    bool leida = false;
    QJsonArray movidas;  // {"i": id_carrera, "s": the new post time in seconds} of each row moved
    const auto escribir = [&] {
        // Everything shared is reset first, so a further run of this lambda does not append to the
        // rows of an earlier one.
        r = ResultadoCorrimiento();
        leida = false;
        movidas = QJsonArray();
        db::Transaction tr(conexion);
        // Every row that will move, locked until the shift ends.
        const db::RecordsetPtr rs = conexion->query(
            QStringLiteral("SELECT r.id_carrera, r.carrera, TIME_TO_SEC(r.hora) AS segundos") + desde + w +
                QStringLiteral(" ORDER BY r.carrera FOR UPDATE"),
            p);
        leida = true;
        // estado is still SinCarrera from the reset, and the return comes before the UPDATE.
        if (rs->eof())
            return;
        for (; !rs->eof(); rs->moveNext()) {
            const qlonglong nueva = rs->field(QStringLiteral("segundos")).toLongLong() + segundos;
            // A 23:50 race is at 85800 seconds: 9 minutes more give 86340 (23:59) and pass, 10
            // give 86400 and are refused. A 00:05 race moved by -6 gives -60 and is refused too.
            if (nueva < 0 || nueva >= SegundosDia) {
                r.estado = ResultadoCorrimiento::Estado::FueraDelDia;
                r.carrera = rs->field(QStringLiteral("carrera")).toInt();
                // Emptied because the rows already listed did not move either; comprobar would
                // otherwise look for them at times they never got.
                movidas = QJsonArray();
                return;
            }
            movidas.append(QJsonObject{{QStringLiteral("i"), rs->field(QStringLiteral("id_carrera")).toLongLong()},
                                       {QStringLiteral("s"), nueva}});
        }
        // The placeholder of SET stands before those of WHERE, so the seconds go first and the
        // values of p follow.
        db::Params u{segundos};
        u.insert(u.end(), p.begin(), p.end());
        r.filas = conexion->execute(
            QStringLiteral("UPDATE carreras r JOIN hipodromos h ON h.id_hipodromo = r.id_hipodromo "
                           "SET r.hora = SEC_TO_TIME(TIME_TO_SEC(r.hora) + ?) WHERE ") +
                w,
            u);
        tr.commit();
        // Set after the commit, so a commit that throws leaves estado for comprobar to settle.
        r.estado = ResultadoCorrimiento::Estado::Hecho;
    };
    // After a lost reply: a shift whose read never came back moved nothing;
    // one that moved nothing stands as it said; one that moved stands when
    // every row it read holds its new post time. With 0 minutes the rows
    // are as they were either way: done.
    const auto comprobar = [&] {
        if (!leida)
            return false;
        if (movidas.isEmpty())
            return true;
        // The list travels as one JSON parameter joined by id_carrera, so a single statement
        // counts the rows that hold their expected seconds.
        const qlonglong iguales =
            conexion
                ->query(QStringLiteral("SELECT COUNT(*) FROM JSON_TABLE(?, '$[*]' COLUMNS (i BIGINT PATH '$.i', "
                                       "s BIGINT PATH '$.s')) v JOIN carreras r ON r.id_carrera = v.i "
                                       "WHERE TIME_TO_SEC(r.hora) = v.s"),
                        {QString::fromUtf8(QJsonDocument(movidas).toJson(QJsonDocument::Compact))})
                ->field(0)
                .toLongLong();
        if (iguales != movidas.size())
            return false;
        r.estado = ResultadoCorrimiento::Estado::Hecho;
        // The row count of the UPDATE may have been lost with its reply, so the count just read
        // takes its place.
        r.filas = iguales;
        return true;
    };
    // escritura is assigned once the lambdas have run, since escribir replaces the whole of r.
    r.escritura = EscribirVerificando(conexion, escribir, comprobar);
    if (r.escritura.desenlace != Desenlace::Hecho) {
        r.estado = ResultadoCorrimiento::Estado::SinCarrera;
        r.filas = 0;
    }
    return r;
}
