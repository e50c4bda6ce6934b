// Splits a file of SQL statements (such as db/central.sql) into single
// statements: ";" ends a statement outside quotes and comments.
#pragma once

#include <QString>
#include <QStringList>

namespace db {

QStringList splitSqlScript(const QString& script);

class Connection;
// Runs every statement of a script file on a connection; throws DbError.
void runSqlScriptFile(Connection& conn, const QString& path);

}  // namespace db
