/*
 * Calculates a clerk's totals for a day, reads the finish of a race and lays the totals out for
 * the ticket printer. The totals come from one statement that joins four one-row subqueries, two
 * over the cancel logs and two over the ticket tables, under the same optional racetrack and race
 * filter. Placeholders are positional, so the SQL and its value list are built in the same order
 * and have to change together. The figures of both tables are then added up, and balance and cash
 * derived from them. The printout takes its figures as finished texts in a fixed order and has a
 * raw and a page layout.
 */
#include "cashier/ResumenTaquilla.h"

#include "cashier/CabeceraRecibo.h"
#include "tickets/Boletos.h"
#include "tickets/ImpresionTicket.h"

namespace {

// The sums of one ticket table: to pay (winner or refund to pay), paid
// (winner or refund paid) and sold. Rows are counted where cobrado is set, as
// every count of the summary. Its values: EstadosSumas(), then the filter's.
QString SumasTabla(const QString& tabla, const QString& venta, const QString& filtro, const QString& alias)
{
    // An aggregate without GROUP BY returns exactly one row even when no ticket matches, with NULL
    // sums and zero counts, so the CROSS JOINs neither lose nor multiply rows. A CASE without ELSE
    // gives NULL for the other statuses, which SUM and COUNT skip. Each pair of statuses is bound
    // twice, once for the sum and once for the count.
    return QStringLiteral(
               "(SELECT SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END) AS porpagar, "
               "COUNT(CASE WHEN estatus IN (?, ?) THEN cobrado END) AS cant_porpagar, "
               "SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END) AS pagado, "
               "COUNT(CASE WHEN estatus IN (?, ?) THEN cobrado END) AS cant_pagado, "
               "SUM(%2) AS venta, COUNT(cobrado) AS cant_venta "
               "FROM %1 WHERE fecha = ? AND id_usuario = ?%3) %4")
        .arg(tabla, venta, filtro, alias);
}

// The status codes SumasTabla's four CASE arms bind, in their order.
db::Params EstadosSumas()
{
    const int porPagar1 = Codigo(EstadoBoleto::GanadorPorPagar), porPagar2 = Codigo(EstadoBoleto::ReembolsoPorPagar);
    const int pagado1 = Codigo(EstadoBoleto::GanadorPagado), pagado2 = Codigo(EstadoBoleto::ReembolsoPagado);
    return {porPagar1, porPagar2, porPagar1, porPagar2, pagado1, pagado2, pagado1, pagado2};
}

// A sum or count that is empty or not above zero is 0.
Monto SumaPositiva(const db::Field& f)
{
    if (f.isNull())
        return {};
    const Monto m = Monto::DeCampo(f);
    return m > Monto() ? m : Monto();
}

// The type is spelled out because std::max cannot deduce one from an int literal and a qlonglong.
qlonglong CuentaPositiva(const db::Field& f) { return f.isNull() ? 0 : std::max<qlonglong>(0, f.toLongLong()); }

}  // namespace

ResumenTaquilla CalcularResumenTaquilla(const db::ConnectionPtr& conexion, const FiltroResumen& filtro)
{
    // The condition and its values grow side by side. With racetrack 4 and race 7 the text is "
    // AND id_hipodromo = ? AND carrera = ?" and the values are date, user, 4, 7. Racetrack 0 and
    // an empty race leave their condition out, while a race of -1 is bound like any other number.
    QString condicion;
    db::Params porTabla{filtro.fecha, filtro.id_usuario.toLongLong()};
    if (filtro.id_hipodromo != 0) {
        condicion += QStringLiteral(" AND id_hipodromo = ?");
        porTabla.push_back(filtro.id_hipodromo);
    }
    if (filtro.carrera) {
        condicion += QStringLiteral(" AND carrera = ?");
        porTabla.push_back(*filtro.carrera);
    }
    // The arg call belongs to this first literal alone and replaces both occurrences of %1.
    // SumasTabla puts the condition into its own part.
    const QString sql =
        QStringLiteral("SELECT a.anulados AS anulados_p, b.anulados AS anulados_e, "
                       "p.porpagar AS porpagar_p, p.cant_porpagar AS cant_porpagar_p, p.pagado AS pagado_p, "
                       "p.cant_pagado AS cant_pagado_p, p.venta AS venta_p, p.cant_venta AS cant_venta_p, "
                       "e.porpagar AS porpagar_e, e.cant_porpagar AS cant_porpagar_e, e.pagado AS pagado_e, "
                       "e.cant_pagado AS cant_pagado_e, e.venta AS venta_e, e.cant_venta AS cant_venta_e FROM "
                       "(SELECT COUNT(numero) AS anulados FROM bitacora WHERE fecha = ? AND id_usuario = ?%1 "
                       "AND estatus = ?) a "
                       "CROSS JOIN (SELECT COUNT(id_exotica) AS anulados FROM bitacora_exoticas WHERE fecha = ? "
                       "AND id_usuario = ?%1 AND estatus = ?) b CROSS JOIN ")
            .arg(condicion) +
        SumasTabla(QStringLiteral("ma_principal"), QStringLiteral("win + place + showj"), condicion,
                   QStringLiteral("p")) +
        QStringLiteral(" CROSS JOIN ") +
        SumasTabla(QStringLiteral("ma_exoticas"), QStringLiteral("monto"), condicion, QStringLiteral("e"));
    // The two cancel logs (the filter, then the cancelled status), then the
    // two ticket tables (the statuses of the sums, then the filter).
    db::Params valores;
    // Without a racetrack or race the two logs take 2 x (2 + 1) = 6 values and the two ticket
    // tables below 2 x (8 + 2) = 20, which matches the 26 placeholders. Each optional filter adds
    // one value to all four parts.
    for (int k = 0; k < 2; ++k) {
        valores.insert(valores.end(), porTabla.begin(), porTabla.end());
        valores.push_back(Codigo(EstadoBoleto::Anulado));
    }
    const db::Params estados = EstadosSumas();
    for (int k = 0; k < 2; ++k) {
        valores.insert(valores.end(), estados.begin(), estados.end());
        valores.insert(valores.end(), porTabla.begin(), porTabla.end());
    }
    const db::RecordsetPtr rs = conexion->query(sql, valores);
    // The fields are read without testing for the end, because the joined aggregates yield one row
    // in any case.
    auto campo = [&](const char* nombre) { return rs->field(QString::fromLatin1(nombre)); };

    // Under VentaConSuma a table whose sum is zero also loses its count, and this is decided for
    // each table before they are added. With a sum of 50 over 5 tickets in one and a sum of 0 over
    // 3 in the other, the total count is 5 instead of 8.
    auto venta = [&](const char* suma, const char* cuenta, Monto& m, qlonglong& n) {
        m = SumaPositiva(campo(suma));
        n = CuentaPositiva(campo(cuenta));
        if (filtro.regla == ReglaCero::VentaConSuma && m.esCero())
            n = 0;
    };
    Monto venta_p, venta_e;
    qlonglong cant_p = 0, cant_e = 0;
    venta("venta_p", "cant_venta_p", venta_p, cant_p);
    venta("venta_e", "cant_venta_e", venta_e, cant_e);

    ResumenTaquilla r;
    r.cant_anulados = CuentaPositiva(campo("anulados_p")) + CuentaPositiva(campo("anulados_e"));
    // Each table's figure is raised to zero before the addition, so a negative sum in one cannot
    // lower the other: -5 and 20 give 20, not 15.
    r.monto_porpagar = SumaPositiva(campo("porpagar_p")) + SumaPositiva(campo("porpagar_e"));
    r.cant_mpc = CuentaPositiva(campo("cant_porpagar_p")) + CuentaPositiva(campo("cant_porpagar_e"));
    r.monto_cobrado = SumaPositiva(campo("pagado_p")) + SumaPositiva(campo("pagado_e"));
    r.cant_mc = CuentaPositiva(campo("cant_pagado_p")) + CuentaPositiva(campo("cant_pagado_e"));
    r.venta = venta_p + venta_e;
    r.cant_venta = cant_p + cant_e;
    // Sales of 100 with 30 paid and 20 still to pay give a balance of 50 and 70 in cash. Neither
    // result is held at zero here, so payments above the sales make both negative.
    r.saldo = r.venta - r.monto_cobrado - r.monto_porpagar;
    r.monto_caja = r.venta - r.monto_cobrado;
    return r;
}

std::optional<LlegadaCarrera> LeerLlegadaCarrera(const db::ConnectionPtr& conexion, int carrera,
                                                     const QDate& fecha, int id_hipodromo)
{
    // The table also holds a horse number per row, so a race can have several rows. LIMIT 1
    // without an order takes any of them, which relies on the finish and the dividends being the
    // same on each.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT llegada1a, llegada1b, llegada2a, llegada2b, llegada3a, llegada3b, div_win1a, "
                       "div_place1a, div_show1a, div_place2a, div_show2a, div_show3a FROM carreras "
                       "WHERE carrera = ? AND fecha = ? AND id_hipodromo = ? LIMIT 1"),
        {carrera, fecha, id_hipodromo});
    // An empty return means that no row exists for the race. A race that exists without a finish
    // comes back as an object whose members are empty.
    if (rs->eof())
        return std::nullopt;
    // Keeps a NULL column apart from one that holds an empty text, a difference that toString
    // alone would lose.
    const auto valor = [&rs](const char* columna) -> std::optional<QString> {
        const db::Field f = rs->field(QString::fromLatin1(columna));
        if (f.isNull())
            return std::nullopt;
        return f.toString();
    };
    LlegadaCarrera r;
    r.llegada1a = valor("llegada1a");
    r.llegada1b = valor("llegada1b");
    r.llegada2a = valor("llegada2a");
    r.llegada2b = valor("llegada2b");
    r.llegada3a = valor("llegada3a");
    r.llegada3b = valor("llegada3b");
    r.div_win1a = valor("div_win1a");
    r.div_place1a = valor("div_place1a");
    r.div_show1a = valor("div_show1a");
    r.div_place2a = valor("div_place2a");
    r.div_show2a = valor("div_show2a");
    r.div_show3a = valor("div_show3a");
    return r;
}

std::optional<int> CarreraBuscada(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QStringLiteral("TODAS"))
        return std::nullopt;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Text that is no usable race number becomes -1 and not an empty value, which would widen the
    // search to all races. So " 7 " gives 7, "abc" and "-3" give -1, and "TODAS" gives no filter.
    return ok && n >= 0 ? n : -1;
}

// ---------------------------------------------------------------- printout

namespace {
const QString kDoce = QString(12, QLatin1Char(' '));
const QString kGuiones39 = QString(39, QLatin1Char('-'));

bool ConHipodromo(const DatosImpresionResumen& d)
{
    // Without a single racetrack chosen the printout leaves out the whole line, and the race with
    // it.
    return !d.hipodromo.isEmpty() && d.hipodromo != QStringLiteral("TODOS");
}

QString LineaHipodromo(const DatosImpresionResumen& d)
{
    const QString carrera =
        d.carrera.isEmpty() || d.carrera == QStringLiteral("TODAS") ? QStringLiteral("todas") : d.carrera;
    return QStringLiteral("H.: ") + d.hipodromo + QStringLiteral(" C.: ") + carrera;
}

// A list shorter than expected prints its labels with nothing after them instead of reading past
// the end.
QString Caja(const DatosImpresionResumen& d, int k) { return k < d.cajas.size() ? d.cajas.at(k) : QString(); }

// The drawer pulse: pin 2, on 25 x 2 ms, off 250 x 2 ms.
const QByteArray kPulsoGaveta("\x1b\x70\x00\x19\xfa", 5);
}  // namespace

QStringList LineasResumenCrudo(const DatosImpresionResumen& d)
{
    // This layout writes its own heading with fixed spaces, while the page layout takes its
    // heading from CabeceraRecibo.
    QStringList l{kDoce + QStringLiteral("  MORVIK ZADIDOZ "),
                  QString(),
                  kDoce + QStringLiteral(" RESUMEN DE VENTAS"),
                  QString(),
                  QString(),
                  d.centro,
                  QStringLiteral("TAQUILLA ") + d.taquilla,
                  QStringLiteral("FECHA: ") + d.fecha.toString(QStringLiteral("dd-MM-yyyy")),
                  QStringLiteral("HORA: ") + d.hora.toString(QStringLiteral("hh:mm:ss"))};
    if (ConHipodromo(d))
        l << LineaHipodromo(d);
    // The positions in d.cajas are a contract with whoever fills it: 0 to 3 are sales, paid, to
    // pay and balance, 4 is the cash, 5 to 8 are the tickets sold, paid, to pay and cancelled.
    // LineasResumenPagina reads the same positions, so a new order has to be made in both.
    l << QStringLiteral("VENTA : ") + Caja(d, 0) << QStringLiteral("PREMIOS PAGADOS : ") + Caja(d, 1)
      << QStringLiteral("POR PAGAR : ") + Caja(d, 2) << QStringLiteral("SALDO : ") + Caja(d, 3) << kGuiones39
      << QStringLiteral("MONTO EN CAJA : ") + Caja(d, 4) << kGuiones39
      << QStringLiteral("BOLETOS VENDIDOS : ") + Caja(d, 5) << QStringLiteral("BOLETOS PAGADOS  : ") + Caja(d, 6)
      << QStringLiteral("BOLETOS POR PAGAR: ") + Caja(d, 7) << QStringLiteral("BOLETOS ANULADOS : ") + Caja(d, 8)
      << QString();
    return l;
}

QStringList LineasResumenPagina(const DatosImpresionResumen& d)
{
    QStringList l = CabeceraRecibo(QStringLiteral("    MORVIK ZADIDOZ "), QStringLiteral("  RESUMEN DE VENTAS"),
                                   d.centro, d.taquilla);
    // Two dates are printed here, the summary's own and fechaEquipo; the raw layout shows only the
    // first.
    l << QStringLiteral("Fecha: ") + d.fecha.toString(QStringLiteral("dd-MM-yyyy"))
      << QStringLiteral("Hora: ") + d.hora.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" FI.:") +
             d.fechaEquipo.toString(QStringLiteral("dd-MM-yyyy"));
    if (ConHipodromo(d))
        l << LineaHipodromo(d);
    l << GuionesRecibo << QStringLiteral("Venta : ") + Caja(d, 0) << QStringLiteral("Pagado : ") + Caja(d, 1)
      << QStringLiteral("Por Pagar : ") + Caja(d, 2) << QStringLiteral("Saldo : ") + Caja(d, 3) << GuionesRecibo
      << QStringLiteral("Monto Caja : ") + Caja(d, 4) << kGuiones39
      << QStringLiteral("Boletos Vendidos : ") + Caja(d, 5) << QStringLiteral("Boletos Pagados  : ") + Caja(d, 6)
      << QStringLiteral("Boletos por Pagar: ") + Caja(d, 7) << QStringLiteral("Boletos Anulados : ") + Caja(d, 8);
    return l;
}

bool ImprimirResumen(const DatosImpresionResumen& d, QString* error)
{
    return ImprimirEnTicket(
        [&](ImpresionTicket& imp) {
            // The layout is chosen inside the callback because whether the target is raw is asked
            // of the ticket object, which is available only here.
            const QStringList lineas = imp.EsCrudo() ? LineasResumenCrudo(d) : LineasResumenPagina(d);
            for (const QString& linea : lineas)
                if (!imp.ImprimirLinea(linea))
                    return false;
            // The drawer pulse follows the last line, so a line that fails returns before the
            // drawer is opened. A page target gets neither the pulse nor the three blank lines.
            if (imp.EsCrudo()) {
                // The pulse contains a zero byte, so it is sent as bytes of known length and not
                // as a line of text.
                if (!imp.EscribirCrudo(kPulsoGaveta + QByteArray("\r\n")))
                    return false;
                for (int k = 0; k < 3; ++k)
                    if (!imp.ImprimirLinea(QString()))
                        return false;
            }
            return true;
        },
        error);
}
