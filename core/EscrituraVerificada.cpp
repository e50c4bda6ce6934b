#include "core/EscrituraVerificada.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>

namespace {

// Whether a look-up that failed so may answer when tried again: the server
// not reached or lost again, a cluster's node not ready yet (1047), a lock
// held too long (1205) or a deadlock.
bool OtraVez(const db::DbError& e)
{
    return e.connectionLost() || e.deadlock() || e.nativeError() == 1047 || e.nativeError() == 1205;
}

// The look-up once: nothing when the lost session still runs after
// esperaMs. Throws what the server or the check threw.
std::optional<bool> Comprobar(const db::ConnectionPtr& conexion, const db::Connection::Session& perdida,
                              const std::function<bool()>& comprobar, int esperaMs)
{
    if (conexion->isBroken())
        conexion->reconnect();
    // The lost session's statement may still be running on the server (its
    // request arrived, its reply did not): the answer waits until that
    // session has ended. A server restarted since ended it.
    if (!conexion->waitForSessionEnd(perdida, esperaMs))
        return std::nullopt;
    // On a cluster the address may now reach another node, which may not
    // yet have applied the last commits of the node that died: the look-up
    // waits until it has.
    conexion->setCausalReads(true);
    // The next action's reads are plain again, whatever the look-up gives
    // (a session lost meanwhile is reopened so).
    const auto lecturasSimples = qScopeGuard([&] {
        if (conexion->isBroken())
            return;
        try {
            conexion->setCausalReads(false);
        } catch (const std::exception&) {
        }
    });
    return comprobar();
}

}  // namespace

ResultadoEscritura EscribirVerificando(const db::ConnectionPtr& conexion, const std::function<void()>& escribir,
                                       const std::function<bool()>& comprobar)
{
    QElapsedTimer reloj;
    reloj.start();
    const qint64 limiteMs = static_cast<qint64>(conexion->limitSeconds()) * 1000;
    // What is left of the limit.
    const auto quedan = [&] { return limiteMs - reloj.elapsed(); };
    try {
        // A deadlock rolled the whole transaction back: it runs once more
        // from its start and reads afresh what it decides on.
        db::onceMoreOnDeadlock(escribir);
        return {Desenlace::Hecho, QString()};
    } catch (const db::DbError& e) {
        if (!e.connectionLost())
            return {Desenlace::NoHecho, e.message(), e.duplicateKey()};
        ResultadoEscritura desconocido{Desenlace::Desconocido, e.message()};
        desconocido.sesionPerdida = conexion->session();
        const auto respuesta = [&](bool hecho) {
            return hecho ? ResultadoEscritura{Desenlace::Hecho, QString()}
                         : ResultadoEscritura{Desenlace::NoHecho, desconocido.error};
        };
        if (limiteMs <= 0) {
            // No limit: one try, with the look-up's own times.
            try {
                conexion->reconnect();
                const std::optional<bool> r =
                    Comprobar(conexion, desconocido.sesionPerdida, comprobar, EsperaSesionPerdidaMs);
                return r ? respuesta(*r) : desconocido;
            } catch (const std::exception&) {
                return desconocido;
            }
        }
        // The server may be restarting, or the address not yet moved to
        // the node taking over: it is asked again after a short pause for
        // as long as another try fits in the limit.
        for (;;) {
            try {
                conexion->reconnectWithin(quedan());
                const qint64 espera = std::min<qint64>(EsperaSesionPerdidaMs, quedan());
                if (espera > 0) {
                    const std::optional<bool> r =
                        Comprobar(conexion, desconocido.sesionPerdida, comprobar, static_cast<int>(espera));
                    if (r)
                        return respuesta(*r);
                }
            } catch (const db::DbError& fallo) {
                if (!OtraVez(fallo))
                    return desconocido;
            } catch (const std::exception&) {
                return desconocido;
            }
            if (quedan() < 1000 + PausaBusquedaMs)
                return desconocido;
            QThread::msleep(PausaBusquedaMs);
        }
    }
}

std::optional<bool> ComprobarEscritura(const db::ConnectionPtr& conexion, const db::Connection::Session& perdida,
                                       const std::function<bool()>& comprobar, int esperaMs)
{
    if (conexion->inTransaction())
        return std::nullopt;
    try {
        return Comprobar(conexion, perdida, comprobar, esperaMs);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString NuevaMarcaEscritura()
{
    QByteArray bytes(16, '\0');
    for (char& c : bytes)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(bytes.toHex());
}

void DejarMarcaEscritura(const db::ConnectionPtr& conexion, const QString& marca)
{
    conexion->execute(QStringLiteral("INSERT INTO marcas_escritura (marca) VALUES (?)"), {marca});
}

bool MarcaEscrita(const db::ConnectionPtr& conexion, const QString& marca)
{
    return !conexion->query(QStringLiteral("SELECT marca FROM marcas_escritura WHERE marca = ?"), {marca})->eof();
}

ResultadoEscritura EscribirConMarca(const db::ConnectionPtr& conexion,
                                    const std::function<void(const QString& marca)>& escribir)
{
    const QString marca = NuevaMarcaEscritura();
    return EscribirVerificando(
        conexion, [&] { escribir(marca); }, [&] { return MarcaEscrita(conexion, marca); });
}
