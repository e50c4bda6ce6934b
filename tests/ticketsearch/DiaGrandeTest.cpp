// A day of 100,000 win/place/show tickets, made by one INSERT ... SELECT:
// listed whole with no filter within a generous time, its totals those the
// server sums from the same rows, and the search's statements as many as
// for a day of a few tickets; the newest rows shown at once, the oldest
// reached by scrolling and given to the ticket actions by a click; a second
// search replacing the rows. The times and the memory measured (beside the mariadb client reading the same rows) are in
// docs/performance.md.
#include "BusquedaComun.h"

#include "cashier/AnulacionAdmin.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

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
                 "INSERT INTO ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, "
                 "estatus, nu_boleto, cobrado, id_hipodromo) "
                 "SELECT NEXT VALUE FOR seq_ma_principal, 1 + s.seq % 12, 1 + s.seq % 14, 1 + s.seq % 7, IF(s.seq % 3 = 0, 0.50, 0), 0, "
                 "IF(s.seq % 2 = 0, ?, ?), IF(s.seq % 2 = 0, ?, ?), SEC_TO_TIME(36000 + s.seq % 36000), ?, "
                 "s.seq % 5, 300000000000 + s.seq, IF(s.seq % 5 = 0, 0, 2.25 + s.seq % 4), 1 "
                 "FROM seq_1_to_100000 s"),
             {centros->a1.id_usuario, centros->b1.id_usuario, centros->a1.id_ch, centros->b1.id_ch, fecha});
        std::cout << "[ time     ] generating " << Boletos << " tickets: " << t.elapsed() << " ms\n";
    }
    inline static QDate fecha;

    // The process's resident memory, in MB.
    static double memoriaMB()
    {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& linea : f.readAll().split('\n'))
            if (linea.startsWith("VmRSS:"))
                return linea.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        return 0;
    }

    // The mariadb client reading the rows of the same statement (its value
    // written in), for the comparison printed beside the search's time;
    // -1 when the client is not installed or fails.
    static qint64 clienteMariaDB(const Sentencia& lista)
    {
        if (lista.params.size() != 1)
            return -1;
        QString sql = lista.sql;
        sql.replace(QLatin1Char('?'), QLatin1Char('\'') + fecha.toString(Qt::ISODate) + QLatin1Char('\''));
        return clienteMariaDB(sql);
    }
    static qint64 clienteMariaDB(const QString& sql)
    {
        const QString programa = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
        if (programa.isEmpty())
            return -1;
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer t;
        t.start();
        p.start(programa, {QStringLiteral("-h127.0.0.1"),
                           QStringLiteral("-P%1").arg(qEnvironmentVariable("MORVIK_TEST_DB_PORT", QStringLiteral("3398"))),
                           QStringLiteral("-u%1").arg(qEnvironmentVariable("MORVIK_TEST_DB_USER", QStringLiteral("morvik"))),
                           QStringLiteral("-p%1").arg(qEnvironmentVariable("MORVIK_TEST_DB_PASSWORD", QStringLiteral("morvik"))),
                           QStringLiteral("-D%1").arg(tdb->name()), QStringLiteral("-B"), QStringLiteral("-e"), sql});
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return -1;
        return t.elapsed();
    }

    // Lists the whole day of win/place/show tickets.
    void buscarDia()
    {
        testing_support::control<QDateEdit>(*w, QStringLiteral("DTPicker1"))->setDate(fecha);
        barra(QStringLiteral("WPS"), QString(), QString(), QString(), QString(), QString());
        s->BtonBuscarBOletos_Click();
        ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    }
    // The same on the window shown at 1366x768, tab "B0LETOS".
    void buscarDiaEnPantalla()
    {
        w->resize(1366, 768);
        testing_support::control<QTabWidget>(*w, QStringLiteral("SSTab1"))
            ->setCurrentWidget(w->contexto().pagina(PaginaAdmin::Boletos));
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        ASSERT_NO_FATAL_FAILURE(buscarDia());
    }
    static qlonglong numeroDelDia(const char* cual)
    {
        return count(QStringLiteral("SELECT %1(numero) FROM ma_principal WHERE fecha = ?").arg(QLatin1String(cual)),
                     {fecha});
    }
};

TEST_F(DiaGrandeTest, AWholeDayIsListedAndSummedWithTheSameStatements)
{
    testing_support::control<QDateEdit>(*w, QStringLiteral("DTPicker1"))->setDate(fecha);
    barra(QStringLiteral("WPS"), QString(), QString(), QString(), QString(), QString());
    d.clear();
    const qlonglong n0 = db::statementCount();
    QElapsedTimer t;
    t.start();
    s->BtonBuscarBOletos_Click();
    const qint64 ms = t.elapsed();
    std::cout << "[ time     ] listing " << Boletos << " tickets with no filter: " << ms << " ms\n";
    std::cout << "[ time     ] the mariadb client reading the same rows: "
              << clienteMariaDB(SentenciaListado(*ListadoDeJuego(QStringLiteral("WPS")), {.fecha = fecha}))
              << " ms (its start and login alone: " << clienteMariaDB(QStringLiteral("SELECT 1")) << " ms)\n";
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

namespace busqueda_test {
namespace {

TEST_F(DiaGrandeTest, TheNewestRowsShowAtOnceTheOldestByScrollingAndAClickGivesItsNumber)
{
    ASSERT_NO_FATAL_FAILURE(buscarDiaEnPantalla());
    ui::DataGrid* g = b->DataGrid_Tickets;
    ASSERT_EQ(g->rows(), Boletos);
    QApplication::processEvents();
    const auto ultimaVisible = [g] { return g->rowAt(g->viewport()->height() - 2); };
    EXPECT_EQ(g->rowAt(0), 0);
    EXPECT_EQ(g->cellText(0, 0), QString::number(numeroDelDia("MAX")));
    ASSERT_GT(ultimaVisible(), 0) << "no row shown";

    g->scrollToBottom();
    QApplication::processEvents();
    const int ultima = ultimaVisible();
    EXPECT_EQ(ultima, Boletos - 1) << "the oldest ticket was not reached";
    const QString antigua = QString::number(numeroDelDia("MIN"));
    EXPECT_EQ(g->cellText(ultima, 0), antigua);

    QLineEdit* texto = AnulacionAdmin::De(*w)->Text_boleto;
    texto->clear();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(ultima, 5)).center());
    EXPECT_EQ(g->currentRow(), ultima);
    EXPECT_EQ(texto->text(), antigua) << "the click gave another row's number";

    // A row halfway, scrolled to and clicked.
    const int mitad = Boletos / 2 + 7;
    g->scrollTo(g->model()->index(mitad, 0), QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(mitad, 3)).center());
    EXPECT_EQ(texto->text(), g->cellText(mitad, 0));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE fecha = ? AND numero > ?"),
                    {fecha, texto->text().toLongLong()}),
              mitad)
        << "the row clicked is not the ticket with that many newer ones";
}

// Every row of the grid, the first screen's and those reached by scrolling,
// holds the server's values of that ticket, in the listing's order.
TEST_F(DiaGrandeTest, EveryRowListedHoldsTheServersValuesInOrder)
{
    ASSERT_NO_FATAL_FAILURE(buscarDiaEnPantalla());
    ui::DataGrid* g = b->DataGrid_Tickets;
    ASSERT_EQ(g->rows(), Boletos);
    g->scrollToBottom();
    QApplication::processEvents();

    QCryptographicHash grilla(QCryptographicHash::Md5);
    const int columnas = g->recordsetModel()->columnCount();
    ASSERT_EQ(columnas, 13);
    for (int r = 0; r < Boletos; ++r) {
        QByteArray fila;
        for (int c = 0; c < columnas; ++c) {
            if (c > 0)
                fila += '|';
            fila += g->cellText(r, c).toUtf8();
        }
        if (r > 0)
            grilla.addData("\n");
        grilla.addData(fila);
    }
    exec(QStringLiteral("SET SESSION group_concat_max_len = 67108864"));
    const db::RecordsetPtr servidor = rows(
        QStringLiteral("SELECT MD5(GROUP_CONCAT(CONCAT_WS('|', numero, nu_boleto, hora, id_hipodromo, carrera, caballo, "
                       "win, place, showj, cobrado, estatus, id_usuario, id_ch) ORDER BY numero DESC SEPARATOR '\n')) "
                       "FROM ma_principal WHERE fecha = ?"),
        {fecha});
    EXPECT_EQ(QString::fromLatin1(grilla.result().toHex()), servidor->field(0).toString());
}

TEST_F(DiaGrandeTest, ASecondSearchReplacesTheRows)
{
    const double antes = memoriaMB();
    buscarDia();
    const double primera = memoriaMB();
    buscarDia();
    const double segunda = memoriaMB();
    ASSERT_EQ(b->DataGrid_Tickets->rows(), Boletos);
    buscarDia();
    const double tercera = memoriaMB();
    std::cout << "[ memory   ] before " << antes << " MB, after the first search " << primera << " MB, the second "
              << segunda << " MB, the third " << tercera << " MB\n";

    // Another search replaces the rows: one race's tickets.
    barra(QStringLiteral("WPS"), QString(), QString(), QStringLiteral("01"), QString(), QString());
    s->BtonBuscarBOletos_Click();
    const qlonglong carrera1 =
        count(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE fecha = ? AND carrera = 1"), {fecha});
    ASSERT_EQ(b->DataGrid_Tickets->rows(), carrera1);
    EXPECT_EQ(s->Label_Boletos->text(), QStringLiteral("BOLETOS: %1").arg(carrera1));
    EXPECT_EQ(b->DataGrid_Tickets->cellText(0, 0),
              QString::number(count(QStringLiteral("SELECT MAX(numero) FROM ma_principal WHERE fecha = ? AND carrera = 1"),
                                    {fecha})));
    EXPECT_EQ(b->DataGrid_Tickets->cellText(static_cast<int>(carrera1) - 1, 4), QStringLiteral("1"));
}

}  // namespace
}  // namespace busqueda_test
