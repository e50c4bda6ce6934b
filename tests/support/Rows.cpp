/*
 * Writes test rows with bound values and reads back what a ticket row holds, all on the caller's
 * connection. Each insert that returns a key asks that same connection for it straight after the
 * statement, so no other insert may come between the two.
 */
#include "support/Rows.h"

namespace testing_support {

void insertRacetrack(const db::ConnectionPtr& c, int id, const QString& name, int estatus, int idClase)
{
    c->execute(QStringLiteral("insert into hipodromos (id_hipodromo, hipodromo, estatus, id_clase) values (?, ?, ?, ?)"),
               {id, name, estatus, idClase});
}

qlonglong insertRaceRow(const db::ConnectionPtr& c, const RaceRow& r)
{
    const db::Params valores = {r.hora, r.carrera, r.caballo, r.retirado, r.estado, r.nu_caballo, r.id_hipodromo,
                                r.venta, r.vv};
    // The date column stands last so that one column list serves both forms: the date is a tenth
    // bound value, or a column selected after the nine. The order must match the values above.
    const QString columnas = QStringLiteral("insert into carreras (hora, carrera, caballo, retirado, estado, nu_caballo, "
                                            "id_hipodromo, venta, vv, fecha) ");
    // BusinessDate is a null QDate, hence invalid, and takes the else branch.
    if (r.fecha.isValid()) {
        db::Params p = valores;
        p.push_back(r.fecha);
        c->execute(columnas + QStringLiteral("values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), p);
    } else {
        // Without a date the row races on the business date.
        c->execute(columnas + QStringLiteral("select ?, ?, ?, ?, ?, ?, ?, ?, ?, fecha from configuracion"), valores);
    }
    return c->lastInsertId();
}

qlonglong insertTicketRow(const db::ConnectionPtr& c, const TicketRow& t)
{
    // The key is drawn from the sequence inside the statement, so 14 columns take 13 bound values.
    // PREVIOUS VALUE below belongs to the session, so inserts by other connections don't change
    // it.
    c->execute(QStringLiteral("insert into ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                              "fecha, estatus, nu_boleto, llave, id_hipodromo) "
                              "values (NEXT VALUE FOR seq_ma_principal, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {t.carrera, t.caballo, t.win, t.place, t.showj, t.id_usuario, t.id_ch, t.hora, t.fecha, t.estatus,
                t.nu_boleto, db::Secret(db::Param(t.llave)), t.id_hipodromo});
    // The ticket keys come from their sequence.
    return c->query(QStringLiteral("SELECT PREVIOUS VALUE FOR seq_ma_principal"))->field(0).toLongLong();
}

TicketResult readTicketResult(const db::ConnectionPtr& c, const QString& table, const QString& column,
                              qlonglong value)
{
    // Names cannot be bound, so table and column go into the text and only the value is a
    // parameter. When several rows match, the first one returned is read.
    const db::RecordsetPtr rs =
        c->query(QStringLiteral("SELECT estatus, cobrado, llave3, llave4, llave6, id_ch FROM %1 WHERE %2 = ?")
                     .arg(table, column),
                 {value});
    TicketResult r;
    // Without a match estatus stays -1 but id_ch stays 0, so estatus is the field that tells.
    if (rs->eof())
        return r;
    // A NULL seal and an empty one both come out as an empty array.
    const auto sello = [&](const char* n) {
        const db::Field f = rs->field(QString::fromLatin1(n));
        return f.isNull() ? QByteArray() : f.toBytes();
    };
    r.estatus = rs->field(QStringLiteral("estatus")).toInt();
    r.cobrado = Monto::DeCampo(rs->field(QStringLiteral("cobrado")));
    r.llave3 = sello("llave3");
    r.llave4 = sello("llave4");
    r.llave6 = sello("llave6");
    r.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
    return r;
}

}  // namespace testing_support
