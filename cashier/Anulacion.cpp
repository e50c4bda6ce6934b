/*
 * Looks up a ticket to cancel, decides whether its state allows it, and carries the cancellation
 * out through a stored procedure. PrepararAnulacion fills a BoletoAAnular with the ticket and the
 * state it saw, which TextoConfirmacion shows to the operator and EjecutarAnulacion sends back as
 * the state it expects. RechazoAnulacion holds the rules for both steps, so a ticket that changed
 * in between is judged as it was at the look-up. The mode and the forced flag should therefore be
 * the same in both calls.
 */
#include "cashier/Anulacion.h"

#include "core/Claves.h"

#include "core/Numeros.h"
#include "tickets/Boletos.h"
#include "core/EscrituraVerificada.h"

namespace {

// The race's sale flag, and whether the ticket's own game has a result
// (a pick's: any leg, or its pick result), for the ticket row `t` (the
// schema's functions, which the cancellation's procedure checks again under
// lock).
QString estadoCarrera(TablaTicket tabla)
{
    // A win/place/show ticket passes 0 as its game, the other tables the row's own id_juego. The
    // procedure's result is read under these same two column names.
    return QStringLiteral("venta_de_carrera(t.fecha, t.id_hipodromo, t.carrera) AS venta_carrera, "
                          "boleto_con_resultado(t.fecha, t.id_hipodromo, t.carrera, %1) AS carrera_procesada")
        .arg(tabla == TablaTicket::Principal ? QStringLiteral("0") : QStringLiteral("t.id_juego"));
}

QString columnas(TablaTicket tabla)
{
    // Both tables are brought to one set of column names, so the look-up reads its result without
    // asking which table it came from. What a table does not have, a horse or a game, comes as 0.
    return tabla == TablaTicket::Principal
        ? QStringLiteral("t.numero AS clave_boleto, t.estatus, t.carrera, t.caballo AS caballo_boleto, "
                         "0 AS juego_boleto, t.win + t.place + t.showj AS monto_boleto, t.nu_boleto AS codigo_boleto, "
                         "t.id_ch AS centro_boleto")
        : QStringLiteral("t.id_exotica AS clave_boleto, t.estatus, t.carrera, 0 AS caballo_boleto, "
                         "t.id_juego AS juego_boleto, t.monto AS monto_boleto, t.nu_boleto AS codigo_boleto, "
                         "t.id_ch AS centro_boleto");
}

// Null is kept apart from 0: no sale flag at all is not the same as a closed race, and the
// procedure is sent the same distinction.
std::optional<int> ventaCarrera(const db::Recordset& r)
{
    const db::Field f = r.field(QStringLiteral("venta_carrera"));
    return f.isNull() ? std::nullopt : std::optional<int>(f.toInt());
}

// Only a flag that is present and 0 counts as closed; a missing one does not block the window.
bool cerrada(const std::optional<int>& venta) { return venta && *venta == 0; }

}  // namespace

qlonglong NumeroDeFila(const QString& texto)
{
    // The whole text has to be a number, so "12x" gives 0 and not 12. Zero and negative numbers
    // also end as 0, and the look-up then finds no ticket.
    const NumeroTipeado n = LeerEntero(texto, 15);
    return n.valido() && n.valorEntero() >= 1 ? n.valorEntero() : 0;
}

bool CodigoForzado(const QString& tecleado, const QString& ajuste)
{
    return !tecleado.isEmpty() && !ajuste.isEmpty() && VerificarClave(tecleado, ajuste);
}

std::optional<QString> RechazoAnulacion(ModoAnulacion modo, int estatus, bool cerrada, bool procesada, bool forzada)
{
    // Tested before the mode and the override, so no code typed by the operator gets a paid ticket
    // past this point.
    if (EsPagado(estatus))
        return TextosAnulacion::Pagado;
    if (modo == ModoAnulacion::Taquilla) {
        // Only a stake not yet decided goes back: sold or refund to pay, of
        // a race without a result and still on sale.
        if (procesada || (estatus != Codigo(EstadoBoleto::Vendido) && estatus != Codigo(EstadoBoleto::ReembolsoPorPagar)))
            return TextosAnulacion::Procesada;
        if (cerrada)
            return TextosAnulacion::Cerrada;
        return std::nullopt;
    }
    // The administration is not stopped by a closed race, only by a result, and the override lifts
    // that one refusal.
    if (procesada && !forzada)
        return TextosAnulacion::Procesada;
    return std::nullopt;
}

PreparacionAnulacion PrepararAnulacion(const db::ConnectionPtr& conexion, ModoAnulacion modo, const QString& texto,
                                       qlonglong id_ch, const QString& id_usuario, bool forzada)
{
    PreparacionAnulacion p;
    BoletoAAnular& b = p.boleto;
    QString condicion;
    db::Params valores;
    if (modo == ModoAnulacion::AdminNumero) {
        b.tabla = TablaTicket::Principal;
        condicion = QStringLiteral("t.numero = ?");
        valores = {NumeroDeFila(texto)};
    } else {
        const std::optional<CodigoBoleto> codigo = LeerCodigoBoleto(texto);
        if (!codigo) {
            p.rechazo = TextosAnulacion::NoEncontrado;
            return p;
        }
        // The code's prefix decides which table is searched. The dereference relies on
        // LeerCodigoBoleto accepting only codes that have a prefix.
        b.tabla = TablaTicketDe(*PrefijoDeCodigo(codigo->texto));
        condicion = QStringLiteral("t.nu_boleto = ?");
        valores = {codigo->numero};
        if (modo == ModoAnulacion::Taquilla) {
            // Another clerk's or another centre's ticket is simply not found, so the window gets
            // the same message as for a code that does not exist.
            condicion += QStringLiteral(" AND t.id_ch = ? AND t.id_usuario = ?");
            valores.push_back(id_ch);
            valores.push_back(id_usuario.toLongLong());
        }
    }
    const QString clave = ClaveTablaTicket(b.tabla);
    // Starting from configuracion with left joins returns a row even when no ticket matches, with
    // the ticket columns null. If a code is on several rows, the one with the lowest key is taken.
    const QString sql =
        QStringLiteral("SELECT k.hora AS hora_operacion, c.ch AS nombre_centro, x.* FROM configuracion k "
                       "LEFT JOIN (SELECT %1, %2 FROM %3 t WHERE %4 ORDER BY t.%5 LIMIT 1) x ON 1 = 1 "
                       "LEFT JOIN centroshipicos c ON c.id_ch = x.centro_boleto")
            .arg(columnas(b.tabla), estadoCarrera(b.tabla), NombreTablaTicket(b.tabla), condicion, clave);
    const db::RecordsetPtr r = conexion->query(sql, valores);
    // The null key is the usual sign of no ticket; an empty result happens only when configuracion
    // has no row.
    if (r->eof() || r->field(QStringLiteral("clave_boleto")).isNull()) {
        p.rechazo = TextosAnulacion::NoEncontrado;
        return p;
    }
    b.clave = r->field(QStringLiteral("clave_boleto")).toLongLong();
    b.nu_boleto = r->field(QStringLiteral("codigo_boleto")).toLongLong();
    b.estatus = r->field(QStringLiteral("estatus")).toInt();
    b.carrera = r->field(QStringLiteral("carrera")).toInt();
    b.caballo = r->field(QStringLiteral("caballo_boleto")).toInt();
    b.id_juego = r->field(QStringLiteral("juego_boleto")).toInt();
    b.monto = Monto::DeCampo(r->field(QStringLiteral("monto_boleto")));
    b.centro = r->field(QStringLiteral("nombre_centro")).toString();
    b.horaOperacion = r->field(QStringLiteral("hora_operacion")).toTime();
    b.ventaCarrera = ventaCarrera(*r);
    b.procesada = r->field(QStringLiteral("carrera_procesada")).toBool();
    // The ticket stays filled in even when it is refused, so rechazo must be checked before the
    // ticket is used.
    p.rechazo = RechazoAnulacion(modo, b.estatus, cerrada(b.ventaCarrera), b.procesada, forzada);
    return p;
}

QString TextoConfirmacion(const BoletoAAnular& b)
{
    const QChar cr(13);
    // The look-up gives 0 as the horse of an exotic or pick ticket, so the text shows "EX" in its
    // place.
    const QString caballo = b.tabla == TablaTicket::Principal ? QString::number(b.caballo) : QStringLiteral("EX");
    return QStringLiteral(".") + cr + cr + cr + QStringLiteral("BOLETO PERTENECE AL HIPICO : ") + b.centro + cr + cr +
           cr + QStringLiteral("POR UN MONTO DE  ") + b.monto.textoNumero() + cr + cr + QStringLiteral("AL CABALLO: ") +
           caballo + cr + cr + QStringLiteral("EN LA CARRERA N#: ") + QString::number(b.carrera) + QStringLiteral(" ") +
           cr + cr + QStringLiteral(".");
}

ResultadoAnulacion EjecutarAnulacion(const db::ConnectionPtr& conexion, ModoAnulacion modo, const BoletoAAnular& b,
                                     const QString& motivo, const QString& operador, bool forzada)
{
    const QString tabla = NombreTablaTicket(b.tabla);
    const QString clave = ClaveTablaTicket(b.tabla);
    std::optional<QString> rechazo;
    bool anulado = false;
    const auto escribir = [&] {
        // Each run starts clean and from the state the operator confirmed, so a refusal or a state
        // left by an earlier run does not carry over.
        rechazo.reset();
        anulado = false;
        int estatus = b.estatus;
        std::optional<int> venta = b.ventaCarrera;
        bool procesada = b.procesada;
        // The procedure writes only when it finds the state checked. A state
        // that changed since is checked here again: a refusal, or one more
        // try that expects it.
        for (int intento = 0; intento < 3; ++intento) {
            // Status, sale flag and result are the state expected, and they change from one try to
            // the next; the other values stay fixed. A missing sale flag is sent as null, not as
            // 0, which would mean a closed race.
            const db::RecordsetPtr r = conexion->query(
                QStringLiteral("CALL anular_boleto(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {b.tabla == TablaTicket::Principal ? 1 : 2, b.clave, estatus,
                 venta ? db::Param(*venta) : db::Param(QVariant()), procesada ? 1 : 0,
                 Codigo(EstadoBoleto::Anulado), b.nu_boleto, motivo, operador.toLongLong(),
                 TextosAnulacion::OperacionAnulado, b.horaOperacion});
            // No result row leaves the outcome untold, so it is raised as an error and not
            // reported as a refusal.
            if (r->eof())
                throw db::DbError(QStringLiteral("La anulación no dio su resultado"));
            if (r->field(QStringLiteral("anulado")).toInt() == 1) {
                anulado = true;
                return;
            }
            // A null status means the procedure found no ticket row, for example because someone
            // else cancelled it after the look-up.
            if (r->field(QStringLiteral("estatus")).isNull()) {
                rechazo = TextosAnulacion::NoEncontrado;
                return;
            }
            estatus = r->field(QStringLiteral("estatus")).toInt();
            venta = ventaCarrera(*r);
            procesada = r->field(QStringLiteral("carrera_procesada")).toBool();
            // The same rules as at the look-up, now on the fresh state. At the window, a race
            // closed while the operator was confirming ends here as a refusal.
            rechazo = RechazoAnulacion(modo, estatus, cerrada(venta), procesada, forzada);
            if (rechazo)
                return;
        }
        // Reached when the third try also met a changed state that the rules still allowed;
        // without this, rechazo would be empty and the caller would be told the ticket was not
        // found.
        rechazo = TextosAnulacion::NoSeAnulo;
    };
    // After a lost reply: the cancellation stands when the ticket row is
    // gone (a locking read waits for a commit still under way).
    const auto comprobar = [&] {
        anulado = conexion->query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ? FOR UPDATE").arg(clave, tabla), {b.clave})
                      ->eof();
        return anulado;
    };
    const ResultadoEscritura e = EscribirVerificando(conexion, escribir, comprobar);
    switch (e.desenlace) {
    case Desenlace::Hecho:
        // A refusal is also a normal end of escribir, so Hecho alone does not mean cancelled;
        // anulado tells the two apart.
        if (anulado)
            return {DesenlaceAnulacion::Anulado, QString()};
        return {DesenlaceAnulacion::Rechazado, rechazo.value_or(TextosAnulacion::NoEncontrado)};
    case Desenlace::NoHecho:
        return {DesenlaceAnulacion::Fallido, e.error};
    case Desenlace::Desconocido:
        break;
    }
    // The caller must not take this as a failure: the ticket may be gone already.
    return {DesenlaceAnulacion::Desconocido, e.error};
}
