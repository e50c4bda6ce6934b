// The race-closing window without the window: the automatic closing of the
// races whose post time has passed, the lists of the business date's races
// and the shift of post times. Every function takes the connection it works
// on and returns its own result.
#pragma once

#include "platform/db/Database.h"
#include "core/EscrituraVerificada.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The racetrack filter's entry that lists every racetrack.
inline const QString TodosHipodromos = QStringLiteral("TODOS");
// The race selector's entry that shifts every open race of the racetrack.
inline const QString TodasCarreras = QStringLiteral("Todas");

// Closes, in one UPDATE, every race of `fecha` that is open (venta 1) and
// whose post time is earlier than the server time cut to the minute: a
// 14:30 race is still open at 14:30:59 and closed from 14:31:00. Every row
// of such a race gets venta, venta_rm and ventap2..ventap6 at 0; vv stays.
// A race already closed is never touched, even with its auction or pick
// flags open. Returns the rows changed: 0 when no race was due.
qlonglong CerrarCarrerasVencidas(const db::ConnectionPtr& conexion, const QDate& fecha, const QTime& horaServidor);

// The three lists of the window.
enum class ListaCarreras { Todas, Abiertas, Cerradas };
// One statement: racetrack name, race number, post time and sale flag
// ("Venta") of each race of `fecha`, for every racetrack when `hipodromo`
// is TodosHipodromos, else of the racetrack of that name.
db::RecordsetPtr ListarCarreras(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo,
                                ListaCarreras lista);

// The open races of the racetrack of that name on `fecha`, in post-time
// order: what the shift's race selector offers.
std::vector<int> CarrerasAbiertas(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo);

// The minutes of a shift: a whole number of 16 bits ("05" is 5, "-3" is
// -3); nothing for any other text ("a", "", "1.5", "99999").
std::optional<int> LeerMinutos(const QString& texto);

// A shift of post times.
struct ResultadoCorrimiento {
    enum class Estado {
        Hecho,       // every open race named moved
        SinCarrera,  // no open race matched: nothing written
        FueraDelDia  // a race would leave the day: nothing written
    } estado = Estado::SinCarrera;
    int carrera = 0;  // FueraDelDia: the first race (by number) that would leave it
    qlonglong filas = 0;
    ResultadoEscritura escritura;  // done, not done or not known
};
// Moves the post time of the open races of the racetrack of that name on
// `fecha` (every one when `carrera` is none) by `minutos` (later when
// positive), in one transaction: the races' rows are locked and read, and
// when every new post time stays within the day (00:00 to 23:59, seconds
// kept) one UPDATE moves them all; otherwise nothing moves. A TIME column
// would store 24:05 without complaint, and a wrap to 00:05 would close the
// race at once. A shift is not to be repeated blindly (twice moves twice):
// on a failure `escritura` says it: not done (nothing moved), or, when the
// reply was lost, what the server holds (every row read at its new post
// time: done), or not known.
ResultadoCorrimiento CorrerHoras(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo,
                                 std::optional<int> carrera, int minutos);
