// The administration's cash balance per window: the figures of a centre's
// windows on the business date from the rows' amounts, the windows that get
// no row, centres told apart by their key, and three statements for any
// number of windows.
#include "CajeroComun.h"

#include "cashier/CuadreCaja.h"
#include "cashier/RegistroCajero.h"
#include "cashier/ResumenTaquilla.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "racecontrol/Form_Admin_Win.h"
#include "support/Controles.h"

#include <QComboBox>
#include <QTimer>

#include <memory>

namespace cajero {
namespace {

// The name of the centre with key 1. One test gives centre 3 the same name, so the text alone
// doesn't always identify a centre.
const QString kTrebol = QStringLiteral("EL TRÉBOL");

// Each test stores tickets, opens the administration window with abrir(), puts a centre in
// Combo_Grupo3 and presses Command17, then reads the result from ListView3. The extensions have to
// be registered before the window is built, because abrir() expects to find a CuadreCaja on it.
class CuadreCajaTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        CajeroFixture::SetUp();
        limpiarAgregados();
        BorrarExtensionesAdmin();
        RegistrarCajero();
    }
    void TearDown() override
    {
        // The window goes first, before its extensions are unregistered and the added rows are
        // deleted.
        w.reset();
        BorrarExtensionesAdmin();
        limpiarAgregados();
    }
    // Users and centres a test adds beyond the demo's.
    void limpiarAgregados()
    {
        // Runs before and after each test, so rows left by an interrupted run can't enter the
        // figures. A test must therefore name its added users caja... and give its added centres
        // keys from 3 up, or they would stay for the next test.
        exec(QStringLiteral("DELETE FROM usuarios WHERE usuario LIKE 'caja%'"));
        exec(QStringLiteral("DELETE FROM centroshipicos WHERE id_ch >= 3"));
    }

    CuadreCaja* abrir()
    {
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        // A stopped timer sends no more ticks, so no timed work can slip a statement into the
        // counts or change the window during a test.
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        CuadreCaja* c = CuadreCaja::De(*w);
        EXPECT_NE(c, nullptr);
        return c;
    }

    QString usuario(const char* nombre)
    {
        return scalar(QStringLiteral("SELECT id_usuario FROM usuarios WHERE usuario = ?"), {QString::fromUtf8(nombre)})
            .toString();
    }

    std::unique_ptr<Form_Admin_Win> w;
};

// Builds the six texts of a row from three amounts in céntimos and derives the last two: balance =
// sale - prizes - to pay, cash = sale - prizes. Fila("gerente", 500, 0, 600) gives a balance of
// -100 and a cash figure of 500.
QStringList Fila(const char* taquilla, qlonglong venta, qlonglong premios, qlonglong porpagar)
{
    return {QString::fromUtf8(taquilla), M(venta).formato(), M(premios).formato(), M(porpagar).formato(),
            M(venta - premios - porpagar).formato(), M(venta - premios).formato()};
}

TEST_F(CuadreCajaTest, ThreeWindowsOfTheCentreFromTheRowsAmounts)
{
    const QString gerente = usuario("gerente"), supervisor = usuario("supervisor"), subasta = usuario("subasta");
    // taquilla1: both tables, statuses 0-4 (win stakes and exotic amounts
    // with their prizes and refunds).
    const struct {
        // The same five statuses go to both ticket tables with different amounts, so a status or a
        // table left out changes the sums. Statuses 2 and 3 count as prizes paid, 1 and 4 as still
        // to pay, and all five count as sales.
        int estatus;
        qlonglong stake, cobrado;
    } wps[] = {{0, 1000, 0}, {1, 500, 2000}, {2, 500, 1500}, {3, 250, 250}, {4, 250, 250}},
      exoticas[] = {{0, 300, 0}, {1, 200, 3000}, {2, 200, 1200}, {3, 100, 100}, {4, 100, 100}};
    for (const auto& b : wps)
        boleto({.estatus = b.estatus, .cobradoCentimos = b.cobrado, .montoCentimos = b.stake});
    // An id_juego sends the ticket to ma_exoticas; without one, as in the loop above, it goes to
    // ma_principal.
    for (const auto& b : exoticas)
        boleto({.estatus = b.estatus, .cobradoCentimos = b.cobrado, .montoCentimos = b.stake, .id_juego = 3});
    // Never counted today: yesterday's ticket paid today, a ticket stamped
    // with another centre, another centre's window.
    const Boleto ayer = boleto({.estatus = 2, .cobradoCentimos = 9900, .montoCentimos = 9900, .diasAntes = 1});
    // Only the payment date moves to today. If the balance went by that date, today's prizes would
    // grow by 9900.
    exec(QStringLiteral("UPDATE ma_principal SET fecha_cobro = ? WHERE numero = ?"), {hoy, ayer.clave});
    // Sold by taquilla1 but stamped with centre 2, so it tests the ticket's centre and not the
    // clerk's. Its key is kept because the ticket is deleted before the comparison with the day
    // summary.
    const Boleto otroCentro = boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 7700, .id_ch = 2});
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 8800, .id_ch = 2, .id_usuario = taquilla2});
    // gerente: exotic tickets only.
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 400, .id_juego = 2, .id_usuario = gerente});
    boleto({.estatus = 1, .cobradoCentimos = 600, .montoCentimos = 100, .id_juego = 6, .id_usuario = gerente});
    // supervisor: nothing sold, a prize to pay on a stake of 0: no row.
    boleto({.estatus = 1, .cobradoCentimos = 700, .montoCentimos = 0, .id_usuario = supervisor});
    // subasta: a negative win/place/show sum and a negative sum to pay
    // count 0; the exotic sale stays.
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = -300, .id_usuario = subasta});
    boleto({.estatus = 1, .cobradoCentimos = -400, .montoCentimos = 0, .id_usuario = subasta});
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 500, .id_juego = 2, .id_usuario = subasta});

    CuadreCaja* c = abrir();
    // Fills the list that findText searches. Were the name missing, findText would return -1 and
    // the press would run with no centre selected.
    c->Combo_Grupo3_GotFocus();
    c->Combo_Grupo3->setCurrentIndex(c->Combo_Grupo3->findText(kTrebol));
    c->Command17_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Sale: 2500 of win/place/show + 900 of exotics = 3400. Prizes: 1500 + 250 + 1200 + 100 =
    // 3050. To pay: 2000 + 250 + 3000 + 100 = 5350. Balance: 3400 - 3050 - 5350 = -5000.
    const QStringList filaTaquilla1 = Fila("taquilla1", 3400, 3050, 5350);  // -$50,00 balance, $3,50 cash
    // The supervisor's 700 to pay is missing from the total as well as from the rows: 5350 + 600 =
    // 5950. The sale total is 500 + 3400 + 500 = 4400.
    const std::vector<QStringList> esperado{
        Fila("gerente", 500, 0, 600),
        filaTaquilla1,
        Fila("subasta", 500, 0, 0),
        {"", "", "", "", "", ""},
        {"------------------", "", "", "", "", ""},
        Fila("Total:", 4400, 3050, 5950),
    };
    EXPECT_EQ(FilasLista(*c->ListView3), esperado);
    // Fila formats with the same Monto code as its callers expect, so these two literals pin the
    // sign, the symbol and the decimal comma independently of it.
    EXPECT_EQ(filaTaquilla1.mid(4), (QStringList{"-$50,00", "$3,50"}));
    // The three closing rows follow the three windows, so their indexes move with the number of
    // windows; the keys identify them.
    EXPECT_EQ(c->ListView3->key(3), QStringLiteral("Space"));
    EXPECT_EQ(c->ListView3->key(4), QStringLiteral("Line"));
    EXPECT_EQ(c->ListView3->key(5), QStringLiteral("Total"));
    // The total has to be a pure red, with no green or blue, yet dark enough to be read on white.
    const QColor rojo = c->ListView3->topLevelItem(5)->foreground(0).color();
    EXPECT_GT(rojo.red(), 150);
    EXPECT_EQ(rojo.green() + rojo.blue(), 0);
    EXPECT_GE(ui::contrast(rojo, Qt::white), ui::MinimumTextContrast);

    // The figures themselves: the totals are the sums of the rows.
    const CuadreCajaCentro cuadre = CalcularCuadreCaja(conexion_central, 1, hoy);
    FilaCuadreCaja suma;
    for (const FilaCuadreCaja& f : cuadre.taquillas) {
        suma.venta += f.venta;
        suma.premios += f.premios;
        suma.porpagar += f.porpagar;
        suma.saldo += f.saldo;
        suma.caja += f.caja;
    }
    // Balance and cash must add up across the rows too, negative ones included: -100 - 5000 + 500
    // = -4600, which equals 4400 - 3050 - 5950. Cash is 500 + 350 + 500 = 1350.
    EXPECT_EQ(cuadre.total.venta, suma.venta);
    EXPECT_EQ(cuadre.total.premios, suma.premios);
    EXPECT_EQ(cuadre.total.porpagar, suma.porpagar);
    EXPECT_EQ(cuadre.total.saldo, suma.saldo);
    EXPECT_EQ(cuadre.total.caja, suma.caja);

    // Yesterday's figures of the same centre: the ticket paid today counts
    // on its sale day. Pressing again replaces the whole list.
    EXPECT_EQ(CalcularCuadreCaja(conexion_central, 1, hoy.addDays(-1)).total.premios, M(9900));
    // Three windows and three closing rows make six; a list that was appended to would hold
    // twelve.
    c->Command17_Click();
    EXPECT_EQ(c->ListView3->rowCount(), 6);

    // Without its ticket stamped with another centre, the clerk's own day
    // summary shows the figures of its balance row.
    exec(QStringLiteral("DELETE FROM ma_principal WHERE numero = ?"), {otroCentro.clave});
    const ResumenTaquilla r =
        CalcularResumenTaquilla(conexion_central, {hoy, taquilla1, 0, std::nullopt, ReglaCero::VentaConSuma});
    // Comparing the formatted texts makes both calculations agree to the céntimo. The summary's
    // monto_cobrado stands against the balance's prizes column.
    EXPECT_EQ((QStringList{QStringLiteral("taquilla1"), r.venta.formato(), r.monto_cobrado.formato(),
                           r.monto_porpagar.formato(), r.saldo.formato(), r.monto_caja.formato()}),
              filaTaquilla1);
}

TEST_F(CuadreCajaTest, NoCentreGivesOnlyTheZeroTotalsWithoutAStatement)
{
    // With a sale in the tables, zero totals show that no centre was chosen and not that the day
    // was empty.
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 1000});
    CuadreCaja* c = abrir();
    const std::vector<QStringList> vacio{
        {"", "", "", "", "", ""},
        {"------------------", "", "", "", "", ""},
        Fila("Total:", 0, 0, 0),
    };
    for (const char* texto : {"TODOS", "", "CENTRO QUE NO EXISTE"}) {
        SCOPED_TRACE(texto);
        c->Combo_Grupo3_GotFocus();
        c->Combo_Grupo3->setEditText(QString::fromUtf8(texto));
        // Reset after the list has been filled, so only statements of the press itself are
        // counted.
        db::resetStatementCount();
        c->Command17_Click();
        EXPECT_EQ(db::roundTripCount(), 0);
        EXPECT_EQ(FilasLista(*c->ListView3), vacio);
    }
    // Typed without opening the list: the centre of that name.
    c->Combo_Grupo3->clear();
    // clear() has removed the items, so the press must find the centre from the typed name. One
    // window with sales plus the three closing rows gives four.
    c->Combo_Grupo3->setEditText(kTrebol);
    c->Command17_Click();
    EXPECT_EQ(c->ListView3->rowCount(), 4);
    EXPECT_EQ(c->ListView3->cell(0, 1), QStringLiteral("$10,00"));
}

TEST_F(CuadreCajaTest, AFailedReadIsSaidAndLeavesNoRows)
{
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 1000});
    CuadreCaja* c = abrir();
    c->Combo_Grupo3->setEditText(kTrebol);
    c->Command17_Click();
    ASSERT_EQ(c->ListView3->rowCount(), 4);
    // The first press left four rows. Swapping the shared connection makes the next one fail, and
    // those rows must go, so that old figures aren't taken for the current ones.
    conexion_central = db::Connection::create();  // never opened: every statement fails
    c->Command17_Click();
    EXPECT_EQ(c->ListView3->rowCount(), 0);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, TextosAdmin::Titulo);
}

TEST_F(CuadreCajaTest, TwoCentresOfOneNameStayApart)
{
    exec(QStringLiteral("INSERT INTO centroshipicos (id_ch, ch) VALUES (3, ?)"), {kTrebol});
    exec(QStringLiteral("INSERT INTO usuarios (usuario, id_ch, nombre) VALUES ('caja3', 3, 'Caja Tres')"));
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 1000});
    // Stamped with centre 3 and sold by its own window. If the two centres were merged by name,
    // either choice would list two windows and five rows instead of four.
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 2500, .id_ch = 3, .id_usuario = usuario("caja3")});
    CuadreCaja* c = abrir();
    c->Combo_Grupo3_GotFocus();
    std::vector<int> mismos;
    for (int k = 0; k < c->Combo_Grupo3->count(); ++k)
        if (c->Combo_Grupo3->itemText(k) == kTrebol)
            mismos.push_back(k);
    ASSERT_EQ(mismos.size(), 2u);
    std::vector<QString> taquillas;
    for (const int k : mismos) {
        // Selected by index, since the text is the same for both entries.
        c->Combo_Grupo3->setCurrentIndex(k);
        c->Command17_Click();
        ASSERT_EQ(c->ListView3->rowCount(), 4);
        taquillas.push_back(c->ListView3->cell(0, 0) + QLatin1Char(' ') + c->ListView3->cell(0, 1));
    }
    // The order of two entries with one name isn't part of the test, so the results are sorted
    // before they are compared.
    std::sort(taquillas.begin(), taquillas.end());
    EXPECT_EQ(taquillas, (std::vector<QString>{"caja3 $25,00", "taquilla1 $10,00"}));
}

TEST_F(CuadreCajaTest, OneStatementForThreeOrThirtyWindows)
{
    CuadreCaja* c = abrir();
    c->Combo_Grupo3->setEditText(kTrebol);
    // This first press takes the cost of preparing, so that the counts below hold only the
    // execution.
    c->Command17_Click();  // prepares its statements
    for (const int n : {3, 30}) {
        SCOPED_TRACE(n);
        // Each round starts from empty ticket tables, which leaves the caja users as the only
        // windows with figures.
        exec(QStringLiteral("DELETE FROM usuarios WHERE usuario LIKE 'caja%'"));
        exec(QStringLiteral("DELETE FROM ma_principal"));
        exec(QStringLiteral("DELETE FROM ma_exoticas"));
        // The sequence table yields the numbers 1 to n, so one insert creates caja1 to caja3 or
        // caja30. Its size is part of the table name and so can't be a bound parameter.
        exec(QStringLiteral("INSERT INTO usuarios (usuario, id_ch, nombre) SELECT CONCAT('caja', seq), 1, 'Caja' "
                            "FROM seq_1_to_%1")
                 .arg(n));
        exec(QStringLiteral("INSERT INTO ma_principal (carrera, caballo, win, id_usuario, id_ch, hora, fecha, estatus, "
                            "cobrado) SELECT 1, 1, 2, u.id_usuario, 1, '10:00:00', ?, 2, 3 FROM usuarios u "
                            "WHERE u.usuario LIKE 'caja%'"),
             {hoy});
        exec(QStringLiteral("INSERT INTO ma_exoticas (id_ch, fecha, jugada, monto, cobrado, estatus, id_hipodromo, "
                            "carrera, nu_boleto, hora, cantidad, id_usuario, factor, id_juego) SELECT 1, ?, 'E: 1-2', "
                            "1.5, 0.25, 4, 1, 1, 0, '10:00:00', 1, u.id_usuario, 1, 2 FROM usuarios u "
                            "WHERE u.usuario LIKE 'caja%'"),
             {hoy});
        db::resetStatementCount();
        c->Command17_Click();
        EXPECT_EQ(db::roundTripCount(), 1) << "one grouped statement over both ticket tables";
        ASSERT_EQ(c->ListView3->rowCount(), n + 3);
        // Each window sells 2 + 1.5 = 3.50, has 3 paid under status 2 and 0.25 to pay under status
        // 4: 350, 300 and 25 céntimos. For 30 windows the total is 10500, 9000 and 750, on row n +
        // 2 after the spacer and the dashes.
        EXPECT_EQ(c->ListView3->rowTexts(0), Fila("caja1", 350, 300, 25));
        EXPECT_EQ(c->ListView3->rowTexts(n + 2), Fila("Total:", 350 * n, 300 * n, 25 * n));
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

}  // namespace
}  // namespace cajero
