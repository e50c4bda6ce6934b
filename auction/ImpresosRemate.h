// The printouts of the auction window, without the window: the race
// report ("REPORTE REMATE", short and full), the buyer tickets and the
// daily report ("RPT REMATE FINAL"), each as the lines of both printing
// paths, and how they go out through the shared ticket printing.
//
// Raw lines may place text at a column: spaces up to the column, or, when
// the line has already passed it, a plain CR LF first and then the spaces.
// A number written as an item has a blank (or its minus sign) before it
// and a blank after it.
#pragma once

#include "auction/LiquidacionCarrera.h"
#include "tickets/ImpresionTicket.h"

#include <QDate>
#include <QTime>

#include <functional>

enum class ReporteCarrera { Tablero, Resumido, Completo };

struct DatosReporteRemate {
    ReporteCarrera reporte = ReporteCarrera::Tablero;
    QString nombre_ch;
    QDate fecha;
    QTime hora;              // the workstation's clock
    int carrera = 0;
    std::vector<FilaLiquidacion> filas;
    LiquidacionRemate liquidacion;
};
ImpresoBoleto ImpresoReporteRemate(const DatosReporteRemate& d);

struct DatosBoletosRemate {
    QString nombre_ch;
    QDate fecha;
    QTime hora;
    int carrera = 0;
    std::vector<CompradorRemate> compradores;
};
// One ticket per buyer, in the table's order.
std::vector<ImpresoBoleto> ImpresosBoletosRemate(const DatosBoletosRemate& d);

struct DatosReporteDiario {
    QString nombre_ch;
    QDate fecha;
    QTime hora_estacion;     // the raw path prints the workstation's time
    HipodromoDiario hipodromo;
    QTime hora_servidor;     // the page path prints the server's
};
ImpresoBoleto ImpresoReporteDiario(const DatosReporteDiario& d);

// A report: one printout, ended by feed and cut (raw) or one document.
bool ImprimirReporteRemate(const ImpresoBoleto& impreso, QString* error = nullptr);
// The buyer tickets: raw, one printout fed after every ticket and never
// cut; page, one document per ticket.
bool ImprimirBoletosRemate(const std::vector<ImpresoBoleto>& boletos, QString* error = nullptr);

// The workstation's clock the printouts print (tests fix it).
inline std::function<QTime()> RelojImpresos = [] { return QTime::currentTime(); };

// What the auction window's buttons do, with their messages (nothing is
// printed unless imprimir_ticket is 1):
// A race report: settles and stores the centre's race first (a blank bid
// or a refused settlement is told before any printout opens, nothing
// stored); without rows "No se encontro Ningun registro"; with printing
// off the share is stored all the same and the message says so.
void ReporteCarreraRemate(const ClaveCarrera& carrera, ReporteCarrera reporte);
// The buyer tickets of the centre's race.
void BoletosRemate(const ClaveCarrera& carrera);
// The daily report of the centre: one printout per racetrack.
void ReporteDiarioRemate(const QDate& fecha);
