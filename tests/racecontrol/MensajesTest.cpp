// The message to the windows: "Enviar" and the erase write the message
// columns alone, a store never turns back what another workstation changed
// in the configuration row, 400 characters fit, closing stores nothing.
#include "AdminComun.h"

#include "racecontrol/Mensajes.h"
#include "racecontrol/Pulsable.h"

#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using namespace control_carreras;

namespace {

// Image4_Click opens the message panel with the stored text, Command15_Click stores and closes it,
// Image5_Click closes without storing, and Image6_Click erases. The tests call these handlers and
// then read the configuration row directly.
class MensajesTest : public AdminFixture {
protected:
    // The text goes into the select list as it is, because a column name cannot be a bound value.
    // It can therefore be an expression too, such as hex(mensajetaq).
    static QString columna(const char* c)
    {
        return scalar(QStringLiteral("select %1 from configuracion").arg(QLatin1String(c))).toString();
    }
};

TEST_F(MensajesTest, EnviarStoresOnlyTheMessageAndAnotherWorkstationsDateStays)
{
    exec(QStringLiteral("update configuracion set mensajeclientes='para los clientes'"));
    Form_Admin_Win& v = abrir();
    v.Image4_Click();
    EXPECT_FALSE(ctl(v).Frame_Mensaje->isHidden());
    EXPECT_EQ(ui::geometryTwips(ctl(v).Frame_Mensaje), QRect(240, 2040, 8415, 3735));
    ctl(v).Text_Mensaje->setPlainText(QStringLiteral("Cierre anticipado en la 5ª carrera, ¡atención!"));
    // Meanwhile another workstation moves the business date on.
    exec(QStringLiteral("update configuracion set fecha=?"), {fecha.addDays(1)});
    // The date moved after the window had opened. A store that wrote back a whole row read earlier
    // would return it to the old date.
    v.Command15_Click();
    EXPECT_TRUE(ctl(v).Frame_Mensaje->isHidden());
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(columna("mensajetaq"), QStringLiteral("Cierre anticipado en la 5ª carrera, ¡atención!"));
    EXPECT_EQ(columna("mensajeclientes"), QStringLiteral("para los clientes"));
    EXPECT_EQ(scalar(QStringLiteral("select fecha from configuracion")).toDate(), fecha.addDays(1));
    // Comparing bytes shows that the column holds real UTF-8, with "ª" as C2AA for example. A
    // wrong conversion undone on reading would pass the text comparison above.
    EXPECT_EQ(columna("hex(mensajetaq)"),
              QString::fromLatin1(QStringLiteral("Cierre anticipado en la 5ª carrera, ¡atención!").toUtf8().toHex())
                  .toUpper());

    // An empty box stores an empty message and leaves the customers' one.
    v.Image4_Click();
    EXPECT_EQ(ctl(v).Text_Mensaje->toPlainText(), QStringLiteral("Cierre anticipado en la 5ª carrera, ¡atención!"));
    ctl(v).Text_Mensaje->clear();
    v.Command15_Click();
    // Qt treats a null and an empty QString as equal, so this check takes either.
    EXPECT_EQ(columna("mensajetaq"), QString());
    EXPECT_EQ(columna("mensajeclientes"), QStringLiteral("para los clientes"));
    exec(QStringLiteral("update configuracion set fecha=?"), {fecha});
}

TEST_F(MensajesTest, FourHundredCharactersFitAndTheNextIsRefused)
{
    Form_Admin_Win& v = abrir();
    v.Image4_Click();
    // 399 letters and the final "x" make exactly 400 characters but 799 bytes in UTF-8, so a limit
    // counted in bytes would fail here. The "x" shows that the last allowed character survives.
    const QString largo = QString(399, QChar(0x00D1)) + QLatin1Char('x');  // "ÑÑÑ...x"
    ctl(v).Text_Mensaje->setPlainText(largo + QStringLiteral("yz"));
    EXPECT_EQ(ctl(v).Text_Mensaje->toPlainText(), largo);
    // With the cursor at the end, the typed "w" would be character 401.
    ctl(v).Text_Mensaje->moveCursor(QTextCursor::End);
    QTest::keyClicks(ctl(v).Text_Mensaje, QStringLiteral("w"));
    EXPECT_EQ(ctl(v).Text_Mensaje->toPlainText(), largo);
    v.Command15_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(columna("mensajetaq"), largo);
    // Called without the box and its limit, the store must throw on 401 characters and not cut the
    // text silently.
    EXPECT_THROW(GuardarMensaje(conn(), largo + QLatin1Char('w')), db::DbError);
    EXPECT_EQ(columna("mensajetaq"), largo);
}

TEST_F(MensajesTest, CloseStoresNothingAndEraseEmptiesBothMessages)
{
    exec(QStringLiteral("update configuracion set mensajetaq='', mensajeclientes='solo clientes'"));
    Form_Admin_Win& v = abrir();
    v.Image4_Click();
    ctl(v).Text_Mensaje->setPlainText(QStringLiteral("no se guarda"));
    v.Image5_Click();
    EXPECT_TRUE(ctl(v).Frame_Mensaje->isHidden());
    EXPECT_EQ(columna("mensajetaq"), QString());
    // Opening again reads the stored message, so the text abandoned on closing does not come back.
    v.Image4_Click();
    EXPECT_EQ(ctl(v).Text_Mensaje->toPlainText(), QString()) << "the stored message again";

    v.Image6_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, TextosAdmin::MensajeBorrado);
    EXPECT_EQ(d.messages()[0].title, TextosAdmin::Exito);
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(columna("mensajetaq"), QString());
    EXPECT_EQ(columna("mensajeclientes"), QString());
    EXPECT_FALSE(ctl(v).Frame_Mensaje->isHidden()) << "the panel stays open";
}

TEST_F(MensajesTest, AStoreWithoutAConfigurationRowIsAFailureNotASuccess)
{
    Form_Admin_Win& v = abrir();
    v.Image4_Click();
    ctl(v).Text_Mensaje->setPlainText(QStringLiteral("hola"));
    exec(QStringLiteral("create table resguardo as select * from configuracion_datos"));
    exec(QStringLiteral("delete from configuracion_datos"));
    // With the row gone the update matches nothing, which SQL does not report as an error, so the
    // store has to notice it by itself.
    v.Command15_Click();
    // The row is put back before the checks, because a failed ASSERT leaves the test at once and
    // would skip the repair.
    exec(QStringLiteral("insert into configuracion_datos select * from resguardo"));
    exec(QStringLiteral("drop table resguardo"));
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(ctl(v).Frame_Mensaje->isHidden()) << "the panel stays with the text";
    EXPECT_EQ(ctl(v).Text_Mensaje->toPlainText(), QStringLiteral("hola"));
}

}  // namespace
