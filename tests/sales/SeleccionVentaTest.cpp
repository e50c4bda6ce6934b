// The sales window's selection rules that need no window: minutes to post,
// the games of the game buttons, the pick sale flags, the number colours.
#include "sales/SeleccionVenta.h"

#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

namespace {

TEST(SeleccionVenta, MinutesToPostCountWholeMinutesOfBothTimes)
{
    // Each time is cut to its minute before subtracting: 14:20:59 counts as 860 and 14:35 as 875,
    // giving 15, where whole minutes of the exact difference would give 14. A post time already
    // passed gives a negative number.
    struct Caso {
        QTime servidor, partida;
        int minutos;
    } casos[] = {
        {QTime(14, 20, 59), QTime(14, 35, 0), 15},  // the server's seconds are dropped
        {QTime(14, 40, 0), QTime(14, 35, 0), -5},   // post time passed
        {QTime(14, 35, 30), QTime(14, 35, 0), 0},
        {QTime(9, 5, 0), QTime(13, 0, 0), 235},
        {QTime(0, 0, 0), QTime(23, 59, 0), 1439},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MinutosParaPartida(c.servidor, c.partida), c.minutos)
            << c.servidor.toString().toStdString() << " -> " << c.partida.toString().toStdString();
}

TEST(SeleccionVenta, GameButtonsAndPickFlags)
{
    // Button order is not game order: button 9 is game 0, and buttons 0 to 7 are games 1 to 8. The
    // picks share field 8 and differ in their legs, so button 3 has 2 legs and reads ventap2.
    // Button 8 has an entry, but with no caption and game -1.
    struct Caso {
        int boton;
        const char* caption;
        int tipojuego, piernas, campo;
        const char* columna;
    } casos[] = {
        {9, "WPS", 0, 0, 0, ""},           {0, "Exacta", 1, 0, 5, ""},      {1, "Trifecta", 2, 0, 6, ""},
        {2, "Superfecta", 3, 0, 7, ""},    {3, "Pick 2", 4, 2, 8, "ventap2"}, {4, "Pick 3", 5, 3, 8, "ventap3"},
        {5, "Pick 4", 6, 4, 8, "ventap4"}, {6, "Pick 5", 7, 5, 8, "ventap5"}, {7, "Pick 6", 8, 6, 8, "ventap6"},
        {8, "", -1, 0, -1, ""},
    };
    for (const auto& c : casos) {
        const JuegoBoton* j = JuegoDeBoton(c.boton);
        // Fatal, since the checks below dereference the pointer.
        ASSERT_NE(j, nullptr) << c.boton;
        EXPECT_STREQ(j->caption, c.caption) << c.boton;
        EXPECT_EQ(j->tipojuego, c.tipojuego) << c.boton;
        EXPECT_EQ(j->piernas, c.piernas) << c.boton;
        EXPECT_EQ(j->campoCarrera, c.campo) << c.boton;
        EXPECT_EQ(ColumnaPick(j->piernas), QString::fromLatin1(c.columna)) << c.boton;
        // Button 8 is skipped because -1 is not a game to ask the legs of.
        if (j->tipojuego >= 0) {
            EXPECT_EQ(PiernasPick(j->tipojuego), c.piernas) << c.boton;
        }
    }
    EXPECT_EQ(JuegoDeBoton(-1), nullptr);
    EXPECT_EQ(JuegoDeBoton(10), nullptr);
    // Only 2 to 6 legs have a flag column; the numbers on either side give an empty name.
    EXPECT_EQ(ColumnaPick(1), QString());
    EXPECT_EQ(ColumnaPick(7), QString());
    EXPECT_EQ(PiernasPick(9), 0);
}

TEST(SeleccionVenta, NumberColumnWearsTheColoursOfTheHorseNumber)
{
    // Where the number's own text colour does not read on its ground (red,
    // grey, orange, light blue), black does.
    struct Caso {
        int fila;
        quint32 fondo, texto;
    } casos[] = {
        {0, 0x000000FF, 0x00000000},  {1, 0x00FFFFFF, 0x00000000},  {2, 0x00FF0000, 0x00FFFFFF},
        {3, 0x0000FFFF, 0x00000000},  {6, 0x00000000, 0x00FFFFFF},  {11, 0x00808080, 0x00000000},
        {13, 0x000080FF, 0x00000000}, {14, 0x000040C0, 0x00FFFFFF}, {17, 0x00400040, 0x00FFFFFF},
        {20, 0x00FFFF80, 0x00000000}, {21, 0x00FF8080, 0x00000000},
    };
    for (const auto& c : casos) {
        const ColoresNumero n = ColoresFilaNumero(c.fila);
        EXPECT_EQ(n.fondo, c.fondo) << "row " << c.fila;
        EXPECT_EQ(n.texto, c.texto) << "row " << c.fila;
    }
}

TEST(SeleccionVenta, EveryNumberOfTheColumnReadsOnItsGround)
{
    // The table above fixes exact colours for eleven rows; this covers all 22, so a changed colour
    // in any other row must still keep the minimum contrast.
    for (int fila = 0; fila < 22; ++fila) {
        const ColoresNumero n = ColoresFilaNumero(fila);
        EXPECT_GE(ui::contrast(ui::colorBgr(n.texto), ui::colorBgr(n.fondo)), ui::MinimumTextContrast) << "row " << fila;
    }
}

}  // namespace
