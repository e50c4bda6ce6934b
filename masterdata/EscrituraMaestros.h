// The writes of the master data (users, centres, racetracks, race rows)
// when the reply can be lost: each goes through EscribirVerificando
// (core/EscrituraVerificada) and gives back its own result together with
// what became of the write, so the window says done, not done or not known
// (core/AvisoEscritura), never a lost connection for a change that stands.
#pragma once

#include "core/AvisoEscritura.h"
#include "core/EscrituraVerificada.h"

#include <QString>

#include <functional>
#include <optional>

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
Escrito<R> EscribirMaestro(const db::ConnectionPtr& conexion, const std::function<R(bool& enviada)>& escribir,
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

// The texts of a master-data write that was not done or is not known,
// titled as the window's other messages: "NO SE PUDO <alHacer>" and
// TextoDesconocido(alHacer, quedo, revise). No box when it is done: the
// window shows its own message then.
TextosEscritura TextosMaestro(const QString& titulo, const QString& alHacer, const QString& quedo,
                              const QString& revise);
