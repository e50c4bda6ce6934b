// The two balance windows over the report day: rows and totals by level and
// centre chosen, to the cent; their statement bounds; faults in the central
// read and in the local fill.
#include "ReportesComun.h"

#include "platform/ui/ListView.h"
#include "reports/CuadresLocales.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/Form_RVC_WIN.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <QDateEdit>
#include <QPushButton>

#include <functional>

using namespace reportes_prueba;

namespace {

// The casts to decimal(14,2) give each amount exactly two decimals, so a whole row can be compared
// as text. Ordering by id_rpt makes the order in which the rows were stored part of what is
// checked. The last two columns are the days asked for, not the day of the row.
const QString Diario = QStringLiteral(
    "select ch, cast(venta as decimal(14,2)), fecha, cast(cobrado as decimal(14,2)), cast(saldo as decimal(14,2)), "
    "cast(por_ch as decimal(14,2)), cast(por_casa as decimal(14,2)), fecha_inicio, fecha_final "
    "from rpt_diario order by id_rpt");
// The columns must stay in this order, because the per-window test splits a row and takes centre,
// date and login by position 0, 1 and 2. The amounts that follow are cast to two decimals, as in
// the daily query.
const QString Taquillas = QStringLiteral(
    "select ch, fecha, taquilla, cast(venta as decimal(14,2)), cast(monto_cobrado as decimal(14,2)), "
    "cast(monto_porpagar as decimal(14,2)), cast(saldo as decimal(14,2)), cast(monto_caja as decimal(14,2)) "
    "from rpt_resultadostaqs order by id");

// How the user leaves the centre box.
struct Caja {
    // Nada leaves the box as it was found. Item goes by centre number, which can tell two centres
    // of the same name apart; Texto gives a name alone, so the window has to resolve it.
    enum class Modo { Nada, Item, Texto } modo = Modo::Nada;
    int id_ch = 0;
    QString texto;
};
Caja Item(int id) { return {Caja::Modo::Item, id, {}}; }
Caja Texto(const QString& t) { return {Caja::Modo::Texto, 0, t}; }

// The tests of this suite share one database, so a test that adds tickets of its own has to remove
// them before it ends.
class CuadresTest : public ReportesFixture {
protected:
    static void SetUpTestSuite() { AbrirSuite("rep_cuadres"); }

    // Call it after the box's GotFocus handler: a refill coming later could undo the choice. Nada
    // returns before anything is touched, messages included.
    void Poner(QComboBox* combo, const Caja& c)
    {
        if (c.modo == Caja::Modo::Nada)
            return;
        // The box refills when it gets the focus.
        d.clear();
        if (c.modo == Caja::Modo::Item)
            Elegir(combo, c.id_ch);
        else
            Escribir(combo, c.texto);
    }
};

// The level and the centre of the session decide the scope together with the box, so a case gives
// all three. An empty row list stands for a search that finds nothing: no local rows, print hidden
// and the not-found message.
struct CasoDiario {
    const char* nombre;
    QString nivel;
    int centroPropio;
    Caja caja;
    QDate desde, hasta;
    QStringList filas;  // rpt_diario, as Diario reads it; none: not found
};

TEST_F(CuadresTest, DailyBalanceByLevelAndCentre)
{
    // These endings are the first and last day asked for, and they repeat on each row of a run.
    // With two days asked for, the row of the 9th and the row of the 10th both end in 09-03-2024
    // and 10-03-2024.
    const QString dia = QStringLiteral("|10-03-2024|10-03-2024");
    const QString dos = QStringLiteral("|09-03-2024|10-03-2024");
    // The balance is sales less prizes: 155.00 - 59.70 = 95.30. The two amounts after it are
    // shares of that balance, rounded to the cent.
    const QStringList norte11 = {QStringLiteral("DR NORTE|155.00|2024-03-10|59.70|95.30|11.91|35.50") + dia};
    const QStringList norte13 = {QStringLiteral("DR NORTE|30.00|2024-03-10|9.99|20.01|2.00|4.00") + dia};
    // Prizes above sales give a negative balance, and the shares follow its sign: 63.50 - 121.50 =
    // -58.00, of which 40% is -23.20 and 50% is -29.00.
    const QStringList sur = {QStringLiteral("DR SUR|63.50|2024-03-10|121.50|-58.00|-23.20|-29.00") + dia};
    // The box limits an administrator only by what it names. A supervisor is held to his group, so
    // a centre outside it finds nothing, while a manager gets his own centre even when the box
    // names another. An unknown name must find nothing rather than fall back to every centre, and
    // so must a reversed range of days.
    const std::vector<CasoDiario> casos = {
        {"administrator, every centre", NivelUsuario::Administrador, Sur, Texto(QStringLiteral("TODOS")), D, D,
         norte11 + norte13 + sur},
        {"administrator, box left empty", NivelUsuario::AdministradorOculto, Sur, {}, D, D, norte11 + norte13 + sur},
        {"administrator, the second centre of a shared name", NivelUsuario::Administrador, Sur, Item(Norte2), D, D,
         norte13},
        {"administrator, a typed name: its first centre", NivelUsuario::Administrador, Sur,
         Texto(QStringLiteral("DR NORTE")), D, D, norte11},
        {"administrator, two days, the earlier only exotic",
         NivelUsuario::Administrador, Sur, Item(Sur), Vispera, D,
         {QStringLiteral("DR SUR|5.00|2024-03-09|0.00|5.00|2.00|2.50") + dos,
          QStringLiteral("DR SUR|63.50|2024-03-10|121.50|-58.00|-23.20|-29.00") + dos}},
        {"supervisor, his group", NivelUsuario::Supervisor, Norte, Texto(QStringLiteral("TODOS")), D, D,
         norte11 + norte13},
        {"supervisor, a centre of his group", NivelUsuario::Supervisor, Norte, Item(Norte2), D, D, norte13},
        {"supervisor, a centre outside his group", NivelUsuario::Supervisor, Norte, Texto(NombreSur), D, D, {}},
        {"manager naming another centre: his own", NivelUsuario::Gerente, Norte, Texto(NombreSur), D, D, norte11},
        {"administrator, a name that is no centre", NivelUsuario::Administrador, Sur, Texto(QStringLiteral("NADIE")),
         D, D, {}},
        {"a first day after the last", NivelUsuario::Administrador, Sur, {}, D, Vispera, {}},
    };
    for (const CasoDiario& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Rows of an earlier processing, replaced by this one.
        exec(QStringLiteral("insert into rpt_diario (ch) values ('ANTERIOR')"));
        // The session has to be in place before Form_Load, since the centre box is expected hidden
        // for a manager as soon as that call returns.
        Sesion(c.nivel, c.centroPropio);
        Form_RVC_WIN w;
        w.Form_Load();
        // isHidden() reads the widget's own flag. isVisible() would be false for every control
        // here, because the window itself is not shown.
        EXPECT_EQ(w.Combo_grupo->isHidden(), c.nivel == NivelUsuario::Gerente);
        if (c.nivel != NivelUsuario::Gerente) {
            w.Combo_grupo_GotFocus();
            Poner(w.Combo_grupo, c.caja);
        } else {
            // The box is hidden for a manager, so its text is set directly. The expected rows are
            // still those of his own centre, which shows that the restriction does not rest on
            // hiding the box.
            w.Combo_grupo->setEditText(c.caja.texto);
        }
        w.DTPicker1->setDate(c.desde);
        w.DTPicker2->setDate(c.hasta);
        // Messages from loading and choosing are dropped, so that the checks below see just those
        // of the processing.
        d.clear();
        w.Command3_Click();
        // The comparison takes in the whole table, so the row put in beforehand must be gone too,
        // even in the cases that find nothing.
        EXPECT_EQ(FilasLocales(Diario), c.filas);
        EXPECT_EQ(w.boton_Impresion->isHidden(), c.filas.isEmpty());
        if (c.filas.isEmpty()) {
            EsperarNoEncontrado(d);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        }
    }
}

// Here the result is judged on the list of the window. The "Total:" row is there even when no
// window is found, so the number of windows is the size of `lista` less one.
struct CasoTaquilla {
    const char* nombre;
    QString nivel;
    int centroPropio;
    Caja caja;
    QStringList lista;  // the list's rows, "Total:" included; none: not found
};

TEST_F(CuadresTest, BalancePerWindowByLevelAndCentre)
{
    // Columns after the login are sales, paid, still to pay, balance and cash. For dra1, cash is
    // 48,00 - 10,00 = 38,00 and the balance is 38,00 - 30,50 = 7,50. In the total, 29,20 + 30,50 =
    // 59,70, the prizes of the same centre in the daily balance.
    const QStringList norte = {
        QStringLiteral("dra1|$48,00|$10,00|$30,50|$7,50|$38,00"),
        QStringLiteral("dra2|$107,00|$19,20|$0,00|$87,80|$87,80"),
        QStringLiteral("Total:|$155,00|$29,20|$30,50|$95,30|$125,80"),
    };
    // The minus goes before the currency sign: 55,50 - 44,00 - 77,50 = -66,00. The second window
    // has a long login, to show that neither the list nor the local table cuts it.
    const QStringList sur = {
        QStringLiteral("drb1|$55,50|$44,00|$77,50|-$66,00|$11,50"),
        LoginLargo + QStringLiteral("|$1,00|$0,00|$0,00|$1,00|$1,00"),
        QStringLiteral("Total:|$56,50|$44,00|$77,50|-$65,00|$12,50"),
    };
    // With no window found the list still closes with a total, all zeros.
    const QStringList nada = {QStringLiteral("Total:|$0,00|$0,00|$0,00|$0,00|$0,00")};
    const std::vector<CasoTaquilla> casos = {
        {"administrator, one centre", NivelUsuario::Administrador, Sur, Item(Norte), norte},
        {"administrator, a typed name: its first centre", NivelUsuario::Administrador, Sur, Texto(NombreNorte), norte},
        {"administrator, TODOS", NivelUsuario::Administrador, Sur, Texto(QStringLiteral("TODOS")), nada},
        {"manager, another centre", NivelUsuario::Gerente, Norte, Texto(NombreSur), sur},
        {"supervisor, the other centre of his group", NivelUsuario::Supervisor, Norte, Item(Norte2),
         {QStringLiteral("drc1|$30,00|$0,00|$9,99|$20,01|$30,00"),
          QStringLiteral("Total:|$30,00|$0,00|$9,99|$20,01|$30,00")}},
        {"supervisor, a centre outside his group", NivelUsuario::Supervisor, Norte, Texto(NombreSur), nada},
    };
    for (const CasoTaquilla& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec(QStringLiteral("insert into rpt_resultadostaqs (ch) values ('ANTERIOR')"));
        Sesion(c.nivel, c.centroPropio);
        Form_RPT_CuadreTaqWIn w;
        w.Form_Load();
        // Unlike the daily balance, this window keeps the centre box for a manager too.
        ASSERT_FALSE(w.Combo_grupo->isHidden());
        w.Combo_grupo_GotFocus();
        Poner(w.Combo_grupo, c.caja);
        w.DTPicker1->setDate(D);
        d.clear();
        w.Boton_Procesar_Click();

        // Three closing rows follow the windows: a spacer, a line of dashes and the total.
        // Stopping here when they are missing keeps the n - 3 below from going negative.
        ASSERT_GE(w.ListView3->rowCount(), 3);
        // The expected list has no spacer and no dashes, so those two rows are checked by position
        // below.
        EXPECT_EQ(FilasMostradas(w.ListView3), c.lista);
        const int n = w.ListView3->rowCount();
        EXPECT_EQ(w.ListView3->key(n - 3), QStringLiteral("Space"));
        EXPECT_EQ(w.ListView3->cell(n - 2, 0), QStringLiteral("------------------"));
        EXPECT_EQ(w.ListView3->key(n - 1), QStringLiteral("Total"));

        // The local rows are the window rows, with the centre as chosen.
        const int ventanas = static_cast<int>(c.lista.size()) - 1;
        // The total is not stored, so the table must hold one row per window. The count also shows
        // that the row inserted at the start of the case has been replaced.
        const QStringList locales = FilasLocales(Taquillas);
        ASSERT_EQ(locales.size(), ventanas);
        for (int i = 0; i < ventanas; ++i) {
            const QStringList f = locales[i].split(QLatin1Char('|'));
            // The centre is stored as the box shows it, so the expected text is read from the box
            // and not from the case.
            EXPECT_EQ(f[0], w.Combo_grupo->currentText());
            EXPECT_EQ(f[1], QStringLiteral("10-03-2024"));
            EXPECT_EQ(f[2], c.lista[i].section(QLatin1Char('|'), 0, 0)) << "a long login is stored whole";
        }
        // A total of zeros is not enough to print: the button depends on there being at least one
        // window.
        EXPECT_EQ(w.boton_Impresion->isHidden(), ventanas == 0);
        if (ventanas == 0)
            EsperarNoEncontrado(d);
    }
}

TEST_F(CuadresTest, TheTotalRowSumsTheAmountsNotTheirTexts)
{
    // Amounts whose texts have thousands separators: "$1.234,56" read back
    // as text would not add up.
    exec(QStringLiteral("insert into ma_principal (numero, win, id_usuario, id_ch, hora, fecha, estatus, cobrado) values "
                        "(NEXT VALUE FOR seq_ma_principal, 1234.56, ?, ?, '12:00:00', '2024-05-01', 2, 1000.01), "
                        "(NEXT VALUE FOR seq_ma_principal, 98765.44, ?, ?, '12:00:00', '2024-05-01', 1, 0.99)"),
         {A1, Norte, A2, Norte});
    // The two tickets add up to 1234.56 + 98765.44 = 100000.00. Status 2 counts as paid, 1000,01,
    // and status 1 as still to pay, 0,99. Cash is therefore 98.999,99 and the balance 98.999,00.
    Sesion(NivelUsuario::Administrador, Sur);
    Form_RPT_CuadreTaqWIn w;
    w.Form_Load();
    w.Combo_grupo_GotFocus();
    Elegir(w.Combo_grupo, Norte);
    w.DTPicker1->setDate(QDate(2024, 5, 1));
    w.Boton_Procesar_Click();
    const int n = w.ListView3->rowCount();
    EXPECT_EQ(w.ListView3->rowTexts(n - 1).join(QLatin1Char('|')),
              QStringLiteral("Total:|$100.000,00|$1.000,01|$0,99|$98.999,00|$98.999,99"));
    // The total is also compared as an amount, apart from the text that is made of it.
    EXPECT_EQ(w.totales[0], M("100000.00"));
    // The table is shared by the suite, so these tickets are taken out again.
    exec(QStringLiteral("delete from ma_principal where fecha = '2024-05-01'"));
}

TEST_F(CuadresTest, ProcessingAgainShowsNewFiguresAndAnEmptyResultEmptiesTheTable)
{
    // One window is processed twice on purpose: the second run finds no tickets 100 days later,
    // and has to undo what the first left, both the three local rows and the visible print button.
    Form_RVC_WIN w;
    w.Form_Load();
    w.DTPicker1->setDate(D);
    w.DTPicker2->setDate(D);
    w.Command3_Click();
    EXPECT_EQ(FilasLocales(Diario).size(), 3);
    EXPECT_FALSE(w.boton_Impresion->isHidden());
    w.DTPicker1->setDate(D.addDays(100));
    w.DTPicker2->setDate(D.addDays(100));
    w.Command3_Click();
    EXPECT_TRUE(FilasLocales(Diario).isEmpty());
    EXPECT_TRUE(w.boton_Impresion->isHidden());
}

// Statements of one processing, central and local, from the counter.
struct Cuenta {
    // Kept apart because each side has its own limit: reading may not grow with the data, and
    // neither may storing.
    qlonglong central = 0, local = 0;
};

// A database of its own keeps the bulk centres and tickets away from the exact figures of the
// other suites.
class BoundsTest : public ReportesFixture {
protected:
    static void SetUpTestSuite() { AbrirSuite("rep_cotas"); }

    // n centres of a group of their own, each with tickets of both tables
    // on `dias` days from 2030-01-01, two windows each.
    static void Centros(int n, int dias)
    {
        for (int i = 0; i < n; ++i) {
            // Numbers are spaced so that they do not collide: centre 1 is 501 and its windows are
            // 5010 and 5011. The clean-up in the test relies on these lower limits, 500 and 5000,
            // and on the dates starting in 2030.
            const int id = 500 + i;
            exec(QStringLiteral("insert into centroshipicos (id_ch, ch, id_grupo, por_ch, por_casa) values (?, ?, 50, 10.5, 20)"),
                 {id, QStringLiteral("COTA %1").arg(i)});
            for (int u = 0; u < 2; ++u) {
                const int idu = 5000 + 10 * i + u;
                exec(QStringLiteral("insert into usuarios (usuario, id_ch, id_usuario) values (?, ?, ?)"),
                     {QStringLiteral("cota%1").arg(idu), id, idu});
                // Each window gets one ticket in each table on each day, so both are read with
                // data in them.
                for (int k = 0; k < dias; ++k) {
                    const QDate f = QDate(2030, 1, 1).addDays(k);
                    exec(QStringLiteral("insert into ma_principal (numero, win, id_usuario, id_ch, hora, fecha, estatus, cobrado) "
                                        "values (NEXT VALUE FOR seq_ma_principal, 3.10, ?, ?, '12:00:00', ?, 1, 1.05)"),
                         {idu, id, QVariant(f)});
                    exec(QStringLiteral("insert into ma_exoticas (id_exotica, id_ch, fecha, monto, hora, id_usuario, id_juego, estatus) "
                                        "values (NEXT VALUE FOR seq_ma_exoticas, ?, ?, 2.20, '12:00:00', ?, 2, 0)"),
                         {id, QVariant(f), idu});
                }
            }
        }
    }

    // The statements sent on each connection while `accion` runs: the
    // local connection is a second connection of its own, counted apart by
    // running the action twice (once with the local fill only).
    static Cuenta Contar(const std::function<void()>& calcular, const std::function<void()>& guardar)
    {
        // The counter does not tell connections apart, so `calcular` may use just the central one
        // and `guardar` just the local one. The order is fixed as well, because `guardar` stores
        // the rows that `calcular` has left in the captured vector.
        Cuenta c;
        db::resetStatementCount();
        calcular();
        c.central = db::statementCount();
        db::resetStatementCount();
        guardar();
        c.local = db::statementCount();
        return c;
    }
};

TEST_F(BoundsTest, StatementsDoNotGrowWithCentresDaysOrWindows)
{
    Centros(2, 1);
    // Left at its defaults, the scope takes in all centres. The ones the fixture already had add
    // no rows, as they have no tickets in 2030.
    AlcanceCentros todos;
    std::vector<FilaCuadreDiario> diario;
    const Cuenta chico = Contar(
        [&] { diario = CalcularCuadreDiario(conexion_central, todos, QDate(2030, 1, 1), QDate(2030, 1, 1)); },
        [&] { GuardarCuadreDiario(conexion_local, diario, QDate(2030, 1, 1), QDate(2030, 1, 1)); });
    // Two centres on one day give two rows. The check keeps the counts from being compared over an
    // empty result, which could need fewer statements.
    ASSERT_EQ(diario.size(), 2u);
    AlcanceCentros uno;
    uno.id_ch = 500;
    std::vector<FilaCuadreCaja> taq;
    const Cuenta chicoTaq = Contar([&] { taq = CalcularCuadreTaquillas(conexion_central, uno, QDate(2030, 1, 1)); },
                                   [&] { GuardarCuadreTaquillas(conexion_local, taq, QStringLiteral("COTA 0"),
                                                                QDate(2030, 1, 1)); });
    ASSERT_EQ(taq.size(), 2u);

    // The second load uses the same numbers from 500 and 5000, so the first has to go. Tickets are
    // deleted before the windows and centres they refer to.
    exec(QStringLiteral("delete from ma_principal where fecha >= '2030-01-01'"));
    exec(QStringLiteral("delete from ma_exoticas where fecha >= '2030-01-01'"));
    exec(QStringLiteral("delete from usuarios where id_usuario >= 5000"));
    exec(QStringLiteral("delete from centroshipicos where id_ch >= 500"));
    Centros(6, 5);
    const Cuenta grande = Contar(
        [&] { diario = CalcularCuadreDiario(conexion_central, todos, QDate(2030, 1, 1), QDate(2030, 1, 5)); },
        [&] { GuardarCuadreDiario(conexion_local, diario, QDate(2030, 1, 1), QDate(2030, 1, 5)); });
    // Six centres on five days give 30 rows against 2 before. A statement for each row would show
    // up as 28 more.
    ASSERT_EQ(diario.size(), 30u);
    // Six centres, two windows each, one of them chosen: its two windows.
    const Cuenta grandeTaq = Contar([&] { taq = CalcularCuadreTaquillas(conexion_central, uno, QDate(2030, 1, 3)); },
                                    [&] { GuardarCuadreTaquillas(conexion_local, taq, QStringLiteral("COTA 0"),
                                                                 QDate(2030, 1, 3)); });
    ASSERT_EQ(taq.size(), 2u);
    // The second fill replaces the two rows of the first; had it added to them there would be
    // four.
    EXPECT_EQ(FilasLocales(QStringLiteral("select count(*) from rpt_resultadostaqs")), QStringList{QStringLiteral("2")});

    // Equal counts for both sizes are the real check. The fixed limits below catch a count that is
    // constant but has become higher.
    EXPECT_EQ(chico.central, grande.central);
    EXPECT_EQ(chico.local, grande.local);
    EXPECT_EQ(chicoTaq.central, grandeTaq.central);
    EXPECT_EQ(chicoTaq.local, grandeTaq.local);
    EXPECT_LE(grande.central, 3);
    EXPECT_LE(grande.local, 4);
    EXPECT_LE(grandeTaq.central, 3);
    EXPECT_LE(grandeTaq.local, 4);
    std::printf("[ measured ] daily balance: %lld central, %lld local statements (2x1 and 6x5); per window: %lld, %lld\n",
                grande.central, grande.local, grandeTaq.central, grandeTaq.local);
}

class FallasTest : public ReportesFixture {
protected:
    static void SetUpTestSuite() { AbrirSuite("rep_fallas"); }
};

TEST_F(FallasTest, ACutCentralReadKeepsTheTableHidesPrintAndSaysSo)
{
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    Form_RVC_WIN w;
    w.Form_Load();
    w.DTPicker1->setDate(D);
    w.DTPicker2->setDate(D);
    w.Command3_Click();
    // A good run comes first, so there are rows and a visible print button for the failed run to
    // act on.
    const QStringList antes = FilasLocales(Diario);
    ASSERT_EQ(antes.size(), 3);
    ASSERT_FALSE(w.boton_Impresion->isHidden());

    conexion_central = db::Connection::create();
    // Opening comes before the cut is armed, so the login passes and the failure falls on the
    // reading.
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 3, 5);
    // The earlier first day would give five rows instead of three, so a run that got through could
    // not be mistaken for the old table.
    w.DTPicker1->setDate(Vispera);
    proxy.cutAfter(0);
    d.clear();
    w.Command3_Click();
    EXPECT_EQ(FilasLocales(Diario), antes);
    // The old rows stay, but they do not belong to the days now in the window, so print must not
    // be offered for them.
    EXPECT_TRUE(w.boton_Impresion->isHidden());
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    // A failed read must not be reported as a day without records.
    EXPECT_NE(d.messages()[0].text, QStringLiteral("No se encontro Ningun registro"));
}

TEST_F(FallasTest, TheLocalFillCutAtEveryPacketLeavesTheOldRowsOrTheNewOnes)
{
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    // The rows are worked out once over the direct connection, so the cuts that follow can only
    // fall on the local fill.
    const auto filas = CalcularCuadreDiario(conexion_central, AlcanceCentros{}, Vispera, D);
    ASSERT_EQ(filas.size(), 5u);
    // The old rows differ from the new ones in number and in names, so a mixture of both, or an
    // empty table, would be noticed.
    const QString viejas = QStringLiteral("insert into rpt_diario (ch, venta) values ('VIEJA 1', 1), ('VIEJA 2', 2)");
    auto restaurar = [&] {
        exec(QStringLiteral("delete from rpt_diario"));
        exec(viejas);
    };
    restaurar();
    const QString antes = FilasLocales(Diario).join(QLatin1Char('\n'));
    conexion_local = db::Connection::create();
    conexion_local->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 3, 5);
    // The same fill once before each cut run: a connection reopened after a
    // cut prepares its statements again there, so every cut falls on the
    // packets counted.
    const auto llenar = [&] { GuardarCuadreDiario(conexion_local, filas, Vispera, D); };
    // After each cut the table is read as one text and set against `antes`. The fill has to be a
    // single transaction for this to hold: a deletion kept without its insert would leave neither
    // set of rows.
    const int fallidos = testing_support::CortarEnCadaPaquete(
        proxy, testing_support::RestaurarPreparando(restaurar, llenar), llenar,
        [] { return FilasLocales(Diario).join(QLatin1Char('\n')); }, antes);
    // With no failed run the cuts would have missed the fill, and the test would have shown
    // nothing.
    EXPECT_GT(fallidos, 0);

    // Through the window: the fill refused by the server (a cut insert),
    // print hidden, the message, the rows as they were.
    Form_RVC_WIN w;
    w.Form_Load();
    w.DTPicker1->setDate(Vispera);
    w.DTPicker2->setDate(D);
    // Shown by hand, so that finding it hidden later can only come from the processing.
    w.boton_Impresion->show();
    restaurar();
    // A new connection replaces the one used for the cuts. It is opened before the count starts,
    // so its login is not among the four packets let through.
    conexion_local = db::Connection::create();
    conexion_local->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 3, 5);
    proxy.reset();
    // START TRANSACTION and DELETE pass (a request and a reply each); the
    // INSERT is cut.
    proxy.cutAfter(4);
    d.clear();
    w.Command3_Click();
    // The DELETE had already been answered when the connection was cut, so finding the old rows
    // means it was rolled back.
    EXPECT_EQ(FilasLocales(Diario).join(QLatin1Char('\n')), antes);
    EXPECT_TRUE(w.boton_Impresion->isHidden());
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
}

}  // namespace
