// Report templates: a small text format that says what a printed report
// shows (title, source table, order, group subtotals, columns, total,
// header lines, parameters). reports/README.md describes the format.
//
//   # a comment
//   title: REPORTE VENTAS
//   source: rpt_diario
//   sort: ch, fecha
//   header: DESDE: {fecha_inicio}    HASTA: {fecha_final}
//   group: ch | SUBTOTAL {ch} | id_ch
//   column: CENTRO HÍPICO | ch | 2600 | left
//   column: FECHA | fecha | 1200 | center | date
//   column: VENTA | venta | 1500 | right | money
//   total: TOTAL
//   parameter: Parametro1
//
// The source is only a name here: the program that reads the data checks
// it against its own fixed list of tables.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace report {

enum class Align { Left, Center, Right };
enum class Kind { Text, Money, Date };

struct Column {
    QString header;
    QString field;   // lower case
    int twips = 0;   // width
    Align align = Align::Left;
    Kind kind = Kind::Text;
};

struct Template {
    QString title;
    QString source;
    QStringList sort;         // fields, lower case
    QStringList headerLines;  // "{field}" takes the first row's value, "{name}" a parameter's
    QString groupField;       // empty: no groups
    QString groupLabel;       // "{field}" takes the group's value
    QString groupKey;         // optional, a field of the source that tells apart
                              // groups of one shown value (two centres of one name)
    QList<Column> columns;
    QString totalLabel;       // empty: no total line
    QStringList parameters;   // names, in the template's order

    const Column* column(const QString& field) const;
};

// A template that cannot be read: its text says what and where.
class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};
// The template file does not exist.
class TemplateNotFound : public TemplateError {
public:
    using TemplateError::TemplateError;
};

// Reads a template's text. Throws TemplateError for an unknown line, a
// column without field or width, an unknown alignment or kind, a group or
// sort field that is no column, or no column at all.
Template parseTemplate(const QString& text);
// Reads a template file (UTF-8). Throws TemplateNotFound when it is
// missing, TemplateError when it cannot be read or parsed.
Template loadTemplate(const QString& path);

}  // namespace report
