// The race rows (carreras) and the horse names already used (caballos):
// what the race-card window reads and writes, without the window.
//
// A race is the triple fecha, id_hipodromo, carrera; a horse within it is
// its nu_caballo, which stands once in a race. Every function takes the
// connection it works on (the windows pass conexion_central) and returns its
// own result: none fills or reads a shared result slot. Every action that
// writes more than one statement runs in one transaction. Every write
// settles a lost reply (masterdata/EscrituraMaestros): it looks up what it
// wrote and says whether it stands.
#pragma once

#include "masterdata/EscrituraMaestros.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// carreras.estado: the sale state of one horse. The win/place/show sale
// refuses every state but VentaPermitida.
enum class EstadoCaballo : int {
    VentaPermitida = 0,           // sale allowed
    BloqueadoAdministracion = 1,  // blocked by the administration (red in race control)
    CupoAlcanzado = 2,            // quota reached (orange in race control)
};
constexpr int Codigo(EstadoCaballo e) { return static_cast<int>(e); }

// carreras.retirado: whether the horse runs.
enum class EstadoRetiro : int {
    Corre = 0,
    Retirado = 1,
};
constexpr int Codigo(EstadoRetiro e) { return static_cast<int>(e); }
// Whether a horse row counts as a runner: every row not scratched. The
// fewest runners of the exotic games are counted with it, by the sale
// (which refuses a game short of them) and by the scratch (which refunds
// a game whole once it falls short), so the two always agree.
constexpr bool CuentaComoCorredor(int retirado) { return retirado == Codigo(EstadoRetiro::Corre); }

// The sale flags of a race: venta (win/place/show and exotics), venta_rm
// (auction board), ventap2 to ventap6 (the picks whose first leg it is) and
// vv, written with them.
enum class BanderasVenta : int {
    Cerrada = 0,
    Abierta = 1,
};
constexpr int Codigo(BanderasVenta b) { return static_cast<int>(b); }

// Shown in place of a scratched horse's name in the race-card rows.
inline const QString MarcaRetirado = QStringLiteral(" R E T I R A D O ");

// The longest horse name the tables hold.
inline constexpr int LargoNombreCaballo = 60;

// One race: its date, racetrack and number. A racetrack that was not found
// and a race number that is not a whole number above 0 make a race that
// matches no row.
struct ClaveCarrera {
    QDate fecha;
    std::optional<int> id_hipodromo;
    int carrera = 0;
    bool valida() const { return fecha.isValid() && id_hipodromo.has_value() && carrera > 0; }
};

// One horse row of a race, as the race-card rows show it.
struct CaballoCarrera {
    qlonglong id_carrera = 0;
    int nu_caballo = 0;
    QString caballo;
    bool retirado = false;
};

// A horse to store: the race, the post time and the horse's name and number.
struct EntradaCaballo {
    ClaveCarrera carrera;
    QTime hora;
    QString caballo;
    int nu_caballo = 0;
};

enum class ResultadoEntrada {
    Guardado,
    NumeroRepetido  // the race already has a horse with that number: nothing stored
};

// The racetrack's key by its name (the first hipodromos row of that name);
// none for an empty name or a name without a row.
std::optional<int> ClaveHipodromo(const db::ConnectionPtr& conexion, const QString& nombre);

// The names of the active racetracks (estatus 1), in alphabetical order.
QStringList NombresHipodromosActivos(const db::ConnectionPtr& conexion);

// The racetracks (name, key) with races on a date that race today
// (estatus 1), in name order.
std::vector<std::pair<QString, int>> HipodromosConCarreras(const db::ConnectionPtr& conexion, const QDate& fecha);


// A typed whole number above 0 ("3"); 0 for anything else (empty, "3,5",
// "abc").
int LeerEnteroPositivo(const QString& texto);

// The fixed list of the race boxes (administration, auction, ticket
// listings) before or without a racetrack's own races: "01" to "16", "00",
// "201" to "216".
QStringList ListaCarrerasFija();

// The horses of a race in order of their numbers. A race that matches no
// row gives none, without a statement.
std::vector<CaballoCarrera> CaballosDeCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera);

// The number proposed for the next horse of a race whose horses have these
// numbers: the count of horses plus 1 (so 4 for 1, 2, 5), and when that
// number is taken, the next free number above it.
int ProximoNumeroCaballo(const std::vector<int>& numeros);
// The same for a stored race; 1 for a race without rows.
int ProximoNumeroCaballo(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera);

// Stores a horse in one transaction: its race row (running, on sale, no
// results; venta, vv, reservado1 and reservado2 at 1) and its name in
// caballos when no row has exactly that name. A number already in the race
// is refused and nothing is stored. The race must be valid. Raises
// db::DbError when the race is not valid. After a lost reply: stored when
// the race has a row of that number with this name and post time.
Escrito<ResultadoEntrada> GuardarCaballo(const db::ConnectionPtr& conexion, const EntradaCaballo& entrada);

// Row actions on one horse row, addressed by its key. Each returns whether
// a row was there to change (after a lost reply: whether the row holds
// the value, or is gone).
Escrito<bool> RenombrarCaballo(const db::ConnectionPtr& conexion, qlonglong id_carrera, const QString& nombre);
Escrito<bool> EliminarCaballo(const db::ConnectionPtr& conexion, qlonglong id_carrera);

// Scratching and reinstating a horse refund and restore its tickets, which
// is race control's procedure. The race card runs the same procedure
// through this hook; race control registers it with its windows.
enum class ResultadoRetiro {
    Hecho,             // the horse and its tickets changed
    YaEstaba,          // the horse was already so: nothing written
    SinCaballo,        // the race has no horse of that number: nothing written
    CarreraProcesada,  // refused: the race has results
    SinConfirmar,      // the reply was lost and the server could not be asked again
};
inline const QString MensajeRetiroCarreraProcesada = QStringLiteral(
    "LA CARRERA YA FUE PROCESADA: LIMPIE SUS RESULTADOS ANTES DE RETIRAR O REINCORPORAR CABALLOS");
// "SE PERDIÓ LA CONEXIÓN AL RETIRAR EL CABALLO n Y NO SE PUDO CONFIRMAR SI
// QUEDÓ RETIRADO. REVISE LA CARRERA ANTES DE RETIRARLO DE NUEVO" (or
// REINCORPORAR, REINCORPORADO, REINCORPORARLO).
QString MensajeRetiroSinConfirmar(int nu_caballo, bool retirar);
using ProcedimientoRetiro =
    std::function<ResultadoRetiro(const db::ConnectionPtr&, const ClaveCarrera&, int nu_caballo, bool retirar)>;
void RegistrarProcedimientoRetiro(ProcedimientoRetiro procedimiento);
// Scratches (retirar) or reinstates the horse of that number through the
// registered procedure; std::logic_error when none is registered.
ResultadoRetiro RetirarOReincorporar(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int nu_caballo,
                                     bool retirar);

// The deletions return the rows deleted; after a lost reply they are done
// when no row they address is left, and how many went is not known
// (nothing).
// Deletes every row of a race (0 for a race that matches no row).
Escrito<std::optional<qlonglong>> EliminarCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera);

// Deletes every race row, of every racetrack, dated before the date.
Escrito<std::optional<qlonglong>> PurgarCarreras(const db::ConnectionPtr& conexion, const QDate& antesDe);

// Deletes, in one transaction, the rows dated before the date of the
// cancellation log (bitacora) and then of the auction rows
// (carreras_remate). A table that this database does not have yet is left
// out. Not done: nothing deleted. Raises db::DbError when the tables
// present cannot be read.
ResultadoEscritura PurgarBitacoraYRemates(const db::ConnectionPtr& conexion, const QDate& antesDe);
// The tables that purge reaches, in its order.
inline const QStringList TablasPurgaRemates = {QStringLiteral("bitacora"), QStringLiteral("carreras_remate")};

// The names of caballos that contain the text anywhere, whatever their
// case (the text is taken literally: "%" and "_" are no wildcards), in
// alphabetical order; all names for an empty text.
db::RecordsetPtr BuscarCaballos(const db::ConnectionPtr& conexion, const QString& texto);

// Deletes the caballos row with exactly this name (race rows keep it);
// returns the rows deleted.
Escrito<std::optional<qlonglong>> EliminarNombreCaballo(const db::ConnectionPtr& conexion, const QString& nombre);

// id_carrera, nu_caballo, caballo and hora of a race's rows, for the
// race-card grid. A race that matches no row gives an empty result with
// those columns.
db::RecordsetPtr FilasCarrera(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera);
