// A write whose reply can be lost on the way back.
//
// The central server is reached over the internet: a statement can reach
// the server and be carried out while its reply never arrives. Then the
// program cannot tell from the error whether the write stands. An action
// that chose its row's key before writing (a ticket's key from its
// sequence, the key of the ticket being paid) asks the server again, on a
// new connection, and tells the user what is true.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <functional>
#include <optional>

enum class Desenlace {
    Hecho,       // the write stands
    NoHecho,     // it does not: the server refused it, or it never arrived
    Desconocido  // the connection was lost and the server could not be asked again
};

struct ResultadoEscritura {
    Desenlace desenlace = Desenlace::NoHecho;
    QString error;  // why it failed or is unknown, empty when done
    // Not done because another row already holds the key (or code) the
    // write chose. A sale whose key came from its sequence takes a fresh
    // one and sells once more: on a cluster whose membership just changed,
    // a node can hand out for a moment a key of another node's share.
    bool claveRepetida = false;
    // Not known: the session whose reply was lost (a later look-up waits
    // until the server has ended it).
    db::Connection::Session sesionPerdida;
};

// Runs `escribir` (one atomic statement, or a transaction). When it ends
// without error the write is done. When the server refused it, it is not.
// When the connection was lost on the way, the outcome is unknown: the
// connection is opened again, the lost session is waited for until the
// server has ended it (its statement may still be running there), and
// `comprobar` looks the row up by the key the action chose, with causal
// reads (on a cluster, after every commit of the node that may have died
// is applied where the address now leads); its answer
// (true: the write stands) decides. Nothing is
// written again after a lost reply. A deadlock (or a cluster's
// certification failure) rolled the whole transaction back: `escribir` then
// runs once more from its start, so it must hold the whole transaction and
// read afresh what it decides on.
// The whole of it, the look-up included, ends within the connection's time
// limit (db::Connection::limitSeconds, counted from the call): a statement
// waits for the network only part of it, and the reopening, its login, the
// wait and the look-up take at most what is left. A server that does not
// answer yet (restarting, or an address not yet moved to the node that
// takes over) is asked again after a short pause (PausaBusquedaMs), as
// long as another try fits in what is left; only then is the outcome
// unknown.
// How long the look-up waits for the lost session to end on the server.
inline constexpr int EsperaSesionPerdidaMs = 10000;
// The pause between two tries of the look-up.
inline constexpr int PausaBusquedaMs = 250;

ResultadoEscritura EscribirVerificando(const db::ConnectionPtr& conexion, const std::function<void()>& escribir,
                                       const std::function<bool()>& comprobar);

// A write's own result (valor: meaningful only when the write is done) and
// its outcome.
template <class R>
struct Escrito {
    R valor{};
    ResultadoEscritura escritura;
    bool hecho() const { return escritura.desenlace == Desenlace::Hecho; }
};

// `escribir` runs the action's checks and its write and returns its result;
// it sets `enviada` right before it sends its first writing statement.
// After a lost reply, an action whose write was never sent wrote nothing;
// otherwise `comprobar` reads what stands and returns the result the action
// would have given, or nothing when its write does not stand.
template <class R>
Escrito<R> EscribirConValor(const db::ConnectionPtr& conexion, const std::function<R(bool& enviada)>& escribir,
                           const std::function<std::optional<R>()>& comprobar)
{
    Escrito<R> r;
    bool enviada = false;
    r.escritura = EscribirVerificando(
        conexion,
        [&] {
            enviada = false;
            r.valor = escribir(enviada);
        },
        [&] {
            if (!enviada)
                return false;
            const std::optional<R> v = comprobar();
            if (v)
                r.valor = *v;
            return v.has_value();
        });
    // A write never sent is not done, even when the server could not be
    // asked again.
    if (r.escritura.desenlace == Desenlace::Desconocido && !enviada)
        r.escritura.desenlace = Desenlace::NoHecho;
    if (!r.hecho())
        r.valor = R{};
    return r;
}

// The look-up alone, once, on a connection that may be broken (it is
// reopened): true when the lost session `perdida` has ended on the server
// and `comprobar` (run with causal reads) found the write, false when it
// found it absent; nothing when it could not tell yet (the server does not
// answer, or the lost session still runs after esperaMs). Sends nothing when
// the connection is inside a transaction.
std::optional<bool> ComprobarEscritura(const db::ConnectionPtr& conexion, const db::Connection::Session& perdida,
                                       const std::function<bool()>& comprobar, int esperaMs);

// A mark that an action leaves in its own transaction, under a token drawn
// for that one press (table marcas_escritura): after a lost reply it tells
// whether this press stands, where the state it sets cannot (processing a
// race again with the same results leaves the same rows).
QString NuevaMarcaEscritura();  // 32 hex digits
void DejarMarcaEscritura(const db::ConnectionPtr& conexion, const QString& marca);
bool MarcaEscrita(const db::ConnectionPtr& conexion, const QString& marca);

// EscribirVerificando of an action that leaves a mark: `escribir` gets the
// press's token and calls DejarMarcaEscritura inside its transaction; the
// look-up asks for the mark.
ResultadoEscritura EscribirConMarca(const db::ConnectionPtr& conexion,
                                    const std::function<void(const QString& marca)>& escribir);
