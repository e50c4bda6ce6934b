/*
 * Keeps the count of wrong answers for a key in `bloqueos_clave` and works out how long the key
 * stays blocked, from the row and from a deadline held in the object. The calls made for a window
 * (minutosRestantes, fallo, acierto) fetch the connection, pass the work to consultar,
 * registrarFallo and registrarAcierto, and turn exceptions into a logged line and, for the first
 * two, a notice. contarFallo sets hastaLocal_ whenever its write is not confirmed, and consultar
 * answers with the longer of the two blocks.
 */
#include "core/BloqueoClave.h"

#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cstdio>

namespace {

// Whole minutes from `ahora` to `hasta`, rounded up; 0 when past.
qint64 minutosHasta(const QDateTime& hasta, const QDateTime& ahora)
{
    if (!hasta.isValid() || ahora >= hasta)
        return 0;
    // 61 seconds give (61 + 59) / 60 = 2. A remainder under one second counts as 0 seconds, so the
    // minimum of 1 keeps a block that is still running from reading as none.
    return std::max<qint64>(1, (ahora.secsTo(hasta) + 59) / 60);
}

}  // namespace

// The time a statement measures on: NULL, read as the server's
// UTC_TIMESTAMP(), for an invalid time; otherwise the time given, in UTC,
// whole seconds.
QVariant BloqueoClave::momento(const QDateTime& ahora)
{
    if (!ahora.isValid())
        return QVariant();
    const QDateTime u = ahora.toUTC();
    return QDateTime(u.date(), QTime(u.time().hour(), u.time().minute(), u.time().second()), Qt::UTC);
}

void AnotarFallaBloqueo(const char* que, const QString& clave, const std::exception& e)
{
    fprintf(stderr, "morvik: %s (%s): %s\n", que, qPrintable(clave), qPrintable(db::errorText(e)));
}

BloqueoClave::Clave BloqueoClave::DeEstaEstacion(const QString& que)
{
    return [que] { return que + QStringLiteral("/estacion ") + sys::computerName(); };
}

BloqueoClave::Clave BloqueoClave::DelCentro(const QString& que)
{
    // id_ch_actual is read when the key is asked for, not when the guard is built, so a change of
    // centre moves the guard to another row.
    return [que] { return que + QStringLiteral("/centro ") + QString::number(id_ch_actual); };
}

db::ConnectionPtr BloqueoClave::ConexionCentral() { return conexion_central; }

void BloqueoClave::AvisoPorDefecto(const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, TextosBloqueo::Titulo);
}

BloqueoClave::BloqueoClave(Clave clave, Conexion conexion, Aviso aviso)
    : clave_(std::move(clave)), conexion_(std::move(conexion)), aviso_(std::move(aviso))
{
}

// A guard without a key function gets the empty key instead of a std::bad_function_call.
QString BloqueoClave::clave() const { return clave_ ? clave_() : QString(); }

qint64 BloqueoClave::minutosLocales(const QDateTime& ahora) const
{
    // Without a given time hastaLocal_ is set from this machine's clock, so it is measured on that
    // clock too, unlike the block in the row.
    return minutosHasta(hastaLocal_, ahora.isValid() ? ahora : QDateTime::currentDateTimeUtc());
}

qint64 BloqueoClave::consultar(const db::ConnectionPtr& c, const QDateTime& ahora) const
{
    // The seconds left, measured where the block was started: on the
    // server's clock (or the test's time).
    const db::RecordsetPtr rs =
        c->query(QStringLiteral("SELECT TIMESTAMPDIFF(SECOND, COALESCE(?, UTC_TIMESTAMP()), hasta) "
                                "FROM bloqueos_clave WHERE objeto = ?"),
                 {momento(ahora), clave()});
    // Stays 0 when the key has no row yet, or when hasta is NULL because no block was ever
    // started.
    qint64 enBase = 0;
    if (!rs->eof() && !rs->field(0).isNull()) {
        const qint64 segundos = rs->field(0).toLongLong();
        enBase = segundos > 0 ? std::max<qint64>(1, (segundos + 59) / 60) : 0;
    }
    return std::max(enBase, minutosLocales(ahora));
}

BloqueoClave::FalloContado BloqueoClave::contarFallo(const db::ConnectionPtr& c, const QDateTime& ahora)
{
    const QString k = clave();
    const QVariant t = momento(ahora);
    // Shared by both lambdas: the first sets it before writing and the second compares the row
    // with it. 0 stands for "this failure starts the block".
    qlonglong quedan = 0;  // the count the row holds after this one
    const Escrito<bool> e = EscribirConValor<bool>(
        c,
        [&](bool& enviada) {
            db::Transaction tr(c);
            // The row locked first: a failure counted at once elsewhere
            // waits and counts after this one, and what this one leaves is
            // known.
            const db::RecordsetPtr rs =
                c->query(QStringLiteral("SELECT fallos FROM bloqueos_clave WHERE objeto = ? FOR UPDATE"), {k});
            const qlonglong antes = rs->eof() ? 0 : rs->field(0).toLongLong();
            // With 2 stored, 2 + 1 reaches Intentos, so the block starts and the row goes back to
            // 0. With no row the INSERT leaves 1, which matches quedan only while Intentos is
            // above 1.
            const bool empieza = antes + 1 >= Intentos;
            quedan = empieza ? 0 : antes + 1;
            // Set just before the write: a failure in the SELECT above cannot have changed the
            // row, while a later one may have. In the statement below hasta must be assigned
            // before fallos, because MySQL evaluates the assignments from left to right and
            // hasta's test needs the old count.
            enviada = true;
            // One statement counts and, at the last try, starts the block
            // on the server's clock.
            c->execute(QStringLiteral("INSERT INTO bloqueos_clave (objeto, fallos, hasta) VALUES (?, 1, NULL) "
                                      "ON DUPLICATE KEY UPDATE "
                                      "hasta = IF(fallos + 1 >= ?, COALESCE(?, UTC_TIMESTAMP()) + INTERVAL ? MINUTE, "
                                      "hasta), "
                                      "fallos = IF(fallos + 1 >= ?, 0, fallos + 1)"),
                       {k, Intentos, t, Minutos, Intentos});
            tr.commit();
            return empieza;
        },
        // After a lost reply: counted when the row holds the count this one
        // leaves, and, when it starts the block, a block still running.
        [&]() -> std::optional<bool> {
            const bool empieza = quedan == 0;
            const db::RecordsetPtr rs = c->query(
                QStringLiteral(
                    "SELECT fallos, hasta > COALESCE(?, UTC_TIMESTAMP()) FROM bloqueos_clave WHERE objeto = ?"),
                {t, k});
            if (rs->eof() || rs->field(0).toLongLong() != quedan)
                return std::nullopt;
            // A count of 0 alone proves nothing, since registrarAcierto leaves 0 as well; only a
            // block still running shows that this failure arrived.
            if (empieza && rs->field(1).toLongLong() != 1)
                return std::nullopt;
            return empieza;
        });
    FalloContado r{e.escritura, e.valor};
    if (r.escritura.desenlace != Desenlace::Hecho) {
        r.empieza = false;
        const QDateTime hasta =
            (ahora.isValid() ? ahora : QDateTime::currentDateTimeUtc()).toUTC().addSecs(Minutos * 60);
        // The local block is only ever extended, so a shorter deadline cannot replace a longer
        // one.
        if (!hastaLocal_.isValid() || hastaLocal_ < hasta)
            hastaLocal_ = hasta;
    }
    return r;
}

bool BloqueoClave::registrarFallo(const db::ConnectionPtr& c, const QDateTime& ahora)
{
    const FalloContado r = contarFallo(c, ahora);
    switch (r.escritura.desenlace) {
    case Desenlace::Hecho:
        return r.empieza;
    case Desenlace::NoHecho:
        throw db::DbError(r.escritura.error);
    case Desenlace::Desconocido:
        break;
    }
    throw FalloSinConfirmar(r.escritura.error);
}

void BloqueoClave::registrarAcierto(const db::ConnectionPtr& c)
{
    // Leaves hasta alone, so a right answer does not lift a block already running. The test on
    // fallos spares a write when the count is 0 already.
    c->execute(QStringLiteral("UPDATE bloqueos_clave SET fallos = 0 WHERE objeto = ? AND fallos <> 0"), {clave()});
}

qint64 BloqueoClave::minutosRestantes(const QDateTime& ahora) const
{
    try {
        // The connection is fetched inside the try, so a failure to obtain it is answered as
        // blocked too.
        return consultar(conexion_(), ahora);
    } catch (const std::exception& e) {
        AnotarFallaBloqueo("the guard could not be read", clave(), e);
        if (aviso_)
            aviso_(TextosBloqueo::SinBase);
        // Without a local block minutosLocales gives 0, which would read as free; the minimum of 1
        // keeps the answer closed.
        return std::max<qint64>(1, minutosLocales(ahora));
    }
}

bool BloqueoClave::fallo(const QDateTime& ahora)
{
    // FalloSinConfirmar must be caught first: it is also a std::exception, and the general handler
    // would tell the user that the answer was not counted.
    try {
        return registrarFallo(conexion_(), ahora);
    } catch (const FalloSinConfirmar& e) {
        AnotarFallaBloqueo("a wrong answer may not have been counted", clave(), e);
        if (aviso_)
            aviso_(TextosBloqueo::FalloSinConfirmar.arg(Minutos));
        return false;
    } catch (const std::exception& e) {
        AnotarFallaBloqueo("a wrong answer was not counted", clave(), e);
        if (aviso_)
            aviso_(TextosBloqueo::FalloSinRegistrar.arg(Minutos));
        return false;
    }
}

void BloqueoClave::acierto()
{
    try {
        registrarAcierto(conexion_());
    } catch (const std::exception& e) {
        // Only logged, without a notice. A stored count of 2 stays, so the next wrong answer
        // starts the block.
        AnotarFallaBloqueo("a right answer was not recorded", clave(), e);
    }
}

QDateTime RelojServidor() { return QDateTime(); }
