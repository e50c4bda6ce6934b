/*
 * Cuts a script into statements in one pass over its characters and runs them in order on a
 * connection. Text gathers in a buffer that is trimmed and emitted when the current delimiter
 * appears outside quotes and comments; blank statements are dropped. The splitter needs no
 * database, and it finishes before the first statement is executed.
 */
#include "platform/db/SqlScript.h"

#include "platform/db/Database.h"

#include <QFile>

namespace db {

QStringList splitSqlScript(const QString& script)
{
    QStringList out;
    QString cur;
    QChar quote;
    // A line "DELIMITER x" at the start of a statement makes x end the
    // statements that follow (a procedure's body holds ";"), as the mariadb
    // client reads it.
    QString delimiter = QStringLiteral(";");
    const int n = script.size();
    for (int i = 0; i < n; ++i) {
        const QChar ch = script.at(i);
        if (quote.isNull() && cur.trimmed().isEmpty() && (i == 0 || script.at(i - 1) == QLatin1Char('\n')) &&
            script.mid(i, 10).compare(QStringLiteral("DELIMITER "), Qt::CaseInsensitive) == 0) {
            int fin = script.indexOf(QLatin1Char('\n'), i);
            if (fin < 0)
                fin = n;
            delimiter = script.mid(i + 10, fin - i - 10).trimmed();
            if (delimiter.isEmpty())
                throw DbError(QStringLiteral("DELIMITER sin delimitador"));
            cur.clear();
            // Leaves i on the line break, which the loop's ++i then skips.
            i = fin;
            continue;
        }
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        if (!quote.isNull()) {
            cur += ch;
            // An escaped character is copied unexamined, so the quote in 'it\'s' does not close
            // the string. Between backticks a backslash is an ordinary character.
            if (ch == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < n) {
                cur += next;
                ++i;
            } else if (ch == quote) {
                quote = QChar();
            }
            continue;
        }
        if (ch == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (ch == QLatin1Char('#')) {
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
            continue;
        }
        if (ch == QLatin1Char('/') && next == QLatin1Char('*')) {
            i += 2;
            while (i + 1 < n && !(script.at(i) == QLatin1Char('*') && script.at(i + 1) == QLatin1Char('/')))
                ++i;
            ++i;
            cur += QLatin1Char(' ');
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"') || ch == QLatin1Char('`'))
            quote = ch;
        if (script.mid(i, delimiter.size()) == delimiter) {
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
            // The loop adds the last step: with "//" i moves one here and one there.
            i += static_cast<int>(delimiter.size()) - 1;
            continue;
        }
        cur += ch;
    }
    // The last statement may lack its delimiter.
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

void runSqlScriptFile(Connection& conn, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("No se pudo leer %1").arg(path));
    for (const QString& st : splitSqlScript(QString::fromUtf8(f.readAll())))
        conn.execute(st);
}

}  // namespace db
