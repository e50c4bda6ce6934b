// The demo's day ten days back (db/demo_boletos.sql, which scripts/run.sh
// loads after the demo rows), searched as the administrator does on the
// demo: lists and totals are those of the demo rows.
#include "BusquedaComun.h"

namespace busqueda_test {
namespace {

// Loads the demo script on top of the suite's rows and repeats a few searches on the demo's own
// day, through the same bar and page snapshot as the other search tests. Expected tickets are
// named by time of sale and turned into keys by a query, and the log is checked at the end for the
// cancelled ticket.
class DemoBusquedaTest : public BusquedaFixture {
protected:
    static void SetUpTestSuite()
    {
        // This function hides the base's one of the same name, so the base has to be called, and
        // first: it opens the database that tdb runs the script on.
        BusquedaFixture::SetUpTestSuite();
        tdb->runScript(QStringLiteral("db/demo_boletos.sql"));
    }
};

TEST_F(DemoBusquedaTest, TheDemoDayTenDaysBackListsItsRows)
{
    const QDate fecha = dia->fecha.addDays(-10);
    // A demo ticket by its time of sale.
    const auto clave = [&](const char* hora) {
        const qlonglong n = count(QStringLiteral("SELECT numero FROM ma_principal WHERE fecha = ? AND hora = ? UNION ALL "
                                                 "SELECT id_exotica FROM ma_exoticas WHERE fecha = ? AND hora = ?"),
                                  {fecha, QString::fromLatin1(hora), fecha, QString::fromLatin1(hora)});
        return QString::number(n);
    };
    const struct {
        const char* juego;
        const char* estado;
        const char* caballo;
        std::vector<const char*> lista, lista2;
        qlonglong venta, pagado, porPagar;
    } casos[] = {
        {"WPS", "POR PAGAR", "", {"11:00:02"}, {}, 1000, 0, 1850},
        {"PICK3", "PEGADOS", "", {"11:00:12", "11:00:11"}, {}, 1100, 0, 4500},
        {"TODOS", "", "05", {"11:00:05", "11:00:03", "11:00:01"}, {"11:00:13", "11:00:11", "11:00:09", "11:00:07"},
         4450, 720, 4450},
    };
    testing_support::control<QDateEdit>(*w, QStringLiteral("DTPicker1"))->setDate(fecha);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juego);
        s->Combo_Juegos_GotFocus();
        // Checked apart because barra() types the game as text, which would work even if the list
        // lacked it.
        EXPECT_GE(s->Combo_Juegos->findText(QString::fromUtf8(c.juego)), 0) << "the demo's game list offers it";
        barra(QString::fromUtf8(c.juego), QString(), QString(), QString(), QString::fromUtf8(c.estado),
              QString::fromUtf8(c.caballo));
        d.clear();
        s->BtonBuscarBOletos_Click();
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        QStringList lista, lista2;
        for (const char* h : c.lista)
            lista << clave(h);
        for (const char* h : c.lista2)
            lista2 << clave(h);
        const Pagina p = pagina();
        EXPECT_EQ(p.claves, lista);
        EXPECT_EQ(p.claves2, lista2);
        const Monto venta = Monto::Centimos(c.venta), pagado = Monto::Centimos(c.pagado),
                    porPagar = Monto::Centimos(c.porPagar);
        EXPECT_EQ(p.cajas, (QStringList{venta.formato(), pagado.formato(), (venta - pagado - porPagar).formato(),
                                        porPagar.formato()}));
    }
    // The cancelled ticket is in the log only.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora b JOIN ma_principal p ON p.numero = b.numero "
                                   "WHERE b.fecha = ?"),
                    {fecha}),
              0);
    // The join above also gives 0 when the log is empty; this count shows that the day's log does
    // hold one row with status 5.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE fecha = ? AND estatus = 5"), {fecha}), 1);
}

}  // namespace
}  // namespace busqueda_test
