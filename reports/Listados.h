// The two on-screen lists of the reports that only read the central
// database: the cancelled tickets of a centre and date, and the results and
// dividends of a racetrack and date. One statement each; the rows come as
// the texts the lists show.
#pragma once

#include "platform/db/Database.h"
#include "reports/CentrosReporte.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

enum class LogEliminados { Directa, Exoticas };

// The log rows of the tickets sold at the centre in scope on `fecha` (the
// ticket's business date) with a race above 0, by the ticket's time. The
// racetrack and the seller are joined from the outside: a row whose
// racetrack or seller was deleted since is listed with an empty name. A
// time not stored is empty. Cells in the order of the list's columns.
std::vector<QStringList> ListarBoletosEliminados(const db::ConnectionPtr& central, LogEliminados log,
                                                 const AlcanceCentros& alcance, const QDate& fecha);

// The races of the racetrack named `hipodromo` (exactly; the first of that
// name) on `fecha` that have a result (llegada1a above 0), by race number,
// once per distinct combination of the listed columns. Cells in the order
// of the list's 34 columns: numbers as their plain text.
std::vector<QStringList> ListarDividendos(const db::ConnectionPtr& central, const QString& hipodromo,
                                          const QDate& fecha);

// The 34 columns of the results list: header and carreras column.
struct ColumnaDividendo {
    const char* encabezado;
    const char* columna;
};
const std::vector<ColumnaDividendo>& ColumnasDividendos();
