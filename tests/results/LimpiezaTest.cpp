// "Limpiar Carrera" undoes every result of a race: a race processed in
// every game is reset, another horse scratched and the race processed
// with another order, each ticket then checked against a recomputation of
// its own here; a cut connection after any packet, and a window paying a
// winner while the race is reset.
#include "ExoticasComun.h"

#include "cashier/Cobro.h"
#include "racecontrol/RetiroCaballo.h"
#include "results/LimpiezaCarrera.h"
#include "tickets/CambioBoleto.h"
#include "support/Concurrencia.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <algorithm>
#include <set>

using namespace resultados;
using testing_support::FaultProxy;
namespace T = TextosResultados;

namespace {

constexpr JuegoExotico kJuegos[] = {JuegoExotico::Exacta, JuegoExotico::Trifecta, JuegoExotico::Superfecta};
constexpr int kSegundoRetirado = 8;

// Cents, halves away from zero, of num / den (both positive).
qlonglong centimos(qlonglong num, qlonglong den) { return (2 * num + den) / (2 * den); }

// An order of finish: the horses of each place (a dead heat: two).
using Llegada = std::array<std::set<int>, 4>;

// The order typed into the panel, with the win/place/show dividends per 2
// units and the exotic dividends per unit (base 1).
struct Resultado {
    std::map<int, QString> casillas;
    Llegada orden;
    std::array<const char*, 3> exoticas;
};
const Resultado kViejo = {{{0, "5"}, {1, "4"}, {2, "6.40"}, {3, "4,45"}, {4, "3"}, {5, "2"}, {6, "3,33"},
                           {7, "2,5"}, {8, "3"}, {9, "2,2"}, {10, "5"}},
                          {{{4}, {2}, {3}, {5}}},
                          {"10", "20", "30"}};
// 1 first, 3 and 5 in a dead heat for second, 2 third, 7 fourth.
const Resultado kNuevo = {{{0, "5"}, {1, "1"}, {2, "9,20"}, {3, "4"}, {4, "3"}, {5, "3"}, {6, "5"}, {7, "3,20"},
                           {15, "5"}, {16, "6"}, {17, "4"}, {8, "2"}, {9, "2,2"}, {10, "7"}},
                          {{{1}, {3, 5}, {2}, {7}}},
                          {"7,35", "25,5", "33,3"}};

// What a ticket should hold.
struct Esperado {
    EstadoBoleto estatus;
    qlonglong cobrado;  // cents
};

// A win/place/show ticket under the new order, from its stakes (cents)
// and the dividends typed per 2 units, the win part capped at 20 (the
// class's cap; place and show have none); a scratched horse's ticket is a
// refund of its stakes (valor_ganador 1).
Esperado EsperadoWPS(int caballo, qlonglong win, qlonglong place, qlonglong show)
{
    if (caballo == kRetirado || caballo == kSegundoRetirado)
        return {EstadoBoleto::ReembolsoPorPagar, win + place + show};
    // Per unit in ten-thousandths: the typed dividend / 2.
    struct Dividendos {
        qlonglong win, place, show;
    };
    const std::map<int, Dividendos> pagan = {
        {1, {46000, 20000, 15000}}, {3, {0, 25000, 16000}}, {5, {0, 30000, 20000}}, {2, {0, 0, 11000}}};
    const auto d = pagan.find(caballo);
    if (d == pagan.end())
        return {EstadoBoleto::Vendido, 0};
    const qlonglong partes = std::min(centimos(win * d->second.win, 10000), qlonglong{2000}) +
                             centimos(place * d->second.place, 10000) + centimos(show * d->second.show, 10000);
    return partes > 0 ? Esperado{EstadoBoleto::GanadorPorPagar, partes} : Esperado{EstadoBoleto::Vendido, 0};
}

// An exotic ticket of 2.00 a combination under the new order, from its
// combinations: a single combination with a scratched horse is the
// scratch's whole refund; otherwise winning rows pay rows x amount x
// dividend / combinations and scratched rows give back their part, each
// rounded once.
Esperado EsperadoExotico(int posiciones, const std::vector<std::vector<int>>& filas, qlonglong dividendo10000)
{
    const auto retirada = [&](const std::vector<int>& f) {
        return std::any_of(f.begin(), f.begin() + posiciones,
                           [](int c) { return c == kRetirado || c == kSegundoRetirado; });
    };
    const qlonglong aptas = static_cast<qlonglong>(filas.size());
    const qlonglong monto = 200 * aptas;
    if (aptas == 1 && retirada(filas[0]))
        return {EstadoBoleto::ReembolsoPorPagar, monto};
    qlonglong ganadoras = 0, retiradas = 0;
    for (const auto& f : filas) {
        if (retirada(f)) {
            ++retiradas;
            continue;
        }
        bool gana = true;
        for (int k = 0; k < posiciones; ++k)
            gana = gana && kNuevo.orden[k].count(f[k]) > 0;
        ganadoras += gana;
    }
    const qlonglong reembolso = centimos(retiradas * monto, aptas);
    if (ganadoras > 0)
        return {EstadoBoleto::GanadorPorPagar, centimos(ganadoras * monto * dividendo10000, aptas * 10000) + reembolso};
    if (retiradas > 0)
        return {EstadoBoleto::ReembolsoPorPagar, reembolso};
    return {EstadoBoleto::Vendido, 0};
}

class LimpiezaTest : public ExoticasFixture {
protected:
    void SetUp() override
    {
        ExoticasFixture::SetUp();
        SinResultado();
    }

    static CarreraAdmin carrera() { return {kCarrera, kFecha, kIdNorte}; }

    static void retirar(int caballo)
    {
        ASSERT_EQ(RetirarCaballo(conn(), carrera(), caballo), ResultadoRetiro::Hecho);
    }

    // The whole race processed through the panel: win/place/show, then the
    // three exotic games.
    void procesar(MarcoResultados& m, const Resultado& r)
    {
        teclear(m, r.casillas);
        d.clear();
        d.answer(ui::Answer::Yes);
        m.Boton_procesar_Click();
        ASSERT_EQ(d.messages().back().text, T::Procesada) << d.summary().toStdString();
        for (JuegoExotico j : kJuegos) {
            const int g = static_cast<int>(j);
            m.Text_divExoticas[g]->setText(QString::fromLatin1(r.exoticas[g]));
            m.Combo_Factor[g]->setEditText(QStringLiteral("1"));
            d.clear();
            d.answer(ui::Answer::Yes);
            pulsar(m, j);
            ASSERT_EQ(d.messages().back().text, ConfirmacionExotica(j)) << d.summary().toStdString();
        }
    }
};

// The combinations of the test's tickets, cut to the game's positions.
struct BoletoExotico {
    const char* nombre;
    std::vector<std::vector<int>> filas;
};
const std::vector<BoletoExotico> kBoletos = {
    {"old straight winner", {{4, 2, 3, 5}}},
    {"new winner, both rows of the dead heat", {{1, 3, 2, 7}, {1, 5, 2, 7}}},
    {"old winner with a scratched row", {{4, 2, 3, 5}, {6, 2, 3, 5}}},
    {"old processing's refund, new winner", {{6, 2, 3, 5}, {1, 3, 2, 7}}},
    {"single combination of the first scratch", {{6, 1, 3, 2}}},
    {"single combination of the second scratch", {{8, 1, 3, 2}}},
    {"new winner with a row of the second scratch", {{1, 3, 2, 7}, {8, 3, 2, 7}}},
    {"second scratch's row and a loser", {{8, 4, 3, 5}, {2, 4, 3, 5}}},
    {"loser", {{2, 1, 3, 5}}},
};

TEST_F(LimpiezaTest, AResetRaceIsScratchedAndProcessedAgainAsARecomputationOfTheNewOrderSays)
{
    // Tickets of every game at two centres, and win/place/show tickets.
    std::map<std::pair<int, size_t>, qlonglong> exoticos;  // (game, ticket) -> code
    std::map<int, qlonglong> pagadosExoticos;              // game -> the old winner paid
    for (JuegoExotico j : kJuegos) {
        const int P = JuegoDe(j).posiciones;
        for (size_t i = 0; i < kBoletos.size(); ++i) {
            std::vector<std::vector<int>> filas;
            for (auto f : kBoletos[i].filas) {
                f.resize(P);
                filas.push_back(f);
            }
            exoticos[{static_cast<int>(j), i}] = exotica(j, filas, 1 + static_cast<int>(i % 2));
        }
        pagadosExoticos[static_cast<int>(j)] = exotica(j, {Orden(P)}, 2);
    }
    struct WPS {
        int caballo;
        const char *win, *place, *show;
    };
    const std::vector<WPS> apuestas = {{4, "5", "0", "0"}, {1, "5", "2", "1"}, {5, "0", "3", "2"},
                                       {2, "0", "0", "4"}, {6, "3", "0", "0"}, {8, "2", "1", "0"}};
    std::vector<qlonglong> wps;
    for (size_t i = 0; i < apuestas.size(); ++i)
        wps.push_back(boleto({.id_ch = 1 + static_cast<int>(i % 2), .caballo = apuestas[i].caballo,
                              .win = apuestas[i].win, .place = apuestas[i].place, .showj = apuestas[i].show}));
    const qlonglong wpsPagado = boleto({.id_ch = 1, .caballo = 4, .win = "1"});

    // Horse 6 scratched, the race processed in every game on the old order,
    // its old winners paid at a window.
    retirar(kRetirado);
    MarcoResultados& m = abrir();
    procesar(m, kViejo);
    if (HasFatalFailure())
        return;
    const auto pagar = [&](const db::ConnectionPtr& c, PrefijoBoleto tabla, qlonglong clave) {
        return CambiarBoleto(c, tabla, clave, PorPagar(), CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha));
    };
    ASSERT_EQ(pagar(conn(), PrefijoBoleto::Principal, wpsPagado), 1);
    std::map<qlonglong, FilaExotica> pagados;
    for (const auto& [g, codigo] : pagadosExoticos) {
        const qlonglong clave = scalar(QStringLiteral("select id_exotica from ma_exoticas where nu_boleto=?"), {codigo}).toLongLong();
        ASSERT_EQ(pagar(conn(), PrefijoBoleto::Exoticas, clave), 1);
        pagados[codigo] = filaExotica(codigo);
    }
    const Fila wpsPagadoAntes = fila(wpsPagado);
    ASSERT_EQ(filaExotica(exoticos[{0, 3}]).estatus, Codigo(EstadoBoleto::ReembolsoPorPagar))
        << "the old processing refunded the scratched row";
    std::map<qlonglong, FilaExotica> primerRetiro;
    for (JuegoExotico j : kJuegos)
        primerRetiro[exoticos[{static_cast<int>(j), 4}]] = filaExotica(exoticos[{static_cast<int>(j), 4}]);

    // The reset names every game with results; after it the race is no
    // longer processed.
    d.clear();
    d.answer(ui::Answer::Yes);
    m.BtnLimpiar_Click();
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("¿DESEA LIMPIAR LA CARRERA 5 DE PRUEBA NORTE?\r"
                                                   "SE BORRAN LOS RESULTADOS DE: WIN/PLACE/SHOW, EXACTA, "
                                                   "TRIFECTA, SUPERFECTA"));
    EXPECT_EQ(d.messages()[1].text, T::Limpiada);
    EXPECT_FALSE(CarreraProcesada(conn(), carrera()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_exoticas where estatus in (1, 4) and "
                                   "reembolso_resultado <> 0")),
              0);
    for (const char* t : {"ma_exactas_det", "ma_trifecta_det", "ma_sf_det"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where ver <> 0").arg(QString::fromLatin1(t))), 0) << t;

    // Another horse scratched, the race processed with another order.
    retirar(kSegundoRetirado);
    procesar(m, kNuevo);
    if (HasFatalFailure())
        return;

    const qlonglong dividendos[] = {73500, 255000, 333000};
    for (JuegoExotico j : kJuegos) {
        const int g = static_cast<int>(j);
        const int P = JuegoDe(j).posiciones;
        for (size_t i = 0; i < kBoletos.size(); ++i) {
            SCOPED_TRACE(std::string(kBoletos[i].nombre) + " of game " + std::to_string(g));
            std::vector<std::vector<int>> filas = kBoletos[i].filas;
            for (auto& f : filas)
                f.resize(P);
            const Esperado e = EsperadoExotico(P, filas, dividendos[g]);
            const FilaExotica f = filaExotica(exoticos[{g, i}]);
            EXPECT_EQ(f.estatus, Codigo(e.estatus));
            EXPECT_EQ(f.cobrado, Monto::Centimos(e.cobrado));
        }
        // The first scratch's refund kept its seal through the reset.
        const qlonglong unica = exoticos[{g, 4}];
        EXPECT_EQ(filaExotica(unica).llave6, primerRetiro[unica].llave6);
    }
    for (size_t i = 0; i < apuestas.size(); ++i) {
        SCOPED_TRACE("win/place/show on horse " + std::to_string(apuestas[i].caballo));
        const Esperado e = EsperadoWPS(apuestas[i].caballo, M(apuestas[i].win).centimos(),
                                       M(apuestas[i].place).centimos(), M(apuestas[i].show).centimos());
        EXPECT_EQ(fila(wps[i]).estatus, Codigo(e.estatus));
        EXPECT_EQ(fila(wps[i]).cobrado, Monto::Centimos(e.cobrado));
    }

    // The paid winners were paid once: unchanged, and never payable again.
    EXPECT_EQ(fila(wpsPagado).estatus, Codigo(EstadoBoleto::GanadorPagado));
    EXPECT_EQ(fila(wpsPagado).cobrado, wpsPagadoAntes.cobrado);
    EXPECT_EQ(pagar(conn(), PrefijoBoleto::Principal, wpsPagado), 0);
    for (const auto& [codigo, antes] : pagados) {
        const FilaExotica f = filaExotica(codigo);
        EXPECT_EQ(f.estatus, Codigo(EstadoBoleto::GanadorPagado));
        EXPECT_EQ(f.cobrado, antes.cobrado);
        EXPECT_EQ(f.llave6, antes.llave6);
        EXPECT_EQ(CambiarBoletoPorCodigo(conn(), LeerCodigoBoleto(QString::number(codigo)).value(), PorPagar(),
                                         CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha)),
                  0);
    }
}

TEST_F(LimpiezaTest, TheQuestionNamesOnlyTheGamesWithResultsAndNoChangesNothing)
{
    const qlonglong ganador = exotica(JuegoExotico::Exacta, {{4, 2}});
    MarcoResultados& m = abrir();
    teclear(m, kViejo.casillas);
    m.Boton_procesar_Click();
    m.Text_divExoticas[0]->setText(QStringLiteral("10"));
    pulsar(m, JuegoExotico::Exacta);
    ASSERT_EQ(filaExotica(ganador).estatus, Codigo(EstadoBoleto::GanadorPorPagar));
    const QString antes = fotoExoticas();
    d.clear();
    d.answer(ui::Answer::No);
    m.BtnLimpiar_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("¿DESEA LIMPIAR LA CARRERA 5 DE PRUEBA NORTE?\r"
                                                   "SE BORRAN LOS RESULTADOS DE: WIN/PLACE/SHOW, EXACTA"));
    EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(fotoExoticas(), antes);

    d.clear();
    d.answer(ui::Answer::Yes);
    m.BtnLimpiar_Click();
    EXPECT_EQ(filaExotica(ganador).estatus, Codigo(EstadoBoleto::Vendido));
    d.clear();
    d.answer(ui::Answer::No);
    m.BtnLimpiar_Click();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("¿DESEA LIMPIAR LA CARRERA 5 DE PRUEBA NORTE?\r"
                                                   "LA CARRERA NO TIENE RESULTADOS PROCESADOS"));
}

class LimpiezaConcurrenciaTest : public LimpiezaTest {
protected:
    static db::ConnectionPtr otra()
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    }
};

TEST_F(LimpiezaConcurrenciaTest, ACutAfterAnyPacketIsToldAsTheDatabaseHoldsIt)
{
    for (int i = 0; i < 2; ++i) {
        boleto({.id_ch = 1 + i, .caballo = 4, .win = "5"});
        boleto({.id_ch = 1 + i, .caballo = 6, .win = "2"});
        for (JuegoExotico j : kJuegos) {
            const int P = JuegoDe(j).posiciones;
            exotica(j, {Orden(P)}, 1 + i);
            exotica(j, {Orden(P, {6}), Orden(P, {1})}, 1 + i);
        }
    }
    retirar(kRetirado);
    MarcoResultados& m = abrir();
    procesar(m, kViejo);
    if (HasFatalFailure())
        return;
    const testing_support::CopiaTablas copia(
        conn(), {QStringLiteral("ma_principal"), QStringLiteral("ma_exoticas"), QStringLiteral("ma_exactas_det"),
                 QStringLiteral("ma_trifecta_det"), QStringLiteral("ma_sf_det"), QStringLiteral("carreras")});
    const QString antes = fotoExoticas();

    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const testing_support::DesenlacesCortados dichos = testing_support::CortarEnCadaPaqueteDiciendo(
        proxy, testing_support::RestaurarPreparando([&] { copia.restaurar(); }, [&] { LimpiarCarrera(c, carrera()); }),
        [&] { return LimpiarCarrera(c, carrera()).desenlace; }, [&] { return fotoExoticas(); }, antes);
    EXPECT_GT(dichos.noHechos, 0);
    EXPECT_GT(dichos.hechos, 0) << "a lost reply to a reset that stands is told done";
}

TEST_F(LimpiezaConcurrenciaTest, AResetAndAWindowPayingAWinnerAtOnceOneActsAndThePaidTicketNeverChanges)
{
    int pagoPrimero = 0, limpiezaPrimero = 0;
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        SCOPED_TRACE(vuelta);
        SetUp();
        const qlonglong codigo = exotica(JuegoExotico::Exacta, {{4, 2}});
        MarcoResultados& m = abrir();
        teclear(m, kViejo.casillas);
        m.Boton_procesar_Click();
        m.Text_divExoticas[0]->setText(QStringLiteral("10"));
        pulsar(m, JuegoExotico::Exacta);
        const db::RecordsetPtr t = rows(QStringLiteral("select * from ma_exoticas where nu_boleto=?"), {codigo});
        BoletoEnCobro b;
        b.nu_boleto = QString::number(codigo);
        b.codigo = codigo;
        b.estatus = t->field(QStringLiteral("estatus")).toInt();
        b.cobrado = Monto::DeCampo(t->field(QStringLiteral("cobrado")));
        b.exotico = 1;
        b.tabla = TablaTicket::Exoticas;
        b.clave = t->field(QStringLiteral("id_exotica")).toLongLong();
        b.fecha = kFecha;
        b.fechaJugada = kFecha;
        ASSERT_EQ(b.estatus, Codigo(EstadoBoleto::GanadorPorPagar));

        // Both run while a third connection holds a lock: the ticket's, where
        // both meet (the reset goes on first), or the race rows', where only
        // the reset waits (the payment goes on first).
        const db::ConnectionPtr freno = otra(), caja = otra(), admin = otra();
        freno->beginTransaction();
        if (vuelta % 2 == 0)
            freno->query(QStringLiteral("select id_exotica from ma_exoticas where nu_boleto=? for update"), {codigo});
        else
            freno->query(QStringLiteral("select id_carrera from carreras where carrera=? and fecha=? and "
                                        "id_hipodromo=? for update"),
                         {kCarrera, kFecha, kIdNorte});
        ResultadoPago pago;
        LimpiezaCarrera limpieza;
        const QString errores = testing_support::MientrasBloquea(
            freno,
            {[&] { limpieza = LimpiarCarrera(admin, carrera()); },
             [&] { pago = PagarBoleto(caja, b, 2, QStringLiteral("7"), NuevoTokenCobro()); }},
            vuelta % 2 == 0 ? 2 : 1);
        ASSERT_TRUE(errores.isEmpty()) << errores.toStdString();
        EXPECT_EQ(limpieza.desenlace, Desenlace::Hecho) << limpieza.error.toStdString();
        EXPECT_FALSE(CarreraProcesada(conn(), carrera()));
        const FilaExotica f = filaExotica(codigo);
        const qlonglong cobros = count(QStringLiteral("select count(*) from cobros_boleto where nu_boleto=?"), {codigo});
        ++(pago.desenlace == DesenlacePago::Pagado ? pagoPrimero : limpiezaPrimero);
        if (pago.desenlace == DesenlacePago::Pagado) {
            EXPECT_EQ(f.estatus, Codigo(EstadoBoleto::GanadorPagado)) << "the paid ticket was changed";
            EXPECT_EQ(f.cobrado, b.cobrado);
            EXPECT_EQ(cobros, 1);
        } else {
            EXPECT_EQ(pago.desenlace, DesenlacePago::NoCambio);
            EXPECT_EQ(f.estatus, Codigo(EstadoBoleto::Vendido));
            EXPECT_EQ(f.cobrado, Monto());
            EXPECT_EQ(cobros, 0);
        }
        w.reset();
    }
    EXPECT_GT(pagoPrimero, 0);
    EXPECT_GT(limpiezaPrimero, 0);
}

}  // namespace
