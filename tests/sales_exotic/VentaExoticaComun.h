// What the exotic sale tests on the server share: a private database with
// the demo card and a fixture race of its own, the session of a window
// clerk, and a sale without the window.
#pragma once

#include "core/ConfImpresora.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "sales/Form_Venta.h"
#include "sales_exotic/VentaExotica.h"
#include "support/FixtureBase.h"
#include "support/MontoPrueba.h"
#include "support/VentaPrueba.h"

#include <gtest/gtest.h>

namespace venta_exotica {

// The race rows hold only the id; the name goes in once, with the racetrack itself. The id has
// nothing to do with horse 20: one is compared with id_hipodromo, the other with nu_caballo.
inline const QString kPrueba = QStringLiteral("HIPODROMO EXOTICO");
constexpr int kIdPrueba = 20;

// The fixture race: race 1 of kPrueba with horses 1 to 22 running, but
// horse 20 scratched, 21 with its quota reached and 22 blocked; race 2
// closed (8 horses); race 3 with 3 horses.
class VentaExoticaFixture : public testing_support::DialogFixture {
protected:
    // Runs once per suite, so the race rows outlive each test. SetUp puts back only the flags of
    // race 1; a test that changes race 2 or 3 has to undo it itself.
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("sales_exotic", true);
        testing_support::insertRacetrack(conn(), kIdPrueba, kPrueba);
        // Each special horse differs from a normal one in a single column: 20 has retirado 1 and
        // estado 0, 21 has estado 2, 22 has estado 1. A refusal can therefore be traced to that
        // one column.
        for (int h = 1; h <= 22; ++h)
            testing_support::insertRaceRow(conn(), {.fecha = testing_support::BusinessDate,
                                                    .hora = QTime(18, 0),
                                                    .carrera = 1,
                                                    .nu_caballo = h,
                                                    .caballo = QStringLiteral("CABALLO %1").arg(h),
                                                    .id_hipodromo = kIdPrueba,
                                                    .retirado = h == 20 ? 1 : 0,
                                                    .estado = h == 21 ? 2 : h == 22 ? 1 : 0});
        for (int h = 1; h <= 8; ++h)
            testing_support::insertRaceRow(conn(), {.fecha = testing_support::BusinessDate,
                                                    .carrera = 2,
                                                    .nu_caballo = h,
                                                    .caballo = QStringLiteral("CERRADO %1").arg(h),
                                                    .id_hipodromo = kIdPrueba,
                                                    .venta = 0});
        // Three runners are one fewer than the super_cantcab of 4 that SetUp writes, yet enough
        // for an exacta, so the same race also serves to play a horse that does not run.
        for (int h = 1; h <= 3; ++h)
            testing_support::insertRaceRow(conn(), {.fecha = testing_support::BusinessDate,
                                                    .carrera = 3,
                                                    .nu_caballo = h,
                                                    .caballo = QStringLiteral("CORTO %1").arg(h),
                                                    .id_hipodromo = kIdPrueba});
    }

    // Brings the settings, the race 1 flags and the session back to a known state, so a test may
    // leave them changed even when it stops halfway.
    void SetUp() override
    {
        tdb->useAsCentral();
        exec(QStringLiteral("update configuracion_datos set fecha = CURDATE(), dias = 3, impresion_datos = 1, "
                            "funtdolar = 1, exacta_cantcab = 2, trifecta_cantcab = 3, super_cantcab = 4"));
        // The comparison nu_caballo = 20 yields 1 or 0 in SQL, so one statement both scratches
        // horse 20 and clears any scratch a test left on the other 21.
        exec(QStringLiteral("update carreras set retirado = (nu_caballo = 20), estado = case nu_caballo when 21 then 2 "
                            "when 22 then 1 else 0 end, venta = 1 where id_hipodromo = ? and carrera = 1"),
             {kIdPrueba});
        testing_support::SesionTaquilla(conn());
    }

    void TearDown() override
    {
        imprimir_ticket = 0;
        puerto_impresion.clear();
        // Matters when a test stops before its own DROP: the trigger would go on refusing rows in
        // the tests after it. IF EXISTS covers the tests that never create it.
        exec(QStringLiteral("DROP TRIGGER IF EXISTS tr_falla_exotica"));
        // The counts below take whole tables, so each test has to start with them empty. Deleting
        // rows does not rewind the key sequence: keys keep rising from test to test, and no test
        // may expect a fixed one.
        for (const char* t : {"ma_exoticas", "ma_exactas_det", "ma_trifecta_det", "ma_sf_det"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
    }

    static qlonglong boletos() { return count(QStringLiteral("select count(*) from ma_exoticas")); }
    static qlonglong combinaciones()
    {
        return count(QStringLiteral("select (select count(*) from ma_exactas_det) + (select count(*) from "
                                    "ma_trifecta_det) + (select count(*) from ma_sf_det)"));
    }

    // A grid from the horse lists of its columns.
    static exoticas::Grilla G(const exoticas::Juego& j, std::vector<std::vector<int>> columnas)
    {
        exoticas::Grilla g;
        // The width comes from the game, not from the number of lists. Horses are numbered from 1
        // and marks from 0, so horse 22 sets index 21; callers pass horses from 1 and at most one
        // list per position.
        g.posiciones = j.posiciones;
        for (std::size_t p = 0; p < columnas.size(); ++p)
            for (int h : columnas[p])
                g.marcada[p][h - 1] = true;
        return g;
    }
    static exoticas::Grilla Caja(const exoticas::Juego& j, std::vector<int> caballos)
    {
        // A box is the same list in every column: Caja(Trifecta(), {1, 2}) marks 1 and 2 in all
        // three.
        return G(j, std::vector<std::vector<int>>(j.posiciones, caballos));
    }

    // A sale of the clerk on a connection, without the window.
    static exoticas::VentaHechaExotica vender(const db::ConnectionPtr& c, const exoticas::Juego& j,
                                              const exoticas::Grilla& g, int carrera = 1, double cantidad = 1,
                                              double precio = 1, int hipodromo = kIdPrueba)
    {
        // The seller is read from the session globals at the moment of the call, so SetUp must
        // have opened the session first.
        exoticas::VendedorExotico v;
        v.id_usuario = id_usuario_actual.toLongLong();
        v.id_ch = id_ch_actual;
        v.idhipodromo = hipodromo;
        return exoticas::VenderExotica(c, j, {carrera, cantidad, M(precio), g}, v);
    }

    testing_support::FixedCipher cifrado;
};

}  // namespace venta_exotica
