// What the cashing and cancelling tests share: a suite database with the
// demo rows, the clerk taquilla1 of centre 1, and tickets sealed as the
// sales and the results seal them.
#pragma once

#include "cashier/Anulacion.h"
#include "cashier/Cobro.h"
#include "core/Ajustes.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/ListView.h"
#include "tickets/Boletos.h"
#include "tickets/Sellos.h"
#include "support/FixtureBase.h"
#include "support/VentaPrueba.h"

#include <ostream>

// Amounts in failure messages as their text.
inline void PrintTo(const Monto& m, std::ostream* os) { *os << m.textoSQL().toStdString(); }

namespace cajero {

// M(1250) is 12.50: amounts in these tests are whole hundredths, so no value passes through
// floating point.
inline Monto M(qlonglong centimos) { return Monto::Centimos(centimos); }

// The texts of a list view's rows, top to bottom.
inline std::vector<QStringList> FilasLista(const ui::ListView& l)
{
    std::vector<QStringList> r;
    for (int k = 0; k < l.rowCount(); ++k)
        r.push_back(l.rowTexts(k));
    return r;
}

// A ticket written by a test.
struct Boleto {
    // The table boleto() inserted into first. For an archived exotic it still says Exoticas, so a
    // test that wants the archive row names that table itself.
    TablaTicket tabla = TablaTicket::Principal;
    // Holds numero in ma_principal and id_exotica in the exotic tables; the archive row keeps the
    // same key.
    qlonglong clave = 0;
    QString codigo;
};

// How a test ticket is made; every seal is the sale's and the result's for
// these values, sealed for centre selloCentro (default: id_ch).
struct DatosBoleto {
    // As the tests use it: 0 sold, 1 winner to pay, 2 winner paid, 3 refund paid, 4 refund to pay.
    int estatus = 1;
    qlonglong cobradoCentimos = 2500;
    qlonglong montoCentimos = 1250;  // win (ma_principal) or monto
    qlonglong placeCentimos = 0;     // ma_principal only
    qlonglong showCentimos = 0;      // ma_principal only
    int id_juego = 0;                // 0: win/place/show; 2-9 exotic and pick
    int carrera = 2;
    int caballo = 5;
    int id_ch = 1;
    // Any negative value means the centre in id_ch.
    int selloCentro = -1;
    QString id_usuario;              // default: taquilla1
    // A negative value dates the ticket after the business date: -2 is two days ahead.
    int diasAntes = 0;               // the ticket's date, days before the business date
    bool archivo = false;            // an earlier-day exotic: monto 0 here, its row in the archive
    int estatusArchivo = 1;
};

class CajeroFixture : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("cajero", true); }

    void SetUp() override
    {
        tdb->useAsCentral();
        testing_support::SesionTaquilla(conn());
        // Emptied before each test, so a test can compare the count in cobros_boleto with an
        // absolute number.
        for (const char* t : {"ma_principal", "ma_exoticas", "ma_exoticas_ventaspasadas", "bitacora",
                              "bitacora_exoticas", "cobros_boleto", "ma_pks3", "ma_pks4", "ma_trifecta_det"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // The expiry cases rest on dias = 3: three days old is payable, four is not. With
        // funtdolar = 1 a changed amount is caught by its seal; with 0 it is let through.
        exec(QStringLiteral("UPDATE configuracion_datos SET dias = 3, funtdolar = 1"));
        exec(QStringLiteral("UPDATE carreras SET llegada1a = 0, div_win1a = 0, div_exacta = 0, div_trifecta = 0, "
                            "div_superfecta = 0, div_pick2 = 0, div_pick3 = 0, div_pick4 = 0, div_pick5 = 0, "
                            "div_pick6 = 0, venta = 1"));
        // The business date comes from configuracion, not from the clock, and every ticket date is
        // counted back from it.
        hoy = scalar(QStringLiteral("SELECT fecha FROM configuracion")).toDate();
        taquilla1 = id_usuario_actual;
        taquilla2 = scalar(QStringLiteral("SELECT id_usuario FROM usuarios WHERE usuario = 'taquilla2'")).toString();
    }

    Boleto boleto(DatosBoleto d)
    {
        // Static, so the count runs on across the tests of one process and no two tickets share a
        // key or a code, though the tables are emptied in between. The first key is 501.
        static qlonglong clave = 500;
        ++clave;
        if (d.id_usuario.isEmpty())
            d.id_usuario = taquilla1;
        const int centroSello = d.selloCentro < 0 ? d.id_ch : d.selloCentro;
        const QDate fecha = hoy.addDays(-d.diasAntes);
        Boleto b;
        b.clave = clave;
        const bool exotico = d.id_juego != 0;
        b.tabla = exotico ? TablaTicket::Exoticas : TablaTicket::Principal;
        // The code must exist before sealing, because SellarBoleto takes it as an input.
        b.codigo = GenerarCodigoBoleto(exotico ? PrefijoBoleto::Exoticas : PrefijoBoleto::Principal, fecha, clave).texto;
        // A win/place/show ticket seals its whole stake.
        const qlonglong sellado = d.archivo ? 0 : d.montoCentimos + (exotico ? 0 : d.placeCentimos + d.showCentimos);
        // An exotic seals its game where a win/place/show ticket seals its horse. With win 12.50,
        // place 2.00 and show 3.00 the sealed amount is 17.50. An archived exotic seals 0, which
        // agrees with the monto 0 left in ma_exoticas.
        const SellosVenta s = SellarBoleto(b.codigo, exotico ? d.id_juego : d.caballo, M(sellado), d.carrera, centroSello);
        // The result's seal is made only for status 1: from race and centre for an exotic, from
        // race and ticket date otherwise. Other statuses store a plain "0", so a refund to pay
        // carries no valid llave6.
        const QByteArray llave6 = d.estatus == 1 ? (exotico ? SelloCarreraCentro(d.carrera, centroSello)
                                                            : SelloCarreraFecha(d.carrera, fecha))
                                                 : QByteArray("0");
        const QString monto = M(d.archivo ? 0 : d.montoCentimos).textoSQL();
        if (!exotico) {
            // SelloSQL replaces the four %1, one for each seal, while the other values are plain
            // placeholders. The bound list must keep the order of the column list.
            exec(QStringLiteral("INSERT INTO ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, "
                                "id_ch, hora, fecha, estatus, nu_boleto, cobrado, llave, llave2, llave5, llave6, "
                                "id_hipodromo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '10:00:00', ?, ?, ?, ?, %1, %1, %1, %1, 1)")
                     .arg(SelloSQL),
                 {clave, d.carrera, d.caballo, monto, M(d.placeCentimos).textoSQL(), M(d.showCentimos).textoSQL(),
                  d.id_usuario.toLongLong(), d.id_ch, fecha, d.estatus,
                  b.codigo.toLongLong(), M(d.cobradoCentimos).textoSQL(), ParamSello(s.llave1), ParamSello(s.llave2),
                  ParamSello(s.llave5), ParamSello(llave6)});
        } else {
            exec(QStringLiteral("INSERT INTO ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, "
                                "id_hipodromo, carrera, llave1, llave2, llave5, llave6, nu_boleto, hora, cantidad, "
                                "id_usuario, factor, id_juego) VALUES (?, ?, ?, 'E: 1-2', ?, ?, ?, 1, ?, %1, %1, %1, %1, "
                                "?, '10:00:00', 1, ?, 1, ?)")
                     .arg(SelloSQL),
                 {clave, d.id_ch, fecha, monto, M(d.cobradoCentimos).textoSQL(), d.estatus, d.carrera,
                  ParamSello(s.llave1), ParamSello(s.llave2), ParamSello(s.llave5), ParamSello(llave6),
                  b.codigo.toLongLong(), d.id_usuario.toLongLong(), d.id_juego});
            // SELECT * needs both tables to have the same columns in the same order. The copy
            // arrives with monto 0, so the update gives it the real stake and its own status; its
            // seals still cover the amount 0, and the row in ma_exoticas keeps d.estatus.
            if (d.archivo) {
                exec(QStringLiteral("INSERT INTO ma_exoticas_ventaspasadas SELECT * FROM ma_exoticas WHERE id_exotica = ?"),
                     {clave});
                exec(QStringLiteral("UPDATE ma_exoticas_ventaspasadas SET estatus = ?, monto = ? WHERE id_exotica = ?"),
                     {d.estatusArchivo, M(d.montoCentimos).textoSQL(), clave});
            }
        }
        return b;
    }

    // The table is passed separately from b.tabla so that the archive row can be read with the
    // same key.
    int estatus(const Boleto& b, TablaTicket tabla)
    {
        return scalar(QStringLiteral("SELECT estatus FROM %1 WHERE %2 = ?")
                          .arg(NombreTablaTicket(tabla), ClaveTablaTicket(tabla)),
                      {b.clave})
            .toInt();
    }

    // Looks up as the clerk and centre of the session, which is why a ticket made with another
    // id_usuario or sealed for another centre is refused.
    RespuestaCobro buscar(const QString& texto)
    {
        return BuscarBoletoCobro(conexion_central, texto, id_ch_actual, id_usuario_actual);
    }

    // As a member it exists before SetUp and lasts until the test object is destroyed, so it spans
    // both the sealing and the lookup.
    testing_support::FixedCipher cifra;
    QDate hoy;
    QString taquilla1, taquilla2;
};

}  // namespace cajero
