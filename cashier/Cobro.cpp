/*
 * Takes a ticket code through lookup, payment and receipt. BuscarBoletoCobro fills a
 * BoletoEnCobro, PagarBoleto sends back its key, amount and status as the condition for the
 * change, and LeerDatosRecibo uses the same struct to fetch what the receipt prints. A payment
 * therefore rests on what the lookup saw, and a ticket changed meanwhile ends as NoCambio. The
 * receipt is read and printed apart from the payment, so a printing failure doesn't undo it.
 */
#include "cashier/Cobro.h"

#include "core/ConfImpresora.h"
#include "results/Dividendo.h"
#include "tickets/Boletos.h"
#include "core/EscrituraVerificada.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/Sellos.h"


namespace {

// The configuration and the first win/place/show row of the code.
const QString kLeerPrincipal = QStringLiteral(
    "SELECT k.fecha AS fecha_jugada, k.dias AS dias_validez, k.funtdolar AS funtdolar_cobro, t.* "
    "FROM configuracion k LEFT JOIN ma_principal t ON t.nu_boleto = ? ORDER BY t.numero LIMIT 1");
// The game is joined from the left, so a ticket whose game isn't in juegos is still found, with a
// NULL name.
const QString kLeerExotica = QStringLiteral(
    "SELECT t.*, j.juego AS nombre_juego FROM ma_exoticas t LEFT JOIN juegos j ON j.id_juego = t.id_juego "
    "WHERE t.nu_boleto = ? ORDER BY t.id_exotica LIMIT 1");
const QString kLeerArchivo = QStringLiteral(
    "SELECT id_exotica, estatus, cobrado, fecha, id_usuario FROM ma_exoticas_ventaspasadas "
    "WHERE nu_boleto = ? ORDER BY id_exotica LIMIT 1");

RespuestaCobro rechazo(const QString& mensaje) { return {TipoRespuestaCobro::Rechazo, mensaje, {}}; }

int origenDe(TablaTicket t)
{
    switch (t) {
    case TablaTicket::Principal:
        return 1;
    case TablaTicket::Exoticas:
        return 2;
    case TablaTicket::ExoticasPasadas:
        break;
    }
    return 3;
}

}  // namespace

// The checks run in a fixed order: code, row, seals, seller, status, age. The first that fails
// decides the answer, so a clerk who didn't sell the ticket isn't told whether it won. Database
// errors aren't caught here and reach the caller.
RespuestaCobro BuscarBoletoCobro(const db::ConnectionPtr& conexion, const QString& texto, qlonglong id_ch,
                                 const QString& id_usuario)
{
    const std::optional<CodigoBoleto> codigo = LeerCodigoBoleto(texto);
    if (!codigo)
        return rechazo(TextosCobro::VerifiqueNumero);

    const db::RecordsetPtr p = conexion->query(kLeerPrincipal, {codigo->numero});
    // The configuration row is on the left of the join and comes back even when no ticket matches.
    // An empty result therefore means a missing configuration, not an unknown code.
    if (p->eof())
        throw db::DbError(QStringLiteral("No hay fila de configuración"));
    const QDate fechaJugada = p->field(QStringLiteral("fecha_jugada")).toDate();
    const int dias = p->field(QStringLiteral("dias_validez")).toInt();
    const Monto funtdolar = Monto::DeCampo(p->field(QStringLiteral("funtdolar_cobro")));

    BoletoEnCobro b;
    b.nu_boleto = codigo->texto;
    b.codigo = codigo->numero;
    b.fechaJugada = fechaJugada;
    FilaSellada fila;
    db::RecordsetPtr exotica;
    if (!p->field(QStringLiteral("numero")).isNull()) {
        fila = LeerFilaSellada(*p, TablaSellada::Principal);
        b.exotico = 0;
        b.tabla = TablaTicket::Principal;
        b.clave = p->field(QStringLiteral("numero")).toLongLong();
        b.caballo = p->field(QStringLiteral("caballo")).toInt();
        b.juego = TextosCobro::Directa;
    } else {
        exotica = conexion->query(kLeerExotica, {codigo->numero});
        if (exotica->eof())
            return rechazo(TextosCobro::VerifiqueNumero);
        fila = LeerFilaSellada(*exotica, TablaSellada::Exoticas);
        b.exotico = 1;
        b.tabla = TablaTicket::Exoticas;
        b.clave = exotica->field(QStringLiteral("id_exotica")).toLongLong();
        b.juego = exotica->field(QStringLiteral("nombre_juego")).toString();
    }
    const db::Recordset& filaLeida = exotica ? *exotica : *p;
    b.carrera = static_cast<int>(fila.carrera);
    b.id_hipodromo = filaLeida.field(QStringLiteral("id_hipodromo")).toInt();

    const ResultadoSellos sellos = VerificarSellos(fila, id_ch, funtdolar);
    if (!sellos.ok())
        return {TipoRespuestaCobro::SelloAlterado, sellos.mensaje, {}};

    // The row whose status decides: the ticket's own, or for an earlier
    // day's exotic or pick ticket its row in the archive. (An earlier day's
    // win/place/show ticket is read again from ma_principal: the row just
    // read.)
    int estatus = fila.estatus;
    Monto cobrado = Monto::DeCampo(filaLeida.field(QStringLiteral("cobrado")));
    QDate fecha = fila.fecha;
    QString vendedor = filaLeida.field(QStringLiteral("id_usuario")).toString();
    // An amount of zero or less marks an earlier day: 0 gives 1, 5 gives 0.
    b.pasado = fila.monto <= Monto() ? 1 : 0;
    if (b.pasado && b.exotico) {
        const db::RecordsetPtr a = conexion->query(kLeerArchivo, {codigo->numero});
        if (a->eof())
            return rechazo(TextosCobro::VerifiqueNumero);
        // Table and key now point to the archive, so the payment changes that row and not the one
        // in ma_exoticas.
        b.tabla = TablaTicket::ExoticasPasadas;
        b.clave = a->field(QStringLiteral("id_exotica")).toLongLong();
        estatus = a->field(QStringLiteral("estatus")).toInt();
        cobrado = Monto::DeCampo(a->field(QStringLiteral("cobrado")));
        fecha = a->field(QStringLiteral("fecha")).toDate();
        vendedor = a->field(QStringLiteral("id_usuario")).toString();
    }

    // Compared as text without outer blanks, so "12 " matches "12" but "012" doesn't. For an
    // archived ticket the seller is the archive's.
    if (vendedor.trimmed() != id_usuario.trimmed())
        return rechazo(TextosCobro::NoPertenece);
    switch (estatus) {
    case Codigo(EstadoBoleto::Vendido):
        return rechazo(TextosCobro::NoGanador);
    case Codigo(EstadoBoleto::GanadorPorPagar):
    case Codigo(EstadoBoleto::ReembolsoPorPagar): {
        // Age runs from the ticket's date to the business date, and the last day still counts:
        // with dias 3, a ticket three days old pays and one four days old has expired. Paid
        // tickets skip this test and answer YaPagado.
        if (fecha.daysTo(fechaJugada) > dias)
            return rechazo(TextosCobro::Caducado);
        b.estatus = estatus;
        b.cobrado = cobrado;
        b.fecha = fecha;
        return {TipoRespuestaCobro::Pagable,
                estatus == Codigo(EstadoBoleto::GanadorPorPagar) ? TextosCobro::Ganador : TextosCobro::Retirado, b};
    }
    case Codigo(EstadoBoleto::GanadorPagado):
    case Codigo(EstadoBoleto::ReembolsoPagado):
        return rechazo(TextosCobro::YaPagado);
    default:
        return {};
    }
}

// ---------------------------------------------------------------- payment

namespace {

// Whether the ticket's row is still as the lookup showed it (key, code,
// amount and status); true when that cannot be read.
bool SigueComoSeMostro(const db::ConnectionPtr& conexion, const BoletoEnCobro& b)
{
    try {
        // Table and key names go in as text, the values as parameters. Four values stand against
        // three visible marks because MontoSQL brings the mark for the amount.
        return !conexion
                    ->query(QStringLiteral("SELECT t.estatus FROM %1 t WHERE t.%2 = ? AND t.nu_boleto = ? "
                                           "AND t.cobrado = %3 AND t.estatus = ?")
                                .arg(NombreTablaTicket(b.tabla), ClaveTablaTicket(b.tabla), MontoSQL),
                            {b.clave, b.codigo, b.cobrado.param(), b.estatus})
                    ->eof();
    } catch (const std::exception&) {
        // A failed read counts as unchanged, so PagarBoleto answers Fallido instead of claiming
        // that someone else changed the ticket.
        return true;
    }
}

}  // namespace

// Expects the struct from a Pagable lookup and a fresh token, since comprobar takes a row with
// that token as proof of this payment. A reused token would find the earlier payment.
ResultadoPago PagarBoleto(const db::ConnectionPtr& conexion, const BoletoEnCobro& b, qlonglong id_ch,
                          const QString& id_usuario, const QString& token)
{
    if (!EsPorPagar(b.estatus))
        return {DesenlacePago::NadaQuePagar, QString()};
    const EstadoBoleto antes = static_cast<EstadoBoleto>(b.estatus);
    // A winner goes from 1 to 2, a refund from 4 to 3.
    const EstadoBoleto despues =
        antes == EstadoBoleto::GanadorPorPagar ? EstadoBoleto::GanadorPagado : EstadoBoleto::ReembolsoPagado;

    // The guarded change (its key, code, amount shown and the status
    // expected; exactly one row), the payment's row under the token and an
    // earlier day's move in ventas_general, in one transaction and one
    // request (pagar_boleto): a change of no row leaves nothing.
    bool cambiado = false;
    // Both lambdas record their finding in cambiado, because the write may complete without having
    // changed the ticket.
    const auto escribir = [&] {
        const db::RecordsetPtr r = conexion->query(
            QStringLiteral("CALL pagar_boleto(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {token, origenDe(b.tabla), b.clave, b.codigo, Codigo(antes), Codigo(despues), b.cobrado.param(),
             b.fechaJugada, id_usuario.toLongLong(), id_ch, b.pasado ? 1 : 0, b.fecha});
        cambiado = !r->eof() && r->field(QStringLiteral("cambiados")).toLongLong() == 1;
    };
    // After a lost reply: this payment stands exactly when its token's row
    // is there (a locking read, so a commit still under way is waited for).
    const auto comprobar = [&] {
        cambiado = !conexion->query(QStringLiteral("SELECT token FROM cobros_boleto WHERE token = ? FOR UPDATE"),
                                    {token})->eof();
        return cambiado;
    };
    const ResultadoEscritura r = EscribirVerificando(conexion, escribir, comprobar);
    switch (r.desenlace) {
    case Desenlace::Hecho:
        // Hecho says the request was settled; cambiado says what it did. A count of 0 ends here as
        // NoCambio.
        return {cambiado ? DesenlacePago::Pagado : DesenlacePago::NoCambio, QString()};
    case Desenlace::NoHecho:
        // Not paid by this press. A ticket no longer as shown was changed by
        // another press (one whose answer came before the link failed, on a
        // connection found closed by this one), so it is not still payable.
        return {SigueComoSeMostro(conexion, b) ? DesenlacePago::Fallido : DesenlacePago::NoCambio, r.error};
    case Desenlace::Desconocido:
        break;
    }
    return {DesenlacePago::Desconocido, r.error};
}

// ---------------------------------------------------------------- receipt

namespace {

// Left joins keep the server time even when the race or racetrack is missing. %1 takes the extra
// horse condition of a win/place/show ticket, or nothing.
const QString kLeerRecibo = QStringLiteral(
    "SELECT k.hora AS hora_servidor, h.hipodromo AS nombre_hipodromo, r.* FROM configuracion k "
    "LEFT JOIN hipodromos h ON h.id_hipodromo = ? "
    "LEFT JOIN carreras r ON r.fecha = ? AND r.id_hipodromo = ? AND r.carrera = ? %1 "
    "ORDER BY r.id_carrera LIMIT 1");

// Twice a stored dividend, in the general number text; a NULL is empty.
QString doble(const db::Recordset& r, const char* columna)
{
    const db::Field f = r.field(QString::fromLatin1(columna));
    if (f.isNull())
        return QString();
    // The doubling works on the scaled number, not on the text: 54000 becomes 108000. A result
    // that Dividendo doesn't accept prints as empty.
    const std::optional<Dividendo> d = Dividendo::Diezmilesimos(2 * Dividendo::DeCampo(f).diezmilesimos());
    return d ? d->texto() : QString();
}

// Builds the one line for the ticket's kind. No value means no line at all, while a horse without
// a place still gets the bare label.
std::optional<QString> lineaDividendos(const db::Recordset& r, const BoletoEnCobro& b)
{
    if (!b.exotico) {
        struct Lugar {
            const char* llegada;
            const char* win;
            const char* place;
            const char* show;
        };
        // A nullptr marks a dividend that place doesn't have: second place has no win, third has
        // show alone.
        static const Lugar lugares[] = {
            {"llegada1a", "div_win1a", "div_place1a", "div_show1a"},
            {"llegada1b", "div_win1b", "div_place1b", "div_show1b"},
            {"llegada2a", nullptr, "div_place2a", "div_show2a"},
            {"llegada2b", nullptr, "div_place2b", "div_show2b"},
            {"llegada3a", nullptr, nullptr, "div_show3a"},
            {"llegada3b", nullptr, nullptr, "div_show3b"},
        };
        QString texto;
        for (const Lugar& l : lugares) {
            const db::Field f = r.field(QString::fromLatin1(l.llegada));
            if (f.isNull() || f.toInt() != b.caballo)
                continue;
            QStringList partes;
            if (l.win)
                partes << QStringLiteral("G: ") + doble(r, l.win);
            if (l.place)
                partes << QStringLiteral("P: ") + doble(r, l.place);
            partes << QStringLiteral("S: ") + doble(r, l.show);
            // The first place that matches ends the search. Horse 7 in llegada2a gives a P and an
            // S part, no G.
            texto = partes.join(QLatin1Char(' '));
            break;
        }
        return QStringLiteral("Dividendos: ") + texto;
    }
    const char* columna = b.juego == QLatin1String("EXACTA")       ? "div_exacta"
                          : b.juego == QLatin1String("TRIFECTA")   ? "div_trifecta"
                          : b.juego == QLatin1String("SUPERFECTA") ? "div_superfecta"
                                                                   : nullptr;
    if (!columna)
        return std::nullopt;
    return QStringLiteral("Dividendo: ") + doble(r, columna);
}

const QString kRaya = QString(37, QLatin1Char('-'));

}  // namespace

DatosRecibo LeerDatosRecibo(const db::ConnectionPtr& conexion, const BoletoEnCobro& b, const QString& centro,
                            const QString& taquilla)
{
    // Same order as the marks in kLeerRecibo: racetrack for the name, then date, racetrack and
    // race for the race row, and the horse last. The race is sought by the ticket's own date,
    // while the receipt shows fechaJugada.
    db::Params valores{b.id_hipodromo, b.fecha, b.id_hipodromo, b.carrera};
    QString caballo;
    if (!b.exotico) {
        caballo = QStringLiteral("AND r.nu_caballo = ?");
        valores.push_back(b.caballo);
    }
    const db::RecordsetPtr r = conexion->query(kLeerRecibo.arg(caballo), valores);
    DatosRecibo d;
    d.centro = centro;
    d.juego = b.juego;
    d.taquilla = taquilla;
    d.fecha = b.fechaJugada;
    d.carrera = b.carrera;
    d.codigo = b.nu_boleto;
    d.premio = b.cobrado;
    // Fails when configuracion is empty; time, racetrack and dividends then stay unset and the
    // rest is still filled.
    if (!r->eof()) {
        d.hora = r->field(QStringLiteral("hora_servidor")).toTime();
        d.hipodromo = r->field(QStringLiteral("nombre_hipodromo")).toString();
        d.dividendos = lineaDividendos(*r, b);
    }
    return d;
}

namespace {
QStringList cuerpo(const DatosRecibo& r)
{
    QStringList l;
    l << QStringLiteral("Taquilla: ") + r.taquilla
      << QStringLiteral("F: ") + r.fecha.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" H: ") +
             r.hora.toString(QStringLiteral("HH:mm:ss"))
      << QStringLiteral("H: ") + r.hipodromo + QStringLiteral(" C: ") + QString::number(r.carrera)
      << QStringLiteral("BOLETO: ") + r.codigo;
    if (r.dividendos)
        l << *r.dividendos;
    return l;
}
const QString kTitulo = QStringLiteral("----- RECIBO DE PAGO -----");
QString premio(const DatosRecibo& r) { return QStringLiteral("PREMIO : ") + r.premio.formato(); }
}  // namespace

QStringList LineasReciboCrudo(const DatosRecibo& r)
{
    QStringList l;
    l << QString(12, QLatin1Char(' ')) + kTitulo << QString() << r.centro << QStringLiteral("Juego: ") + r.juego;
    l << cuerpo(r);
    l << kRaya << premio(r) << kRaya << QString() << QString() << QString();
    return l;
}

// Carries the raw layout's content, but spaces it with dots instead of empty lines.
QStringList LineasReciboPagina(const DatosRecibo& r)
{
    QStringList l;
    l << kTitulo << r.centro << QStringLiteral(".") << QStringLiteral("Juego: ") + r.juego << QStringLiteral(".");
    l << cuerpo(r);
    l << kRaya << premio(r) << kRaya << QStringLiteral(".") << QStringLiteral(".");
    return l;
}

// Found by its text because the dividends line moves it: index 10 without that line, 11 with it.
int IndicePremioPagina(const DatosRecibo& r) { return static_cast<int>(LineasReciboPagina(r).indexOf(premio(r))); }

// Each step runs just while ok holds, so the first failure skips the rest, and closing the job
// counts as part of success.
bool ImprimirRecibo(const DatosRecibo& r, QString* error)
{
    ImpresionTicket impresion;
    bool ok = impresion.AbrirImpresion();
    if (ok && impresion.EsPagina()) {
        const QStringList lineas = LineasReciboPagina(r);
        const int indicePremio = IndicePremioPagina(r);
        for (int i = 0; ok && i < lineas.size(); ++i) {
            // The larger font is set for the prize line and taken back right after it, even if
            // that line failed.
            if (i == indicePremio)
                impresion.impresora()->setFont(QStringLiteral("MS Sans Serif"), 12);
            ok = impresion.ImprimirLinea(lineas[i]);
            if (i == indicePremio)
                impresion.FijarTamanoLetra();
        }
    } else if (ok) {
        for (const QString& linea : LineasReciboCrudo(r))
            if (!(ok = impresion.ImprimirLinea(linea)))
                break;
    }
    ok = ok && impresion.CerrarImpresion();
    if (!ok && error)
        *error = impresion.error();
    return ok;
}
