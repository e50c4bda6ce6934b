// The exotic grids without the window: the row orders, play texts
// and amounts, Combinar and the quantity buttons, a table of selections of
// every mode and refused kind, and 10,000 seeded random grids checked
// against the invariant of an accepted sale (distinct rows, each horse from
// its column, none twice in a row, rows x quantity x price = charged =
// shown).
#include "sales_exotic/Exoticas.h"
#include "support/MontoPrueba.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <set>

using namespace exoticas;

namespace {

// A grid from the horse lists of its columns.
Grilla G(const Juego& j, std::vector<std::vector<int>> columnas)
{
    Grilla g;
    g.posiciones = j.posiciones;
    for (std::size_t p = 0; p < columnas.size(); ++p)
        for (int h : columnas[p])
            g.marcada[p][h - 1] = true;
    return g;
}

// A box: the same horses in every column.
Grilla Caja(const Juego& j, std::vector<int> caballos)
{
    return G(j, std::vector<std::vector<int>>(j.posiciones, caballos));
}

// Every horse of a 22-horse field running.
CarreraExotica Abierta(int corredores = 22)
{
    CarreraExotica c;
    c.encontrada = true;
    c.venta = 1;
    c.corredores = corredores;
    for (int h = 1; h <= corredores; ++h)
        c.caballos.push_back({h, 0, 0});
    return c;
}

std::vector<FilaCombinacion> F(std::initializer_list<std::array<int, 4>> l)
{
    std::vector<FilaCombinacion> v;
    for (const std::array<int, 4>& a : l) {
        FilaCombinacion f{};
        std::copy(a.begin(), a.end(), f.begin());
        v.push_back(f);
    }
    return v;
}

std::string mostrar(const std::vector<FilaCombinacion>& filas)
{
    std::string s;
    for (const auto& f : filas)
        s += "(" + std::to_string(f[0]) + "," + std::to_string(f[1]) + "," + std::to_string(f[2]) + "," +
             std::to_string(f[3]) + ") ";
    return s;
}

ValidacionExotica validar(const Juego& j, const Grilla& g, double cantidad = 1, double precio = 1)
{
    return ValidarVentaExotica(j, {2, cantidad, M(precio), g}, Abierta(), 2);
}

TEST(FilasCombinacion, ThePartsOrders)
{
    // Superfecta box 1-4: first (1,2,3,4), second (1,2,4,3), seventh
    // (2,1,3,4), last (4,3,2,1); 24 rows, all different.
    const auto sf = FilasCombinacion(Superfecta(), ModoJugada::Caja, Caja(Superfecta(), {1, 2, 3, 4}));
    ASSERT_EQ(sf.size(), 24u);
    EXPECT_EQ(sf[0], (FilaCombinacion{1, 2, 3, 4}));
    EXPECT_EQ(sf[1], (FilaCombinacion{1, 2, 4, 3}));
    EXPECT_EQ(sf[6], (FilaCombinacion{2, 1, 3, 4}));
    EXPECT_EQ(sf[23], (FilaCombinacion{4, 3, 2, 1}));
    EXPECT_EQ(std::set<FilaCombinacion>(sf.begin(), sf.end()).size(), 24u);

    const struct {
        const char* que;
        const Juego& j;
        ModoJugada modo;
        Grilla g;
        std::vector<FilaCombinacion> filas;
    } casos[] = {
        {"trifecta box 2,5,7", Trifecta(), ModoJugada::Caja, Caja(Trifecta(), {2, 5, 7}),
         F({{2, 5, 7, 0}, {2, 7, 5, 0}, {5, 2, 7, 0}, {5, 7, 2, 0}, {7, 2, 5, 0}, {7, 5, 2, 0}})},
        {"exacta box 3,6", Exacta(), ModoJugada::Caja, Caja(Exacta(), {3, 6}), F({{3, 6, 0, 0}, {6, 3, 0, 0}})},
        {"exacta 5 / 1,2", Exacta(), ModoJugada::CombinadaPrimeroFijo, G(Exacta(), {{5}, {1, 2}}),
         F({{5, 1, 0, 0}, {5, 2, 0, 0}})},
        {"exacta 1,2 / 5", Exacta(), ModoJugada::CombinadaSegundoFijo, G(Exacta(), {{1, 2}, {5}}),
         F({{1, 5, 0, 0}, {2, 5, 0, 0}})},
        {"trifecta straight 7/3/10", Trifecta(), ModoJugada::Directa, G(Trifecta(), {{7}, {3}, {10}}),
         F({{7, 3, 10, 0}})},
        {"trifecta 1,2 / 3 / 4,5", Trifecta(), ModoJugada::Combinada, G(Trifecta(), {{1, 2}, {3}, {4, 5}}),
         F({{1, 3, 4, 0}, {1, 3, 5, 0}, {2, 3, 4, 0}, {2, 3, 5, 0}})},
        {"superfecta counts 2,2,2,1", Superfecta(), ModoJugada::Combinada,
         G(Superfecta(), {{1, 2}, {3, 4}, {5, 6}, {7}}),
         F({{1, 3, 5, 7}, {2, 3, 5, 7}, {1, 4, 5, 7}, {2, 4, 5, 7}, {1, 3, 6, 7}, {2, 3, 6, 7}, {1, 4, 6, 7},
            {2, 4, 6, 7}})},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FilasCombinacion(c.j, c.modo, c.g), c.filas) << c.que << ": " << mostrar(FilasCombinacion(c.j, c.modo, c.g));

    // Counts 3,2,2,2: column 1 changes every 8th row, the tied columns 2, 3
    // and 4 every row, every 2nd and every 4th.
    const auto f = FilasCombinacion(Superfecta(), ModoJugada::Combinada,
                                    G(Superfecta(), {{1, 2, 3}, {4, 5}, {6, 7}, {8, 9}}));
    ASSERT_EQ(f.size(), 24u);
    for (int r = 0; r < 24; ++r) {
        EXPECT_EQ(f[r][0], 1 + (r / 8) % 3) << "row " << r;
        EXPECT_EQ(f[r][1], 4 + r % 2) << "row " << r;
        EXPECT_EQ(f[r][2], 6 + (r / 2) % 2) << "row " << r;
        EXPECT_EQ(f[r][3], 8 + (r / 4) % 2) << "row " << r;
    }
}

// One table of selections: every play mode and every refused kind, with
// the play text, the rows and the amount of the accepted ones.
TEST(ValidarVentaExotica, SelectionsOfEveryModeAndRefusal)
{
    using namespace MensajesExotica;
    const QString H = TituloHipodromo;
    const struct Caso {
        const char* que;
        const Juego& j;
        Grilla g;
        double cantidad, precio;
        QString mensaje;  // empty: accepted
        QString jugada;
        std::size_t filas;
        Monto monto;
        QString titulo = QStringLiteral("Verifique el Hipodromo");
    } casos[] = {
        {"superfecta box 1-4, q 2, p 1", Superfecta(), Caja(Superfecta(), {1, 2, 3, 4}), 2, 1, {},
         QStringLiteral("+ 1+ 2+ 3+ 4-> Comb."), 24, M(48)},
        {"trifecta 1,2/3/4,5", Trifecta(), G(Trifecta(), {{1, 2}, {3}, {4, 5}}), 1, 1, {},
         QStringLiteral("+ 1+ 2 / + 3 / + 4+ 5"), 4, M(4)},
        {"trifecta straight", Trifecta(), G(Trifecta(), {{7}, {3}, {10}}), 1, 1, {}, QStringLiteral("7 / 3 / 10"), 1, M(1)},
        {"trifecta box 2,5,7", Trifecta(), Caja(Trifecta(), {2, 5, 7}), 1, 0.5, {}, QStringLiteral("+ 2+ 5+ 7-> Comb."), 6, M(3)},
        {"exacta box 3,6 p 2", Exacta(), Caja(Exacta(), {3, 6}), 1, 2, {}, QStringLiteral("+ 3+ 6 / + 3+ 6"), 2, M(4)},
        {"exacta 5 / 1,2", Exacta(), G(Exacta(), {{5}, {1, 2}}), 1, 1, {}, QStringLiteral("5 / + 1+ 2"), 2, M(2)},
        {"exacta 1,2 / 5", Exacta(), G(Exacta(), {{1, 2}, {5}}), 3, 1, {}, QStringLiteral("+ 1+ 2 / 5"), 2, M(6)},
        {"exacta straight", Exacta(), G(Exacta(), {{5}, {2}}), 1, 1, {}, QStringLiteral("5 / 2"), 1, M(1)},
        {"superfecta straight", Superfecta(), G(Superfecta(), {{4}, {1}, {9}, {3}}), 1, 1, {},
         QStringLiteral("4 / 1 / 9 / 3"), 1, M(1)},
        {"combined 9 rows, q 9, p 0.2: 16.2", Trifecta(), G(Trifecta(), {{1, 2, 3}, {4, 5, 6}, {7}}), 9, 0.2, {},
         QStringLiteral("+ 1+ 2+ 3 / + 4+ 5+ 6 / + 7"), 9, M(16.2)},
        {"largest superfecta: 900 rows", Superfecta(),
         G(Superfecta(), {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, {13, 14, 15, 16, 17}, {18, 19, 20, 21, 22}}), 1,
         1, {}, QString(), 900, M(900)},
        // The sale's own refusals.
        {"trifecta horse 4 in 1 and 3", Trifecta(), G(Trifecta(), {{4}, {1}, {4}}), 1, 1,
         QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA TRIFECTAS EN LA CASILLA 1 Y 3")},
        {"superfecta horse 6 in 2,3,4", Superfecta(), G(Superfecta(), {{1}, {6}, {6}, {6}}), 1, 1,
         QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA SUPERFECTAS EN LA CASILLA 2 Y 3")},
        {"lower-numbered of two offenders", Superfecta(), G(Superfecta(), {{9, 5}, {1}, {9}, {5}}), 1, 1,
         QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA SUPERFECTAS EN LA CASILLA 1 Y 4")},
        {"pair before an empty column", Superfecta(), G(Superfecta(), {{3}, {3}, {}, {}}), 1, 1,
         QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA SUPERFECTAS EN LA CASILLA 1 Y 2")},
        {"exacta single box horse", Exacta(), G(Exacta(), {{3, 4}, {3}}), 1, 1,
         QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA EXACTA")},
        {"trifecta single box horse", Trifecta(), G(Trifecta(), {{3}, {3}, {3}}), 1, 1,
         QStringLiteral("NO SE PUEDE SELECCIONAR EL MISMO CABALLO PARA LA TRIFECTAS")},
        {"empty column", Trifecta(), G(Trifecta(), {{1}, {2}, {}}), 1, 1, SinLlegadas},
        {"quantity 0", Exacta(), G(Exacta(), {{1}, {2}}), 0, 1, SinLlegadas},
        {"price 0", Exacta(), G(Exacta(), {{1}, {2}}), 1, 0, SinLlegadas},
        // Ours.
        {"quantity 2.5", Exacta(), G(Exacta(), {{1}, {2}}), 2.5, 1, Cantidad},
        {"quantity -1", Exacta(), G(Exacta(), {{1}, {2}}), -1, 1, Cantidad},
        {"quantity 10000", Exacta(), G(Exacta(), {{1}, {2}}), 10000, 1, Cantidad},
        {"quantity 9999 sells", Exacta(), G(Exacta(), {{1}, {2}}), 9999, 1, {}, QStringLiteral("1 / 2"), 1, M(9999)},
        {"two-horse trifecta box", Trifecta(), Caja(Trifecta(), {1, 2}), 1, 1, CajaIncompleta(Trifecta())},
        {"three-horse exacta box", Exacta(), Caja(Exacta(), {1, 2, 3}), 1, 1, CajaIncompleta(Exacta())},
        {"superfecta box plus a tick", Superfecta(), G(Superfecta(), {{1, 2, 3, 4, 5}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}}),
         1, 1, CajaIncompleta(Superfecta())},
        {"exacta box plus a tick", Exacta(), G(Exacta(), {{3, 6}, {3, 6, 8}}), 1, 1, CajaIncompleta(Exacta())},
        {"exacta 2+ in each column", Exacta(), G(Exacta(), {{1, 2}, {3, 4}}), 1, 1, ExactaUnSoloCaballo},
        {"amount beyond the column", Exacta(), G(Exacta(), {{1}, {2}}), 9999, 1e9, MontoGrande},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ValidacionExotica v = validar(c.j, c.g, c.cantidad, c.precio);
        if (!c.mensaje.isEmpty()) {
            ASSERT_TRUE(v.rechazo.has_value()) << "accepted: " << v.jugada.jugada.toStdString();
            EXPECT_EQ(v.rechazo->mensaje, c.mensaje);
            EXPECT_EQ(v.rechazo->titulo, c.titulo);
            continue;
        }
        ASSERT_FALSE(v.rechazo.has_value()) << v.rechazo->mensaje.toStdString();
        if (!c.jugada.isEmpty()) {
            EXPECT_EQ(v.jugada.jugada, c.jugada);
        }
        EXPECT_EQ(v.jugada.filas.size(), c.filas);
        EXPECT_EQ(v.jugada.monto, c.monto);
        EXPECT_EQ(v.montoboleto, c.monto);
        EXPECT_EQ(MontoMostrado(c.g, c.cantidad, M(c.precio)), c.monto) << "the frame shows what is charged";
    }
}

TEST(ValidarVentaExotica, TheRaceAsReadNowInItsOrder)
{
    using namespace MensajesExotica;
    const Grilla g = G(Trifecta(), {{1, 2}, {3}, {4, 5}});
    CarreraExotica sin;
    CarreraExotica cerrada = Abierta(8);
    cerrada.venta = 0;
    CarreraExotica corta = Abierta(4);
    CarreraExotica retirado = Abierta(8);
    retirado.caballos[4].retirado = 1;  // horse 5
    CarreraExotica cupo = Abierta(8);
    cupo.caballos[1].estado = 2;  // horse 2
    CarreraExotica bloqueado = Abierta(8);
    bloqueado.caballos[3].estado = 1;  // horse 4
    CarreraExotica hueco = Abierta(8);
    hueco.caballos.erase(hueco.caballos.begin() + 2);  // no horse 3 (still 8 rows counted)
    const struct {
        const char* que;
        CarreraExotica carrera;
        Grilla g;
        QString mensaje, titulo;
    } casos[] = {
        {"no race", sin, g, SinCarrera, TituloValidacion},
        {"closed before the grid is looked at", cerrada, Grilla{3, {}}, CarreraCerrada, TituloValidacion},
        {"fewer runners than the minimum, before the grid", corta, Grilla{3, {}}, PocosCorredores(Trifecta()),
         TituloHipodromo},
        {"scratched horse", retirado, g, Retirado(5), TituloHipodromo},
        {"quota reached", cupo, g, Cupo(2), TituloHipodromo},
        {"blocked", bloqueado, g, Cupo(4), TituloHipodromo},
        {"not in the race", hueco, g, NoCorre(3), TituloHipodromo},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const ValidacionExotica v = ValidarVentaExotica(Trifecta(), {2, 1, M(1), c.g}, c.carrera, 5);
        ASSERT_TRUE(v.rechazo.has_value());
        EXPECT_EQ(v.rechazo->mensaje, c.mensaje);
        EXPECT_EQ(v.rechazo->titulo, c.titulo);
    }
    EXPECT_FALSE(ValidarVentaExotica(Trifecta(), {2, 1, M(1), g}, Abierta(5), 5).rechazo) << "equal to the minimum sells";
    EXPECT_EQ(PocosCorredores(Exacta()), QStringLiteral("NO SE PUEDE HACER LA EXACTA CON ESA CANTIDAD DE CABALLOS"));
    EXPECT_EQ(PocosCorredores(Superfecta()),
              QStringLiteral("NO SE PUEDE HACER LA SUPERFECTAS CON ESA CANTIDAD DE CABALLOS"));
}

// 10,000 seeded random grids: every accepted one expands to distinct rows,
// each horse from its column, none twice in a row, and rows x quantity x
// price is both the amount charged and the amount the frame shows.
TEST(ValidarVentaExotica, RandomGridsKeepTheInvariant)
{
    std::mt19937 rng(20240614);
    const Juego* juegos[3] = {&Exacta(), &Trifecta(), &Superfecta()};
    int aceptadas = 0;
    std::set<QString> rechazos;
    for (int n = 0; n < 10000; ++n) {
        const Juego& j = *juegos[n % 3];
        Grilla g;
        g.posiciones = j.posiciones;
        const int modo = rng() % 4;
        if (modo == 0) {
            // A box of 1 to 5 horses, sometimes with an extra tick.
            std::vector<int> h(22);
            std::iota(h.begin(), h.end(), 1);
            std::shuffle(h.begin(), h.end(), rng);
            const int k = 1 + rng() % 5;
            for (int p = 0; p < j.posiciones; ++p)
                for (int i = 0; i < k; ++i)
                    g.marcada[p][h[i] - 1] = true;
            if (rng() % 3 == 0)
                g.marcada[rng() % j.posiciones][h[k] - 1] = true;
        } else if (modo == 1) {
            // Distinct horses per column.
            std::vector<int> h(22);
            std::iota(h.begin(), h.end(), 1);
            std::shuffle(h.begin(), h.end(), rng);
            std::size_t next = 0;
            for (int p = 0; p < j.posiciones; ++p) {
                const int k = 1 + rng() % (j.posiciones == 2 ? 8 : 5);
                for (int i = 0; i < k && next < h.size(); ++i)
                    g.marcada[p][h[next++] - 1] = true;
            }
        } else {
            // Anything.
            for (int p = 0; p < j.posiciones; ++p)
                for (int i = 0; i < 22; ++i)
                    g.marcada[p][i] = rng() % 6 == 0;
        }
        const double cantidad = 1 + rng() % 20;
        const Monto precio = Monto::Centimos(50 * (1 + rng() % 8));
        const ValidacionExotica v = ValidarVentaExotica(j, {2, cantidad, precio, g}, Abierta(), 2);
        if (v.rechazo) {
            rechazos.insert(v.rechazo->mensaje);
            continue;
        }
        ++aceptadas;
        const auto& filas = v.jugada.filas;
        ASSERT_FALSE(filas.empty());
        ASSERT_EQ(std::set<FilaCombinacion>(filas.begin(), filas.end()).size(), filas.size())
            << "repeated rows: " << mostrar(filas);
        for (const FilaCombinacion& f : filas) {
            std::set<int> vistos;
            for (int p = 0; p < j.posiciones; ++p) {
                ASSERT_GE(f[p], 1);
                ASSERT_TRUE(g.marcada[p][f[p] - 1]) << "horse " << f[p] << " not ticked in column " << p + 1;
                ASSERT_TRUE(vistos.insert(f[p]).second) << "a horse twice in a row: " << mostrar({f});
            }
            for (int p = j.posiciones; p < MaxPosiciones; ++p)
                ASSERT_EQ(f[p], 0);
        }
        const Monto cobrado = precio.por(static_cast<qlonglong>(filas.size()) * static_cast<qlonglong>(cantidad));
        ASSERT_EQ(v.jugada.monto, cobrado);
        ASSERT_EQ(v.montoboleto, cobrado);
        ASSERT_EQ(MontoMostrado(g, cantidad, precio), cobrado) << v.jugada.jugada.toStdString();
        ASSERT_EQ(v.jugada.cantidad, static_cast<int>(cantidad));
    }
    EXPECT_GT(aceptadas, 2000);
    EXPECT_GT(rechazos.size(), 6u) << "the random grids reach the refusals too";
}

TEST(Combinar, CopiesColumnOneWithinTheLimits)
{
    const Grilla dos = G(Exacta(), {{3, 5}, {1, 7, 9}});
    const ResultadoCombinar e = Combinar(Exacta(), dos);
    ASSERT_FALSE(e.rechazo);
    EXPECT_EQ(e.grilla.lista(1), (std::vector<int>{3, 5}));
    EXPECT_EQ(MontoMostrado(e.grilla, 1, M(1)), M(2));

    const ResultadoCombinar vacia = Combinar(Trifecta(), G(Trifecta(), {{}, {1}, {2}}));
    ASSERT_FALSE(vacia.rechazo);
    EXPECT_TRUE(vacia.grilla.lista(1).empty() && vacia.grilla.lista(2).empty()) << "an empty column 1 empties the rest";
    const ResultadoCombinar tf2 = Combinar(Trifecta(), G(Trifecta(), {{1, 2}}));
    EXPECT_EQ(MontoMostrado(tf2.grilla, 1, M(1)), M(8)) << "a two-horse trifecta box shows 2 x 2 x 2";

    const struct {
        const Juego& j;
        std::vector<int> columna1;
        QString mensaje;
    } rechazos[] = {
        {Exacta(), {1, 2, 3}, QStringLiteral("NO SE PUEDE SELECCIONAR MAS DE 2 EJEMPLARES PARA LA EXACTA COMBINADA")},
        {Trifecta(), {1, 2, 3, 4}, QStringLiteral("NO SE PUEDE SELECCIONAR MAS DE 3 EJEMPLARES PARA LA TRIFECTA COMBINADA")},
        {Superfecta(), {1, 2, 3, 4, 5},
         QStringLiteral("NO SE PUEDE SELECCIONAR MAS DE 4 EJEMPLARES PARA LA SUPERFECTA COMBINADA")},
        {Superfecta(), {1, 2, 3}, QStringLiteral("DEBE SELECCIONAR 4 EJEMPLARES PARA LA SUPERFECTA COMBINADA")},
    };
    for (const auto& r : rechazos) {
        const ResultadoCombinar c = Combinar(r.j, G(r.j, {r.columna1}));
        ASSERT_TRUE(c.rechazo);
        EXPECT_EQ(c.rechazo->mensaje, r.mensaje);
        EXPECT_EQ(c.rechazo->titulo, QStringLiteral("Validación del Sistema"));
    }
    const ResultadoCombinar sf = Combinar(Superfecta(), G(Superfecta(), {{1, 2, 3, 4}}));
    ASSERT_FALSE(sf.rechazo);
    EXPECT_EQ(MontoMostrado(sf.grilla, 1, M(1)), M(24));
}

TEST(MontoMostrado, ThePartsCountsWhileTicking)
{
    EXPECT_EQ(MontoMostrado(G(Exacta(), {{1}, {1}}), 1, M(1)), M(1)) << "one horse in both exacta columns: d = 1";
    EXPECT_EQ(MontoMostrado(Caja(Exacta(), {1, 2, 3}), 1, M(1)), M(3)) << "three in both: 3, not 6 or 9";
    EXPECT_EQ(MontoMostrado(G(Exacta(), {{1}, {2}}), 0, M(1)), M(0));
    EXPECT_EQ(MontoMostrado(G(Exacta(), {{1}, {2}}), 3, M(1)), M(3));
}

TEST(Cantidad, PlusStopsAt9999MinusAt1)
{
    EXPECT_EQ(CantidadMas(1), QStringLiteral("2"));
    EXPECT_EQ(CantidadMas(0), QStringLiteral("1")) << "text that is no number counts as 0";
    EXPECT_EQ(CantidadMas(9998), QStringLiteral("9999"));
    EXPECT_FALSE(CantidadMas(9999));
    EXPECT_FALSE(CantidadMenos(1));
    EXPECT_FALSE(CantidadMenos(0));
    EXPECT_EQ(CantidadMenos(3), QStringLiteral("2"));
}

}  // namespace

// A fractional quantity is only shown (the sale refuses it), but the amount
// shown is still the exact product rounded once, half away from zero, as
// every amount: never a product of doubles, which lands just under the half.
TEST(MontoDeCombinaciones, AFractionalQuantityShowsTheExactProductRoundedOnce)
{
    struct Caso {
        qlonglong combinaciones;
        double cantidad;
        const char* precio;
        const char* monto;
    };
    const Caso casos[] = {
        {1, 1.5, "1.15", "1.73"},   // 1,725: doubles give 1,7249999...
        {1, 1.5, "2.05", "3.08"},   // 3,075
        {7, 1.15, "0.10", "0.81"},  // 0,805
        {3, 0.35, "0.10", "0.11"},  // 0,105
        {2, 2.5, "3.00", "15.00"},
        {4, 0.25, "1.00", "1.00"},
        {3, 1.333333, "3.00", "12.00"},  // 11,999997
        {1, -1.5, "1.15", "-1.73"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cantidad);
        const std::optional<Monto> m = MontoDeCombinaciones(c.combinaciones, c.cantidad, *Monto::DeTexto(QString::fromLatin1(c.precio)));
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->textoSQL(), QString::fromLatin1(c.monto));
    }
    EXPECT_FALSE(MontoDeCombinaciones(1, std::nan(""), *Monto::DeTexto(QStringLiteral("1.00"))).has_value());
    EXPECT_FALSE(MontoDeCombinaciones(1, 1e13, *Monto::DeTexto(QStringLiteral("1.00"))).has_value());
}
