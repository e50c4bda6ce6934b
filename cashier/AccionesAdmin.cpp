/*
 * Marks one win/place/show ticket as paid or turns it into a refund to pay, and turns the unpaid
 * tickets of a whole race into refunds to pay. The two ticket actions share Ejecutar, which hands
 * EscribirVerificando a write lambda and a check lambda. Both lambdas work on the same captured
 * outcome and log row count, so the check can settle a write whose reply was lost. The race action
 * follows the same pattern with one set-based change, and its check looks at the tickets that
 * remain.
 */
#include "cashier/AccionesAdmin.h"

#include "tickets/Boletos.h"
#include "tickets/CambioBoleto.h"
#include "core/EscrituraVerificada.h"

namespace {

enum class Accion { Cobrar, Retirar };

// The text written to bitacora.tipo_motivo is also the one counted before and after the write. If
// the two ever differed, comprobar would count the wrong rows and misjudge a lost reply.
QString TipoMotivo(Accion accion)
{
    return accion == Accion::Cobrar ? QStringLiteral("COBRADO") : QStringLiteral("RETIRADO");
}

ResultadoAdmin Ejecutar(const db::ConnectionPtr& conexion, Accion accion, qlonglong numero, const QString& motivo,
                        const QString& operador)
{
    DesenlaceAdmin desenlace = DesenlaceAdmin::NoHecho;
    std::optional<qlonglong> registrosAntes;  // the ticket's log rows of this kind, read locked
    const auto escribir = [&] {
        // Cleared before anything can fail, so that comprobar never compares against a count left
        // by an earlier run of this lambda.
        registrosAntes.reset();
        db::Transaction tr(conexion);
        // The row lock holds the status still between this read and the change below. The count of
        // earlier log rows comes with the same read, before this action adds its own.
        const db::RecordsetPtr rs = conexion->query(
            QStringLiteral("SELECT t.estatus, t.fecha, (SELECT c.hora FROM configuracion c LIMIT 1) AS hora_operacion, "
                           "(SELECT COUNT(*) FROM bitacora b WHERE b.numero = t.numero AND b.tipo_motivo = ?) "
                           "AS registros FROM ma_principal t WHERE t.numero = ? FOR UPDATE"),
            {TipoMotivo(accion), numero});
        if (rs->eof()) {
            // Returning before any write is a normal end for escribir; the reason travels in
            // desenlace, not in an exception.
            desenlace = DesenlaceAdmin::SinBoleto;
            return;
        }
        registrosAntes = rs->field(QStringLiteral("registros")).toLongLong();
        const int estatus = rs->field(QStringLiteral("estatus")).toInt();
        if (estatus == Codigo(EstadoBoleto::GanadorPagado) || estatus == Codigo(EstadoBoleto::ReembolsoPagado)) {
            desenlace = DesenlaceAdmin::YaPagado;
            return;
        }
        const EstadoBoleto antes = static_cast<EstadoBoleto>(estatus);
        EstadoBoleto nuevo = EstadoBoleto::ReembolsoPorPagar;
        CambioBoleto cambio;
        if (accion == Accion::Cobrar) {
            // A refund to pay (4) becomes a refund paid (3); another unpaid status, such as 0 or
            // 1, becomes a winner paid (2).
            nuevo = antes == EstadoBoleto::ReembolsoPorPagar ? EstadoBoleto::ReembolsoPagado
                                                              : EstadoBoleto::GanadorPagado;
            cambio.estatus(nuevo).fechaCobro(rs->field(QStringLiteral("fecha")).toDate());
        } else {
            // The database works the amount out from the ticket's own stakes: 2 + 1 + 0 with a
            // valor_ganador of 500 gives 1500.
            cambio.estatus(nuevo).cobradoCalculado(
                QStringLiteral("(t.win + t.place + t.showj) * (SELECT c.valor_ganador FROM configuracion c LIMIT 1)"),
                {});
        }
        // The log row must go in before the ticket changes. It copies t.cobrado from the row as it
        // still stands, while the status logged is the new one; after the change, "Retirar" would
        // log the recalculated amount and the earlier one would be lost.
        const qlonglong registrados = conexion->execute(
            QStringLiteral("INSERT INTO bitacora (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                           "fecha, estatus, nu_boleto, cobrado, motivo, id_usuariointo, tipo_motivo, id_hipodromo, "
                           "hora_operacion) "
                           "SELECT t.numero, t.carrera, t.caballo, t.win, t.place, t.showj, t.id_usuario, t.id_ch, "
                           "t.hora, t.fecha, ?, t.nu_boleto, t.cobrado, ?, ?, ?, t.id_hipodromo, ? FROM ma_principal t "
                           "WHERE t.numero = ?"),
            {Codigo(nuevo), accion == Accion::Cobrar ? motivo : QString(), operador.toLongLong(), TipoMotivo(accion),
             rs->field(QStringLiteral("hora_operacion")).toTime(), numero});
        // Anything but one inserted row throws here, ahead of both the ticket change and the
        // commit, so no change is committed without its log entry.
        if (registrados != 1)
            throw db::DbError(QStringLiteral("El registro del cambio no se guardó"));
        // The status read under lock is the one status the change expects to find.
        CambiarBoletoUnico(conexion, PrefijoBoleto::Principal, numero, EstadosEsperados{antes}, cambio);
        tr.commit();
        // Set only once commit has returned. If commit throws, desenlace does not claim success,
        // and comprobar has to establish it.
        desenlace = DesenlaceAdmin::Hecho;
    };
    // After a lost reply: the ticket's log row of this action tells (the row
    // and the change are one transaction). A ticket that was never read
    // locked was never written.
    const auto comprobar = [&] {
        if (!registrosAntes)
            return false;
        const qlonglong ahora =
            conexion
                ->query(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero = ? AND tipo_motivo = ?"),
                        {numero, TipoMotivo(accion)})
                ->field(0)
                .toLongLong();
        // Counts are compared because a ticket may already have rows of this kind: a refund to pay
        // can be put through "Retirar" again. With 1 row before, 2 now means this action stands,
        // and 1 means it does not.
        if (ahora <= *registrosAntes)
            return false;
        desenlace = DesenlaceAdmin::Hecho;
        return true;
    };
    const ResultadoEscritura e = EscribirVerificando(conexion, escribir, comprobar);
    // Hecho means the exchange with the server was settled, not that the ticket changed: SinBoleto
    // and YaPagado also come out through that branch, in the value escribir left. The unknown case
    // leaves the switch for the last return.
    switch (e.desenlace) {
    case Desenlace::Hecho:
        return {desenlace, QString()};
    case Desenlace::NoHecho:
        return {DesenlaceAdmin::NoHecho, e.error};
    case Desenlace::Desconocido:
        break;
    }
    return {DesenlaceAdmin::Desconocido, e.error};
}

}  // namespace

ResultadoAdmin CobrarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& motivo,
                                 const QString& operador)
{
    return Ejecutar(conexion, Accion::Cobrar, numero, motivo, operador);
}

ResultadoAdmin RetirarBoletoAdmin(const db::ConnectionPtr& conexion, qlonglong numero, const QString& operador)
{
    return Ejecutar(conexion, Accion::Retirar, numero, QString(), operador);
}

ResultadoAnularCarrera AnularCarreraAdmin(const db::ConnectionPtr& conexion, int carrera, int idHipodromo,
                                          std::optional<int> centro)
{
    // The change and the check after a lost reply share this selection, so both look at the same
    // tickets. The date is the one in configuracion, not this machine's.
    SeleccionBoletos s;
    s.condicion = QStringLiteral("t.carrera = ? AND t.id_hipodromo = ? "
                                 "AND t.fecha = (SELECT c.fecha FROM configuracion c LIMIT 1)");
    s.valores = {carrera, idHipodromo};
    if (centro) {
        // Placeholders are filled by position, so the condition and its value must be appended
        // together and in the same order.
        s.condicion += QStringLiteral(" AND t.id_ch = ?");
        s.valores.push_back(*centro);
    }
    ResultadoAnularCarrera r;
    const auto escribir = [&] {
        CambioBoleto cambio;
        cambio.estatus(EstadoBoleto::ReembolsoPorPagar)
            .cobradoCalculado(
                QStringLiteral("(t.win + t.place + t.showj) * (SELECT c.valor_ganador FROM configuracion c LIMIT 1)"),
                {});
        // The expected statuses keep paid tickets and refunds already due out of the change, even
        // though the selection itself matches them.
        r.cambiados = CambiarBoletos(conexion, PrefijoBoleto::Principal, s,
                                     EstadosEsperados{EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar}, cambio);
    };
    // After a lost reply: the one statement stood exactly when no ticket of
    // the race is left sold or winner to pay.
    const auto comprobar = [&] {
        // The count belonged to the reply that was lost. The check can tell that the change
        // stands, but not how many tickets it touched.
        r.cambiados.reset();
        // The two statuses come first because their placeholders precede the selection's. For race
        // 2 at racetrack 5 in centre 7 the values are 0, 1, 2, 5, 7.
        db::Params v{Codigo(EstadoBoleto::Vendido), Codigo(EstadoBoleto::GanadorPorPagar)};
        v.insert(v.end(), s.valores.begin(), s.valores.end());
        return conexion
                   ->query(QStringLiteral("SELECT COUNT(*) FROM ma_principal t WHERE t.estatus IN (?, ?) AND ") +
                               s.condicion,
                           v)
                   ->field(0)
                   .toLongLong() == 0;
    };
    r.escritura = EscribirVerificando(conexion, escribir, comprobar);
    return r;
}

qlonglong NumeroBoletoAdmin(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // Eighteen digits always fit in a qlonglong, whose largest value has nineteen, so the
    // conversion cannot overflow; later digits are not read. " 123abc" gives 123, while "abc" and
    // "-5" give 0.
    while (n < t.size() && t.at(n).isDigit() && n < 18)
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}
