#include "sales/EscrituraVerificada.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>

ResultadoEscritura EscribirVerificando(const db::ConnectionPtr& conexion, const std::function<void()>& escribir,
                                       const std::function<bool()>& comprobar)
{
    QElapsedTimer reloj;
    reloj.start();
    const qint64 limiteMs = static_cast<qint64>(conexion->limitSeconds()) * 1000;
    // What is left of the limit (no limit: the look-up's own times).
    const auto quedan = [&](qint64 sinLimite) {
        return limiteMs > 0 ? limiteMs - reloj.elapsed() : sinLimite;
    };
    try {
        // A deadlock rolled the whole transaction back: it runs once more
        // from its start and reads afresh what it decides on.
        db::onceMoreOnDeadlock(escribir);
        return {Desenlace::Hecho, QString()};
    } catch (const db::DbError& e) {
        if (!e.connectionLost())
            return {Desenlace::NoHecho, e.message(), e.duplicateKey()};
        const QString perdida = e.message();
        try {
            if (limiteMs > 0)
                conexion->reconnectWithin(quedan(0));
            else
                conexion->reconnect();
            // The lost session's statement may still be running on the
            // server (its request arrived, its reply did not): the answer
            // waits until that session has ended.
            const qint64 espera = std::min<qint64>(EsperaSesionPerdidaMs, quedan(EsperaSesionPerdidaMs));
            if (espera <= 0 || !conexion->waitForSessionEnd(conexion->previousServerId(), static_cast<int>(espera)))
                return {Desenlace::Desconocido, perdida};
            // On a cluster the address may now reach another node, which
            // may not yet have applied the last commits of the node that
            // died: the look-up waits until it has.
            conexion->setCausalReads(true);
            // The next action's reads are plain again, whatever the look-up
            // gives (a session lost meanwhile is reopened so).
            const auto lecturasSimples = qScopeGuard([&] {
                if (conexion->isBroken())
                    return;
                try {
                    conexion->setCausalReads(false);
                } catch (const std::exception&) {
                }
            });
            return comprobar() ? ResultadoEscritura{Desenlace::Hecho, QString()}
                               : ResultadoEscritura{Desenlace::NoHecho, perdida};
        } catch (const std::exception&) {
            return {Desenlace::Desconocido, perdida};
        }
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
