// The accounts of usuarios as the users window reads and writes them,
// without the window: the browse lists, the grid of a centre's users, a new
// user, a change, a deletion and the three actions on every user of a
// centre.
//
// Every function takes the connection it works on (the window passes
// conexion_central) and returns its own result or a value; none fills or
// reads a shared result slot. Each write is one statement; when its reply
// is lost it is looked up (masterdata/EscrituraMaestros) and the result
// says whether it stands. A password is stored only as its hash
// (HashClave, core/Claves): the clear text never reaches the table, and no
// function returns a stored hash to show.
#pragma once

#include "masterdata/EscrituraMaestros.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

// A user as the window's fields hold it.
struct FichaUsuario {
    QString usuario;  // a new user's name is stored without outer blanks
    QString clave;  // the password as typed; empty on a change keeps the stored one
    QString estatus;
    QString centro;  // the centre's name (centroshipicos.ch)
    QString nombre;
    QString nivel;
    QDate fecha_ingreso;  // a new user: the workstation's date; a change: the picker's
};

// A stored user as the window shows it: every column it shows, never the
// password.
struct UsuarioMostrado {
    QString usuario;
    QString nombre;
    QString estatus;
    QString nivel;
    qlonglong id_ch = 0;
    QString centro;       // the ch of its centre; empty when no centre has its id_ch
    QDate fecha_ingreso;  // invalid when the column is NULL
};

enum class ResultadoUsuario {
    Hecho,           // stored or changed
    CentroInvalido,  // no centre has the name given: nothing written
    NombreRepetido,  // a user has that name, whatever its letter case and outer blanks: nothing written
    FaltanDatos,     // user, password, status, centre or level empty: nothing written
    NoExiste,        // a change: no user has the name (or it is empty): nothing written
};

// The browse list of the window's load: for an administrator every user
// whose level is not the hidden administrator's (in key order); for any
// other level, the account of the user logged in.
db::RecordsetPtr UsuariosVisibles(const db::ConnectionPtr& conexion, const QString& nivelActual,
                                  const QString& usuarioActual);
// The rows of usuarios with that name (the grid's click).
db::RecordsetPtr UsuarioPorNombre(const db::ConnectionPtr& conexion, const QString& usuario);
// The users of the centre of that name joined to their centre row, in key
// order: every user column but clave, then the centre's columns.
db::RecordsetPtr UsuariosDeCentro(const db::ConnectionPtr& conexion, const QString& centro);

// The current row of a users result as shown, with the name of its centre
// (one statement).
UsuarioMostrado UsuarioDeFila(const db::ConnectionPtr& conexion, const db::Recordset& fila);

// A new user, its name taken without outer blanks, checked in this order:
// the centre exists, no user has the name (the table's comparison: letter
// case ignored, and a stored name's outer blanks too), user, password,
// status, centre and level are not empty. Then one insert: the password's
// hash, the centre's id_ch, empty mac and ip_pc, NULL hora_ingreso and
// version, the key numbered by the server. A name taken meanwhile by
// another workstation (the unique key) is NombreRepetido too. After a lost
// reply: done when the row of that name holds this password's hash.
Escrito<ResultadoUsuario> GuardarUsuario(const db::ConnectionPtr& conexion, const FichaUsuario& u);
// Changes the user named u.usuario: status, centre, name, level, date, and
// the password's hash when a password is given. The centre is checked
// first (CentroInvalido); no empty field is refused. After a lost reply:
// done when the row holds every value written (NoExiste when no row has
// the name).
Escrito<ResultadoUsuario> ModificarUsuario(const db::ConnectionPtr& conexion, const FichaUsuario& u);
// Deletes the user of that name (one row at most); false when none had it.
// After a lost reply: done (true) when no row has the name.
Escrito<bool> EliminarUsuario(const db::ConnectionPtr& conexion, const QString& usuario);

// What the centre buttons do to every user of a centre, whatever the level.
enum class AccionUsuariosCentro {
    Suspender,  // estatus "Baja"
    Activar,    // estatus "Activo"
    Liberar,    // mac and ip_pc emptied: the users may log in from any workstation
};
// Applies the action to every user of the centre of that name; returns the
// users changed (0 for a name no centre has). After a lost reply: done
// when every user of the centre holds what the action sets (the count is
// then the centre's users).
Escrito<qlonglong> AplicarAUsuariosDeCentro(const db::ConnectionPtr& conexion, AccionUsuariosCentro accion,
                                   const QString& centro);
