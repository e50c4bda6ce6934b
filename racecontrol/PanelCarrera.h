// The race panel of the administration window without the window: the
// selected race, its horse rows and sale flags, opening and closing sales,
// horse states and maximum win bets. Every function takes the connection it
// works on (the window passes conexion_central) and returns its own result.
#pragma once

#include "core/Monto.h"
#include "masterdata/Carreras.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

// The race the administration window works on: the race number of its race
// selector (race 0 is one of the list's entries), the date of its date
// picker and its racetrack (0 until one is chosen, which matches no row).
struct CarreraAdmin {
    int carrera = 0;
    QDate fecha;
    int id_hipodromo = 0;
    bool operator==(const CarreraAdmin&) const = default;
};

// The race's rows in a WHERE ("carrera=? AND fecha=? AND id_hipodromo=?")
// and the values it binds, in that order.
inline const QString CondicionCarrera = QStringLiteral("carrera=? AND fecha=? AND id_hipodromo=?");
inline db::Params ValoresCarrera(const CarreraAdmin& c) { return {c.carrera, c.fecha, c.id_hipodromo}; }

// The race number of a typed or chosen text, by the whole rule ("05" is 5);
// 0, no race, for a text that is no whole number ("3x", "3.5": never race
// 3). A number too long to be a race reads -1, which matches no race.
int LeerNumeroCarrera(const QString& texto);

// The seven products of the race actions column, in the order of their
// check boxes and indicators, with the flag column each opens and closes.
// vv goes with every opening (1) and closing (0).
enum class ProductoVenta : int { Directa, Subasta, Pick2, Pick3, Pick4, Pick5, Pick6 };
inline constexpr int NumProductos = 7;
// The flag column of a product (a fixed table: the only way a column name
// enters a statement).
QString ColumnaBandera(ProductoVenta p);

// One horse row of the race panel, in the order of entry (id_carrera).
struct FilaPanel {
    qlonglong id_carrera = 0;
    int nu_caballo = 0;
    QString caballo;
    int retirado = 0;
    int estado = 0;
};

// A race as the panel shows it: its rows in order of entry and the sale
// flags of its first row (none when the race has no row).
struct PanelCarrera {
    std::vector<FilaPanel> filas;
    std::optional<std::array<bool, NumProductos>> banderas;
};

// One statement: the race's rows and the flags of its first row.
PanelCarrera LeerPanelCarrera(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera);

// Whether the race has rows, and whether it has been processed: a row with
// a first-place win dividend, or an exacta, trifecta or superfecta dividend,
// above 0 (an exotic game processed alone has winners too). One statement.
// The condition on one race row that makes its race processed.
inline const QString FilaProcesadaSQL =
    QStringLiteral("(div_win1a > 0 OR div_exacta > 0 OR div_trifecta > 0 OR div_superfecta > 0)");
struct EstadoProceso {
    bool existe = false;
    bool procesada = false;
};
EstadoProceso ConsultarProceso(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera);
bool CarreraProcesada(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera);

// Opens (abrir) or closes the products on every row of the race, with vv,
// in one statement; products not named keep their flags. Returns the rows
// changed (0: the race has no row).
qlonglong FijarBanderasVenta(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera,
                             const std::vector<ProductoVenta>& productos, bool abrir);

// Writes a horse's state on its own row (the row's key within the race).
// Returns the rows changed: 1, or 0 when the row is no longer in that race.
qlonglong FijarEstadoCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera, qlonglong id_carrera,
                             EstadoCaballo estado);

// A typed maximum win bet: a whole number above 0 that apuesta_max_win
// holds. Nothing for anything else ("", "0", "abc", "12.5", "12,5", too
// many digits).
std::optional<Monto> LeerMaximoApuesta(const QString& texto);

// Sets apuesta_max_win of the rows named (keys within the race) in one
// statement; returns the rows changed.
qlonglong FijarMaximoApuesta(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera,
                             const std::vector<qlonglong>& ids, Monto maximo);
