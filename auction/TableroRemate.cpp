/*
 * Keeps, for each cell, the text it shows apart from the text and amount last stored, and derives
 * the totals from the stored amounts alone. Typing changes only the shown text; the caller has it
 * checked by `aceptar`, does the database write itself, and then reports success through
 * `guardada`. Loads, board actions and refreshes also end in `ponerGuardado`, where a changed
 * amount recomputes its round's total and then the board total. A refresh overwrites a cell only
 * when no unsaved entry would be lost.
 */
#include "auction/TableroRemate.h"

#include "auction/TotalesRemate.h"

namespace {

// The largest amount a bid, the pot or a total holds, as the board shows
// amounts in its totals.
QString MontoMaximo(bool negativo)
{
    return (negativo ? -Monto::Maximo() : Monto::Maximo()).formato();
}

// Why a typed bid or pot is refused, as the user is told.
QString MotivoRechazo(const QString& texto, const LecturaMonto& lectura, bool pote)
{
    // Out of range and too many decimals have their own messages; any other failure falls through
    // to the "not an amount" text. The values go in through one multi-argument `arg` call, so a
    // typed text that itself contains "%2" is not substituted again.
    if (lectura.falla == LecturaMonto::Falla::FueraDeRango)
        return (pote ? QStringLiteral("\"%1\" ES %2 DE LO QUE ADMITE EL POTE: %3 ES %4. NO SE GUARDÓ EL POTE")
                     : QStringLiteral("\"%1\" ES %2 DE LO QUE ADMITE UNA PUJA: %3 ES %4. NO SE GUARDÓ"))
            .arg(texto, lectura.negativo ? QStringLiteral("MENOS") : QStringLiteral("MÁS"),
                 pote ? (lectura.negativo ? QStringLiteral("EL MENOR") : QStringLiteral("EL MAYOR"))
                      : (lectura.negativo ? QStringLiteral("LA MENOR") : QStringLiteral("LA MAYOR")),
                 MontoMaximo(lectura.negativo));
    if (lectura.falla == LecturaMonto::Falla::MuchosDecimales)
        return (pote ? QStringLiteral("\"%1\" TIENE MÁS DE DOS DECIMALES: UN MONTO LLEVA A LO SUMO CENTIMOS. "
                                      "NO SE GUARDÓ EL POTE")
                     : QStringLiteral("\"%1\" TIENE MÁS DE DOS DECIMALES: UN MONTO LLEVA A LO SUMO CENTIMOS. "
                                      "NO SE GUARDÓ"))
            .arg(texto);
    return pote ? QStringLiteral("\"%1\" NO ES UN MONTO: ESCRIBA SOLO CIFRAS, UNA COMA DECIMAL Y EL SIGNO - DELANTE. "
                                 "NO SE GUARDÓ EL POTE")
                      .arg(texto)
                : QStringLiteral("\"%1\" NO ES UN MONTO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL. NO SE GUARDÓ").arg(texto);
}

// A stored bid as its cell shows it: no bid (0) is an empty cell.
QString TextoPuja(Monto puja) { return puja.esCero() ? QString() : puja.textoNumero(); }

}  // namespace

TableroRemate::TableroRemate(std::shared_ptr<MemoriaTablero> memoria)
    : memoria_(memoria ? std::move(memoria) : std::make_shared<MemoriaTablero>())
{
    // Only the board total is computed here; the round totals stay empty strings until a round is
    // first calculated.
    calcularTablero();
}

TableroRemate::Celda& TableroRemate::celda(CeldaTablero c)
{
    // The column's enum value is the array index, so the order of `ColumnaTablero` must match that
    // of `celdas_`. The pot has value 4, past the four columns, and must be picked out before
    // indexing. The row is not range-checked.
    return c.esPote() ? pote_ : celdas_[static_cast<std::size_t>(c.columna)][static_cast<std::size_t>(c.fila)];
}

const TableroRemate::Celda& TableroRemate::celda(CeldaTablero c) const
{
    return c.esPote() ? pote_ : celdas_[static_cast<std::size_t>(c.columna)][static_cast<std::size_t>(c.fila)];
}

bool TableroRemate::casa(int tanda, int i) const { return CompradorCasa(texto(CeldaTablero::Comprador(tanda, i))); }

std::vector<Monto> TableroRemate::pujasGuardadas(int tanda,
                                                 std::optional<std::pair<CeldaTablero, Monto>> cambio) const
{
    std::vector<Monto> m;
    for (int i = 0; i < N; ++i) {
        // `cambio` replaces an amount only if its cell belongs to this round, so the same change
        // can be passed for both rounds: one for round 2, row 3 leaves round 1 as stored, and one
        // for the pot alters neither.
        const CeldaTablero c = CeldaTablero::Puja(tanda, i);
        m.push_back(cambio && cambio->first == c ? cambio->second : celda(c).monto);
    }
    return m;
}

void TableroRemate::ponerGuardado(CeldaTablero c, const QString& texto)
{
    Celda& k = celda(c);
    k.guardado = texto;
    if (!c.esPuja() && !c.esPote())
        return;
    // A stored bid or pot is an amount (the board stores only amounts it
    // took, and loads them from the amount columns). A changed amount
    // recomputes its round's total, or the board total for the pot.
    const Monto antes = k.monto;
    // A text that reads as no amount, such as that of an emptied cell, counts as zero.
    k.monto = LeerMontoCelda(texto).value_or(Monto());
    // An equal amount leaves the totals alone, so a refresh that brings nothing new keeps a
    // rounded round total on show.
    if (k.monto == antes)
        return;
    if (c.esPote())
        calcularTablero();
    else
        calcularTanda(c.columna == ColumnaTablero::Tanda1 ? 1 : 2);
}

bool TableroRemate::escribir(CeldaTablero c, const QString& texto)
{
    if (!tomaEntrada(c))
        return false;
    celda(c).texto = texto;
    return true;
}

void TableroRemate::fijar(CeldaTablero c, const QString& texto)
{
    Celda& k = celda(c);
    k.texto = texto;
    k.estado = EstadoCelda::Guardada;
    ponerGuardado(c, texto);
}

bool TableroRemate::marcar(CeldaTablero c, EstadoCelda estado)
{
    Celda& k = celda(c);
    const bool cambia = k.estado != estado;
    k.estado = estado;
    return cambia;
}

void TableroRemate::guardada(CeldaTablero c, const QString& texto)
{
    // The shown text is left as it is: if it differs from `texto`, the cell still holds a pending
    // change for the next refresh.
    celda(c).estado = EstadoCelda::Guardada;
    ponerGuardado(c, texto);
}

void TableroRemate::fijarFila(int i, const QString& t1, const QString& m1, const QString& t2, const QString& m2)
{
    fijar(CeldaTablero::Puja(1, i), t1);
    fijar(CeldaTablero::Comprador(1, i), m1);
    fijar(CeldaTablero::Puja(2, i), t2);
    fijar(CeldaTablero::Comprador(2, i), m2);
}

void TableroRemate::limpiar()
{
    for (int i = 0; i < N; ++i) {
        filas_[static_cast<std::size_t>(i)] = FilaTablero{};
        fijarFila(i, QString(), QString(), QString(), QString());
    }
    fijar(CeldaTablero::Pote(), QString());
}

void TableroRemate::cargar(const EstadoRemate& estado)
{
    // Clearing first keeps the previous race's horses out of the rows past this race's last one.
    limpiar();
    const int n = std::min<int>(N, static_cast<int>(estado.filas.size()));
    for (int i = 0; i < n; ++i) {
        const FilaRemate& f = estado.filas[static_cast<std::size_t>(i)];
        filas_[static_cast<std::size_t>(i)] = FilaTablero{f.id_carrera, f.nu_caballo, f.caballo, false, f.invalidado};
        fijarFila(i, TextoPuja(f.tabla1), f.mesa1, TextoPuja(f.tabla2), f.mesa2);
        if (f.retirado)
            ponerRetirado(i, true);
    }
    // The pot is stored alike on the race's rows, so the first one supplies it; without rows it
    // stays empty.
    if (!estado.filas.empty())
        fijar(CeldaTablero::Pote(), estado.filas.front().pote.textoNumero());
    // `fijar` recomputes only on a changed amount, so a race without bids, or a percentage set
    // since the last calculation, would otherwise leave old totals standing.
    calcularTanda(1);
    calcularTanda(2);
}

void TableroRemate::ponerRetirado(int i, bool retirado)
{
    FilaTablero& f = filas_[static_cast<std::size_t>(i)];
    f.retirado = retirado;
    // Taking a scratch off brings back no bids or buyers; the refresh fills them from the row it
    // read.
    if (!retirado)
        return;
    f.invalidado = false;
    fijarFila(i, QString(), QString(), QString(), QString());
}

void TableroRemate::invalidar(int i)
{
    filas_[static_cast<std::size_t>(i)].invalidado = true;
    // Both bids become stored zeros, so the round totals drop them at once, and any text still
    // being typed in the row is lost.
    fijarFila(i, QString(), MarcaMesa::Invalidado, QString(), MarcaMesa::Invalidado);
}

void TableroRemate::restaurar(int i) { filas_[static_cast<std::size_t>(i)].invalidado = false; }

TableroRemate::Aceptacion TableroRemate::aceptar(CeldaTablero c) const
{
    const bool pote = c.esPote();
    const QString& texto = this->texto(c);
    const LecturaMonto lectura = LeerMontoTecleado(texto);
    if (!lectura.monto)
        return {std::nullopt, MotivoRechazo(texto, lectura, pote)};
    // The totals with this amount in place of the cell's stored one.
    const auto cambio = std::make_optional(std::pair{c, *lectura.monto});
    // An unchanged text skips the totals check. Otherwise the new amount replaces the stored one:
    // with a pot of 100 stored and 250 typed, the totals are tried with 250, not 350.
    if (texto != guardado(c) &&
        !TotalesCaben(pujasGuardadas(1, cambio), pujasGuardadas(2, cambio), pote ? *lectura.monto : pote_.monto,
                      porcentaje_))
        return {std::nullopt,
                (pote ? QStringLiteral("CON EL POTE \"%1\" EL TOTAL DEL TABLERO PASARÍA DE %2, LO MÁS QUE ADMITE UN "
                                       "MONTO. NO SE GUARDÓ EL POTE")
                      : QStringLiteral("CON LA PUJA \"%1\" LOS TOTALES DEL TABLERO PASARÍAN DE %2, LO MÁS QUE ADMITE "
                                       "UN MONTO. NO SE GUARDÓ"))
                    .arg(texto, MontoMaximo(false))};
    return {lectura.monto, QString()};
}

void TableroRemate::calcularTanda(int tanda)
{
    if (const auto t = TotalTanda(pujasGuardadas(tanda), porcentaje_))
        (tanda == 1 ? total1_ : total2_) = *t;
    calcularTablero();
}

void TableroRemate::calcularRedondeado(int tanda)
{
    // The rounded total lasts until a stored bid of the round changes, when `calcularTanda`
    // replaces it with the unrounded one.
    if (const auto t = TotalTandaRedondeado(pujasGuardadas(tanda), porcentaje_))
        (tanda == 1 ? total1_ : total2_) = *t;
    calcularTablero();
}

void TableroRemate::calcularTablero()
{
    // Works from the round totals as shown, so they must be updated first, and their rounding
    // carries into the board total.
    if (const auto t = TotalTablero(total1_, total2_, pote_.monto))
        totalTablero_ = *t;
}

std::optional<Monto> TableroRemate::poteParaFinal(Monto final) const
{
    return PoteParaTotal(final, total1_, total2_);
}

void TableroRemate::refrescar(CeldaTablero c, const QString& nuevo)
{
    Celda& k = celda(c);
    // A cell holding a change not stored yet keeps its text.
    if (k.texto == k.guardado || k.texto == nuevo) {
        k.texto = nuevo;
        k.estado = EstadoCelda::Guardada;
    }
    ponerGuardado(c, nuevo);
}

void TableroRemate::refrescar(const EstadoRemate& estado)
{
    const int n = std::min<int>(N, static_cast<int>(estado.filas.size()));
    for (int i = 0; i < n; ++i) {
        const FilaRemate& f = estado.filas[static_cast<std::size_t>(i)];
        FilaTablero& fila = filas_[static_cast<std::size_t>(i)];
        // Rows are matched by position and key, so if a row has been deleted, those after it shift
        // and are skipped until the race is loaded again.
        if (fila.id_carrera != f.id_carrera)
            continue;  // not the horse the board shows there
        if (f.retirado != fila.retirado)
            ponerRetirado(i, f.retirado);
        // Bids the read row may still carry are ignored, so a scratched horse's cells stay empty
        // and out of the totals.
        if (f.retirado)
            continue;
        fila.invalidado = f.invalidado;
        refrescar(CeldaTablero::Puja(1, i), TextoPuja(f.tabla1));
        refrescar(CeldaTablero::Comprador(1, i), f.mesa1);
        refrescar(CeldaTablero::Puja(2, i), TextoPuja(f.tabla2));
        refrescar(CeldaTablero::Comprador(2, i), f.mesa2);
    }
    if (!estado.filas.empty())
        refrescar(CeldaTablero::Pote(), estado.filas.front().pote.textoNumero());
}
