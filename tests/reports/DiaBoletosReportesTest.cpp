// The balances and the cancelled list over the ticket search's fixture day
// (support/DiaBoletos.h), with a centre named like its first one, the day
// before, percentages in cents and groups: the figures worked out by hand
// from the fixture's table.
#include "ReportesComun.h"

#include "platform/ui/ListView.h"
#include "reports/Form_BoletosEliminados.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/CentrosReporte.h"
#include "reports/Form_RVC_WIN.h"
#include "reports/VentanaReporte.h"
#include "support/DiaBoletos.h"

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace reportes_prueba;
using testing_support::CentroDia;
using testing_support::CentrosBoletos;
using testing_support::DiaBoletos;
using testing_support::TaquillaDia;

namespace {

const QDate Dia(2024, 6, 12);

// The fixture rows are inserted once for the suite. The tests only read them, while the local
// tables are filled again by each processing.
class DiaBoletosReportesTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("rep_dia_boletos", false);
        // Held by pointer because the centres can be inserted only once the suite's database is
        // open.
        centros = new CentrosBoletos(CentrosBoletos::Insertar(conn(), QStringLiteral("RB")));
        DiaBoletos::Insertar(conn(), *centros, Dia);
        // A second centre named like the first, in its group, with a window
        // and one winner to pay.
        otro = CentrosBoletos::InsertarCentro(conn(), centros->norte.ch);
        // This window must stay out of the first centre's figures although both centres have the
        // same name, which shows that the rows are separated by centre number.
        const TaquillaDia c1 = CentrosBoletos::InsertarTaquilla(conn(), otro, QStringLiteral("RBc1"));
        exec(QStringLiteral("insert into ma_principal (numero, win, id_usuario, id_ch, hora, fecha, estatus, cobrado) "
                            "values (NEXT VALUE FOR seq_ma_principal, 30.00, ?, ?, '12:00:00', ?, 1, 9.99)"),
             {c1.id_usuario, otro.id_ch, QVariant(Dia)});
        // Fractional percentages make the shares need rounding. The two centres of the same name
        // form group 7 and SUR is alone in group 8, so a supervisor of NORTE should get the first
        // two and not the third.
        exec(QStringLiteral("update centroshipicos set por_ch = 12.50, por_casa = 37.25, id_grupo = 7 where id_ch = ?"),
             {centros->norte.id_ch});
        exec(QStringLiteral("update centroshipicos set por_ch = 10, por_casa = 20, id_grupo = 7 where id_ch = ?"),
             {otro.id_ch});
        exec(QStringLiteral("update centroshipicos set por_ch = 40, por_casa = 50, id_grupo = 8 where id_ch = ?"),
             {centros->sur.id_ch});
        anteriores = new AjustesInstalacion(Ajustes());
        AjustesInstalacion a = *anteriores;
        a.conexion_local = tdb->connectionString();
        a.base_local = tdb->name();
        FijarAjustes(a);
        Crear_BDLocal();
    }
    static void TearDownTestSuite()
    {
        // The saved settings go back before the database they were replaced for is closed.
        FijarAjustes(*anteriores);
        delete anteriores;
        delete centros;
        DatabaseFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        tdb->useAsCentral();
        tdb->useAsLocal();
    }
    static void Sesion(const QString& nivel, int centro)
    {
        nivel_usuario_actual = nivel;
        id_ch_actual = centro;
    }

    inline static CentrosBoletos* centros = nullptr;
    inline static CentroDia otro;
    inline static AjustesInstalacion* anteriores = nullptr;
};

TEST_F(DiaBoletosReportesTest, DailyBalanceOverTheFixtureDay)
{
    const QString n = centros->norte.ch, s = centros->sur.ch;
    // NORTE on the day: stakes 25 + 33, prizes 18,50 + 7,20 + 12 + 12 + 10;
    // the day before: V1. SUR: 22,50 + 33 and 22,50 + 99; the day before V2.
    const QString norteDia = n + QStringLiteral("|58.00|2024-06-12|59.70|-1.70|-0.21|-0.63");
    // Shares are taken from the balance and rounded to the cent. Here 12.5% of -40.00 is -5.00 and
    // 37.25% is -14.90; on the following day, -1.70 gives -0.2125 and -0.63325, stored as -0.21
    // and -0.63.
    const QString norteVispera = n + QStringLiteral("|50.00|2024-06-11|90.00|-40.00|-5.00|-14.90");
    // 30.00 - 9.99 = 20.01, whose 10% and 20% are 2.001 and 4.002, stored as 2.00 and 4.00.
    const QString otroDia = n + QStringLiteral("|30.00|2024-06-12|9.99|20.01|2.00|4.00");
    // 55.50 - 121.50 = -66.00, with 40% and 50% of it as the shares.
    const QString surDia = s + QStringLiteral("|55.50|2024-06-12|121.50|-66.00|-26.40|-33.00");
    const QString surVispera = s + QStringLiteral("|5.00|2024-06-11|0.00|5.00|2.00|2.50");
    struct Caso {
        const char* nombre;
        QString nivel;
        int propio;
        int item;  // 0: TODOS
        QStringList filas;
    };
    // Rows are expected centre by centre and by day within each. The two centres of the same name
    // keep separate rows on the same day instead of being added together.
    const std::vector<Caso> casos = {
        {"administrator, every centre", NivelUsuario::Administrador, centros->sur.id_ch, 0,
         {norteVispera, norteDia, otroDia, surVispera, surDia}},
        {"administrator, the centre that shares the first one's name", NivelUsuario::Administrador, centros->sur.id_ch,
         otro.id_ch, {otroDia}},
        {"supervisor, his group", NivelUsuario::Supervisor, centros->norte.id_ch, 0,
         {norteVispera, norteDia, otroDia}},
        {"supervisor, a centre outside it", NivelUsuario::Supervisor, centros->norte.id_ch, centros->sur.id_ch, {}},
        {"manager: his own centre whatever he names", NivelUsuario::Gerente, centros->norte.id_ch, centros->sur.id_ch,
         {norteVispera, norteDia}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sesion(c.nivel, c.propio);
        Form_RVC_WIN w;
        w.Form_Load();
        // The box is filled again as for an administrator, whatever the level of the case. A
        // supervisor or manager can then have a centre selected that is not his, and the
        // processing itself has to hold him to his scope.
        LlenarCentros(w.Combo_grupo, conexion_central, NivelUsuario::Administrador, c.propio);
        w.Combo_grupo->setCurrentIndex(c.item ? w.Combo_grupo->findData(c.item) : w.Combo_grupo->count() - 1);
        w.DTPicker1->setDate(Dia.addDays(-1));
        w.DTPicker2->setDate(Dia);
        // Only messages of the processing are of interest from here on.
        d.clear();
        w.Command3_Click();
        QStringList filas;
        // The amounts are cast to two decimals so that they compare as text, and id_rpt keeps the
        // order in which they were stored.
        const auto rs = conn()->query(QStringLiteral(
            "select ch, cast(venta as decimal(14,2)), fecha, cast(cobrado as decimal(14,2)), "
            "cast(saldo as decimal(14,2)), cast(por_ch as decimal(14,2)), cast(por_casa as decimal(14,2)) "
            "from rpt_diario order by id_rpt"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList celdas;
            for (int i = 0; i < rs->columnCount(); ++i)
                celdas << rs->field(i).toString();
            filas << celdas.join(QLatin1Char('|'));
        }
        EXPECT_EQ(filas, c.filas);
        EXPECT_EQ(w.boton_Impresion->isHidden(), c.filas.isEmpty());
    }
}

TEST_F(DiaBoletosReportesTest, BalancePerWindowAndCancelledTicketsOverTheFixtureDay)
{
    // A manager of SUR asks for NORTE: in this window his own centre does not limit him.
    Sesion(NivelUsuario::Gerente, centros->sur.id_ch);
    Form_RPT_CuadreTaqWIn w;
    w.Form_Load();
    w.Combo_grupo_GotFocus();
    // Chosen by number, since the name alone would fit two centres.
    w.Combo_grupo->setCurrentIndex(w.Combo_grupo->findData(centros->norte.id_ch));
    w.DTPicker1->setDate(Dia);
    w.Boton_Procesar_Click();
    // For the first window 48,00 - 10,00 - 30,50 = 7,50; for the second 10,00 - 19,20 = -9,20.
    // Together they give -1,70, the same balance as NORTE has for this day in the daily report.
    const QStringList filas = FilasMostradas(w.ListView3);
    // a1: W1 W2 E1 S1 P1 P4; a2: W3 W6 E3 S3 P3; the day before and the
    // other centre's window stay out; the administrator sold nothing.
    EXPECT_EQ(filas, (QStringList{centros->a1.usuario + QStringLiteral("|$48,00|$10,00|$30,50|$7,50|$38,00"),
                                  centros->a2.usuario + QStringLiteral("|$10,00|$19,20|$0,00|-$9,20|-$9,20"),
                                  QStringLiteral("Total:|$58,00|$29,20|$30,50|-$1,70|$28,80")}));

    // The cancelled tickets of the day: NORTE's win/place/show one, SUR's
    // exacta, each under its own centre and log.
    Sesion(NivelUsuario::Administrador, centros->sur.id_ch);
    Form_BoletosEliminados b;
    b.Form_Load();
    b.Combo_grupo_GotFocus();
    b.Combo_grupo->setCurrentIndex(b.Combo_grupo->findData(centros->norte.id_ch));
    b.DTPicker1->setDate(Dia);
    b.Boton_Procesar_Click();
    ASSERT_EQ(b.ListView3->rowCount(), 1);
    EXPECT_EQ(b.ListView3->cell(0, 3), QStringLiteral("30"));
    EXPECT_EQ(b.ListView3->cell(0, 6), centros->a1.usuario);
    // The second option moves the result to the other list, ListView1. It stays ticked for the
    // search in SUR below.
    b.Option1[1]->setChecked(true);
    b.Boton_Procesar_Click();
    // NORTE has no cancelled exotic ticket that day, so SUR's must not appear under it.
    EXPECT_EQ(b.ListView1->rowCount(), 0);
    b.Combo_grupo->setCurrentIndex(b.Combo_grupo->findData(centros->sur.id_ch));
    b.Boton_Procesar_Click();
    ASSERT_EQ(b.ListView1->rowCount(), 1);
    EXPECT_EQ(b.ListView1->cell(0, 2), QStringLiteral("7"));
    // The login is in column 5 of this list, but in column 6 of ListView3.
    EXPECT_EQ(b.ListView1->cell(0, 5), centros->b1.usuario);
}

}  // namespace
