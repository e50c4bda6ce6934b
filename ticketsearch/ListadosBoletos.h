// The ticket listings of the administration's tab "B0LETOS", without the
// window: the filters read from the bar's texts, each listing as a
// description (table, columns, game, horse filter, grid layout), the one
// statement that lists it, and the totals summed from the fetched rows.
//
// A filter text that names nothing (a race "TODOS", a status outside the
// list, a centre that is none, a game that is none) finds no ticket: the
// statement then carries a false term, never race 0 or every centre.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace busqueda {

// How a listing's grid is laid out: the win/place/show columns, the exotic
// columns (Ver_DatagridBoletos), or the result's own field names.
enum class Disposicion { WPS, Exotica, Ninguna };

struct ColumnaGrilla {
    const char* titulo;   // " Nº "
    int alineacion;       // 0 left, 1 right, 2 centre, -1 the grid's default
    int ancho;            // twips
};
// The thirteen columns of a layout; empty for Disposicion::Ninguna.
const std::vector<ColumnaGrilla>& Columnas(Disposicion d);

// One listing: what differs between the games.
struct ListadoBoletos {
    const char* juego;               // the game text of Combo_Juegos: "WPS", "EXACTA"...
    const char* tabla;               // ma_principal or ma_exoticas
    const char* clave;               // numero or id_exotica: the key, newest first
    int id_juego;                    // 0: no game term (ma_principal)
    const char* tablaCombinaciones;  // a pick's table for "PEGADOS"; nullptr elsewhere
    bool caballo;                    // the horse filters this listing
    Disposicion disposicion;
};

// The listings by game text (exact, case counts); nullptr for a text that
// names no game ("wps", empty).
const ListadoBoletos* ListadoDeJuego(const QString& juego);
// The all-games listing's two lists.
const ListadoBoletos& ListadoTodosWPS();
const ListadoBoletos& ListadoTodosExoticas();
// The thirteen listed columns of a table.
QString ColumnasListado(const ListadoBoletos& l);

// What the status box selects.
enum class FiltroEstado { Ninguno, Codigo, Pegados, Invalido };
struct EstadoElegido {
    FiltroEstado filtro = FiltroEstado::Ninguno;
    int codigo = 0;  // EstadoBoleto, with FiltroEstado::Codigo
};
EstadoElegido EstadoDeTexto(const QString& texto);

// A race or horse text as a whole number ("07" is 7); nothing for a text
// that is no number.
std::optional<int> NumeroDeTexto(const QString& texto);

// The filter values of one search.
struct FiltrosBoletos {
    QDate fecha;
    std::optional<int> id_ch;
    std::optional<int> id_usuario;
    std::optional<int> carrera;
    EstadoElegido estado;
    std::optional<int> caballo;
    bool caballoNinguno = false;  // the horse text is no number: no ticket of a listing with horses
    bool ninguno = false;         // some other text names nothing: no ticket matches
};

struct Sentencia {
    QString sql;
    db::Params params;
};
// The listing's one statement under the filters.
Sentencia SentenciaListado(const ListadoBoletos& l, const FiltrosBoletos& f);

// The listing's rows under the filters, fetched whole for its grid: one
// statement (SentenciaListado).
db::RecordsetPtr ListarBoletos(const db::ConnectionPtr& c, const ListadoBoletos& l, const FiltrosBoletos& f);

// The games' texts of juegos in key order (what the game box lists before
// "TODOS"). One statement.
QStringList NombresJuegos(const db::ConnectionPtr& c);

// The window user of a centre by name; nothing when there is none.
std::optional<int> BuscarTaquilla(const db::ConnectionPtr& c, int id_ch, const QString& usuario);

// VENTA (the stakes), PAGADO (cobrado of statuses 2 and 3) and POR PAGAR
// (cobrado of 1 and 4) of the listed tickets, each not below 0; SALDO the
// rest.
struct TotalesBoletos {
    Monto venta, pagado, porPagar;
    qlonglong boletos = 0;
    Monto saldo() const { return venta - pagado - porPagar; }
    TotalesBoletos& operator+=(const TotalesBoletos& o);
};
// Summed from the fetched rows (the result's current row is not moved).
TotalesBoletos TotalesDe(const db::RecordsetPtr& rs, const ListadoBoletos& l);

}  // namespace busqueda
