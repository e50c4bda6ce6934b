// Every statement that writes a seal stores the cipher's bytes as they are:
// the win/place/show, exotic and pick sales, the scratch and the
// reinstatement, the three result processings, the code rebuild; the
// cashing check and the audit then accept every ticket. Races 1 to 25 at
// centres 1 to 4, under the demo's key and under the same key at the
// offsets that together put every byte value 0-255 into some seal.
#include "cashier/AuditoriaAdmin.h"
#include "cashier/Cobro.h"
#include "core/Sesion.h"
#include "core/Ajustes.h"
#include "core/Cifrado.h"
#include "picks_results/ResultadosPicks.h"
#include "racecontrol/RetiroCaballo.h"
#include "results/DividendosExoticos.h"
#include "results/Resultados.h"
#include "tickets/Boletos.h"
#include "tickets/GuardarBoleto.h"
#include "tickets/Sellos.h"
#include "sales_exotic/Exoticas.h"
#include "sales_exotic/VentaExotica.h"
#include "sales_picks/Picks.h"
#include "sales_picks/VentaPick.h"
#include "support/BoletosExoticosPrueba.h"
#include "support/EntradaPick.h"
#include "support/FixedCipher.h"
#include "support/FixtureBase.h"
#include "support/Rows.h"
#include "support/VentaPrueba.h"

#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using testing_support::FixedCipher;

constexpr int kId = 70;
inline const QString kHipodromo = QStringLiteral("PRUEBA SELLOS");
inline const QDate kFecha(2024, 3, 9);
constexpr int kCarreras = 25;
constexpr int kCentros = 4;
constexpr int kRetirado = 8;  // scratched in every race
constexpr int kPiernas = 3;   // pick 3 from every race: races up to 27 run
constexpr int kCaballos = 8;

// The demo installation's cipher (scripts/run.sh).
inline const QString kClaveDemo = QStringLiteral("k7m2p9x4q1");
constexpr int kDesplazamientoDemo = 37;

// The dividends of a race, all different, long and without trailing zeros,
// so that their seals reach many byte values.
QString TextoWin(int carrera) { return QStringLiteral("%1,%2").arg(carrera + 2).arg((carrera * 37) % 90 + 1); }
Dividendo DividendoJuego(int carrera, int juego)
{
    return *Dividendo::Diezmilesimos(123456789LL * carrera + 9876543LL * juego + 1);
}

// Result seals the run below writes, under the installation's cipher (all
// but the win dividend's, which the processing stores per unit).
std::vector<QByteArray> SellosResultado()
{
    std::vector<QByteArray> v;
    for (int r = 1; r <= kCarreras; ++r) {
        v.push_back(SelloCarreraFecha(r, kFecha));
        for (int g = 0; g <= 3; ++g)
            v.push_back(SelloDividendo(DividendoJuego(r, g).texto()));
        for (int c = 1; c <= kCentros; ++c)
            v.push_back(SelloCarreraCentro(r, c));
    }
    return v;
}

QSet<int> BytesDe(const std::vector<QByteArray>& sellos)
{
    QSet<int> b;
    for (const QByteArray& s : sellos)
        for (const char ch : s)
            b.insert(static_cast<unsigned char>(ch));
    return b;
}

struct Cifra {
    QString clave;
    int desplazamiento = 0;
};

// The demo's cipher, then keys made character by character (offset 0),
// each character the one that adds the most byte values not yet reached
// to the seals' bytes at its position, until the result seals of all of
// them hold every value 0-255.
std::vector<Cifra> Cifras()
{
    std::vector<Cifra> v = {{kClaveDemo, kDesplazamientoDemo}};
    QSet<int> cubiertos;
    {
        FixedCipher c(kClaveDemo, kDesplazamientoDemo);
        cubiertos = BytesDe(SellosResultado());
    }
    // The sealed texts' bytes by position: a key of NULs at offset 0 seals
    // a text as itself.
    constexpr int kLargo = 32;
    std::vector<QSet<int>> porPosicion(kLargo);
    {
        FixedCipher c(QString(kLargo, QChar(0)), 0);
        for (const QByteArray& t : SellosResultado())
            for (int i = 0; i < t.size() && i < kLargo; ++i)
                porPosicion[i].insert(static_cast<unsigned char>(t[i]));
    }
    const auto desplazados = [](const QSet<int>& p, int k) {
        QSet<int> s;
        for (int b : p)
            s.insert((b + k) % 256);
        return s;
    };
    while (cubiertos.size() < 256) {
        QByteArray clave;
        for (const QSet<int>& p : porPosicion) {
            int mejor = 0;
            qsizetype ganancia = -1;
            for (int k = 0; k < 256; ++k) {
                const qsizetype g = (desplazados(p, k) - cubiertos).size();
                if (g > ganancia) {
                    ganancia = g;
                    mejor = k;
                }
            }
            cubiertos += desplazados(p, mejor);
            clave.append(static_cast<char>(mejor));
        }
        v.push_back({DeTexto1252(clave), 0});
    }
    return v;
}

// A play of an exotic game or a pick as the sale stores it: the ticket
// with its code and seals, one combination row per play (a pick's rows
// made by the server from its legs); monto = plays x price.
struct Jugada {
    const exoticas::Juego* juego;
    QDate fecha;
    int id_hipodromo;
    int carrera;
    int id_ch;
    qlonglong id_usuario;
    Monto precio;
};
CodigoBoleto VenderJugada(const db::ConnectionPtr& cx, const Jugada& j, const std::vector<std::vector<int>>& filas,
                          const std::vector<std::vector<int>>& piernas = {})
{
    exoticas::DatosBoletoExotico d;
    d.numero = cx->query(QStringLiteral("SELECT NEXT VALUE FOR seq_ma_exoticas"))->field(0).toLongLong();
    d.juego = j.juego;
    d.id_ch = j.id_ch;
    d.fecha = j.fecha;
    d.hora = QTime(11, 0);
    d.jugada = QStringLiteral("J");
    d.factor = j.precio;
    d.monto = j.precio.por(static_cast<qlonglong>(filas.size()));
    d.id_hipodromo = j.id_hipodromo;
    d.carrera = j.carrera;
    d.cantidad = 1;
    d.id_usuario = j.id_usuario;
    for (const auto& f : filas) {
        exoticas::FilaCombinacion fila{};
        std::copy(f.begin(), f.end(), fila.begin());
        d.filas.push_back(fila);
    }
    const exoticas::BoletoExotico b = exoticas::PrepararBoletoExotico(d);
    testing_support::InsertarBoletoExotico(cx, d, b);
    if (piernas.empty())
        testing_support::InsertarCombinaciones(cx, d, b);
    else
        testing_support::GuardarCombinacionesPick(cx, d, b, piernas);
    return b.codigo;
}

class SellosTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("sellos", true);
        testing_support::insertRacetrack(conn(), kId, kHipodromo, 1, 9);
        exec(QStringLiteral("insert into hipodromos_reglas (id_clase, clase, win, place, showj) values (9, 'SELLOS', 0, 0, 0)"));
        exec(QStringLiteral("update configuracion set fecha=?, funtdolar=1, modificar=0"), {kFecha});
    }

    void SetUp() override
    {
        tdb->useAsCentral();
        for (const char* t : {"ma_principal", "ma_exoticas", "ma_exactas_det", "ma_trifecta_det", "ma_sf_det", "ma_pks3",
                              "carreras", "ventas_auditoria", "bitacora"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // Races 1 to 27, horses 1 to 8, in one statement.
        exec(QStringLiteral(
                 "insert into carreras (hora, carrera, caballo, retirado, estado, nu_caballo, id_hipodromo, venta, vv, fecha) "
                 "select '13:00:00', r.seq, concat('CABALLO ', h.seq), 0, 0, h.seq, ?, 1, 0, ? "
                 "from seq_1_to_%1 r cross join seq_1_to_%2 h")
                 .arg(kCarreras + kPiernas - 1)
                 .arg(kCaballos),
             {kId, kFecha});
    }

    static CarreraAdmin carrera(int r) { return {r, kFecha, kId}; }

    // ---------------------------------------------------------------- sales

    static void venderWPS(int r, int c, int caballo, bool comoVentanilla)
    {
        DatosBoletoWPS d;
        d.carrera = r;
        d.caballo = caballo;
        d.win = Monto::Unidades(2);
        d.place = Monto::Unidades(r % 3);
        d.id_usuario = 1;
        d.id_ch = c;
        d.hora = QTime(12, 0);
        d.fecha = kFecha;
        d.id_hipodromo = kId;
        if (!comoVentanilla) {
            GuardarBoletoWPS(conn(), d);
            return;
        }
        // The sale window's statement: stored through the race row.
        d.numero = ProximaClaveBoletoWPS(conn());
        BoletoGuardado b;
        ASSERT_EQ(GuardarBoletoWPSVerificado(conn(), d, b).desenlace, Desenlace::Hecho);
    }

    static void venderExotica(const exoticas::Juego& j, int r, int c, const std::vector<std::vector<int>>& filas)
    {
        VenderJugada(conn(), {&j, kFecha, kId, r, c, 1, Monto::Unidades(1 + r % 4)}, filas);
    }

    static void venderPick(int r, int c)
    {
        VenderJugada(conn(), {&picks::JuegoPick(kPiernas), kFecha, kId, r, c, 1, Monto::Unidades(1 + r % 4)},
                     {{1, 1, 1}, {2, 1, 1}}, {{1, 2}, {1}, {1}});
    }

    // ------------------------------------------------------------ processing

    static void procesarWPS(int r)
    {
        CasillasResultado cas;
        const std::map<int, QString> tipeado = {{0, QString::number(r)}, {1, QStringLiteral("1")}, {2, TextoWin(r)},
                                                {3, QStringLiteral("2,5")}, {4, QStringLiteral("2,1")},
                                                {5, QStringLiteral("2")},   {6, QStringLiteral("3,1")},
                                                {7, QStringLiteral("2,2")}, {8, QStringLiteral("3")},
                                                {9, QStringLiteral("2,3")}};
        for (const auto& [i, t] : tipeado)
            cas[i] = t;
        const Preparacion p = PrepararResultado(conn(), cas, kHipodromo, QStringLiteral("TODOS"), {});
        ASSERT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        const Procesado x = ProcesarResultado(conn(), p.resultado);
        ASSERT_FALSE(x.rechazo) << x.rechazo->mensaje.toStdString();
    }

    static void procesarExotica(JuegoExotico j, int r)
    {
        ExoticaCarrera e;
        e.juego = j;
        e.carrera = carrera(r);
        e.dividendo = DividendoJuego(r, static_cast<int>(j));
        e.caballos = {1, 2, 3, 4};
        const ProcesadoExotica x = ProcesarExotica(conn(), e);
        ASSERT_FALSE(x.rechazo) << x.rechazo->mensaje.toStdString();
        ASSERT_GT(x.boletos, 0);
    }

    static void procesarPick(int r)
    {
        picks_results::ResultadoPick p;
        p.piernas = kPiernas;
        p.inicio = r;
        p.fin = r + kPiernas - 1;
        p.fecha = kFecha;
        p.id_hipodromo = kId;
        p.dividendo = DividendoJuego(r, 3);
        p.ganadores = {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
        p.piernasMarcadas = kPiernas;
        p.completa = true;
        const picks_results::ProcesadoPick x = picks_results::ProcesarPick(conn(), p, 1);
        ASSERT_FALSE(x.rechazo) << x.rechazo->mensaje.toStdString();
        ASSERT_EQ(x.boletos, kCentros);
    }

    // ---------------------------------------------------------------- checks

    // A stored ticket: its check row, its centre, game and result seals.
    struct Guardado {
        FilaSellada fila;
        qlonglong clave = 0;
        int id_ch = 0;
        int id_juego = 0;  // 0: win/place/show
        QByteArray llave3, llave4;
    };
    static std::vector<Guardado> guardados()
    {
        std::vector<Guardado> v;
        for (const TablaSellada t : {TablaSellada::Principal, TablaSellada::Exoticas}) {
            const bool principal = t == TablaSellada::Principal;
            const db::RecordsetPtr rs = rows(principal ? QStringLiteral("select * from ma_principal order by numero")
                                                       : QStringLiteral("select * from ma_exoticas order by id_exotica"));
            for (; !rs->eof(); rs->moveNext()) {
                Guardado g;
                g.fila = LeerFilaSellada(*rs, t);
                g.clave = rs->field(principal ? QStringLiteral("numero") : QStringLiteral("id_exotica")).toLongLong();
                g.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
                g.id_juego = principal ? 0 : rs->field(QStringLiteral("id_juego")).toInt();
                g.llave3 = LeerSello(rs->field(QStringLiteral("llave3")));
                g.llave4 = LeerSello(rs->field(QStringLiteral("llave4")));
                v.push_back(g);
            }
        }
        return v;
    }

    static QString nombre(const Guardado& g)
    {
        return QStringLiteral("ticket %1 game %2 race %3 centre %4 status %5 horse/game %6")
            .arg(g.fila.nu_boleto)
            .arg(g.id_juego)
            .arg(g.fila.carrera)
            .arg(g.id_ch)
            .arg(g.fila.estatus)
            .arg(g.fila.primerDato);
    }

    // The sale seals of every ticket as the sale made them, and the cashing
    // check at its own centre.
    static void comprobarVenta(const std::vector<Guardado>& v, QSet<int>& vistos)
    {
        for (const Guardado& g : v) {
            SCOPED_TRACE(nombre(g).toStdString());
            const SellosVenta s = SellarBoleto(g.fila.nu_boleto, g.fila.primerDato, g.fila.monto, g.fila.carrera, g.id_ch);
            EXPECT_EQ(g.fila.llave1.toHex(), s.llave1.toHex());
            EXPECT_EQ(g.fila.llave2.toHex(), s.llave2.toHex());
            EXPECT_EQ(g.fila.llave5.toHex(), s.llave5.toHex());
            const ResultadoSellos r = VerificarSellos(g.fila, g.id_ch, Monto::Unidades(1));
            EXPECT_TRUE(r.ok()) << r.mensaje.toStdString();
            vistos += BytesDe({g.fila.llave1, g.fila.llave2, g.fila.llave5, g.fila.llave6, g.llave3});
        }
    }
};

TEST_F(SellosTest, ASealKeepsEveryByteInEveryStatementShape)
{
    // Seals of two and three bytes that start with every byte value, the
    // others chosen so that many are not UTF-8.
    const auto sello = [](int b, int largo) {
        QByteArray s;
        s.append(static_cast<char>(b));
        s.append(static_cast<char>((b * 7 + 0x8D) % 256));
        if (largo == 3)
            s.append(static_cast<char>(255 - b));
        return s;
    };
    const auto hex = [](qlonglong numero, const char* columna) {
        return rows(QStringLiteral("select hex(%1) from ma_principal where numero=?").arg(QString::fromLatin1(columna)),
                    {numero})
            ->field(0)
            .toString();
    };
    const auto esperado = [](const QByteArray& s) { return QString::fromLatin1(s.toHex().toUpper()); };
    for (int b = 0; b < 256; ++b) {
        const QByteArray a = sello(b, 2), c = sello(b, 3);
        SCOPED_TRACE(a.toHex().toStdString());
        exec(QStringLiteral("delete from ma_principal"));
        // A plain value, and a row made by a SELECT.
        exec(QStringLiteral("insert into ma_principal (numero, carrera, fecha, hora, llave) values (1, 1, ?, '12:00:00', %1)")
                 .arg(SelloSQL),
             {kFecha, ParamSello(a)});
        exec(QStringLiteral("insert into ma_principal (numero, carrera, fecha, hora, llave) "
                            "select 2, 1, fecha, hora, %1 from ma_principal where numero=1")
                 .arg(SelloSQL),
             {ParamSello(c)});
        // Rows of a derived table joined by UNION, each row its own length.
        exec(QStringLiteral("update ma_principal t join (select ? as numero, %1 as s union all select ?, %1) u "
                            "on u.numero = t.numero set t.llave6 = u.s")
                 .arg(SelloSQL),
             {1, ParamSello(a), 2, ParamSello(c)});
        // IF and CASE arms.
        exec(QStringLiteral("update ma_principal t set t.llave3 = if(t.numero = ?, %1, %1), "
                            "t.llave4 = case t.numero when ? then %1 else %1 end")
                 .arg(SelloSQL),
             {1, ParamSello(a), ParamSello(c), 1, ParamSello(c), ParamSello(a)});
        EXPECT_EQ(hex(1, "llave"), esperado(a));
        EXPECT_EQ(hex(2, "llave"), esperado(c));
        EXPECT_EQ(hex(1, "llave6"), esperado(a));
        EXPECT_EQ(hex(2, "llave6"), esperado(c));
        EXPECT_EQ(hex(1, "llave3"), esperado(a));
        EXPECT_EQ(hex(2, "llave3"), esperado(c));
        EXPECT_EQ(hex(1, "llave4"), esperado(c));
        EXPECT_EQ(hex(2, "llave4"), esperado(a));
        // A list and a comparison find them by their bytes.
        EXPECT_EQ(count(QStringLiteral("select count(*) from ma_principal where llave in (%1, %1)").arg(SelloSQL),
                        {ParamSello(a), ParamSello(c)}),
                  2);
        EXPECT_EQ(count(QStringLiteral("select numero from ma_principal where llave6 = %1").arg(SelloSQL), {ParamSello(c)}),
                  2);
        if (HasFailure())
            return;
    }
}

TEST_F(SellosTest, EverySealWriterStoresTheCiphersBytesAndEveryTicketPassesTheChecks)
{
    const std::vector<Cifra> cifras = Cifras();
    QSet<int> vistos;
    for (const Cifra& caso : cifras) {
        SCOPED_TRACE(QStringLiteral("key %1 offset %2")
                         .arg(QString::fromLatin1(ATexto1252(caso.clave).toHex()))
                         .arg(caso.desplazamiento)
                         .toStdString());
        SetUp();
        FixedCipher cifra(caso.clave, caso.desplazamiento);

        // Sales: per race and centre a winner (the plain statement), a ticket
        // on the horse to be scratched (the sale window's statement), the
        // three exotic games on 1-2-3-4, an exacta of one combination with
        // the scratched horse and a pick 3 from the race.
        for (int r = 1; r <= kCarreras; ++r)
            for (int c = 1; c <= kCentros; ++c) {
                venderWPS(r, c, 1, false);
                venderWPS(r, c, kRetirado, true);
                venderExotica(exoticas::Exacta(), r, c, {{1, 2}, {2, 1}});
                venderExotica(exoticas::Trifecta(), r, c, {{1, 2, 3}});
                venderExotica(exoticas::Superfecta(), r, c, {{1, 2, 3, 4}, {4, 3, 2, 1}});
                venderExotica(exoticas::Exacta(), r, c, {{kRetirado, 1}});
                venderPick(r, c);
            }
        if (HasFatalFailure())
            return;
        comprobarVenta(guardados(), vistos);

        // Scratch, reinstatement and the scratch again: the refunds sealed
        // by race and centre, then unsealed, then sealed again.
        // Every refund to pay is a ticket on the scratched horse (the
        // win/place/show one and the exacta of one combination).
        const auto reembolsos = [](const char* paso, bool sellados) {
            int n = 0;
            for (const Guardado& g : guardados()) {
                if (g.fila.estatus != Codigo(EstadoBoleto::ReembolsoPorPagar))
                    continue;
                ++n;
                SCOPED_TRACE((QString::fromLatin1(paso) + QLatin1Char(' ') + nombre(g)).toStdString());
                EXPECT_EQ(g.fila.llave6.toHex(), SelloCarreraCentro(g.fila.carrera, g.id_ch).toHex());
            }
            EXPECT_EQ(n, sellados ? 2 * kCarreras * kCentros : 0) << paso;
        };
        for (int r = 1; r <= kCarreras; ++r)
            ASSERT_EQ(RetirarCaballo(conn(), carrera(r), kRetirado), ResultadoRetiro::Hecho) << r;
        reembolsos("scratch", true);
        for (int r = 1; r <= kCarreras; ++r)
            ASSERT_EQ(ReincorporarCaballo(conn(), carrera(r), kRetirado), ResultadoRetiro::Hecho) << r;
        reembolsos("reinstatement", false);
        EXPECT_EQ(count(QStringLiteral("select count(*) from ma_principal where caballo=? and (estatus<>0 or llave6<>'0')"),
                        {kRetirado}),
                  0);
        for (int r = 1; r <= kCarreras; ++r)
            ASSERT_EQ(RetirarCaballo(conn(), carrera(r), kRetirado), ResultadoRetiro::Hecho) << r;
        reembolsos("scratch again", true);

        // The results of every race and game, and every pick.
        for (int r = 1; r <= kCarreras; ++r) {
            procesarWPS(r);
            for (JuegoExotico j : {JuegoExotico::Exacta, JuegoExotico::Trifecta, JuegoExotico::Superfecta})
                procesarExotica(j, r);
        }
        for (int r = 1; r <= kCarreras; ++r)
            procesarPick(r);
        if (HasFatalFailure())
            return;

        // Every winner sealed with its dividend and its race (and date or
        // centre); every ticket still passes the cashing check.
        const std::vector<Guardado> v = guardados();
        // The win dividends as stored (per unit; typed per 2).
        std::map<int, QString> win;
        for (const db::RecordsetPtr d = rows(QStringLiteral("select carrera, max(div_win1a) as d from carreras "
                                                             "where id_hipodromo=? group by carrera"),
                                             {kId});
             !d->eof(); d->moveNext())
            win[d->field(0).toInt()] = Dividendo::DeCampo(d->field(1)).texto();
        int ganadores = 0;
        for (const Guardado& g : v) {
            if (g.fila.estatus != Codigo(EstadoBoleto::GanadorPorPagar))
                continue;
            ++ganadores;
            SCOPED_TRACE(nombre(g).toStdString());
            const int r = static_cast<int>(g.fila.carrera);
            const bool pick = g.id_juego == picks::JuegoPick(kPiernas).id_juego;
            const QString dividendo = g.id_juego == 0 ? win[r]
                                      : pick          ? DividendoJuego(r, 3).texto()
                                                      : DividendoJuego(r, g.id_juego == exoticas::Exacta().id_juego       ? 0
                                                                          : g.id_juego == exoticas::Trifecta().id_juego ? 1
                                                                                                                         : 2)
                                                            .texto();
            EXPECT_EQ(g.llave3.toHex(), SelloDividendo(dividendo).toHex());
            EXPECT_EQ(g.llave4, QByteArrayLiteral("0"));
            EXPECT_EQ(g.fila.llave6.toHex(),
                      (g.id_juego == 0 ? SelloCarreraFecha(r, kFecha) : SelloCarreraCentro(r, g.id_ch)).toHex());
        }
        // The winner and the three exotic tickets of every race and centre,
        // and the pick.
        EXPECT_EQ(ganadores, kCarreras * kCentros * 5);
        comprobarVenta(v, vistos);

        // The code rebuild seals a ticket again: the winners of centre 1
        // lose their code and sale seals, and get them back.
        exec(QStringLiteral("update ma_principal set nu_boleto=0, llave='0', llave2='0', llave5='0' where id_ch=1"));
        const db::RecordsetPtr sinCodigo = rows(QStringLiteral("select numero from ma_principal where id_ch=1"));
        ASSERT_EQ(sinCodigo->recordCount(), 2 * kCarreras);
        for (; !sinCodigo->eof(); sinCodigo->moveNext()) {
            const ResultadoCodigo x = GenerarCodigoBoletoAdmin(conn(), sinCodigo->field(0).toLongLong());
            EXPECT_EQ(x.desenlace, DesenlaceCodigo::Hecho) << x.error.toStdString();
        }
        // Its seals hold where they were written: a second rebuild finds
        // the stored seals equal to the ones it makes.
        const ResultadoCodigo otraVez = GenerarCodigoBoletoAdmin(conn(), v.front().clave);
        EXPECT_EQ(otraVez.desenlace, DesenlaceCodigo::Hecho) << otraVez.error.toStdString();
        comprobarVenta(guardados(), vistos);

        // The audit of every race finds nothing altered.
        for (int r = 1; r <= kCarreras; ++r) {
            const ResultadoAuditoria a = AuditarCarrera(conn(), r, QStringLiteral("admin"), QTime(18, 0));
            EXPECT_EQ(a.desenlace, Desenlace::Hecho) << a.error.toStdString();
            EXPECT_TRUE(a.alterados.empty()) << r << ": " << a.alterados.size() << " altered";
        }
        if (HasFailure())
            return;
    }
    // The runs stored seals holding every byte value.
    EXPECT_EQ(vistos.size(), 256);
}

}  // namespace

// The demo's own road under its own key: a pick 3 of LA RINCONADA races 1
// to 3 (opened on race 1 by the administrator, then through the clerk's
// sale) and an exacta of race 1 sold at centre 1, the results entered as the
// panels read them, and both tickets cashed at the clerk's window.
class SellosDemoTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("sellos_demo", true); }
    void SetUp() override
    {
        tdb->useAsCentral();
        testing_support::SesionTaquilla(conn());
        hoy = scalar(QStringLiteral("SELECT fecha FROM configuracion")).toDate();
    }

    // A ticket of the game sold at the clerk's window, 2 a play.
    CodigoBoleto vender(const exoticas::Juego& j, const std::vector<std::vector<int>>& filas,
                        const std::vector<std::vector<int>>& piernas = {})
    {
        return VenderJugada(conn(), {&j, hoy, 1, 1, static_cast<int>(id_ch_actual), id_usuario_actual.toLongLong(),
                             Monto::Unidades(2)},
                            filas, piernas);
    }

    // Looked up and paid at the clerk's window: the prize paid.
    Monto cobrar(const CodigoBoleto& codigo)
    {
        const RespuestaCobro r = BuscarBoletoCobro(conn(), codigo.texto, id_ch_actual, id_usuario_actual);
        EXPECT_EQ(r.tipo, TipoRespuestaCobro::Pagable) << r.mensaje.toStdString();
        EXPECT_EQ(r.mensaje, TextosCobro::Ganador);
        if (r.tipo != TipoRespuestaCobro::Pagable)
            return Monto();
        const ResultadoPago p = PagarBoleto(conn(), r.boleto, id_ch_actual, id_usuario_actual, NuevoTokenCobro());
        EXPECT_EQ(p.desenlace, DesenlacePago::Pagado) << p.error.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT estatus FROM ma_exoticas WHERE nu_boleto = ?"), {codigo.numero}),
                  Codigo(EstadoBoleto::GanadorPagado));
        return r.boleto.cobrado;
    }

    QDate hoy;
    FixedCipher cifra{kClaveDemo, kDesplazamientoDemo};
};

TEST_F(SellosDemoTest, APick3OfRacesOneToThreeAndAnExactaOfRaceOneAreSoldProcessedAndCashed)
{
    // The demo opens its picks from race 2: the administrator opens the
    // pick 3 on race 1 in the picks panel, then the clerk sells it through
    // the sale with its checks of the legs' flags: horses 1 and 2, 3, 5; 2
    // a play.
    EXPECT_GT(picks_results::FijarBanderasPick(conn(), picks_results::MiembroDePiernas(3), hoy, 1, {1}, true), 0);
    picks::GrillaPick g;
    g.piernas = 3;
    g.marcada[0][0] = g.marcada[0][1] = true;
    g.marcada[1][2] = true;
    g.marcada[2][4] = true;
    const exoticas::VentaHechaExotica venta =
        picks::VenderPick(conn(), picks::JuegoPick(3), {1, 2, Monto::Unidades(1), g},
                          {id_usuario_actual.toLongLong(), id_ch_actual, 1}, picks::MaxCombinacionesPorDefecto);
    ASSERT_EQ(venta.estado, exoticas::VentaHechaExotica::Estado::Vendido)
        << (venta.rechazo ? venta.rechazo->mensaje.toStdString() : venta.error.toStdString());
    const CodigoBoleto pick = venta.boleto.codigo;
    const CodigoBoleto exacta = vender(exoticas::Exacta(), {{1, 2}});

    // Race 1: 1 first, 2 second, 3 third; the exacta pays 25 per 2.
    for (int r = 1; r <= 3; ++r) {
        CasillasResultado cas;
        const int primero = r == 1 ? 1 : r == 2 ? 3 : 5;
        const int segundo = r == 1 ? 2 : 2, tercero = r == 1 ? 3 : r == 2 ? 1 : 3;
        const std::map<int, QString> tipeado = {
            {0, QString::number(r)},       {1, QString::number(primero)}, {2, QStringLiteral("4,2")},
            {3, QStringLiteral("2,5")},    {4, QStringLiteral("2,1")},    {5, QString::number(segundo)},
            {6, QStringLiteral("3,1")},    {7, QStringLiteral("2,2")},    {8, QString::number(tercero)},
            {9, QStringLiteral("2,3")}};
        for (const auto& [i, t] : tipeado)
            cas[i] = t;
        const Preparacion p = PrepararResultado(conn(), cas, QStringLiteral("LA RINCONADA"), QStringLiteral("TODOS"), {});
        ASSERT_FALSE(p.rechazo) << r << ": " << p.rechazo->mensaje.toStdString();
        const Procesado x = ProcesarResultado(conn(), p.resultado);
        ASSERT_FALSE(x.rechazo) << r << ": " << x.rechazo->mensaje.toStdString();
    }
    {
        EntradaExotica e;
        e.juego = JuegoExotico::Exacta;
        e.dividendo = QStringLiteral("25");
        e.base = QStringLiteral("2");
        e.hipodromo = QStringLiteral("LA RINCONADA");
        e.hipico = QStringLiteral("TODOS");
        e.casillas[0] = QStringLiteral("1");
        e.casillas[1] = QStringLiteral("1");
        e.casillas[5] = QStringLiteral("2");
        e.casillas[8] = QStringLiteral("3");
        const PreparacionExotica p = PrepararExotica(conn(), e, {});
        ASSERT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        const ProcesadoExotica x = ProcesarExotica(conn(), p.exotica);
        ASSERT_FALSE(x.rechazo) << x.rechazo->mensaje.toStdString();
    }
    {
        const picks_results::EntradaPick e = testing_support::EntradaPickTecleada(
            3, 1, 3, {{QStringLiteral("1")}, {QStringLiteral("3")}, {QStringLiteral("5")}}, QStringLiteral("60"),
            QStringLiteral("1"), QStringLiteral("LA RINCONADA"));
        const picks_results::PreparacionPick p = picks_results::PrepararPick(conn(), e, {});
        ASSERT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        const picks_results::ProcesadoPick x = picks_results::ProcesarPick(conn(), p.pick, 1);
        ASSERT_FALSE(x.rechazo) << x.rechazo->mensaje.toStdString();
    }

    // The exacta: 2 staked on one winning row at 12,5 per unit; the pick:
    // 4 staked on two rows, one alive, at 60 per unit.
    EXPECT_EQ(cobrar(exacta), Monto::Unidades(25));
    EXPECT_EQ(cobrar(pick), Monto::Unidades(120));
}
