// A day of 100,000 win/place/show tickets, made by one INSERT ... SELECT:
// listed whole with no filter within a generous time, its totals those the
// server sums from the same rows, and the search's statements as many as
// for a day of a few tickets. The time measured is in docs/performance.md.
#include "BusquedaComun.h"

#include <QElapsedTimer>

#include <iostream>

namespace busqueda_test {
namespace {

constexpr int Boletos = 100000;

class DiaGrandeTest : public BusquedaFixture {
protected:
    static void SetUpTestSuite()
    {
        BusquedaFixture::SetUpTestSuite();
        fecha = dia->fecha.addDays(-30);
        QElapsedTimer t;
        t.start();
        // Stakes 1.00 to 7.00 win, a place on every third; statuses 0-4 in
        // turn, prizes on the winners and refunds; two windows of two centres.
        exec(QStringLiteral(
                 "INSERT INTO ma_principal (carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, "
                 "estatus, nu_boleto, cobrado, id_hipodromo) "
                 "SELECT 1 + s.seq % 12, 1 + s.seq % 14, 1 + s.seq % 7, IF(s.seq % 3 = 0, 0.50, 0), 0, "
                 "IF(s.seq % 2 = 0, ?, ?), IF(s.seq % 2 = 0, ?, ?), SEC_TO_TIME(36000 + s.seq % 36000), ?, "
                 "s.seq % 5, 300000000000 + s.seq, IF(s.seq % 5 = 0, 0, 2.25 + s.seq % 4), 1 "
                 "FROM seq_1_to_100000 s"),
             {centros->a1.id_usuario, centros->b1.id_usuario, centros->a1.id_ch, centros->b1.id_ch, fecha});
        std::cout << "[ time     ] generating " << Boletos << " tickets: " << t.elapsed() << " ms\n";
    }
    inline static QDate fecha;
};

TEST_F(DiaGrandeTest, AWholeDayIsListedAndSummedWithTheSameStatements)
{
    w->DTPicker1->setDate(fecha);
    barra(QStringLiteral("WPS"), QString(), QString(), QString(), QString(), QString());
    d.clear();
    const qlonglong n0 = db::statementCount();
    QElapsedTimer t;
    t.start();
    s->BtonBuscarBOletos_Click();
    const qint64 ms = t.elapsed();
    std::cout << "[ time     ] listing " << Boletos << " tickets with no filter: " << ms << " ms\n";
    EXPECT_EQ(db::statementCount() - n0, 2) << "configuration and the list, as for a few tickets";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_LT(ms, 30000) << "a generous limit: measured in docs/performance.md";
    ASSERT_EQ(b->DataGrid_Tickets->rows(), Boletos);
    EXPECT_EQ(s->Label_Boletos->text(), QStringLiteral("BOLETOS: %1").arg(Boletos));

    const db::RecordsetPtr suma =
        rows(QStringLiteral("SELECT SUM(win + place + showj), SUM(IF(estatus IN (2, 3), cobrado, 0)), "
                            "SUM(IF(estatus IN (1, 4), cobrado, 0)) FROM ma_principal WHERE fecha = ?"),
             {fecha});
    const Monto venta = Monto::DeCampo(suma->field(0)), pagado = Monto::DeCampo(suma->field(1)),
                porPagar = Monto::DeCampo(suma->field(2));
    EXPECT_EQ(s->Text_datos2[0]->text(), venta.formato());
    EXPECT_EQ(s->Text_datos2[1]->text(), pagado.formato());
    EXPECT_EQ(s->Text_datos2[2]->text(), (venta - pagado - porPagar).formato());
    EXPECT_EQ(s->Text_datos2[3]->text(), porPagar.formato());

    // A window's tickets of every game: the same four statements as on a small day.
    barra(QStringLiteral("TODOS"), centros->sur.ch, centros->b1.usuario, QString(), QString(), QString());
    const qlonglong n1 = db::statementCount();
    s->BtonBuscarBOletos_Click();
    EXPECT_EQ(db::statementCount() - n1, 4);
    EXPECT_EQ(b->DataGrid_Tickets->rows(), Boletos / 2);

    // The list is read through an index led by the date.
    const Sentencia lista = SentenciaListado(*ListadoDeJuego(QStringLiteral("EXACTA")), {.fecha = fecha});
    const db::RecordsetPtr plan = rows(QStringLiteral("EXPLAIN ") + lista.sql, lista.params);
    const QString clave = plan->field(QStringLiteral("key")).toString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = DATABASE() "
                                   "AND table_name = 'ma_exoticas' AND index_name = ? AND seq_in_index = 1 "
                                   "AND column_name = 'fecha'"),
                    {clave}),
              1)
        << "the key used, " << clave.toStdString() << ", is not led by the date";
}

}  // namespace
}  // namespace busqueda_test
