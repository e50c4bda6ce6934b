// The auction board's model, without a window or a server: what a typed bid
// or pot the board takes, the totals as bids, pot and percentage change,
// the pot rounding, what a refresh may change, and the memory every board
// window of the run shares.
#include "auction/TableroRemate.h"

#include <gtest/gtest.h>

namespace {

Monto M(const char* texto) { return *Monto::DeTexto(QString::fromUtf8(texto)); }
QString T(const char* texto) { return QString::fromUtf8(texto); }

// A board at `porcentaje` whose round-1 bids are `tanda1` from row 0 on,
// every cell taken as stored.
TableroRemate Tablero(const char* porcentaje, std::initializer_list<const char*> tanda1 = {},
                      std::initializer_list<const char*> tanda2 = {}, const char* pote = "")
{
    TableroRemate t;
    t.ponerPorcentaje(M(porcentaje));
    int i = 0;
    for (const char* p : tanda1)
        t.fijar(CeldaTablero::Puja(1, i++), T(p));
    i = 0;
    for (const char* p : tanda2)
        t.fijar(CeldaTablero::Puja(2, i++), T(p));
    t.fijar(CeldaTablero::Pote(), T(pote));
    return t;
}

TEST(TableroRemateTest, ATypedBidOrPotIsTakenOrRefusedWithItsReason)
{
    const struct {
        const char* caso;
        bool pote;
        const char* texto;
        const char* monto;  // nullptr: refused
        const char* dice;   // a part of the refusal
    } casos[] = {
        {"a whole bid", false, "1500", "1500", nullptr},
        {"a bid with cents", false, "1500,5", "1500,50", nullptr},
        {"an empty bid is none", false, "", "0", nullptr},
        {"letters", false, "12abc", nullptr, "\"12abc\" NO ES UN MONTO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL. NO SE GUARDÓ"},
        {"three decimals", false, "10,555", nullptr, "TIENE MÁS DE DOS DECIMALES"},
        {"beyond an amount", false, "10000000000000", nullptr, "ES MÁS DE LO QUE ADMITE UNA PUJA: LA MAYOR ES"},
        {"a pot below zero", true, "-250", "-250", nullptr},
        {"a pot that is no amount", true, "x", nullptr, "ESCRIBA SOLO CIFRAS, UNA COMA DECIMAL Y EL SIGNO - DELANTE. NO SE GUARDÓ EL POTE"},
        {"a pot beyond an amount, below", true, "-10000000000000", nullptr, "ES MENOS DE LO QUE ADMITE EL POTE: EL MENOR ES"},
        {"a pot with three decimals", true, "1,001", nullptr, "NO SE GUARDÓ EL POTE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TableroRemate t = Tablero("10", {"100"});
        const CeldaTablero celda = c.pote ? CeldaTablero::Pote() : CeldaTablero::Puja(1, 3);
        t.escribir(celda, T(c.texto));
        const auto a = t.aceptar(celda);
        if (c.monto) {
            ASSERT_TRUE(a.monto.has_value()) << a.aviso.toStdString();
            EXPECT_EQ(*a.monto, M(c.monto));
            EXPECT_TRUE(a.aviso.isEmpty());
        } else {
            EXPECT_FALSE(a.monto.has_value());
            EXPECT_TRUE(a.aviso.contains(T(c.dice))) << a.aviso.toStdString();
        }
    }
}

TEST(TableroRemateTest, AChangedBidOrPotTheTotalsCannotHoldIsRefusedAStoredOneIsNot)
{
    // Two bids near the largest amount: each holds, their sum does not.
    const char* casi = "900000000000";
    TableroRemate t = Tablero("0", {casi});
    t.escribir(CeldaTablero::Puja(1, 1), T(casi));
    auto a = t.aceptar(CeldaTablero::Puja(1, 1));
    EXPECT_FALSE(a.monto.has_value());
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("LOS TOTALES DEL TABLERO PASARÍAN DE"))) << a.aviso.toStdString();
    // The same texts as stored (another workstation's bids) are taken.
    t.fijar(CeldaTablero::Puja(1, 1), T(casi));
    EXPECT_TRUE(t.aceptar(CeldaTablero::Puja(1, 1)).monto.has_value());
    // A pot that would pass the board total.
    TableroRemate p = Tablero("0", {casi});
    p.escribir(CeldaTablero::Pote(), T(casi));
    a = p.aceptar(CeldaTablero::Pote());
    EXPECT_FALSE(a.monto.has_value());
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("CON EL POTE \"900000000000\" EL TOTAL DEL TABLERO PASARÍA DE")))
        << a.aviso.toStdString();
}

TEST(TableroRemateTest, TheTotalsFollowTheBidsThePotAndThePercentageExactly)
{
    const struct {
        const char* porcentaje;
        std::initializer_list<const char*> tanda1, tanda2;
        const char* pote;
        const char* total1;
        const char* total2;
        const char* tablero;
        const char* redondo1;  // round 1 after a percentage change
    } casos[] = {
        // A round no bid of which was ever put shows no total yet.
        {"10", {}, {}, "", "", "", "$0,00", "0"},
        {"10", {"1000", "505"}, {"500"}, "300", "1354,5", "450", "$2.104,50", "1355"},
        {"12,5", {"1000", "505"}, {}, "0", "1316,88", "", "$1.316,88", "1317"},
        {"33,33", {"100", "100", "100"}, {"100"}, "-50", "200,01", "66,67", "$216,68", "200"},
        {"0", {"0,05", "0,05"}, {}, "", "0,1", "", "$0,10", "0"},
        {"12,5", {"0,05", "0,05"}, {}, "", "0,09", "", "$0,09", "0"},
        {"100", {"5000"}, {"70"}, "10", "0", "0", "$10,00", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("at ") + c.porcentaje + "%, total " + c.tablero);
        TableroRemate t = Tablero(c.porcentaje, c.tanda1, c.tanda2, c.pote);
        EXPECT_EQ(t.total(1), T(c.total1));
        EXPECT_EQ(t.total(2), T(c.total2));
        EXPECT_EQ(t.totalTablero(), T(c.tablero));
        t.calcularRedondeado(1);
        EXPECT_EQ(t.total(1), T(c.redondo1));
    }
}

TEST(TableroRemateTest, ATotalKeepsItsTextWhileABidCannotBeReadAndFollowsTypingAtOnce)
{
    TableroRemate t = Tablero("10", {"1000"});
    ASSERT_EQ(t.total(1), QStringLiteral("900"));
    t.escribir(CeldaTablero::Puja(1, 1), QStringLiteral("5x"));
    EXPECT_EQ(t.total(1), QStringLiteral("900")) << "a text that is no amount leaves the total";
    t.escribir(CeldaTablero::Puja(1, 1), QStringLiteral("500"));
    EXPECT_EQ(t.total(1), QStringLiteral("1350"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$1.350,00"));
    t.escribir(CeldaTablero::Pote(), QStringLiteral("150"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$1.500,00"));
    // Typed, not stored: the stored text stays.
    EXPECT_EQ(t.guardado(CeldaTablero::Puja(1, 1)), QString());
    EXPECT_EQ(t.guardado(CeldaTablero::Pote()), QString());
    // A percentage change recomputes nothing until the rounded totals.
    t.ponerPorcentaje(M("12,5"));
    EXPECT_EQ(t.total(1), QStringLiteral("1350"));
    t.calcularRedondeado(1);
    EXPECT_EQ(t.total(1), QStringLiteral("1313"));  // 1312,5 to the nearest whole, half up
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$1.463,00"));
}

TEST(TableroRemateTest, ThePotRoundingGivesThePotThatMakesTheFinalAmount)
{
    const struct {
        std::initializer_list<const char*> tanda1, tanda2;
        const char* final;
        const char* pote;  // nullptr: none can be made
    } casos[] = {
        {{"1000", "505"}, {"500"}, "2000", "195,5"},
        {{"1000"}, {}, "500", "-400"},
        {{}, {}, "0", "0"},
        {{"1000"}, {}, "-999999999999", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.final);
        const TableroRemate t = Tablero("10", c.tanda1, c.tanda2);
        const auto pote = t.poteParaFinal(M(c.final));
        if (!c.pote) {
            EXPECT_FALSE(pote.has_value());
            continue;
        }
        ASSERT_TRUE(pote.has_value());
        EXPECT_EQ(*pote, M(c.pote));
    }
}

TEST(TableroRemateTest, ARefreshChangesOnlyCellsThatHoldNoChangeAndAreNotBeingTyped)
{
    const struct {
        const char* caso;
        const char* tecleado;  // nullptr: the cell shows its stored "100"
        bool conFoco;
        const char* nuevo;
        bool toma;
        const char* guardado;  // the stored text afterwards
    } casos[] = {
        {"a stored cell takes the new value", nullptr, false, "250", true, "100"},
        {"a stored cell being typed in keeps it", nullptr, true, "250", false, "100"},
        {"a changed cell keeps its change", "300", false, "250", false, "100"},
        {"a changed cell that shows the new value is stored", "250", false, "250", false, "250"},
        {"a focused cell that shows the new value is stored", "250", true, "250", false, "250"},
        {"the same value changes nothing", nullptr, false, "100", false, "100"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TableroRemate t = Tablero("10", {"100"});
        const CeldaTablero celda = CeldaTablero::Puja(1, 0);
        if (c.tecleado)
            t.escribir(celda, T(c.tecleado));
        t.marcar(celda, TableroRemate::EstadoCelda::NoGuardada);
        EXPECT_EQ(t.refrescar(celda, T(c.nuevo), c.conFoco), c.toma);
        EXPECT_EQ(t.guardado(celda), T(c.guardado));
        if (t.texto(celda) == T(c.nuevo))
            EXPECT_EQ(t.estado(celda), TableroRemate::EstadoCelda::Guardada) << "a cell that shows what is stored";
        else
            EXPECT_EQ(t.estado(celda), TableroRemate::EstadoCelda::NoGuardada);
    }
}

TEST(TableroRemateTest, AFailedStoreIsMarkedOnceAndAStoreThatWentThroughIsTheStoredText)
{
    TableroRemate t = Tablero("10", {"100"});
    const CeldaTablero c = CeldaTablero::Comprador(2, 4);
    t.escribir(c, QStringLiteral("mesa 9"));
    EXPECT_TRUE(t.marcar(c, TableroRemate::EstadoCelda::NoGuardada)) << "the first failure is told";
    EXPECT_FALSE(t.marcar(c, TableroRemate::EstadoCelda::NoGuardada)) << "a second one is not";
    t.guardada(c, QStringLiteral("mesa 9"));
    EXPECT_EQ(t.guardado(c), QStringLiteral("mesa 9"));
    EXPECT_EQ(t.estado(c), TableroRemate::EstadoCelda::Guardada);
    t.limpiar();
    EXPECT_EQ(t.texto(c), QString());
    EXPECT_EQ(t.guardado(c), QString());
    EXPECT_EQ(t.total(1), QStringLiteral("0"));
}

TEST(TableroRemateTest, ALoadShowsTheFirstSixteenRowsAndThePotAsStored)
{
    EstadoRemate e;
    for (int i = 0; i < 18; ++i) {
        FilaRemate f;
        f.tabla1 = Monto::Unidades(100 * (i + 1));
        f.tabla2 = i == 0 ? Monto() : Monto::Centimos(5050);
        f.mesa1 = QStringLiteral("mesa %1").arg(i);
        f.mesa2 = QStringLiteral("casa");
        f.pote = Monto::Unidades(75);
        e.filas.push_back(f);
    }
    TableroRemate t = Tablero("10");
    t.cargar(e);
    EXPECT_EQ(t.texto(CeldaTablero::Puja(1, 15)), QStringLiteral("1600"));
    EXPECT_EQ(t.texto(CeldaTablero::Puja(2, 0)), QString()) << "no bid is an empty cell";
    EXPECT_EQ(t.texto(CeldaTablero::Puja(2, 1)), QStringLiteral("50,5"));
    EXPECT_EQ(t.guardado(CeldaTablero::Comprador(1, 3)), QStringLiteral("mesa 3"));
    EXPECT_EQ(t.texto(CeldaTablero::Pote()), QStringLiteral("75"));
    // Round 1: 100 + ... + 1600 = 13600 less 10 %; round 2: 15 x 50,50 less 10 %.
    EXPECT_EQ(t.total(1), QStringLiteral("12240"));
    EXPECT_EQ(t.total(2), QStringLiteral("681,75"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$12.996,75"));
}

TEST(TableroRemateTest, BoardsSharingTheRunsMemoryShareTheRace)
{
    auto memoria = std::make_shared<MemoriaTablero>();
    TableroRemate uno(memoria), otro(memoria), aparte;
    uno.valores().carreraremate = 4;
    uno.valores().idhipodromoremate = 7;
    EXPECT_EQ(otro.valores().carreraremate, 4);
    EXPECT_EQ(otro.valores().idhipodromoremate, 7);
    EXPECT_EQ(aparte.valores().carreraremate, 0);
    EXPECT_EQ(aparte.valores().idhipodromoremate, 0);
}

}  // namespace
