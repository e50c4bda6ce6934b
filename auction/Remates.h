// The auction rows (carreras_remate) without the window: loading a race's
// rows for a centre (creating them on first use), the board's refresh read,
// the percentage change, the house purchase of every horse, the manager's
// password check, and the writes race control and the result entry make
// into every centre's rows.
//
// A race is the triple fecha, id_hipodromo, carrera (masterdata's
// ClaveCarrera); a centre's rows of it add id_ch. Every function takes the
// connection it works on and returns its own values: none fills or reads a
// shared result slot.
#pragma once

#include "auction/LiquidacionRemate.h"
#include "core/Monto.h"
#include "masterdata/Carreras.h"
#include "masterdata/CarrerasRemate.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>


// The board's rows: horses beyond the sixteenth are stored but not shown.
inline constexpr int FilasTablero = 16;


// The buyer text the house purchase writes.
inline const QString CompradorCasaTexto = QStringLiteral("casa");
// The buyer texts that mean the house, compared exactly.
inline const QStringList TextosCompradorCasa = {QStringLiteral("casa"), QStringLiteral("CASA"),
                                                QStringLiteral("Casa"), QStringLiteral("999")};
// Whether a buyer is the house: exactly "casa", "CASA", "Casa" or "999".
bool CompradorCasa(const QString& comprador);

// One centre's auction row of a horse, by its key, with the horse's
// scratch as the race card holds it (carreras.retirado, the one source of
// scratches).
struct FilaRemate : CaballoRemate {
    qlonglong id_carrera = 0;
};

// Reads the current record's nu_caballo, caballo, tabla1, mesa1, tabla2,
// mesa2, pote, invalidado and retirado.
void LeerCaballoRemate(const db::RecordsetPtr& rs, CaballoRemate& f);

// What the board shows of a race: its auction state (carreras.venta_rm of
// the race's first horse; a race without rows on the card is closed) and
// the centre's rows in horse-number order.
struct EstadoRemate {
    bool abierta = false;
    std::vector<FilaRemate> filas;
};

// A race's load for a centre.
struct CargaRemate {
    QDate fecha;                        // the business date (configuracion.fecha)
    std::optional<Monto> por_remate;    // the centre's percentage; none without its row
    std::optional<int> no_aut_3t;       // the centre's round-2 entry mode; none without its row
    EstadoRemate estado;
    bool creadas = false;               // this load created the centre's rows
};

// Loads race `carrera` of the racetrack on the business date for the
// centre, in at most five statements, whatever the number of horses:
//  - the business date and the centre's parameters;
//  - the centre's rows (the refresh read below);
//  - when there are none: one INSERT ... SELECT from the race card makes one
//    row per card row (bids 0, buyers empty, pot 0, scratch as on the card,
//    the centre's percentage, or porcentajeActual without its row); when
//    another workstation created them first, the unique key refuses the
//    insert and the rows it made are read; a race not on the card gets none;
//  - when there are: one UPDATE sets the centre's percentage on them and
//    empties the bids and buyers of the horses the card marks scratched.
// Raises db::DbError on any failure.
CargaRemate CargarRemate(const db::ConnectionPtr& conexion, int id_hipodromo, int carrera, int id_ch,
                         Monto porcentajeActual);

// The refresh read: one statement, the state and the centre's rows of a
// race (the rows' scratch from the race card). Writes nothing.
EstadoRemate LeerEstadoRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch);

// Whether the typed password is that of one of the centre's managers
// ("Gerente"): checked against each stored hash, never deciphered; a stored
// value that is no hash matches nothing. nullopt when the centre has no
// manager.
std::optional<bool> ClaveGerenteValida(const db::ConnectionPtr& conexion, int id_ch, const QString& clave);

// The percentage a centre takes: 0 to 100.
bool PorcentajeRemateValido(Monto porcentaje);

// Stores the centre's auction percentage and, when a race is shown, the
// percentage of the centre's rows of that race, in one transaction. False
// (nothing stored) when the centre has no row. Raises db::DbError with
// nothing stored on any failure.
bool CambiarPorcentajeRemate(const db::ConnectionPtr& conexion, int id_ch, Monto porcentaje,
                             const std::optional<ClaveCarrera>& carreraMostrada);

// The house buys every running horse of the centre's race: one UPDATE puts
// "casa" in both buyers of each row whose horse is neither scratched on the
// card nor invalidated, while the race's auction is open. Returns the rows
// changed (0 for a closed auction).
qlonglong ComprarTodosParaCasa(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch);

// The board's stores, each one statement on one centre's row of the race
// (by its key id_carrera, within the race and the centre) or, for the pot,
// on all of them. Each returns the rows it reached: 0 means the row is no
// longer there (an administrator deleted it). Raise db::DbError on failure.
//
// A round's bid (tanda 1: tabla1, 2: tabla2).
qlonglong GuardarPuja(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch, qlonglong id_carrera,
                      int tanda, Monto puja);
// A round's buyer (tanda 1: mesa1, 2: mesa2), as typed.
qlonglong GuardarComprador(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch,
                           qlonglong id_carrera, int tanda, const QString& comprador);
// The race's pot, on every row of the race for the centre.
qlonglong GuardarPote(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch, Monto pote);
// Takes the horse out of the board's auction: bids and house amount 0,
// both buyers "INV", invalidated.
qlonglong InvalidarCaballoRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch,
                                 qlonglong id_carrera);
// Puts an invalidated horse back: only the mark goes (bids and buyers stay
// as the invalidation left them until typed again).
qlonglong RestaurarCaballoRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int id_ch,
                                 qlonglong id_carrera);

// ---------------------------------------------------------------- the board's look-ups
// The business date (configuracion.fecha). Throws db::DbError.
QDate FechaNegocioRemate(const db::ConnectionPtr& conexion);
// The active racetracks with races on the business date, by name.
QStringList HipodromosDelDiaRemate(const db::ConnectionPtr& conexion);
// The races of a racetrack (by name) on the business date whose auction
// is open, in order.
std::vector<int> CarrerasAbiertasRemate(const db::ConnectionPtr& conexion, const QString& hipodromo);
// What a processing of the auction names by its boxes: the business date,
// the racetrack's key (none for an unknown name) and the centre's key
// (none for an unknown name). Throws db::DbError, also without a
// configuration row.
struct ClavesProcesoRemate {
    QDate fecha;
    std::optional<int> id_hipodromo;
    std::optional<int> id_ch;
};
ClavesProcesoRemate LeerClavesProcesoRemate(const db::ConnectionPtr& conexion, const QString& hipodromo,
                                            const QString& centro);
