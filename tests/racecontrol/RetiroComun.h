// What the scratch tests share: a race of PRUEBA NORTE with its horses and
// tickets of two centres (win/place/show, exacta, trifecta, superfecta
// with their combination rows), and a picture of everything a scratch may
// change, to compare before and after.
#pragma once

#include "AdminComun.h"
#include "racecontrol/RetiroCaballo.h"
#include "tickets/Boletos.h"
#include "tickets/Sellos.h"

#include <QStringList>

#include <initializer_list>
#include <vector>

namespace control_carreras {

constexpr int kCentroA = 7;
constexpr int kCentroB = 9;

class RetiroFixture : public AdminFixture {
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        for (const char* t : {"ma_exoticas", "ma_exactas_det", "ma_trifecta_det", "ma_sf_det", "carreras_remate"})
            exec(QStringLiteral("delete from %1").arg(QString::fromUtf8(t)));
        exec(QStringLiteral("update configuracion set valor_ganador=2, exacta_cantcab=2, trifecta_cantcab=3, "
                            "super_cantcab=4"));
    }

    CarreraAdmin carrera(int numero = 1) const { return {numero, fecha, kIdNorte}; }

    // Horses 1..n of the race.
    static void caballos(int n, int numero = 1)
    {
        for (int k = 1; k <= n; ++k)
            caballo(kIdNorte, numero, k);
    }

    // A win/place/show ticket; returns its key.
    static qlonglong wps(int horse, const char* win, const char* place, const char* show, int id_ch,
                         int estatus = 0, int numero = 1)
    {
        return testing_support::insertTicketRow(
            conn(), {.carrera = numero, .caballo = horse, .win = QString::fromUtf8(win),
                     .place = QString::fromUtf8(place), .showj = QString::fromUtf8(show), .id_ch = id_ch,
                     .fecha = scalar(QStringLiteral("select fecha from configuracion")).toDate(),
                     .estatus = estatus, .id_hipodromo = kIdNorte});
    }

    // An exotic ticket of game 2, 3 or 4 with its combination rows (each
    // row the horses of its positions); returns its code. A paid ticket
    // carries cobrado = its amount.
    static qlonglong exotica(int id_juego, const std::vector<std::vector<int>>& combinaciones, const char* monto,
                             int id_ch, int estatus = 0, int numero = 1, db::ConnectionPtr cx = nullptr)
    {
        if (!cx)
            cx = conn();
        static qlonglong siguiente = 2000;
        const qlonglong codigo = ++siguiente;
        const QDate f = scalar(QStringLiteral("select fecha from configuracion")).toDate();
        const QString m = QString::fromUtf8(monto);
        cx->execute(QStringLiteral("insert into ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, id_hipodromo, "
                            "carrera, nu_boleto, hora, cantidad, id_usuario, factor, id_juego) "
                            "values (NEXT VALUE FOR seq_ma_exoticas, ?, ?, 'J', ?, ?, ?, ?, ?, ?, '12:00:00', 1, 1, ?, ?)"),
             {id_ch, f, m, EsPagado(estatus) ? m : QStringLiteral("0"), estatus, kIdNorte, numero, codigo, m,
              id_juego});
        const char* tablas[] = {"", "", "ma_exactas_det", "ma_trifecta_det", "ma_sf_det"};
        for (const auto& c : combinaciones) {
            QStringList cols, marcas;
            db::Params v = {kIdNorte, numero, m, f, codigo, id_ch, static_cast<int>(combinaciones.size())};
            for (size_t p = 0; p < c.size(); ++p) {
                cols << QStringLiteral("c%1").arg(p + 1);
                marcas << QStringLiteral("?");
                v.push_back(c[p]);
            }
            cx->execute(QStringLiteral("insert into %1 (id_hipodromo, carrera, monto, fecha, nu_boleto, id_ch, aptas, %2) "
                                "values (?, ?, ?, ?, ?, ?, ?, %3)")
                     .arg(QString::fromUtf8(tablas[id_juego]), cols.join(QLatin1Char(',')),
                          marcas.join(QLatin1Char(','))),
                 v);
        }
        return codigo;
    }

    // "estatus cobrado llave6" of a win/place/show ticket, by key; the seal
    // as "S<race><centre>" when it is that race and centre's seal, else
    // its text.
    static QString wpsEs(qlonglong numero)
    {
        const db::RecordsetPtr rs = rows(
            QStringLiteral("select estatus, cobrado, llave6, id_ch, carrera from ma_principal where numero=?"),
            {numero});
        return estado(*rs);
    }
    static QString exoticaEs(qlonglong codigo)
    {
        const db::RecordsetPtr rs = rows(
            QStringLiteral("select estatus, cobrado, llave6, id_ch, carrera from ma_exoticas where nu_boleto=?"),
            {codigo});
        return estado(*rs);
    }
    static QString estado(const db::Recordset& rs)
    {
        if (rs.eof())
            return QStringLiteral("(none)");
        const QByteArray sello = LeerSello(rs.field(QStringLiteral("llave6")));
        const qlonglong centro = rs.field(QStringLiteral("id_ch")).toLongLong();
        const qlonglong carrera = rs.field(QStringLiteral("carrera")).toLongLong();
        const QString s = sello == SelloCarreraCentro(carrera, centro)
                              ? QStringLiteral("S%1-%2").arg(carrera).arg(centro)
                              : QString::fromLatin1(sello);
        return QStringLiteral("%1 %2 %3")
            .arg(rs.field(QStringLiteral("estatus")).toString(), rs.field(QStringLiteral("cobrado")).toString(), s);
    }

    // The ret flags of a ticket's rows, "c1-c2:r1r2|..." in key order.
    static QString marcas(int id_juego, qlonglong codigo)
    {
        const int P = id_juego;
        const char* tablas[] = {"", "", "ma_exactas_det", "ma_trifecta_det", "ma_sf_det"};
        QStringList c, r;
        for (int p = 1; p <= P; ++p) {
            c << QStringLiteral("c%1").arg(p);
            r << QStringLiteral("ret%1").arg(p);
        }
        const db::RecordsetPtr rs =
            rows(QStringLiteral("select concat(concat_ws('-', %1), ':', concat(%2)) as m from %3 where nu_boleto=? "
                                "order by 1")
                     .arg(c.join(QLatin1Char(',')), r.join(QLatin1Char(',')), QString::fromUtf8(tablas[id_juego])),
                 {codigo});
        QStringList out;
        for (; !rs->eof(); rs->moveNext())
            out << rs->field(QStringLiteral("m")).toString();
        return out.join(QLatin1Char('|'));
    }

    static int retirado(int horse, int numero = 1)
    {
        return static_cast<int>(count(QStringLiteral("select retirado from carreras where id_hipodromo=? and "
                                                     "carrera=? and nu_caballo=?"),
                                      {kIdNorte, numero, horse}));
    }

    // Everything a scratch may change, as text.
    static QString foto()
    {
        QStringList partes;
        for (const char* sql :
             {"select group_concat(concat_ws(' ', nu_caballo, retirado) order by id_carrera) from carreras",
              "select group_concat(concat_ws(' ', numero, estatus, cobrado, hex(llave6)) order by numero) from "
              "ma_principal",
              "select group_concat(concat_ws(' ', nu_boleto, estatus, cobrado, hex(llave6)) order by nu_boleto) "
              "from ma_exoticas",
              "select group_concat(concat(ret1, ret2) order by id_exactad) from ma_exactas_det",
              "select group_concat(concat(ret1, ret2, ret3) order by id_trifecta) from ma_trifecta_det",
              "select group_concat(concat(ret1, ret2, ret3, ret4) order by id_sf) from ma_sf_det",
              "select group_concat(concat_ws(' ', id_ch, nu_caballo, retirado, tabla1, mesa1, tabla2, mesa2, "
              "tablacasa, tablacasa2, invalidado, invalidado2, pote) order by id_carrera) from carreras_remate"})
            partes << scalar(QString::fromUtf8(sql)).toString();
        return partes.join(QStringLiteral(" / "));
    }

    // One centre's auction row of a horse of the race, with bids, buyers,
    // house amounts, invalidations and a pot.
    static void remate(int horse, int id_ch, int numero = 1)
    {
        exec(QStringLiteral("insert into carreras_remate (fecha, id_hipodromo, carrera, id_ch, nu_caballo, tabla1, "
                            "mesa1, tabla2, mesa2, tablacasa, tablacasa2, invalidado, invalidado2, pote) "
                            "select fecha, ?, ?, ?, ?, 150, 'MESA 4', 90, 'casa', 30, 20, 1, 1, 75 "
                            "from configuracion"),
             {kIdNorte, numero, id_ch, horse});
    }
    // "retirado tabla1 mesa1 tabla2 mesa2 tablacasa tablacasa2 invalidado
    // invalidado2 pote" of a centre's auction row of a horse.
    static QString remateEs(int horse, int id_ch, int numero = 1)
    {
        return scalar(QStringLiteral("select concat_ws(' ', retirado, tabla1, mesa1, tabla2, mesa2, tablacasa, "
                                     "tablacasa2, invalidado, invalidado2, pote) from carreras_remate "
                                     "where id_hipodromo=? and carrera=? and nu_caballo=? and id_ch=?"),
                      {kIdNorte, numero, horse, id_ch})
            .toString();
    }
    static inline const QString kRemateIntacto =
        QStringLiteral("0 150.00 MESA 4 90.00 casa 30.00 20.00 1 1 75.00");

    testing_support::FixedCipher cifrado;
};

}  // namespace control_carreras
