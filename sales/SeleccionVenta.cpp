/*
 * Holds the fixed tables behind the racetrack, game and race selection, and the small lookups over
 * them. A button index leads through JuegoDeBoton to its game, whose number PiernasPick turns into
 * legs, and ColumnaPick turns legs into a column name. Indexes are checked before a table is read,
 * and nothing here changes after start.
 */
#include "sales/SeleccionVenta.h"

#include "platform/ui/Twips.h"

namespace {

// JuegoDeBoton indexes this table by position, so entry i must stay in place i and carry indice i.
const JuegoBoton kJuegos[10] = {
    {0, "Exacta", TipoJuego::Exacta, 0, 5},
    {1, "Trifecta", TipoJuego::Trifecta, 0, 6},
    {2, "Superfecta", TipoJuego::Superfecta, 0, 7},
    {3, "Pick 2", 4, 2, 8},
    {4, "Pick 3", 5, 3, 8},
    {5, "Pick 4", 6, 4, 8},
    {6, "Pick 5", 7, 5, 8},
    {7, "Pick 6", 8, 6, 8},
    {8, "", -1, 0, -1},
    {9, "WPS", TipoJuego::WPS, 0, 0},
};

// The window colour and window text of the system: white and black.
constexpr quint32 Ventana = 0x00FFFFFF;
constexpr quint32 TextoVentana = 0x00000000;

const ColoresNumero kNumeros[22] = {
    {0x000000FF, 0x00FFFFFF}, {Ventana, TextoVentana},   {0x00FF0000, 0x00FFFFFF}, {0x0000FFFF, TextoVentana},
    {0x0000FF00, 0x00000000}, {Ventana, 0x00000000},     {0x00000000, 0x00FFFFFF}, {0x000080FF, TextoVentana},
    {0x0080C0FF, TextoVentana}, {0x00808000, 0x00FFFFFF}, {0x00C000C0, 0x00FFFFFF}, {0x00808080, 0x00FFFFFF},
    {0x0000FF00, 0x00000000}, {0x000080FF, 0x00FFFFFF},  {0x000040C0, 0x00FFFFFF}, {0x00808080, 0x00FFFFFF},
    {0x00004080, 0x00FFFFFF}, {0x00400040, 0x00FFFFFF},  {0x00004000, 0x00FFFFFF}, {0x00000080, 0x00FFFFFF},
    {0x00FFFF80, TextoVentana}, {0x00FF8080, 0x00FFFFFF},
};

}  // namespace

const JuegoBoton* JuegoDeBoton(int indice)
{
    if (indice < 0 || indice > 9)
        return nullptr;
    return &kJuegos[indice];
}

int PiernasPick(int tipojuego)
{
    // Works because the pick games are numbered in a row: Pick 3 is game 5, and 5 - 2 gives 3
    // legs.
    return tipojuego >= TipoJuego::Pick2 && tipojuego <= TipoJuego::Pick6 ? tipojuego - 2 : 0;
}

QString ColumnaPick(int piernas)
{
    static const char* const kColumnas[5] = {"ventap2", "ventap3", "ventap4", "ventap5", "ventap6"};
    if (piernas < 2 || piernas > 6)
        return {};
    return QString::fromLatin1(kColumnas[piernas - 2]);
}

int MinutosParaPartida(const QTime& servidor, const QTime& partida)
{
    // Seconds are dropped before subtracting, so 10:30:59 to 10:31:00 counts as 1 minute.
    const int s = servidor.hour() * 60 + servidor.minute();
    const int p = partida.hour() * 60 + partida.minute();
    return p - s;
}

ColoresNumero ColoresFilaNumero(int fila)
{
    if (fila < 0 || fila > 21)
        return {Ventana, TextoVentana};
    const ColoresNumero& c = kNumeros[fila];
    // The background is kept as listed; only the text colour can be replaced.
    return {c.fondo, ui::readableOn(c.fondo, c.texto)};
}
