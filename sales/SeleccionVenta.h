// What the sales window's racetrack, game and race selection rest on, kept
// apart from the window: the games of the game buttons, the pick sale flag
// of each pick, the minutes to post and the colours of the selection.
#pragma once

#include "core/Apariencia.h"

#include <QString>
#include <QTime>
#include <QtGlobal>

// The game being entered in the sales window (its `tipojuego`).
namespace TipoJuego {
constexpr int WPS = 0;
constexpr int Exacta = 1;
constexpr int Trifecta = 2;
constexpr int Superfecta = 3;
constexpr int Pick2 = 4;
constexpr int Pick6 = 8;
}  // namespace TipoJuego

// One game button Bton_Juegos(i).
struct JuegoBoton {
    int indice;           // index of the button
    const char* caption;  // its caption ("" for button 8)
    int tipojuego;        // -1: the button has no game
    int piernas;          // legs of a pick, 0 otherwise
    int campoCarrera;     // race field Text_datos_V1(k) of the game's frame, -1 none
};

// The game of button i (0 to 9); nullptr outside that range.
const JuegoBoton* JuegoDeBoton(int indice);

// Legs of a pick game (tipojuego 4 to 8: 2 to 6); 0 for any other game.
int PiernasPick(int tipojuego);

// The sale flag column of a pick of L legs ("ventap2" to "ventap6"), from a
// fixed table; the empty text outside 2 to 6.
QString ColumnaPick(int piernas);

// Whole minutes from the server time to a post time, both cut to hours and
// minutes; negative once the post time has passed.
int MinutosParaPartida(const QTime& servidor, const QTime& partida);

// Colours of the selection (&H00BBGGRR).
namespace ColorVenta {
constexpr quint32 Fondo = 0x00400040;           // window, frames, race button text
constexpr quint32 Blanco = 0x00FFFFFF;
constexpr quint32 Negro = 0x00000000;
constexpr quint32 Amarillo = 0x0000FFFF;        // chosen racetrack or game, first unit price
constexpr quint32 Rojo = 0x000000FF;            // race closed, horse scratched
constexpr quint32 TextoEnRojo = Negro;          // white does not read on that red
constexpr quint32 Hipodromo = 0x00FAE7C9;       // racetrack button not chosen
constexpr quint32 Juego = GrisBoton;           // game button not chosen
constexpr quint32 Plata = 0x00C0C0C0;           // selection box of a running horse, price not chosen
constexpr quint32 SinCaballo = 0x00400040;      // selection box without a horse
constexpr quint32 ListaConFoco = 0x0080FFFF;    // racetrack list while focused
constexpr quint32 MarcoWps = 0x009D730F;
constexpr quint32 CampoJuego = 0x00F3B54B;      // race fields of the game frames
constexpr quint32 Monto = 0x00733D11;
}  // namespace ColorVenta

// The colours (background, text) of row r (0 to 21) of the horse number
// column: the background of horse number r + 1's colours, and its text
// colour where that reads on it, else black or white.
struct ColoresNumero {
    quint32 fondo;
    quint32 texto;
};
ColoresNumero ColoresFilaNumero(int fila);
