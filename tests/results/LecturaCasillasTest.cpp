// The results panel's boxes typed key by key: horses are whole numbers,
// dividends are read by the dividend rule, a refused box says what is wrong
// with it and nothing is stored, and what is stored is what the box shows.
#include "ExoticasComun.h"

#include <QClipboard>
#include <QTest>

using namespace resultados;
namespace T = TextosResultados;

namespace {

class LecturaCasillasTest : public ExoticasFixture {
protected:
    // Types a text into a box as the administrator does: click, select
    // all, type.
    static void escribir(QLineEdit* t, const QString& texto)
    {
        t->setFocus();
        QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t, Qt::Key_Delete);
        QTest::keyClicks(t, texto);
    }

    // A full arrival with `texto` typed into box `casilla`, processed: one
    // refusal, `mensaje` under the validation title (never the title of a
    // lost connection), nothing stored (`antes`, the race's picture before),
    // and the box keeps what was typed.
    void rechazada(int casilla, const QString& texto, const QString& mensaje, const QString& antes)
    {
        MarcoResultados& m = abrir();
        teclear(m, llegada());
        escribir(m.Text_Datos[casilla], texto);
        d.clear();
        m.Boton_procesar_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, mensaje);
        EXPECT_EQ(d.messages()[0].title, T::TituloValidacion);
        EXPECT_EQ(foto(), antes) << "nothing stored";
        EXPECT_EQ(m.Text_Datos[casilla]->text(), texto) << "the box keeps what was typed";
    }

    static QString columna(const char* c)
    {
        return rows(QStringLiteral("select %1 from carreras where carrera=? and fecha=? and id_hipodromo=? limit 1")
                        .arg(QString::fromLatin1(c)),
                    {kCarrera, kFecha, kIdNorte})
            ->field(0)
            .toString();
    }
};

TEST_F(LecturaCasillasTest, AHorseThatIsNoWholeNumberIsRefusedWithTheEntrysMessage)
{
    // Not processed yet: "Procesar Div." on a clean race.
    exec(QStringLiteral("update carreras set llegada1a=0, llegada2a=0, llegada2b=0, llegada3a=0, div_win1a=0 "
                        "where carrera=? and fecha=? and id_hipodromo=?"),
         {kCarrera, kFecha, kIdNorte});
    const QString motivo = QStringLiteral("DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES");
    const struct {
        int casilla;
        const char* texto;
        QString mensaje;
    } casos[] = {
        {11, "1.9", T::SinGanador + QStringLiteral("\nEL CABALLO \"1.9\" ") + motivo},  // dead heat for first
        {10, "7.9", T::SinGanador + QStringLiteral("\nEL CABALLO \"7.9\" ") + motivo},  // fourth
        {5, "2,0", T::SinGanador + QStringLiteral("\nEL CABALLO \"2,0\" ") + motivo},
        {21, "7a", T::SinGanador + QStringLiteral("\nEL CABALLO \"7a\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS")},
        {0, "5.5", T::SinCarrera + QStringLiteral("\nEL NUMERO DE CARRERA \"5.5\" ") + motivo},
    };
    const QString antes = foto();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        rechazada(c.casilla, QString::fromLatin1(c.texto), c.mensaje, antes);
    }
}

TEST_F(LecturaCasillasTest, AWinPlaceShowDividendThatIsRefusedSaysWhy)
{
    exec(QStringLiteral("update carreras set div_win1a=0 where carrera=? and fecha=? and id_hipodromo=?"),
         {kCarrera, kFecha, kIdNorte});
    const struct {
        int casilla;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {2, "8.4a", "EL DIVIDENDO WIN DEL 1º \"8.4a\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL"},
        {3, "99999999999", "EL DIVIDENDO PLACE DEL 1º \"99999999999\" ES DEMASIADO GRANDE: A LO SUMO 10 CIFRAS ANTES "
                           "DE LA COMA"},
        {4, "5.5555", "EL DIVIDENDO SHOW DEL 1º \"5.5555\" TIENE MÁS DE 3 DECIMALES"},
        {7, "", "DEBE COLOCAR EL DIVIDENDO SHOW DEL 2º"},
    };
    const QString antes = foto();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        rechazada(c.casilla, QString::fromLatin1(c.texto), QString::fromUtf8(c.mensaje), antes);
    }

    // Three decimals are read as the dividend rule reads them: 3,335 per
    // two units is 1,6675 per unit, and "1.235" is one and 235 thousandths.
    MarcoResultados& m = abrir();
    teclear(m, llegada());
    escribir(m.Text_Datos[3], QStringLiteral("3,335"));
    escribir(m.Text_Datos[4], QStringLiteral("1.235"));
    d.clear();
    m.Boton_procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, T::Procesada);
    EXPECT_EQ(columna("div_place1a"), QStringLiteral("1.6675"));
    EXPECT_EQ(columna("div_show1a"), QStringLiteral("0.6175"));
    EXPECT_EQ(m.Text_Datos[3]->text(), QStringLiteral("3,335"));
}

// An exotic dividend with a whole part and three decimals is one and so
// many thousandths, with a comma or a point; stored per unit (base 1: as
// typed).
TEST_F(LecturaCasillasTest, ExoticDividendsWithThreeDecimalsAreReadAsThePanelShowsThem)
{
    const JuegoExotico j = JuegoExotico::Exacta;
    const struct {
        const char* texto;
        const char* guardado;
    } casos[] = {
        {"1,235", "1.2350"}, {"1.235", "1.2350"}, {"12,345", "12.3450"},
        {"24,690", "24.6900"}, {"2,500", "2.5000"}, {"1.000", "1.0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        exec(QStringLiteral("update carreras set div_exacta=0 where carrera=? and fecha=? and id_hipodromo=?"),
             {kCarrera, kFecha, kIdNorte});
        MarcoResultados& m = panel(j, QString(), QStringLiteral("1"));
        escribir(m.Text_divExoticas[0], QString::fromLatin1(c.texto));
        d.clear();
        pulsar(m, j);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, ConfirmacionExotica(j));
        EXPECT_EQ(columna("div_exacta"), QString::fromLatin1(c.guardado));
        EXPECT_EQ(m.Text_divExoticas[0]->text(), QString::fromLatin1(c.texto));
    }
}

// "Select all, then type" and "select all, then paste" replace the
// dividend: what the box then shows is what is stored.
TEST_F(LecturaCasillasTest, SelectAllThenTypeOrPasteReplacesTheExoticDividend)
{
    const JuegoExotico j = JuegoExotico::Trifecta;
    MarcoResultados& m = panel(j, QStringLiteral("80,20"), QStringLiteral("1"));
    QLineEdit* t = m.Text_divExoticas[1];
    t->setFocus();
    t->setCursorPosition(t->text().size());
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t, QStringLiteral("30,00"));
    EXPECT_EQ(t->text(), QStringLiteral("30,00"));
    d.clear();
    pulsar(m, j);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, ConfirmacionExotica(j));
    EXPECT_EQ(columna("div_trifecta"), QStringLiteral("30.0000"));

    // Pasted: read by the same rule as typed.
    QApplication::clipboard()->setText(QStringLiteral("1.235"));
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t->text(), QStringLiteral("1.235"));
    d.clear();
    // Processed before: the question is answered Yes.
    pulsar(m, j);
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().back().text, ConfirmacionExotica(j)) << d.summary().toStdString();
    EXPECT_EQ(columna("div_trifecta"), QStringLiteral("1.2350"));

    // A pasted text the box could not take by typing is not pasted.
    QApplication::clipboard()->setText(QStringLiteral("8.4a"));
    QTest::keyClick(t, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(t->text(), QStringLiteral("1.235"));
}

TEST_F(LecturaCasillasTest, AnExoticHorseThatIsNoWholeNumberIsRefused)
{
    const JuegoExotico j = JuegoExotico::Exacta;
    const QString antes = fotoExoticas();
    for (const int casilla : {5, 15}) {
        MarcoResultados& m = panel(j, QStringLiteral("40"), QStringLiteral("2"));
        escribir(m.Text_Datos[casilla], QStringLiteral("2.9"));
        d.clear();
        pulsar(m, j);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text,
                  TextoCaballoExotica(j) +
                      QStringLiteral("\nEL CABALLO \"2.9\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"));
        EXPECT_EQ(d.messages()[0].title, T::TituloValidacion);
        EXPECT_EQ(fotoExoticas(), antes);
    }
}

}  // namespace
