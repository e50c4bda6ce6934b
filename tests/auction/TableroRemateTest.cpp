// The auction board's model, without a window or a server: what a typed bid
// or pot the board takes, the totals (only what is stored) as bids, pot and
// percentage change, the rows without a horse, the rows' states, the pot
// rounding, what a refresh changes (two boards on one race), and the memory
// every board window of the run shares.
#include "auction/TableroRemate.h"

#include <gtest/gtest.h>

namespace {

Monto M(const char* texto) { return *Monto::DeTexto(QString::fromUtf8(texto)); }
QString T(const char* texto) { return QString::fromUtf8(texto); }

// A race of `caballos` horses (keys 101, 102...) as stored: round-1 bids
// `tanda1` from the first horse on, round 2 `tanda2`, the pot.
EstadoRemate Carrera(int caballos, std::initializer_list<const char*> tanda1 = {},
                     std::initializer_list<const char*> tanda2 = {}, const char* pote = "")
{
    EstadoRemate e;
    e.abierta = true;
    for (int i = 0; i < caballos; ++i) {
        FilaRemate f;
        f.id_carrera = 101 + i;
        f.nu_caballo = i + 1;
        f.caballo = QStringLiteral("CABALLO %1").arg(i + 1);
        f.pote = *pote ? M(pote) : Monto();
        e.filas.push_back(f);
    }
    auto i = e.filas.begin();
    for (const char* p : tanda1)
        (i++)->tabla1 = *p ? M(p) : Monto();
    i = e.filas.begin();
    for (const char* p : tanda2)
        (i++)->tabla2 = *p ? M(p) : Monto();
    return e;
}

// A board at `porcentaje` showing a race of 16 horses as Carrera stores it.
TableroRemate Tablero(const char* porcentaje, std::initializer_list<const char*> tanda1 = {},
                      std::initializer_list<const char*> tanda2 = {}, const char* pote = "")
{
    TableroRemate t;
    t.ponerPorcentaje(M(porcentaje));
    t.cargar(Carrera(TableroRemate::N, tanda1, tanda2, pote));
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
    TableroRemate t = Tablero("0", {casi, "95,2"});
    t.escribir(CeldaTablero::Puja(1, 1), T(casi));
    auto a = t.aceptar(CeldaTablero::Puja(1, 1));
    EXPECT_FALSE(a.monto.has_value());
    EXPECT_TRUE(a.aviso.contains(QStringLiteral("LOS TOTALES DEL TABLERO PASARÍAN DE"))) << a.aviso.toStdString();
    // While it is refused the totals show what is stored.
    EXPECT_EQ(t.total(1), QStringLiteral("900000000095,2"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$900.000.000.095,20"));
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
        // An empty board.
        {"10", {}, {}, "", "0", "0", "$0,00", "0"},
        {"10", {"1000", "505"}, {"500"}, "300", "1354,5", "450", "$2.104,50", "1355"},
        {"12,5", {"1000", "505"}, {}, "0", "1316,88", "0", "$1.316,88", "1317"},
        {"33,33", {"100", "100", "100"}, {"100"}, "-50", "200,01", "66,67", "$216,68", "200"},
        {"0", {"0,05", "0,05"}, {}, "", "0,1", "0", "$0,10", "0"},
        {"12,5", {"0,05", "0,05"}, {}, "", "0,09", "0", "$0,09", "0"},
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

TEST(TableroRemateTest, TheTotalsCountOnlyWhatIsStoredNeverWhatACellShows)
{
    TableroRemate t = Tablero("10", {"1000"});
    ASSERT_EQ(t.total(1), QStringLiteral("900"));
    // Typed, not stored: the totals stay.
    EXPECT_TRUE(t.escribir(CeldaTablero::Puja(1, 1), QStringLiteral("500")));
    EXPECT_TRUE(t.escribir(CeldaTablero::Pote(), QStringLiteral("150")));
    EXPECT_EQ(t.texto(CeldaTablero::Puja(1, 1)), QStringLiteral("500"));
    EXPECT_EQ(t.total(1), QStringLiteral("900"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$900,00"));
    // A store that failed counts nothing either.
    t.marcar(CeldaTablero::Puja(1, 1), TableroRemate::EstadoCelda::NoGuardada);
    EXPECT_EQ(t.total(1), QStringLiteral("900"));
    // Stored: counted.
    t.guardada(CeldaTablero::Puja(1, 1), QStringLiteral("500"));
    EXPECT_EQ(t.total(1), QStringLiteral("1350"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$1.350,00"));
    t.guardada(CeldaTablero::Pote(), QStringLiteral("150"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$1.500,00"));
    // A text that is no amount, typed over a stored bid: the stored one counts.
    t.escribir(CeldaTablero::Puja(1, 1), QStringLiteral("5x"));
    EXPECT_EQ(t.total(1), QStringLiteral("1350"));
    EXPECT_EQ(t.montoGuardado(CeldaTablero::Puja(1, 1)), M("500"));
    // A percentage change recomputes nothing until the rounded totals.
    t.ponerPorcentaje(M("12,5"));
    EXPECT_EQ(t.total(1), QStringLiteral("1350"));
    t.calcularRedondeado(1);
    EXPECT_EQ(t.total(1), QStringLiteral("1313"));  // 1312,5 to the nearest whole, half up
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$1.463,00"));
    // A stored change of round 1 leaves round 2's rounded total.
    t.guardada(CeldaTablero::Puja(2, 0), QStringLiteral("100,5"));
    t.calcularRedondeado(2);
    EXPECT_EQ(t.total(2), QStringLiteral("88"));  // 87,94
    t.guardada(CeldaTablero::Puja(1, 2), QStringLiteral("100"));
    EXPECT_EQ(t.total(1), QStringLiteral("1400"));
    EXPECT_EQ(t.total(2), QStringLiteral("88"));
}

TEST(TableroRemateTest, ARowWithoutAHorseTakesNoEntryAndCountsNothing)
{
    // Seven horses: rows 7 to 15 hold none.
    TableroRemate t;
    t.ponerPorcentaje(M("0"));
    t.cargar(Carrera(7, {"100", "85"}, {"148"}));
    ASSERT_EQ(t.total(1), QStringLiteral("185"));
    ASSERT_EQ(t.total(2), QStringLiteral("148"));
    EXPECT_TRUE(t.conCaballo(6));
    for (int i = 7; i < TableroRemate::N; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(t.conCaballo(i));
        for (const CeldaTablero c : {CeldaTablero::Puja(1, i), CeldaTablero::Comprador(1, i), CeldaTablero::Puja(2, i),
                                     CeldaTablero::Comprador(2, i)}) {
            EXPECT_FALSE(t.tomaEntrada(c));
            EXPECT_FALSE(t.escribir(c, QStringLiteral("172")));
            EXPECT_EQ(t.texto(c), QString());
        }
    }
    // The totals count the horses' stored bids only.
    EXPECT_EQ(t.total(1), QStringLiteral("185"));
    EXPECT_EQ(t.total(2), QStringLiteral("148"));
    EXPECT_EQ(t.totalTablero(), QStringLiteral("$333,00"));
    // A refresh keeps them empty.
    t.refrescar(Carrera(7, {"100", "85"}, {"148"}));
    EXPECT_EQ(t.texto(CeldaTablero::Puja(1, 8)), QString());
    EXPECT_EQ(t.total(1), QStringLiteral("185"));
    // The horses' rows and the pot take entry.
    EXPECT_TRUE(t.escribir(CeldaTablero::Puja(1, 6), QStringLiteral("15")));
    EXPECT_TRUE(t.escribir(CeldaTablero::Pote(), QStringLiteral("15")));
}

TEST(TableroRemateTest, TheRowsStateLivesInTheModelAndAScratchedOrInvalidatedRowCountsNothing)
{
    EstadoRemate e = Carrera(6, {"100", "200", "300", "400", "500", "600"}, {"10", "20", "30", "40", "50", "60"});
    for (auto& f : e.filas) {
        f.mesa1 = QStringLiteral("ana");
        f.mesa2 = QStringLiteral("Casa");
    }
    e.filas[2].invalidado = true;
    // Horse 4 scratched on the card: read before the load emptied its row.
    e.filas[3].retirado = true;
    e.filas[3].invalidado = true;
    TableroRemate t;
    t.ponerPorcentaje(M("0"));
    t.cargar(e);
    EXPECT_TRUE(t.fila(2).invalidado);
    EXPECT_FALSE(t.fila(2).retirado);
    EXPECT_TRUE(t.fuera(2));
    EXPECT_TRUE(t.fila(3).retirado);
    EXPECT_FALSE(t.fila(3).invalidado) << "the scratch takes the invalidated mark's place";
    EXPECT_EQ(t.fila(3).nu_caballo, 4);
    EXPECT_EQ(t.fila(3).caballo, QStringLiteral("CABALLO 4"));
    EXPECT_EQ(t.texto(CeldaTablero::Puja(1, 3)), QString());
    EXPECT_EQ(t.texto(CeldaTablero::Comprador(2, 3)), QString());
    EXPECT_FALSE(t.casa(2, 3));
    EXPECT_TRUE(t.casa(2, 0));
    EXPECT_FALSE(t.casa(1, 0));
    EXPECT_EQ(t.total(1), QStringLiteral("1700"));  // 2100 without horse 4's 400
    EXPECT_EQ(t.total(2), QStringLiteral("170"));
    EXPECT_FALSE(t.fuera(0));

    // Invalidated on this board: bids empty, buyers "INV", as stored.
    t.invalidar(0);
    EXPECT_TRUE(t.fila(0).invalidado);
    EXPECT_EQ(t.texto(CeldaTablero::Puja(1, 0)), QString());
    EXPECT_EQ(t.texto(CeldaTablero::Comprador(1, 0)), QStringLiteral("INV"));
    EXPECT_EQ(t.guardado(CeldaTablero::Comprador(2, 0)), QStringLiteral("INV"));
    EXPECT_EQ(t.total(1), QStringLiteral("1600"));
    t.restaurar(0);
    EXPECT_FALSE(t.fila(0).invalidado);
    EXPECT_EQ(t.texto(CeldaTablero::Comprador(1, 0)), QStringLiteral("INV"));

    // A refresh: race control scratched horse 5 (its row zeroed, "RET"),
    // reinstated horse 4, another board invalidated horse 2.
    EstadoRemate r = e;
    r.filas[0].tabla1 = r.filas[0].tabla2 = Monto();
    r.filas[0].mesa1 = r.filas[0].mesa2 = QStringLiteral("INV");
    r.filas[3].retirado = false;
    r.filas[3].invalidado = false;
    r.filas[3].tabla1 = r.filas[3].tabla2 = Monto();
    r.filas[3].mesa1 = r.filas[3].mesa2 = QString();
    r.filas[4].retirado = true;
    r.filas[4].tabla1 = r.filas[4].tabla2 = Monto();
    r.filas[4].mesa1 = r.filas[4].mesa2 = QStringLiteral("RET");
    r.filas[1].invalidado = true;
    r.filas[1].tabla1 = r.filas[1].tabla2 = Monto();
    r.filas[1].mesa1 = r.filas[1].mesa2 = QStringLiteral("INV");
    t.refrescar(r);
    EXPECT_TRUE(t.fila(1).invalidado);
    EXPECT_EQ(t.texto(CeldaTablero::Comprador(1, 1)), QStringLiteral("INV"));
    EXPECT_FALSE(t.fila(3).retirado);
    EXPECT_FALSE(t.fuera(3));
    EXPECT_TRUE(t.fila(4).retirado);
    EXPECT_EQ(t.texto(CeldaTablero::Comprador(1, 4)), QString()) << "a scratched row's buyers show empty";
    EXPECT_EQ(t.texto(CeldaTablero::Puja(1, 4)), QString());
    // Round 1: horse 3 (invalidated, its stored 300 kept) and horse 6.
    EXPECT_EQ(t.total(1), QStringLiteral("900"));
}

TEST(TableroRemateTest, TwoBoardsOnOneRaceEachShowTheOthersStoreAtTheNextRefresh)
{
    // Seven horses; round 1 stored 100 and 85 (185), round 2 148 less
    // nothing; board A's operator sits in horse 7's empty round-1 bid.
    EstadoRemate e = Carrera(7, {"100", "85"}, {"148"});
    TableroRemate a, b;
    for (TableroRemate* t : {&a, &b}) {
        t->ponerPorcentaje(M("0"));
        t->cargar(e);
    }
    const CeldaTablero caballo7 = CeldaTablero::Puja(1, 6), caballo6 = CeldaTablero::Puja(1, 5);
    // A board stores a round-1 bid it took: the server then holds it.
    const auto guardar = [&e](TableroRemate& t, CeldaTablero c, const char* puja) {
        t.escribir(c, T(puja));
        const auto monto = t.aceptar(c).monto;
        ASSERT_TRUE(monto.has_value());
        EXPECT_NE(*monto, t.montoGuardado(c)) << "a change of this board's";
        t.guardada(c, T(puja));
        e.filas[static_cast<std::size_t>(c.fila)].tabla1 = *monto;
    };

    // B bids 15 on horse 7 and stores it.
    guardar(b, caballo7, "15");
    EXPECT_EQ(b.total(1), QStringLiteral("200"));

    // A's refresh shows it there, and counts it.
    a.refrescar(e);
    EXPECT_EQ(a.texto(caballo7), QStringLiteral("15"));
    EXPECT_EQ(a.total(1), QStringLiteral("200"));
    EXPECT_EQ(a.totalTablero(), QStringLiteral("$348,00"));

    // A types 40 on horse 6 (not stored yet) while B stores 20 there: A's
    // cell keeps what is typed, A's totals show what is stored.
    a.escribir(caballo6, QStringLiteral("40"));
    guardar(b, caballo6, "20");
    a.refrescar(e);
    EXPECT_EQ(a.texto(caballo6), QStringLiteral("40"));
    EXPECT_EQ(a.guardado(caballo6), QStringLiteral("20"));
    EXPECT_EQ(a.total(1), QStringLiteral("220"));
    // A leaves it: 40 differs from what is stored, it is A's change to store.
    guardar(a, caballo6, "40");
    EXPECT_EQ(a.total(1), QStringLiteral("240"));
    b.refrescar(e);
    EXPECT_EQ(b.texto(caballo6), QStringLiteral("40"));
    EXPECT_EQ(b.total(1), QStringLiteral("240"));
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

TEST(TableroRemateTest, ARefreshChangesEveryCellThatHoldsNoChangeAndCountsWhatIsStored)
{
    const struct {
        const char* caso;
        const char* tecleado;  // nullptr: the cell shows its stored "100"
        bool fallida;          // the typed text's store failed
        const char* nuevo;
        const char* muestra;   // the cell's text afterwards
        bool guardada;         // the cell marked stored afterwards
        const char* total;     // round 1, stored 100 and 50 at 10 %
    } casos[] = {
        {"a stored cell takes the new value", nullptr, false, "250", "250", true, "270"},
        {"a changed cell keeps its change", "300", false, "250", "300", true, "270"},
        {"a cell whose store failed keeps its text", "300", true, "250", "300", false, "270"},
        {"a changed cell that shows the new value is stored", "250", true, "250", "250", true, "270"},
        {"the same value changes nothing", nullptr, false, "100", "100", true, "135"},
        {"a bid taken away", nullptr, false, "", "", true, "45"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TableroRemate t = Tablero("10", {"100", "50"});
        const CeldaTablero celda = CeldaTablero::Puja(1, 0);
        if (c.tecleado)
            t.escribir(celda, T(c.tecleado));
        if (c.fallida)
            t.marcar(celda, TableroRemate::EstadoCelda::NoGuardada);
        t.refrescar(celda, T(c.nuevo));
        EXPECT_EQ(t.texto(celda), T(c.muestra));
        EXPECT_EQ(t.guardado(celda), T(c.nuevo)) << "what is stored";
        EXPECT_EQ(t.estado(celda) == TableroRemate::EstadoCelda::Guardada, c.guardada);
        EXPECT_EQ(t.total(1), T(c.total));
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
