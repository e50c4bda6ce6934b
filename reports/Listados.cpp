/*
 * Runs the two read-only queries behind the report lists and hands their rows back as text cells.
 * Each query has a column table that drives it twice: Lista turns it into the select list, and
 * Celdas walks it again to read the result by position. The order of a column table therefore
 * fixes the statement, the cells and the place of each cell under its header, and changing one
 * entry moves all three together.
 */
#include "reports/Listados.h"

#include "core/Numeros.h"

namespace {

enum class Clase { Texto, Numero };

// The sql text goes into the statement as it stands, so it has to be a literal of this code and
// never a value typed by a user.
struct ColumnaLista {
    const char* sql;
    Clase clase;
};

// A stored value as the list shows it: a text as stored (an empty time
// stays empty), a number as the general number text (no trailing zeros,
// decimal comma).
QString TextoPlano(const db::Field& f, Clase clase)
{
    // A null gives an empty cell for either class, so a number that is not stored does not show up
    // as a zero.
    if (f.isNull())
        return QString();
    if (clase == Clase::Texto)
        return f.toString();
    return TextoDecimal(f.toString());
}

// Fields are read by index, not by name, so rs must come from a select built by Lista over these
// same columns. No rows give an empty vector.
std::vector<QStringList> Celdas(const db::RecordsetPtr& rs, const std::vector<ColumnaLista>& columnas)
{
    std::vector<QStringList> filas;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList celdas;
        for (size_t i = 0; i < columnas.size(); ++i)
            celdas << TextoPlano(rs->field(static_cast<int>(i)), columnas[i].clase);
        filas.push_back(celdas);
    }
    return filas;
}

QString Lista(const std::vector<ColumnaLista>& columnas)
{
    QStringList l;
    for (const ColumnaLista& c : columnas)
        l << QString::fromLatin1(c.sql);
    return l.join(QStringLiteral(", "));
}

// The prefixes h, b and u are the table aliases of the statement in ListarBoletosEliminados;
// renaming one there breaks these entries.
const std::vector<ColumnaLista> ColumnasDirecta{
    {"h.hipodromo", Clase::Texto}, {"b.carrera", Clase::Numero},   {"b.caballo", Clase::Numero},
    {"b.win", Clase::Numero},      {"b.place", Clase::Numero},     {"b.showj", Clase::Numero},
    {"u.usuario", Clase::Texto},   {"b.hora", Clase::Texto},       {"b.nu_boleto", Clase::Numero},
    {"b.motivo", Clase::Texto},    {"b.hora_operacion", Clase::Texto}, {"b.id_usuariointo", Clase::Numero},
};
const std::vector<ColumnaLista> ColumnasExoticas{
    {"h.hipodromo", Clase::Texto}, {"b.carrera", Clase::Numero},   {"b.monto", Clase::Numero},
    {"b.jugada", Clase::Texto},    {"b.factor", Clase::Numero},    {"u.usuario", Clase::Texto},
    {"b.hora", Clase::Texto},      {"b.nu_boleto", Clase::Numero}, {"b.motivo", Clase::Texto},
    {"b.hora_operacion", Clase::Texto}, {"b.cantidad", Clase::Numero}, {"b.id_usuariointo", Clase::Numero},
};

}  // namespace

std::vector<QStringList> ListarBoletosEliminados(const db::ConnectionPtr& central, LogEliminados log,
                                                 const AlcanceCentros& alcance, const QDate& fecha)
{
    // With no centre in scope the answer is an empty list, and the database is not asked.
    if (alcance.ninguno)
        return {};
    // The date is bound first because its question mark stands before the centre condition in the
    // text. The condition receives the same v, so whatever values it adds follow the date in the
    // order of their marks.
    db::Params v{QVariant(fecha)};
    const QString condicion = alcance.condicion(QStringLiteral("b.id_ch"), v);
    const bool directa = log == LogEliminados::Directa;
    const std::vector<ColumnaLista>& columnas = directa ? ColumnasDirecta : ColumnasExoticas;
    // The four texts go in with one arg call, which replaces all the markers in a single pass;
    // chained calls could take a percent sign inside an inserted text for a marker. The log's own
    // id settles the order of tickets with the same time.
    const auto rs = central->query(
        QStringLiteral("select %1 from %2 b "
                       "left join hipodromos h on h.id_hipodromo = b.id_hipodromo "
                       "left join usuarios u on u.id_usuario = b.id_usuario "
                       "where b.fecha = ? and b.carrera > 0 and %3 order by b.hora, b.%4")
            .arg(Lista(columnas), directa ? QStringLiteral("bitacora") : QStringLiteral("bitacora_exoticas"), condicion,
                 directa ? QStringLiteral("id_bitacora") : QStringLiteral("id_bitacora_exotica")),
        v);
    return Celdas(rs, columnas);
}

const std::vector<ColumnaDividendo>& ColumnasDividendos()
{
    // Headers repeat (Win, Place, Show, Div), so a column is told apart by its position or by its
    // table column, not by its header. Cell 0 is the race, cell 2 the first Win (div_win1a) and
    // cell 25 the second (div_win1b).
    static const std::vector<ColumnaDividendo> c{
        {"Carrera", "carrera"},       {"1er Lugar", "llegada1a"},  {"Win", "div_win1a"},
        {"Place", "div_place1a"},     {"Show", "div_show1a"},      {"2do Lugar", "llegada2a"},
        {"Place", "div_place2a"},     {"Show", "div_show2a"},      {"3er Lugar", "llegada3a"},
        {"Show", "div_show3a"},       {"Exacta", "div_exacta"},    {"Trifecta", "div_trifecta"},
        {"Superfecta", "div_superfecta"}, {"Pick2", "llegadap2"},  {"Div", "div_pick2"},
        {"Pick3", "llegadap3"},       {"Div", "div_pick3"},        {"Pick4", "llegadap4"},
        {"Div", "div_pick4"},         {"Pick5", "llegadap5"},      {"Div", "div_pick5"},
        {"Pick6", "llegadap6"},       {"Div", "div_pick6"},        {"4To Lugar", "llegada4a"},
        {"1er Lugar", "llegada1b"},   {"Win", "div_win1b"},        {"Place", "div_place1b"},
        {"Show", "div_show1b"},       {"2do Lugar", "llegada2b"},  {"Place", "div_place2b"},
        {"Show", "div_show2b"},       {"3er Lugar", "llegada3b"},  {"Show", "div_show3b"},
        {"4to Lugar", "llegada4b"},
    };
    return c;
}

std::vector<QStringList> ListarDividendos(const db::ConnectionPtr& central, const QString& hipodromo,
                                          const QDate& fecha)
{
    std::vector<ColumnaLista> columnas;
    for (const ColumnaDividendo& c : ColumnasDividendos())
        columnas.push_back({c.columna, Clase::Numero});
    const QString lista = Lista(columnas);
    // Both %1 markers take the whole column list. Sorting by all of it puts the race first and
    // gives rows of the same race a fixed order. An unknown racetrack makes min() null, the
    // comparison then matches nothing and the list comes back empty.
    const auto rs = central->query(
        QStringLiteral("select distinct %1 from carreras where fecha = ? and llegada1a > 0 and id_hipodromo = "
                       "(select min(h.id_hipodromo) from hipodromos h where h.hipodromo = ?) order by %1")
            .arg(lista),
        {QVariant(fecha), hipodromo});
    return Celdas(rs, columnas);
}
