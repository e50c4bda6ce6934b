// A clerk's day on the demo, through the program's own windows: taquilla1
// of EL TRÉBOL sells win/place/show tickets at the sales window, the
// administrator stores the result of the race, the clerk pays the winner
// at the cashing frame, cancels another ticket with F3 and looks at the
// day summary and prints it; then the administrator finds the same figures
// in the cash balance, refunds the race (the paid winner stays paid) and
// audits a race nobody touched. Every user logs in through the login
// window, and leaves through "Salir del Sistema", as on one workstation.
#include "Estacion.h"

#include "app/Ventanas.h"
#include "cashier/AccionesAdmin.h"
#include "cashier/Anulacion.h"
#include "cashier/AuditoriaAdmin.h"
#include "cashier/BoletosAdmin.h"
#include "cashier/CuadreCaja.h"
#include "cashier/CuadreTaquilla.h"
#include "cashier/MarcoCobro.h"
#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/frmLogin.h"
#include "platform/ui/ListView.h"
#include "racecontrol/Form_Admin_Win.h"
#include "support/Controles.h"
#include "results/MarcoResultados.h"
#include "sales/Form_Venta.h"
#include "support/Files.h"
#include "support/FixtureBase.h"
#include "support/VistaVenta.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using testing_support::Vista;

namespace {

const QString kTrebol = QStringLiteral("EL TRÉBOL");
const QString kRinconada = QStringLiteral("LA RINCONADA");

// A ticket as the sales window stored it.
struct Vendido {
    qlonglong numero = 0;
    QString codigo;
};

// What a ticket's row holds after each step.
struct Estado {
    int estatus = -1;
    QString cobrado;
    bool operator==(const Estado&) const = default;
};
void PrintTo(const Estado& e, std::ostream* os) { *os << e.estatus << " / " << e.cobrado.toStdString(); }

class CuadreDemoTest : public testing_support::DialogFixture {
protected:
    // The demo as the run script loads it: the demo rows and the ticket day
    // ten days back.
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("app_cuadre", true);
        tdb->runScript(QStringLiteral("db/demo_boletos.sql"));
        RegistrarVentanasCore();
        RegistrarVentanasSubsistemas();
    }
    static void TearDownTestSuite()
    {
        BorrarExtensionesVenta();
        BorrarExtensionesAdmin();
        DatabaseFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        antes_ = Ajustes();
        // The administrator's login needs the report database.
        const AjustesInstalacion a = estacion::Instalacion(*tdb, dir.path());
        FijarAjustes(a);
        ASSERT_NO_THROW(Crear_BDLocal());
        ASSERT_TRUE(estacion::EscribirImpresora(a, dir.path()));
        FijarTerminarPrograma([this] { terminado_ = true; });
    }

    void TearDown() override
    {
        cerrarPrograma();
        FijarTerminarPrograma({});
        FijarAjustes(antes_);
        conexion_central = db::Connection::create();
    }

    QString impresora() const { return estacion::Impresora(dir.path()); }

    // The program started anew and the user logged in with the demo's
    // password: the main window.
    Form_MenuPrincipal* ingresar(const QString& usuario)
    {
        conexion_central = db::Connection::create();
        frmLogin login;
        QObject::connect(&login, &frmLogin::ingresoAceptado, [this] {
            menu = std::make_unique<Form_MenuPrincipal>();
            menu->resize(1366, 768);
            menu->show();
            menu->Form_Load();
        });
        login.Form_Load();
        QTest::keyClicks(login.txtUserName, usuario);
        QTest::keyClicks(login.txtPassword, QStringLiteral("1234"));
        QTest::keyClick(login.txtPassword, Qt::Key_Return);
        EXPECT_EQ(usuario_actual, usuario);
        return menu.get();
    }

    // "Salir del Sistema", answered yes: the program ends.
    void salir()
    {
        ASSERT_TRUE(menu);
        d.answer(ui::Answer::Yes);
        menu->Elemento(QStringLiteral("cerrar_menu"))->trigger();
        EXPECT_TRUE(terminado_) << d.summary().toStdString();
        terminado_ = false;
        cerrarPrograma();
    }

    void cerrarPrograma()
    {
        if (!menu)
            return;
        menu->Areas->closeAllSubWindows();
        QApplication::processEvents();
        menu.reset();
    }

    Form_Venta* abrirVenta()
    {
        menu->Botones[0]->trigger();
        auto* v = qobject_cast<Form_Venta*>(menu->VentanaAbierta(QStringLiteral("Form_Venta")));
        if (!v)
            return nullptr;
        for (QPushButton* b : Vista(*v).Bton_Hipodromos)
            if (b && b->text() == kRinconada)
                b->click();
        return v;
    }

    Form_Admin_Win* abrirAdministracion()
    {
        menu->Elemento(QStringLiteral("cg_menu"))->trigger();
        auto* w = qobject_cast<Form_Admin_Win*>(menu->VentanaAbierta(QStringLiteral("Form_Admin_Win")));
        if (!w)
            return nullptr;
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        // The race panel's racetrack.
        w->Combo_HipodromoP_GotFocus();
        QComboBox* hipodromos = testing_support::control<QComboBox>(*w, QStringLiteral("Combo_HipodromoP"));
        hipodromos->setCurrentIndex(hipodromos->findText(kRinconada));
        w->Combo_HipodromoP_Click();
        return w;
    }

    // One ticket typed at the sales window: race, horse, WIN, PLACE, SHOW
    // (an empty amount is only Enter), then the sale button.
    Vendido vender(Form_Venta& v, const QString& carrera, const QString& caballo, const QString& win,
                   const QString& place, const QString& show)
    {
        const auto& f = Vista(v).Text_datos_V1;
        f[0]->selectAll();
        QTest::keyClicks(f[0], carrera);
        QTest::keyClick(f[0], Qt::Key_Return);
        QTest::keyClicks(f[1], caballo);
        QTest::keyClick(f[1], Qt::Key_Return);
        EXPECT_TRUE(Vista(v).Boton_procesar->isEnabled()) << d.summary().toStdString();
        const QString montos[] = {win, place, show};
        for (int k = 0; k < 3; ++k) {
            QTest::keyClicks(f[2 + k], montos[k]);
            QTest::keyClick(f[2 + k], Qt::Key_Return);
        }
        const qlonglong antes = count(QStringLiteral("SELECT COUNT(*) FROM ma_principal"));
        Vista(v).Boton_procesar->click();
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ma_principal")), antes + 1);
        const db::RecordsetPtr r = rows(QStringLiteral("SELECT numero, nu_boleto, carrera, caballo, win, place, showj, "
                                                       "id_usuario, id_ch, estatus FROM ma_principal "
                                                       "ORDER BY numero DESC LIMIT 1"));
        if (r->eof())
            return {};
        EXPECT_EQ(r->field(QStringLiteral("carrera")).toString(), carrera);
        EXPECT_EQ(r->field(QStringLiteral("caballo")).toString(), caballo);
        const auto monto = [](const QString& t) { return (t.isEmpty() ? QStringLiteral("0") : t) + QStringLiteral(".00"); };
        EXPECT_EQ(r->field(QStringLiteral("win")).toString(), monto(win));
        EXPECT_EQ(r->field(QStringLiteral("place")).toString(), monto(place));
        EXPECT_EQ(r->field(QStringLiteral("showj")).toString(), monto(show));
        EXPECT_EQ(r->field(QStringLiteral("id_usuario")).toString(), id_usuario_actual);
        EXPECT_EQ(r->field(QStringLiteral("id_ch")).toInt(), 1);
        EXPECT_EQ(r->field(QStringLiteral("estatus")).toInt(), 0);
        return {r->field(QStringLiteral("numero")).toLongLong(), r->field(QStringLiteral("nu_boleto")).toString()};
    }

    static Estado estado(const Vendido& b)
    {
        const db::RecordsetPtr r =
            rows(QStringLiteral("SELECT estatus, cobrado FROM ma_principal WHERE numero = ?"), {b.numero});
        if (r->eof())
            return {};
        return {r->field(0).toInt(), r->field(1).toString()};
    }

    // Every column of the day's tickets, the seals in hexadecimal, as one
    // text.
    static QString foto()
    {
        QString t;
        const db::RecordsetPtr r = rows(QStringLiteral(
            "SELECT numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, fecha, estatus, nu_boleto, "
            "cobrado, fecha_cobro, HEX(llave), HEX(llave2), HEX(llave3), HEX(llave4), HEX(llave5), HEX(llave6), "
            "id_hipodromo FROM ma_principal WHERE fecha = CURDATE() ORDER BY numero"));
        for (; !r->eof(); r->moveNext())
            for (int i = 0; i < r->columnCount(); ++i)
                t += r->field(i).toString() + QLatin1Char('|');
        return t;
    }

    QTemporaryDir dir;
    std::unique_ptr<Form_MenuPrincipal> menu;

private:
    AjustesInstalacion antes_;
    bool terminado_ = false;
};

TEST_F(CuadreDemoTest, AClerksDayFromTheSaleToTheCashBalanceTheRaceRefundAndTheAudit)
{
    // ------------------------------------------------ taquilla1 sells
    ASSERT_TRUE(ingresar(QStringLiteral("taquilla1"))) << d.summary().toStdString();
    Form_Venta* venta = abrirVenta();
    ASSERT_NE(venta, nullptr) << d.summary().toStdString();
    // LA RINCONADA race 2: the winner-to-be (10 WIN, 5 PLACE), a loser
    // (20 WIN) and a second (8 SHOW); race 3: a ticket the clerk cancels
    // (12 WIN); race 4, which nobody touches: 50 WIN and 4 PLACE + 4 SHOW.
    const Vendido ganador = vender(*venta, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("10"),
                                   QStringLiteral("5"), QString());
    const Vendido perdedor = vender(*venta, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("20"), QString(),
                                    QString());
    const Vendido segundo = vender(*venta, QStringLiteral("2"), QStringLiteral("7"), QString(), QString(),
                                   QStringLiteral("8"));
    const Vendido anulado = vender(*venta, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("12"), QString(),
                                   QString());
    const Vendido intacto1 = vender(*venta, QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("50"), QString(),
                                    QString());
    const Vendido intacto2 = vender(*venta, QStringLiteral("4"), QStringLiteral("5"), QString(), QStringLiteral("4"),
                                    QStringLiteral("4"));
    ASSERT_FALSE(HasFailure());
    salir();

    // ------------------------------------------------ the administrator stores race 2's result
    // 3 first (WIN 8,40, PLACE 5,00, SHOW 3,20 per two units), 7 second
    // (PLACE 4,60, SHOW 3,00), 1 third (SHOW 2,80).
    ASSERT_TRUE(ingresar(QStringLiteral("admin"))) << d.summary().toStdString();
    d.clear();
    {
        Form_Admin_Win* adm = abrirAdministracion();
        ASSERT_NE(adm, nullptr) << d.summary().toStdString();
        testing_support::control<QPushButton>(*adm, QStringLiteral("Bton_Procesar"))->click();  // "Premiar"
        MarcoResultados* r = MarcoResultados::De(*adm);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Combo_Hipodromo->currentText(), kRinconada);
        EXPECT_EQ(r->Combo_Hipicos->currentText(), QStringLiteral("TODOS"));
        const std::pair<int, const char*> casillas[] = {{0, "2"},    {1, "3"}, {2, "8,40"}, {3, "5,00"},
                                                        {4, "3,20"}, {5, "7"}, {6, "4,60"}, {7, "3,00"},
                                                        {8, "1"},    {9, "2,80"}};
        for (const auto& [i, texto] : casillas)
            r->Text_Datos[i]->setText(QString::fromLatin1(texto));
        r->Boton_procesar->click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, TextosResultados::Procesada);
    }
    // 10 x 4,20 + 5 x 2,50 = 54,50; 8 x 1,50 = 12,00; the loser wins nothing.
    EXPECT_EQ(estado(ganador), (Estado{1, QStringLiteral("54.50")}));
    EXPECT_EQ(estado(segundo), (Estado{1, QStringLiteral("12.00")}));
    EXPECT_EQ(estado(perdedor), (Estado{0, QStringLiteral("0.00")}));
    salir();

    // ------------------------------------------------ taquilla1 pays, cancels, sums up
    ASSERT_TRUE(ingresar(QStringLiteral("taquilla1"))) << d.summary().toStdString();
    venta = abrirVenta();
    ASSERT_NE(venta, nullptr);
    d.clear();

    // The winner at the cashing frame: code, Enter, "Cobrar".
    Vista(*venta).boton_cobrar->click();
    ASSERT_TRUE(Vista(*venta).Frame_CobroBoleto->isVisible());
    MarcoCobro* cobro = MarcoCobro::De(*venta);
    ASSERT_NE(cobro, nullptr);
    QTest::keyClicks(Vista(*venta).Text_boletoCobro, ganador.codigo);
    QTest::keyClick(Vista(*venta).Text_boletoCobro, Qt::Key_Return);
    EXPECT_EQ(cobro->Label_PCB->text(), QStringLiteral("$54,50"));
    EXPECT_FALSE(cobro->Label_PCB->isHidden());
    cobro->Boton_Cobrar_Boleto2->click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(estado(ganador), (Estado{2, QStringLiteral("54.50")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), 1);
    const QByteArray recibo = testing_support::readFile(impresora());
    EXPECT_TRUE(recibo.contains("BOLETO: " + ganador.codigo.toLatin1())) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("PREMIO : $54,50")) << recibo.toStdString();
    Vista(*venta).Btn_SalirCobro->click();

    // The race 3 ticket with F3: code, reason, confirmation.
    d.type(anulado.codigo);
    d.type(QStringLiteral("ERROR DE DIGITACION"));
    d.answer(ui::Answer::Yes);
    Vista(*venta).Text_datos_V1[1]->setFocus();
    QTest::keyClick(Vista(*venta).Text_datos_V1[1], Qt::Key_F3);
    ASSERT_EQ(d.inputs().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.inputs()[0].prompt, TextosAnulacion::PideCodigo);
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    const QChar cr(13);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral(".") + cr + cr + cr + QStringLiteral("BOLETO PERTENECE AL HIPICO : ") +
                                        kTrebol + cr + cr + cr + QStringLiteral("POR UN MONTO DE  12") + cr + cr +
                                        QStringLiteral("AL CABALLO: 2") + cr + cr +
                                        QStringLiteral("EN LA CARRERA N#: 3 ") + cr + cr + QStringLiteral("."));
    EXPECT_EQ(d.messages()[1].text, TextosAnulacion::Exito);
    EXPECT_EQ(estado(anulado), Estado{}) << "the row is gone";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero = ? AND estatus = 5 AND motivo = ?"),
                    {anulado.numero, QStringLiteral("ERROR DE DIGITACION")}),
              1);

    // "Reporte": sold 15 + 20 + 8 + 50 + 8 = 101,00 in 5 tickets (the
    // cancelled one is gone); paid 54,50 (1); to pay 12,00 (1); balance
    // 101 - 54,50 - 12 = 34,50; cash 101 - 54,50 = 46,50; 1 cancelled.
    d.clear();
    Vista(*venta).boton_cuadrefinal->click();
    ASSERT_TRUE(Vista(*venta).Frame_CuadreFinal->isVisible());
    CuadreTaquilla* cuadre = CuadreTaquilla::De(*venta);
    ASSERT_NE(cuadre, nullptr);
    const QStringList cifras{"$101,00", "$54,50", "$12,00", "$34,50", "$46,50", "5", "1", "1", "1"};
    QStringList vistas;
    for (int k = 0; k <= 8; ++k)
        vistas << cuadre->Label_Resultados[k]->text();
    EXPECT_EQ(vistas, cifras);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Printed on the raw target, dated with the business date and the
    // server time the window read, with the drawer pulse.
    cuadre->Bton_ImprimirRV->click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    const QDate fecha = scalar(QStringLiteral("SELECT fecha FROM configuracion")).toDate();
    const auto linea = [](const QString& texto) { return texto.toLatin1() + QByteArray("\x1b\x19\r\n"); };
    QByteArray esperado = linea(QStringLiteral("              MORVIK ZADIDOZ ")) + linea({}) +
                          linea(QStringLiteral("             RESUMEN DE VENTAS")) + linea({}) + linea({}) +
                          linea(kTrebol) + linea(QStringLiteral("TAQUILLA Teresa Taquilla")) +
                          linea(QStringLiteral("FECHA: ") + fecha.toString(QStringLiteral("dd-MM-yyyy"))) +
                          linea(QStringLiteral("HORA: ") +
                                venta->ConfiguracionActual().hora.toString(QStringLiteral("hh:mm:ss")));
    const QString guiones(39, QLatin1Char('-'));
    for (const QString& l : {QStringLiteral("VENTA : $101,00"), QStringLiteral("PREMIOS PAGADOS : $54,50"),
                             QStringLiteral("POR PAGAR : $12,00"), QStringLiteral("SALDO : $34,50"), guiones,
                             QStringLiteral("MONTO EN CAJA : $46,50"), guiones, QStringLiteral("BOLETOS VENDIDOS : 5"),
                             QStringLiteral("BOLETOS PAGADOS  : 1"), QStringLiteral("BOLETOS POR PAGAR: 1"),
                             QStringLiteral("BOLETOS ANULADOS : 1"), QString()})
        esperado += linea(l);
    esperado += QByteArray("\x1b\x70\x00\x19\xfa\r\n", 7) + linea({}) + linea({}) + linea({}) +
                QByteArray("\x1b" "d\x01\r\n\x1bm\r\n");
    const QByteArray impreso = testing_support::readFile(impresora());
    EXPECT_EQ(impreso, esperado) << "expected " << esperado.toHex(' ').toStdString() << "\nprinted  "
                                 << impreso.toHex(' ').toStdString();
    salir();

    // ------------------------------------------------ the administrator
    ASSERT_TRUE(ingresar(QStringLiteral("admin"))) << d.summary().toStdString();
    d.clear();
    Form_Admin_Win* adm = abrirAdministracion();
    ASSERT_NE(adm, nullptr) << d.summary().toStdString();

    // "CUADRE DE CAJA" of EL TRÉBOL: taquilla1's line holds the summary's
    // sold, paid, to pay, balance and cash; nobody else of the centre sold.
    testing_support::control<QTabWidget>(*adm, QStringLiteral("SSTab1"))
        ->setCurrentWidget(adm->contexto().pagina(PaginaAdmin::Cuadre));
    CuadreCaja* caja = CuadreCaja::De(*adm);
    ASSERT_NE(caja, nullptr);
    caja->Combo_Grupo3_GotFocus();
    caja->Combo_Grupo3->setCurrentIndex(caja->Combo_Grupo3->findText(kTrebol));
    caja->Command17->click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    ASSERT_EQ(caja->ListView3->rowCount(), 4);
    EXPECT_EQ(caja->ListView3->rowTexts(0), (QStringList{QStringLiteral("taquilla1")} + cifras.mid(0, 5)));
    EXPECT_EQ(caja->ListView3->rowTexts(3), (QStringList{QStringLiteral("Total:")} + cifras.mid(0, 5)));

    // "Anular Carrera" on LA RINCONADA race 2, every centre, yes twice: the
    // paid winner stays as paid; the loser and the unpaid second become
    // refunds of their stakes (valor_ganador 1).
    testing_support::control<QTabWidget>(*adm, QStringLiteral("SSTab1"))
        ->setCurrentWidget(adm->contexto().pagina(PaginaAdmin::Boletos));
    BoletosAdmin* boletos = BoletosAdmin::De(*adm);
    ASSERT_NE(boletos, nullptr);
    boletos->Combo6->setCurrentIndex(boletos->Combo6->findText(QStringLiteral("02")));
    boletos->Combo_Grupo2_GotFocus();
    boletos->Combo_Grupo2->setCurrentIndex(boletos->Combo_Grupo2->findText(QStringLiteral("TODOS")));
    d.clear();
    d.answer(ui::Answer::Yes);
    d.answer(ui::Answer::Yes);
    boletos->Command10->click();
    ASSERT_EQ(d.messages().size(), 3u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[2].text,
              TextosAdmin::Exito + QStringLiteral("\r\r") + TextosAdmin::BoletosCambiados + QStringLiteral("2"));
    EXPECT_EQ(estado(ganador), (Estado{2, QStringLiteral("54.50")}));
    EXPECT_EQ(estado(perdedor), (Estado{4, QStringLiteral("20.00")}));
    EXPECT_EQ(estado(segundo), (Estado{4, QStringLiteral("8.00")}));
    EXPECT_EQ(estado(intacto1), (Estado{0, QStringLiteral("0.00")}));
    EXPECT_EQ(estado(intacto2), (Estado{0, QStringLiteral("0.00")}));

    // "Auditar" on race 4 with the copy allowed (modificar 0): the first
    // press copies its two tickets, the second finds them as copied;
    // neither flags anything nor changes any ticket.
    ASSERT_EQ(count(QStringLiteral("SELECT modificar FROM configuracion")), 0);
    boletos->Combo6->setCurrentIndex(boletos->Combo6->findText(QStringLiteral("04")));
    AuditoriaAdmin* auditoria = AuditoriaAdmin::De(*adm);
    ASSERT_NE(auditoria, nullptr);
    const QString antes = foto();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        d.clear();
        auditoria->Command2->click();
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        EXPECT_EQ(foto(), antes);
        const db::RecordsetPtr copias = rows(QStringLiteral(
            "SELECT numero, carrera, caballo, monto, taquilla, grupo FROM ventas_auditoria ORDER BY numero"));
        ASSERT_EQ(copias->recordCount(), 2);
        const struct {
            const Vendido& b;
            const char* caballo;
            const char* monto;
        } esperadas[] = {{intacto1, "1", "50.00"}, {intacto2, "5", "8.00"}};
        for (const auto& e : esperadas) {
            EXPECT_EQ(copias->field(QStringLiteral("numero")).toLongLong(), e.b.numero);
            EXPECT_EQ(copias->field(QStringLiteral("carrera")).toInt(), 4);
            EXPECT_EQ(copias->field(QStringLiteral("caballo")).toString(), QString::fromLatin1(e.caballo));
            EXPECT_EQ(copias->field(QStringLiteral("monto")).toString(), QString::fromLatin1(e.monto));
            EXPECT_EQ(copias->field(QStringLiteral("taquilla")).toString(),
                      scalar(QStringLiteral("SELECT id_usuario FROM usuarios WHERE usuario = 'taquilla1'")).toString());
            EXPECT_EQ(copias->field(QStringLiteral("grupo")).toInt(), 1);
            copias->moveNext();
        }
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE tipo_motivo = ?"),
                        {TextosAuditoria::OperacionAlterado}),
                  0);
    }
    salir();
}

}  // namespace
