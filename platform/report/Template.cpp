/*
 * Turns template text into a Template in one pass over its lines, then checks what can only be
 * known at the end. loadTemplate reads the file and hands its text to parseTemplate, which splits
 * each line at its first colon and stores the value by its key, with parseColumn reading the
 * columns. An error in one line goes through fail with the line's number; one about the whole
 * template is thrown without a number. The first error ends the parse, so a caller gets a complete
 * template or an exception.
 */
#include "platform/report/Template.h"

#include <QFile>
#include <QFileInfo>

namespace report {

TemplateError::TemplateError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

// The match is exact and parsed fields are in lower case, so the caller passes lower case. Of two
// columns with one field the first is found. The pointer leads into columns and does not outlive a
// change to that list.
const Column* Template::column(const QString& field) const
{
    for (const Column& c : columns)
        if (c.field == field)
            return &c;
    return nullptr;
}

namespace {

QStringList parts(const QString& value)
{
    QStringList out;
    // Empty parts are kept so that the later ones hold their positions: "ch || id_ch" gives three
    // parts, the second empty.
    for (const QString& p : value.split(QLatin1Char('|')))
        out << p.trimmed();
    return out;
}

// Callers count on this never returning: the code after each check uses the value as good.
[[noreturn]] void fail(int line, const QString& what)
{
    throw TemplateError(QStringLiteral("Línea %1 de la plantilla: %2").arg(line).arg(what));
}

Column parseColumn(const QString& value, int line)
{
    const QStringList p = parts(value);
    if (p.size() < 3 || p.size() > 5)
        fail(line, QStringLiteral("una columna es \"encabezado | campo | ancho [| alineación [| tipo]]\""));
    Column c;
    c.header = p[0];
    c.field = p[1].toLower();
    if (c.field.isEmpty())
        fail(line, QStringLiteral("la columna no tiene campo"));
    bool ok = false;
    c.twips = p[2].toInt(&ok);
    if (!ok || c.twips <= 0)
        fail(line, QStringLiteral("el ancho de la columna no es un número de twips"));
    // A missing alignment means left, but one left empty after its bar, as in "VENTA | venta |
    // 1500 |", is a fourth part that matches no name and is refused.
    const QString align = p.size() > 3 ? p[3].toLower() : QStringLiteral("left");
    if (align == QLatin1String("left"))
        c.align = Align::Left;
    else if (align == QLatin1String("center"))
        c.align = Align::Center;
    else if (align == QLatin1String("right"))
        c.align = Align::Right;
    else
        fail(line, QStringLiteral("alineación desconocida: %1").arg(p[3]));
    const QString kind = p.size() > 4 ? p[4].toLower() : QStringLiteral("text");
    if (kind == QLatin1String("text"))
        c.kind = Kind::Text;
    else if (kind == QLatin1String("money"))
        c.kind = Kind::Money;
    else if (kind == QLatin1String("date"))
        c.kind = Kind::Date;
    else
        fail(line, QStringLiteral("tipo de columna desconocido: %1").arg(p[4]));
    return c;
}

}  // namespace

Template parseTemplate(const QString& text)
{
    Template t;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        const int n = i + 1;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Later colons belong to the value: "header: DESDE: {fecha_inicio}" has the key "header"
        // and the value "DESDE: {fecha_inicio}".
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            fail(n, QStringLiteral("se esperaba \"clave: valor\""));
        const QString key = line.left(colon).trimmed().toLower();
        const QString value = line.mid(colon + 1).trimmed();
        // A repeated title, source, group or total replaces the earlier one, while sort, header,
        // column and parameter lines add up.
        if (key == QLatin1String("title"))
            t.title = value;
        else if (key == QLatin1String("source"))
            t.source = value;
        else if (key == QLatin1String("sort")) {
            for (const QString& f : value.split(QLatin1Char(',')))
                if (!f.trimmed().isEmpty())
                    t.sort << f.trimmed().toLower();
        } else if (key == QLatin1String("header"))
            t.headerLines << value;
        else if (key == QLatin1String("group")) {
            const QStringList p = parts(value);
            // value() gives an empty string for a part that is not there, so the label and the key
            // may be left out.
            t.groupField = p.value(0).toLower();
            t.groupLabel = p.value(1);
            t.groupKey = p.value(2).toLower();
            if (t.groupField.isEmpty())
                fail(n, QStringLiteral("el grupo no tiene campo"));
        } else if (key == QLatin1String("column"))
            t.columns << parseColumn(value, n);
        else if (key == QLatin1String("total"))
            t.totalLabel = value;
        else if (key == QLatin1String("parameter")) {
            if (value.isEmpty())
                fail(n, QStringLiteral("el parámetro no tiene nombre"));
            t.parameters << value;
        } else
            fail(n, QStringLiteral("clave desconocida: %1").arg(key));
    }
    // These checks wait for the last line because a sort or group line may come before the column
    // it names.
    if (t.columns.isEmpty())
        throw TemplateError(QStringLiteral("La plantilla no tiene columnas"));
    if (t.source.isEmpty())
        throw TemplateError(QStringLiteral("La plantilla no dice su tabla (source)"));
    for (const QString& f : t.sort)
        if (!t.column(f))
            throw TemplateError(QStringLiteral("La plantilla ordena por %1, que no es una de sus columnas").arg(f));
    if (!t.groupField.isEmpty() && !t.column(t.groupField))
        throw TemplateError(
            QStringLiteral("La plantilla agrupa por %1, que no es una de sus columnas").arg(t.groupField));
    return t;
}

Template loadTemplate(const QString& path)
{
    // Asked before opening, so that a missing file has its own exception type, which a caller can
    // catch ahead of TemplateError.
    if (!QFileInfo::exists(path))
        throw TemplateNotFound(QStringLiteral("No existe la plantilla %1").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw TemplateError(QStringLiteral("No se pudo leer la plantilla %1: %2").arg(path, f.errorString()));
    return parseTemplate(QString::fromUtf8(f.readAll()));
}

}  // namespace report
