// What the sales window takes from the configuration row, read in one
// place: the business date and server time, the validity days, the highest
// horse number, the ticket header, the unit prices of the exotics and picks,
// the minimum runners, and the race the "Nueva Jugada" item proposes.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

struct ConfiguracionVenta {
    QDate fecha;                 // the business date (FechaJugada)
    QTime hora;                  // the server time of the read (HoraServidor)
    int dias = 0;                // a ticket's validity in days
    int cab_max = 0;             // the highest horse number sold
    QString nu_administrador;
    QString nu_tecnico;
    int exacta_cantcab = 0;      // minimum runners of the exotics
    int trifecta_cantcab = 0;
    int super_cantcab = 0;
    Monto factor, factor2;       // unit prices of the exotics (and the picks of 3 to 5 legs)
    Monto factorpk1, factorpk2;  // unit prices of the picks of 2 and 6 legs
    int impresion_datos = 0;     // ticket header: 1 the company's, 2 the centre's
    QString empresa;
    QString rif;
    Monto funtdolar;             // above 0: the amount seal is checked at cashing
    std::optional<int> carrera;  // the race "Nueva Jugada" proposes (NULL: none)
};

// The values of the current row of a configuration result.
ConfiguracionVenta LeerConfiguracionVenta(const db::Recordset& configuracion);

// The two unit prices a pick of `piernas` legs offers (Label_Factor 6 and
// 7), the first of them chosen: the pick prices for 2 and 6 legs, the
// exotic prices for 3 to 5.
struct PreciosPick {
    Monto primero;
    Monto segundo;
};
PreciosPick PreciosDePick(int piernas, const ConfiguracionVenta& conf);
