/*
 * Turns a grid of ticked boxes into combinations, an amount, a play text and rows, and checks a
 * sale against the races read from the server. The counting, text and row functions all take their
 * legs from GrillaPick, limited by its piernas, so they agree on which columns count.
 * ValidarVentaPick runs the checks in order, stops at the first refusal and builds the play only
 * once they have passed.
 */
#include "sales_picks/Picks.h"

#include "masterdata/Carreras.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace picks {

namespace {

using exoticas::Juego;

// tipojuego, legs, id_juego, no box, names, table, key, marks, pick.
const Juego kPicks[5] = {
    {4, 2, 5, 0, "PICK 2", "PICK2", "ma_pks2", "id_sf", "P2: ", "P2: ", true},
    {5, 3, 6, 0, "PICK 3", "PICK3", "ma_pks3", "id_sf", "P3: ", "P3: ", true},
    {6, 4, 7, 0, "PICK 4", "PICK4", "ma_pks4", "id_sf", "P4: ", "P4: ", true},
    {7, 5, 8, 0, "PICK 5", "PICK5", "ma_pks5", "id_sf", "P5: ", "P5: ", true},
    {8, 6, 9, 0, "PICK 6", "PICK6", "ma_pks6", "id_sf", "P6: ", "P6: ", true},
};

}  // namespace

// The table is indexed by legs minus 2, so 4 legs give kPicks[2], the PICK 4 row. Its rows must
// stay in order of legs without a gap.
const Juego& JuegoPick(int piernas)
{
    if (piernas < MinPiernas || piernas > MaxPiernas)
        throw std::out_of_range("JuegoPick: piernas fuera de 2 a 6");
    return kPicks[piernas - MinPiernas];
}

const Juego* JuegoPickDeTipo(int tipojuego)
{
    for (const Juego& j : kPicks)
        if (j.tipojuego == tipojuego)
            return &j;
    return nullptr;
}

// The leg index is not checked here; it must lie between 0 and 5.
int GrillaPick::cuenta(int k) const
{
    return static_cast<int>(std::count(marcada[k].begin(), marcada[k].end(), true));
}

std::vector<int> GrillaPick::lista(int k) const
{
    std::vector<int> l;
    for (int i = 0; i < exoticas::NumCasillas; ++i)
        if (marcada[k][i])
            l.push_back(i + 1);
    return l;
}

// A leg without ticks stays in the result as an empty list, so position k still matches the race
// of leg k.
std::vector<std::vector<int>> GrillaPick::listas() const
{
    std::vector<std::vector<int>> l;
    for (int k = 0; k < std::clamp(piernas, 0, MaxPiernas); ++k)
        l.push_back(lista(k));
    return l;
}

qlonglong Combinaciones(const GrillaPick& g)
{
    // Legs with 2, 1 and 3 horses give 1 x 2 x 1 x 3 = 6; one empty leg makes the whole product 0.
    qlonglong p = 1;
    for (int k = 0; k < std::clamp(g.piernas, 0, MaxPiernas); ++k)
        p *= g.cuenta(k);
    return p;
}

std::optional<Monto> MontoPick(const GrillaPick& g, double cantidad, Monto precio)
{
    return exoticas::MontoDeCombinaciones(Combinaciones(g), cantidad, precio);
}

QString FormatoJugadaPick(const GrillaPick& g)
{
    const std::vector<std::vector<int>> l = g.listas();
    // One style serves the whole ticket: a single leg with two horses, or with none, puts the plus
    // sign before the horses of the other legs too.
    const bool una = std::all_of(l.begin(), l.end(), [](const std::vector<int>& p) { return p.size() == 1; });
    QStringList partes;
    for (const std::vector<int>& pierna : l) {
        QString t;
        for (int h : pierna)
            t += una ? QString::number(h) : QStringLiteral("+ ") + QString::number(h);
        partes << t;
    }
    return partes.join(QStringLiteral(" / "));
}

std::vector<exoticas::FilaCombinacion> FilasPick(const GrillaPick& g)
{
    return exoticas::ExpandirCombinaciones(g.listas());
}

std::vector<int> OrdenPiernas(const std::vector<int>& cuentas)
{
    const std::vector<qlonglong> largos = exoticas::LargosRepeticion(cuentas);
    std::vector<int> orden;
    // A leg with one horse has the same value in every row, so it cannot affect their order and is
    // left out.
    for (int k = 0; k < static_cast<int>(cuentas.size()); ++k)
        if (cuentas[k] > 1)
            orden.push_back(k);
    // Legs of equal repeat length keep their leg order. With horses in legs 0 and 2 to sort, the
    // result is {2, 0} only if leg 2 has the longer length.
    std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return largos[a] > largos[b]; });
    return orden;
}

// The grid's piernas must equal the game's posiciones, as VenderPick ensures; otherwise the
// combinations and rows would cover other legs than the races checked here.
exoticas::ValidacionExotica ValidarVentaPick(const Juego& j, const LecturaPick& l,
                                             const exoticas::LecturaServidorExotica& servidor,
                                             qlonglong maxCombinaciones)
{
    using namespace exoticas::MensajesExotica;
    exoticas::ValidacionExotica v;
    // Returns v as filled so far, so refusals after the amount is calculated carry it and the
    // earlier ones do not.
    const auto rechazar = [&](const QString& mensaje, const QString& titulo) {
        v.rechazo = exoticas::RechazoExotica{mensaje, titulo};
        return v;
    };
    const int N = j.posiciones;
    const GrillaPick& g = l.grilla;
    // 1-3: the first leg's race and pick flag, the day's last race.
    if (servidor.carreras.empty() || !servidor.carreras.front().encontrada)
        return rechazar(SinCarrera, TituloValidacion);
    if (servidor.carreras.front().ventaPick[N] == Codigo(BanderasVenta::Cerrada))
        return rechazar(CarreraCerrada, TituloValidacion);
    const qlonglong F = l.carrera;
    // A pick 4 from race 5 needs races 5 to 8: with 8 as the last, 8 - 5 = 3 passes, while from
    // race 6, 8 - 6 = 2 is refused.
    if (servidor.ultimaCarrera - F < N - 1)
        return rechazar(MensajesPick::YaNoSePuede(N), TituloHipodromo);

    // 4: no amount (a leg without a horse, no quantity, no price).
    const qlonglong P = Combinaciones(g);
    v.montoboleto = MontoPick(g, l.cantidad, l.precio);
    if (P == 0 || l.cantidad == 0 || l.precio.esCero())
        return rechazar(MensajesPick::SinMonto, TituloHipodromo);

    // The quantity, the cap, the legs, the horses.
    const std::optional<int> cantidad = exoticas::CantidadVendible(l.cantidad);
    // NaN is not equal to 0, so a NaN quantity gets past the zero test above and is judged here.
    if (!cantidad)
        return rechazar(Cantidad, TituloHipodromo);
    // Checked before FilasPick builds any row, as the product grows fast: five legs of 8 horses
    // make 32768, over a cap of 20000.
    if (P > maxCombinaciones)
        return rechazar(MensajesPick::Tope(maxCombinaciones), TituloHipodromo);
    // Guards the indexing of servidor.carreras in both loops below.
    if (static_cast<int>(servidor.carreras.size()) < N)
        return rechazar(SinCarrera, TituloValidacion);
    for (int k = 0; k < N; ++k) {
        const exoticas::CarreraExotica& c = servidor.carreras[k];
        if (!c.encontrada)
            return rechazar(SinCarrera, TituloValidacion);
        if (c.venta != Codigo(BanderasVenta::Abierta))
            return rechazar(MensajesPick::CarreraCerrada(c.numero), TituloValidacion);
    }
    // A separate loop, so a closed race in any leg is reported before a horse in an earlier one.
    // Horses are tested leg by leg in ascending number.
    for (int k = 0; k < N; ++k)
        for (int h : g.lista(k))
            if (const std::optional<exoticas::RechazoExotica> r = exoticas::RevisarCaballo(h, servidor.carreras[k])) {
                v.rechazo = r;
                return v;
            }

    exoticas::JugadaExotica& jg = v.jugada;
    // The product is 1 only when each leg has exactly one horse, the same case in which
    // FormatoJugadaPick writes bare numbers.
    jg.modo = P == 1 ? exoticas::ModoJugada::Directa : exoticas::ModoJugada::Combinada;
    jg.jugada = FormatoJugadaPick(g);
    jg.filas = FilasPick(g);
    jg.cantidad = *cantidad;
    const std::optional<Monto> monto = exoticas::MontoDelBoleto(l.precio, P, *cantidad);
    // The play is already partly filled at this refusal, so a caller must look at rechazo before
    // using it.
    if (!monto)
        return rechazar(MontoGrande, TituloHipodromo);
    jg.monto = *monto;
    // Replaces the amount calculated from the typed quantity with the ticket's own, so both fields
    // agree.
    v.montoboleto = jg.monto;
    return v;
}

namespace MensajesPick {

QString YaNoSePuede(int piernas) { return QStringLiteral("YA NO SE PUEDE VENDER UN PICK%1").arg(piernas); }

QString Tope(qlonglong maxCombinaciones)
{
    return QStringLiteral("NO SE PUEDE VENDER UN PICK DE MAS DE %1 COMBINACIONES").arg(maxCombinaciones);
}

QString CarreraCerrada(int carrera)
{
    return QStringLiteral("LA CARRERA %1 ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA").arg(carrera);
}

}  // namespace MensajesPick

}  // namespace picks
