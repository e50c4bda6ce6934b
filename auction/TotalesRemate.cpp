/*
 * Works out the auction board's amounts, from typed text to round totals, board total, proposed
 * round-2 bids and the pot that reaches a chosen final amount. Text comes in through
 * LeerMontoTecleado, which LeerMontoCelda reduces to an optional amount; the overloads that take
 * texts read them first and then hand over to the overload that takes amounts. Arithmetic past the
 * range of Monto throws MontoFueraDeRango, and the functions that add amounts turn it into an
 * empty result or false. The functions share no state, so they can be called in any order.
 */
#include "auction/TotalesRemate.h"

#include "core/Numeros.h"

namespace {

// The bids' sum less the percentage, rounded once.
std::optional<Monto> Neto(const std::vector<Monto>& pujas, Monto porcentaje)
{
    try {
        Monto suma;
        for (const Monto m : pujas)
            suma += m;
        // Taking the remaining share in one step leaves a single rounding: bids of 1000 and 505 at
        // 10 percent give 90 percent of 1505, which is 1354,50.
        return suma.porcentaje(Monto::Unidades(100) - porcentaje);
    } catch (const MontoFueraDeRango&) {
        return std::nullopt;
    }
}

// The amounts of cells' texts; nothing when one cannot be read.
std::optional<std::vector<Monto>> Montos(const std::vector<QString>& celdas)
{
    std::vector<Monto> m;
    for (const QString& c : celdas) {
        const auto x = LeerMontoCelda(c);
        // One unreadable cell drops the whole list, so a total never leaves a bid out silently. An
        // empty list is still a valid, empty result.
        if (!x)
            return std::nullopt;
        m.push_back(*x);
    }
    return m;
}

}  // namespace

LecturaMonto LeerMontoTecleado(const QString& texto)
{
    // The one reading of the board's typed amounts: the program's rule for
    // amounts with cents, a leading minus allowed (the pot may be below
    // zero; a bid's own check refuses it).
    const NumeroTipeado n = ConSigno(texto, [](const QString& t) { return LeerCentimos(t, CifrasEnterasMonto); });
    const bool negativo = n.texto.startsWith(QLatin1Char('-'));
    using F = NumeroTipeado::Falla;
    if (n.falla == F::MuyGrande)
        return {std::nullopt, LecturaMonto::Falla::FueraDeRango, negativo};
    if (n.falla == F::MuchosDecimales)
        return {std::nullopt, LecturaMonto::Falla::MuchosDecimales, negativo};
    // The two failures with their own answer are handled above; whatever else is invalid ends here
    // as NoEsNumero.
    if (!n.valido())
        return {std::nullopt, LecturaMonto::Falla::NoEsNumero};
    const auto monto = Monto::DeLectura(n);
    if (!monto)
        return {std::nullopt, LecturaMonto::Falla::FueraDeRango, negativo};
    // negativo stays false here even for an amount below zero; the sign is then in monto itself.
    return {monto};
}

std::optional<Monto> LeerMontoCelda(const QString& texto)
{
    return LeerMontoTecleado(texto).monto;
}

std::optional<QString> TotalTanda(const std::vector<Monto>& pujas, Monto porcentaje)
{
    const auto n = Neto(pujas, porcentaje);
    if (!n)
        return std::nullopt;
    return *n < Monto() ? QStringLiteral("0") : n->textoNumero();
}

std::optional<QString> TotalTanda(const std::vector<QString>& celdas, Monto porcentaje)
{
    const auto m = Montos(celdas);
    return m ? TotalTanda(*m, porcentaje) : std::nullopt;
}

std::optional<QString> TotalTandaRedondeado(const std::vector<Monto>& pujas, Monto porcentaje)
{
    const auto n = Neto(pujas, porcentaje);
    if (!n)
        return std::nullopt;
    return QString::number(Monto::Redondeo(n->centimos(), 100));
}

std::optional<QString> TotalTandaRedondeado(const std::vector<QString>& celdas, Monto porcentaje)
{
    const auto m = Montos(celdas);
    return m ? TotalTandaRedondeado(*m, porcentaje) : std::nullopt;
}

bool TotalesCaben(const std::vector<Monto>& tanda1, const std::vector<Monto>& tanda2, Monto pote, Monto porcentaje)
{
    try {
        const auto neto = [&](const std::vector<Monto>& pujas) {
            Monto suma;
            for (const Monto m : pujas)
                suma += m;
            const Monto n = suma.porcentaje(Monto::Unidades(100) - porcentaje);
            return n < Monto() ? Monto() : n;  // a round's total shows 0 below zero
        };
        // The sum is wanted only for the exception it may throw. Nets of -50 and 200 with a pot of
        // 100 count as 0 + 200 + 100, added in the same order as in TotalTablero.
        const Monto total = neto(tanda1) + neto(tanda2) + pote;
        (void)total;
        return true;
    } catch (const MontoFueraDeRango&) {
        return false;
    }
}

std::optional<QString> TotalTablero(const QString& total1, const QString& total2, Monto pote)
{
    const auto t1 = LeerMontoCelda(total1), t2 = LeerMontoCelda(total2);
    if (!t1 || !t2)
        return std::nullopt;
    try {
        return (*t1 + *t2 + pote).formato();
    } catch (const MontoFueraDeRango&) {
        return std::nullopt;
    }
}

std::optional<QString> TotalTablero(const QString& total1, const QString& total2, const QString& pote)
{
    const auto p = LeerMontoCelda(pote);
    return p ? TotalTablero(total1, total2, *p) : std::nullopt;
}

qlonglong EnteroPar(Monto m)
{
    const qlonglong c = m.centimos();
    // Rounding works on the magnitude, so both signs behave alike: -750 cents gives q 7 and r 50,
    // the odd 7 goes up to 8, and the result is -8.
    const qlonglong a = c < 0 ? -c : c;
    qlonglong q = a / 100;
    const qlonglong r = a % 100;
    if (r > 50 || (r == 50 && q % 2 == 1))
        ++q;
    return c < 0 ? -q : q;
}

Monto PujaTanda2Propuesta(Monto puja)
{
    const Monto mitad = puja.fraccion(1, 2);
    // Compared with != 0 because an odd negative number leaves -1. A bid of 6,60 rounds to 7, so
    // it gives 3,30 + 0,50 = 3,80.
    return EnteroPar(puja) % 2 != 0 ? mitad + Monto::Centimos(50) : mitad;
}

std::optional<Monto> LeerMontoFinal(const QString& texto)
{
    const auto m = LeerMontoCelda(texto);
    if (!m)
        return std::nullopt;
    return Monto::Unidades(EnteroPar(*m));
}

std::optional<Monto> PoteParaTotal(Monto final, const QString& total1, const QString& total2)
{
    const auto t1 = LeerMontoCelda(total1), t2 = LeerMontoCelda(total2);
    if (!t1 || !t2)
        return std::nullopt;
    try {
        // The result may be below zero: a final amount of 1000 with totals of 600 and 500 gives a
        // pot of -100.
        return final - (*t1 + *t2);
    } catch (const MontoFueraDeRango&) {
        return std::nullopt;
    }
}
