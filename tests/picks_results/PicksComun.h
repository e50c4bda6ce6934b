// What the pick result tests share: a private database with the demo rows
// and two racetracks of their own running races 3 to 5 (horses 1 to 8,
// horse 6 scratched in race 4) on a business date that is not today:
// PRUEBA NORTE of class 7 (pick caps 50) and PRUEBA SUR of class 8, without
// caps row; pick 3 tickets stored as the sale stores them (code, seals) with
// their combination rows; the administration window with both panels.
#pragma once

#include "core/ModuloDatos.h"
#include "picks_results/PanelPicks.h"
#include "picks_results/ResultadosPicks.h"
#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"
#include "results/RegistroResultados.h"
#include "tickets/Boletos.h"
#include "tickets/Sellos.h"
#include "sales_exotic/VentaExotica.h"
#include "sales_picks/Picks.h"
#include "support/BoletosExoticosPrueba.h"
#include "support/Cortes.h"
#include "support/EntradaPick.h"
#include "support/FixedCipher.h"
#include "support/FixtureBase.h"
#include "support/Rows.h"
#include "support/Controles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <ostream>

// Sets up what the pick tests run on: one database per suite and, before each test, empty ticket
// and combination tables, fresh races, a fixed business date and caps put back to 50. Tests store
// tickets with pick, type a result with entrada, send it with pulsar or undo it with limpiar, then
// read the effect through boleto, ver or foto. Both pulsar and limpiar prepare first and process
// second, because the second step takes what the first built. PrintTo stays outside the namespace
// so that gtest finds it by argument lookup and prints a differing amount readably.
inline void PrintTo(const Monto& m, std::ostream* os) { *os << m.textoSQL().toStdString(); }

namespace pruebas_picks {

using namespace picks_results;

inline const QString kNorte = QStringLiteral("PRUEBA NORTE");
inline const QString kSur = QStringLiteral("PRUEBA SUR");
constexpr int kIdNorte = 60;
constexpr int kIdSur = 61;
// First race of the stored picks, so leg k runs in race 3 + k - 1: a pick 3 ends in race 5 and a
// pick 6 in race 8.
constexpr int kPrimera = 3;
constexpr int kRetirado = 6;  // scratched in race 4
// SetUp writes this date to configuracion, and races and tickets carry it too, so the results do
// not depend on the day the tests run.
inline const QDate kFecha(2024, 3, 9);
inline const std::vector<CentroHipico> kCentros = {{QStringLiteral("CENTRO UNO"), 1}, {QStringLiteral("CENTRO DOS"), 2}};

// The text must parse as an amount, since the result is dereferenced at once; meant for literals
// such as "3.33".
inline Monto M(const char* t) { return *Monto::DeTexto(QString::fromLatin1(t)); }

// A combination row: the horses of the legs and its scratch marks.
struct Fila {
    // Needs at least one horse per leg, because pick reads c[0] to c[piernas - 1].
    std::vector<int> c;
    // May be shorter than the legs: pick stores 0 for the rest. {0, 1, 0} marks leg 2 as
    // scratched.
    std::vector<int> ret = {};
};

// The database and its two racetracks last for the suite, while tickets, races and caps are
// rebuilt for each test. A test that changes another table, such as juegos, has to put it back
// itself.
class PicksFixture : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("picks_results", true);
        testing_support::insertRacetrack(conn(), kIdNorte, kNorte, 1, 7);
        testing_support::insertRacetrack(conn(), kIdSur, kSur, 1, 8);
        // Only class 7 gets caps, which leaves the racetrack of class 8 for the refusal that asks
        // for them.
        conn()->execute(QStringLiteral("insert into hipodromos_reglas (id_clase, clase, pick2, pick3, pick4, pick5, pick6) "
                                       "values (7, 'PRUEBA', 50, 50, 50, 50, 50)"));
        // Emptied before registering, so that extensions left by an earlier suite in the same
        // process do not add to these two.
        BorrarExtensionesAdmin();
        RegistrarResultados();
        RegistrarResultadosPicks();
    }
    static void TearDownTestSuite()
    {
        BorrarExtensionesAdmin();
        DatabaseFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        tdb->useAsCentral();
        for (const char* t : {"ma_exoticas", "ma_pks2", "ma_pks3", "ma_pks4", "ma_pks5", "ma_pks6", "confirmaciones_piks"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        // Deletes by racetrack, so the demo rows of other racetracks stay.
        exec(QStringLiteral("delete from carreras where id_hipodromo in (?, ?)"), {kIdNorte, kIdSur});
        exec(QStringLiteral("update configuracion set fecha=?"), {kFecha});
        // Put back each time, so a test that changes a cap does not alter the prizes of the next
        // one.
        exec(QStringLiteral("update hipodromos_reglas set pick2=50, pick3=50, pick4=50, pick5=50, pick6=50 where id_clase=7"));
        // Races 3 to 8 let a pick of any size from 2 to 6 start in race 3.
        carreras({3, 4, 5, 6, 7, 8});
    }

    void TearDown() override
    {
        // The window is destroyed before events are processed, so nothing still queued is handled
        // with the window alive.
        w.reset();
        QApplication::processEvents();
    }

    static void carreras(const std::vector<int>& numeros, int id = kIdNorte)
    {
        // Eight rows per race, one per horse. Horse 6 is scratched in race 4 alone and still runs
        // in the others, so it is refused as a winner of leg 2 because of the race and not of its
        // number.
        for (int c : numeros)
            for (int n = 1; n <= 8; ++n)
                testing_support::insertRaceRow(
                    conn(), {.fecha = kFecha, .carrera = c, .nu_caballo = n,
                             .caballo = QStringLiteral("CABALLO %1").arg(n), .id_hipodromo = id,
                             .retirado = c == 4 && n == kRetirado ? Codigo(EstadoRetiro::Retirado)
                                                                  : Codigo(EstadoRetiro::Corre)});
    }

    // A pick ticket of `piernas` legs from race 3 as the sale stores it,
    // with its combination rows (aptas = rows unless given); returns its
    // code.
    static qlonglong pick(const std::vector<Fila>& filas, int id_ch = 1, EstadoBoleto estatus = EstadoBoleto::Vendido,
                          const char* cobrado = "0", const char* monto = "4", int piernas = 3, int aptas = -1,
                          db::ConnectionPtr cx = nullptr)
    {
        // Another connection can be passed; the number, the ticket and its rows then all go
        // through it.
        if (!cx)
            cx = conn();
        const exoticas::Juego& juego = picks::JuegoPick(piernas);
        exoticas::DatosBoletoExotico d;
        // The number comes from the sequence before the ticket is prepared, because
        // PrepararBoletoExotico receives it with the other data.
        d.numero = cx->query(QStringLiteral("SELECT NEXT VALUE FOR seq_ma_exoticas"))->field(0).toLongLong();
        d.juego = &juego;
        d.id_ch = id_ch;
        d.fecha = kFecha;
        d.hora = QTime(12, 0);
        d.jugada = QStringLiteral("J");
        d.monto = M(monto);
        d.factor = M("1");
        d.id_hipodromo = kIdNorte;
        d.carrera = kPrimera;
        d.cantidad = 1;
        d.id_usuario = 1;
        const exoticas::BoletoExotico b = exoticas::PrepararBoletoExotico(d);
        testing_support::InsertarBoletoExotico(cx, d, b);
        const QString tabla = QString::fromLatin1(juego.tabla);
        for (const Fila& f : filas) {
            QStringList cols = {QStringLiteral("id_hipodromo"), QStringLiteral("carrera_inicio"),
                                QStringLiteral("carrera_final"), QStringLiteral("monto"), QStringLiteral("fecha"),
                                QStringLiteral("nu_boleto"), QStringLiteral("id_ch"), QStringLiteral("aptas")};
            // The values follow the order of cols, and each leg below adds its horse and its mark
            // to both lists; a column added to one must be added to the other. With 3 legs that
            // makes 8 + 6 = 14 columns.
            db::Params v = {kIdNorte, kPrimera, kPrimera + piernas - 1, QString::fromLatin1(monto), kFecha,
                            b.codigo.numero, id_ch, aptas >= 0 ? aptas : static_cast<int>(filas.size())};
            for (int k = 0; k < piernas; ++k) {
                cols << QStringLiteral("c%1").arg(k + 1) << QStringLiteral("ret%1").arg(k + 1);
                v.push_back(f.c[k]);
                v.push_back(k < static_cast<int>(f.ret.size()) ? f.ret[k] : 0);
            }
            QStringList marcas;
            for (int i = 0; i < cols.size(); ++i)
                marcas << QStringLiteral("?");
            cx->execute(QStringLiteral("insert into %1 (%2) values (%3)").arg(tabla, cols.join(','), marcas.join(',')), v);
        }
        // The ticket is sold first and then moved to its status, so cobrado counts only for a
        // status other than Vendido. 'ANTES' is a recognisable seal: a test that still reads it
        // knows that the press did not rewrite the ticket.
        if (estatus != EstadoBoleto::Vendido)
            cx->execute(QStringLiteral("update ma_exoticas set estatus=?, cobrado=?, llave6='ANTES' where nu_boleto=?"),
                        {Codigo(estatus), QString::fromLatin1(cobrado), b.codigo.numero});
        return b.codigo.numero;
    }

    using Boleto = testing_support::TicketResult;
    static Boleto boleto(qlonglong codigo)
    {
        return testing_support::readTicketResult(conn(), QStringLiteral("ma_exoticas"), QStringLiteral("nu_boleto"), codigo);
    }

    // The ver marks of a ticket's rows in key order, "010".
    static QString ver(qlonglong codigo, int piernas = 3)
    {
        // Ordering by the key gives the marks in the order the rows were passed to pick, so the
        // first character belongs to the first row.
        const db::RecordsetPtr rs = rows(QStringLiteral("select ver from ma_pks%1 where nu_boleto=? order by id_sf").arg(piernas),
                                         {codigo});
        QString t;
        for (; !rs->eof(); rs->moveNext())
            t += rs->field(0).toString();
        return t;
    }

    // Everything a press or reset may change, as one text.
    static QString foto()
    {
        QString t;
        // Seals are read as hex because they are bytes. The log is only counted, since its rows
        // carry the hour and would differ between two equal presses. Marks and dividends are those
        // of pick 3 alone.
        for (const char* q : {"select nu_boleto, estatus, cobrado, hex(llave3), hex(llave4), hex(llave6) from ma_exoticas "
                              "order by nu_boleto",
                              "select id_sf, ver from ma_pks3 order by id_sf",
                              "select id_carrera, div_pick3, ventap3 from carreras order by id_carrera",
                              "select count(*) from confirmaciones_piks"}) {
            const db::RecordsetPtr a = rows(QString::fromLatin1(q));
            for (; !a->eof(); a->moveNext())
                for (int i = 0; i < a->columnCount(); ++i)
                    t += a->field(i).toString() + QLatin1Char('|');
        }
        return t;
    }

    // A pick 3 entry of races 3 to 5: legs as typed, dividend and base.
    static EntradaPick entrada(const std::vector<std::vector<QString>>& piernas, const QString& dividendo,
                               const QString& base = QStringLiteral("1"), const QString& hipico = QStringLiteral("TODOS"),
                               int n = 3, int inicio = kPrimera, int fin = -1)
    {
        // Without fin the last race is derived: 3 legs from race 3 give 3 + 3 - 1 = 5. Passing it
        // lets a test type a wrong one.
        return testing_support::EntradaPickTecleada(n, inicio, fin >= 0 ? fin : inicio + n - 1, piernas, dividendo,
                                                    base, kNorte, hipico);
    }

    // Prepares and processes; a refusal fails the test.
    static void pulsar(const EntradaPick& e, const db::ConnectionPtr& cx = conn())
    {
        // An ASSERT here leaves only this helper; the test goes on with the failure recorded.
        const PreparacionPick p = PrepararPick(cx, e, kCentros);
        ASSERT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        // User 7 is the one the log row is later expected to show.
        const ProcesadoPick r = ProcesarPick(cx, p.pick, 7);
        ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje.toStdString();
    }

    static void limpiar(int n = 3, const db::ConnectionPtr& cx = conn())
    {
        // Takes the same races as entrada does by default, so it resets the pick that pulsar has
        // just processed.
        const PreparacionLimpiezaPick p = PrepararLimpiezaPick(cx, n, QString::number(kPrimera),
                                                               QString::number(kPrimera + n - 1), kNorte);
        ASSERT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        ASSERT_EQ(LimpiarPick(cx, p.pick).desenlace, Desenlace::Hecho);
    }

    // The tables a press or a reset of the pick changes, copied to be put back.
    static testing_support::CopiaTablas copiaPick()
    {
        // The same four tables that foto reads, so a restored copy gives the same photo again.
        return testing_support::CopiaTablas(conn(), {QStringLiteral("ma_exoticas"), QStringLiteral("ma_pks3"),
                                                     QStringLiteral("carreras"), QStringLiteral("confirmaciones_piks")});
    }

    static db::ConnectionPtr otra()
    {
        // A session of its own, needed where one transaction must hold a lock while another waits
        // for it.
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    }

    // The window, loaded, its timer stopped, the picks panel open.
    PanelPicks& abrir(const QString& hipodromo = kNorte)
    {
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        // Stopped so that no tick changes the window between two steps of a test.
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        MarcoResultados* m = MarcoResultados::De(*w);
        // EXPECT and not ASSERT: gtest allows ASSERT only in functions that return void.
        EXPECT_NE(m, nullptr);
        m->Bton_Procesar_Click();
        // The racetrack is set before the picks panel is opened, so the panel finds it already
        // chosen.
        m->Combo_Hipodromo->setEditText(hipodromo);
        PanelPicks* p = PanelPicks::De(*w);
        EXPECT_NE(p, nullptr);
        p->Btn_Picks2_Click();
        return *p;
    }

    // Declared before w, so it outlives the window when the members are destroyed.
    testing_support::FixedCipher cifra;
    std::unique_ptr<Form_Admin_Win> w;
};

}  // namespace pruebas_picks
