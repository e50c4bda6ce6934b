// The racetracks of hipodromos and the payout caps of their classes
// (hipodromos_reglas) as the racetracks window reads and writes them,
// without the window: the list, a new racetrack, a change, a deletion, and
// the caps of a class.
//
// Every function takes the connection it works on (the window passes
// conexion_central) and returns its own result or a value; none fills or
// reads a shared result slot. Each write is one statement; when its reply
// is lost it is looked up (masterdata/EscrituraMaestros): a new racetrack
// stands when one more racetrack has its name than just before, a change
// when the row holds every value written, a deletion when the row is gone,
// the caps when the class's row holds every cap.
#pragma once

#include "core/Monto.h"
#include "masterdata/EscrituraMaestros.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The caps of a class, in the order of the window's boxes Text_datos2(0..10).
struct TopesClase {
    static constexpr int Cantidad = 11;
    static const std::array<const char*, Cantidad> Columnas;  // exacta ... showj
    static const std::array<const char*, Cantidad> Titulos;   // "Limite Pago Exactas" ...
};

// Reads a typed cap: a decimal with a comma or a point (Monto::DeTexto), the
// empty text as 0, rounded to cents. Nothing for a text that cannot be read
// unambiguously ("1.500", "12abc") or that the cap columns cannot hold.
std::optional<Monto> LeerTope(const QString& texto);

// A racetrack as the window's fields hold it.
struct FichaHipodromo {
    QString nombre;
    bool activo = true;  // estatus 1; a new racetrack is always active
    QString clase;       // the class's name (hipodromos_reglas.clase)
};

enum class ResultadoHipodromo {
    Hecho,           // stored, changed or deleted
    NombreRepetido,  // a racetrack of the list given has exactly that name: nothing stored
    FaltaNombre,     // the name is empty (or blanks only): nothing stored
    ClaseInvalida,   // no class has that name ("TODOS", empty): nothing written
    NoExiste,        // no racetrack given, or it is gone: nothing written
};

// The racetracks that have a class (id_hipodromo, hipodromo, estatus, clase)
// in key order; with a filter, those whose name holds it anywhere (taken
// literally).
db::RecordsetPtr ListaHipodromos(const db::ConnectionPtr& conexion, const std::optional<QString>& filtro);
// Whether the racetrack of that key is still stored.
bool HipodromoExiste(const db::ConnectionPtr& conexion, qlonglong id_hipodromo);
// The names of the classes, in key order.
QStringList NombresClases(const db::ConnectionPtr& conexion);

// A new racetrack, active, named without outer blanks, checked in this
// order: no racetrack of `listados` (the list the window shows, walked
// from its first row: it stays on the repeated one, else goes back to its
// first) has exactly the name; the name is not empty; a class has the name
// given. One insert.
Escrito<ResultadoHipodromo> GuardarHipodromo(const db::ConnectionPtr& conexion, const FichaHipodromo& h,
                                    const db::RecordsetPtr& listados);
// Changes the racetrack of that key: its name as given (blanks kept), its
// status and its class. NoExiste when no key is given (before the class is
// checked) or no row has it.
Escrito<ResultadoHipodromo> ModificarHipodromo(const db::ConnectionPtr& conexion, std::optional<qlonglong> id_hipodromo,
                                      const FichaHipodromo& h);
// Deletes the racetrack of that key; NoExiste when no key is given or no
// row has it.
Escrito<ResultadoHipodromo> EliminarHipodromo(const db::ConnectionPtr& conexion, std::optional<qlonglong> id_hipodromo);

// The caps of one class, in the order of TopesClase::Columnas.
struct TopesDeClase {
    qlonglong id_clase = 0;
    std::array<Monto, TopesClase::Cantidad> topes{};
};
// The caps of the first class (by key) of that name; nothing when no class
// has it or one of its caps is NULL.
std::optional<TopesDeClase> LeerTopesClase(const db::ConnectionPtr& conexion, const QString& clase);
// Writes the caps of the class of that key in one statement; false, with
// nothing written, when the class is gone.
Escrito<bool> GuardarTopesClase(const db::ConnectionPtr& conexion, const TopesDeClase& t);
