// The win/place/show amounts typed key by key: the fields take whole
// amounts only, and the sale never stores an amount other than the one its
// field shows.
#include "VentaWPSComun.h"

#include "sales/VentaWPS.h"
#include "support/VistaVenta.h"

#include "core/FiltrosTeclado.h"
#include "platform/ui/FieldNotice.h"
#include "support/PegarConMenu.h"
#include "support/Pitidos.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>

#include <memory>

using testing_support::CambiarValores;
using testing_support::Vista;
using testing_support::Pitidos;

using namespace venta_wps;

namespace {

class LecturaCamposWPSTest : public VentaWPSFixture {
protected:
    // Race 1, horse 1 (running, sale open), the button enabled as a passed
    // lookup leaves it.
    static void caballo(Form_Venta& w)
    {
        CambiarValores(w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
        for (int i = 0; i < 5; ++i)
            Vista(w).Text_datos_V1[i]->clear();
        Vista(w).Text_datos_V1[0]->setText(QStringLiteral("1"));
        Vista(w).Text_datos_V1[1]->setText(QStringLiteral("1"));
        Vista(w).Boton_procesar->setEnabled(true);
    }

    static QString ultimo(const char* columna)
    {
        return tdb->conn()
            ->query(QStringLiteral("select %1 from ma_principal order by numero desc limit 1").arg(QString::fromLatin1(columna)))
            ->field(0)
            .toString();
    }
};

// A decimal mark typed into an amount is refused at once, under the field
// and with the beep: "2," leaves 2, which is what is sold.
TEST_F(LecturaCamposWPSTest, TheCommaIsRefusedUnderTheFieldSoTheFieldShowsWhatIsSold)
{
    Pitidos pitidos;
    auto w = abrir();
    elegir(*w, kPrueba);
    caballo(*w);
    QLineEdit* win = Vista(*w).Text_datos_V1[2];
    win->setFocus();
    QTest::keyClicks(win, QStringLiteral("2,"));
    EXPECT_EQ(win->text(), QStringLiteral("2"));
    EXPECT_EQ(ui::fieldNotice(win), AvisosTeclado::MontoEntero);
    EXPECT_EQ(pitidos.n, 1);
    QTest::keyClick(win, Qt::Key_Return);
    EXPECT_EQ(Vista(*w).Label_Monto->text(), QStringLiteral("$2,00"));

    d.clear();
    const qlonglong antes = filas();
    w->Boton_procesar_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    ASSERT_EQ(filas(), antes + 1);
    EXPECT_EQ(ultimo("win"), QStringLiteral("2.00"));
    EXPECT_EQ(win->text(), QString()) << "cleared for the next ticket";
}

// Every filtered field of the sales window refuses what it does not take
// the same way, typed or pasted (Ctrl+V or the context menu's paste), each
// with its own text: the race fields of every game, the horse and the three
// amounts.
TEST_F(LecturaCamposWPSTest, EveryFieldRefusesAKeyOrPasteItDoesNotTakeUnderIt)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    struct Caso {
        QLineEdit* campo;
        const char* nombre;
        QString aviso;
    };
    std::vector<Caso> campos;
    for (int i = 0; i <= 8; ++i)
        campos.push_back({Vista(*w).Text_datos_V1[i], "Text_datos_V1",
                          i == 1 ? AvisosTeclado::Caballo
                          : i >= 2 && i <= 4 ? AvisosTeclado::MontoEntero
                                             : AvisosTeclado::Carrera});
    enum class Via { Tecla, CtrlV, Menu };
    for (const Caso& c : campos) {
        for (const Via via : {Via::Tecla, Via::CtrlV, Via::Menu}) {
            SCOPED_TRACE(std::string(c.nombre) + " " + c.campo->objectName().toStdString() + " way " +
                         std::to_string(int(via)));
            Pitidos pitidos;
            const QSignalBlocker quieto(c.campo);  // no race load on the way
            c.campo->setText(QStringLiteral("1"));
            c.campo->setCursorPosition(1);
            const QString malo = QStringLiteral(".-");
            switch (via) {
            case Via::Tecla:
                for (const QChar ch : malo) {
                    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                    QApplication::sendEvent(c.campo, &k);
                }
                break;
            case Via::CtrlV:
                QApplication::clipboard()->setText(QStringLiteral("2,5"));
                QTest::keyClick(c.campo, Qt::Key_V, Qt::ControlModifier);
                break;
            case Via::Menu: {
                QApplication::clipboard()->setText(QStringLiteral("2,5"));
                testing_support::PegarConElMenu(c.campo);
                break;
            }
            }
            EXPECT_EQ(c.campo->text(), QStringLiteral("1")) << "the field changed";
            EXPECT_EQ(ui::fieldNotice(c.campo), c.aviso);
            EXPECT_EQ(pitidos.n, via == Via::Tecla ? 2 : 1) << "the beep";
            ui::hideFieldNotice(c.campo);
        }
    }
}

// A text that reached the field some other way ("2,5", "1.") is refused
// with what is wrong with it before anything is read or stored, and stays
// in its field, selected.
TEST_F(LecturaCamposWPSTest, AFieldThatHoldsNoWholeNumberIsRefusedBeforeAnythingIsStored)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    const struct {
        int campo;
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {2, "2,5", "EL MONTO DE WIN \"2,5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {3, "7.5", "EL MONTO DE PLACE \"7.5\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {4, "3x", "EL MONTO DE SHOW \"3x\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"},
        {2, "1e3", "EL MONTO DE WIN \"1e3\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"},
        // The race and horse fields hold two characters.
        {1, "1.", "EL NUMERO DE CABALLO \"1.\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
        {0, "1,", "EL NUMERO DE CARRERA \"1,\" DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        caballo(*w);
        Vista(*w).Text_datos_V1[c.campo]->setText(QString::fromLatin1(c.texto));
        if (c.campo != 2)
            Vista(*w).Text_datos_V1[2]->setText(QStringLiteral("5"));
        d.clear();
        const qlonglong antes = filas();
        db::resetStatementCount();
        w->Boton_procesar_Click();
        EXPECT_EQ(db::statementCount(), 0) << "nothing read or written";
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(d.messages()[0].title, MensajesVentaWPS::TituloVerifique);
        EXPECT_EQ(filas(), antes);
        QLineEdit* campo = Vista(*w).Text_datos_V1[c.campo];
        EXPECT_EQ(campo->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(QApplication::focusWidget(), campo) << foco().toStdString();
        EXPECT_EQ(campo->selectedText(), campo->text());
    }
    // The total under the amounts says so too.
    caballo(*w);
    Vista(*w).Text_datos_V1[2]->setText(QStringLiteral("2,5"));
    w->SumarMontosL();
    EXPECT_EQ(Vista(*w).Label_Monto->text(), TotalNoValido);
}

TEST_F(LecturaCamposWPSTest, SelectAllThenTypeOrPasteReplacesTheAmount)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    caballo(*w);
    QLineEdit* win = Vista(*w).Text_datos_V1[2];
    win->setFocus();
    QTest::keyClicks(win, QStringLiteral("10"));
    QTest::keyClick(win, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(win, QStringLiteral("7"));
    EXPECT_EQ(win->text(), QStringLiteral("7"));

    // A pasted text goes in as it could be typed, or not at all.
    QApplication::clipboard()->setText(QStringLiteral("2,5"));
    QTest::keyClick(win, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(win, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(win->text(), QStringLiteral("7"));
    QApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(win, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(win, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(win->text(), QStringLiteral("12"));

    d.clear();
    w->Boton_procesar_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(ultimo("win"), QStringLiteral("12.00"));
}

}  // namespace
