// The pick 2 to pick 6 results without the window: the fixed table of the
// five games (their boxes, legs, game code, combination table, sale flag,
// dividend and cap columns, texts), which is the only source of the table
// and column names written; the per-race view of a pick's sale flags and
// their opening and closing; the result entry with its prizes; the reset.
//
// PrepararPick makes every check that needs no race row before anything is
// written (one statement: the business date, the racetrack and its class's
// caps): the races (whole numbers, the last first + legs - 1, as the sale
// writes it), the winners (whole numbers: "5.5" is refused, never read as
// 5), the dividend and its base, the racetrack, the caps row, the centre.
//
// ProcesarPick is one transaction: it locks the rows of the pick's races,
// checks that every typed winner runs in its leg's race, then writes
// set-based, the same statements for any number of tickets and rows:
//  - div_pickN of the last race and one log row in confirmaciones_piks;
//  - ver on the pick's combination rows (of the centre): 1 where every leg
//    entered so far (legs 1 to k with winners, no later leg typed) holds
//    one of its winners, 0 elsewhere;
//  - every ticket of the pick (of the centre) in status 0 or 1, from its
//    count of marked rows without a scratch mark: once every leg has
//    winners, a ticket with such rows gets status 1, cobrado = count x
//    monto x dividend / aptas rounded once to the cent (halves away from
//    zero), then capped when the cap is above 0, llave3 of the dividend,
//    llave6 first race & centre; any other goes back to status 0, cobrado
//    0, llave3 0. Paid tickets (2) and refunds (3, 4) never change.
//
// LimpiarPick is one transaction too: the pick's tickets in status 0 or 1
// back to 0 without prize or llave3, and the pick's marks to 0.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"
#include "results/Resultados.h"
#include "core/EscrituraVerificada.h"

#include <QColor>
#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace picks_results {

constexpr int NumPicks = 5;
constexpr int MaxPiernas = 6;
constexpr int GanadoresPorPierna = 4;
// id_tipojuego of the pick games in juegos.
constexpr int TipoJuegoPick = 3;

// One pick game: pick 2 to pick 6.
struct MiembroPick {
    int piernas;
    const char* juego;          // the game's text in juegos and the panel: "PICK2"
    const char* bandera;        // sale flag column of carreras: ventap2
    const char* dividendo;      // dividend column of carreras: div_pick2
    const char* tope;           // cap column of hipodromos_reglas: pick2
    int casillas;               // boxes of the result frame: 11, 15, 19, 23, 27
    int casillaFinal;           // the last race's box: 6 in pick 2, 1 otherwise
    int casillaDividendo;       // 5, 14, 18, 22, 26
    std::array<int, MaxPiernas> casillaPierna;  // first winner box of each leg

    int id_juego() const;       // 5 to 9
    QString tabla() const;      // ma_pks2 to ma_pks6
    QString nombre() const { return QString::fromLatin1(juego); }
    QString mensajeCarrera() const;   // "DEBE COLOCAR UN Nº CARRERA VALIDO PARA EL PICK2"
    QString mensajeCaballo() const;   // "DEBE COLOCAR UN Nº CABALLO VALIDO PARA EL PICK2"
    QString mensajeProcesada() const; // "PICK2 PROCESADA CON EXITO"
    QString mensajeLimpiada() const;  // "PICK2 LIMPIADA  CON EXITO", "PICK3 LIMPIADO CON EXITO"
};
// The five games in order (index 0 is pick 2).
const std::array<MiembroPick, NumPicks>& MiembrosPick();
const MiembroPick& MiembroDePiernas(int piernas);
// The member of a game text ("PICK2" .. "PICK6", exact); none for any other.
const MiembroPick* MiembroDeJuego(const QString& juego);

namespace TextosPicks {
inline const QString SinJuego = QStringLiteral("DEBE SELECCIONAR UN JUEGO");
inline const QString Titulo = QStringLiteral("CONFIRMACION DE LA EXACTA");
inline const QString MasDe18 = QStringLiteral("SOLO SE MUESTRAN LAS PRIMERAS 18 CARRERAS");
}  // namespace TextosPicks

// The texts of the pick games of juegos (id_tipojuego TipoJuegoPick), as
// the panel's game box lists them. One statement.
std::vector<QString> JuegosPick(const db::ConnectionPtr& conexion);

// ---------------------------------------------------------------- per-race view

struct BanderaPick {
    int carrera = 0;
    bool abierta = true;  // flag not 0 (an empty flag reads open)
};
// The distinct (race, flag) pairs of the pick on that date and racetrack,
// in race order. One statement.
std::vector<BanderaPick> LeerBanderasPick(const db::ConnectionPtr& conexion, const MiembroPick& m,
                                          const QDate& fecha, int id_hipodromo);
// Opens or closes the pick on every row of the races named, in one UPDATE.
// Returns the rows changed.
qlonglong FijarBanderasPick(const db::ConnectionPtr& conexion, const MiembroPick& m, const QDate& fecha,
                            int id_hipodromo, const std::vector<int>& carreras, bool abrir);

// ---------------------------------------------------------------- result entry

// The winners text of the log: the four slots of each leg joined by " , ",
// the legs by " /  ", then every ", 0" removed and then every pair of
// blanks, scanning from the left.
QString TextoGanadores(const std::vector<std::array<int, GanadoresPorPierna>>& piernas);

// What the frame holds when "Procesar Carrera" is pressed.
struct EntradaPick {
    int piernas = 2;
    std::vector<QString> casillas;  // Text_DatosP.. (0 .. casillas - 1)
    QString base;                   // Combo_Factor(3 .. 7)
    QString hipodromo;              // Combo_Hipodromo
    QString hipico;                 // Combo_Hipicos
};

// A pick ready to be processed.
struct ResultadoPick {
    int piernas = 2;
    int inicio = 0, fin = 0;        // first and last race
    QDate fecha;                    // business date
    int id_hipodromo = 0;
    std::optional<int> id_ch;       // one centre, or every centre
    Dividendo dividendo;            // per unit, after its base
    Monto tope;                     // 0 or less: no limit
    std::vector<std::array<int, GanadoresPorPierna>> ganadores;  // per leg, 0 = empty slot
    int piernasMarcadas = 0;        // legs 1..k with winners and no later leg typed; else 0
    bool completa = false;          // every leg has winners: the press pays
};

struct PreparacionPick {
    std::optional<Rechazo> rechazo;
    ResultadoPick pick;
    bool procesada = false;  // never asked: every press replaces the last
};
PreparacionPick PrepararPick(const db::ConnectionPtr& conexion, const EntradaPick& e,
                             const std::vector<CentroHipico>& centros);

struct ProcesadoPick {
    std::optional<Rechazo> rechazo;  // a winner that does not run in its leg
    qlonglong boletos = 0;           // tickets of status 0 and 1 written
    Desenlace desenlace = Desenlace::Hecho;  // not done or not known: the fields above are empty
    QString error;
};
// The press leaves its mark in the transaction; a lost reply is settled by
// looking it up (ProcesarConMarca).
ProcesadoPick ProcesarPick(const db::ConnectionPtr& conexion, const ResultadoPick& r, qlonglong id_usuario);

// ---------------------------------------------------------------- reset

struct PickCarreras {
    int piernas = 2;
    int inicio = 0, fin = 0;
    QDate fecha;
    int id_hipodromo = 0;
};
struct PreparacionLimpiezaPick {
    std::optional<Rechazo> rechazo;
    PickCarreras pick;
};
// The races (the member's race message) and the racetrack ("DEBE
// SELECCIONAR UN HIPODROMO"), with the business date. One statement.
PreparacionLimpiezaPick PrepararLimpiezaPick(const db::ConnectionPtr& conexion, int piernas, const QString& inicio,
                                             const QString& fin, const QString& hipodromo);
// One transaction: the pick's tickets in status 0 or 1 (every centre)
// back to status 0, cobrado 0, llave3 and llave4 0; the pick's marks 0.
// After a lost reply the pick is read again (PickSinResultados): no mark
// and no winner to pay left means the reset stands.
ResultadoEscritura LimpiarPick(const db::ConnectionPtr& conexion, const PickCarreras& p);
// Whether the pick holds no result: no ver mark on its rows and none of
// its tickets a winner to pay. One statement.
bool PickSinResultados(const db::ConnectionPtr& conexion, const PickCarreras& p);
// The reply to a reset was lost and could not be checked.
QString LimpiezaPickDesconocida(const MiembroPick& m);
// The question asked before a reset, naming the pick, its races and the
// racetrack: "¿DESEA LIMPIAR EL PICK4 DE LAS CARRERAS 3 A 6 DE LA RINCONADA?".
QString PreguntaLimpiarPick(const MiembroPick& m, const PickCarreras& p, const QString& hipodromo);

}  // namespace picks_results
