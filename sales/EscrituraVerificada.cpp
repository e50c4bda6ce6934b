#include "sales/EscrituraVerificada.h"

ResultadoEscritura EscribirVerificando(const db::ConnectionPtr& conexion, const std::function<void()>& escribir,
                                       const std::function<bool()>& comprobar)
{
    try {
        escribir();
        return {Desenlace::Hecho, QString()};
    } catch (const db::DbError& e) {
        if (!e.connectionLost())
            return {Desenlace::NoHecho, e.message()};
        const QString perdida = e.message();
        try {
            conexion->reconnect();
            // The lost session's statement may still be running on the
            // server (its request arrived, its reply did not): the answer
            // waits until that session has ended.
            if (!conexion->waitForSessionEnd(conexion->previousServerId(), EsperaSesionPerdidaMs))
                return {Desenlace::Desconocido, perdida};
            return comprobar() ? ResultadoEscritura{Desenlace::Hecho, QString()}
                               : ResultadoEscritura{Desenlace::NoHecho, perdida};
        } catch (const std::exception& otra) {
            return {Desenlace::Desconocido, perdida};
        }
    }
}
