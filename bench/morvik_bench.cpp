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
//   morvik-bench [--windows W] [--seconds S] [--rounds R] [--ceiling] [--delay MS]
//                [--game wps|exacta|trifecta|superfecta|pick2|...|pick6]
//                [--server HOST:PORT] [--user U] [--password P]
//
// --ceiling runs, in the same run and on the same database, the same two
// statements with fixed values and no program logic (no checks, no code,
// no seals), through the program's client path, and through mariadb-slap
// right before and right after the sale (the server's own ceiling, with
// the values in the statements' text; the command is printed when the
// tool is missing), and prints the ratio of the sale to each. --rounds R
// runs it all R times and prints the ratios' min/median/max. --delay puts a proxy in
// front of the server that delays every packet by MS milliseconds each way.
// The server defaults to the private database of scripts/db.sh
// (127.0.0.1:3399) as its owner account, which may create the bench's
// database (user morvik_dueno, password $MORVIK_DB_OWNER_PASSWORD or
// "morvik_dueno").
#include "core/Ajustes.h"
#include "core/EsquemaCentral.h"
#include "core/Monto.h"
#include "platform/db/Database.h"
#include "platform/db/SqlScript.h"
#include "tickets/GuardarBoleto.h"
#include "tickets/Sellos.h"
#include "sales/VentaWPS.h"
#include "sales_exotic/VentaExotica.h"
#include "sales_picks/VentaPick.h"
#include "support/FaultProxy.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>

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
    int rondas = 1;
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
                 "morvik-bench: %s\nuso: morvik-bench [--windows W] [--seconds S] [--rounds R] [--ceiling] [--delay MS] "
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
        } else if (a == QStringLiteral("--rounds")) {
            o.rondas = valor().toInt(&ok);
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
    if (o.ventanas < 1 || o.segundos < 1 || o.retardo < 0 || o.rondas < 1)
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
    CargarEsquema(*c, QStringLiteral(MORVIK_SOURCE_DIR));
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
            const QString win = QString::number(1 + n % 50);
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

// The fixed values of the ceiling's two statements: the read's, and the
// insert's for key `clave` (its code made from it), horse `caballo` and
// user `usuario`.
db::Params valoresLecturaTecho(int caballo) { return {1, caballo, kHipodromo}; }
db::Params valoresInsercionTecho(const db::Param& clave, const db::Param& codigo, int caballo, int usuario)
{
    const db::Param sello = ParamSello(QByteArray("sello-fijo"));
    return {clave, 1, caballo, QStringLiteral("10.00"), QStringLiteral("2.00"), QStringLiteral("0.00"), usuario, 1,
            QTime(12, 0), QDate::currentDate(), 0, codigo, sello, sello, sello, kHipodromo, 1,
            QDate::currentDate(), caballo, kHipodromo, 1, 0, 0};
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
        long n = 0;
        while (Reloj::now() < fin) {
            ++n;
            const auto t0 = Reloj::now();
            const int caballo = static_cast<int>(1 + n % kCaballos);
            const db::RecordsetPtr rs = c->query(lectura, valoresLecturaTecho(caballo));
            const qlonglong clave = rs->field(QStringLiteral("clave_boleto")).toLongLong();
            c->execute(insercion, valoresInsercionTecho(clave, 100000000000LL + clave, caballo, 2000 + indice));
            m.latencias.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
            ++m.vendidos;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ventana %d (techo): %s\n", indice, e.what());
        error = true;
    }
}

// A value as SQL text, for a statement that carries its values in its text.
QString literal(const db::Param& p)
{
    const QVariant& v = p.value;
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("X'%1'").arg(QString::fromLatin1(v.toByteArray().toHex()));
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return v.toString();
    case QMetaType::QDate:
        return QStringLiteral("'%1'").arg(v.toDate().toString(Qt::ISODate));
    case QMetaType::QTime:
        return QStringLiteral("'%1'").arg(v.toTime().toString(QStringLiteral("hh:mm:ss")));
    default:
        return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    }
}

// The statement with its placeholders replaced, in order, by these texts.
QString conValores(const QString& sql, const QStringList& valores)
{
    QString out;
    int i = 0;
    QChar comilla;
    for (const QChar ch : sql) {
        if (!comilla.isNull()) {
            if (ch == comilla)
                comilla = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('`')) {
            comilla = ch;
        } else if (ch == QLatin1Char('?')) {
            out += valores.value(i++);
            continue;
        }
        out += ch;
    }
    return out;
}

// The server's own ceiling for the sale's two statements: mariadb-slap runs
// them, with the ceiling's fixed values in their text (the key from the
// sequence the read advanced), from W clients at once on the bench's
// database, as many times as the client path's ceiling managed in the
// round. Gives the sales per second (the rows it stored over its time), or
// nothing when the tool is missing (its command is printed).
std::optional<double> techoServidor(const Opciones& o, const QString& base, const db::ConnectionPtr& c, double ventasObjetivo)
{
    constexpr int kUsuarioSlap = 3000;
    QStringList lectura, insercion;
    for (const db::Param& p : valoresLecturaTecho(1))
        lectura << literal(p);
    const QString clave = QStringLiteral("PREVIOUS VALUE FOR seq_ma_principal");
    const db::Params valores = valoresInsercionTecho(1, 1, 1, kUsuarioSlap);
    for (size_t i = 0; i < valores.size(); ++i)
        insercion << (i == 0 ? clave : i == 11 ? QStringLiteral("100000000000 + ") + clave : literal(valores[i]));
    const QString consultas = conValores(SentenciaServidorVentaWPS(), lectura) + QLatin1Char(';') +
                              conValores(SentenciaBoletoWPSSiSeVende(), insercion);
    const long porCliente = std::max<long>(100, std::lround(2.0 * ventasObjetivo / o.ventanas));
    const QStringList args{QStringLiteral("--host=%1").arg(o.servidor), QStringLiteral("--port=%1").arg(o.puerto),
                           QStringLiteral("--user=%1").arg(o.usuario), QStringLiteral("--create-schema=%1").arg(base),
                           QStringLiteral("--no-drop"), QStringLiteral("--iterations=1"),
                           QStringLiteral("--concurrency=%1").arg(o.ventanas),
                           QStringLiteral("--number-of-queries=%1").arg(porCliente * o.ventanas),
                           QStringLiteral("--delimiter=;"), QStringLiteral("--query=%1").arg(consultas)};
    QString programa = QStandardPaths::findExecutable(QStringLiteral("mariadb-slap"));
    if (programa.isEmpty())
        programa = QStandardPaths::findExecutable(QStringLiteral("mysqlslap"));
    if (programa.isEmpty()) {
        QString linea = QStringLiteral("MYSQL_PWD=<password> mariadb-slap");
        for (const QString& a : args)
            linea += QStringLiteral(" '") + QString(a).replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
        std::printf("server:  mariadb-slap is not installed; the command is:\n%s\n", qPrintable(linea));
        return std::nullopt;
    }
    const auto filas = [&] {
        return c->query(QStringLiteral("SELECT COUNT(*) FROM ma_principal WHERE id_usuario = ?"), {kUsuarioSlap})
            ->field(0)
            .toLongLong();
    };
    const qlonglong antes = filas();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MYSQL_PWD"), o.clave);
    p.setProcessEnvironment(env);
    p.start(programa, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "morvik-bench: mariadb-slap failed: %s\n", p.readAllStandardError().constData());
        return std::nullopt;
    }
    const QString salida = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Average number of seconds to run all queries: ([0-9.]+)")).match(salida);
    const double segundos = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    const qlonglong vendidas = filas() - antes;
    if (segundos <= 0 || vendidas <= 0) {
        std::fprintf(stderr, "morvik-bench: mariadb-slap stored %lld rows: %s\n", static_cast<long long>(vendidas),
                     qPrintable(salida));
        return std::nullopt;
    }
    return vendidas / segundos;
}

struct Resultado {
    double ventasPorSegundo = 0;
    double p50 = 0, p99 = 0;
    double maximo = 0;  // the longest sale: how long a stall of the server held a window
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
        r.maximo = todas.back();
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
        // The ceilings run around the sale when asked: the client path's
        // first, so neither run profits from the other's warm-up (the sale
        // runs on a table the ceiling has grown), and the server's own
        // (mariadb-slap) right before and right after the sale.
        std::vector<double> razones, razonesServidor;
        long vendidosTotal = 0;
        for (int ronda = 1; ronda <= o.rondas; ++ronda) {
            if (o.rondas > 1)
                std::printf("round %d of %d\n", ronda, o.rondas);
            std::optional<Resultado> techo;
            std::optional<double> servidorAntes, servidorDespues;
            if (o.techo && !exotica) {
                techo = correr(o, conexion, ventanaTecho);
                servidorAntes = techoServidor(o, base, c, techo->ventasPorSegundo * o.segundos);
            }
            const Resultado venta = exotica ? correr(o, conexion, ventanaExotica) : correr(o, conexion, ventana);
            if (techo)
                servidorDespues = techoServidor(o, base, c, techo->ventasPorSegundo * o.segundos);
            vendidosTotal += venta.vendidos;
            std::printf("sale:    %8.0f sales/s  p50 %7.2f ms  p99 %7.2f ms  max %7.2f ms  %.2f round trips/sale  "
                        "(%ld sold, %ld failed, %ld other)\n",
                        venta.ventasPorSegundo, venta.p50, venta.p99, venta.maximo, venta.viajesPorVenta, venta.vendidos,
                        venta.fallidos, venta.otros);
            if (!(exotica ? comprobarExoticas(c, vendidosTotal) : comprobar(c, vendidosTotal)))
                salida = 1;
            if (venta.fallidos > 0 || venta.otros > 0)
                salida = 1;
            if (techo) {
                std::printf("ceiling: %8.0f sales/s  p50 %7.2f ms  p99 %7.2f ms  %.2f round trips/sale (client path)\n",
                            techo->ventasPorSegundo, techo->p50, techo->p99, techo->viajesPorVenta);
                std::printf("ratio:   %.2f of the client path's ceiling\n",
                            techo->ventasPorSegundo > 0 ? venta.ventasPorSegundo / techo->ventasPorSegundo : 0.0);
                razones.push_back(techo->ventasPorSegundo > 0 ? venta.ventasPorSegundo / techo->ventasPorSegundo : 0.0);
            }
            if (servidorAntes && servidorDespues) {
                const double servidor = (*servidorAntes + *servidorDespues) / 2;
                std::printf("server:  %8.0f sales/s  (mariadb-slap, %.0f before and %.0f after the sale)\n", servidor,
                            *servidorAntes, *servidorDespues);
                std::printf("ratio:   %.2f of the server's ceiling\n", venta.ventasPorSegundo / servidor);
                razonesServidor.push_back(venta.ventasPorSegundo / servidor);
            }
        }
        const auto resumen = [](const char* que, std::vector<double> v) {
            if (v.size() < 2)
                return;
            std::sort(v.begin(), v.end());
            std::printf("rounds:  %s min %.2f  median %.2f  max %.2f\n", que, v.front(), v[v.size() / 2], v.back());
        };
        resumen("ratio to the client path's ceiling", razones);
        resumen("ratio to the server's ceiling     ", razonesServidor);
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
