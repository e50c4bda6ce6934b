// A server killed (kill -9) in the middle of a sale and started again, on a
// server of the test's own (support/ServidorPropio):
// - killed while the sale's insert waits, its key drawn and nothing
//   committed: after the restart the sequence hands that key out once more,
//   and a second workstation selling first stores a ticket under the key
//   (and code) of the sale that was never stored;
// - killed after the insert committed, its reply lost.
// The first workstation's answer is looked up by all its sale sold, never
// by the key alone; the look-up keeps asking until the action's limit is
// spent; and a sale still not known then is told to the clerk by the
// sales window as soon as the server answers again, without its code unless
// it was sold.
#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "sales/Form_Venta.h"
#include "sales/VentaWPS.h"
#include "tickets/VentasPendientes.h"
#include "sales_exotic/VentaExotica.h"
#include "support/FaultProxy.h"
#include "support/FixedCipher.h"
#include "support/Rows.h"
#include "support/ScriptedDialogs.h"
#include "support/ServidorPropio.h"
#include "support/TestDb.h"
#include "support/VentaPrueba.h"
#include "support/VistaVenta.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

namespace {

using testing_support::FaultProxy;
using testing_support::ScriptedDialogs;
using testing_support::ServidorPropio;
using testing_support::TestDatabase;

constexpr int kHipodromo = 10;
const QString kNombreHipodromo = QStringLiteral("HIPODROMO CAIDAS");

// How the sale in flight meets the kill.
struct Caso {
    const char* nombre;
    bool confirmada;  // its insert committed before the kill (only the reply is lost)
};
const Caso kCasos[] = {
    {"killed while the insert waits, its key drawn, nothing committed", false},
    {"killed after the insert committed, its reply lost", true},
};

class CaidaServidorTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = new ServidorPropio();
        base = new TestDatabase(QStringLiteral("caidas"), true, servidor->port());
        base->conn()->execute(QStringLiteral("update configuracion_datos set fecha = CURDATE(), cab_max = 10, dias = 3, "
                                             "impresion_datos = 2, funtdolar = 1, exacta_cantcab = 2"));
        testing_support::insertRacetrack(base->conn(), kHipodromo, kNombreHipodromo);
        for (int caballo = 1; caballo <= 3; ++caballo)
            testing_support::insertRaceRow(base->conn(), {.fecha = testing_support::BusinessDate,
                                                          .hora = QTime(23, 59),
                                                          .carrera = 1,
                                                          .nu_caballo = caballo,
                                                          .caballo = QStringLiteral("CABALLO %1").arg(caballo),
                                                          .id_hipodromo = kHipodromo});
    }
    static void TearDownTestSuite()
    {
        conexion_central = db::Connection::create();
        delete base;
        base = nullptr;
        delete servidor;
        servidor = nullptr;
    }

    void SetUp() override
    {
        proxy = std::make_unique<FaultProxy>("127.0.0.1", static_cast<std::uint16_t>(servidor->port()),
                                             FaultProxy::Unit::MySqlPacket);
        observador = conexion(servidor->port(), 10, true);
        for (const char* t : {"ma_principal", "ma_exoticas", "ma_exactas_det"})
            observador->execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    }
    void TearDown() override
    {
        proxy->reset();
        proxy->retarget(static_cast<std::uint16_t>(servidor->port()));
        if (!servidor->pid())
            arrancar();
        conexion_central = db::Connection::create();
        proxy.reset();
    }

    // A connection to the test's database on the server's port (or the
    // proxy's), with that time limit; the owner's or a workstation's.
    static db::ConnectionPtr conexion(int puerto, int limite, bool dueno = false)
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(dueno ? testing_support::ownerConnectionString(base->name(), puerto)
                      : testing_support::serverConnectionString(base->name(), puerto),
                2, limite);
        return c;
    }

    static VendedorWPS vendedor(qlonglong usuario)
    {
        VendedorWPS v;
        v.id_usuario = usuario;
        v.id_ch = 1;
        v.idhipodromo = kHipodromo;
        v.max_win = v.max_place = v.max_show = Monto::Unidades(1000);
        return v;
    }
    // Race 1, horse 1, WIN 10, PLACE 5: the same ticket at every
    // workstation, so that only the seller tells two sales apart.
    static LecturaVentaWPS lectura()
    {
        LecturaVentaWPS l;
        l.carrera = 1;
        l.caballo = 1;
        l.win = Monto::Unidades(10);
        l.place = Monto::Unidades(5);
        return l;
    }

    qlonglong filasDe(qlonglong usuario)
    {
        return observador->query(QStringLiteral("select count(*) from ma_principal where id_usuario = ?"), {usuario})
            ->field(0)
            .toLongLong();
    }

    // The server's packets of a warm sale through the proxy on `c` (its last
    // one the insert's reply); the rows sold are deleted.
    int respuestasDeUnaVenta(const std::function<void()>& vender)
    {
        vender();
        proxy->reset();
        vender();
        const int respuestas = proxy->packets(FaultProxy::Direction::ServerToClient);
        observador->execute(QStringLiteral("delete from ma_principal"));
        return respuestas;
    }

    // Sets the sale's kill point (caso) and returns the thread that kills
    // the server there: while the insert waits for rows a transaction of the
    // owner locked (its key drawn, nothing committed), or once its row is
    // committed and the reply held. New connections through the proxy then
    // lead nowhere until the test points it back at the server.
    std::thread asesino(const Caso& caso, int respuestas, qlonglong usuario,
                        const QString& tabla = QStringLiteral("ma_principal"))
    {
        servidor->esperarArranque();
        if (!caso.confirmada) {
            bloqueo = conexion(servidor->port(), 30, true);
            bloqueo->beginTransaction();
            bloqueo->query(QStringLiteral("select * from %1 for update").arg(tabla));
        } else {
            proxy->holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
        }
        return std::thread([this, caso, usuario] {
            QElapsedTimer fases;
            fases.start();
            const db::ConnectionPtr mirador = conexion(servidor->port(), 10, true);
            QElapsedTimer reloj;
            reloj.start();
            for (;;) {
                // The engine's own status, made afresh at each request (its
                // transaction table in information_schema is a cache that
                // this very polling would keep from being refreshed).
                const bool listo =
                    caso.confirmada ? filasDe(usuario) == 1
                                    : mirador->query(QStringLiteral("SHOW ENGINE INNODB STATUS"))
                                          ->field(2)
                                          .toString()
                                          .contains(QStringLiteral("LOCK WAIT"));
                if (listo)
                    break;
                if (reloj.elapsed() > 15000) {
                    ADD_FAILURE() << "the sale never reached the kill point";
                    break;
                }
                QThread::msleep(20);
            }
            proxy->retarget(static_cast<std::uint16_t>(servidor->port() + 1));  // nothing listens there
            servidor->matar();
            proxy->cutAll();
            proxy->reset();
            std::printf("[ note ] killed %lld ms after the sale began\n", static_cast<long long>(fases.elapsed()));
        });
    }

    // After the kill: the server started again, and a second workstation
    // (another seller, straight to the server) sells the same ticket first;
    // then the proxy leads to the server again. Returns that sale.
    VentaHechaWPS arrancarYVenderOtro(qlonglong usuario)
    {
        arrancar();
        const VentaHechaWPS otra = VenderWPS(conexion(servidor->port(), 10), lectura(), vendedor(usuario));
        EXPECT_EQ(otra.estado, VentaHechaWPS::Estado::Vendido) << otra.error.toStdString();
        proxy->retarget(static_cast<std::uint16_t>(servidor->port()));
        return otra;
    }

    // The server started again; the test's own connections, which died
    // with it, reopen.
    void arrancar()
    {
        QElapsedTimer reloj;
        reloj.start();
        servidor->arrancar();
        std::printf("[ note ] started again in %lld ms\n", static_cast<long long>(reloj.elapsed()));
        bloqueo.reset();
        observador = conexion(servidor->port(), 10, true);
        try {
            base->conn()->query(QStringLiteral("SELECT 1"));  // finds its session gone: the next one reopens
        } catch (const db::DbError&) {
        }
    }

    inline static ServidorPropio* servidor = nullptr;
    inline static TestDatabase* base = nullptr;
    std::unique_ptr<FaultProxy> proxy;
    db::ConnectionPtr observador;
    db::ConnectionPtr bloqueo;
    testing_support::FixedCipher cifrado;
};

// The first workstation's sale, the server killed under it, started again,
// and the second workstation selling first: the first is told the truth by
// all it sold, while the limit lasts, even where the other ticket holds its
// key and code.
TEST_F(CaidaServidorTest, ASaleCutByACrashIsToldByWhatItSoldAfterTheRestart)
{
    constexpr int kLimite = 20;
    constexpr qlonglong kPrimera = 901, kSegunda = 902;
    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nombre);
        observador->execute(QStringLiteral("delete from ma_principal"));
        proxy->reset();
        const db::ConnectionPtr primera = conexion(proxy->port(), kLimite);
        const int respuestas =
            respuestasDeUnaVenta([&] { VenderWPS(primera, lectura(), vendedor(kPrimera)); });
        ASSERT_GE(respuestas, 2);

        std::thread matar = asesino(caso, respuestas, kPrimera);
        QElapsedTimer reloj;
        reloj.start();
        auto venta = std::async(std::launch::async, [&] { return VenderWPS(primera, lectura(), vendedor(kPrimera)); });
        matar.join();
        const VentaHechaWPS otra = arrancarYVenderOtro(kSegunda);
        const VentaHechaWPS r = venta.get();
        const qint64 tardo = reloj.elapsed();
        std::printf("[ note ] %s: the first workstation answered after %lld ms (%s); keys %lld and %lld\n", caso.nombre,
                    static_cast<long long>(tardo), qPrintable(r.error), r.boleto.numero, otra.boleto.numero);

        if (caso.confirmada) {
            EXPECT_EQ(r.estado, VentaHechaWPS::Estado::Vendido) << r.error.toStdString();
            EXPECT_EQ(filasDe(kPrimera), 1);
            EXPECT_NE(otra.boleto.numero, r.boleto.numero) << "a committed key was handed out again";
        } else {
            // The sequence handed out again the key the lost sale drew: the
            // other workstation's ticket holds that key and code.
            EXPECT_EQ(otra.boleto.numero, r.boleto.numero) << "the crash did not give the key out twice";
            EXPECT_EQ(r.estado, VentaHechaWPS::Estado::Fallido)
                << "the first workstation took the other's ticket for its own sale, or gave up at once ("
                << static_cast<int>(r.estado) << " after " << tardo << " ms)";
            EXPECT_EQ(filasDe(kPrimera), 0);
        }
        EXPECT_LT(tardo, kLimite * 1000 + 1000) << "the answer came after the limit";
        EXPECT_EQ(filasDe(kSegunda), 1);
    }
}

// The same crash under an exotic sale, before its commit (its key drawn in
// its transaction's first read): the other workstation's exacta of the same
// play, sold first after the restart under the same key and code, is not
// taken for it.
TEST_F(CaidaServidorTest, AnExoticSaleCutByACrashBeforeItsCommitIsNotTakenForTheTicketSoldAfter)
{
    constexpr int kLimite = 20;
    constexpr qlonglong kPrimera = 901, kSegunda = 902;
    exoticas::Grilla g;
    g.posiciones = 2;
    for (int p = 0; p < 2; ++p)
        for (int h : {1, 2})
            g.marcada[p][h - 1] = true;
    const auto vender = [&](const db::ConnectionPtr& c, qlonglong usuario) {
        exoticas::VendedorExotico v;
        v.id_usuario = usuario;
        v.id_ch = 1;
        v.idhipodromo = kHipodromo;
        return exoticas::VenderExotica(c, exoticas::Exacta(), {1, 1, Monto::Unidades(1), g}, v);
    };
    const auto filas = [&](qlonglong usuario) {
        return observador->query(QStringLiteral("select count(*) from ma_exoticas where id_usuario = ?"), {usuario})
            ->field(0)
            .toLongLong();
    };
    const db::ConnectionPtr primera = conexion(proxy->port(), kLimite);
    const exoticas::VentaHechaExotica tibia = vender(primera, kPrimera);  // prepares its statements
    ASSERT_EQ(tibia.estado, exoticas::VentaHechaExotica::Estado::Vendido) << tibia.error.toStdString();
    observador->execute(QStringLiteral("delete from ma_exoticas"));
    observador->execute(QStringLiteral("delete from ma_exactas_det"));

    std::thread matar = asesino(kCasos[0], 0, kPrimera, QStringLiteral("ma_exoticas"));
    QElapsedTimer reloj;
    reloj.start();
    auto venta = std::async(std::launch::async, [&] { return vender(primera, kPrimera); });
    matar.join();
    arrancar();
    const exoticas::VentaHechaExotica otra = vender(conexion(servidor->port(), 10), kSegunda);
    EXPECT_EQ(otra.estado, exoticas::VentaHechaExotica::Estado::Vendido) << otra.error.toStdString();
    proxy->retarget(static_cast<std::uint16_t>(servidor->port()));
    const exoticas::VentaHechaExotica r = venta.get();
    const qint64 tardo = reloj.elapsed();
    std::printf("[ note ] exacta: the first workstation answered after %lld ms (%s); keys %lld and %lld\n",
                static_cast<long long>(tardo), qPrintable(r.error), r.boleto.numero, otra.boleto.numero);

    EXPECT_EQ(otra.boleto.numero, r.boleto.numero) << "the crash did not give the key out twice";
    EXPECT_EQ(r.estado, exoticas::VentaHechaExotica::Estado::Fallido)
        << "the first workstation took the other's ticket for its own sale, or gave up at once ("
        << static_cast<int>(r.estado) << " after " << tardo << " ms)";
    EXPECT_LT(tardo, kLimite * 1000 + 1000);
    EXPECT_EQ(filas(kPrimera), 0);
    EXPECT_EQ(filas(kSegunda), 1);
}

// The server down for longer than the limit: the sale says "not known" only
// once the limit is spent, naming what it sold and not its code. The server
// then starts again, a second workstation sells the same ticket first, and
// the sales window tells the clerk, while it runs, which ticket it was and
// whether it was sold, and prints it then if it was (never before).
TEST_F(CaidaServidorTest, TheWindowTellsASaleNotKnownOnceTheServerAnswersAgain)
{
    constexpr int kLimite = 5;
    constexpr qlonglong kSegunda = 902;
    ScriptedDialogs d;
    // The session of a window clerk of the demo.
    base->useAsCentral();
    usuario_actual = QStringLiteral("taquilla1");
    id_usuario_actual =
        base->conn()->query(QStringLiteral("select id_usuario from usuarios where usuario = 'taquilla1'"))->field(0).toString();
    const qlonglong primero = id_usuario_actual.toLongLong();
    nivel_usuario_actual = NivelUsuario::Taquilla;
    id_ch_actual = 1;
    apuesta_maxwin_ch = 100;
    apuesta_maxplace_ch = 50;
    apuesta_maxshow_ch = 30;
    // Tickets print into a file: a sale found sold later is printed then.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString salida = carpeta.filePath(QStringLiteral("ticketera.prn"));
    const QString puertoAntes = puerto_impresion;
    const auto restaurar = qScopeGuard([&] {
        imprimir_ticket = 0;
        puerto_impresion = puertoAntes;
    });
    imprimir_ticket = 1;
    puerto_impresion = salida;
    BorrarExtensionesVenta();
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(base->name(), proxy->port()), 2, kLimite);

    auto w = testing_support::AbrirVentaActiva(d);
    testing_support::ElegirHipodromo(*w, kNombreHipodromo);
    const auto vender = [&] {
        testing_support::CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
        const QStringList textos = {"1", "1", "10", "5", ""};
        for (int i = 0; i < 5; ++i)
            testing_support::Vista(*w).Text_datos_V1[i]->setText(textos[i]);
        testing_support::Vista(*w).Boton_procesar->setEnabled(true);
        w->Boton_procesar_Click();
    };

    for (const Caso& caso : kCasos) {
        SCOPED_TRACE(caso.nombre);
        d.clear();
        proxy->reset();
        const int respuestas = respuestasDeUnaVenta(vender);
        ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
        ASSERT_TRUE(QFile::exists(salida)) << "a sale was not printed";
        QFile::remove(salida);

        std::thread matar = asesino(caso, respuestas, primero);
        QElapsedTimer reloj;
        reloj.start();
        vender();
        const qint64 tardo = reloj.elapsed();
        matar.join();
        std::printf("[ note ] %s: not known after %lld ms\n", caso.nombre, static_cast<long long>(tardo));
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        const QString aviso = d.messages()[0].text;
        EXPECT_GE(tardo, kLimite * 1000 - 1500) << "said not known before the limit was spent: " << aviso.toStdString();
        EXPECT_LE(tardo, kLimite * 1000 + 500) << "kept the clerk past the limit";
        // What the sale sold, as the clerk is told it.
        const QString prefijo = QStringLiteral("SE PERDIÓ LA CONEXIÓN AL GUARDAR EL BOLETO (");
        const qsizetype fin = aviso.indexOf(QStringLiteral(") Y NO SE PUDO CONFIRMAR"));
        ASSERT_TRUE(aviso.startsWith(prefijo) && fin > 0) << aviso.toStdString();
        const QString descripcion = aviso.mid(prefijo.size(), fin - prefijo.size());
        EXPECT_EQ(aviso, MensajesVentaPendiente::SinConfirmar(descripcion));
        EXPECT_TRUE(descripcion.startsWith(QStringLiteral("CARRERA 1, CABALLO 1, WIN $10,00, PLACE $5,00, SHOW $0,00, HORA ")))
            << descripcion.toStdString();
        EXPECT_FALSE(QFile::exists(salida)) << "a sale not known was printed";

        // The server back after the limit; the other workstation sells first.
        const VentaHechaWPS otra = arrancarYVenderOtro(kSegunda);
        const QString codigoOtra = otra.boleto.codigo.texto;
        EXPECT_FALSE(aviso.contains(codigoOtra)) << "the clerk was named another ticket's code";
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.messages().size() >= 2; }, 20000))
            << "the window never told the clerk: " << d.summary().toStdString();
        ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
        const QString dicho = d.messages()[1].text;
        if (caso.confirmada) {
            const QString codigo =
                observador->query(QStringLiteral("select nu_boleto from ma_principal where id_usuario = ?"), {primero})
                    ->field(0)
                    .toString();
            EXPECT_EQ(dicho, MensajesVentaPendiente::Vendido(descripcion, codigo));
            // Printed once found sold: the customer's ticket, with its code.
            QFile impreso(salida);
            ASSERT_TRUE(impreso.open(QIODevice::ReadOnly)) << "the sale found sold was not printed";
            const QByteArray texto = impreso.readAll();
            EXPECT_TRUE(texto.contains(codigo.toLatin1())) << "the printout lacks the ticket's code: " << texto.toStdString();
            EXPECT_EQ(d.messages().size(), 2u) << "the printout failed: " << d.summary().toStdString();
        } else {
            EXPECT_EQ(otra.boleto.numero, observador->query(QStringLiteral("select max(numero) from ma_principal"))
                                              ->field(0)
                                              .toLongLong());
            EXPECT_EQ(dicho, MensajesVentaPendiente::NoVendido(descripcion));
            EXPECT_FALSE(dicho.contains(codigoOtra)) << "the clerk was named another ticket's code";
            EXPECT_EQ(filasDe(primero), 0);
            EXPECT_FALSE(QFile::exists(salida)) << "a sale not sold was printed";
        }
        EXPECT_EQ(VentasPendientes::De(w.get()).pendientes(), 0);
        // The window sells again on the same connection.
        d.clear();
        vender();
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    }
}

}  // namespace
