// Scratching and reinstating a horse, with the refunds and marks it brings
// to the race's tickets of every centre.
//
// One transaction per action. It first locks the race's rows (FOR UPDATE):
// sales (which read the race rows with a share lock or insert through them)
// and another workstation's scratch of the same race wait until it ends,
// so every ticket it must change is already there and none comes after.
// Then it reads the minimum runners and valor_ganador fresh and changes
// everything set-based, through tickets/CambioBoleto for the tickets: the same
// number of statements for any number of tickets (at most 14).
//
// Scratch of horse N (status 0 -> 4 only; tickets at 1, 2, 3 never change):
//  - carreras.retirado = 1 (the sale refuses the horse, runners drop by one);
//  - for the auction (paraRemate, the box "Retirar Para Remate"): every
//    centre's auction row of N scratched, its bids and buyers wiped
//    (masterdata/CarrerasRemate); without it the auction rows stay as they are;
//  - win/place/show tickets on N: refund (win + place + showj) x
//    valor_ganador, sealed (llave6) by race and centre;
//  - per exotic game (exacta, trifecta, superfecta): with fewer runners left
//    than the game's minimum, every ticket of the game is refunded whole
//    (no marks, no seal); otherwise N is marked in the ret flags of the
//    combination rows and the tickets of one combination holding N are
//    refunded whole with their seal (the others get the refund of their
//    scratched part when the dividends are processed).
// Reinstatement of horse N (status 4 -> 0 only): retirado = 0 on the card
// and in every centre's auction rows of N, its
// win/place/show refunds undone, its ret marks cleared, and a ticket of one
// combination holding N back to 0 when all its horses run and its game has
// its minimum runners; else it stays refunded.
//
// A processed race (CarreraProcesada) is refused with nothing changed: its
// results must be cleared first.
#pragma once

#include "masterdata/Carreras.h"
#include "racecontrol/PanelCarrera.h"

ResultadoRetiro RetirarCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, int nu_caballo,
                               bool paraRemate = false);
ResultadoRetiro ReincorporarCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, int nu_caballo);

// Registers the two above as the race card's scratch procedure (the race
// card has no auction box: its scratch leaves the auction rows alone).
void RegistrarRetiroCaballos();
