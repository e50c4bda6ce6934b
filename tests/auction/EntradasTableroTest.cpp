// What is typed on the auction board against what is stored: a bid or pot
// the board refuses says why and puts the cell and every total back to what
// the database holds; the percentage change's password is typed masked.
#include "TableroComun.h"

#include <QTest>

using namespace remates_prueba;

namespace {

class EntradasTableroTest : public TableroFixture {
protected:
    // Race 1, horses 1 and 2: round-1 bids 180 and 100 stored, no pot, at
    // 10 %.
    void Preparar(const char* puja2 = "100")
    {
        exec(QStringLiteral("delete from carreras_remate"));
        exec(QStringLiteral("delete from carreras where id_hipodromo = ?"), {kHipodromo});
        Carrera(conn(), 1, {1, 2});
        CargarRemate(conn(), kHipodromo, 1, 1, Monto());
        exec(QStringLiteral("update carreras_remate set tabla1 = 180 where nu_caballo = 1"));
        exec(QStringLiteral("update carreras_remate set tabla1 = ? where nu_caballo = 2"), {QString::fromUtf8(puja2)});
        Abrir(1);
    }
    // Types a text into a cell as a user does: the cell entered (its text
    // selected), then key by key through the cell's key filter.
    static void Teclear(QLineEdit* celda, const QString& texto)
    {
        Entrar(celda);
        QTest::keyClicks(celda, texto);
    }
};

TEST_F(EntradasTableroTest, ARefusedBidSaysWhyAndTheCellAndTotalsShowWhatIsStored)
{
    const QString maxima = QStringLiteral("$999.999.999.999,99");
    struct Caso {
        const char* que;
        const char* puja2;     // horse 2's stored bid
        const char* texto;     // typed into horse 1's round-1 bid
        bool conEnter;         // left by Enter (else by moving to the buyer cell)
        const char* guardado;  // horse 1's tabla1 afterwards
        const char* celda;     // what the cell then shows
        const char* total1;    // the round-1 total
        const char* total;     // the board total
        const char* dice;      // in the message; none expected when empty
    } casos[] = {
        {"too large, left", "100", "99999999999999", false, "180.00", "180", "252", "$252,00", "999.999.999.999,99"},
        {"too large, Enter", "100", "99999999999999", true, "180.00", "180", "252", "$252,00", "999.999.999.999,99"},
        {"the largest bid", "0", "999999999999,99", false, "999999999999.99", "999999999999,99",
         "899999999999,99", "$899.999.999.999,99", ""},
        {"no amount", "100", "1,2,3", false, "180.00", "180", "252", "$252,00", "NO ES UN MONTO"},
        {"no amount, Enter", "100", "12,,5", true, "180.00", "180", "252", "$252,00", "NO ES UN MONTO"},
        {"the round's total would pass what an amount holds", "999999999000", "1000", false, "180.00", "180",
         "899999999262", "$899.999.999.262,00", "999.999.999.999,99"},
        {"a bid that fits", "100", "1500,5", false, "1500.50", "1500,5", "1440,45", "$1.440,45", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Preparar(c.puja2);
        d.clear();
        QLineEdit* celda = Vista(*w).Text_Tabla1[0];
        Teclear(celda, QString::fromUtf8(c.texto));
        if (c.conEnter)
            QTest::keyClick(celda, Qt::Key_Return);
        else
            Entrar(Vista(*w).Text_Mesa1[0]);
        EXPECT_EQ(Guardado(1, 1, "tabla1"), QString::fromUtf8(c.guardado));
        EXPECT_EQ(celda->text(), QString::fromUtf8(c.celda));
        EXPECT_EQ(Vista(*w).text_total_t1->text(), QString::fromUtf8(c.total1));
        EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QString::fromUtf8(c.total));
        EXPECT_EQ(w->estadoCelda(celda), Form_SubastaINT_2T::EstadoCelda::Guardada);
        if (*c.dice) {
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_TRUE(d.messages()[0].text.contains(QString::fromUtf8(c.dice))) << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
            if (QString::fromUtf8(c.dice) == maxima.mid(1))
                EXPECT_FALSE(d.messages()[0].text.contains(QLatin1String("NO ES UN MONTO")))
                    << "an all-digit bid is an amount: " << d.summary().toStdString();
            // Left again unchanged: nothing more to say or store.
            db::resetStatementCount();
            Entrar(celda);
            Entrar(Vista(*w).Text_Mesa1[0]);
            EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_EQ(db::statementCount(), 0);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        }
    }
}

TEST_F(EntradasTableroTest, ARefusedPotSaysWhyAndShowsTheStoredPot)
{
    struct Caso {
        const char* texto;
        const char* guardado;
        const char* celda;
        const char* total;
        const char* dice;
    } casos[] = {
        {"99999999999999", "250.00", "250", "$502,00", "999.999.999.999,99"},
        {"-99999999999999", "250.00", "250", "$502,00", "999.999.999.999,99"},
        {"12-3", "250.00", "250", "$502,00", "NO ES UN MONTO"},
        {"-40", "-40.00", "-40", "$212,00", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        Preparar();
        exec(QStringLiteral("update carreras_remate set pote = 250"));
        Abrir(1);
        d.clear();
        Teclear(Vista(*w).Text_Pote, QString::fromUtf8(c.texto));
        Entrar(Vista(*w).Text_Mesa1[0]);
        EXPECT_EQ(Guardado(1, 1, "pote"), QString::fromUtf8(c.guardado));
        EXPECT_EQ(Guardado(1, 2, "pote"), QString::fromUtf8(c.guardado));
        EXPECT_EQ(Vista(*w).Text_Pote->text(), QString::fromUtf8(c.celda));
        EXPECT_EQ(Vista(*w).Text_TotalTabla->text(), QString::fromUtf8(c.total));
        if (*c.dice) {
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_TRUE(d.messages()[0].text.contains(QString::fromUtf8(c.dice))) << d.summary().toStdString();
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        }
    }
}

TEST_F(EntradasTableroTest, ThePercentageChangesPasswordIsTypedMaskedAndThePercentageInTheOpen)
{
    Preparar();
    exec(QStringLiteral("DELETE FROM bloqueos_clave WHERE objeto = ?"), {w->tablero().bloqueo().clave()});
    d.answer(ui::Answer::Yes);
    d.type(QStringLiteral("1234"));  // the demo centre's manager
    d.type(QStringLiteral("12,5"));
    w->cpm_Click();
    ASSERT_EQ(d.inputs().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.inputs()[0].prompt, QStringLiteral("Ingrese la clave de seguridad "));
    EXPECT_EQ(d.inputs()[0].title, QStringLiteral("Seguridad del Sistema"));
    EXPECT_TRUE(d.inputs()[0].masked) << "the password shows as typed";
    EXPECT_EQ(d.inputs()[1].prompt, QStringLiteral("Ingrese el porcentaje del remate "));
    EXPECT_FALSE(d.inputs()[1].masked);
    EXPECT_EQ(scalar(QStringLiteral("select por_remate from centroshipicos where id_ch = 1")).toString(),
              QStringLiteral("12.50"));
}

}  // namespace
