// The road of one ticket through the program's own windows, on the demo
// data: a clerk logs in, opens "Venta", chooses a racetrack and a race,
// sells a win/place/show ticket with the keyboard, and the ticket is stored
// with its code and seals and printed to the workstation's printer target.
#include "app/Ventanas.h"
#include "core/Ajustes.h"
#include "core/ConfImpresora.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/frmLogin.h"
#include "sales/Form_Venta.h"
#include "tickets/Sellos.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "support/MontoPrueba.h"
#include "support/VistaVenta.h"

#include <gtest/gtest.h>

#include <memory>

using testing_support::Vista;

using testing_support::ScriptedDialogs;
using testing_support::TestDatabase;

namespace {

// Drives the real windows with synthetic keys and clicks, then checks the stored row and the
// printed bytes. The stages depend on each other, so a missing menu, window or button stops the
// test by ASSERT before its pointer is used.
TEST(Recorrido, ClerkSellsAWinPlaceShowTicketFromLoginToPrintedTicket)
{
    TestDatabase tdb(QStringLiteral("app_recorrido"), true);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ticket = dir.filePath(QStringLiteral("tickets.prn"));
    AjustesInstalacion a;
    a.conexion_central = tdb.connectionString();
    a.clave_cifrado = QStringLiteral("k7m2p9x4q1");
    a.desplazamiento_cifrado = 37;
    a.tiempo_conexion = 3;
    a.archivo_estacion = dir.filePath(QStringLiteral("MK2.bin"));
    FijarAjustes(a);
    {
        // The inner block destroys the QFile at its end, which flushes and closes it, so the line
        // is on disk before the program looks for it. The line names the ticket file as the
        // printer target.
        QFile mk2(a.archivo_estacion);
        ASSERT_TRUE(mk2.open(QIODevice::WriteOnly));
        mk2.write(LineaConfImpresion(ticket, 1, 0, 0));
    }
    bool terminado = false;
    // The handler holds a reference to a local, so it must be replaced before this test returns.
    FijarTerminarPrograma([&terminado] { terminado = true; });
    RegistrarVentanasCore();
    RegistrarVentanasSubsistemas();
    ScriptedDialogs d;

    // Login.
    frmLogin login;
    // Filled inside the login's signal while the Return key is being handled, so a non-null menu
    // right after that key press proves the login was accepted.
    std::unique_ptr<Form_MenuPrincipal> menu;
    QObject::connect(&login, &frmLogin::ingresoAceptado, [&menu] {
        menu = std::make_unique<Form_MenuPrincipal>();
        menu->Form_Load();
    });
    login.Form_Load();
    QTest::keyClicks(login.txtUserName, QStringLiteral("taquilla1"));
    QTest::keyClicks(login.txtPassword, QStringLiteral("1234"));
    QTest::keyClick(login.txtPassword, Qt::Key_Return);
    ASSERT_TRUE(menu) << d.summary().toStdString();
    EXPECT_EQ(nivel_usuario_actual, QStringLiteral("Taquilla"));

    // "Venta" from the toolbar.
    menu->Botones[0]->trigger();
    // The cast gives null for a window of another type as well as for none, so one check covers
    // both.
    auto* venta = qobject_cast<Form_Venta*>(menu->VentanaAbierta(QStringLiteral("Form_Venta")));
    ASSERT_NE(venta, nullptr) << d.summary().toStdString();

    // LA RINCONADA, race 2, horse 2, 10 on win and 5 on show.
    QPushButton* rinconada = nullptr;
    // The array can hold null entries, hence the test of b before its text is read.
    for (QPushButton* b : Vista(*venta).Bton_Hipodromos)
        if (b && b->text() == QStringLiteral("LA RINCONADA"))
            rinconada = b;
    ASSERT_NE(rinconada, nullptr);
    rinconada->click();
    const auto& f = Vista(*venta).Text_datos_V1;
    // The racetrack's first open race is proposed; the clerk types over it.
    EXPECT_EQ(f[0]->text(), QStringLiteral("1"));
    // Without the selection the typed 2 would join the proposed 1 instead of replacing it.
    f[0]->selectAll();
    QTest::keyClicks(f[0], QStringLiteral("2"));
    QTest::keyClick(f[0], Qt::Key_Return);
    QTest::keyClicks(f[1], QStringLiteral("2"));
    QTest::keyClick(f[1], Qt::Key_Return);
    // The button must be enabled once race and horse are entered, before any stake is typed.
    ASSERT_TRUE(Vista(*venta).Boton_procesar->isEnabled()) << d.summary().toStdString();
    QTest::keyClicks(f[2], QStringLiteral("10"));
    QTest::keyClick(f[2], Qt::Key_Return);
    // Return alone leaves place without a stake, so the ticket costs 10 + 5 = 15, the total looked
    // for in the printout.
    QTest::keyClick(f[3], Qt::Key_Return);
    QTest::keyClicks(f[4], QStringLiteral("5"));
    QTest::keyClick(f[4], Qt::Key_Return);
    Vista(*venta).Boton_procesar->click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Stored, with a code whose seals check.
    auto rs = tdb.conn()->query(QStringLiteral("select * from ma_principal"));
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("carrera")).toInt(), 2);
    EXPECT_EQ(rs->field(QStringLiteral("caballo")).toInt(), 2);
    EXPECT_EQ(rs->field(QStringLiteral("win")).toString(), QStringLiteral("10.00"));
    EXPECT_EQ(rs->field(QStringLiteral("showj")).toString(), QStringLiteral("5.00"));
    EXPECT_EQ(rs->field(QStringLiteral("estatus")).toInt(), 0);
    const QString codigo = rs->field(QStringLiteral("nu_boleto")).toString();
    EXPECT_TRUE(codigo.startsWith(QLatin1Char('1'))) << codigo.toStdString();
    // The seals are checked on the row read back from the table, so a seal altered in storing
    // would fail here.
    const FilaSellada fila = LeerFilaSellada(*rs, TablaSellada::Principal);
    const ResultadoSellos sellos = VerificarSellos(fila, id_ch_actual, M(1));
    EXPECT_TRUE(sellos.ok()) << sellos.mensaje.toStdString();

    // Printed on the raw target.
    QFile impreso(ticket);
    ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
    const QByteArray bytes = impreso.readAll();
    // Ties the paper to the row: the printed code must be the stored one.
    EXPECT_TRUE(bytes.contains("Boleto: " + codigo.toLatin1())) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Costo: $15,00"));
    // The literal is split after the escape byte because d is a hexadecimal digit and would
    // otherwise be read as part of \x1b.
    EXPECT_TRUE(bytes.endsWith("\x1b" "d\x01\r\n\x1bm\r\n"));
    EXPECT_FALSE(terminado);

    // Clears the handler first, closes the sale window while its menu still exists, and replaces
    // the global connection once both windows are done with.
    FijarTerminarPrograma({});
    venta->close();
    menu.reset();
    conexion_central = db::Connection::create();
}

}  // namespace
