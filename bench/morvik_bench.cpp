// morvik-bench: W simulated sales windows, each a thread with its own
// connection, selling win/place/show tickets through the program's own sale
// (VenderWPS), or with --game exotic tickets (VenderExotica: an exacta box,
// a trifecta of four combinations, or the largest superfecta of 900) or
// pick tickets (VenderPick: pick 2 of 22 x 22 = 484 combinations, pick 3 of
// three full fields = 10,648, pick 4 of 11 a leg = 14,641, pick 5 of 7 a
// leg = 16,807, pick 6 of 5,5,5,5,4,8 = 20,000, the largest under the
// default cap), for S
// seconds on a database of its own; then every stored row is checked
// (unique key and code, seals verify, an exotic ticket's combination rows)
// and the throughput, the latencies and the round trips per sale are
// printed.
//
//   morvik-bench [--windows W] [--seconds S] [--ceiling] [--delay MS]
//                [--game wps|exacta|trifecta|superfecta|pick2|...|pick6]
//                [--server HOST:PORT] [--user U] [--password P]
//
// --ceiling runs, in the same run and on the same database, the same two
// statements with fixed values and no program logic (no checks, no code,
// no seals), and prints the ratio of the sale to it. --delay puts a proxy in
// front of the server that delays every packet by MS milliseconds each way.
// The server defaults to the private database of scripts/db.sh
// (127.0.0.1:3399) as its owner account, which may create the bench's
// database (user morvik_dueno, password $MORVIK_DB_OWNER_PASSWORD or
// "morvik_dueno").
#include "core/Ajustes.h"
#include "core/Monto.h"
#include "platform/db/Database.h"
#include "platform/db/SqlScript.h"
#include "sales/GuardarBoleto.h"
#include "sales/Sellos.h"
#include "sales/VentaWPS.h"
#include "sales_exotic/VentaExotica.h"
#include "sales_picks/VentaPick.h"
#include "support/FaultProxy.h"

#include <QCoreApplication>
#include <QStringList>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Reloj = std::chrono::steady_clock;

struct Opciones {
    int ventanas = 10;
    int segundos = 10;
    bool techo = false;
    QString juego = QStringLiteral("wps");
    int retardo = 0;
    QString servidor = QStringLiteral("127.0.0.1");
    int puerto = 3399;
    QString usuario = QStringLiteral("morvik_dueno");
    QString clave = qEnvironmentVariable("MORVIK_DB_OWNER_PASSWORD", QStringLiteral("morvik_dueno"));
};

[[noreturn]] void uso(const char* motivo)
{
    std::fprintf(stderr,
                 "morvik-bench: %s\nuso: morvik-bench [--windows W] [--seconds S] [--ceiling] [--delay MS] "
                 "[--game wps|exacta|trifecta|superfecta|pick2|...|pick6] [--server HOST:PORT] [--user U] "
                 "[--password P]\n",
                 motivo);
    std::exit(2);
}

Opciones leerOpciones(const QStringList& args)
{
    Opciones o;
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        const auto valor = [&]() -> QString {
            if (i + 1 >= args.size())
                uso("falta el valor de una opción");
            return args[++i];
        };
        bool ok = true;
        if (a == QStringLiteral("--windows")) {
            o.ventanas = valor().toInt(&ok);
        } else if (a == QStringLiteral("--seconds")) {
            o.segundos = valor().toInt(&ok);
        } else if (a == QStringLiteral("--ceiling")) {
            o.techo = true;
        } else if (a == QStringLiteral("--delay")) {
            o.retardo = valor().toInt(&ok);
        } else if (a == QStringLiteral("--game")) {
            o.juego = valor();
            if (o.juego != QStringLiteral("wps") && o.juego != QStringLiteral("exacta") &&
                o.juego != QStringLiteral("trifecta") && o.juego != QStringLiteral("superfecta") &&
                !QStringList{QStringLiteral("pick2"), QStringLiteral("pick3"), QStringLiteral("pick4"),
                             QStringLiteral("pick5"), QStringLiteral("pick6")}
                     .contains(o.juego))
                uso("juego desconocido");
        } else if (a == QStringLiteral("--server")) {
            const QStringList hp = valor().split(QLatin1Char(':'));
            o.servidor = hp.value(0);
            if (hp.size() > 1)
                o.puerto = hp[1].toInt(&ok);
        } else if (a == QStringLiteral("--user")) {
            o.usuario = valor();
        } else if (a == QStringLiteral("--password")) {
            o.clave = valor();
        } else {
            uso("opción desconocida");
        }
        if (!ok)
            uso("valor no numérico");
    }
    if (o.ventanas < 1 || o.segundos < 1 || o.retardo < 0)
        uso("valores fuera de rango");
    return o;
}

QString cadena(const Opciones& o, int puerto, const QString& base)
{
    QString s = QStringLiteral("DRIVER={MariaDB Unicode};SERVER=%1;PORT=%2;UID=%3;PWD=%4;")
                    .arg(o.servidor)
                    .arg(puerto)
                    .arg(o.usuario, o.clave);
    if (!base.isEmpty())
        s += QStringLiteral("DATABASE=%1;").arg(base);
    return s;
}

// One racetrack racing race 1 today with 22 horses (the win/place/show
// sale bets on the first 8); the configuration row with today's business
// date.
constexpr int kHipodromo = 77;
constexpr int kCaballos = 8;
constexpr int kCorredores = 22;

void prepararBase(const db::ConnectionPtr& c)
{
    db::runSqlScriptFile(*c, QStringLiteral(MORVIK_SOURCE_DIR "/db/central.sql"));
    c->execute(QStringLiteral("insert ignore into configuracion_datos (fila) values (1)"));
    c->execute(QStringLiteral("update configuracion_datos set fecha = CURDATE(), cab_max = 20, dias = 3, funtdolar = 1"));
    c->execute(QStringLiteral("insert into hipodromos (id_hipodromo, hipodromo, estatus, id_clase) values (?, ?, 1, 1)"),
               {kHipodromo, QStringLiteral("HIPODROMO BANCO")});
    // Races 1 to 6 of 22 horses, every pick open.
    for (int carrera = 1; carrera <= 6; ++carrera)
        for (int n = 1; n <= kCorredores; ++n)
            c->execute(QStringLiteral("insert into carreras (fecha, hora, carrera, caballo, retirado, estado, "
                                      "nu_caballo, id_hipodromo, venta, ventap2, ventap3, ventap4, ventap5, ventap6) "
                                      "values (CURDATE(), '23:59:00', ?, ?, 0, 0, ?, ?, 1, 1, 1, 1, 1, 1)"),
                       {carrera, QStringLiteral("CABALLO %1").arg(n), n, kHipodromo});
}

struct Medida {
    std::vector<double> latencias;  // ms, one per attempt
    long vendidos = 0;
    long fallidos = 0;
    long otros = 0;
};

// The sale of the program: the entry read as the window reads it, then
// VenderWPS.
void ventana(const QString& conexion, int indice, Reloj::time_point fin, Medida& m, std::atomic<bool>& error)
{
    try {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(conexion, 5);
        VendedorWPS v;
        v.id_usuario = 1000 + indice;
        v.id_ch = 1 + indice % 3;
        v.idhipodromo = kHipodromo;
        v.max_win = v.max_place = v.max_show = Monto::Unidades(1000);
        long n = 0;
        while (Reloj::now() < fin) {
            ++n;
            const QString caballo = QString::number(1 + n % kCaballos);
            const QString win = QString::number(1 + n % 50) + (n % 2 ? QStringLiteral(".5") : QString());
            const LecturaVentaWPS l = LeerCamposVentaWPS(QStringLiteral("1"), caballo, win, QStringLiteral("2"),
                                                         QString());
            const auto t0 = Reloj::now();
            const VentaHechaWPS r = VenderWPS(c, l, v);
            m.latencias.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
            if (r.estado == VentaHechaWPS::Estado::Vendido)
                ++m.vendidos;
            else if (r.estado == VentaHechaWPS::Estado::Fallido)
                ++m.fallidos;
            else
                ++m.otros;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ventana %d: %s\n", indice, e.what());
        error = true;
    }
}

// The exotic ticket of the bench's game, varied by n.
exoticas::Grilla grillaExotica(const exoticas::Juego& j, long n)
{
    exoticas::Grilla g;
    g.posiciones = j.posiciones;
    const auto marcar = [&](int p, std::initializer_list<int> caballos) {
        for (int h : caballos)
            g.marcada[p][(h - 1 + n) % kCorredores] = true;
    };
    if (j.posiciones == 2) {
        marcar(0, {1, 2});
        marcar(1, {1, 2});
    } else if (j.posiciones == 3) {
        marcar(0, {1, 2});
        marcar(1, {3});
        marcar(2, {4, 5});
    } else {
        marcar(0, {1, 2, 3, 4, 5, 6});
        marcar(1, {7, 8, 9, 10, 11, 12});
        marcar(2, {13, 14, 15, 16, 17});
        marcar(3, {18, 19, 20, 21, 22});
    }
    return g;
}

// The pick ticket of the bench's game, varied by n: the most horses a leg
// (up to 22) that keeps the ticket within the default cap; a pick 6 of
// 5,5,5,5,4,8 (20,000).
picks::GrillaPick grillaPick(int piernas, long n)
{
    static const int kPorPierna[7] = {0, 0, 22, 22, 11, 7, 5};
    picks::GrillaPick g;
    g.piernas = piernas;
    for (int k = 0; k < piernas; ++k) {
        const int caballos = piernas == 6 && k == 4 ? 4 : piernas == 6 && k == 5 ? 8 : kPorPierna[piernas];
        for (int h = 0; h < caballos; ++h)
            g.marcada[k][(h + n + k) % kCorredores] = true;
    }
    return g;
}

const exoticas::Juego* juegoBanco = nullptr;
// The sale of a ticket of the bench's game on a connection, varied by n.
std::function<exoticas::VentaHechaExotica(const db::ConnectionPtr&, const exoticas::VendedorExotico&, long)>
    venderBanco;

// The exotic or pick sale of the program: VenderExotica, VenderPick.
void ventanaExotica(const QString& conexion, int indice, Reloj::time_point fin, Medida& m, std::atomic<bool>& error)
{
    try {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(conexion, 5);
        exoticas::VendedorExotico v;
        v.id_usuario = 1000 + indice;
        v.id_ch = 1 + indice % 3;
        v.idhipodromo = kHipodromo;
        long n = 0;
        while (Reloj::now() < fin) {
            ++n;
            const auto t0 = Reloj::now();
            const exoticas::VentaHechaExotica r = venderBanco(c, v, n);
            m.latencias.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
            if (r.estado == exoticas::VentaHechaExotica::Estado::Vendido)
                ++m.vendidos;
            else if (r.estado == exoticas::VentaHechaExotica::Estado::Fallido)
                ++m.fallidos;
            else
                ++m.otros;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ventana %d: %s\n", indice, e.what());
        error = true;
    }
}

// Every exotic ticket stored: unique key and code, the code made from the
// key, the seals, and exactly aptas combination rows with its code.
bool comprobarExoticas(const db::ConnectionPtr& c, long esperados)
{
    const db::RecordsetPtr rs = c->query(
        QStringLiteral("SELECT t.*, (SELECT COUNT(*) FROM %1 d WHERE d.nu_boleto = t.nu_boleto) AS filas_det, "
                       "(SELECT MIN(aptas) FROM %1 d WHERE d.nu_boleto = t.nu_boleto) AS aptas_det "
                       "FROM ma_exoticas t")
            .arg(QString::fromLatin1(juegoBanco->tabla)));
    QSet<qlonglong> claves, codigos;
    long malos = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const qlonglong numero = rs->field(QStringLiteral("id_exotica")).toLongLong();
        const FilaSellada f = LeerFilaSellada(*rs, TablaSellada::Exoticas);
        const qlonglong codigo = f.nu_boleto.toLongLong();
        claves.insert(numero);
        codigos.insert(codigo);
        const bool ok = GenerarCodigoBoleto(PrefijoBoleto::Exoticas, f.fecha, numero).numero == codigo &&
                        VerificarSellos(f, rs->field(QStringLiteral("id_ch")).toLongLong(), Monto::Unidades(1)).ok() &&
                        rs->field(QStringLiteral("filas_det")).toLongLong() == rs->field(QStringLiteral("aptas_det")).toLongLong() &&
                        rs->field(QStringLiteral("filas_det")).toLongLong() > 0;
        if (!ok)
            ++malos;
    }
    const long filas = rs->recordCount();
    std::printf("check: %ld tickets (%ld sales reported), %lld distinct keys, %lld distinct codes, %ld failing "
                "seals or rows\n",
                filas, esperados, static_cast<long long>(claves.size()), static_cast<long long>(codigos.size()), malos);
    return filas == esperados && claves.size() == filas && codigos.size() == filas && malos == 0;
}

// The same two statements, fixed values, no checks, code or seals.
void ventanaTecho(const QString& conexion, int indice, Reloj::time_point fin, Medida& m, std::atomic<bool>& error)
{
    try {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(conexion, 5);
        // The sale's own two statements.
        const QString lectura = SentenciaServidorVentaWPS();
        const QString insercion = SentenciaBoletoWPSSiSeVende();
        const QByteArray sello("sello-fijo");
        long n = 0;
        while (Reloj::now() < fin) {
            ++n;
            const auto t0 = Reloj::now();
            const db::RecordsetPtr rs = c->query(lectura, {1, static_cast<int>(1 + n % kCaballos), kHipodromo});
            const qlonglong clave = rs->field(QStringLiteral("clave_boleto")).toLongLong();
            const int caballo = static_cast<int>(1 + n % kCaballos);
            c->execute(insercion, {clave, 1, caballo, QStringLiteral("10.00"), QStringLiteral("2.00"),
                                   QStringLiteral("0.00"), 2000 + indice, 1, QTime(12, 0), QDate::currentDate(), 0,
                                   100000000000LL + clave, sello, sello, sello, kHipodromo, 1,
                                   QDate::currentDate(), caballo, kHipodromo, 1, 0, 0});
            m.latencias.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
            ++m.vendidos;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ventana %d (techo): %s\n", indice, e.what());
        error = true;
    }
}

struct Resultado {
    double ventasPorSegundo = 0;
    double p50 = 0, p99 = 0;
    double viajesPorVenta = 0;
    long vendidos = 0, fallidos = 0, otros = 0;
};

template <typename F>
Resultado correr(const Opciones& o, const QString& conexion, F cuerpo)
{
    std::vector<Medida> medidas(o.ventanas);
    std::vector<std::thread> hilos;
    std::atomic<bool> error{false};
    db::resetStatementCount();
    const auto inicio = Reloj::now();
    const auto fin = inicio + std::chrono::seconds(o.segundos);
    for (int i = 0; i < o.ventanas; ++i)
        hilos.emplace_back([&, i] { cuerpo(conexion, i, fin, medidas[i], error); });
    for (std::thread& h : hilos)
        h.join();
    const double segundos = std::chrono::duration<double>(Reloj::now() - inicio).count();
    const qlonglong viajes = db::roundTripCount();
    if (error)
        std::exit(1);
    Resultado r;
    std::vector<double> todas;
    for (const Medida& m : medidas) {
        r.vendidos += m.vendidos;
        r.fallidos += m.fallidos;
        r.otros += m.otros;
        todas.insert(todas.end(), m.latencias.begin(), m.latencias.end());
    }
    std::sort(todas.begin(), todas.end());
    if (!todas.empty()) {
        r.p50 = todas[todas.size() / 2];
        r.p99 = todas[std::min(todas.size() - 1, todas.size() * 99 / 100)];
    }
    r.ventasPorSegundo = r.vendidos / segundos;
    r.viajesPorVenta = todas.empty() ? 0 : static_cast<double>(viajes) / static_cast<double>(todas.size());
    return r;
}

// Every ticket the sale stored: unique key and code, the code made from
// the key, the seals as the cashing check recomputes them.
bool comprobar(const db::ConnectionPtr& c, long esperados)
{
    const db::RecordsetPtr rs =
        c->query(QStringLiteral("SELECT * FROM ma_principal WHERE id_usuario >= 1000 AND id_usuario < 2000"));
    QSet<qlonglong> claves, codigos;
    long malos = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const qlonglong numero = rs->field(QStringLiteral("numero")).toLongLong();
        const FilaSellada f = LeerFilaSellada(*rs, TablaSellada::Principal);
        const qlonglong codigo = f.nu_boleto.toLongLong();
        claves.insert(numero);
        codigos.insert(codigo);
        const bool ok = GenerarCodigoBoleto(PrefijoBoleto::Principal, f.fecha, numero).numero == codigo &&
                        VerificarSellos(f, rs->field(QStringLiteral("id_ch")).toLongLong(), Monto::Unidades(1)).ok();
        if (!ok)
            ++malos;
    }
    const long filas = rs->recordCount();
    std::printf("check: %ld rows (%ld sales reported), %lld distinct keys, %lld distinct codes, %ld failing seals\n",
                filas, esperados, static_cast<long long>(claves.size()), static_cast<long long>(codigos.size()), malos);
    return filas == esperados && claves.size() == filas && codigos.size() == filas && malos == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Opciones o = leerOpciones(app.arguments());

    // The bench's own cipher key: the seals are checked with it afterwards.
    AjustesInstalacion a;
    a.clave_cifrado = QStringLiteral("banco-de-pruebas");
    a.desplazamiento_cifrado = 41;
    FijarAjustes(a);

    const QString base = QStringLiteral("morvik_bench_%1").arg(QCoreApplication::applicationPid());
    const db::ConnectionPtr admin = db::Connection::create();
    try {
        admin->open(cadena(o, o.puerto, QString()), 5);
        admin->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(base));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "morvik-bench: no se pudo crear la base de pruebas: %s\n", qPrintable(e.message()));
        return 1;
    }
    int salida = 0;
    try {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(cadena(o, o.puerto, base), 5);
        prepararBase(c);

        std::unique_ptr<testing_support::FaultProxy> proxy;
        int puerto = o.puerto;
        if (o.retardo > 0) {
            proxy = std::make_unique<testing_support::FaultProxy>(o.servidor.toStdString(),
                                                                  static_cast<std::uint16_t>(o.puerto));
            proxy->setDelay(std::chrono::milliseconds(o.retardo));
            puerto = proxy->port();
        }
        const QString conexion = cadena(o, puerto, base);

        std::printf("morvik-bench: %d windows, %d s, %s%s\n", o.ventanas, o.segundos, qPrintable(o.juego),
                    o.retardo > 0 ? qPrintable(QStringLiteral(", %1 ms each way").arg(o.retardo)) : "");
        const bool exotica = o.juego != QStringLiteral("wps");
        if (o.juego.startsWith(QStringLiteral("pick"))) {
            const int piernas = o.juego.mid(4).toInt();
            juegoBanco = &picks::JuegoPick(piernas);
            venderBanco = [piernas](const db::ConnectionPtr& c, const exoticas::VendedorExotico& v, long n) {
                const picks::LecturaPick l{1, static_cast<double>(1 + n % 5), Monto::Unidades(1), grillaPick(piernas, n)};
                return picks::VenderPick(c, *juegoBanco, l, v, picks::MaxCombinacionesPorDefecto);
            };
        } else if (exotica) {
            juegoBanco = o.juego == QStringLiteral("exacta")     ? &exoticas::Exacta()
                         : o.juego == QStringLiteral("trifecta") ? &exoticas::Trifecta()
                                                                 : &exoticas::Superfecta();
            venderBanco = [](const db::ConnectionPtr& c, const exoticas::VendedorExotico& v, long n) {
                const exoticas::LecturaExotica l{1, static_cast<double>(1 + n % 5), Monto::Unidades(1),
                                                 grillaExotica(*juegoBanco, n)};
                return exoticas::VenderExotica(c, *juegoBanco, l, v);
            };
        }
        // The ceiling runs first when asked, so neither run profits from the
        // other's warm-up: the sale runs on a table the ceiling has grown.
        std::optional<Resultado> techo;
        if (o.techo && !exotica)
            techo = correr(o, conexion, ventanaTecho);
        const Resultado venta = exotica ? correr(o, conexion, ventanaExotica) : correr(o, conexion, ventana);
        std::printf("sale:    %8.0f sales/s  p50 %7.2f ms  p99 %7.2f ms  %.2f round trips/sale  "
                    "(%ld sold, %ld failed, %ld other)\n",
                    venta.ventasPorSegundo, venta.p50, venta.p99, venta.viajesPorVenta, venta.vendidos,
                    venta.fallidos, venta.otros);
        if (!(exotica ? comprobarExoticas(c, venta.vendidos) : comprobar(c, venta.vendidos)))
            salida = 1;
        if (venta.fallidos > 0 || venta.otros > 0)
            salida = 1;
        if (techo) {
            std::printf("ceiling: %8.0f sales/s  p50 %7.2f ms  p99 %7.2f ms  %.2f round trips/sale\n",
                        techo->ventasPorSegundo, techo->p50, techo->p99, techo->viajesPorVenta);
            std::printf("ratio:   %.2f of the ceiling\n",
                        techo->ventasPorSegundo > 0 ? venta.ventasPorSegundo / techo->ventasPorSegundo : 0.0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morvik-bench: %s\n", e.what());
        salida = 1;
    }
    try {
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(base));
    } catch (...) {
    }
    return salida;
}
