// The program on a 3-node Galera cluster (scripts/galera.sh, started by
// scripts/test.sh --galera): the schema and the upgrade script load, sales
// on two nodes at once keep keys and codes unique and the nodes equal, two
// windows on two nodes paying one ticket pay it once and the loser is told
// the truth, and a window whose address moves to another node when its
// writing node dies goes on with nothing lost or doubled (a sale whose
// reply was lost is told sold though the node taking over had not yet
// applied it); the dead node rejoins with equal rows.
#include "cashier/Cobro.h"
#include "core/EsquemaCentral.h"
#include "core/Sesion.h"
#include "tickets/GuardarBoleto.h"
#include "tickets/Sellos.h"
#include "sales/VentaWPS.h"
#include "support/FaultProxy.h"
#include "support/FixedCipher.h"
#include "support/Rows.h"
#include "support/TestDb.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>


#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using testing_support::FaultProxy;
using testing_support::serverConnectionString;
using Clock = std::chrono::steady_clock;
using Estado = VentaHechaWPS::Estado;

constexpr int kHipodromo = 77;
constexpr int kCaballos = 8;

// Node n (1-3): its SQL port and its folder under the cluster's.
int puertoNodo(int n)
{
    return qEnvironmentVariable("MORVIK_GALERA_PORT", QStringLiteral("3511")).toInt() + n - 1;
}
QString carpetaCluster()
{
    return qEnvironmentVariable("MORVIK_GALERA_DIR", QStringLiteral(MORVIK_SOURCE_DIR "/.mariadb-galera"));
}

// scripts/galera.sh with the command given, for this cluster (entorno
// empty) or another one (its variables first).
int galera(const QString& orden, const QString& entorno = QString())
{
    return std::system(qPrintable(entorno + QStringLiteral(MORVIK_SOURCE_DIR "/scripts/galera.sh ") + orden));
}

// What node n of the cluster in a folder wrote in its log since its last
// start: how it rejoined ("rsync IST completed on joiner" for the
// incremental transfer, "rsync SST completed on joiner" for a full copy)
// and which node was its donor.
QByteArray ultimoInicio(int n, const QString& carpeta = carpetaCluster())
{
    QFile log(carpeta + QStringLiteral("/node%1/mysqld.log").arg(n));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray texto = log.readAll();
    return texto.mid(texto.lastIndexOf("WSREP: Loading provider"));
}

class GaleraTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tdb = new testing_support::TestDatabase(QStringLiteral("galera"), true, puertoNodo(1));
        const db::ConnectionPtr& c = tdb->conn();
        c->execute(QStringLiteral("update configuracion_datos set fecha = CURDATE(), cab_max = 20, dias = 3, funtdolar = 1"));
        testing_support::insertRacetrack(c, kHipodromo, QStringLiteral("HIPODROMO CLUSTER"));
        for (int n = 1; n <= kCaballos; ++n)
            testing_support::insertRaceRow(c, {.fecha = testing_support::BusinessDate,
                                               .hora = QTime(23, 59),
                                               .carrera = 1,
                                               .nu_caballo = n,
                                               .caballo = QStringLiteral("CABALLO %1").arg(n),
                                               .id_hipodromo = kHipodromo});
        // Race 2: a sale that a lock on its race row holds before its commit.
        for (int n = 1; n <= 2; ++n)
            testing_support::insertRaceRow(c, {.fecha = testing_support::BusinessDate,
                                               .hora = QTime(23, 59),
                                               .carrera = 2,
                                               .nu_caballo = n,
                                               .caballo = QStringLiteral("CABALLO %1").arg(n),
                                               .id_hipodromo = kHipodromo});
        // Every node has applied the fixture before a test reads it there:
        // a node applies another's commits a moment after they return.
        for (int n = 1; n <= 3; ++n)
            ASSERT_EQ(numero(alDia(n), QStringLiteral("SELECT COUNT(*) FROM carreras WHERE id_hipodromo = %1").arg(kHipodromo)),
                      kCaballos + 2);
    }
    static void TearDownTestSuite()
    {
        delete tdb;
        tdb = nullptr;
    }

    // A workstation's connection to node n, or to a forwarder's port.
    static db::ConnectionPtr conectar(int puerto, int limite = 20)
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(serverConnectionString(tdb->name(), puerto), 5, limite);
        return c;
    }
    // A checking connection to node n that first waits until the node has
    // applied everything the cluster committed before the read.
    static db::ConnectionPtr alDia(int n)
    {
        const db::ConnectionPtr c = conectar(puertoNodo(n));
        c->execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        return c;
    }
    // The cluster administrator's connection to node n (root, through the
    // node's socket): the tests' accounts may not pause a node.
    static db::ConnectionPtr administrador(int n, const QString& carpeta = carpetaCluster())
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(QStringLiteral("DRIVER={MariaDB Unicode};SERVER=localhost;SOCKET=%1/node%2/mysqld.sock;UID=root;")
                    .arg(carpeta)
                    .arg(n),
                5, 60);
        return c;
    }
    static qlonglong numero(const db::ConnectionPtr& c, const QString& sql)
    {
        return c->query(sql)->field(0).toLongLong();
    }
    // The sum of a status counter of the cluster over the nodes given.
    static qlonglong estado(const std::vector<int>& nodos, const QString& variable)
    {
        qlonglong total = 0;
        for (int n : nodos)
            total += conectar(puertoNodo(n))
                         ->query(QStringLiteral("SHOW STATUS LIKE '%1'").arg(variable))
                         ->field(1)
                         .toLongLong();
        return total;
    }
    static QString checksum(int n, const QString& tabla)
    {
        return alDia(n)->query(QStringLiteral("CHECKSUM TABLE %1").arg(tabla))->field(1).toString();
    }

    // A win/place/show sale of a window (seller i), varied by k.
    static VentaHechaWPS vender(const db::ConnectionPtr& c, int i, int k)
    {
        VendedorWPS v;
        v.id_usuario = 1000 + i;
        v.id_ch = 1 + i % 3;
        v.idhipodromo = kHipodromo;
        v.max_win = v.max_place = v.max_show = Monto::Unidades(1000);
        return VenderWPS(c,
                         LeerCamposVentaWPS(QStringLiteral("1"), QString::number(1 + k % kCaballos),
                                            QString::number(1 + k % 40), QStringLiteral("2"), QString()),
                         v);
    }

    // Four windows sell at once, two on node a and two on node b (sellers
    // primero .. primero + 3), each `ventas` sales; every one must be sold.
    // How many were.
    static int venderEnDosNodos(int a, int b, int primero, int ventas)
    {
        std::atomic<int> vendidos{0};
        std::vector<QString> fallos;
        std::mutex m;
        std::vector<std::thread> ventanas;
        for (int i = 0; i < 4; ++i)
            ventanas.emplace_back([&, i] {
                const db::ConnectionPtr c = conectar(puertoNodo(i % 2 == 0 ? a : b));
                for (int k = 0; k < ventas; ++k) {
                    const VentaHechaWPS r = vender(c, primero + i, k);
                    if (r.estado == Estado::Vendido) {
                        ++vendidos;
                    } else {
                        std::lock_guard l(m);
                        fallos.push_back(r.error);
                    }
                }
            });
        for (auto& t : ventanas)
            t.join();
        EXPECT_EQ(vendidos.load(), 4 * ventas) << fallos.size() << " sales failed, the first: "
                                                << (fallos.empty() ? std::string() : fallos.front().toStdString());
        return vendidos.load();
    }

    // Tickets with the same key or code, over every ticket.
    static void expectUniqueKeysAndCodes(const db::ConnectionPtr& c, qlonglong esperados)
    {
        const auto rs = c->query(QStringLiteral(
            "SELECT COUNT(*), COUNT(DISTINCT numero), COUNT(DISTINCT nu_boleto) FROM ma_principal"));
        EXPECT_EQ(rs->field(0).toLongLong(), esperados) << "tickets stored against sales told sold";
        EXPECT_EQ(rs->field(1).toLongLong(), rs->field(0).toLongLong()) << "a key twice";
        EXPECT_EQ(rs->field(2).toLongLong(), rs->field(0).toLongLong()) << "a code twice";
    }

    static void expectNodesEqual(const QStringList& tablas)
    {
        for (const QString& t : tablas) {
            const QString uno = checksum(1, t);
            EXPECT_EQ(checksum(2, t), uno) << t.toStdString() << " differs between nodes 1 and 2";
            EXPECT_EQ(checksum(3, t), uno) << t.toStdString() << " differs between nodes 1 and 3";
        }
    }

    inline static testing_support::TestDatabase* tdb = nullptr;
    testing_support::FixedCipher cifra;
};

TEST_F(GaleraTest, TheSchemaAndTheUpgradeLoadOnEveryNode)
{
    // The schema loaded on node 1 when the suite began; the upgrade (the
    // schema's files again) runs on node 2 over the existing sequences and
    // tables, twice, as the owner of the schema (the workstations' account
    // may not change it).
    const db::ConnectionPtr dos = db::Connection::create();
    dos->open(testing_support::ownerConnectionString(tdb->name(), puertoNodo(2)));
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        ASSERT_NO_THROW(CargarEsquema(*dos, QStringLiteral(MORVIK_SOURCE_DIR)));
    }
    // Every node serves keys from both sequences, none taken twice.
    for (const char* s : {"seq_ma_principal", "seq_ma_exoticas"}) {
        std::vector<qlonglong> claves;
        for (int vez = 0; vez < 2; ++vez)
            for (int n = 1; n <= 3; ++n)
                claves.push_back(numero(conectar(puertoNodo(n)),
                                        QStringLiteral("SELECT NEXT VALUE FOR %1").arg(QLatin1String(s))));
        std::sort(claves.begin(), claves.end());
        EXPECT_EQ(std::adjacent_find(claves.begin(), claves.end()), claves.end()) << s << ": two nodes gave one key";
    }
    EXPECT_EQ(numero(alDia(3), QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                              "DATABASE() AND table_name IN ('ma_principal', 'ma_exoticas')")),
              2);
}

TEST_F(GaleraTest, SalesOnTwoNodesAtOnceKeepKeysAndCodesUnique)
{
    tdb->conn()->execute(QStringLiteral("DELETE FROM ma_principal"));
    expectUniqueKeysAndCodes(alDia(3), venderEnDosNodos(1, 2, 0, 40));
    expectNodesEqual({QStringLiteral("ma_principal")});
}

// Node n killed at once, as a machine that fails.
void matarNodo(int n, const QString& carpeta = carpetaCluster());

// Every key a node gives, by a sale's first read, by the lone draw a sale
// makes after a repeated key and by an exotic sale's first read, is of the
// node's share as it is now: when a node leaves (the others' share changes
// at once) and when it comes back (its sequences loaded before it joined).
// A node that gave a key of another node's share gave that node's next key:
// two windows selling on the two nodes at once then sold one key twice (the
// second refused as a repeated key, its retry too). Right after the node's
// return, windows on it and on another node sell at once: every sale sold,
// no key or code twice.
TEST_F(GaleraTest, EveryNodeGivesKeysOfItsOwnShareWhenTheMembersChange)
{
    ASSERT_EQ(estado({1}, QStringLiteral("wsrep_cluster_size")), 3) << "the test began without three nodes";
    auto clavesDeLaParte = [&](int n) {
        SCOPED_TRACE("node " + std::to_string(n));
        const db::ConnectionPtr c = conectar(puertoNodo(n));
        std::vector<std::pair<const char*, qlonglong>> claves;
        for (int k = 0; k < 2; ++k) {
            const VentaHechaWPS v = vender(c, 30 + n, k);
            ASSERT_EQ(v.estado, Estado::Vendido) << v.error.toStdString();
            claves.push_back({"a sale's key", v.boleto.numero});
            claves.push_back({"a lone key", ProximaClaveBoletoWPS(c)});
            claves.push_back({"an exotic sale's key",
                              c->query(QStringLiteral("CALL leer_venta_exotica(?, 1, 1)"), {kHipodromo})
                                  ->field(QStringLiteral("clave_boleto"))
                                  .toLongLong()});
        }
        const auto parte = c->query(QStringLiteral("SELECT @@auto_increment_increment, @@auto_increment_offset"));
        const qlonglong paso = parte->field(0).toLongLong(), desplazamiento = parte->field(1).toLongLong();
        EXPECT_GT(paso, 1) << "the node's share is not the cluster's";
        for (const auto& [cual, clave] : claves)
            EXPECT_EQ(clave % paso, desplazamiento % paso)
                << cual << " " << clave << " is not of the share of node " << n << " (step " << paso << ", offset "
                << desplazamiento << ")";
    };

    matarNodo(3);
    for (int vez = 0; vez < 120 && estado({1, 2}, QStringLiteral("wsrep_cluster_size")) != 4; ++vez)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_EQ(estado({1, 2}, QStringLiteral("wsrep_cluster_size")), 4) << "node 3's loss was never settled";
    clavesDeLaParte(1);
    clavesDeLaParte(2);

    ASSERT_EQ(galera(QStringLiteral("start-node 3")), 0) << "node 3 did not rejoin";
    clavesDeLaParte(3);
    clavesDeLaParte(1);

    matarNodo(3);
    for (int vez = 0; vez < 120 && estado({1}, QStringLiteral("wsrep_cluster_size")) != 2; ++vez)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const VentaHechaWPS sinTres = vender(conectar(puertoNodo(1)), 39, 0);  // a key node 3 misses
    ASSERT_EQ(sinTres.estado, Estado::Vendido) << sinTres.error.toStdString();
    ASSERT_EQ(galera(QStringLiteral("start-node 3")), 0) << "node 3 did not rejoin";
    const qlonglong antes = numero(alDia(3), QStringLiteral("SELECT COUNT(*) FROM ma_principal"));
    expectUniqueKeysAndCodes(alDia(3), antes + venderEnDosNodos(3, 1, 40, 20));
}

TEST_F(GaleraTest, TwoWindowsOnTwoNodesPayOneTicketOnce)
{
    usuario_actual = QStringLiteral("taquilla1");
    const db::ConnectionPtr uno = conectar(puertoNodo(1));
    const db::ConnectionPtr dos = conectar(puertoNodo(2));
    const QString taquilla =
        uno->query(QStringLiteral("select id_usuario from usuarios where usuario = 'taquilla1'"))->field(0).toString();
    const qlonglong conflictosAntes = estado({1, 2}, QStringLiteral("wsrep_local_cert_failures")) +
                                      estado({1, 2}, QStringLiteral("wsrep_local_bf_aborts"));
    constexpr int kBoletos = 12;
    for (int k = 0; k < kBoletos; ++k) {
        SCOPED_TRACE(k);
        // A winning ticket of centre 1, sold and then given its prize.
        const VentaHechaWPS v = vender(uno, 0, k);
        ASSERT_EQ(v.estado, Estado::Vendido) << v.error.toStdString();
        uno->execute(QStringLiteral("UPDATE ma_principal SET estatus = 1, cobrado = 25, id_ch = 1, id_usuario = ?, "
                                    "llave6 = %1 WHERE numero = ?")
                         .arg(SelloSQL),
                     {taquilla.toLongLong(), ParamSello(SelloCarreraFecha(1, v.datos.fecha)), v.boleto.numero});
        // Each window looks it up on its node, then both press "pay" at once.
        const db::ConnectionPtr c[2] = {uno, dos};
        RespuestaCobro r[2];
        dos->execute(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
        for (int i = 0; i < 2; ++i) {
            r[i] = BuscarBoletoCobro(c[i], v.boleto.codigo.texto, 1, taquilla);
            ASSERT_EQ(r[i].tipo, TipoRespuestaCobro::Pagable) << r[i].mensaje.toStdString();
        }
        dos->execute(QStringLiteral("SET SESSION wsrep_sync_wait = 0"));
        std::atomic<int> listos{0};
        ResultadoPago p[2];
        std::vector<std::thread> ventanas;
        for (int i = 0; i < 2; ++i)
            ventanas.emplace_back([&, i] {
                ++listos;
                while (listos.load() < 2) {
                }
                p[i] = PagarBoleto(c[i], r[i].boleto, 1, taquilla, NuevoTokenCobro());
            });
        for (auto& t : ventanas)
            t.join();
        const int pagados = (p[0].desenlace == DesenlacePago::Pagado) + (p[1].desenlace == DesenlacePago::Pagado);
        ASSERT_EQ(pagados, 1) << "outcomes " << static_cast<int>(p[0].desenlace) << " and "
                              << static_cast<int>(p[1].desenlace) << ": " << p[0].error.toStdString()
                              << p[1].error.toStdString();
        const int perdedor = p[0].desenlace == DesenlacePago::Pagado ? 1 : 0;
        EXPECT_EQ(p[perdedor].desenlace, DesenlacePago::NoCambio) << p[perdedor].error.toStdString();
        // The losing window looks the ticket up again, as it does after a
        // payment that changed nothing.
        const RespuestaCobro despues = BuscarBoletoCobro(c[perdedor], v.boleto.codigo.texto, 1, taquilla);
        EXPECT_EQ(despues.mensaje, TextosCobro::YaPagado);
        EXPECT_EQ(numero(alDia(3), QStringLiteral("SELECT COUNT(*) FROM cobros_boleto WHERE nu_boleto = %1")
                                       .arg(v.boleto.codigo.numero)),
                  1);
    }
    const qlonglong conflictos = estado({1, 2}, QStringLiteral("wsrep_local_cert_failures")) +
                                 estado({1, 2}, QStringLiteral("wsrep_local_bf_aborts")) - conflictosAntes;
    EXPECT_GT(conflictos, 0) << "the two payments never met on the cluster";
}

void matarNodo(int n, const QString& carpeta)
{
    QFile f(carpeta + QStringLiteral("/node%1/mysqld.pid").arg(n));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const pid_t pid = f.readAll().trimmed().toInt();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
}

TEST_F(GaleraTest, TheWritingNodeDiesMidSaleAndRejoins)
{
    // The workstations' one address (a virtual address or a proxy in an
    // installation) reaches node 2, the writing node; node 3 stands by.
    tdb->conn()->execute(QStringLiteral("DELETE FROM ma_principal"));
    FaultProxy direccion("127.0.0.1", static_cast<std::uint16_t>(puertoNodo(2)));
    // A fifth window reaches node 2 by an address of its own that counts the
    // protocol's packets: the reply to its sale's last statement can be held.
    FaultProxy retenida("127.0.0.1", static_cast<std::uint16_t>(puertoNodo(2)), FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr quinta = conectar(retenida.port());
    const VentaHechaWPS tibia = vender(quinta, 9, 0);  // prepares the sale's reads
    ASSERT_EQ(tibia.estado, Estado::Vendido) << tibia.error.toStdString();
    // The replies of one whole sale: the fewer of two sales, as a sale whose
    // key was of another node's share (its node just started again) asks
    // the server once more for another.
    std::vector<VentaHechaWPS> contadas;
    int respuestas = 0;
    for (int k : {1, 3}) {
        retenida.reset();
        contadas.push_back(vender(quinta, 9, k));
        ASSERT_EQ(contadas.back().estado, Estado::Vendido) << contadas.back().error.toStdString();
        const int n = retenida.packets(FaultProxy::Direction::ServerToClient);
        respuestas = respuestas == 0 ? n : std::min(respuestas, n);
    }
    std::atomic<bool> fin{false};
    struct Venta {
        Estado estado;
        qlonglong numero;
        Clock::time_point hora;
    };
    // Four windows sell on the address all along.
    constexpr int kVentanas = 4;
    std::vector<Venta> vistas[kVentanas];
    std::vector<std::thread> ventanas;
    for (int i = 0; i < kVentanas; ++i)
        ventanas.emplace_back([&, i] {
            const db::ConnectionPtr c = conectar(direccion.port());
            for (int k = 0; !fin; ++k) {
                const VentaHechaWPS r = vender(c, 5 + i, k);
                vistas[i].push_back({r.estado, r.boleto.numero, Clock::now()});
                if (r.estado != Estado::Vendido)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    std::this_thread::sleep_for(std::chrono::seconds(2));

    // Node 3, the one that takes over, falls behind: the administrator's
    // global read lock stops it applying what the cluster commits (the node
    // leaves the flow control, so node 2 commits on without waiting).
    const db::ConnectionPtr pausa = administrador(3);
    pausa->execute(QStringLiteral("FLUSH TABLES WITH READ LOCK"));
    // The fifth window's sale is committed on node 2 and its reply held.
    retenida.holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
    VentaHechaWPS perdida;
    std::atomic<bool> perdidaContada{false};
    std::thread ventanaRetenida([&] {
        perdida = vender(quinta, 9, 2);
        perdidaContada = true;
    });
    const Clock::time_point tope = Clock::now() + std::chrono::seconds(15);
    while (retenida.faultsFired() == 0 && Clock::now() < tope)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(retenida.faultsFired(), 1) << "the fifth window's sale never reached its last reply";
    EXPECT_LT(estado({3}, QStringLiteral("wsrep_last_committed")), estado({2}, QStringLiteral("wsrep_last_committed")))
        << "node 3 had applied everything before node 2 died";

    // The address moves to node 3 (new connections reach it) and node 2
    // dies with the connections on it.
    const Clock::time_point muerte = Clock::now();
    direccion.retarget(static_cast<std::uint16_t>(puertoNodo(3)));
    retenida.retarget(static_cast<std::uint16_t>(puertoNodo(3)));
    matarNodo(2);
    direccion.cutAll();
    retenida.cutAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    retenida.reset();  // the fifth window's next connection is not held
    // Node 3 stays behind until the fifth window has its answer, or 4 s.
    const Clock::time_point suelta = Clock::now() + std::chrono::seconds(4);
    while (!perdidaContada && Clock::now() < suelta)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pausa->execute(QStringLiteral("UNLOCK TABLES"));
    ventanaRetenida.join();
    // Its sale was stored on node 2 before it died: it was sold.
    EXPECT_EQ(perdida.estado, Estado::Vendido) << "the sale whose reply was lost was told "
                                               << static_cast<int>(perdida.estado) << ": "
                                               << perdida.error.toStdString();
    // The windows sell on for a while (their sales are read once they stopped).
    std::this_thread::sleep_for(std::chrono::seconds(12));
    fin = true;
    std::vector<Venta> ventas = {{tibia.estado, tibia.boleto.numero, muerte},
                                 {contadas[0].estado, contadas[0].boleto.numero, muerte},
                                 {contadas[1].estado, contadas[1].boleto.numero, muerte},
                                 {perdida.estado, perdida.boleto.numero, muerte}};
    for (int i = 0; i < kVentanas; ++i) {
        ventanas[i].join();
        ventas.insert(ventas.end(), vistas[i].begin(), vistas[i].end());
    }

    // Every sale told sold is stored once on the surviving nodes; none told
    // failed is; every window sold again after the switch.
    const db::ConnectionPtr tres = alDia(3);
    qlonglong vendidos = 0, desconocidos = 0;
    for (const Venta& v : ventas) {
        const qlonglong guardado =
            numero(tres, QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE numero = %1").arg(v.numero));
        if (v.estado == Estado::Vendido) {
            ++vendidos;
            EXPECT_EQ(guardado, 1) << "ticket " << v.numero << " was told sold";
        } else if (v.estado == Estado::Desconocido) {
            ++desconocidos;
        } else if (v.estado == Estado::Fallido || v.estado == Estado::Rechazado) {
            EXPECT_EQ(guardado, 0) << "ticket " << v.numero << " was told not sold";
        }
    }
    // Within the time limit the new node answers every look-up.
    EXPECT_EQ(desconocidos, 0) << "sales not known though the address reached a node again";
    expectUniqueKeysAndCodes(tres, numero(tres, QStringLiteral("SELECT COUNT(*) FROM ma_principal")));
    EXPECT_GE(numero(tres, QStringLiteral("SELECT COUNT(*) FROM ma_principal")), vendidos);
    // How long each window went without a sale from the kill.
    double peor = 0;
    for (const auto& vista : vistas) {
        const auto primera = std::find_if(vista.begin(), vista.end(), [&](const Venta& v) {
            return v.estado == Estado::Vendido && v.hora > muerte;
        });
        ASSERT_NE(primera, vista.end()) << "a window sold nothing after its node died";
        peor = std::max(peor, std::chrono::duration<double>(primera->hora - muerte).count());
    }
    std::printf("failover: %lld sales (%lld not known), every window sold again within %.2f s of the kill\n",
                static_cast<long long>(ventas.size()), static_cast<long long>(desconocidos), peor);

    // Node 2 starts again and catches up by the incremental transfer.
    ASSERT_EQ(galera(QStringLiteral("start-node 2")), 0);
    const QByteArray estaVez = ultimoInicio(2);
    EXPECT_TRUE(estaVez.contains("rsync IST completed on joiner")) << "node 2 did not rejoin by the incremental transfer";
    EXPECT_FALSE(estaVez.contains("rsync SST completed on joiner")) << "node 2 was sent the whole state again";
    expectNodesEqual({QStringLiteral("ma_principal"), QStringLiteral("cobros_boleto")});
}

// How long after the writing node dies the workstations' address reaches
// the node that takes over (a virtual address moved by hand, a proxy whose
// check is slow): at once, after 2 s, after 10 s of a sale's 20 s limit.
struct Traslado {
    const char* nombre;
    int segundos;
};
const Traslado kTraslados[] = {
    {"the address moves at once", 0},
    {"the address moves 2 s after the kill", 2},
    {"the address moves 10 s after the kill", 10},
};

// A sale as its window saw it: what it sold and what the clerk was told.
struct VentaVista {
    qlonglong vendedor = 0;
    int carrera = 1;
    int caballo = 1;
    int win = 1;  // whole units
    Estado estado = Estado::Fallido;
    qlonglong numero = 0;  // its key, when told sold
    qlonglong codigo = 0;  // the code the clerk is given, when told sold
    Clock::time_point inicio, fin;
    double segundos() const { return std::chrono::duration<double>(fin - inicio).count(); }
};

// Sale k of a seller: its race, horse and win amount differ from every
// other sale of that seller (k below 8 * 1000), so a row stored is known
// by its content alone.
VentaVista venderUnica(const db::ConnectionPtr& c, qlonglong vendedor, int carrera, int k)
{
    VendedorWPS v;
    v.id_usuario = vendedor;
    v.id_ch = 1;
    v.idhipodromo = kHipodromo;
    v.max_win = v.max_place = v.max_show = Monto::Unidades(1000);
    VentaVista r;
    r.vendedor = vendedor;
    r.carrera = carrera;
    r.caballo = carrera == 1 ? 1 + k % kCaballos : 1 + k % 2;
    r.win = 1 + k / kCaballos;
    r.inicio = Clock::now();
    const VentaHechaWPS h = VenderWPS(c,
                                      LeerCamposVentaWPS(QString::number(carrera), QString::number(r.caballo),
                                                         QString::number(r.win), QStringLiteral("2"), QString()),
                                      v);
    r.fin = Clock::now();
    r.estado = h.estado;
    if (h.estado == Estado::Vendido) {
        r.numero = h.boleto.numero;
        r.codigo = h.boleto.codigo.numero;
    }
    return r;
}

// The writing node killed (-9) with sales in flight, and the address moved
// to a standby 0, 2 or 10 s later: one sale committed whose reply is lost,
// one whose insert waits on a lock (its key drawn, nothing committed), and
// four windows selling all along. Every sale told sold is stored once, under
// the key and code the clerk was given; every sale told not sold is absent;
// none is "not known" before the limit is spent (and, the address moving
// within it, none is at all). The killed node rejoins after each case.
TEST_F(GaleraTest, TheAddressMovesLateAfterTheWritingNodeDiesMidSale)
{
    constexpr int kLimite = 20;
    constexpr int kVentanas = 4;
    for (const Traslado& t : kTraslados) {
        SCOPED_TRACE(t.nombre);
        ASSERT_EQ(estado({1}, QStringLiteral("wsrep_cluster_size")), 3) << "the case began without three nodes";
        const qlonglong base = 3000 + 100 * t.segundos;  // the case's sellers: base .. base + 9
        // The workstations' address reaches node 2, the writing node; node 3
        // takes over. The sale whose reply is lost has an address of its own
        // that counts the protocol's packets.
        FaultProxy direccion("127.0.0.1", static_cast<std::uint16_t>(puertoNodo(2)));
        FaultProxy retenida("127.0.0.1", static_cast<std::uint16_t>(puertoNodo(2)), FaultProxy::Unit::MySqlPacket);
        const db::ConnectionPtr conA = conectar(retenida.port(), kLimite);
        const qlonglong vendedorA = base + 9, vendedorB = base + 8;
        std::vector<VentaVista> ventas;
        ventas.push_back(venderUnica(conA, vendedorA, 1, 0));  // prepares the sale's statements
        // The replies of one whole sale: the fewer of two sales, as a sale
        // whose key was of another node's share (node 2 just started again)
        // asks the server once more for another.
        int respuestas = 0;
        for (int k : {1, 3}) {
            retenida.reset();
            ventas.push_back(venderUnica(conA, vendedorA, 1, k));
            const int n = retenida.packets(FaultProxy::Direction::ServerToClient);
            respuestas = respuestas == 0 ? n : std::min(respuestas, n);
        }
        const db::ConnectionPtr conB = conectar(direccion.port(), kLimite);
        ventas.push_back(venderUnica(conB, vendedorB, 2, 0));
        for (const VentaVista& v : ventas)
            ASSERT_EQ(v.estado, Estado::Vendido) << "a sale before the kill failed";

        std::atomic<bool> fin{false};
        std::vector<VentaVista> vistas[kVentanas];
        std::vector<std::thread> ventanas;
        for (int i = 0; i < kVentanas; ++i)
            ventanas.emplace_back([&, i] {
                const db::ConnectionPtr c = conectar(direccion.port(), kLimite);
                for (int k = 0; !fin && k < 7900; ++k) {
                    vistas[i].push_back(venderUnica(c, base + i, 1, k));
                    if (vistas[i].back().estado != Estado::Vendido)
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));

        // Sale A: committed on node 2, its reply held.
        retenida.holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
        auto ventaA = std::async(std::launch::async, [&] { return venderUnica(conA, vendedorA, 1, 2); });
        Clock::time_point tope = Clock::now() + std::chrono::seconds(15);
        while (retenida.faultsFired() == 0 && Clock::now() < tope)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(retenida.faultsFired(), 1) << "sale A never reached its last reply";
        // Sale B: its insert waits for its race row, which the
        // administrator holds locked on node 2 (its key drawn, nothing
        // committed).
        const db::ConnectionPtr cerrojo = administrador(2);
        const QString fecha = cerrojo->query(QStringLiteral("SELECT fecha FROM %1.configuracion_datos").arg(tdb->name()))
                                  ->field(0)
                                  .toString();
        cerrojo->beginTransaction();
        cerrojo->query(QStringLiteral("SELECT id_carrera FROM %1.carreras WHERE fecha = ? AND id_hipodromo = ? AND "
                                      "carrera = 2 FOR UPDATE")
                           .arg(tdb->name()),
                       {fecha, kHipodromo});
        auto ventaB = std::async(std::launch::async, [&] { return venderUnica(conB, vendedorB, 2, 1); });
        const db::ConnectionPtr mirador = administrador(2);
        tope = Clock::now() + std::chrono::seconds(15);
        bool esperaB = false;
        while (!esperaB && Clock::now() < tope) {
            esperaB = mirador->query(QStringLiteral("SHOW ENGINE INNODB STATUS"))
                          ->field(2)
                          .toString()
                          .contains(QStringLiteral("LOCK WAIT"));
            if (!esperaB)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(esperaB) << "sale B never waited on its race row";

        // Node 2 dies with every connection on it; the address moves to
        // node 3 t.segundos later (until then it leads to the dead node).
        const Clock::time_point muerte = Clock::now();
        if (t.segundos == 0) {
            direccion.retarget(static_cast<std::uint16_t>(puertoNodo(3)));
            retenida.retarget(static_cast<std::uint16_t>(puertoNodo(3)));
        }
        matarNodo(2);
        direccion.cutAll();
        retenida.cutAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        retenida.reset();  // A's next connection is not held
        std::this_thread::sleep_until(muerte + std::chrono::seconds(t.segundos));
        const Clock::time_point traslado = Clock::now();
        direccion.retarget(static_cast<std::uint16_t>(puertoNodo(3)));
        retenida.retarget(static_cast<std::uint16_t>(puertoNodo(3)));
        ventas.push_back(ventaA.get());
        ventas.push_back(ventaB.get());
        // The windows sell on for a while after the move.
        std::this_thread::sleep_until(traslado + std::chrono::seconds(8));
        fin = true;
        for (int i = 0; i < kVentanas; ++i) {
            ventanas[i].join();
            ventas.insert(ventas.end(), vistas[i].begin(), vistas[i].end());
        }
        const VentaVista& a = ventas[4];
        const VentaVista& b = ventas[5];
        EXPECT_EQ(a.estado, Estado::Vendido) << "sale A, committed before the kill, was told "
                                             << static_cast<int>(a.estado) << " after " << a.segundos() << " s";
        EXPECT_EQ(b.estado, Estado::Fallido) << "sale B, never committed, was told " << static_cast<int>(b.estado)
                                             << " after " << b.segundos() << " s";

        // The rows of the case's sellers, by content.
        struct Fila {
            qlonglong numero, codigo;
        };
        std::map<std::tuple<qlonglong, int, int, int>, std::vector<Fila>> filas;
        const db::ConnectionPtr tres = alDia(3);
        const auto rs = tres->query(QStringLiteral("SELECT id_usuario, carrera, caballo, CAST(win AS SIGNED), numero, "
                                                   "nu_boleto FROM ma_principal WHERE id_usuario BETWEEN ? AND ?"),
                                    {base, base + 9});
        for (; !rs->eof(); rs->moveNext())
            filas[{rs->field(0).toLongLong(), rs->field(1).toInt(), rs->field(2).toInt(), rs->field(3).toInt()}]
                .push_back({rs->field(4).toLongLong(), rs->field(5).toLongLong()});
        std::size_t guardadas = 0;
        for (const auto& [contenido, f] : filas)
            guardadas += f.size();
        qlonglong vendidas = 0, noVendidas = 0, desconocidas = 0;
        double primeraTrasMuerte[kVentanas] = {};
        for (const VentaVista& v : ventas) {
            const auto it = filas.find({v.vendedor, v.carrera, v.caballo, v.win});
            const std::size_t veces = it == filas.end() ? 0 : it->second.size();
            const std::string cual = "seller " + std::to_string(v.vendedor) + ", race " + std::to_string(v.carrera) +
                                     ", horse " + std::to_string(v.caballo) + ", win " + std::to_string(v.win);
            switch (v.estado) {
            case Estado::Vendido:
                ++vendidas;
                EXPECT_EQ(veces, 1u) << cual << " was told sold";
                if (veces == 0)
                    break;
                EXPECT_EQ(it->second[0].numero, v.numero) << cual << ": stored under another key than told";
                EXPECT_EQ(it->second[0].codigo, v.codigo) << cual << ": the code told is another ticket's";
                if (v.vendedor < base + kVentanas && v.inicio > muerte) {
                    double& p = primeraTrasMuerte[v.vendedor - base];
                    if (p == 0)
                        p = std::chrono::duration<double>(v.fin - muerte).count();
                }
                break;
            case Estado::Desconocido:
                ++desconocidas;
                EXPECT_GE(v.segundos(), kLimite - 1.5) << cual << " was told not known before the limit was spent";
                break;
            default:
                ++noVendidas;
                EXPECT_EQ(veces, 0u) << cual << " was told not sold";
                break;
            }
        }
        EXPECT_EQ(desconocidas, 0) << "sales not known though the address reached a node within the limit";
        EXPECT_EQ(guardadas, static_cast<std::size_t>(vendidas)) << "rows stored against sales told sold";
        // No code the clerks were told is held by two rows.
        EXPECT_EQ(numero(tres, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT nu_boleto) FROM ma_principal")), 0);
        double peor = 0;
        for (double p : primeraTrasMuerte) {
            EXPECT_GT(p, 0) << "a window sold nothing after its node died";
            peor = std::max(peor, p);
        }
        std::printf("[ note ] %s: %lld sales (%lld sold, %lld not sold), A told after %.2f s, B after %.2f s, "
                    "every window sold again within %.2f s of the kill\n",
                    t.nombre, static_cast<long long>(ventas.size()), static_cast<long long>(vendidas),
                    static_cast<long long>(noVendidas), a.segundos(), b.segundos(), peor);

        // Node 2 rejoins, so the next case has three nodes.
        const Clock::time_point rejoin = Clock::now();
        ASSERT_EQ(galera(QStringLiteral("start-node 2")), 0) << "node 2 did not rejoin";
        std::printf("[ note ] node 2 rejoined in %.1f s\n",
                    std::chrono::duration<double>(Clock::now() - rejoin).count());
    }
}

// Another server on port 3306 of the machine (every address): a listening
// socket of the test's own, unless the port is taken already, by the server
// that then holds it.
class OtroServidor3306 {
public:
    OtroServidor3306()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(3306);
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        if (fd_ >= 0 && (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 8) != 0)) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~OtroServidor3306()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OtroServidor3306(const OtroServidor3306&) = delete;
    OtroServidor3306& operator=(const OtroServidor3306&) = delete;
    // Something answers on 127.0.0.1:3306.
    static bool escucha()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(3306);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool si = s >= 0 && ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
        if (s >= 0)
            ::close(s);
        return si;
    }

private:
    int fd_ = -1;
};

// Two clusters on one machine (this one and a second one, scripts/galera.sh
// with its folder beside this one's and its ports 100 above) each lose
// node 3, which both start again in the same second while another server
// holds port 3306. Each node finds where it stopped in its own data (its
// recovery listens on no port, so neither the other cluster's recovery nor
// the server on 3306 is in its way) and rejoins by the incremental transfer,
// not by a full copy.
TEST_F(GaleraTest, TwoClustersRejoinANodeInTheSameSecondBesideAServerOn3306)
{
    const QString carpetas[2] = {carpetaCluster(), carpetaCluster() + QStringLiteral("-2")};
    const QString entornos[2] = {
        QString(),
        QStringLiteral("MORVIK_GALERA_DIR='%1' MORVIK_GALERA_PORT=%2 MORVIK_GALERA_GROUP_PORT=%3 ")
            .arg(carpetas[1])
            .arg(puertoNodo(1) + 100)
            .arg(qEnvironmentVariable("MORVIK_GALERA_GROUP_PORT", QStringLiteral("4511")).toInt() + 100)};
    ASSERT_EQ(galera(QStringLiteral("start"), entornos[1]), 0) << "the second cluster did not start";
    struct Parada {
        QString entorno;
        ~Parada() { galera(QStringLiteral("stop"), entorno); }
    } parada{entornos[1]};
    const OtroServidor3306 servidor;
    ASSERT_TRUE(OtroServidor3306::escucha()) << "nothing answers on port 3306";

    for (const QString& c : carpetas)
        matarNodo(3, c);
    // Each cluster commits what its node 3 misses.
    for (const QString& c : carpetas) {
        const db::ConnectionPtr a = administrador(1, c);
        a->execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS galera_relevo"));
        a->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS galera_relevo.t (id INT AUTO_INCREMENT PRIMARY KEY)"));
        a->execute(QStringLiteral("INSERT INTO galera_relevo.t () VALUES ()"));
    }
    std::future<int> inicios[2];
    for (int i = 0; i < 2; ++i)
        inicios[i] = std::async(std::launch::async, [&, i] { return galera(QStringLiteral("start-node 3"), entornos[i]); });
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(carpetas[i].toStdString());
        EXPECT_EQ(inicios[i].get(), 0) << "node 3 did not rejoin";
        const QByteArray estaVez = ultimoInicio(3, carpetas[i]);
        EXPECT_TRUE(estaVez.contains("rsync IST completed on joiner")) << "node 3 did not rejoin by the incremental transfer";
        EXPECT_FALSE(estaVez.contains("rsync SST completed on joiner")) << "node 3 was sent the whole state";
        QFile recuperacion(carpetas[i] + QStringLiteral("/node3/recover.log"));
        ASSERT_TRUE(recuperacion.open(QIODevice::ReadOnly));
        const QByteArray texto = recuperacion.readAll();
        EXPECT_TRUE(texto.contains("Recovered position")) << texto.right(600).toStdString();
        EXPECT_FALSE(texto.contains("Address already in use")) << "the recovery took a port";
    }
}

// A standby that lost its state (a new disk, a node built again) rejoins by
// a full copy while four windows sell on node 1, the writing node. The copy
// (rsync, which locks its donor for the whole copy) comes from the other
// standby: node 1 is never a donor, so the sales never wait for the copy,
// and every sale is sold.
TEST_F(GaleraTest, AFullCopyRejoinIsServedByAStandbyWhileTheWritingNodeSells)
{
    ASSERT_EQ(estado({1}, QStringLiteral("wsrep_cluster_size")), 3) << "the test began without three nodes";
    constexpr int kVentanas = 4;
    std::atomic<bool> fin{false};
    std::vector<std::pair<Estado, Clock::time_point>> vistas[kVentanas];
    std::vector<std::thread> ventanas;
    for (int i = 0; i < kVentanas; ++i)
        ventanas.emplace_back([&, i] {
            const db::ConnectionPtr c = conectar(puertoNodo(1));
            for (int k = 0; !fin; ++k)
                vistas[i].emplace_back(vender(c, 20 + i, k).estado, Clock::now());
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    matarNodo(3);
    for (int vez = 0; vez < 120 && estado({1}, QStringLiteral("wsrep_cluster_size")) != 2; ++vez)
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    ASSERT_TRUE(QFile::remove(carpetaCluster() + QStringLiteral("/node3/data/grastate.dat")));

    // Node 1's state all along the rejoin: a donor's would be "Donor/Desynced".
    std::atomic<bool> listo{false};
    QString otroEstado;
    std::thread vigia([&] {
        const db::ConnectionPtr a = administrador(1);
        while (!listo) {
            const QString e = a->query(QStringLiteral("SHOW STATUS LIKE 'wsrep_local_state_comment'"))->field(1).toString();
            if (e != QLatin1String("Synced") && otroEstado.isEmpty())
                otroEstado = e;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const Clock::time_point inicio = Clock::now();
    const int rc = galera(QStringLiteral("start-node 3"));
    const Clock::time_point unido = Clock::now();
    listo = true;
    vigia.join();
    fin = true;
    for (auto& t : ventanas)
        t.join();
    ASSERT_EQ(rc, 0) << "node 3 did not rejoin";

    const QByteArray estaVez = ultimoInicio(3);
    ASSERT_TRUE(estaVez.contains("rsync SST completed on joiner")) << "node 3 was not sent the whole state";
    const QRegularExpressionMatch donante =
        QRegularExpression(QStringLiteral("Selected \\d+\\.\\d+ \\((node\\d)\\)")).match(QString::fromUtf8(estaVez));
    EXPECT_EQ(donante.captured(1), QStringLiteral("node2")) << "the full copy's donor: " << donante.captured(0).toStdString();
    EXPECT_TRUE(otroEstado.isEmpty()) << "node 1, the writing node, was " << otroEstado.toStdString();

    // Every sale sold; the longest time without a sale while node 3 rejoined.
    std::vector<Clock::time_point> horas;
    for (const auto& vista : vistas)
        for (const auto& [e, hora] : vista) {
            EXPECT_EQ(e, Estado::Vendido);
            if (hora >= inicio && hora <= unido)
                horas.push_back(hora);
        }
    std::sort(horas.begin(), horas.end());
    double pausa = 0;
    for (std::size_t i = 1; i < horas.size(); ++i)
        pausa = std::max(pausa, std::chrono::duration<double>(horas[i] - horas[i - 1]).count());
    std::printf("[ note ] full copy: node 3 rejoined in %.1f s from %s, %zu sales meanwhile, the longest time "
                "without a sale %.2f s\n",
                std::chrono::duration<double>(unido - inicio).count(), qPrintable(donante.captured(1)), horas.size(),
                pausa);
    expectNodesEqual({QStringLiteral("ma_principal")});
}

// Two starts of one killed node at once (a DBA's and a script's, or a
// command typed again): the second waits for the first instead of clearing
// its transfer, taking its ports and killing its server through the pid
// file they share, and finds the node joined. The node starts once.
TEST_F(GaleraTest, TwoStartsOfOneNodeAtOnceBothEndWithTheNodeJoined)
{
    ASSERT_EQ(estado({1}, QStringLiteral("wsrep_cluster_size")), 3) << "the test began without three nodes";
    QFile log(carpetaCluster() + QStringLiteral("/node3/mysqld.log"));
    const qint64 antes = log.size();
    matarNodo(3);
    administrador(1)->execute(QStringLiteral("CREATE DATABASE IF NOT EXISTS galera_relevo"));
    std::future<int> inicios[2];
    for (auto& inicio : inicios)
        inicio = std::async(std::launch::async, [] { return galera(QStringLiteral("start-node 3")); });
    for (auto& inicio : inicios)
        EXPECT_EQ(inicio.get(), 0) << "a start of node 3 failed";
    EXPECT_EQ(estado({1}, QStringLiteral("wsrep_cluster_size")), 3);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    ASSERT_TRUE(log.seek(antes));
    const QByteArray desdeLaMuerte = log.readAll();
    EXPECT_EQ(desdeLaMuerte.count("WSREP: Loading provider"), 1) << "node 3 was started more than once";
    EXPECT_FALSE(desdeLaMuerte.contains("[ERROR]")) << "a start of node 3 failed on the other one";
    EXPECT_TRUE(desdeLaMuerte.contains("rsync IST completed on joiner")) << "node 3 did not rejoin by the incremental transfer";
}

}  // namespace
