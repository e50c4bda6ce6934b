// What "Limpiar Carrera" leaves of the refunds: a scratch's refunds stand
// through every reset and stay payable; a processing's refunds are taken
// back with their mark, so a later scratch's refund of the same ticket
// stands through the next reset. Every ticket is checked right after each
// step of a sequence (scratch, processing, reset), then cashed at a window.
#include "ExoticasComun.h"

#include "cashier/Cobro.h"
#include "racecontrol/RetiroCaballo.h"
#include "results/LimpiezaCarrera.h"

#include <optional>
#include <string>
#include <vector>

using namespace resultados;
namespace T = TextosResultados;

namespace {

constexpr int kSegundoRetirado = 8;

// A step of the sequence.
enum class Paso { Retirar6, Retirar8, Procesar, Limpiar };

const char* nombre(Paso p)
{
    switch (p) {
    case Paso::Retirar6:
        return "scratch of horse 6";
    case Paso::Retirar8:
        return "scratch of horse 8";
    case Paso::Procesar:
        return "processing";
    case Paso::Limpiar:
        return "reset";
    }
    return "?";
}

// A ticket's state as text: "status amount mark", the mark "R" when the
// refund is a processing's (reembolso_resultado 1), "-" otherwise.
struct Estado {
    EstadoBoleto estatus;
    const char* cobrado;
    bool deProcesamiento = false;
    std::string texto() const
    {
        return std::to_string(Codigo(estatus)) + " " + cobrado + (deProcesamiento ? " R" : " -");
    }
};
const Estado kVendido{EstadoBoleto::Vendido, "0.00"};

// A ticket of the race and its state after each step: an exotic ticket of
// the game with its combinations (2.00 each), or (no game) a win ticket of
// 3.00 on the horse.
struct Caso {
    const char* nombre;
    std::optional<JuegoExotico> juego;
    std::vector<std::vector<int>> filas;
    std::vector<Estado> tras;
};

class LimpiezaReembolsosTest : public ExoticasFixture {
protected:
    void SetUp() override
    {
        ExoticasFixture::SetUp();
        SinResultado();
        const db::RecordsetPtr c = rows(
            QStringLiteral("select valor_ganador, exacta_cantcab, trifecta_cantcab, super_cantcab from configuracion"));
        configuracion_ = {c->field(0).toString(), c->field(1).toString(), c->field(2).toString(),
                          c->field(3).toString()};
    }
    void TearDown() override
    {
        exec(QStringLiteral("update configuracion_datos set valor_ganador=?, exacta_cantcab=?, trifecta_cantcab=?, "
                             "super_cantcab=?"),
             {configuracion_[0], configuracion_[1], configuracion_[2], configuracion_[3]});
        ExoticasFixture::TearDown();
    }

    // The least runners of the exacta and the superfecta (8 race in all).
    static void minimos(int exacta, int superfecta)
    {
        exec(QStringLiteral("update configuracion_datos set valor_ganador=1, exacta_cantcab=?, trifecta_cantcab=2, "
                            "super_cantcab=?"),
             {exacta, superfecta});
    }

    static CarreraAdmin carrera() { return {kCarrera, kFecha, kIdNorte}; }

    // Win/place/show and the exacta processed through the panel: 4 first,
    // 2 second, 3 third, 5 fourth; the exacta pays 10 per unit.
    void procesar(MarcoResultados& m)
    {
        teclear(m, {{0, "5"}, {1, "4"}, {2, "6.40"}, {3, "4,45"}, {4, "3"}, {5, "2"}, {6, "3,33"}, {7, "2,5"},
                    {8, "3"}, {9, "2,2"}, {10, "5"}});
        d.clear();
        d.answer(ui::Answer::Yes);
        m.Boton_procesar_Click();
        ASSERT_EQ(d.messages().back().text, T::Procesada) << d.summary().toStdString();
        m.Text_divExoticas[0]->setText(QStringLiteral("10"));
        m.Combo_Factor[0]->setEditText(QStringLiteral("1"));
        d.clear();
        d.answer(ui::Answer::Yes);
        pulsar(m, JuegoExotico::Exacta);
        ASSERT_EQ(d.messages().back().text, ConfirmacionExotica(JuegoExotico::Exacta)) << d.summary().toStdString();
    }

    void limpiar(MarcoResultados& m)
    {
        d.clear();
        d.answer(ui::Answer::Yes);
        m.BtnLimpiar_Click();
        ASSERT_EQ(d.messages().back().text, T::Limpiada) << d.summary().toStdString();
        EXPECT_TRUE(CarreraSinResultados(conn(), carrera()));
    }

    static Estado leido(const Caso& c, qlonglong codigo, std::string& cobrado)
    {
        const db::RecordsetPtr rs =
            c.juego ? rows(QStringLiteral("select estatus, cobrado, reembolso_resultado from ma_exoticas "
                                          "where nu_boleto=?"),
                           {codigo})
                    : rows(QStringLiteral("select estatus, cobrado, 0 from ma_principal where nu_boleto=?"), {codigo});
        if (rs->eof())
            return {EstadoBoleto::Anulado, "missing"};
        cobrado = Monto::DeCampo(rs->field(1)).textoSQL().toStdString();
        return {static_cast<EstadoBoleto>(rs->field(0).toInt()), cobrado.c_str(), rs->field(2).toInt() != 0};
    }

    // Runs the steps, checking every ticket right after each; then cashes
    // each ticket at a window as its last state says: a refund or a prize
    // is paid once, a sold ticket is no winner.
    void seguir(const std::vector<Paso>& pasos, const std::vector<Caso>& casos)
    {
        std::vector<qlonglong> codigos;
        for (const Caso& c : casos) {
            ASSERT_EQ(c.tras.size(), pasos.size()) << c.nombre;
            codigos.push_back(c.juego ? exotica(*c.juego, c.filas)
                                      : scalar(QStringLiteral("select nu_boleto from ma_principal where numero=?"),
                                               {boleto({.caballo = c.filas[0][0], .win = "3"})})
                                            .toLongLong());
        }
        MarcoResultados& m = abrir();
        for (size_t p = 0; p < pasos.size(); ++p) {
            SCOPED_TRACE("after step " + std::to_string(p + 1) + ", the " + nombre(pasos[p]));
            switch (pasos[p]) {
            case Paso::Retirar6:
                ASSERT_EQ(RetirarCaballo(conn(), carrera(), kRetirado), ResultadoRetiro::Hecho);
                break;
            case Paso::Retirar8:
                ASSERT_EQ(RetirarCaballo(conn(), carrera(), kSegundoRetirado), ResultadoRetiro::Hecho);
                break;
            case Paso::Procesar:
                procesar(m);
                break;
            case Paso::Limpiar:
                limpiar(m);
                break;
            }
            if (HasFatalFailure())
                return;
            for (size_t i = 0; i < casos.size(); ++i) {
                std::string cobrado;
                EXPECT_EQ(leido(casos[i], codigos[i], cobrado).texto(), casos[i].tras[p].texto()) << casos[i].nombre;
            }
        }
        for (size_t i = 0; i < casos.size(); ++i) {
            SCOPED_TRACE(std::string("cashing the ") + casos[i].nombre);
            const Estado& fin = casos[i].tras.back();
            const RespuestaCobro r =
                BuscarBoletoCobro(conn(), QString::number(codigos[i]), 1, QStringLiteral("1"));
            if (fin.estatus == EstadoBoleto::Vendido) {
                EXPECT_EQ(r.mensaje, TextosCobro::NoGanador);
                continue;
            }
            EXPECT_EQ(r.mensaje, fin.estatus == EstadoBoleto::GanadorPorPagar ? TextosCobro::Ganador
                                                                              : TextosCobro::Retirado);
            if (r.tipo != TipoRespuestaCobro::Pagable)
                continue;
            EXPECT_EQ(r.boleto.cobrado.textoSQL().toStdString(), fin.cobrado);
            const ResultadoPago pago = PagarBoleto(conn(), r.boleto, 1, QStringLiteral("1"), NuevoTokenCobro());
            EXPECT_EQ(pago.desenlace, DesenlacePago::Pagado) << pago.error.toStdString();
            EXPECT_EQ(BuscarBoletoCobro(conn(), QString::number(codigos[i]), 1, QStringLiteral("1")).mensaje,
                      TextosCobro::YaPagado);
        }
    }

    // The configuration values the tests change, as they were.
    QStringList configuracion_;
};

// Horse 6 scratched (7 run: the superfecta, which needs 8, is refunded
// whole), the race processed, reset, processed again and reset again: the
// scratch's refunds never change; what the processings wrote goes each
// time.
TEST_F(LimpiezaReembolsosTest, AScratchsRefundsStandThroughEveryResetAndArePaid)
{
    minimos(4, 8);
    const Estado refundOfTwo{EstadoBoleto::ReembolsoPorPagar, "2.00"};
    const Estado processingRefund{EstadoBoleto::ReembolsoPorPagar, "2.00", true};
    const Estado prize{EstadoBoleto::GanadorPorPagar, "20.00"};
    const Estado winRefund{EstadoBoleto::ReembolsoPorPagar, "3.00"};
    //                         scratch 6      process           reset         process           reset
    seguir({Paso::Retirar6, Paso::Procesar, Paso::Limpiar, Paso::Procesar, Paso::Limpiar},
           {{"exacta of one combination with the scratched horse", JuegoExotico::Exacta, {{6, 1}},
             {refundOfTwo, refundOfTwo, refundOfTwo, refundOfTwo, refundOfTwo}},
            {"superfecta refunded whole for too few runners", JuegoExotico::Superfecta, {{1, 2, 3, 4}},
             {refundOfTwo, refundOfTwo, refundOfTwo, refundOfTwo, refundOfTwo}},
            {"win ticket on the scratched horse", std::nullopt, {{6}},
             {winRefund, winRefund, winRefund, winRefund, winRefund}},
            {"exacta winner", JuegoExotico::Exacta, {{4, 2}}, {kVendido, prize, kVendido, prize, kVendido}},
            {"exacta with a scratched row and a loser", JuegoExotico::Exacta, {{6, 2}, {1, 3}},
             {kVendido, processingRefund, kVendido, processingRefund, kVendido}}});
}

// The exacta needs 7 runners. Horse 6 scratched (7 run), the race
// processed (a refund of a scratched row), reset; horse 8 scratched (6 run:
// every exacta ticket still sold is refunded whole by the scratch); reset
// again: the scratch's refunds stand, whatever an earlier processing had
// refunded on the same ticket.
TEST_F(LimpiezaReembolsosTest, ARefundAProcessingMadeAndAResetTookBackIsNoLongerTakenForAProcessingsOne)
{
    minimos(7, 4);
    const Estado refundOfTwo{EstadoBoleto::ReembolsoPorPagar, "2.00"};
    //                         scratch 6      process          reset          scratch 8      reset
    seguir({Paso::Retirar6, Paso::Procesar, Paso::Limpiar, Paso::Retirar8, Paso::Limpiar},
           {{"exacta with a scratched row and a loser", JuegoExotico::Exacta, {{6, 2}, {1, 3}},
             {kVendido, {EstadoBoleto::ReembolsoPorPagar, "2.00", true}, kVendido,
              {EstadoBoleto::ReembolsoPorPagar, "4.00"}, {EstadoBoleto::ReembolsoPorPagar, "4.00"}}},
            {"exacta winner", JuegoExotico::Exacta, {{4, 2}},
             {kVendido, {EstadoBoleto::GanadorPorPagar, "20.00"}, kVendido, refundOfTwo, refundOfTwo}},
            {"exacta of one combination with the first scratched horse", JuegoExotico::Exacta, {{6, 1}},
             {refundOfTwo, refundOfTwo, refundOfTwo, refundOfTwo, refundOfTwo}}});
}

}  // namespace
