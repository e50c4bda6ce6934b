/*
 * Turns a listing description and a set of filter values into one SELECT with bound values, runs
 * it, and adds up the totals from the rows that come back. The constant tables hold what differs
 * between games, so the statement builder branches on their fields and not on game names. Texts
 * from the filter bar become typed values first, through EstadoDeTexto and NumeroDeTexto, and
 * SentenciaListado then turns these into WHERE terms. The column order of ColumnasListado is
 * shared state in effect: the grid layouts and TotalesDe both rely on it by position.
 */
#include "ticketsearch/ListadosBoletos.h"

#include "tickets/Boletos.h"

#include <array>

namespace busqueda {

namespace {

// Entries pair by position with the ma_principal columns of ColumnasListado, so a column added or
// moved there needs the same change here.
const std::vector<ColumnaGrilla> kColumnasWPS = {
    {" Nº ", 2, 500},      {" BOLETO ", 0, 1200}, {" HORA ", 2, 1200}, {" H ", -1, 450},
    {" CAR ", 2, 450},     {" CAB ", 2, 450},     {" WIN ", 1, 800},   {" PLACE ", 2, 1000},
    {" SHOW ", 2, 750},    {" COBRADO ", 2, 800}, {" ESTATUS ", 2, 800}, {" TAQ ", 2, 800},
    {" CH ", 2, 800},
};

// Same pairing for ma_exoticas: the sixth entry is the combination played and the seventh its
// amount, where the other layout has horse and win stake.
const std::vector<ColumnaGrilla> kColumnasExotica = {
    {" Nº ", 2, 500},     {" BOLETO ", 0, 1200}, {" HORA ", 2, 1000},   {" H. ", 2, 450},
    {" CAR ", 2, 450},    {" JUGADA ", 1, 2000}, {" MONTO ", 2, 800},   {" CANT ", 2, 450},
    {" FACTOR ", 2, 750}, {" COBRADO ", 2, 850}, {" ESTATUS ", 2, 800}, {" TAQ ", 2, 800},
    {" CH ", 2, 800},
};

// A named object, because Columnas returns a reference that must outlive the call.
const std::vector<ColumnaGrilla> kSinColumnas;

const char* const kPrincipal = "ma_principal";
const char* const kExoticas = "ma_exoticas";

// The single-game listings, by their game text.
const std::array<ListadoBoletos, 9> kListados = {{
    {"WPS", kPrincipal, "numero", 0, nullptr, true, Disposicion::WPS},
    {"EXACTA", kExoticas, "id_exotica", 2, nullptr, false, Disposicion::Exotica},
    {"TRIFECTA", kExoticas, "id_exotica", 3, nullptr, false, Disposicion::Exotica},
    {"SUPERFECTA", kExoticas, "id_exotica", 4, nullptr, false, Disposicion::Exotica},
    {"PICK2", kExoticas, "id_exotica", 5, "ma_pks2", false, Disposicion::Ninguna},
    {"PICK3", kExoticas, "id_exotica", 6, "ma_pks3", false, Disposicion::Ninguna},
    {"PICK4", kExoticas, "id_exotica", 7, "ma_pks4", false, Disposicion::Ninguna},
    {"PICK5", kExoticas, "id_exotica", 8, "ma_pks5", false, Disposicion::Ninguna},
    {"PICK6", kExoticas, "id_exotica", 9, "ma_pks6", false, Disposicion::Ninguna},
}};

// "TODOS": the upper list has the win/place/show layout; the lower one every
// exotic and pick game, the horse looked for in their combinations.
const ListadoBoletos kTodosWPS = {"TODOS", kPrincipal, "numero", 0, nullptr, true, Disposicion::WPS};
// Game 0 leaves out the game term, so the exotic and pick games come back in one list. With no
// combination table, "PEGADOS" goes by status here, even for picks.
const ListadoBoletos kTodosExoticas = {"TODOS", kExoticas, "id_exotica", 0, nullptr, true, Disposicion::Ninguna};

// The combination table of each exotic game and its horse columns.
struct TablaJuego {
    // Must agree with the game number in kListados, since it is compared with t.id_juego.
    int id_juego;
    const char* tabla;
    // How many columns c1, c2... the table has for horses; a number too high would name a column
    // that the table may lack.
    int posiciones;
};
const std::array<TablaJuego, 8> kCombinaciones = {{
    {2, "ma_exactas_det", 2},
    {3, "ma_trifecta_det", 3},
    {4, "ma_sf_det", 4},
    {5, "ma_pks2", 2},
    {6, "ma_pks3", 3},
    {7, "ma_pks4", 4},
    {8, "ma_pks5", 5},
    {9, "ma_pks6", 6},
}};

// Compares the text, not the pointers, so a description with its own copy of the table name still
// matches.
bool esPrincipal(const ListadoBoletos& l) { return QLatin1String(l.tabla) == QLatin1String(kPrincipal); }

}  // namespace

const std::vector<ColumnaGrilla>& Columnas(Disposicion d)
{
    switch (d) {
    case Disposicion::WPS:
        return kColumnasWPS;
    case Disposicion::Exotica:
        return kColumnasExotica;
    case Disposicion::Ninguna:
        break;
    }
    return kSinColumnas;
}

const ListadoBoletos* ListadoDeJuego(const QString& juego)
{
    for (const ListadoBoletos& l : kListados)
        if (juego == QLatin1String(l.juego))
            return &l;
    return nullptr;
}

const ListadoBoletos& ListadoTodosWPS() { return kTodosWPS; }
const ListadoBoletos& ListadoTodosExoticas() { return kTodosExoticas; }

// Both tables put the stake from position 6, cobrado at 9 and estatus at 10, counting from 0.
// TotalesDe reads those numbers, so reordering either list would change the sums without an error.
QString ColumnasListado(const ListadoBoletos& l)
{
    return esPrincipal(l)
               ? QStringLiteral("t.numero, t.nu_boleto, t.hora, t.id_hipodromo, t.carrera, t.caballo, t.win, t.place, "
                                "t.showj, t.cobrado, t.estatus, t.id_usuario, t.id_ch")
               : QStringLiteral("t.id_exotica, t.nu_boleto, t.hora, t.id_hipodromo, t.carrera, t.jugada, t.monto, "
                                "t.cantidad, t.factor, t.cobrado, t.estatus, t.id_usuario, t.id_ch");
}

EstadoElegido EstadoDeTexto(const QString& texto)
{
    if (texto.isEmpty() || texto == QLatin1String("TODOS"))
        return {};
    static const struct {
        const char* texto;
        EstadoBoleto estado;
    } kEstados[] = {
        {"PAGADOS", EstadoBoleto::GanadorPagado},       {"POR PAGAR", EstadoBoleto::GanadorPorPagar},
        {"RET. PAGADOS", EstadoBoleto::ReembolsoPagado}, {"RET. POR PAGAR", EstadoBoleto::ReembolsoPorPagar},
        {"NO GANADORES", EstadoBoleto::Vendido},
    };
    for (const auto& e : kEstados)
        if (texto == QString::fromUtf8(e.texto))
            return {FiltroEstado::Codigo, Codigo(e.estado)};
    // Handled apart from the table because it stands for more than one status, or for a look into
    // a pick's combinations, and so has no single code.
    if (texto == QLatin1String("PEGADOS"))
        return {FiltroEstado::Pegados, 0};
    return {FiltroEstado::Invalido, 0};
}

std::optional<int> NumeroDeTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // Six digits at most keeps the value within 999999, so toInt cannot overflow. " 07 " gives 7,
    // while "1234567" gives nothing.
    if (t.isEmpty() || t.size() > 6)
        return std::nullopt;
    // Only ASCII digits pass, so a sign, a decimal point or an inner space makes the whole text no
    // number.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    return t.toInt();
}

Sentencia SentenciaListado(const ListadoBoletos& l, const FiltrosBoletos& f)
{
    Sentencia s;
    QStringList terminos;
    const auto termino = [&](const QString& t, const db::Param& v) {
        terminos << t;
        s.params.push_back(v);
    };
    // Added without a condition, so the WHERE clause is never empty.
    termino(QStringLiteral("t.fecha = ?"), f.fecha);
    if (f.id_ch)
        termino(QStringLiteral("t.id_ch = ?"), *f.id_ch);
    if (f.id_usuario)
        termino(QStringLiteral("t.id_usuario = ?"), *f.id_usuario);
    if (l.id_juego != 0)
        termino(QStringLiteral("t.id_juego = ?"), l.id_juego);
    if (f.carrera)
        termino(QStringLiteral("t.carrera = ?"), *f.carrera);
    switch (f.estado.filtro) {
    case FiltroEstado::Ninguno:
        break;
    case FiltroEstado::Codigo:
        termino(QStringLiteral("t.estatus = ?"), f.estado.codigo);
        break;
    case FiltroEstado::Pegados:
        if (l.tablaCombinaciones) {
            // A pick ticket with a combination that still holds.
            terminos << QStringLiteral("EXISTS (SELECT 1 FROM %1 p WHERE p.nu_boleto = t.nu_boleto AND p.ver = 1)")
                            .arg(QString::fromLatin1(l.tablaCombinaciones));
        } else {
            // Pushed by hand because the helper takes one value per term and this term has two
            // marks.
            terminos << QStringLiteral("t.estatus IN (?, ?)");
            s.params.push_back(Codigo(EstadoBoleto::GanadorPorPagar));
            s.params.push_back(Codigo(EstadoBoleto::GanadorPagado));
        }
        break;
    case FiltroEstado::Invalido:
        terminos << QStringLiteral("FALSE");
        break;
    }
    // Listings whose caballo flag is off, such as "EXACTA", ignore a horse number altogether.
    if (f.caballo && l.caballo) {
        if (esPrincipal(l)) {
            termino(QStringLiteral("t.caballo = ?"), *f.caballo);
        } else {
            // An exotic or pick ticket with a combination on the horse.
            QStringList existe;
            // Each game keeps its combinations in its own table, so there is one alternative per
            // game, tied to it by t.id_juego. For game 3 the horse is sought in d.c1, d.c2 and
            // d.c3 of ma_trifecta_det.
            for (const TablaJuego& j : kCombinaciones) {
                QStringList columnas;
                for (int k = 1; k <= j.posiciones; ++k)
                    columnas << QStringLiteral("d.c%1").arg(k);
                existe << QStringLiteral("(t.id_juego = %1 AND EXISTS (SELECT 1 FROM %2 d WHERE d.nu_boleto = "
                                         "t.nu_boleto AND ? IN (%3)))")
                              .arg(j.id_juego)
                              .arg(QString::fromLatin1(j.tabla), columnas.join(QStringLiteral(", ")));
                // Pushed once per alternative: eight games make eight marks, all with the same
                // horse.
                s.params.push_back(*f.caballo);
            }
            // The outer parentheses are needed because AND binds tighter than OR; without them the
            // date and the other terms would limit only the first alternative.
            terminos << QStringLiteral("(") + existe.join(QStringLiteral(" OR ")) + QStringLiteral(")");
        }
    }
    if (f.ninguno || (f.caballoNinguno && l.caballo))
        terminos << QStringLiteral("FALSE");
    // Only names from the constant tables are put into the text; the filter values stay in the
    // parameters.
    s.sql = QStringLiteral("SELECT %1 FROM %2 t WHERE %3 ORDER BY t.%4 DESC")
                .arg(ColumnasListado(l), QString::fromLatin1(l.tabla), terminos.join(QStringLiteral(" AND ")),
                     QString::fromLatin1(l.clave));
    return s;
}

db::RecordsetPtr ListarBoletos(const db::ConnectionPtr& c, const ListadoBoletos& l, const FiltrosBoletos& f)
{
    const Sentencia s = SentenciaListado(l, f);
    return c->query(s.sql, s.params);
}

QStringList NombresJuegos(const db::ConnectionPtr& c)
{
    const db::RecordsetPtr rs = c->query(QStringLiteral("SELECT juego FROM juegos ORDER BY id_juego"));
    QStringList juegos;
    for (int r = 0; r < rs->recordCount(); ++r)
        juegos << rs->at(r, 0).toString();
    return juegos;
}

// If several rows match, the first one returned is used, as the statement sets no order.
std::optional<int> BuscarTaquilla(const db::ConnectionPtr& c, int id_ch, const QString& usuario)
{
    const db::RecordsetPtr rs =
        c->query(QStringLiteral("SELECT id_usuario FROM usuarios WHERE id_ch = ? AND usuario = ?"), {id_ch, usuario});
    if (rs->eof())
        return std::nullopt;
    return rs->field(0).toInt();
}

TotalesBoletos& TotalesBoletos::operator+=(const TotalesBoletos& o)
{
    venta = venta + o.venta;
    pagado = pagado + o.pagado;
    porPagar = porPagar + o.porPagar;
    boletos += o.boletos;
    return *this;
}

// A null or closed result gives zero totals and no tickets. The floor of 0 applies to the final
// sums, not to each row: amounts of -5 and 8 give 3.
TotalesBoletos TotalesDe(const db::RecordsetPtr& rs, const ListadoBoletos& l)
{
    TotalesBoletos t;
    if (!rs || !rs->isOpen())
        return t;
    // Column positions of the listed columns (ColumnasListado).
    const bool principal = esPrincipal(l);
    const int cobrado = 9;
    const int estatus = 10;
    for (int r = 0; r < rs->recordCount(); ++r) {
        ++t.boletos;
        // A win/place/show ticket has three stakes: 2, 3 and 0 add 5 to the sales. An exotic row
        // has its amount at 6 only; positions 7 and 8 hold quantity and factor and must stay out.
        if (principal)
            t.venta = t.venta + Monto::DeCampo(rs->at(r, 6)) + Monto::DeCampo(rs->at(r, 7)) +
                      Monto::DeCampo(rs->at(r, 8));
        else
            t.venta = t.venta + Monto::DeCampo(rs->at(r, 6));
        // A status that is neither paid nor payable still counts in the sales and the number of
        // tickets, but its cobrado is left out.
        const int e = rs->at(r, estatus).toInt();
        if (EsPagado(e))
            t.pagado = t.pagado + Monto::DeCampo(rs->at(r, cobrado));
        else if (EsPorPagar(e))
            t.porPagar = t.porPagar + Monto::DeCampo(rs->at(r, cobrado));
    }
    // A sum not above 0 counts as 0.
    for (Monto* m : {&t.venta, &t.pagado, &t.porPagar})
        if (m->centimos() < 0)
            *m = Monto();
    return t;
}

}  // namespace busqueda
