// The exacta, trifecta and superfecta dividends of a race without the
// window: one procedure for the three games over the fixed table of the
// games (their boxes, dividend and cap columns, combination table), which
// is the only source of the table and column names it writes.
//
// PrepararExotica makes every check before anything is written (two
// statements): the dividend and its base, the racetrack and its class's
// caps, the race number, the game's place boxes, no horse in two places,
// the centre, every typed horse runs and is not scratched, the race's
// win/place/show results are stored and the game's boxes of places 1 to 3
// are the stored finishing order.
//
// ProcesarExotica is one transaction that locks the race's rows, checks
// them again and then writes set-based, the same statements for any number
// of tickets and combination rows:
//  - the game's dividend per unit (the superfecta also the fourth place);
//  - ver on the race's combination rows of the game (of the centre):
//    1 where every position holds the horse of its place or its dead heat,
//    0 elsewhere, so the marks of an earlier processing never stay;
//  - every ticket of the race and game (of the centre) in status 0 or 1,
//    from its counts of winning and scratched rows:
//      winner:   status 1, cobrado = capped prize + refund, llave3 of the
//                dividend, llave6 race & centre;
//      scratched rows only: status 4, cobrado = refund, llave3 0, llave6;
//      neither:  status 0, cobrado 0, llave3 0 (an earlier prize undone);
//    prize = winning rows x monto x dividend / aptas, refund = scratched
//    rows x monto / aptas, each rounded once to the cent (halves away from
//    zero); a cap of 0 or less is no limit and limits the prize only.
//    Paid tickets (2, 3) and a scratch's refunds (4) never change; a
//    refund an earlier processing made (4, reembolso_resultado 1) is
//    worked out again, and the refunds of this one carry that mark.
#pragma once

#include "results/Resultados.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace TextosResultados {
// A dividend that is a number, but whose value per unit under its base the
// column cannot keep: 'EL DIVIDENDO "1,2345" CON BASE 2 TIENE MÁS DE 4
// DECIMALES POR UNIDAD', or '... ES DEMASIADO GRANDE: A LO SUMO 10 CIFRAS
// ANTES DE LA COMA POR UNIDAD'.
QString DividendoPorUnidadNoValido(const QString& dividendo, const QString& base, bool muyGrande);
inline const QString SinResultadosWPS =
    QStringLiteral("DEBE PROCESAR PRIMERO LOS RESULTADOS DE LA CARRERA (PROCESAR DIV.)");
inline const QString OrdenNoCoincide = QStringLiteral("EL ORDEN NO COINCIDE CON LA CARRERA PROCESADA");
inline const QString TituloExotica = QStringLiteral("CONFIRMACION DE LA EXACTA");
}  // namespace TextosResultados

enum class JuegoExotico { Exacta = 0, Trifecta = 1, Superfecta = 2 };
constexpr int NumJuegosExoticos = 3;

// A dividend and its base as the exotic and pick results read them: the
// dividend per unit, or the refusal (a dividend of 0 or less, a base of 0,
// a base not listed, a dividend that is no number, with why: MotivoNumero,
// or one finer than four decimals per unit or too large, with why:
// DividendoPorUnidadNoValido), in that order.
std::optional<Rechazo> LeerDividendoConBase(const QString& dividendo, const QString& base, Dividendo& d);

namespace exoticas {
struct Juego;
}
// A game's sale table entry (positions, game code, combination table), its
// dividend column of carreras and its name as the messages spell it.
const exoticas::Juego& JuegoDeExotica(JuegoExotico j);
QString ColumnaDividendoExotica(JuegoExotico j);  // "div_exacta"
QString NombreExotica(JuegoExotico j);            // "EXACTA"

// What the window needs of a game: its horse-box text and its confirmation.
QString TextoCaballoExotica(JuegoExotico j);   // "DEBE COLOCAR UN Nº CABALLO VALIDO PARA LA EXACTA"
QString ConfirmacionExotica(JuegoExotico j);   // "EXACTA PROCESADA CON EXITO"
QString NombreExoticaConArticulo(JuegoExotico j);      // "LA EXACTA"

// What the panel holds when a game's button is pressed.
struct EntradaExotica {
    JuegoExotico juego = JuegoExotico::Exacta;
    QString dividendo;  // Text_divExoticas(g)
    QString base;       // Combo_Factor(g)
    QString hipodromo;  // Combo_Hipodromo
    QString hipico;     // Combo_Hipicos
    CasillasResultado casillas;
};

// A game of a race ready to be processed.
struct ExoticaCarrera {
    JuegoExotico juego = JuegoExotico::Exacta;
    CarreraAdmin carrera;
    std::optional<int> id_ch;       // one centre, or every centre
    Dividendo dividendo;            // per unit staked
    Monto tope;                     // 0 or less: no limit
    std::array<int, 4> caballos{};  // horse of each place (0 past the game's)
    std::array<int, 4> empates{};   // its dead heat, or 0
};

struct PreparacionExotica {
    std::optional<Rechazo> rechazo;
    ExoticaCarrera exotica;
    bool procesada = false;  // the game of this race was processed before: ask first
};
PreparacionExotica PrepararExotica(const db::ConnectionPtr& conexion, const EntradaExotica& e,
                                   const std::vector<CentroHipico>& centros);

struct ProcesadoExotica {
    std::optional<Rechazo> rechazo;  // the race changed since the checks
    qlonglong boletos = 0;           // tickets of status 0 and 1 written
    Desenlace desenlace = Desenlace::Hecho;  // not done or not known: the fields above are empty
    QString error;
};
// The press leaves its mark in the transaction; a lost reply is settled by
// looking it up (ProcesarConMarca).
ProcesadoExotica ProcesarExotica(const db::ConnectionPtr& conexion, const ExoticaCarrera& r);
