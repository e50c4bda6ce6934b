// What the report windows share: the report kinds the viewer serves, the
// kind requested, the reading of a local report table for a template, and
// the texts of the report windows.
#pragma once

#include "platform/db/Database.h"
#include "core/Apariencia.h"
#include "platform/report/Document.h"
#include "platform/report/Template.h"

#include <QString>

// Code set TipoReporte: the report kinds of the viewer.
enum class TipoReporte : int {
    Ventas = 1,              // daily balance per centre, rpt_diario
    ResultadosTaquilla = 2,  // balance per window, rpt_resultadostaqs
};

// The kind the last request asked for; a report window sets it right
// before it asks for the viewer.
extern int tipo_reporte;

struct DatosTipoReporte {
    TipoReporte tipo;
    QString titulo;     // the viewer's caption
    QString plantilla;  // file name in the templates folder (setting reportes/carpeta)
    QString tabla;      // the local table the template must name
    QString clave;      // its key, the order rows were added in
};
// The kinds, a fixed table; nothing for a code that is no kind.
const DatosTipoReporte* DatosDeTipo(int tipo);

// The full path of a kind's template.
QString RutaPlantilla(const DatosTipoReporte& d);

// Reads the template's source table once (the kind's own table, from the
// fixed table above: a template naming another is refused with a
// report::TemplateError), every row, in the order the rows were added.
// Money columns are read by their digits into cents, date columns as dates.
report::Table LeerTablaReporte(const db::ConnectionPtr& local, const DatosTipoReporte& d,
                               const report::Template& plantilla);

// Money as FormatoMonto writes it, dates as DD-MM-YYYY.
report::Formats FormatosReporte();

// Sets tipo_reporte and shows the viewer: created and loaded when closed;
// when it is open already it reads the table again and shows the kind
// asked for, so it never shows figures older than the request.
void PedirReporte(TipoReporte tipo);

namespace TextosReportes {
inline const QString NoEncontrado = QStringLiteral("No se encontro Ningun registro");
inline const QString TituloBusqueda = QStringLiteral(" Busqueda ");
inline const QString SinAcceso = QStringLiteral(" Usted no posee acceso a esta parte del sistema");
inline const QString PlantillaNoEncontrada =
    QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación");
inline const QString Todos = QStringLiteral("TODOS");
}  // namespace TextosReportes

// Colours of the report windows.
namespace ColoresReportes {
constexpr quint32 Marco = 0x00400040;
constexpr quint32 Amarillo = 0x0080FFFF;
constexpr quint32 Blanco = 0x00FFFFFF;
constexpr quint32 Gris = GrisBoton;
// The red of a total row (&H000000FF in the design), a shade darker so
// that it reads on white.
constexpr quint32 Rojo = 0x000000C0;
}  // namespace ColoresReportes
