// The report suites' day: two centres of one group named alike ("DR
// NORTE", keys 11 and 13, the first with percentages in cents), a centre of
// another group ("DR SUR", 12), their windows and a supervisor, a manager
// and an administrator; one day D of win/place/show, exacta, superfecta and
// pick 3 tickets in statuses 0 to 4, tickets of the day before, and the
// cancel logs. Every figure the tests expect is worked out by hand below.
//
//  ticket  table  centre user  date  stake   status cobrado
//  W1      WPS    11     a1    D     10.00   0      0
//  W2      WPS    11     a1    D     5+5     1      18.50
//  W3      WPS    11     a2    D     4.00    2      7.20
//  W6      WPS    11     a2    D     1.00    0      0
//  W9      WPS    11     a2    D     100.00  0      0
//  W4      WPS    12     b1    D     20.00   3      20.00
//  W5      WPS    12     b1    D     2.50    4      2.50
//  W8      WPS    12     largo D     1.00    0      0     (a 50-letter login)
//  W10     WPS    12     a1    D     7.00    0      0     (a1 of 11 sold at 12)
//  W7      WPS    13     c1    D     30.00   1      9.99
//  E1      EX     11     a1    D     4.00    0      0
//  E3      EX     11     a2    D     2.00    2      12.00
//  S1      SF     11     a1    D     12.00   4      12.00
//  P1      PK3    11     a1    D     8.00    0      0
//  P4      PK3    11     a1    D     4.00    2      10.00
//  E2      EX     12     b1    D     6.00    1      30.00
//  S2      SF     12     b1    D     24.00   3      24.00
//  P2      PK3    12     b1    D     3.00    1      45.00
//  V1      WPS    11     a1    D-1   50.00   1      90.00
//  V2      PK3    12     b1    D-1   5.00    0      0
//
// Percentages: 11 12.50 / 37.25; 12 40.00 / 50.00; 13 10.00 / 20.00.
// Groups: 11 and 13 in 7, 12 in 8.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

namespace reportes_prueba {

inline const QDate D(2024, 3, 10);
inline const QDate Vispera = D.addDays(-1);

constexpr int Norte = 11, Sur = 12, Norte2 = 13;
constexpr int A1 = 101, A2 = 102, B1 = 103, C1 = 104, Largo = 105;
constexpr int Supervisor = 110, Gerente = 111, Administrador = 112, TaquillaSur = 113;
inline const QString NombreNorte = QStringLiteral("DR NORTE");
inline const QString NombreSur = QStringLiteral("DR SUR");
inline const QString LoginLargo = QString(50, QLatin1Char('L'));

// Writes the day's rows (centres, users, racetracks, tickets, logs).
void InsertarDia(const db::ConnectionPtr& c);

inline Monto M(const char* texto) { return *Monto::DeTexto(QString::fromLatin1(texto)); }

}  // namespace reportes_prueba
