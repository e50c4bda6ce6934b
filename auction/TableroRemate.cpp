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
    calcularTablero();
}

TableroRemate::Celda& TableroRemate::celda(CeldaTablero c)
{
    return c.esPote() ? pote_ : filas_[static_cast<std::size_t>(c.columna)][static_cast<std::size_t>(c.fila)];
}

const TableroRemate::Celda& TableroRemate::celda(CeldaTablero c) const
{
    return c.esPote() ? pote_ : filas_[static_cast<std::size_t>(c.columna)][static_cast<std::size_t>(c.fila)];
}

std::vector<QString> TableroRemate::pujas(int tanda) const
{
    std::vector<QString> t;
    for (const Celda& c : filas_[tanda == 1 ? 0 : 2])
        t.push_back(c.texto);
    return t;
}

void TableroRemate::escribir(CeldaTablero c, const QString& texto)
{
    Celda& k = celda(c);
    if (k.texto == texto)
        return;
    k.texto = texto;
    if (c.esPuja())
        calcularTanda(c.columna == ColumnaTablero::Tanda1 ? 1 : 2);
    else if (c.esPote())
        calcularTablero();
}

void TableroRemate::fijar(CeldaTablero c, const QString& texto)
{
    escribir(c, texto);
    Celda& k = celda(c);
    k.guardado = texto;
    k.estado = EstadoCelda::Guardada;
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
    Celda& k = celda(c);
    k.guardado = texto;
    k.estado = EstadoCelda::Guardada;
}

void TableroRemate::limpiar()
{
    for (int i = 0; i < N; ++i)
        for (int t = 1; t <= 2; ++t) {
            fijar(CeldaTablero::Puja(t, i), QString());
            fijar(CeldaTablero::Comprador(t, i), QString());
        }
    fijar(CeldaTablero::Pote(), QString());
}

void TableroRemate::cargar(const EstadoRemate& estado)
{
    const int n = std::min<int>(N, static_cast<int>(estado.filas.size()));
    for (int i = 0; i < n; ++i) {
        const FilaRemate& f = estado.filas[static_cast<std::size_t>(i)];
        fijar(CeldaTablero::Puja(1, i), TextoPuja(f.tabla1));
        fijar(CeldaTablero::Comprador(1, i), f.mesa1);
        fijar(CeldaTablero::Puja(2, i), TextoPuja(f.tabla2));
        fijar(CeldaTablero::Comprador(2, i), f.mesa2);
    }
    if (!estado.filas.empty())
        fijar(CeldaTablero::Pote(), estado.filas.front().pote.textoNumero());
    calcularTanda(1);
    calcularTanda(2);
}

TableroRemate::Aceptacion TableroRemate::aceptar(CeldaTablero c) const
{
    const bool pote = c.esPote();
    const QString& texto = this->texto(c);
    const LecturaMonto lectura = LeerMontoTecleado(texto);
    if (!lectura.monto)
        return {std::nullopt, MotivoRechazo(texto, lectura, pote)};
    if (texto != guardado(c) && !TotalesCaben(pujas(1), pujas(2), pote_.texto, porcentaje_))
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
    if (const auto t = TotalTanda(pujas(tanda), porcentaje_))
        (tanda == 1 ? total1_ : total2_) = *t;
    calcularTablero();
}

void TableroRemate::calcularRedondeado(int tanda)
{
    if (const auto t = TotalTandaRedondeado(pujas(tanda), porcentaje_))
        (tanda == 1 ? total1_ : total2_) = *t;
    calcularTablero();
}

void TableroRemate::calcularTablero()
{
    if (const auto t = TotalTablero(total1_, total2_, pote_.texto))
        totalTablero_ = *t;
}

std::optional<Monto> TableroRemate::poteParaFinal(Monto final) const
{
    return PoteParaTotal(final, total1_, total2_);
}

bool TableroRemate::refrescar(CeldaTablero c, const QString& nuevo, bool conFoco)
{
    Celda& k = celda(c);
    // A cell being typed in, or holding a change not stored yet, keeps it.
    if (conFoco || k.texto != k.guardado || k.texto == nuevo) {
        if (k.texto == nuevo) {
            k.guardado = nuevo;
            k.estado = EstadoCelda::Guardada;
        }
        return false;
    }
    return true;
}
