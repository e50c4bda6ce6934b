// What the pick sale tests on the server share: a private database with the
// demo card and a card of its own, the session of a window clerk, and a
// sale without the window.
#pragma once

#include "core/ModuloDatos.h"
#include "sales_picks/VentaPick.h"
#include "support/FixtureBase.h"
#include "support/MontoPrueba.h"
#include "support/VentaPrueba.h"

#include <gtest/gtest.h>

namespace venta_pick {

inline const QString kPrueba = QStringLiteral("HIPODROMO PICK");
constexpr int kIdPrueba = 21;

// The card: races 1 to 10 and 12 of kPrueba, every pick flag open but
// ventap3 of race 4. Races 1 to 8: horses 1 to 22; race 7's horse 20
// scratched; race 8's horse 21 with its quota reached and 22 blocked;
// race 9 closed (22 horses); race 10 has 8 horses, race 12 three.
class VentaPickFixture : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("sales_picks", true);
        testing_support::insertRacetrack(conn(), kIdPrueba, kPrueba);
        const auto carrera = [](int numero, int caballos) {
            for (int h = 1; h <= caballos; ++h)
                testing_support::insertRaceRow(conn(), {.fecha = testing_support::BusinessDate,
                                                        .carrera = numero,
                                                        .nu_caballo = h,
                                                        .caballo = QStringLiteral("PICK %1-%2").arg(numero).arg(h),
                                                        .id_hipodromo = kIdPrueba});
        };
        for (int r = 1; r <= 9; ++r)
            carrera(r, 22);
        carrera(10, 8);
        carrera(12, 3);
    }

    void SetUp() override
    {
        tdb->useAsCentral();
        exec(QStringLiteral("update configuracion_datos set fecha = CURDATE(), dias = 3, impresion_datos = 1, "
                            "funtdolar = 1"));
        reponerCarta();
        testing_support::SesionTaquilla(conn());
    }

    // The card's scratch, quota, block, closed race and pick flags as
    // described.
    static void reponerCarta()
    {
        exec(QStringLiteral("update carreras set retirado = (carrera = 7 and nu_caballo = 20), "
                            "estado = case when carrera = 8 and nu_caballo = 21 then 2 "
                            "when carrera = 8 and nu_caballo = 22 then 1 else 0 end, venta = (carrera <> 9), "
                            "ventap2 = 1, ventap3 = (carrera <> 4), ventap4 = 1, ventap5 = 1, ventap6 = 1 "
                            "where id_hipodromo = ?"),
             {kIdPrueba});
    }

    void TearDown() override
    {
        imprimir_ticket = 0;
        puerto_impresion.clear();
        exec(QStringLiteral("DROP TRIGGER IF EXISTS tr_falla_pick"));
        exec(QStringLiteral("delete from ma_exoticas"));
        for (int n = 2; n <= 6; ++n)
            exec(QStringLiteral("delete from ma_pks%1").arg(n));
    }

    static qlonglong boletos() { return count(QStringLiteral("select count(*) from ma_exoticas")); }
    static qlonglong combinaciones()
    {
        return count(QStringLiteral("select (select count(*) from ma_pks2) + (select count(*) from ma_pks3) + "
                                    "(select count(*) from ma_pks4) + (select count(*) from ma_pks5) + "
                                    "(select count(*) from ma_pks6)"));
    }

    // A grid from the horse lists of its legs.
    static picks::GrillaPick G(std::vector<std::vector<int>> piernas)
    {
        picks::GrillaPick g;
        g.piernas = static_cast<int>(piernas.size());
        for (std::size_t k = 0; k < piernas.size(); ++k)
            for (int h : piernas[k])
                g.marcada[k][h - 1] = true;
        return g;
    }

    // A sale of the clerk on a connection, without the window.
    static exoticas::VentaHechaExotica vender(const db::ConnectionPtr& c, const picks::GrillaPick& g,
                                              int carrera = 1, double cantidad = 1, double precio = 1,
                                              int hipodromo = kIdPrueba,
                                              qlonglong tope = picks::MaxCombinacionesPorDefecto)
    {
        exoticas::VendedorExotico v;
        v.id_usuario = id_usuario_actual.toLongLong();
        v.id_ch = id_ch_actual;
        v.idhipodromo = hipodromo;
        return picks::VenderPick(c, picks::JuegoPick(g.piernas), {carrera, cantidad, M(precio), g}, v, tope);
    }

    // The combination rows of a ticket, in key order.
    static std::vector<exoticas::FilaCombinacion> filasGuardadas(int piernas, qlonglong codigo)
    {
        const db::RecordsetPtr rs =
            rows(QStringLiteral("select * from ma_pks%1 where nu_boleto = ? order by id_sf").arg(piernas), {codigo});
        std::vector<exoticas::FilaCombinacion> out;
        for (; !rs->eof(); rs->moveNext()) {
            exoticas::FilaCombinacion f{};
            for (int k = 0; k < piernas; ++k)
                f[k] = rs->field(QStringLiteral("c%1").arg(k + 1)).toInt();
            out.push_back(f);
        }
        return out;
    }

    testing_support::FixedCipher cifrado;
};

}  // namespace venta_pick
