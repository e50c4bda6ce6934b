/*
 * Queries the day's tickets and scratched horses for a sales window and composes the sheet of
 * scratched horses. The queries bind by position, so a condition added to the SQL needs its value
 * at the same place in the list. Scratched horses arrive one row per horse and are folded into one
 * entry per race, which becomes one line of the sheet. Printing composes all the lines first and
 * then sends them one by one, stopping at the first that fails.
 */
#include "cashier/ListasTaquilla.h"

#include "cashier/CabeceraRecibo.h"
#include "masterdata/Carreras.h"
#include "tickets/Boletos.h"
#include "tickets/ImpresionTicket.h"

namespace {
const QString kFuente = QStringLiteral("MS Sans Serif");
}  // namespace

db::RecordsetPtr BoletosDeTaquilla(const db::ConnectionPtr& conexion, TablaLista tabla, bool soloPagados,
                                   const QString& id_usuario, const QDate& fecha)
{
    QString sql = tabla == TablaLista::Directa
                      ? QStringLiteral("SELECT carrera, caballo, win, place, showj, hora, estatus, cobrado "
                                       "FROM ma_principal WHERE id_usuario = ? AND fecha = ?")
                      : QStringLiteral("SELECT carrera, jugada, monto, hora, estatus, cobrado "
                                       "FROM ma_exoticas WHERE id_usuario = ? AND fecha = ?");
    // The user's id is kept as text but bound as a number; text that is not a number would bind 0.
    db::Params valores{id_usuario.toLongLong(), fecha};
    if (soloPagados) {
        sql += QStringLiteral(" AND estatus IN (?, ?)");
        valores.push_back(Codigo(EstadoBoleto::GanadorPagado));
        valores.push_back(Codigo(EstadoBoleto::ReembolsoPagado));
    }
    // Each table has its own key column. The clause is appended last because SQL wants it after
    // the optional status condition.
    sql += tabla == TablaLista::Directa ? QStringLiteral(" ORDER BY numero DESC") : QStringLiteral(" ORDER BY id_exotica DESC");
    return conexion->query(sql, valores);
}

std::vector<RetiradosCarrera> RetiradosDelDia(const db::ConnectionPtr& conexion, int id_hipodromo, const QDate& fecha)
{
    std::vector<RetiradosCarrera> r;
    if (id_hipodromo == 0)
        return r;
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT carrera, nu_caballo FROM carreras WHERE retirado = ? AND id_hipodromo = ? AND fecha = ? "
                       "ORDER BY carrera, nu_caballo"),
        {Codigo(EstadoRetiro::Retirado), id_hipodromo, fecha});
    for (; !rs->eof(); rs->moveNext()) {
        const QString carrera = rs->field(QStringLiteral("carrera")).toString();
        const QString caballo = rs->field(QStringLiteral("nu_caballo")).toString();
        // Rows come sorted by race, so comparing with the last entry is enough to group them: (3,
        // 1), (3, 4), (5, 2) give "3" with "1,4" and "5" with "2". Without that order a race could
        // get two entries.
        if (r.empty() || r.back().carrera != carrera)
            r.push_back({carrera, caballo});
        else
            r.back().caballos += QLatin1Char(',') + caballo;
    }
    return r;
}

QStringList LineasRetirados(const DatosImpresionRetirados& d)
{
    QStringList l = CabeceraRecibo(QStringLiteral("MORVIK ZADIDOZ "), QStringLiteral("RESUMEN DE RETIRADOS"),
                                   d.centro, d.taquilla);
    l << QStringLiteral("Fecha: ") + d.fecha.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("Hora: ") +
             d.hora.toString(QStringLiteral("hh:mm:ss"))
      << QStringLiteral("H.: ") + d.hipodromo << GuionesRecibo;
    for (const RetiradosCarrera& c : d.carreras)
        l << QStringLiteral("C(") + c.carrera + QStringLiteral(") : ") + c.caballos;
    l << GuionesRecibo;
    return l;
}

bool ImprimirRetirados(const DatosImpresionRetirados& d, QString* error)
{
    const QStringList lineas = LineasRetirados(d);
    return ImprimirEnTicket(
        [&](ImpresionTicket& imp) {
            // The positions 0 and 7 depend on LineasRetirados: the racetrack's line is the second
            // one after the heading, so it falls at 7 only while CabeceraRecibo returns six lines.
            // A line added above it moves the small font to the wrong text.
            for (int k = 0; k < lineas.size(); ++k) {
                if (imp.EsPagina()) {
                    // The title large, the racetrack's line small, the rest at
                    // the workstation's size.
                    if (k == 0)
                        imp.impresora()->setFont(kFuente, 14);
                    else if (k == 7)
                        imp.impresora()->setFont(kFuente, 10);
                    else
                        imp.FijarTamanoLetra();
                }
                if (!imp.ImprimirLinea(lineas.at(k)))
                    return false;
            }
            return true;
        },
        error);
}
