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
    return std::max<qint64>(1, (ahora.secsTo(hasta) + 59) / 60);
}

// A DATETIME column written in UTC.
QDateTime leerUtc(const db::Field& f)
{
    if (f.isNull())
        return {};
    const QDateTime t = QDateTime::fromString(f.toString().left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? QDateTime(t.date(), t.time(), Qt::UTC) : QDateTime();
}

// The time written to the row: UTC, whole seconds.
QDateTime aUtc(const QDateTime& t)
{
    const QDateTime u = t.toUTC();
    return QDateTime(u.date(), QTime(u.time().hour(), u.time().minute(), u.time().second()), Qt::UTC);
}

}  // namespace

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

QString BloqueoClave::clave() const { return clave_ ? clave_() : QString(); }

qint64 BloqueoClave::minutosLocales(const QDateTime& ahora) const { return minutosHasta(hastaLocal_, ahora); }

qint64 BloqueoClave::consultar(const db::ConnectionPtr& c, const QDateTime& ahora) const
{
    const db::RecordsetPtr rs =
        c->query(QStringLiteral("SELECT hasta FROM bloqueos_clave WHERE objeto = ?"), {clave()});
    const qint64 enBase = rs->eof() ? 0 : minutosHasta(leerUtc(rs->field(0)), ahora.toUTC());
    return std::max(enBase, minutosLocales(ahora));
}

bool BloqueoClave::registrarFallo(const db::ConnectionPtr& c, const QDateTime& ahora)
{
    const QString k = clave();
    const QDateTime hasta = aUtc(ahora).addSecs(Minutos * 60);
    try {
        return db::transact(c, [&] {
            // One statement counts and, at the last try, starts the block:
            // the row stays locked to this transaction until it ends, so a
            // failure counted at once elsewhere waits and counts after it.
            c->execute(QStringLiteral("INSERT INTO bloqueos_clave (objeto, fallos, hasta) VALUES (?, 1, NULL) "
                                      "ON DUPLICATE KEY UPDATE hasta = IF(fallos + 1 >= ?, ?, hasta), "
                                      "fallos = IF(fallos + 1 >= ?, 0, fallos + 1)"),
                       {k, Intentos, hasta, Intentos});
            const db::RecordsetPtr rs =
                c->query(QStringLiteral("SELECT fallos, hasta FROM bloqueos_clave WHERE objeto = ?"), {k});
            return !rs->eof() && rs->field(0).toLongLong() == 0 && leerUtc(rs->field(1)) == hasta;
        });
    } catch (...) {
        if (!hastaLocal_.isValid() || hastaLocal_ < hasta)
            hastaLocal_ = hasta;
        throw;
    }
}

void BloqueoClave::registrarAcierto(const db::ConnectionPtr& c)
{
    c->execute(QStringLiteral("UPDATE bloqueos_clave SET fallos = 0 WHERE objeto = ? AND fallos <> 0"), {clave()});
}

void BloqueoClave::levantar(const db::ConnectionPtr& c)
{
    c->execute(QStringLiteral("DELETE FROM bloqueos_clave WHERE objeto = ?"), {clave()});
    hastaLocal_ = QDateTime();
}

qint64 BloqueoClave::minutosRestantes(const QDateTime& ahora) const
{
    try {
        return consultar(conexion_(), ahora);
    } catch (const std::exception& e) {
        AnotarFallaBloqueo("the guard could not be read", clave(), e);
        if (aviso_)
            aviso_(TextosBloqueo::SinBase);
        return std::max<qint64>(1, minutosLocales(ahora));
    }
}

bool BloqueoClave::fallo(const QDateTime& ahora)
{
    try {
        return registrarFallo(conexion_(), ahora);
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
        AnotarFallaBloqueo("a right answer was not recorded", clave(), e);
    }
}

void BloqueoClave::levantar() { levantar(conexion_()); }

QDateTime AhoraUtc() { return QDateTime::currentDateTimeUtc(); }
