// The configuration row (the view configuracion) without a window: what
// the configuration window shows and saves, and what the login and the
// main window take from it.
//
// The row the run holds is the shared slot rs_configuracion: the login
// opens it, the main window's timer opens it again every minute, and every
// window reads the business date there. The readings here fill or read
// that slot, as the windows did; the write takes the connection it works on.
#pragma once

#include "core/EscrituraVerificada.h"
#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

struct ConfiguracionGeneral {
    // What the configuration window shows and saves, in its boxes' order.
    QDate fecha;  // the business date; null when the row has none
    qlonglong dias = 0;
    Monto valor_ganador;
    qlonglong cab_max = 0;
    QString nu_administrador;
    QString nu_tecnico;
    qlonglong exacta_cantcab = 0;
    qlonglong trifecta_cantcab = 0;
    qlonglong super_cantcab = 0;
    Monto factor;
    Monto factor2;
    Monto factorpk1;
    Monto factorpk2;
    // What the main window takes at its load (never written here).
    QString empresa;
    qlonglong version = 0;  // the newest program's version
    QString web;            // where it is downloaded
    bool mora = false;      // the administrator's message is shown
    QString mensaje;
    bool ver_derechosa = false;  // the "about" menu is shown
};

// The row as the last opening of rs_configuracion left it, read again from
// nowhere. Raises db::DbError when the slot holds no open result or no row.
ConfiguracionGeneral ConfiguracionAbierta();

// Opens the row into rs_configuracion (Abrir_Configuracion) and returns it.
// Raises db::DbError as the opening and ConfiguracionAbierta do.
ConfiguracionGeneral AbrirConfiguracionGeneral();

// Why a save is not done when the database holds no configuration row.
inline const QString SinFilaConfiguracion =
    QStringLiteral("LA BASE DE DATOS NO TIENE FILA DE CONFIGURACIÓN");

// Writes the configuration window's values (the business date to
// factorpk2) in one update; not done when there is no row
// (SinFilaConfiguracion). After a lost reply the row is read: the change
// stands when it holds every value written.
ResultadoEscritura GuardarConfiguracionGeneral(const db::ConnectionPtr& conexion, const ConfiguracionGeneral& c);
