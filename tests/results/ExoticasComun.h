// What the exotic dividend tests share: race 5 of PRUEBA NORTE processed
// (4 first, 2 second with 7 in a dead heat, 3 third), horse 6 scratched and
// marked in the combination rows; exotic tickets stored as the sale stores
// them (code, seals, combination rows) at two centres; a picture of
// everything a processing may change.
#pragma once

#include "ResultadosComun.h"

#include "results/DividendosExoticos.h"
#include "sales_exotic/Exoticas.h"
#include "sales_exotic/VentaExotica.h"
#include "support/BoletosExoticosPrueba.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStringList>

#include <algorithm>

namespace resultados {

constexpr int kRetirado = 6;

inline const exoticas::Juego& JuegoDe(JuegoExotico j)
{
    return j == JuegoExotico::Exacta ? exoticas::Exacta()
           : j == JuegoExotico::Trifecta ? exoticas::Trifecta()
                                         : exoticas::Superfecta();
}

class ExoticasFixture : public ResultadosFixture {
protected:
    void SetUp() override
    {
        ResultadosFixture::SetUp();
        for (const char* t : {"ma_exoticas", "ma_exactas_det", "ma_trifecta_det", "ma_sf_det"})
            exec(QStringLiteral("delete from %1").arg(QString::fromLatin1(t)));
        topes("0");
        // The win/place/show results stored.
        exec(QStringLiteral("update carreras set llegada1a=4, llegada2a=2, llegada2b=7, llegada3a=3, div_win1a=3.2 "
                            "where carrera=? and fecha=? and id_hipodromo=?"),
             {kCarrera, kFecha, kIdNorte});
    }

    // No result stored yet and every horse running, no payment: where a
    // test scratches and processes itself.
    static void SinResultado()
    {
        exec(QStringLiteral("update carreras set llegada1a=0, llegada2a=0, llegada2b=0, llegada3a=0, div_win1a=0, "
                            "retirado=0 where carrera=? and fecha=? and id_hipodromo=?"),
             {kCarrera, kFecha, kIdNorte});
        exec(QStringLiteral("delete from cobros_boleto"));
    }

    static void topes(const char* tope)
    {
        exec(QStringLiteral("update hipodromos_reglas set exacta=?, trifecta=?, superfecta=? where id_clase=7"),
             {QString::fromLatin1(tope), QString::fromLatin1(tope), QString::fromLatin1(tope)});
    }

    // A ticket of the game stored as the sale stores it, one combination
    // per row (the horses of the game's positions), monto = rows x price
    // unless given; the scratched horse marked in its rows as the scratch
    // marks it. Returns its code.
    static qlonglong exotica(JuegoExotico j, const std::vector<std::vector<int>>& filas, int id_ch = 1,
                             EstadoBoleto estatus = EstadoBoleto::Vendido, const char* cobrado = "0",
                             const char* precio = "2", const char* monto = nullptr,
                             db::ConnectionPtr cx = nullptr)
    {
        if (!cx)
            cx = conn();
        const exoticas::Juego& juego = JuegoDe(j);
        exoticas::DatosBoletoExotico d;
        d.numero = cx->query(QStringLiteral("SELECT NEXT VALUE FOR seq_ma_exoticas"))->field(0).toLongLong();
        d.juego = &juego;
        d.id_ch = id_ch;
        d.fecha = kFecha;
        d.hora = QTime(12, 0);
        d.jugada = QStringLiteral("J");
        d.factor = M(precio);
        d.monto = monto ? M(monto) : d.factor.por(static_cast<qlonglong>(filas.size()));
        d.id_hipodromo = kIdNorte;
        d.carrera = kCarrera;
        d.cantidad = 1;
        d.id_usuario = 1;
        for (const auto& f : filas) {
            exoticas::FilaCombinacion c{};
            for (size_t p = 0; p < f.size(); ++p)
                c[p] = f[p];
            d.filas.push_back(c);
        }
        const exoticas::BoletoExotico b = exoticas::PrepararBoletoExotico(d);
        testing_support::InsertarBoletoExotico(cx, d, b);
        testing_support::InsertarCombinaciones(cx, d, b);
        QStringList marcas;
        for (int p = 1; p <= juego.posiciones; ++p)
            marcas << QStringLiteral("ret%1 = (c%1 = %2)").arg(p).arg(kRetirado);
        cx->execute(QStringLiteral("update %1 set %2 where nu_boleto=?")
                        .arg(QString::fromLatin1(juego.tabla), marcas.join(QLatin1Char(','))),
                    {b.codigo.numero});
        if (estatus != EstadoBoleto::Vendido)
            cx->execute(QStringLiteral("update ma_exoticas set estatus=?, cobrado=?, llave6='ANTES' where nu_boleto=?"),
                        {Codigo(estatus), QString::fromLatin1(cobrado), b.codigo.numero});
        return b.codigo.numero;
    }

    using FilaExotica = testing_support::TicketResult;
    static FilaExotica filaExotica(qlonglong codigo)
    {
        return testing_support::readTicketResult(conn(), QStringLiteral("ma_exoticas"), QStringLiteral("nu_boleto"), codigo);
    }

    // The ver marks of a ticket's rows in key order, "0110".
    static QString ver(JuegoExotico j, qlonglong codigo)
    {
        const exoticas::Juego& juego = JuegoDe(j);
        const db::RecordsetPtr rs =
            rows(QStringLiteral("select ver from %1 where nu_boleto=? order by %2")
                     .arg(QString::fromLatin1(juego.tabla), QString::fromLatin1(juego.clave)),
                 {codigo});
        QString t;
        for (; !rs->eof(); rs->moveNext())
            t += rs->field(0).toString();
        return t;
    }

    // Everything a processing may change, as one text.
    static QString fotoExoticas()
    {
        QString t = foto();
        const db::RecordsetPtr a = rows(QStringLiteral(
            "select nu_boleto, estatus, cobrado, hex(llave3), hex(llave4), hex(llave6), reembolso_resultado "
            "from ma_exoticas order by nu_boleto"));
        for (; !a->eof(); a->moveNext())
            for (int i = 0; i < 7; ++i)
                t += a->field(i).toString() + QLatin1Char('|');
        for (const char* tabla : {"ma_exactas_det", "ma_trifecta_det", "ma_sf_det"}) {
            const db::RecordsetPtr d =
                rows(QStringLiteral("select group_concat(ver order by nu_boleto, 1) from %1").arg(QString::fromLatin1(tabla)));
            t += d->field(0).toString() + QLatin1Char('|');
        }
        return t;
    }

    // The panel with the usual order typed, the game's dividend and base.
    MarcoResultados& panel(JuegoExotico j, const QString& dividendo, const QString& base,
                           const QString& hipico = QStringLiteral("TODOS"))
    {
        MarcoResultados& m = abrir();
        teclear(m, ordenExotico());
        const int g = static_cast<int>(j);
        m.Text_divExoticas[g]->setText(dividendo);
        m.Combo_Factor[g]->setEditText(base);
        m.Combo_Hipicos->setEditText(hipico);
        return m;
    }
    static void pulsar(MarcoResultados& m, JuegoExotico j)
    {
        switch (j) {
        case JuegoExotico::Exacta:
            m.Btn_Exacta_Click();
            break;
        case JuegoExotico::Trifecta:
            m.Btn_Trifecta_Click();
            break;
        case JuegoExotico::Superfecta:
            m.Btn_Superfecta_Click();
            break;
        }
    }
    // 4 first, 2 second with 7 in a dead heat, 3 third, 5 fourth.
    static std::map<int, QString> ordenExotico()
    {
        return {{0, QStringLiteral("5")}, {1, QStringLiteral("4")},  {5, QStringLiteral("2")},
                {15, QStringLiteral("7")}, {8, QStringLiteral("3")}, {10, QStringLiteral("5")}};
    }
};

// The horses of the winning order cut to the game's positions, with the
// given horses in place of the first ones.
inline std::vector<int> Orden(int posiciones, std::vector<int> primeros = {})
{
    std::vector<int> v = {4, 2, 3, 5};
    for (size_t i = 0; i < primeros.size(); ++i)
        v[i] = primeros[i];
    v.resize(posiciones);
    return v;
}

// Every order of the horses (a box).
inline std::vector<std::vector<int>> Caja(std::vector<int> caballos)
{
    std::sort(caballos.begin(), caballos.end());
    std::vector<std::vector<int>> v;
    do
        v.push_back(caballos);
    while (std::next_permutation(caballos.begin(), caballos.end()));
    return v;
}

}  // namespace resultados
