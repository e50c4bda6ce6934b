// The login and the logout without the window: the user and his centre as
// the login reads them, the password check, the one-workstation rule, the
// suspension after wrong passwords, the login's stamp (with the rehash of
// an older enciphered password) and the logout's release of the
// workstation.
//
// Every function takes the connection it works on (the windows pass
// conexion_central) and returns values; none fills or reads a shared
// result slot. A failure of the server raises db::DbError to the caller,
// which tells the user about the connection.
#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

// The user's row as the login reads it.
struct UsuarioIngreso {
    QString id_usuario;
    QString usuario;  // as stored: the lookup ignores letter case, the check does not
    QString clave;    // an Argon2id hash, or an older row's enciphered password
    QString nivel;
    QString nombre;
    QString estatus;
    int id_ch = 0;
    QString mac;          // the workstation of the last login; empty also when NULL
    QDate fecha_ingreso;  // the business date of the last login; null when NULL
};

// The user of that name (compared as the column's collation compares, so
// "ANA" finds "ana") whose centre exists; nothing when there is none.
std::optional<UsuarioIngreso> BuscarUsuarioIngreso(const db::ConnectionPtr& conexion, const QString& usuario);

// The password typed against the one stored.
struct ClaveIngreso {
    bool correcta = false;
    // The stored password is an older enciphered one and the typed one
    // matches it: the login stores its hash instead (MarcarIngreso).
    bool rehacerHash = false;
};
// Correct when the name found is exactly the name typed (its letter case
// counts) and the typed password matches the stored hash, or an older
// row's enciphered password. An empty stored password lets nobody in.
ClaveIngreso ComprobarClaveIngreso(const UsuarioIngreso& u, const QString& tecleado, const QString& clave);

// The user's centre as the login reads it.
struct CentroIngreso {
    QString ch;
    bool bloqueo = false;  // one workstation per user and business day
};
// The centre of that key. Raises db::DbError when it is gone.
CentroIngreso CentroDeIngreso(const db::ConnectionPtr& conexion, int id_ch);

// Whether the login is refused because the user's session of this business
// day was opened on another workstation: his centre keeps one workstation
// per user and day, he is not the hidden administrator, and his row holds
// another adapter address stamped on that day.
bool SesionEnOtraEstacion(const UsuarioIngreso& u, const CentroIngreso& c, const QString& mac, const QDate& fecha);

// The suspension after the third wrong password: the user of that name
// (compared as the lookup compares) gets estatus 'Baja'. Returns the rows
// changed.
qlonglong SuspenderUsuario(const db::ConnectionPtr& conexion, const QString& usuario);

// The login's stamp.
struct MarcaIngreso {
    QString id_usuario;
    QString usuario;
    QDate fecha;  // the business date
    QTime hora;
    QString mac;
    int version = 0;
    // When set, the older enciphered password is replaced by this typed
    // password's hash.
    std::optional<QString> rehacerCon;
};
// Stamps the login on the user's row (date, time, workstation, an empty
// ip_pc, the program's version), in one transaction with the rehash when
// one is due, run once more after a deadlock. Returns the hash stored by
// the rehash, or nothing when the password stays.
std::optional<QString> MarcarIngreso(const db::ConnectionPtr& conexion, const MarcaIngreso& m);

// The logout: the user's workstation address is cleared (one row of that
// name), so he can log in on another workstation the same day. Returns the
// rows changed.
qlonglong LiberarEstacion(const db::ConnectionPtr& conexion, const QString& usuario);
