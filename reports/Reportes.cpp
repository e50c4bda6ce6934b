/*
 * Holds the table of report kinds and turns a kind's local table into the rows a template can be
 * laid out with. A request code is looked up in DatosDeTipo, and the entry found supplies the
 * template path, the table and the sort key. LeerTablaReporte checks the template against that
 * table before converting any row, so a mismatch ends in a TemplateError and not in a half-filled
 * report.
 */
#include "reports/Reportes.h"

#include "core/Ajustes.h"
#include "core/Monto.h"

#include <QDir>

// Zero is no kind, so DatosDeTipo answers null until a request sets it.
int tipo_reporte = 0;

namespace {

const std::vector<DatosTipoReporte>& Tipos()
{
    static const std::vector<DatosTipoReporte> tipos{
        {TipoReporte::Ventas, QStringLiteral("REPORTE VENTAS"), QStringLiteral("diario.tpl"),
         QStringLiteral("rpt_diario"), QStringLiteral("id_rpt")},
        {TipoReporte::ResultadosTaquilla, QStringLiteral("REPORTE RESULTADOS TAQUILLA"), QStringLiteral("rpt_xtaq.tpl"),
         QStringLiteral("rpt_resultadostaqs"), QStringLiteral("id")},
    };
    return tipos;
}

}  // namespace

const DatosTipoReporte* DatosDeTipo(int tipo)
{
    for (const DatosTipoReporte& d : Tipos())
        if (static_cast<int>(d.tipo) == tipo)
            return &d;
    // The pointers returned above point into the static table and stay valid for the whole run;
    // the caller must not delete them.
    return nullptr;
}

QString RutaPlantilla(const DatosTipoReporte& d) { return QDir(Ajustes().carpeta_reportes).filePath(d.plantilla); }

report::Table LeerTablaReporte(const db::ConnectionPtr& local, const DatosTipoReporte& d,
                               const report::Template& plantilla)
{
    if (plantilla.source.compare(d.tabla, Qt::CaseInsensitive) != 0)
        throw report::TemplateError(
            QStringLiteral("La plantilla %1 lee la tabla %2, no %3").arg(d.plantilla, plantilla.source, d.tabla));
    // Table and key come from the fixed table of kinds, never from the file.
    const auto rs = local->query(QStringLiteral("select * from `%1` order by `%2`").arg(d.tabla, d.clave));
    // Checked against the result's columns, not its rows, so a wrong template is refused even when
    // the table is empty.
    for (const report::Column& c : plantilla.columns)
        if (!rs->hasColumn(c.field))
            throw report::TemplateError(
                QStringLiteral("La plantilla %1 muestra %2, que la tabla %3 no tiene").arg(d.plantilla, c.field, d.tabla));
    if (!plantilla.groupKey.isEmpty() && !rs->hasColumn(plantilla.groupKey))
        throw report::TemplateError(QStringLiteral("La plantilla %1 agrupa por %2, que la tabla %3 no tiene")
                                        .arg(d.plantilla, plantilla.groupKey, d.tabla));
    report::Table t;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QHash<QString, QVariant> fila;
        for (int i = 0; i < rs->columnCount(); ++i) {
            // Row keys are in lower case, whatever case the database reports.
            const QString campo = rs->columnName(i).toLower();
            const report::Column* c = plantilla.column(campo);
            const db::Field f = rs->field(i);
            // Money is stored as whole cents, so 12.50 becomes 1250 and no rounding creeps into
            // sums. A date column whose value is no valid date falls through to its plain text.
            if (c && c->kind == report::Kind::Money)
                fila.insert(campo, Monto::DeCampo(f).centimos());
            else if (c && c->kind == report::Kind::Date && f.toDate().isValid())
                fila.insert(campo, f.toDate());
            else
                fila.insert(campo, f.toString());
        }
        t.rows.push_back(std::move(fila));
    }
    return t;
}

report::Formats FormatosReporte()
{
    // The order counts: first the money writer, which takes cents, then the date writer, which
    // turns 5 March 2024 into 05-03-2024.
    return report::Formats{
        [](qlonglong c) { return Monto::Centimos(c).formato(); },
        [](const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); },
    };
}
