// The settlement of an auction race, without the database: from one
// centre's rows of a race and its winners, the bids and commission of each
// tanda, the prize, the house's share and gain, and what each buyer owes.
//
// The house's share follows one rule wherever a race is settled (the
// auction window's reports and the administration's "Procesar Remate"):
//  - a tanda with a positive net pays its net plus a share of the pot, the
//    pot divided equally among the n tandas with a positive net (a negative
//    pot lowers both shares alike); a tanda without net pays nothing;
//  - what a tanda pays goes to its buyers of the winning horses, in equal
//    parts when two horses dead-heat (win2);
//  - the house (CompradorCasa: "casa", "CASA", "Casa", "999") keeps the
//    parts of the winning horses it bought; where the house holds a
//    participation in a winning horse's purchase (tablacasa), it keeps that
//    share of the horse's parts instead.
// A row wins by its horse number (nu_caballo), never by its place in the
// list. An invalidated winner without dead heat gives its place to the
// second horse (segundolugar).
#pragma once

#include "core/Monto.h"

#include <QString>

#include <optional>
#include <vector>

// A centre's auction row of a horse: the bids and buyers of both tandas,
// the pot and the horse's marks, as the board shows them and the
// settlement reads them.
struct CaballoRemate {
    int nu_caballo = 0;
    QString caballo;
    Monto tabla1;
    QString mesa1;
    Monto tabla2;
    QString mesa2;
    Monto pote;          // the pot carried into the race (every row the same)
    bool invalidado = false;
    bool retirado = false;
};

// The row as the settlement reads it.
struct FilaLiquidacion : CaballoRemate {
    Monto porcentaje;    // the centre's percentage, 12,5 is 12,5 %
    Monto tablacasa;     // the house's participation in the horse's purchase
};

// The result of a race as its auction rows hold it.
struct GanadoresRemate {
    int win = 0;            // 0: no result yet
    int win2 = 0;           // the dead-heat winner; 0: none
    int segundolugar = 0;   // takes an invalidated winner's place
};

// The buyer table of a race: one entry per distinct buyer text (compared
// exactly), in order of first appearance, with the sum of its bids and the
// horses it bought: "(1)" or "(2)" (the tanda) and the horse's name, the
// items joined by " :  ". Empty buyer texts are no buyers; "INV" and "RET"
// are. No slot limit.
struct CompradorRemate {
    QString comprador;
    Monto monto;
    QString caballos;
};
std::vector<CompradorRemate> TablaCompradores(const std::vector<FilaLiquidacion>& filas);

// The first row of a running horse (neither invalidated nor scratched)
// without a tanda-1 bid; nothing when every running horse has one.
std::optional<int> FilaEnBlanco(const std::vector<FilaLiquidacion>& filas);
inline const QString MensajeCaballosEnBlanco =
    QStringLiteral("No se puede dejar caballos en blanco en la tabla grande,verifique la informacion");
// The numbers of the running horses without a tanda-1 bid, "5, 6, 7";
// empty when every running horse has one.
QString CaballosEnBlanco(const std::vector<FilaLiquidacion>& filas);

struct LiquidacionRemate {
    Monto t1, t2;          // bids of each tanda ("MONTO JUGADO")
    Monto c1, c2;          // commission of each tanda
    Monto n1, n2;          // net of each tanda ("MONTO A REPARTIR")
    Monto pote;
    Monto premio;          // n1 + n2 + pote
    Monto b1, b2;          // bids of each tanda bought by the house
    Monto monto_casa;      // the house's share ("MONTO CASA")
    Monto ganancia;        // (c1 - b1) + (c2 - b2) - pote + monto_casa
    Monto cab_casa;        // what the house's buyer texts bought ("CAB CASA")
    Monto total_deudores;  // what every other buyer owes
    int ganador = 0;       // the final winner ("CABALLO GANADOR")
    int ganador2 = 0;      // the dead-heat winner, 0 without one
    std::vector<CompradorRemate> compradores;
    // Why the race cannot be settled (nothing may be written then); empty
    // when it was.
    QString rechazo;
    bool liquidada() const { return rechazo.isEmpty(); }
};

// Settles one centre's race. Refused, with the reason in `rechazo`, when
// the share would divide by zero (a result but no tanda with a positive
// net, a winner without its row, a participation on a horse without bids)
// or when the prize is below zero (a pot more negative than the nets).
// Without a result (win 0) the house's share is 0.
LiquidacionRemate LiquidarRemate(const std::vector<FilaLiquidacion>& filas, const GanadoresRemate& ganadores);
