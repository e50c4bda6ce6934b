/*
 * Holds the rules for selling an exacta, trifecta or superfecta as functions of their arguments,
 * with no state beyond three constant game descriptions. While the clerk ticks boxes, a Grilla is
 * counted and priced for display. On a sale, ValidarVentaExotica takes the same grid with the race
 * as read, runs its checks in a fixed order and stops at the first refusal. An accepted grid gets
 * a play mode, and from that mode come the play text, the combination rows and the final amount.
 * Quantities travel as doubles until CantidadVendible accepts them, so NaN and fractions must
 * survive up to that check.
 */
#include "sales_exotic/Exoticas.h"

#include "core/Numeros.h"
#include "masterdata/Carreras.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace exoticas {

namespace {

// The fields are filled by position, and pick keeps its default of false. cajaCompleta must equal
// the factorial of posiciones (2, 6, 24): the sale's first amount uses it, while FilasCombinacion
// generates that many rows for a box.
const Juego kExacta{1, 2, 2, 2, "EXACTA", "EXACTA", "ma_exactas_det", "id_exactad", "EX: ", "Ex: "};
const Juego kTrifecta{2, 3, 3, 6, "TRIFECTA", "TRIFECTAS", "ma_trifecta_det", "id_trifecta", "TF: ", "TF.: "};
const Juego kSuperfecta{3, 4, 4, 24, "SUPERFECTA", "SUPERFECTAS", "ma_sf_det", "id_sf", "SF: ", "SF.: "};

QString txt(const char* s) { return QString::fromUtf8(s); }

// The list form of a column list: "+ 1+ 2+ 7".
QString FormaLista(const std::vector<int>& l)
{
    QString s;
    for (int h : l)
        s += QStringLiteral("+ ") + QString::number(h);
    return s;
}

// The lowest-numbered horse of a list (0 for an empty one).
int Primero(const std::vector<int>& l) { return l.empty() ? 0 : l.front(); }

}  // namespace

const Juego& Exacta() { return kExacta; }
const Juego& Trifecta() { return kTrifecta; }
const Juego& Superfecta() { return kSuperfecta; }

// The pointer is to a constant of this file, so it stays valid while the program runs and callers
// need not copy the game. They must handle nullptr for a type outside 1 to 3.
const Juego* JuegoDeTipo(int tipojuego)
{
    switch (tipojuego) {
    case 1:
        return &kExacta;
    case 2:
        return &kTrifecta;
    case 3:
        return &kSuperfecta;
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- grid

int Grilla::cuenta(int p) const
{
    // p is a 0-based column and is not range checked; it must stay below MaxPosiciones.
    return static_cast<int>(std::count(marcada[p].begin(), marcada[p].end(), true));
}

// Walking the boxes in order makes the list ascending. Primero relies on that to return the lowest
// horse, and the box rows rely on it for their order.
std::vector<int> Grilla::lista(int p) const
{
    std::vector<int> l;
    for (int i = 0; i < NumCasillas; ++i)
        if (marcada[p][i])
            l.push_back(i + 1);
    return l;
}

// Only the first `posiciones` columns are compared, so columns the game does not use cannot spoil
// a box horse.
int Grilla::caballosCaja() const
{
    int b = 0;
    for (int i = 0; i < NumCasillas; ++i) {
        bool todas = true;
        for (int p = 0; p < posiciones; ++p)
            todas = todas && marcada[p][i];
        b += todas ? 1 : 0;
    }
    return b;
}

bool Grilla::usado(int caballo) const
{
    // The number is used as an index below, so anything outside 1 to 22 is answered before
    // touching the array.
    if (caballo < 1 || caballo > NumCasillas)
        return false;
    for (int p = 0; p < posiciones; ++p)
        if (marcada[p][caballo - 1])
            return true;
    return false;
}

// ---------------------------------------------------------------- grids and amounts

qlonglong CombinacionesMostradas(const Grilla& g)
{
    const int b = g.caballosCaja();
    // In an exacta any horse in both columns makes the count of such horses the result, whatever
    // else is ticked: horses 1 and 2 in both columns show 2, not the product 4.
    if (g.posiciones == 2 && b > 0)
        return b;
    if (g.posiciones == 3 && b == 3)
        return 6;
    if (g.posiciones == 4 && b == 4)
        return 24;
    qlonglong n = 1;
    // An empty column makes the product 0, so the amount shown is zero until each position has a
    // horse.
    for (int p = 0; p < g.posiciones; ++p)
        n *= g.cuenta(p);
    return n;
}

// The whole-number reading is tried first and the decimal one only when it fails. NaN is used for
// unreadable text because it fails the range comparisons further on, whereas 0 would look like a
// typed quantity.
double LeerCantidadCampo(const QString& texto)
{
    const NumeroTipeado n = LeerEntero(texto, 12);
    if (n.valido())
        return static_cast<double>(n.valorEntero());
    const NumeroTipeado d = LeerDividendo(texto, 12, 6);
    if (d.valido())
        return d.textoSQL().toDouble();
    return std::numeric_limits<double>::quiet_NaN();
}

int LeerCarreraCampo(const QString& texto)
{
    // The 0 for unreadable text lets callers treat it as "no race" without a separate flag.
    const NumeroTipeado n = LeerEntero(texto, 4);
    return n.valido() ? static_cast<int>(n.valorEntero()) : 0;
}

std::optional<Monto> MontoMostrado(const Grilla& g, double cantidad, Monto precio)
{
    return MontoDeCombinaciones(CombinacionesMostradas(g), cantidad, precio);
}

// Multiplies the price by combinations and quantity without rounding in doubles. A whole quantity
// takes the integer path: 3 x 6 combinations is 18 units of the price. The 1e12 limit keeps the
// cast exact and also lets the millionths below fit a qlonglong (under 1e18). An infinite, NaN or
// oversized quantity, an overflowing product or an amount out of range gives nothing.
std::optional<Monto> MontoDeCombinaciones(qlonglong n, double cantidad, Monto precio)
{
    try {
        qlonglong unidades = 0;
        if (std::isfinite(cantidad) && cantidad == std::trunc(cantidad) && std::fabs(cantidad) < 1e12) {
            if (__builtin_mul_overflow(static_cast<qlonglong>(cantidad), n, &unidades))
                return std::nullopt;
            return precio.por(unidades);
        }
        // A fractional quantity (shown, never sold) is taken to six
        // decimals by its text, so the amount is the exact product rounded
        // once, never a product of doubles.
        if (!std::isfinite(cantidad) || std::fabs(cantidad) >= 1e12)
            return std::nullopt;
        // 2.5 becomes "2.500000", then 2500000 millionths, and the amount is price x n x 2500000 /
        // 1000000. The price is multiplied by n first so that rounding is left to the last step.
        const qlonglong millonesimas = QString::number(cantidad, 'f', 6).remove(QLatin1Char('.')).toLongLong();
        return precio.por(n).fraccion(millonesimas, 1000000);
    } catch (const MontoFueraDeRango&) {
        return std::nullopt;
    }
}

std::optional<int> CantidadVendible(double cantidad)
{
    // The condition is written as the negation of what is accepted so that NaN, for which each
    // comparison is false, is refused. The cast to int is then within range.
    if (!(cantidad >= 1 && cantidad <= CantidadMaxima && cantidad == std::trunc(cantidad)))
        return std::nullopt;
    return static_cast<int>(cantidad);
}

std::optional<QString> CantidadMas(double cantidad)
{
    // At 9999 the next value would be 10000, so the box stays as it is. The negated test also
    // leaves it alone for NaN.
    if (!(cantidad + 1 <= CantidadMaxima))
        return std::nullopt;
    return TextoNumero(cantidad + 1);
}

std::optional<QString> CantidadMenos(double cantidad)
{
    // The test is on the result: 2 gives 1, while 1 would give 0 and so yields nothing.
    if (!(cantidad - 1 > 0))
        return std::nullopt;
    return TextoNumero(cantidad - 1);
}

// Column 1 alone decides. More horses than positions are refused, and a superfecta also needs no
// fewer than four, so exactly four; the other two games copy a shorter column as it is. The result
// starts as a copy of the grid, so a refusal hands back the selection untouched.
ResultadoCombinar Combinar(const Juego& j, const Grilla& g)
{
    ResultadoCombinar r;
    r.grilla = g;
    const int n = g.cuenta(0);
    if (n > j.posiciones) {
        r.rechazo = RechazoExotica{MensajesExotica::CombinarMasDe(j), MensajesExotica::TituloValidacion};
        return r;
    }
    if (j.posiciones == 4 && n < 4) {
        r.rechazo = RechazoExotica{MensajesExotica::SuperfectaMenosDeCuatro, MensajesExotica::TituloValidacion};
        return r;
    }
    for (int p = 1; p < j.posiciones; ++p)
        r.grilla.marcada[p] = g.marcada[0];
    return r;
}

// ---------------------------------------------------------------- play text and rows

QString FormatoJugada(const Juego& j, ModoJugada modo, const Grilla& g)
{
    const QString sep = QStringLiteral(" / ");
    QStringList partes;
    switch (modo) {
    case ModoJugada::Caja:
        if (j.posiciones == 2)
            return FormaLista(g.lista(0)) + sep + FormaLista(g.lista(0));
        return FormaLista(g.lista(0)) + QStringLiteral("-> Comb.");
    case ModoJugada::Directa:
        for (int p = 0; p < j.posiciones; ++p)
            partes << QString::number(Primero(g.lista(p)));
        return partes.join(sep);
    case ModoJugada::Combinada:
        for (int p = 0; p < j.posiciones; ++p)
            partes << FormaLista(g.lista(p));
        return partes.join(sep);
    case ModoJugada::CombinadaPrimeroFijo:
        return QString::number(Primero(g.lista(0))) + sep + FormaLista(g.lista(1));
    case ModoJugada::CombinadaSegundoFijo:
        return FormaLista(g.lista(0)) + sep + QString::number(Primero(g.lista(1)));
    }
    return QString();
}

// The number of rows is what the ticket is charged for, so each row must be one distinct play. The
// modes with a fixed horse fill two positions and leave the rest 0.
std::vector<FilaCombinacion> FilasCombinacion(const Juego& j, ModoJugada modo, const Grilla& g)
{
    const int P = j.posiciones;
    std::vector<FilaCombinacion> filas;
    switch (modo) {
    case ModoJugada::Caja: {
        // The orders of the first P horses of L_1, in ascending
        // lexicographic order of the positions in L_1 they take.
        const std::vector<int> l = g.lista(0);
        std::vector<int> idx(P);
        // next_permutation visits all orders only when it starts from the ascending one. For three
        // horses 1, 2, 7 the rows run 1-2-7, 1-7-2, 2-1-7, 2-7-1, 7-1-2, 7-2-1.
        std::iota(idx.begin(), idx.end(), 0);
        do {
            FilaCombinacion f{};
            for (int p = 0; p < P; ++p)
                f[p] = idx[p] < static_cast<int>(l.size()) ? l[idx[p]] : 0;
            filas.push_back(f);
        } while (std::next_permutation(idx.begin(), idx.end()));
        return filas;
    }
    case ModoJugada::Directa: {
        FilaCombinacion f{};
        for (int p = 0; p < P; ++p)
            f[p] = Primero(g.lista(p));
        filas.push_back(f);
        return filas;
    }
    case ModoJugada::CombinadaPrimeroFijo:
        for (int x : g.lista(1))
            filas.push_back({Primero(g.lista(0)), x, 0, 0});
        return filas;
    case ModoJugada::CombinadaSegundoFijo:
        for (int x : g.lista(0))
            filas.push_back({x, Primero(g.lista(1)), 0, 0});
        return filas;
    case ModoJugada::Combinada:
        break;
    }

    // Combined trifecta or superfecta.
    std::vector<std::vector<int>> listas(P);
    for (int p = 0; p < P; ++p)
        listas[p] = g.lista(p);
    return ExpandirCombinaciones(listas);
}

// Computes for how many consecutive rows each column holds the same horse. For counts {2, 3, 2}
// there are 12 rows; sorted counts 3, 2, 2 give blocks 4, 2, 1, so the columns first get {2, 4,
// 1}. Three columns have more than one horse, so the two tied at 2 swap and the result is {1, 4,
// 2}.
std::vector<qlonglong> LargosRepeticion(const std::vector<int>& c)
{
    const int P = static_cast<int>(c.size());
    qlonglong N = 1;
    // A count of 0 is taken as 1 so it cannot wipe out the total the blocks are divided from.
    for (int n : c)
        N *= std::max(n, 1);
    std::vector<int> s;  // counts above 1, descending
    for (int p = 0; p < P; ++p)
        if (c[p] > 1)
            s.push_back(c[p]);
    std::sort(s.begin(), s.end(), std::greater<int>());
    const int m = static_cast<int>(s.size());
    std::vector<qlonglong> bloque(m);
    qlonglong prod = 1;
    for (int k = 0; k < m; ++k) {
        prod *= s[k];
        // The division is exact because prod is a product of some of the factors of N. The last
        // block is 1.
        bloque[k] = N / prod;
    }
    std::vector<qlonglong> b(P, 1);
    std::vector<bool> tomada(m, false);
    for (int p = 0; p < P; ++p) {
        if (c[p] <= 1)
            continue;
        // Each block is handed out once. Columns with equal counts take them from left to right,
        // which is what the reversal below then undoes for the smallest count.
        for (int k = 0; k < m; ++k)
            if (!tomada[k] && s[k] == c[p]) {
                tomada[k] = true;
                b[p] = bloque[k];
                break;
            }
    }
    if (m >= 3) {
        // The columns tied at the smallest count above 1 take their block
        // lengths in reverse: the first of them the shortest.
        std::vector<int> empatadas;
        std::vector<qlonglong> largos;
        for (int p = 0; p < P; ++p)
            if (c[p] == s[m - 1]) {
                empatadas.push_back(p);
                largos.push_back(b[p]);
            }
        std::sort(largos.begin(), largos.end());
        for (std::size_t k = 0; k < empatadas.size(); ++k)
            b[empatadas[k]] = largos[k];
    }
    return b;
}

std::vector<FilaCombinacion> ExpandirCombinaciones(const std::vector<std::vector<int>>& L)
{
    // A row has room for MaxColumnasFila horses, so further lists are ignored rather than written
    // past its end.
    const int P = std::min(static_cast<int>(L.size()), MaxColumnasFila);
    std::vector<int> c(P);
    qlonglong N = 1;
    for (int p = 0; p < P; ++p) {
        c[p] = static_cast<int>(L[p].size());
        N *= c[p];
    }
    std::vector<FilaCombinacion> filas;
    // Any empty list means no complete play. Leaving here also keeps the modulo below from
    // dividing by zero.
    if (N == 0)
        return filas;
    const std::vector<qlonglong> b = LargosRepeticion(c);
    filas.reserve(static_cast<std::size_t>(N));
    for (qlonglong r = 0; r < N; ++r) {
        FilaCombinacion f{};
        // Each row number is read like a mixed-radix counter: with block 4 and 3 horses, rows 0 to
        // 3 take the first horse, 4 to 7 the second and 8 to 11 the third. Because the blocks are
        // the place values of that counter, no combination repeats.
        for (int p = 0; p < P; ++p)
            f[p] = L[p][static_cast<std::size_t>((r / b[p]) % c[p])];
        filas.push_back(f);
    }
    return filas;
}

// ---------------------------------------------------------------- the sale's checks

ValidacionExotica ValidarVentaExotica(const Juego& j, const LecturaExotica& l, const CarreraExotica& carrera,
                                      int minimoCorredores)
{
    using namespace MensajesExotica;
    ValidacionExotica v;
    // Returns a copy of v as it stands, so a refusal after the amount is computed still carries
    // montoboleto.
    const auto rechazar = [&](const QString& mensaje, const QString& titulo) {
        v.rechazo = RechazoExotica{mensaje, titulo};
        return v;
    };
    const Grilla& g = l.grilla;
    const int P = j.posiciones;

    // 1-3: the race as read inside the sale's transaction.
    if (!carrera.encontrada)
        return rechazar(SinCarrera, TituloValidacion);
    // Any value other than open counts as closed.
    if (carrera.venta != Codigo(BanderasVenta::Abierta))
        return rechazar(CarreraCerrada, TituloValidacion);
    if (carrera.corredores < minimoCorredores)
        return rechazar(PocosCorredores(j), TituloHipodromo);

    // 4: a horse in two columns that is not in all of them.
    static const int kPares[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    int B = 0;
    for (int i = 0; i < NumCasillas; ++i) {
        bool todas = true;
        for (int p = 0; p < P; ++p)
            todas = todas && g.marcada[p][i];
        if (todas) {
            ++B;
            continue;
        }
        // With two columns, a horse not in both is in one at most, so there is no partial repeat
        // to look for.
        if (P == 2)
            continue;
        for (const auto& par : kPares)
            if (par[1] < P && g.marcada[par[0]][i] && g.marcada[par[1]][i])
                return rechazar(MismoCaballoEnCasillas(j, par[0] + 1, par[1] + 1), TituloHipodromo);
    }
    // 5: a single box horse.
    if (B == 1)
        return rechazar(MismoCaballo(j), TituloHipodromo);

    // 6: combinations and the amount.
    std::vector<int> c(P);
    qlonglong producto = 1;
    for (int p = 0; p < P; ++p) {
        c[p] = g.cuenta(p);
        producto *= c[p];
    }
    // A full box is counted by its orders, not its ticks: a trifecta with the same three horses in
    // each column has a product of 27 but only 6 plays.
    const qlonglong combinaciones = B == P ? j.cajaCompleta : producto;
    // Set before the remaining checks so that the caller receives the amount even when one of them
    // refuses.
    v.montoboleto = MontoDeCombinaciones(combinaciones, l.cantidad, l.precio);

    // 7: no amount.
    if (combinaciones == 0 || l.cantidad == 0 || l.precio.esCero())
        return rechazar(SinLlegadas, TituloHipodromo);

    // The quantity: a whole number from 1 to 9999.
    const std::optional<int> vendible = CantidadVendible(l.cantidad);
    if (!vendible)
        return rechazar(Cantidad, TituloHipodromo);
    const int cantidad = *vendible;

    // 8: the play mode; selections no mode covers are refused.
    ModoJugada modo;
    if (B > 0) {
        // Having B equal to P is not enough: exacta columns {1, 2, 3} and {1, 2} share two horses
        // but have an extra tick, so each count must also equal P.
        bool exacta = B == P;
        for (int p = 0; p < P; ++p)
            exacta = exacta && c[p] == P;
        if (!exacta)
            return rechazar(CajaIncompleta(j), TituloHipodromo);
        modo = ModoJugada::Caja;
    } else if (P == 2) {
        // No horse is in both columns at this point, so pairing the fixed horse with each one of
        // the other column cannot repeat a horse within a row.
        if (c[0] == 1 && c[1] == 1)
            modo = ModoJugada::Directa;
        else if (c[0] == 1)
            modo = ModoJugada::CombinadaPrimeroFijo;
        else if (c[1] == 1)
            modo = ModoJugada::CombinadaSegundoFijo;
        else
            return rechazar(ExactaUnSoloCaballo, TituloHipodromo);
    } else {
        // Check 4 and B being 0 leave each horse in at most one column, so the plain product of
        // the columns yields no row with the same horse twice.
        modo = std::all_of(c.begin(), c.end(), [](int n) { return n == 1; }) ? ModoJugada::Directa
                                                                              : ModoJugada::Combinada;
    }

    // Every ticked horse against the race as it stands now.
    for (int h = 1; h <= NumCasillas; ++h) {
        if (!g.usado(h))
            continue;
        if (const std::optional<RechazoExotica> r = RevisarCaballo(h, carrera)) {
            v.rechazo = r;
            return v;
        }
    }

    JugadaExotica& jg = v.jugada;
    jg.modo = modo;
    jg.jugada = FormatoJugada(j, modo, g);
    jg.filas = FilasCombinacion(j, modo, g);
    jg.cantidad = cantidad;
    // The charge is based on the rows actually generated, so the amount and the stored
    // combinations agree. It then replaces the earlier montoboleto.
    const std::optional<Monto> monto = MontoDelBoleto(l.precio, static_cast<qlonglong>(jg.filas.size()), cantidad);
    if (!monto)
        return rechazar(MontoGrande, TituloHipodromo);
    jg.monto = *monto;
    v.montoboleto = jg.monto;
    return v;
}

std::optional<Monto> MontoDelBoleto(Monto precio, qlonglong filas, int cantidad)
{
    try {
        // The product of rows and quantity is not checked for overflow here. A sale validated
        // above has at most 900 rows (22 horses split 6, 6, 5, 5), which at 9999 each is 8,999,100
        // units. The column limit is tested separately because a Monto can hold more than the
        // ticket's column.
        const Monto m = precio.por(filas * cantidad);
        if (m.cabeEn(12))
            return m;
    } catch (const MontoFueraDeRango&) {
    }
    return std::nullopt;
}

std::optional<RechazoExotica> RevisarCaballo(int h, const CarreraExotica& carrera)
{
    using namespace MensajesExotica;
    // The first row with the number decides. A scratched horse is reported as such even when its
    // quota is also reached, because that test comes first.
    const auto it = std::find_if(carrera.caballos.begin(), carrera.caballos.end(),
                                 [h](const CaballoCarrera& k) { return k.numero == h; });
    if (it == carrera.caballos.end())
        return RechazoExotica{NoCorre(h), TituloHipodromo};
    if (it->retirado == Codigo(EstadoRetiro::Retirado))
        return RechazoExotica{Retirado(h), TituloHipodromo};
    if (it->estado == Codigo(EstadoCaballo::BloqueadoAdministracion) ||
        it->estado == Codigo(EstadoCaballo::CupoAlcanzado))
        return RechazoExotica{Cupo(h), TituloHipodromo};
    return std::nullopt;
}

// ---------------------------------------------------------------- messages

namespace MensajesExotica {

QString PocosCorredores(const Juego& j)
{
    return QStringLiteral("NO SE PUEDE HACER LA %1 CON ESA CANTIDAD DE CABALLOS").arg(txt(j.nombreMensaje));
}

QString MismoCaballoEnCasillas(const Juego& j, int a, int b)
{
    // The positions are 1-based, so callers holding column indexes add 1 before passing them.
    return QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA %1 EN LA CASILLA %2 Y %3")
        .arg(txt(j.nombreMensaje))
        .arg(a)
        .arg(b);
}

QString MismoCaballo(const Juego& j)
{
    return QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA %1").arg(txt(j.nombreMensaje));
}

QString CajaIncompleta(const Juego& j)
{
    return QStringLiteral("LA %1 COMBINADA DEBE TENER EXACTAMENTE %2 CABALLOS EN TODAS LAS CASILLAS")
        .arg(txt(j.nombre))
        .arg(j.posiciones);
}

QString CombinarMasDe(const Juego& j)
{
    return QStringLiteral("NO SE PUEDE SELECCIONAR MAS DE %1 EJEMPLARES PARA LA %2 COMBINADA")
        .arg(j.posiciones)
        .arg(txt(j.nombre));
}

QString NoCorre(int caballo) { return QStringLiteral("EL CABALLO %1 NO CORRE EN ESTA CARRERA").arg(caballo); }
QString Retirado(int caballo) { return QStringLiteral("EL CABALLO %1 ESTA RETIRADO").arg(caballo); }
QString Cupo(int caballo) { return QStringLiteral("SE HA LLENADO EL CUPO DE VENTA AL CABALLO %1").arg(caballo); }

}  // namespace MensajesExotica

}  // namespace exoticas
