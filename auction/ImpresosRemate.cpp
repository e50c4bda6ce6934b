/*
 * Builds the auction printouts as text and runs the actions that produce them. An action reads its
 * figures through the central connection for the current centre, stops with a message when they
 * cannot be used, and goes on to print only when imprimir_ticket is 1. It then fills a plain data
 * struct, which a builder that touches neither database nor printer turns into two parallel line
 * lists, raw and page; the print functions take those lists. Only the race report writes to the
 * database, and it does so before any line is built. Database errors end in a message box here,
 * not in the caller.
 */
#include "auction/ImpresosRemate.h"

#include "auction/Remates.h"
#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Dialogs.h"

namespace {

const QString kFormatoFecha = QStringLiteral("yyyy-MM-dd");
const QString kFormatoHora = QStringLiteral("HH:mm:ss");
// Column stops of the raw lines, counted from 1: a title at stop 13 has 12 blanks before it.
constexpr int ColumnaTitulo = 13;
constexpr int ColumnaDebe = 11;
constexpr int ColumnaMonto = 25;

// A raw line built item by item, with column stops.
class LineaCruda {
public:
    // Every character counts as one column, so an item must not contain a line break; columna()
    // adds its own break without going through here.
    LineaCruda& texto(const QString& t)
    {
        texto_ += t;
        columna_ += t.size();
        return *this;
    }
    LineaCruda& columna(int n)
    {
        // columna_ is the next free column, not the last one used. Standing exactly on the stop
        // therefore adds no blanks and no break; only a line already past it wraps.
        if (columna_ > n) {
            texto_ += QStringLiteral("\r\n");
            // The count is reset by hand because the CR LF takes up no columns; the blanks that
            // follow are measured from the start of the new line.
            columna_ = 1;
        }
        return texto(QString(n - columna_, QLatin1Char(' ')));
    }
    // A number as an item: its sign or a blank before, a blank after.
    LineaCruda& numero(Monto m)
    {
        // A text of 50 goes out as " 50 " and one of -50 as "-50 ", so the digits start in the
        // same column with or without a sign. The trailing blank counts as a column too.
        const QString t = m.textoNumero();
        return texto((t.startsWith(QLatin1Char('-')) ? t : QLatin1Char(' ') + t) + QLatin1Char(' '));
    }
    QString str() const { return texto_; }

private:
    QString texto_;
    int columna_ = 1;
};

QString TituloCrudo(const QString& titulo)
{
    return LineaCruda().columna(ColumnaTitulo).texto(titulo).str();
}

QString Guiones(int n)
{
    return QString(n, QLatin1Char('-'));
}

}  // namespace

// Fills both line lists from one settled race. The amounts are taken from the settlement as they
// stand, nothing is recalculated, so the caller must pass rows and settlement that come from the
// same reading.
ImpresoBoleto ImpresoReporteRemate(const DatosReporteRemate& d)
{
    const LiquidacionRemate& l = d.liquidacion;
    const bool tablero = d.reporte == ReporteCarrera::Tablero;
    // The board's report and the full one list the horses; the short one goes straight from the
    // heading to the debtors.
    const bool porCaballo = d.reporte != ReporteCarrera::Resumido;
    ImpresoBoleto i;
    QStringList& c = i.lineas_crudo;
    QStringList& p = i.lineas_pagina;
    c << TituloCrudo(tablero ? QStringLiteral("REPORTE REMATE") : QStringLiteral("REPORTE REMATE TG"));
    // The page path tells the short report from the full one by its title, while the raw path
    // gives both the same "TG" title. The leading blanks are part of the text, as page lines have
    // no column stops.
    p << (tablero                                     ? QStringLiteral("REPORTE REMATE")
          : d.reporte == ReporteCarrera::Resumido ? QStringLiteral("     REPORTE REMATE TG")
                                                      : QStringLiteral("  REPORTE REMATE"));
    const QStringList encabezado = {QStringLiteral("CENTRO HIPICO ") + d.nombre_ch,
                                    QStringLiteral("FECHA: ") + d.fecha.toString(kFormatoFecha),
                                    QStringLiteral("HORA: ") + d.hora.toString(kFormatoHora),
                                    QStringLiteral("CARRERA: ") + QString::number(d.carrera)};
    c << encabezado;
    p << encabezado;
    if (porCaballo)
        for (const auto& f : d.filas) {
            const QStringList lineas = {
                QStringLiteral("CABALLO : (%1)%2").arg(f.nu_caballo).arg(f.caballo),
                QStringLiteral("T1 :   ") + f.mesa1 + QStringLiteral("   ") + f.tabla1.textoNumero(),
                QStringLiteral("T2 :   ") + f.mesa2 + QStringLiteral("   ") + f.tabla2.textoNumero()};
            c << lineas;
            p << lineas;
        }

    // The debtors: every buyer but the house.
    c << QString() << QString() << QString();
    // The dots stand between the horse list and the debtors on the page, so the short report,
    // which has no horse list, leaves them out. The raw path puts its three empty lines there in
    // every case.
    if (porCaballo)
        p << QStringLiteral(".") << QStringLiteral(".") << QStringLiteral(".");
    for (const auto& b : l.compradores) {
        if (CompradorCasa(b.comprador))
            continue;
        // A five-letter buyer ends at column 6: five blanks lead to 11, " Debe " reaches 17 and
        // eight more blanks lead to the amount at 25. A ten-letter name just fits; an
        // eleven-letter one stands at 12, past the stop, so " Debe " moves to a second line after
        // ten blanks.
        c << LineaCruda()
                 .texto(b.comprador)
                 .columna(ColumnaDebe)
                 .texto(QStringLiteral(" Debe "))
                 .columna(ColumnaMonto)
                 .numero(b.monto)
                 .str();
        p << b.comprador + QStringLiteral("   Debe   ") + b.monto.textoNumero();
    }
    // The total uses the same stop as the debtors' amounts, so the figures line up. It is the
    // settlement's own debtor total, not a sum of the lines printed above.
    c << QString() << Guiones(40)
      << LineaCruda().texto(QStringLiteral("Total: ")).columna(ColumnaMonto).numero(l.total_deudores).str();
    p << Guiones(34) << QStringLiteral("Total:  ") + l.total_deudores.textoNumero() << QStringLiteral(".")
      << QStringLiteral(".");

    const QString ganador = QStringLiteral("CABALLO GANADOR: ") + QString::number(l.ganador);
    const QString t1 = QStringLiteral("T1 : ") + l.t1.formato(), t2 = QStringLiteral("T2 : ") + l.t2.formato();
    const QString n1 = QStringLiteral("T1 : ") + l.n1.formato(), n2 = QStringLiteral("T2 : ") + l.n2.formato();
    const QString premio = QStringLiteral("PREMIO : ") + l.premio.formato();
    const QString cabCasa = QStringLiteral("CAB CASA : ") + l.cab_casa.formato();
    const QString montoCasa = QStringLiteral("MONTO CASA : ") + l.monto_casa.formato();
    const QString pote = QStringLiteral("POTE: ") + l.pote.formato();
    const QString ganancia = QStringLiteral("GANANCIA: ") + l.ganancia.formato();
    const QString g30 = Guiones(30);
    c << QString() << QStringLiteral("MONTO JUGADO") << ganador << t1 << t2 << QStringLiteral("MONTO A REPARTIR")
      << n1 << n2 << premio << cabCasa << montoCasa << pote << ganancia << g30 << QString() << QString()
      << QString();
    // Both page layouts carry the same figures in the same order and differ only in headings and
    // rules. A figure added to the settlement block has to go into the raw list and into both of
    // these branches.
    if (tablero)
        p << g30 << QStringLiteral("*MONTO JUGADO*") << g30 << ganador << t1 << t2
          << QStringLiteral("MONTO A REPARTIR") << n1 << n2 << premio << cabCasa << montoCasa << pote << g30
          << ganancia << g30;
    else
        p << g30 << QStringLiteral("||| MONTO JUGADO |||") << g30 << ganador << t1 << t2
          << QStringLiteral("||| MONTO A REPARTIR |||") << n1 << n2 << g30 << premio << g30 << cabCasa
          << montoCasa << pote << g30 << ganancia << g30;
    return i;
}

// Makes one ticket for each entry of the buyer table as given, without the house filter that the
// race report applies to its debtors. An empty table gives no tickets.
std::vector<ImpresoBoleto> ImpresosBoletosRemate(const DatosBoletosRemate& d)
{
    std::vector<ImpresoBoleto> boletos;
    const QString fecha = d.fecha.toString(kFormatoFecha);
    const QString hora = QStringLiteral("HORA: ") + d.hora.toString(kFormatoHora);
    const QString carrera = QString::number(d.carrera);
    for (const auto& b : d.compradores) {
        ImpresoBoleto i;
        const QString debe = b.comprador + QStringLiteral("      Debe      ") + b.monto.textoNumero();
        const QString jugados = QStringLiteral("  CABALLOS JUGADOS        ");
        i.lineas_crudo << TituloCrudo(QStringLiteral("JUGADO REMATE")) << QStringLiteral("Ch.") + d.nombre_ch
                       << QStringLiteral("FECHA: ") + fecha << hora << QStringLiteral("CARRERA: ") + carrera
                       << QStringLiteral("  JUGADOR        MONTO        ") << debe << QString() << jugados
                       << b.caballos;
        // Raw tickets follow one another on uncut paper, so each ends with eight empty lines
        // besides the feed sent after it; page tickets are documents of their own and need none.
        for (int k = 0; k < 8; ++k)
            i.lineas_crudo << QString();
        i.lineas_pagina << QStringLiteral("   BOLETO REMATE") << QStringLiteral("Ch. ") + d.nombre_ch
                        << QStringLiteral("F.: ") + fecha << QStringLiteral("C.: ") + carrera << hora
                        << QStringLiteral(" JUGADOR           MONTO  ") << debe << jugados << b.caballos;
        boletos.push_back(i);
    }
    return boletos;
}

// Lays out one racetrack's day: a block for each race with sales, then the totals, which are added
// up here and not read from the database.
ImpresoBoleto ImpresoReporteDiario(const DatosReporteDiario& d)
{
    ImpresoBoleto i;
    QStringList& c = i.lineas_crudo;
    QStringList& p = i.lineas_pagina;
    const QString fecha = QStringLiteral("FECHA: ") + d.fecha.toString(kFormatoFecha);
    c << TituloCrudo(QStringLiteral("RPT REMATE FINAL")) << QStringLiteral("CENTRO HIPICO ") + d.nombre_ch << fecha
      << QStringLiteral("HORA: ") + d.hora_estacion.toString(kFormatoHora);
    p << QStringLiteral("        RPT REMATE FINAL ") << QStringLiteral("CENTRO HIPICO ") + d.nombre_ch << fecha
      << QStringLiteral("HORA: ") + d.hora_servidor.toString(kFormatoHora)
      << QStringLiteral("HIPODROMO: ") + d.hipodromo.hipodromo;
    const QString g31 = Guiones(31);
    Monto venta, jugado, ganado, ganancia;
    int ultimoGanador = 0;
    bool primero = true;
    for (const CarreraDiaria& r : d.hipodromo.carreras) {
        // The totals and the last winner are taken before the sales test, so a race without sales
        // still counts in them though it gets no block. With race 1 selling 500 and race 2 selling
        // 0 with winner 4, only race 1 is listed, and the page's closing "Cab Ganador" shows 4.
        venta += r.venta;
        jugado += r.casa_jugado;
        ganado += r.casa_ganado;
        ganancia += r.ganancia();
        ultimoGanador = r.cab_ganador;
        if (r.venta <= Monto())
            continue;
        const QString cab = QStringLiteral("Cab Ganador: ") + QString::number(r.cab_ganador);
        // "Porcentaje" is an amount, the commission on both rounds, while "Porcentaje de la
        // Jugada" is the rate: 200 sold at a rate of 30 prints 60 for the first and 30 for the
        // second.
        const QStringList cifras = {QStringLiteral("Venta: ") + r.venta.textoNumero(),
                                    QStringLiteral("Porcentaje: ") + r.porcentaje.textoNumero(),
                                    QStringLiteral("Casa Jugado: ") + r.casa_jugado.textoNumero(),
                                    QStringLiteral("Casa Ganado: ") + r.casa_ganado.textoNumero(),
                                    QStringLiteral("Premios: ") + r.premios().textoNumero(),
                                    QStringLiteral("Tablazo: "),
                                    QStringLiteral("Pote: ") + r.pote.textoNumero(),
                                    cab,
                                    QStringLiteral("Porcentaje de la Jugada: ") + r.porcentaje_jugada.textoNumero(),
                                    QStringLiteral("Monto para la Casa: ") + r.casa_ganado.textoNumero()};
        const QString gan = QStringLiteral("Ganancia: ") + r.ganancia().textoNumero();
        const QString titulo = QStringLiteral("Carrera%1").arg(r.carrera);
        // The blank line goes between blocks only. The flag changes at the first race printed, not
        // the first one read, so skipped races at the start leave no gap.
        if (!primero)
            c << QString();
        primero = false;
        c << titulo << cifras << gan << g31;
        p << QStringLiteral(".") << g31 << titulo << g31 << cifras << cab << gan;
    }
    const QStringList totales = {QStringLiteral("Venta Final: ") + venta.textoNumero(),
                                 QStringLiteral("Casa Jugado Final: ") + jugado.textoNumero(),
                                 QStringLiteral("Casa Ganado Final: ") + ganado.textoNumero(),
                                 QStringLiteral("Ganancia Final: ") + ganancia.textoNumero(),
                                 QStringLiteral("Tablazo Final: 0"), QStringLiteral("Por Rematador: 0")};
    c << totales << QString() << QString() << QString();
    p << g31 << totales << QStringLiteral("Cab Ganador: ") + QString::number(ultimoGanador);
    return i;
}

bool ImprimirReporteRemate(const ImpresoBoleto& impreso, QString* error)
{
    return ImprimirBoleto(impreso, error);
}

// Sends the tickets by the path that the printer port selects and stops at the first failure;
// tickets already sent stay printed. The caller should not pass an empty list, since the raw path
// would still open and close a printout.
bool ImprimirBoletosRemate(const std::vector<ImpresoBoleto>& boletos, QString* error)
{
    if (puerto_impresion == QLatin1String("WINDOWS2:")) {
        // One document per ticket.
        for (const auto& b : boletos) {
            // Only the page lines are copied, so the document carries nothing of the raw version
            // of the ticket.
            ImpresoBoleto pagina;
            pagina.lineas_pagina = b.lineas_pagina;
            if (!ImprimirBoleto(pagina, error))
                return false;
        }
        return true;
    }
    ImpresionTicket t;
    // One flag carries the state through the whole printout: once a step fails, the later lines,
    // feeds and the close are skipped, and the error read at the end is that of the failed step.
    bool ok = t.AbrirImpresion();
    for (const auto& b : boletos) {
        for (const QString& linea : b.lineas_crudo)
            if (ok && !(ok = t.ImprimirLinea(linea)))
                break;
        if (ok)
            ok = t.AvanzarPapel();
    }
    if (ok)
        ok = t.CerrarImpresion(ImpresionTicket::FinCrudo::SinCorte);
    if (error)
        *error = ok ? QString() : t.error();
    return ok;
}

namespace {

const QString kTituloBusqueda = QStringLiteral(" Busqueda ");
const QString kNoEncontrado = QStringLiteral("No se encontro Ningun registro");

void Informar(const QString& texto, const QString& titulo = kTituloBusqueda)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Information, titulo);
}

void Fallo(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Remate Internacional"));
}

}  // namespace

// Settles the race again on every call, so a reprint uses the bids, winner and percentage stored
// at that moment and stores the house share anew.
void ReporteCarreraRemate(const ClaveCarrera& carrera, ReporteCarrera reporte)
{
    try {
        const LiquidacionCentro r = LiquidarCarreraCentro(conexion_central, carrera, id_ch_actual);
        // The order of these tests matters. Without a confirmed write the other fields cannot be
        // relied on, and with no rows or a blank bid the settlement was never calculated, so its
        // own refusal is looked at last.
        if (r.escritura.desenlace != Desenlace::Hecho)
            return AvisarEscritura(r.escritura, TextosLiquidacionCentro);
        if (r.filas.empty())
            return Informar(kNoEncontrado);
        if (r.fila_en_blanco)
            return Fallo(MensajeCaballosEnBlanco);
        if (!r.liquidacion.liquidada())
            return Fallo(r.liquidacion.rechazo);
        if (imprimir_ticket != 1)
            return Informar(QStringLiteral("REMATE LIQUIDADO, MONTO CASA: %1 (IMPRESION DESACTIVADA)")
                                .arg(r.liquidacion.monto_casa.formato()),
                            QStringLiteral("Remate Internacional"));
        DatosReporteRemate d{reporte, nombre_ch_actual, carrera.fecha, RelojImpresos(), carrera.carrera,
                             r.filas, r.liquidacion};
        QString error;
        // The share is already committed here, so a printer failure does not undo it; the report
        // can simply be asked for again.
        if (!ImprimirReporteRemate(ImpresoReporteRemate(d), &error))
            Fallo(error);
    } catch (const db::DbError& e) {
        Fallo(e.message());
    }
}

// Reads the bids as they stand, with no lock and no settlement, so tickets can be printed before
// the race has a winner and nothing is stored.
void BoletosRemate(const ClaveCarrera& carrera)
{
    try {
        const auto rs = conexion_central->query(
            QStringLiteral("select nu_caballo, caballo, tabla1, mesa1, tabla2, mesa2, pote, invalidado, retirado "
                           "from carreras_remate where fecha = ? and id_hipodromo = ? and carrera = ? and id_ch = ? "
                           "order by nu_caballo, id_carrera"),
            {carrera.fecha, carrera.id_hipodromo.value_or(0), carrera.carrera, id_ch_actual});
        std::vector<FilaLiquidacion> filas;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            FilaLiquidacion f;
            LeerCaballoRemate(rs, f);
            filas.push_back(f);
        }
        if (filas.empty())
            return Informar(kNoEncontrado);
        // The test comes after the read, so a race without rows is reported even when printing is
        // off; otherwise the call then ends silently.
        if (imprimir_ticket != 1)
            return;
        DatosBoletosRemate d{nombre_ch_actual, carrera.fecha, RelojImpresos(), carrera.carrera,
                             TablaCompradores(filas)};
        QString error;
        // Rows may exist without a single buyer; then nothing is sent and no message appears.
        if (!d.compradores.empty() && !ImprimirBoletosRemate(ImpresosBoletosRemate(d), &error))
            Fallo(error);
    } catch (const db::DbError& e) {
        Fallo(e.message());
    }
}

// A day without races has no racetracks to loop over and ends without a message.
void ReporteDiarioRemate(const QDate& fecha)
{
    try {
        const ReporteDiario r = LeerReporteDiario(conexion_central, fecha, id_ch_actual);
        if (imprimir_ticket != 1)
            return;
        for (const HipodromoDiario& h : r.hipodromos) {
            // The workstation's clock is read again for each racetrack, while the server time is
            // the one value read with the report and is the same on every printout.
            DatosReporteDiario d{nombre_ch_actual, fecha, RelojImpresos(), h, r.hora};
            QString error;
            // The first failure ends the run, so the user gets one message instead of one per
            // remaining racetrack; those already printed are not repeated or withdrawn.
            if (!ImprimirReporteRemate(ImpresoReporteDiario(d), &error))
                return Fallo(error);
        }
    } catch (const db::DbError& e) {
        Fallo(e.message());
    }
}
