// Settling auction races in the database: one centre's race from the
// auction window, every centre's race from the administration's "Procesar
// Remate", and the figures of the daily auction report. Each takes the
// connection it works on; none fills a shared result slot.
#pragma once

#include "auction/LiquidacionRemate.h"
#include "masterdata/Carreras.h"
#include "platform/db/Database.h"
#include "core/AvisoEscritura.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One centre's race as the auction window settles it.
struct LiquidacionCentro {
    std::vector<FilaLiquidacion> filas;   // in horse-number order
    GanadoresRemate ganadores;            // as the rows hold them
    std::optional<int> fila_en_blanco;    // a running horse without tanda-1 bid: nothing settled
    LiquidacionRemate liquidacion;
    bool escrita = false;                 // monto_casa was stored
    ResultadoEscritura escritura;         // done, not done or not known
};

// Settles the centre's race and stores its house share, in one
// transaction: the centre's rows are read locked (a second settlement of
// the race, or the administration's, waits and then reads what the first
// stored), monto_casa is written on every row, then committed. Nothing is
// written without rows, with a running horse left blank, or when the
// settlement is refused (see LiquidarRemate). Three round trips and the
// commit. On a failure `escritura` says it: not done (nothing stored), or,
// when the reply was lost, what the server holds (the centre's rows all
// with the share computed: done), or not known.
LiquidacionCentro LiquidarCarreraCentro(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch);
// What the auction window says when the settlement is not done or not known.
inline const TextosEscritura TextosLiquidacionCentro{
    QStringLiteral("Remate Internacional"), QString(),
    QStringLiteral("NO SE LIQUIDÓ EL REMATE, LA CARRERA QUEDA COMO ESTABA: "),
    TextoDesconocido(QStringLiteral("LIQUIDAR EL REMATE"), QStringLiteral("QUEDÓ LIQUIDADO"),
                     QStringLiteral("VUELVA A PEDIR EL REPORTE PARA LIQUIDARLO"))};

// The administration's settlement of a race for every centre that played
// it.
struct ProcesoRemate {
    ClaveCarrera carrera;
    int ganador = 0;                  // the auction winner typed
    int segundo = 0;                  // the second horse typed
    std::optional<int> id_ch;         // the centre whose winner changes; none: every centre
};
struct ResultadoProcesoRemate {
    enum class Estado { Hecho, SinFilas, CaballoInvalido };
    Estado estado = Estado::Hecho;
    // The centres that were not settled, each "NAME: why".
    QStringList omitidos;
    qlonglong filas = 0;              // rows written
    ResultadoEscritura escritura;     // done, not done or not known
};
inline const QString MensajeCaballoValido = QStringLiteral("DEBE COLOCAR UN Nº CABALLO VALIDO");
// What "Procesar Remate" says when the settlement is done, not done or not
// known.
inline const TextosEscritura TextosProcesoRemate{
    QStringLiteral("Modificacion del Ganador"), QStringLiteral("Los Cambios fueron hechos Exitosamente "),
    QStringLiteral("NO SE PROCESÓ EL REMATE, LA CARRERA QUEDA COMO ESTABA: "),
    TextoDesconocido(QStringLiteral("PROCESAR EL REMATE"), QStringLiteral("QUEDÓ PROCESADO"),
                     QStringLiteral("REVISE EL GANADOR DEL REMATE ANTES DE PROCESARLO DE NUEVO"))};

// In one transaction, two statements and the commit whatever the number of
// centres: every centre's rows of the race read locked; the winner must be
// a running horse of the race and, where a centre covered invalidated it,
// the second horse another running horse (else CaballoInvalido, nothing
// written); then each centre is settled by LiquidarRemate, the covered
// centres with the winner and second horse typed, the others with their
// own, and one UPDATE writes win (the final winner), segundolugar,
// monto_casa (0 when the house has none) and monto_casa2 = 0 on every
// settled centre. A centre whose settlement is refused (a running horse
// without a tanda-1 bid, as the auction window's reports refuse it, or a
// refusal of LiquidarRemate) is left as it was and named in `omitidos`. On a failure `escritura` says it: not done
// (nothing stored), or, when the reply was lost, what the server holds
// (every row of the settled centres as the write set it: done), or not
// known.
ResultadoProcesoRemate ProcesarRemateCentros(const db::ConnectionPtr& conexion, const ProcesoRemate& p);

// One race's figures in the daily auction report.
struct CarreraDiaria {
    int carrera = 0;
    Monto venta;            // every bid
    Monto porcentaje;       // the commission of both tandas
    Monto casa_jugado;      // the house's bids and participations
    Monto casa_ganado;      // the stored monto_casa
    Monto pote;
    int cab_ganador = 0;
    Monto porcentaje_jugada;
    Monto premios() const { return venta - porcentaje + pote; }
    Monto ganancia() const { return porcentaje - casa_jugado + casa_ganado - pote; }
};
struct HipodromoDiario {
    int id_hipodromo = 0;
    QString hipodromo;
    std::vector<CarreraDiaria> carreras;   // the races with rows, ascending
};
struct ReporteDiario {
    QTime hora;                            // the server's time (configuracion.hora)
    std::vector<HipodromoDiario> hipodromos;
};
// The centre's auction races of the date, grouped on the server: the
// configuration's time and one grouped query, whatever the number of races
// and racetracks. Reads only.
ReporteDiario LeerReporteDiario(const db::ConnectionPtr& conexion, const QDate& fecha, int id_ch);
