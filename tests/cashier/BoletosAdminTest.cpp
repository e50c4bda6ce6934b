// The administration's ticket tab: "Cobrar" and "Retirar" through their
// buttons (reason box, messages, the box emptied), each cut at every packet
// (all or nothing), and "Anular Carrera": unpaid tickets of the race at the
// panel's racetrack become refunds, paid ones and other racetracks stay.
#include "CajeroComun.h"

#include "cashier/AccionesAdmin.h"
#include "cashier/AnulacionAdmin.h"
#include "cashier/BoletosAdmin.h"
#include "cashier/RegistroCajero.h"
#include "racecontrol/Form_Admin_Win.h"  // TextosAdmin
#include "support/ContextoAdminPrueba.h"
#include "support/Concurrencia.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <memory>

namespace cajero {
namespace {

class BoletosAdminTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        CajeroFixture::SetUp();
        exec(QStringLiteral("UPDATE configuracion_datos SET valor_ganador = 2"));
        BorrarExtensionesAdmin();
        RegistrarCajero();
        contexto = std::make_unique<testing_support::ContextoAdminPrueba>();
        contexto->instalarYCargar();
        b = BoletosAdmin::De(contexto->ventana());
        ASSERT_NE(b, nullptr);
        texto = AnulacionAdmin::De(contexto->ventana())->Text_boleto;
    }
    void TearDown() override
    {
        contexto.reset();
        BorrarExtensionesAdmin();
    }

    std::unique_ptr<testing_support::ContextoAdminPrueba> contexto;
    BoletosAdmin* b = nullptr;
    QLineEdit* texto = nullptr;
};

TEST_F(BoletosAdminTest, ButtonsPayAndRefundWithTheirMessages)
{
    const struct {
        const char* nombre;
        bool cobrar;
        int antes;
        const char* motivo;  // typed in the reason box ("Cobrar" only)
        bool numeroValido;   // Text_boleto holds the ticket's number, else "abc"
        int despues;
        QString mensaje;     // the last box; empty: none
        bool logRow;
    } casos[] = {
        {"pay a winner", true, 1, "pago manual", true, 2, TextosAdmin::Cobrado, true},
        {"pay a refund", true, 4, "pago manual", true, 3, TextosAdmin::Cobrado, true},
        {"pay a paid one", true, 2, "pago manual", true, 2, TextosAdmin::YaPagado, false},
        {"pay without reason", true, 1, "", true, 1, TextosAnulacion::SinMotivo, false},
        {"pay no ticket", true, 1, "pago manual", false, 1, QString(), false},
        {"no ticket, no reason", true, 1, "", false, 1, TextosAnulacion::SinMotivo, false},
        {"refund a sold one", false, 0, "", true, 4, TextosAdmin::Modificado, true},
        {"refund a paid refund", false, 3, "", true, 3, TextosAdmin::YaPagado, false},
        {"refund no ticket", false, 0, "", false, 0, QString(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const Boleto t = boleto({.estatus = c.antes, .cobradoCentimos = 700});
        const QString numero = c.numeroValido ? QStringLiteral(" %1").arg(t.clave) : QStringLiteral("abc");
        texto->setText(numero);
        d.clear();
        if (c.cobrar) {
            d.type(QString::fromUtf8(c.motivo));
            b->boton_cobrar_Click();
            ASSERT_EQ(d.inputs().size(), 1u) << "the reason is asked before the lookup";
            EXPECT_EQ(d.inputs()[0].prompt, TextosAdmin::PideMotivoCambio);
            EXPECT_EQ(d.inputs()[0].title, TextosAdmin::TituloMotivoCambio);
        } else {
            b->boton_retirado_Click();
            EXPECT_TRUE(d.inputs().empty()) << "no reason for a refund";
        }
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        } else {
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, c.mensaje);
        }
        EXPECT_EQ(estatus(t, TablaTicket::Principal), c.despues);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero = ?"), {t.clave}), c.logRow ? 1 : 0);
        EXPECT_EQ(texto->text(), c.logRow ? QString() : numero) << "the box is emptied only after success";
    }
}

// What an administration action said, as every writing action says it.
Desenlace Dicho(const ResultadoAdmin& r)
{
    switch (r.desenlace) {
    case DesenlaceAdmin::Hecho:
        return Desenlace::Hecho;
    case DesenlaceAdmin::Desconocido:
        return Desenlace::Desconocido;
    case DesenlaceAdmin::NoHecho:
        break;
    case DesenlaceAdmin::SinBoleto:
    case DesenlaceAdmin::YaPagado:
        ADD_FAILURE() << "refused a ticket that was to pay";
        break;
    }
    return Desenlace::NoHecho;
}

// A connection through a fault proxy, with short time limits.
struct ConexionCortable {
    testing_support::FaultProxy proxy{"127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket};
    db::ConnectionPtr c = db::Connection::create();
    explicit ConexionCortable(const QString& base)
    {
        c->open(testing_support::serverConnectionString(base, proxy.port()), 2, 2);
    }
};

// "Cobrar" and "Retirar" cut after every packet of their exchange: done
// when the log row and the change both stand, not done when neither does;
// a reply lost after the commit is found by the ticket's log row. With no
// way to ask the server again the action says it does not know.
TEST_F(BoletosAdminTest, AnActionCutAtEveryPacketSaysWhatStands)
{
    ConexionCortable red(tdb->name());
    for (const bool cobrar : {true, false}) {
        SCOPED_TRACE(cobrar ? "Cobrar" : "Retirar");
        const Boleto t = boleto({.estatus = 1, .cobradoCentimos = 700});
        const Boleto cebo = boleto({.estatus = 1});
        const auto accion = [&](qlonglong numero) {
            return cobrar ? CobrarBoletoAdmin(red.c, numero, QStringLiteral("m"), taquilla2)
                          : RetirarBoletoAdmin(red.c, numero, taquilla2);
        };
        const auto restaurar = [&] {
            exec(QStringLiteral("UPDATE ma_principal SET estatus = 1, cobrado = 7, fecha_cobro = NULL "
                                "WHERE numero IN (?, ?)"),
                 {t.clave, cebo.clave});
            exec(QStringLiteral("DELETE FROM bitacora"));
            // A connection reopened after a cut prepares its statements
            // again here, so every cut falls on the packets counted.
            accion(cebo.clave);
        };
        const auto foto = [&] {
            const auto f = rows(QStringLiteral("SELECT estatus, cobrado, fecha_cobro IS NULL, "
                                               "(SELECT COUNT(*) FROM bitacora b WHERE b.numero = t.numero) "
                                               "FROM ma_principal t WHERE t.numero = ?"),
                                {t.clave});
            return QStringLiteral("estatus %1, cobrado %2, sin fecha de cobro %3, registros %4")
                .arg(f->field(0).toString(), f->field(1).toString(), f->field(2).toString(), f->field(3).toString());
        };
        restaurar();
        const QString antes = foto();
        const auto dicho = [&] { return Dicho(accion(t.clave)); };
        const testing_support::DesenlacesCortados r =
            testing_support::CortarEnCadaPaqueteDiciendo(red.proxy, restaurar, dicho, foto, antes);
        EXPECT_GT(r.noHechos, 0);
        EXPECT_GT(r.hechos, 0) << "a reply lost after the commit is found by the log row";

        EXPECT_EQ(testing_support::SinPoderComprobar(red.proxy, restaurar, dicho), Desenlace::Desconocido);
        EXPECT_EQ(estatus(t, TablaTicket::Principal), cobrar ? 2 : 4) << "the commit reached the server";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora WHERE numero = ?"), {t.clave}), 1);
    }
}

// The button says each outcome in its own words: after a lost reply that
// cannot be checked, the administrator is told to look at the ticket
// before paying it again, and the number stays in the box.
TEST_F(BoletosAdminTest, TheButtonSaysNotKnownAndKeepsTheNumberWhenTheServerCannotBeAsked)
{
    ConexionCortable red(tdb->name());
    const db::ConnectionPtr propia = conexion_central;
    conexion_central = red.c;
    const Boleto t = boleto({.estatus = 1, .cobradoCentimos = 700});
    const auto cobrar = [&] {
        texto->setText(QString::number(t.clave));
        d.clear();
        d.type(QStringLiteral("pago manual"));
        b->boton_cobrar_Click();
        const QString visto = d.messages().empty() ? QString() : d.messages().back().text;
        if (visto == TextosAdmin::Cobrado)
            return Desenlace::Hecho;
        if (visto.startsWith(TextosAdmin::NoCambiado))
            return Desenlace::NoHecho;
        EXPECT_TRUE(visto.startsWith(TextosAdmin::CobroDesconocido)) << visto.toStdString();
        return Desenlace::Desconocido;
    };
    const auto restaurar = [&] {
        exec(QStringLiteral("UPDATE ma_principal SET estatus = 1, fecha_cobro = NULL WHERE numero = ?"), {t.clave});
        exec(QStringLiteral("DELETE FROM bitacora"));
    };
    EXPECT_EQ(testing_support::SinPoderComprobar(red.proxy, restaurar, cobrar), Desenlace::Desconocido);
    EXPECT_EQ(texto->text(), QString::number(t.clave)) << "the number stays for the look-up";
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(d.messages()[0].title, TextosAdmin::TituloSistema);
    conexion_central = propia;
}

class AnularCarreraTest : public BoletosAdminTest {
protected:
    // A ticket of race `carrera` at racetrack `hipodromo`, centre `centro`.
    Boleto en(int estatus, int carrera = 2, int hipodromo = 1, int centro = 1, int diasAntes = 0)
    {
        const Boleto t = boleto({.estatus = estatus, .cobradoCentimos = 700, .carrera = carrera, .id_ch = centro,
                                 .diasAntes = diasAntes});
        exec(QStringLiteral("UPDATE ma_principal SET id_hipodromo = ? WHERE numero = ?"), {hipodromo, t.clave});
        return t;
    }
    QString nombreHipodromo(int id)
    {
        return scalar(QStringLiteral("SELECT hipodromo FROM hipodromos WHERE id_hipodromo = ?"), {id}).toString();
    }
    Monto cobrado(const Boleto& t)
    {
        return Monto::DeCampo(scalar(QStringLiteral("SELECT cobrado FROM ma_principal WHERE numero = ?"), {t.clave}));
    }
    // The click answered yes twice on the panel's racetrack.
    void anular(const QString& carrera, const QString& centro, int hipodromo = 1)
    {
        contexto->id = hipodromo;
        b->Combo6->setEditable(true);
        b->Combo6->setEditText(carrera);
        b->Combo_Grupo2->setEditable(true);
        b->Combo_Grupo2->setEditText(centro);
        d.clear();
        b->Command10_Click();
    }
};

TEST_F(AnularCarreraTest, UnpaidTicketsOfTheRaceBecomeRefundsPaidOnesAndOtherRacetracksStay)
{
    const QString centro2 = scalar(QStringLiteral("SELECT ch FROM centroshipicos WHERE id_ch = 2")).toString();
    ASSERT_FALSE(centro2.isEmpty());
    const struct {
        const char* nombre;
        int estatus, carrera, hipodromo, centro, diasAntes;
        bool cambiaTodos;   // with "TODOS"
        bool cambiaCentro;  // with centre 2 chosen
    } casos[] = {
        {"sold", 0, 2, 1, 1, 0, true, false},
        {"winner to pay", 1, 2, 1, 1, 0, true, false},
        {"winner paid", 2, 2, 1, 1, 0, false, false},
        {"refund paid", 3, 2, 1, 1, 0, false, false},
        {"refund to pay", 4, 2, 1, 1, 0, false, false},
        {"other centre", 0, 2, 1, 2, 0, true, true},
        {"other centre, paid", 2, 2, 1, 2, 0, false, false},
        {"other racetrack", 0, 2, 2, 1, 0, false, false},
        {"other racetrack, other centre", 1, 2, 2, 2, 0, false, false},
        {"other race", 0, 3, 1, 1, 0, false, false},
        {"earlier day", 0, 2, 1, 1, 1, false, false},
    };
    for (const bool conCentro : {false, true}) {
        SCOPED_TRACE(conCentro ? "centre 2" : "TODOS");
        exec(QStringLiteral("DELETE FROM ma_principal"));
        std::vector<Boleto> boletos;
        qlonglong esperados = 0;
        for (const auto& c : casos) {
            boletos.push_back(en(c.estatus, c.carrera, c.hipodromo, c.centro, c.diasAntes));
            esperados += (conCentro ? c.cambiaCentro : c.cambiaTodos) ? 1 : 0;
        }
        const qlonglong antes = db::statementCount();
        anular(QStringLiteral("02"), conCentro ? centro2 : QStringLiteral("TODOS"));
        EXPECT_EQ(db::statementCount() - antes, 1);
        ASSERT_EQ(d.messages().size(), 3u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, TextosAdmin::PreguntaAnularCarrera(2, nombreHipodromo(1)));
        EXPECT_EQ(d.messages()[1].text, TextosAdmin::DeseaAnular(2, nombreHipodromo(1)));
        EXPECT_EQ(d.messages()[1].defaultButton, ui::Answer::No);
        EXPECT_EQ(d.messages()[2].text, TextosAdmin::Exito + QStringLiteral("\r\r") + TextosAdmin::BoletosCambiados +
                                            QString::number(esperados));
        for (size_t i = 0; i < std::size(casos); ++i) {
            const auto& c = casos[i];
            SCOPED_TRACE(c.nombre);
            const bool cambia = conCentro ? c.cambiaCentro : c.cambiaTodos;
            EXPECT_EQ(estatus(boletos[i], TablaTicket::Principal), cambia ? 4 : c.estatus);
            EXPECT_EQ(cobrado(boletos[i]), cambia ? M(2500) : M(700)) << "stake 12,50 x valor_ganador 2";
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM bitacora")), 0) << "the race refund leaves no log";
}

TEST_F(AnularCarreraTest, RefusalsAndNoesChangeNothing)
{
    const Boleto t = en(0);
    const QString rinconada = nombreHipodromo(1);
    ASSERT_FALSE(rinconada.isEmpty());
    const struct {
        const char* nombre;
        std::vector<ui::Answer> respuestas;  // queued; any box beyond them is answered yes
        int hipodromo;
        const char* carrera;
        const char* centro;
        QString ultimo;  // the last box shown
        size_t cajas;    // how many boxes were shown
        int despues;
    } casos[] = {
        {"no at the first question", {ui::Answer::No}, 1, "02", "TODOS", TextosAdmin::PreguntaAnularCarrera(2, rinconada), 1, 0},
        {"no at the second", {ui::Answer::Yes, ui::Answer::No}, 1, "02", "TODOS", TextosAdmin::DeseaAnular(2, rinconada), 2, 0},
        // A race and a racetrack are checked before any question.
        {"no racetrack", {}, 0, "02", "TODOS", TextosAdmin::SinHipodromo, 1, 0},
        {"no race", {}, 1, "", "TODOS", TextosAdmin::SinCarrera, 1, 0},
        {"TODAS names no race", {}, 1, "TODAS", "TODOS", TextosAdmin::SinCarrera, 1, 0},
        {"a name that is no centre", {}, 1, "02", "NINGUNO",
         TextosAdmin::Exito + QStringLiteral("\r\r") + TextosAdmin::BoletosCambiados + QStringLiteral("0"), 3, 0},
        {"the race", {}, 1, " 2", "",
         TextosAdmin::Exito + QStringLiteral("\r\r") + TextosAdmin::BoletosCambiados + QStringLiteral("1"), 3, 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const ui::Answer a : c.respuestas)
            d.answer(a);
        anular(QString::fromUtf8(c.carrera), QString::fromUtf8(c.centro), c.hipodromo);
        ASSERT_FALSE(d.messages().empty());
        EXPECT_EQ(d.messages().back().text, c.ultimo) << d.summary().toStdString();
        EXPECT_EQ(d.messages().size(), c.cajas) << d.summary().toStdString();
        EXPECT_EQ(estatus(t, TablaTicket::Principal), c.despues);
    }
}

// The race refund and the window's payment of one of its winners at the
// same moment: a third connection holds the ticket while both start; the
// ticket ends paid or refunded, never both.
TEST_F(AnularCarreraTest, TheRaceRefundAndAWindowsPaymentAtOnceOneActs)
{
    const db::ConnectionPtr admin = db::Connection::create();
    admin->open(tdb->connectionString());
    const db::ConnectionPtr bloqueo = db::Connection::create();
    bloqueo->open(tdb->connectionString());
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        exec(QStringLiteral("DELETE FROM ma_principal"));
        exec(QStringLiteral("DELETE FROM cobros_boleto"));
        const Boleto t = en(1);
        const RespuestaCobro r = buscar(t.codigo);
        ASSERT_EQ(r.tipo, TipoRespuestaCobro::Pagable) << r.mensaje.toStdString();
        bloqueo->beginTransaction();
        ASSERT_FALSE(bloqueo->query(QStringLiteral("SELECT numero FROM ma_principal WHERE numero = ? FOR UPDATE"),
                                    {t.clave})->eof());
        qlonglong anulados = -1;
        ResultadoPago v;
        const QString errores = testing_support::MientrasBloquea(
            bloqueo, {[&] { anulados = AnularCarreraAdmin(admin, 2, 1, std::nullopt).cambiados.value_or(-1); },
                      [&] { v = PagarBoleto(conexion_central, r.boleto, id_ch_actual, id_usuario_actual,
                                            NuevoTokenCobro()); }});
        EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
        const bool pagado = v.desenlace == DesenlacePago::Pagado;
        EXPECT_EQ(anulados, pagado ? 0 : 1) << "refunded and paid, or neither";
        EXPECT_EQ(v.desenlace, pagado ? DesenlacePago::Pagado : DesenlacePago::NoCambio);
        EXPECT_EQ(estatus(t, TablaTicket::Principal), pagado ? 2 : 4);
        EXPECT_EQ(cobrado(t), pagado ? M(700) : M(2500));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cobros_boleto")), pagado ? 1 : 0);
    }
}

// The race refund cut after every packet: done when every unpaid ticket of
// the race changed, not done when none did; a reply lost after the
// statement ran is found by the race's tickets. With no way to ask the
// server again it says it does not know.
TEST_F(AnularCarreraTest, TheRaceRefundCutAtEveryPacketSaysWhatStands)
{
    ConexionCortable red(tdb->name());
    exec(QStringLiteral("DELETE FROM ma_principal"));
    const std::vector<Boleto> boletos{en(0), en(1), en(2), en(1), en(0, 3)};
    const auto datos = [&] {
        for (size_t i = 0; i < boletos.size(); ++i)
            exec(QStringLiteral("UPDATE ma_principal SET estatus = ?, cobrado = 7 WHERE numero = ?"),
                 {i == 2 ? 2 : (i % 2 == 1 ? 1 : 0), boletos[i].clave});
    };
    // The same refund once before each cut run: a connection reopened
    // after a cut prepares its statements again there, so every cut falls
    // on the packets counted.
    const auto restaurar =
        testing_support::RestaurarPreparando(datos, [&] { AnularCarreraAdmin(red.c, 2, 1, std::nullopt); });
    const auto foto = [&] {
        QString f;
        for (const Boleto& t : boletos)
            f += QStringLiteral("%1:%2 ").arg(estatus(t, TablaTicket::Principal)).arg(cobrado(t).textoNumero());
        return f;
    };
    datos();
    const QString antes = foto();
    const auto accion = [&] { return AnularCarreraAdmin(red.c, 2, 1, std::nullopt).escritura.desenlace; };
    const testing_support::DesenlacesCortados r =
        testing_support::CortarEnCadaPaqueteDiciendo(red.proxy, restaurar, accion, foto, antes);
    EXPECT_GT(r.noHechos, 0);
    EXPECT_GT(r.hechos, 0) << "a reply lost after the change is found by the race's tickets";
    // A proxy of its own: no packet of the cut connections above counts.
    ConexionCortable sinRespuesta(tdb->name());
    EXPECT_EQ(testing_support::SinPoderComprobar(
                  sinRespuesta.proxy, datos,
                  [&] { return AnularCarreraAdmin(sinRespuesta.c, 2, 1, std::nullopt).escritura.desenlace; }),
              Desenlace::Desconocido);
    EXPECT_EQ(foto(), QStringLiteral("4:25 4:25 2:7 4:25 0:7 ")) << "the change reached the server";
}

// The race refund's message when the server cannot be asked after a lost
// reply: the not-known text.
TEST_F(AnularCarreraTest, TheButtonSaysNotKnownWhenTheServerCannotBeAsked)
{
    ConexionCortable red(tdb->name());
    const db::ConnectionPtr propia = conexion_central;
    conexion_central = red.c;
    exec(QStringLiteral("DELETE FROM ma_principal"));
    const Boleto t = en(1);
    const auto restaurar = [&] {
        exec(QStringLiteral("UPDATE ma_principal SET estatus = 1 WHERE numero = ?"), {t.clave});
    };
    const auto anularDicho = [&] {
        anular(QStringLiteral("02"), QStringLiteral("TODOS"));
        const QString visto = d.messages().empty() ? QString() : d.messages().back().text;
        if (visto.startsWith(TextosAdmin::Exito))
            return Desenlace::Hecho;
        if (visto.startsWith(TextosAdmin::CarreraNoAnulada))
            return Desenlace::NoHecho;
        EXPECT_TRUE(visto.startsWith(TextosAdmin::CarreraDesconocida)) << visto.toStdString();
        return Desenlace::Desconocido;
    };
    EXPECT_EQ(testing_support::SinPoderComprobar(red.proxy, restaurar, anularDicho), Desenlace::Desconocido);
    EXPECT_EQ(estatus(t, TablaTicket::Principal), 4);
    conexion_central = propia;
}

}  // namespace
}  // namespace cajero
