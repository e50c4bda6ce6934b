// What the results tests share: a private database with the demo rows and
// four racetracks of their own that run race 5 with horses 1 to 8 (6
// scratched) on a business date that is not today: PRUEBA NORTE and PRUEBA
// ESTE of class 7 (win capped at 20; place and show caps 0, no limit),
// PRUEBA SUR of class 8, which has no caps row, and PRUEBA OESTE of class 9,
// whose three caps all differ (win 20, place 7, show 3); tickets sealed as the sale
// seals them; the administration window with the results panel.
#pragma once

#include "core/ModuloDatos.h"
#include "racecontrol/Form_Admin_Win.h"
#include "results/MarcoResultados.h"
#include "results/RegistroResultados.h"
#include "results/Resultados.h"
#include "tickets/Boletos.h"
#include "tickets/Sellos.h"
#include "support/FixedCipher.h"
#include "support/FixtureBase.h"
#include "support/Rows.h"
#include "support/Controles.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <memory>

// Amounts in failure messages as their text.
inline void PrintTo(const Monto& m, std::ostream* os) { *os << m.textoSQL().toStdString(); }

namespace resultados {

inline const QString kNorte = QStringLiteral("PRUEBA NORTE");
inline const QString kSur = QStringLiteral("PRUEBA SUR");
inline const QString kEste = QStringLiteral("PRUEBA ESTE");
inline const QString kOeste = QStringLiteral("PRUEBA OESTE");
constexpr int kIdNorte = 60;
constexpr int kIdSur = 61;
constexpr int kIdEste = 62;
constexpr int kIdOeste = 63;
constexpr int kCarrera = 5;
inline const QDate kFecha(2024, 3, 9);

inline Monto M(const char* t) { return *Monto::DeTexto(QString::fromLatin1(t)); }

// A ticket as the tests set it up.
struct Boleto {
    int id_ch = 1;
    int caballo = 1;
    const char* win = "0";
    const char* place = "0";
    const char* showj = "0";
    EstadoBoleto estatus = EstadoBoleto::Vendido;
    const char* cobrado = "0";
    int id_hipodromo = kIdNorte;
};

class ResultadosFixture : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("results", true);
        testing_support::insertRacetrack(conn(), kIdNorte, kNorte, 1, 7);
        testing_support::insertRacetrack(conn(), kIdSur, kSur, 1, 8);
        testing_support::insertRacetrack(conn(), kIdEste, kEste, 1, 7);
        testing_support::insertRacetrack(conn(), kIdOeste, kOeste, 1, 9);
        conn()->execute(QStringLiteral("insert into hipodromos_reglas (id_clase, clase, win, place, showj) "
                                       "values (7, 'PRUEBA', 20, 0, 0), (9, 'PRUEBA TOPES', 20, 7, 3)"));
        BorrarExtensionesAdmin();
        RegistrarResultados();
    }
    static void TearDownTestSuite()
    {
        BorrarExtensionesAdmin();
        DatabaseFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        tdb->useAsCentral();
        exec(QStringLiteral("delete from ma_principal"));
        exec(QStringLiteral("delete from carreras where id_hipodromo in (?, ?, ?, ?)"),
             {kIdNorte, kIdSur, kIdEste, kIdOeste});
        exec(QStringLiteral("update configuracion set fecha=?, funtdolar=0"), {kFecha});
        for (int id : {kIdNorte, kIdSur, kIdEste, kIdOeste})
            for (int n = 1; n <= 8; ++n)
                testing_support::insertRaceRow(
                    conn(), {.fecha = kFecha, .carrera = kCarrera, .nu_caballo = n,
                             .caballo = QStringLiteral("CABALLO %1").arg(n), .id_hipodromo = id,
                             .retirado = n == 6 ? Codigo(EstadoRetiro::Retirado) : Codigo(EstadoRetiro::Corre)});
    }

    void TearDown() override
    {
        w.reset();
        QApplication::processEvents();
    }

    // A ticket of race 5 on the business date, with its code and sale
    // seals; returns its key.
    static qlonglong boleto(const Boleto& b)
    {
        const qlonglong numero =
            conn()->query(QStringLiteral("SELECT NEXT VALUE FOR seq_ma_principal"))->field(0).toLongLong();
        const QString codigo = QStringLiteral("10309%1").arg(numero);
        const Monto monto = M(b.win) + M(b.place) + M(b.showj);
        const SellosVenta s = SellarBoleto(codigo, b.caballo, monto, kCarrera, b.id_ch);
        conn()->execute(
            QStringLiteral("insert into ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, "
                           "hora, fecha, estatus, nu_boleto, cobrado, llave, llave2, llave5, llave6, id_hipodromo) "
                           "values (?, ?, ?, ?, ?, ?, 1, ?, '12:00:00', ?, ?, ?, ?, %1, %1, %1, %1, ?)")
                .arg(SelloSQL),
            {numero, kCarrera, b.caballo, QString::fromLatin1(b.win), QString::fromLatin1(b.place),
             QString::fromLatin1(b.showj), b.id_ch, kFecha, Codigo(b.estatus), codigo.toLongLong(),
             QString::fromLatin1(b.cobrado), ParamSello(s.llave1), ParamSello(s.llave2), ParamSello(s.llave5),
             ParamSello(b.estatus == EstadoBoleto::Vendido ? QByteArrayLiteral("0") : QByteArrayLiteral("ANTES")),
             b.id_hipodromo});
        return numero;
    }

    using Fila = testing_support::TicketResult;
    static Fila fila(qlonglong numero)
    {
        return testing_support::readTicketResult(conn(), QStringLiteral("ma_principal"), QStringLiteral("numero"), numero);
    }

    // Everything a processing or reset may change, as one text.
    static QString foto()
    {
        QString t;
        const db::RecordsetPtr a = rows(QStringLiteral(
            "select numero, estatus, cobrado, hex(llave3), hex(llave4), hex(llave6) from ma_principal order by numero"));
        for (; !a->eof(); a->moveNext())
            for (int i = 0; i < 6; ++i)
                t += a->field(i).toString() + QLatin1Char('|');
        const db::RecordsetPtr c = rows(QStringLiteral("select * from carreras order by id_carrera"));
        for (; !c->eof(); c->moveNext())
            for (int i = 0; i < c->columnCount(); ++i)
                t += c->field(i).toString() + QLatin1Char('|');
        return t;
    }

    // The window, loaded, its timer stopped, the panel opened on a racetrack.
    MarcoResultados& abrir(const QString& hipodromo = kNorte)
    {
        w = std::make_unique<Form_Admin_Win>();
        w->Form_Load();
        testing_support::control<QTimer>(*w, QStringLiteral("Timer1"))->stop();
        MarcoResultados* m = MarcoResultados::De(*w);
        EXPECT_NE(m, nullptr);
        m->Bton_Procesar_Click();
        m->Combo_Hipodromo->setEditText(hipodromo);
        return *m;
    }

    // The usual result: 4 first with 7 in a dead heat, 2 second, 3 third.
    static std::map<int, QString> llegada()
    {
        return {{0, QStringLiteral("5")},     {1, QStringLiteral("4")},    {2, QStringLiteral("6.40")},
                {3, QStringLiteral("4,45")},  {4, QStringLiteral("3")},    {11, QStringLiteral("7")},
                {12, QStringLiteral("8,00")}, {13, QStringLiteral("5")},   {14, QStringLiteral("2,10")},
                {5, QStringLiteral("2")},     {6, QStringLiteral("3,33")}, {7, QStringLiteral("2,5")},
                {8, QStringLiteral("3")},     {9, QStringLiteral("2,2")}};
    }
    static void teclear(MarcoResultados& m, const std::map<int, QString>& casillas)
    {
        for (QLineEdit* t : m.Text_Datos)
            t->clear();
        for (const auto& [i, texto] : casillas)
            m.Text_Datos[i]->setText(texto);
    }
    static CasillasResultado casillas(const std::map<int, QString>& c)
    {
        CasillasResultado r;
        for (const auto& [i, texto] : c)
            r[i] = texto;
        return r;
    }

    testing_support::FixedCipher cifra;
    std::unique_ptr<Form_Admin_Win> w;
};

}  // namespace resultados
