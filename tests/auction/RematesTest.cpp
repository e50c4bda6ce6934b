// The auction rows on the server: their creation by the first load, reloads
// and concurrent loads, centres apart, the statements a load costs, the
// house purchase, the percentage change whole or not at all, and the writes
// race control and the result entry make into them.
#include "RematesComun.h"

#include "core/Claves.h"
#include "support/FaultProxy.h"

#include <latch>
#include <thread>

using namespace remates_prueba;
using testing_support::FaultProxy;

namespace {

// These tests call the auction functions directly, without a window. Preparation and checks go
// through the fixture's own helpers, while loads use conexion_central, so the stored rows can
// still be read after that connection has been cut.
class RematesTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("au_remates", true);
        testing_support::insertRacetrack(conn(), kHipodromo, kNombreHipodromo);
    }
    void SetUp() override
    {
        exec(QStringLiteral("delete from carreras_remate"));
        exec(QStringLiteral("delete from carreras where id_hipodromo = ?"), {kHipodromo});
        // Tests change the centres' percentage and loads copy it into the rows, so each test
        // starts again from 20.
        exec(QStringLiteral("update centroshipicos set por_remate = 20"));
        // Needed before each test, since the percentage test ends with conexion_central set to a
        // connection that is not open.
        tdb->useAsCentral();
    }
    static qlonglong Filas(int carrera, int id_ch)
    {
        return count(QStringLiteral("select count(*) from carreras_remate where id_hipodromo = ? and carrera = ? "
                                    "and id_ch = ?"),
                     {kHipodromo, carrera, id_ch});
    }
    // The last argument is 5 while the centres hold 20. A load that reports 20 has therefore taken
    // the percentage from centroshipicos and not from this argument.
    static CargaRemate Cargar(int carrera, int id_ch = 1)
    {
        return CargarRemate(conexion_central, kHipodromo, carrera, id_ch, Monto::Unidades(5));
    }
};

TEST_F(RematesTest, TheFirstLoadCreatesOneRowPerCardHorseInOneStatementAndAReloadNone)
{
    // The numbers skip 3 and horse 4 is scratched, so a row's position and its horse number
    // differ: filas[2] is horse 4.
    Carrera(conn(), 1, {1, 2, 4, 5}, true, {4});
    // In SQL the doubled quote stands for one, so the card holds O'BRIEN. The load hands the name
    // back without the apostrophe.
    exec(QStringLiteral("update carreras set caballo = 'O''BRIEN' where id_hipodromo = ? and nu_caballo = 2"),
         {kHipodromo});
    db::resetStatementCount();
    const CargaRemate c = Cargar(1);
    // These are ceilings, not exact figures: a load may become cheaper, but may not go beyond
    // them.
    EXPECT_LE(db::statementCount(), 5);
    EXPECT_LE(db::roundTripCount(), 8);
    EXPECT_TRUE(c.creadas);
    ASSERT_EQ(c.estado.filas.size(), 4u);
    EXPECT_TRUE(c.estado.abierta);
    EXPECT_EQ(c.estado.filas[1].caballo, QStringLiteral("OBRIEN"));
    EXPECT_EQ(c.estado.filas[2].nu_caballo, 4);
    EXPECT_TRUE(c.estado.filas[2].retirado);
    EXPECT_FALSE(c.estado.filas[3].retirado);
    EXPECT_EQ(c.por_remate, Monto::Unidades(20));
    const auto r = rows(QStringLiteral("select nu_caballo, porcentaje, retirado, mesa1, tabla1, pote, win2, mesa5 "
                                       "from carreras_remate order by nu_caballo"));
    ASSERT_EQ(r->recordCount(), 4);
    // The third row is horse 4, the scratched one.
    r->move(2);
    EXPECT_EQ(r->field(QStringLiteral("porcentaje")).toString(), QStringLiteral("20.00"));
    EXPECT_EQ(r->field(QStringLiteral("retirado")).toInt(), 1);
    // A horse already scratched when its row is created gets the flag and an empty mesa1. The text
    // RET comes from MarcarRetiroRemate, which this test does not call.
    EXPECT_EQ(r->field(QStringLiteral("mesa1")).toString(), QString());
    EXPECT_EQ(r->field(QStringLiteral("tabla1")).toString(), QStringLiteral("0.00"));

    db::resetStatementCount();
    const CargaRemate otra = Cargar(1);
    EXPECT_LE(db::statementCount(), 5);
    // creadas tells a first load from a reload; the four rows are returned in both cases.
    EXPECT_FALSE(otra.creadas);
    EXPECT_EQ(otra.estado.filas.size(), 4u);
    EXPECT_EQ(Filas(1, 1), 4);
}

TEST_F(RematesTest, AnotherCentreGetsItsOwnRowsAndSeesNoneOfTheFirstCentresBids)
{
    Carrera(conn(), 2, {1, 2, 3});
    Cargar(2, 1);
    // The bid is stored after centre 1 has loaded and before centre 2 does, so a load that copied
    // or shared rows between centres would carry it over.
    exec(QStringLiteral("update carreras_remate set tabla1 = 1500, mesa1 = 'PEDRO' where id_ch = 1"));
    const CargaRemate c = Cargar(2, 2);
    EXPECT_TRUE(c.creadas);
    EXPECT_EQ(Filas(2, 1), 3);
    EXPECT_EQ(Filas(2, 2), 3);
    for (const FilaRemate& f : c.estado.filas) {
        EXPECT_EQ(f.tabla1, Monto());
        EXPECT_EQ(f.mesa1, QString());
    }
}

TEST_F(RematesTest, AReloadTakesTheCentresNewPercentageAndEmptiesTheHorsesTheCardScratched)
{
    Carrera(conn(), 3, {1, 2, 3});
    Cargar(3);
    exec(QStringLiteral("update carreras_remate set tabla1 = 100, mesa1 = 'ANA', tabla2 = 50, mesa2 = 'LUIS'"));
    // The scratch is written straight into the card, without MarcarRetiroRemate, so that the
    // reload is the one step that can bring it into the auction rows.
    exec(QStringLiteral("update carreras set retirado = 1 where id_hipodromo = ? and nu_caballo = 2"), {kHipodromo});
    exec(QStringLiteral("update centroshipicos set por_remate = 12.5 where id_ch = 1"));
    db::resetStatementCount();
    const CargaRemate c = Cargar(3);
    EXPECT_LE(db::statementCount(), 4);
    ASSERT_EQ(c.estado.filas.size(), 3u);
    // The returned state must already show horse 2 emptied, without a further load; the query
    // below checks that the stored rows agree.
    EXPECT_EQ(c.estado.filas[1].mesa1, QString());
    EXPECT_EQ(c.estado.filas[0].mesa1, QStringLiteral("ANA"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where porcentaje = 12.50")), 3);
    const auto r = rows(QStringLiteral("select nu_caballo, tabla1, mesa1, tabla2, mesa2 from carreras_remate "
                                       "order by nu_caballo"));
    QStringList vistos;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        vistos << QStringList{r->field(0).toString(), r->field(1).toString(), r->field(2).toString(),
                              r->field(3).toString(), r->field(4).toString()}
                      .join(QLatin1Char(' '));
    // Horse 2 has both amounts at zero and both names empty. Joining with blanks therefore leaves
    // two spaces after the first 0.00 and one at the end.
    EXPECT_EQ(vistos, QStringList({"1 100.00 ANA 50.00 LUIS", "2 0.00  0.00 ", "3 100.00 ANA 50.00 LUIS"}));
}

TEST_F(RematesTest, ARaceMissingFromTheCardCreatesNothing)
{
    // SetUp removed the racetrack's races and this test adds none, so race 9 has no card. The load
    // returns an empty, closed state instead of failing.
    const CargaRemate c = Cargar(9);
    EXPECT_FALSE(c.creadas);
    EXPECT_TRUE(c.estado.filas.empty());
    EXPECT_FALSE(c.estado.abierta);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate")), 0);
}

TEST_F(RematesTest, TwoConnectionsLoadingTheSameRaceAtOnceCreateItsRowsOnce)
{
    // Six fresh races give six chances for the two loads to overlap, since a race whose rows exist
    // can no longer test their creation.
    for (int carrera = 11; carrera <= 16; ++carrera) {
        SCOPED_TRACE(carrera);
        CarreraDeN(conn(), carrera, 12);
        // Each thread opens its connection first and then waits here for the other, so that
        // connecting time does not keep the two loads apart.
        std::latch salida(2);
        std::vector<CargaRemate> cargas(2);
        std::vector<std::string> errores(2);
        // Each thread writes just its own element of cargas and errores, so no lock is needed.
        // Exceptions are kept as text because one that escaped a thread would end the whole
        // program.
        auto trabajo = [&](int k) {
            try {
                auto c = db::Connection::create();
                c->open(tdb->connectionString(), 5);
                salida.arrive_and_wait();
                cargas[static_cast<std::size_t>(k)] = CargarRemate(c, kHipodromo, carrera, 1, Monto());
            } catch (const std::exception& e) {
                errores[static_cast<std::size_t>(k)] = e.what();
            }
        };
        std::thread a(trabajo, 0), b(trabajo, 1);
        // Both threads must have ended before their results are read.
        a.join();
        b.join();
        EXPECT_EQ(errores[0], "");
        EXPECT_EQ(errores[1], "");
        // Twelve rows, not 24: the second load has to find or wait for the rows of the first. Both
        // still return all twelve.
        EXPECT_EQ(Filas(carrera, 1), 12);
        EXPECT_EQ(cargas[0].estado.filas.size(), 12u);
        EXPECT_EQ(cargas[1].estado.filas.size(), 12u);
        // At most one of the two may report that it created the rows.
        EXPECT_FALSE(cargas[0].creadas && cargas[1].creadas);
    }
}

TEST_F(RematesTest, TheHousePurchaseIsOneStatementOverTheRunningHorsesAndNothingWhenClosed)
{
    Carrera(conn(), 4, {1, 2, 3, 4, 5, 6, 7, 8}, true);
    Cargar(4);
    exec(QStringLiteral("update carreras set retirado = 1 where id_hipodromo = ? and carrera = 4 and nu_caballo = 3"),
         {kHipodromo});
    // The scratch is entered in the card and in the auction rows alike, and it is this call that
    // writes RET over both names.
    MarcarRetiroRemate(conn(), Clave(conn(), 4), 3, EstadoRetiro::Retirado);
    exec(QStringLiteral("update carreras_remate set invalidado = 1, mesa1 = 'INV', mesa2 = 'INV' where nu_caballo = 6"));
    const ClaveCarrera clave = Clave(conn(), 4);
    db::resetStatementCount();
    // Of eight horses, 3 is scratched and 6 invalidated, which leaves six to buy. The returned
    // number is that of the rows changed.
    EXPECT_EQ(ComprarTodosParaCasa(conexion_central, clave, 1), 6);
    EXPECT_EQ(db::statementCount(), 1);
    // Joins the race into one text in horse order, each horse with its names of both tandas, so a
    // single comparison also shows that RET and INV were left alone.
    const auto r = rows(QStringLiteral("select group_concat(concat(nu_caballo, mesa1, '/', mesa2) order by nu_caballo) "
                                       "from carreras_remate"));
    EXPECT_EQ(r->field(0).toString(),
              QStringLiteral("1casa/casa,2casa/casa,3RET/RET,4casa/casa,5casa/casa,6INV/INV,7casa/casa,8casa/casa"));

    // The names are emptied first, otherwise the purchase made above would still be counted after
    // the closed race is tried.
    exec(QStringLiteral("update carreras_remate set mesa1 = '', mesa2 = ''"));
    exec(QStringLiteral("update carreras set venta_rm = 0 where id_hipodromo = ?"), {kHipodromo});
    EXPECT_EQ(ComprarTodosParaCasa(conexion_central, Clave(conn(), 4), 1), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where mesa1 = 'casa'")), 0);
}

TEST_F(RematesTest, AScratchMarksEveryCentresRowOfTheHorseAndAReinstatementOnlyItsFlag)
{
    Carrera(conn(), 5, {1, 2});
    Cargar(5, 1);
    Cargar(5, 2);
    // Every column that a scratch clears starts with a value other than zero or empty, so one left
    // untouched would show in the comparison.
    exec(QStringLiteral("update carreras_remate set tabla1 = 10, mesa1 = 'A', tabla2 = 20, mesa2 = 'B', "
                        "tablacasa = 3, tablacasa2 = 4, invalidado = 1, invalidado2 = 1"));
    // Two rows, one for each centre, because the call names a race and a horse but no centre.
    EXPECT_EQ(MarcarRetiroRemate(conn(), Clave(conn(), 5), 2, EstadoRetiro::Retirado), 2);
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(concat_ws(' ', id_ch, nu_caballo, retirado, tabla1, mesa1, "
                                    "tabla2, mesa2, tablacasa, tablacasa2, invalidado, invalidado2) "
                                    "order by id_ch, nu_caballo separator '|') from carreras_remate"))
                  .toString(),
              QStringLiteral("1 1 0 10.00 A 20.00 B 3.00 4.00 1 1|1 2 1 0.00 RET 0.00 RET 0.00 0.00 0 0|"
                             "2 1 0 10.00 A 20.00 B 3.00 4.00 1 1|2 2 1 0.00 RET 0.00 RET 0.00 0.00 0 0"));
    // A reinstatement does not bring the old bids back: the flag returns to 0 while mesa1 keeps
    // RET.
    EXPECT_EQ(MarcarRetiroRemate(conn(), Clave(conn(), 5), 2, EstadoRetiro::Corre), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where retirado = 0 and mesa1 = 'RET'")), 2);
}

TEST_F(RematesTest, TheWinnerAndSecondPlaceGoToEveryCentreOrToTheOneNamed)
{
    Carrera(conn(), 6, {1, 2, 3});
    // Race 7 is loaded as well but gets no result; the last check proves that the writes stayed
    // within race 6.
    Carrera(conn(), 7, {1, 2});
    for (int ch : {1, 2}) {
        Cargar(6, ch);
        Cargar(7, ch);
    }
    // Without a centre the result goes to three horses in two centres, six rows.
    EXPECT_EQ(EscribirLlegadaRemate(conn(), Clave(conn(), 6), 3, 1), 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where win = 3 and segundolugar = 1")), 6);
    // The last argument names centre 2, so just its three rows change and centre 1 keeps the
    // earlier result.
    EXPECT_EQ(EscribirLlegadaRemate(conn(), Clave(conn(), 6), 2, 3, 2), 3);
    // distinct leaves one entry for a centre whose rows all agree. "1:31" is centre 1 with winner
    // 3 and second place 1, and "2:23" is centre 2 with winner 2 and second place 3.
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(distinct concat(id_ch, ':', win, segundolugar) order by id_ch) "
                                    "from carreras_remate where carrera = 6"))
                  .toString(),
              QStringLiteral("1:31,2:23"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where carrera = 7 and win <> 0")), 0);
}

TEST_F(RematesTest, OnlyTheCentresManagersPasswordsAreAcceptedAndNoneIsDeciphered)
{
    exec(QStringLiteral("insert into usuarios (usuario, clave, id_ch, nivel) values (?, ?, 1, 'Gerente'), "
                        "(?, ?, 2, 'Gerente'), (?, ?, 1, 'Taquilla'), (?, 'Viejo1', 1, 'Gerente')"),
         {QStringLiteral("gerente2"), HashClave(QStringLiteral("Segunda7")), QStringLiteral("gerente_otro"),
          HashClave(QStringLiteral("Otra55")), QStringLiteral("taq_clave"), HashClave(QStringLiteral("Taq99")),
          QStringLiteral("gerente_viejo")});
    // The expected value is optional because the function has three outcomes: accepted, refused,
    // or no answer for the centre.
    struct Caso {
        const char* clave;
        std::optional<bool> esperado;
    } casos[] = {
        {"1234", true},       // the demo's manager
        {"Segunda7", true},   // the second manager of the centre
        {"segunda7", false},  // another case
        {"Otra55", false},    // a manager of another centre
        {"Taq99", false},     // a clerk of the centre
        {"Viejo1", false},    // a stored value that is no hash is never compared in the clear
        {"", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        EXPECT_EQ(ClaveGerenteValida(conn(), 1, QString::fromUtf8(c.clave)), c.esperado);
    }
    // A password known to be good for centre 1 gives an empty result for centre 99, not false, so
    // a caller can tell the two situations apart.
    EXPECT_EQ(ClaveGerenteValida(conn(), 99, QStringLiteral("1234")), std::nullopt);
    // SetUp does not touch usuarios, so the test removes the users it added.
    exec(QStringLiteral("delete from usuarios where usuario in ('gerente2', 'gerente_otro', 'taq_clave', "
                        "'gerente_viejo')"));
}

TEST_F(RematesTest, APercentageChangeStoresTheCentreAndTheShownRaceTogetherOrNothing)
{
    Carrera(conn(), 8, {1, 2, 3});
    Carrera(conn(), 9, {1, 2});
    Cargar(8);
    Cargar(9);
    // The percentage is given with a decimal comma and must be stored as 12.50. Race 8 is the one
    // shown and takes the new value.
    EXPECT_TRUE(CambiarPorcentajeRemate(conexion_central, 1, *Monto::DeTexto(QStringLiteral("12,5")),
                                        Clave(conn(), 8)));
    EXPECT_EQ(scalar(QStringLiteral("select por_remate from centroshipicos where id_ch = 1")).toString(),
              QStringLiteral("12.50"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where carrera = 8 and porcentaje = 12.5")), 3);
    // Race 9 belongs to the same centre but is not the one shown, so it keeps the percentage it
    // was loaded with.
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where carrera = 9 and porcentaje = 20")), 2);
    // An unknown centre is reported as false, here with no race shown.
    EXPECT_FALSE(CambiarPorcentajeRemate(conexion_central, 99, Monto::Unidades(5), std::nullopt));

    // The proxy stands between the client and the server and counts MySQL packets, which lets the
    // loop break the change at each packet in turn.
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // Reset once the connection is open, so that the packets of the login are not counted.
    proxy.reset();
    // A first run without a cut, made to learn how many packets one change takes.
    CambiarPorcentajeRemate(conexion_central, 1, Monto::Unidades(30), Clave(conn(), 8));
    const int paquetes = proxy.packets();
    // With so few packets the loop would hardly reach the middle of the change, and passing would
    // prove little.
    ASSERT_GT(paquetes, 2);
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        // Both places go back to 20 before each cut, so a later 30 can come only from the change
        // under test.
        exec(QStringLiteral("update centroshipicos set por_remate = 20 where id_ch = 1"));
        exec(QStringLiteral("update carreras_remate set porcentaje = 20"));
        proxy.reset();
        proxy.cutAfter(k);
        // A cut may surface as a DbError or go unnoticed, depending on where it falls, and both
        // are accepted. What matters is the state left on the server.
        try {
            CambiarPorcentajeRemate(conexion_central, 1, Monto::Unidades(30), Clave(conn(), 8));
        } catch (const db::DbError&) {
        }
        proxy.reset();
        // Whether the centre reads 20.00 or 30.00 is left open. All three rows of race 8 must
        // carry that same value; a change stored by halves would give a count below 3.
        const QString centro = scalar(QStringLiteral("select por_remate from centroshipicos where id_ch = 1")).toString();
        const qlonglong filas =
            count(QStringLiteral("select count(*) from carreras_remate where carrera = 8 and porcentaje = ?"), {centro});
        EXPECT_EQ(filas, 3) << "centre " << centro.toStdString();
    }
    // Lets go of the connection that runs through the proxy, which is local to this test.
    conexion_central = db::Connection::create();
}

}  // namespace

namespace {

// The board's look-ups: the races open for the auction and the keys a
// processing names by its boxes' texts.
TEST_F(RematesTest, TheBoardsLookUpsReadTheBusinessDatesOpenRacesAndTheKeysOfTheNamesTyped)
{
    // Race 3 is entered before race 1 and has two horses, so the expected list proves both the
    // sorting and that a race with several rows appears once. Race 2 is closed and must be
    // missing.
    Carrera(conn(), 3, {1, 2});
    Carrera(conn(), 1, {1});
    Carrera(conn(), 2, {1}, false);
    EXPECT_EQ(CarrerasAbiertasRemate(conexion_central, kNombreHipodromo), (std::vector<int>{1, 3}))
        << "open races only, in order, once each";
    EXPECT_TRUE(CarrerasAbiertasRemate(conexion_central, QStringLiteral("NO EXISTE")).empty());
    EXPECT_TRUE(HipodromosDelDiaRemate(conexion_central).contains(kNombreHipodromo));
    const QDate hoy = scalar(QStringLiteral("select fecha from configuracion")).toDate();
    ASSERT_TRUE(hoy.isValid());
    EXPECT_EQ(FechaNegocioRemate(conexion_central), hoy);

    struct Caso {
        QString hipodromo, centro;
        bool conHipodromo, conCentro;
    };
    // The centre's name is read from the database, so the cases do not depend on how it is spelt
    // there.
    const QString centro = scalar(QStringLiteral("select ch from centroshipicos where id_ch = 1")).toString();
    for (const Caso& c : {Caso{kNombreHipodromo, centro, true, true}, Caso{kNombreHipodromo, QStringLiteral("TODOS"), true, false},
                          Caso{QStringLiteral("NO EXISTE"), centro, false, true},
                          Caso{QStringLiteral("' or '1'='1"), QStringLiteral("' or '1'='1"), false, false}}) {
        const ClavesProcesoRemate k = LeerClavesProcesoRemate(conexion_central, c.hipodromo, c.centro);
        // The business date is returned even when neither name is found.
        EXPECT_EQ(k.fecha, hoy) << c.hipodromo.toStdString();
        EXPECT_EQ(k.id_hipodromo, c.conHipodromo ? std::optional<int>(kHipodromo) : std::nullopt)
            << c.hipodromo.toStdString();
        EXPECT_EQ(k.id_ch, c.conCentro ? std::optional<int>(1) : std::nullopt) << c.centro.toStdString();
    }
}

}  // namespace
