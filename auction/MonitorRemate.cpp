/*
 * Builds and runs the statements behind the auction monitor, with values bound as parameters and
 * no state kept between calls. Two functions return the recordset itself for a grid to show, one
 * copies race numbers into a vector, and the deletion reports its row count.
 */
#include "auction/MonitorRemate.h"

db::RecordsetPtr CarrerasRemate(const db::ConnectionPtr& conexion, const QDate& fecha, bool conGanador)
{
    // Both variants of the condition have the same two placeholders, so one parameter list serves
    // either; the 0 is the win value meaning no winner yet.
    return conexion->query(QStringLiteral("select distinct r.carrera, h.hipodromo from carreras_remate r "
                                          "join hipodromos h on h.id_hipodromo = r.id_hipodromo "
                                          "where r.fecha = ? and ") +
                               (conGanador ? QStringLiteral("r.win > ?") : QStringLiteral("r.win = ?")) +
                               QStringLiteral(" order by h.hipodromo, r.carrera"),
                           {fecha, 0});
}

std::vector<int> CarrerasDeHipodromo(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo)
{
    const auto rs = conexion->query(QStringLiteral("select distinct c.carrera from carreras c "
                                                   "join hipodromos h on h.id_hipodromo = c.id_hipodromo "
                                                   "where h.hipodromo = ? and c.fecha = ? order by c.carrera"),
                                    {hipodromo, fecha});
    std::vector<int> carreras;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        carreras.push_back(rs->field(0).toInt());
    return carreras;
}

db::RecordsetPtr FilasRemateCompletas(const db::ConnectionPtr& conexion, const QDate& fecha, int id_hipodromo,
                                      int carrera, std::optional<int> id_ch)
{
    db::Params p{fecha, id_hipodromo, carrera};
    QString sql = QStringLiteral("select * from carreras_remate where fecha = ? and id_hipodromo = ? and carrera = ?");
    // The optional centre condition goes last in the text and its value last in the list, because
    // placeholders are matched by position.
    if (id_ch) {
        sql += QStringLiteral(" and id_ch = ?");
        p.push_back(*id_ch);
    }
    return conexion->query(sql + QStringLiteral(" order by id_ch, nu_caballo, id_carrera"), p);
}

qlonglong EliminarFilaRemate(const db::ConnectionPtr& conexion, qlonglong id_carrera)
{
    return conexion->execute(QStringLiteral("delete from carreras_remate where id_carrera = ?"), {id_carrera});
}
