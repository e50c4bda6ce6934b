// The betting centres of centroshipicos and their groups (grupos) as the
// centres window reads and writes them, without the window: the readings
// of its number boxes, the centre lists, a new centre, a change, a
// deletion (the centre and its users in one transaction) and the renaming
// of a centre's group entry; and the centre lookups of the users window.
//
// Every function takes the connection it works on (the windows pass
// conexion_central) and returns its own result or a value; none fills or
// reads a shared result slot.
#pragma once

#include "core/Monto.h"
#include "core/Numeros.h"
#include "masterdata/EscrituraMaestros.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// Readings of the centre's numeric boxes. The workstations write decimals
// with a comma; the percentage and amount readings take a comma or a point
// as the decimal mark (CifrasDecimal, Monto::DeTexto), refuse what cannot be read
// unambiguously ("12.500", "12abc") and read the empty box as 0.
//
// A percentage (por_remate, por_rematecasa, por_ch, por_casa, por_admin):
// held exactly as hundredths in a Monto (12,5 % is 12,50), read from the
// typed digits and rounded once to hundredths by the money type's rule
// ("0,125" is 0,13), within what the DECIMAL(7,2) columns hold
// (+-99999,99). A leading minus is read.
std::optional<Monto> LeerPorcentajeCentro(const QString& texto);
// Why LeerPorcentajeCentro refuses a text, as the end of the box's message
// ("tiene un tercer decimal: ..." for "1,005", whose three digits after
// the comma are no thousands group here); empty when it reads it.
QString MotivoPorcentajeCentro(const QString& texto);
// A maximum bet (apuesta_maxwin, _maxplace, _maxshow): a whole number
// (LeerEntero: "2.5" and "-3" are refused, not rounded) that the column
// holds (up to 2147483647).
NumeroTipeado LeerEnteroCentro(const QString& texto);
// The largest payment of one bet (maxapagarjuegos): an amount rounded to
// cents that the column holds (below 10^12).
std::optional<Monto> LeerMontoCentro(const QString& texto);
// The affiliation number: a whole number (LeerEntero: "0012" is 12, "A12"
// and "12,7" are refused), up to 18 digits.
NumeroTipeado LeerAfiliacion(const QString& texto);

// A centre as the window's fields hold it (in) and as a stored row shows
// it (out). Texts go in as typed: storing takes them without outer blanks.
struct FichaCentro {
    QString ch;
    QString contacto;
    QString telefono;
    QString name_empresa;
    QString rif_empresa;
    QString direccion_empresa;
    QString correo;
    QString encargado;
    QString telefono_enc;
    QString grupo;  // the name (grupos.nombre) of its group; empty or no group's name: id_grupo 0
    QDate fecha_ingreso;  // out: invalid when the column is NULL
    // Percentages in hundredths (LeerPorcentajeCentro).
    Monto por_remate;
    Monto por_rematecasa;
    Monto por_ch;
    Monto por_casa;
    Monto por_admin;
    qlonglong apuesta_maxwin = 0;
    qlonglong apuesta_maxplace = 0;
    qlonglong apuesta_maxshow = 0;
    Monto maxapagarjuegos;
    qlonglong nu_afiliacion = 0;
    bool automatica = false;  // no_aut_3t: 1 ticked
};

enum class ResultadoCentro {
    Hecho,           // stored, changed or deleted
    NombreRepetido,  // a centre has exactly that name (same letters, same case): nothing stored
    FaltaNombre,     // the name is empty (or blanks only): nothing stored
    NoExiste,        // no centre has the name: nothing written
};

// The centre lists of the grid: every centre (id_ch, ch, contacto,
// telefono, fecha_ingreso, por_ch, por_casa, por_admin) by name; the
// centres of a group (the same with grupo and fecha_salida, by name): the
// group whose name is exactly the text, letter case and accents included,
// every centre for "TODOS"; the centres whose name, contact or phone holds
// the text anywhere (taken literally), in key order.
db::RecordsetPtr ListaCentros(const db::ConnectionPtr& conexion);
db::RecordsetPtr CentrosDeGrupo(const db::ConnectionPtr& conexion, const QString& grupo);
db::RecordsetPtr BuscarCentros(const db::ConnectionPtr& conexion, const QString& texto);
// The names of the groups, in the server's order.
QStringList NombresGrupos(const db::ConnectionPtr& conexion);

// The current row of a centres result (select * from centroshipicos) as a
// centre, with its group's name (one statement).
FichaCentro CentroDeFila(const db::ConnectionPtr& conexion, const db::Recordset& fila);

// A new centre, checked in this order: no centre has exactly the name, the
// name is not empty. Its group is the last group of that name (none: 0);
// ticket_cobro is 1. One insert.
//
// The writes below settle a lost reply (masterdata/EscrituraMaestros): a
// new centre stands when a centre has exactly its name; a change when the
// centre holds every value written; a deletion when neither the centre
// nor a user of it is left; a group renamed when its row holds the new
// name.
Escrito<ResultadoCentro> GuardarCentro(const db::ConnectionPtr& conexion, const FichaCentro& c);
// Changes the first centre (by key) whose name is exactly c.ch: every
// field but the name and ticket_cobro; its group is the first group of
// that name (none: 0). NoExiste when no centre has the name.
Escrito<ResultadoCentro> ModificarCentro(const db::ConnectionPtr& conexion, const FichaCentro& c);
// Deletes the first centre (by key) whose name is exactly `nombre` (blanks
// included) and every user of it, in one transaction: both go or neither
// does. NoExiste, with nothing written, when no centre has the name.
Escrito<ResultadoCentro> EliminarCentro(const db::ConnectionPtr& conexion, const QString& nombre);
// Sets ch to `nuevo` on the first group (by key) whose ch is exactly
// `anterior`; centroshipicos is not changed. Returns the rows changed: 0,
// without a statement, for an empty old or new name.
Escrito<qlonglong> RenombrarGrupoDeCentro(const db::ConnectionPtr& conexion, const QString& anterior, const QString& nuevo);

// The centre lookups of the users window: the names of every centre (the
// server's order), the id_ch of the centre of that name (the table's
// comparison; none for a name no centre has), and the name of the centre
// with that id_ch (empty when none has it).
QStringList NombresCentros(const db::ConnectionPtr& conexion);
std::optional<qlonglong> ClaveCentro(const db::ConnectionPtr& conexion, const QString& nombre);
QString NombreCentro(const db::ConnectionPtr& conexion, qlonglong id_ch);
