// The centres a report covers, from the user's level and the centre chosen
// in the report windows' centre box, as one condition of the report's own
// statement, and the centres that box lists. No window here: the box itself
// is filled and read by reports/VentanaReporte.
//
// Administrators reach every centre; a "Supervisor" the centres of his own
// centre's group (a centre outside it finds nothing); a "Gerente" his own
// centre in the daily balance and every centre in the balance per window
// and the deleted tickets; the window levels (the deleted tickets opened
// from the sales window) their own centre. "TODOS" or an empty box means
// every centre of the scope in the daily balance, and no centre (the
// not-found outcome) in the lists that show no centre column. A centre
// chosen from the box is taken by its key (two centres may share a name);
// a typed name by the first centre of that name.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>
#include <vector>

enum class UsoCentros {
    CuadreDiario,        // "Cuadre del día"
    CuadrePorTaquilla,   // "Cuadre por Taquilla"
    BoletosEliminados,   // "Boletos Eliminados"
};

struct AlcanceCentros {
    bool ninguno = false;             // nothing to read: not found
    std::optional<int> id_ch;         // one centre, by key
    std::optional<QString> nombre;    // one centre, by its name
    std::optional<int> grupoDe;       // only centres of this centre's group

    // The condition over a centre key column (of the caller's own code, such
    // as "t.id_ch"); its values are appended to `valores`.
    QString condicion(const QString& columna, db::Params& valores) const;
};

// The centre chosen in the box: its text, and the key of the item chosen
// when the text is still that item's.
struct EleccionCentro {
    QString texto;
    std::optional<int> id_ch;
};

AlcanceCentros ResolverAlcance(UsoCentros uso, const QString& nivel, int id_ch_propio, const EleccionCentro& e);

// A centre of the box: its name and key.
struct CentroReporte {
    QString ch;
    int id_ch = 0;
};
// The centres the box lists: a "Supervisor" the centres of his centre's
// group, any other level every centre; by name, then key. One statement.
std::vector<CentroReporte> CentrosDeReporte(const db::ConnectionPtr& conexion, const QString& nivel, int id_ch_propio);

// Whether the level opens the balance windows (the levels of the menu
// "Reportes").
bool NivelDeReportes(const QString& nivel);
bool EsAdministrador(const QString& nivel);
