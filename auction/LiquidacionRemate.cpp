/*
 * Settles an auction race in memory from the rows and winners passed in, keeping no state between
 * calls. LiquidarRemate adds up the bids, takes each tanda's commission through Comision and
 * groups the buyers with TablaCompradores before it looks at the winners. A refused result
 * therefore still carries those totals beside its reason. It does not call the two blank-horse
 * functions; a caller that wants that check makes it itself.
 */
#include "auction/LiquidacionRemate.h"

#include <QStringList>

#include "auction/Remates.h"

#include <algorithm>
#include <array>

namespace {

// A tanda's commission: the sum of every bid times its row's percentage,
// rounded once to the cent.
Monto Comision(const std::vector<FilaLiquidacion>& filas, int tanda)
{
    // Both factors are in hundredths, so the product is divided by 10000: a bid of 100,00 at 12,5
    // % is 10000 x 1250 = 12500000, giving 1250 cents, or 12,50. The 128-bit sum keeps large
    // products from overflowing before the single rounding.
    __int128 suma = 0;
    for (const auto& f : filas)
        suma += static_cast<__int128>((tanda == 1 ? f.tabla1 : f.tabla2).centimos()) * f.porcentaje.centimos();
    return Monto::Centimos(Monto::Redondeo(suma, 10000));
}

}  // namespace

std::vector<CompradorRemate> TablaCompradores(const std::vector<FilaLiquidacion>& filas)
{
    std::vector<CompradorRemate> tabla;
    const auto entrar = [&](const QString& comprador, Monto puja, const QString& caballo) {
        if (comprador.isEmpty())
            return;
        for (auto& e : tabla)
            if (e.comprador == comprador) {
                e.monto += puja;
                e.caballos += QStringLiteral(" :  ") + caballo;
                return;
            }
        tabla.push_back({comprador, puja, caballo});
    };
    for (const auto& f : filas) {
        entrar(f.mesa1, f.tabla1, QStringLiteral("(1)") + f.caballo);
        entrar(f.mesa2, f.tabla2, QStringLiteral("(2)") + f.caballo);
    }
    return tabla;
}

std::optional<int> FilaEnBlanco(const std::vector<FilaLiquidacion>& filas)
{
    // The index returned is a place in the list, not a horse number. CaballosEnBlanco tests the
    // same condition, and the two must change together.
    for (int i = 0; i < static_cast<int>(filas.size()); ++i)
        if (filas[i].tabla1 <= Monto() && !filas[i].invalidado && !filas[i].retirado)
            return i;
    return std::nullopt;
}

QString CaballosEnBlanco(const std::vector<FilaLiquidacion>& filas)
{
    QStringList numeros;
    for (const auto& f : filas)
        if (f.tabla1 <= Monto() && !f.invalidado && !f.retirado)
            numeros << QString::number(f.nu_caballo);
    return numeros.join(QStringLiteral(", "));
}

LiquidacionRemate LiquidarRemate(const std::vector<FilaLiquidacion>& filas, const GanadoresRemate& g)
{
    LiquidacionRemate l;
    for (const auto& f : filas) {
        l.t1 += f.tabla1;
        l.t2 += f.tabla2;
        if (CompradorCasa(f.mesa1))
            l.b1 += f.tabla1;
        if (CompradorCasa(f.mesa2))
            l.b2 += f.tabla2;
        // Each row overwrites the pot instead of adding to it, because the rows repeat one figure.
        l.pote = f.pote;
    }
    l.c1 = Comision(filas, 1);
    l.c2 = Comision(filas, 2);
    l.n1 = l.t1 - l.c1;
    l.n2 = l.t2 - l.c2;
    l.premio = l.n1 + l.n2 + l.pote;
    l.compradores = TablaCompradores(filas);
    for (const auto& c : l.compradores)
        (CompradorCasa(c.comprador) ? l.cab_casa : l.total_deudores) += c.monto;

    // The final winner: an invalidated winner without dead heat gives its
    // place to the second horse.
    l.ganador = g.win;
    l.ganador2 = g.win2 > 0 ? g.win2 : 0;
    // If horse 4 won but is invalidated and segundolugar is 7, the winner becomes 7. With
    // segundolugar 0 no winner is left and the house's share stays at zero.
    if (l.ganador2 == 0)
        for (const auto& f : filas)
            if (f.nu_caballo == g.win && f.invalidado)
                l.ganador = g.segundolugar;

    const auto rechazar = [&](const QString& motivo) {
        l.rechazo = motivo;
        l.monto_casa = Monto();
        l.ganancia = Monto();
        return l;
    };
    if (l.premio < Monto())
        return rechazar(QStringLiteral("EL PREMIO NO PUEDE SER NEGATIVO: MONTO A REPARTIR %1 + %2, POTE %3, "
                                       "PREMIO %4. CORRIJA EL POTE")
                            .arg(l.n1.formato(), l.n2.formato(), l.pote.formato(), l.premio.formato()));

    if (l.ganador > 0) {
        std::vector<const FilaLiquidacion*> ganadoras;
        for (const int caballo : {l.ganador, l.ganador2}) {
            if (caballo <= 0)
                continue;
            const FilaLiquidacion* fila = nullptr;
            for (const auto& f : filas)
                if (f.nu_caballo == caballo)
                    fila = &f;
            if (!fila)
                return rechazar(QStringLiteral("EL CABALLO GANADOR %1 NO ESTA EN EL REMATE DE LA CARRERA, "
                                               "NO SE PUEDE LIQUIDAR")
                                    .arg(caballo));
            // The sum of the two bids is the divisor of the participation below.
            if (fila->tablacasa > Monto() && (fila->tabla1 + fila->tabla2) <= Monto())
                return rechazar(QStringLiteral("EL CABALLO %1 TIENE PARTICIPACION DE LA CASA SIN PUJAS, "
                                               "NO SE PUEDE LIQUIDAR")
                                    .arg(caballo));
            // One horse given as both winners counts once, so its part is not halved.
            if (std::find(ganadoras.begin(), ganadoras.end(), fila) == ganadoras.end())
                ganadoras.push_back(fila);
        }
        const int n = (l.n1 > Monto() ? 1 : 0) + (l.n2 > Monto() ? 1 : 0);
        if (n == 0)
            return rechazar(QStringLiteral("NO HAY MONTO A REPARTIR EN LA CARRERA, NO SE PUEDE LIQUIDAR"));
        // With nets of 900 and 450 and a pot of 100, each tanda gets 50 and they pay 950 and 500.
        // If the second net were zero, the first would take the whole pot and pay 1000.
        const Monto parte_pote = l.pote.fraccion(1, n);
        // What each tanda pays, shared by the winning horses.
        const std::array<Monto, 2> paga = {l.n1 > Monto() ? l.n1 + parte_pote : Monto(),
                                           l.n2 > Monto() ? l.n2 + parte_pote : Monto()};
        const qlonglong k = static_cast<qlonglong>(ganadoras.size());
        std::array<qlonglong, 2> casa = {0, 0};
        for (const FilaLiquidacion* f : ganadoras) {
            if (f->tablacasa > Monto()) {
                // The house's participation: its share of the horse's parts.
                const Monto partes = paga[0].fraccion(1, k) + paga[1].fraccion(1, k);
                // In a dead heat, pays of 950 and 500 give the horse 475 + 250 = 725; a
                // participation of 50 in bids of 200 keeps a quarter, 181,25. The row is then
                // left, so its buyer texts add nothing more.
                l.monto_casa += partes.fraccion(f->tablacasa.centimos(), (f->tabla1 + f->tabla2).centimos());
                continue;
            }
            casa[0] += CompradorCasa(f->mesa1) ? 1 : 0;
            casa[1] += CompradorCasa(f->mesa2) ? 1 : 0;
        }
        for (int r = 0; r < 2; ++r)
            l.monto_casa += paga[r].fraccion(casa[r], k);
    }
    l.ganancia = (l.c1 - l.b1) + (l.c2 - l.b2) - l.pote + l.monto_casa;
    return l;
}
