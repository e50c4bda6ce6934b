// The guard of a secret typed at a window against guessing: three wrong
// answers in a row block it for five minutes; a right answer starts the
// count again.
//
// The count and the block live in the central database, one row of
// `bloqueos_clave` per thing guarded (its key, made when asked: the forced
// cancel of this workstation, the auction percentage of this centre), so a
// restart of the program does not lift a block and the workstations that
// share a key share its count. A wrong answer is counted in one transaction
// whose first statement locks the row: two workstations failing at once
// both count. Blocks are measured on the central server's clock, in UTC,
// inside the statement that starts or reads them (RelojServidor), so a
// workstation whose clock is wrong neither lifts a block early nor keeps
// it; a test gives a time of its own instead. When the reply to a count is
// lost, the count is looked up (core/EscrituraVerificada) and told as it
// stands: counted (and whether it started the block), not counted, or not
// known.
//
// It fails closed: when the database cannot be read the guard answers
// "blocked"; when a wrong answer cannot be counted this object blocks
// itself for the five minutes (until the program ends), so a fault never
// gives a free try.
#pragma once

#include "core/AvisoEscritura.h"
#include "core/EscrituraVerificada.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>

class BloqueoClave {
public:
    static constexpr int Intentos = 3;
    static constexpr int Minutos = 5;

    // What is guarded: the row's key, asked for at each use.
    using Clave = std::function<QString()>;
    // The connection the row is read and written on.
    using Conexion = std::function<db::ConnectionPtr()>;
    // Tells the user that the guard could not reach the database (text).
    using Aviso = std::function<void(const QString&)>;

    // Keys: `que` and this workstation's computer name; `que` and the
    // session's centre.
    static Clave DeEstaEstacion(const QString& que);
    static Clave DelCentro(const QString& que);
    // The run's central connection; a critical message box titled
    // "Seguridad del Sistema".
    static db::ConnectionPtr ConexionCentral();
    static void AvisoPorDefecto(const QString& texto);

    explicit BloqueoClave(Clave clave, Conexion conexion = ConexionCentral, Aviso aviso = AvisoPorDefecto);

    // The row's key now.
    QString clave() const;

    // On a given connection; a failure of the database throws db::DbError.
    // `ahora`: an invalid time (RelojServidor) measures on the server's
    // clock; a valid one is taken as the time now.
    // Whole minutes left of the block, rounded up; 0 when not blocked.
    qint64 consultar(const db::ConnectionPtr& c, const QDateTime& ahora) const;
    // A wrong answer counted, and whether it is the one that starts the
    // block. Not done or not known: this object is blocked for Minutos.
    struct FalloContado {
        ResultadoEscritura escritura;
        bool empieza = false;
    };
    FalloContado contarFallo(const db::ConnectionPtr& c, const QDateTime& ahora);
    // The same, true when it starts the block. When it was not counted
    // (db::DbError) or it is not known whether it was (FalloSinConfirmar)
    // this object is blocked for Minutos before the error goes on.
    bool registrarFallo(const db::ConnectionPtr& c, const QDateTime& ahora);
    // A right answer: the count starts again.
    void registrarAcierto(const db::ConnectionPtr& c);

    // On the object's connection, for a window: a failure of the database
    // is told through the Aviso and answered closed. Unread, the guard is
    // blocked (at least one minute left); a wrong answer not counted
    // blocks this object and answers false (the Aviso was its message); a
    // right answer not recorded leaves the count as it was; a wrong answer
    // whose count is not known is told so (FalloSinConfirmar's text).
    qint64 minutosRestantes(const QDateTime& ahora) const;
    bool fallo(const QDateTime& ahora);
    void acierto();

private:
    qint64 minutosLocales(const QDateTime& ahora) const;
    static QVariant momento(const QDateTime& ahora);

    Clave clave_;
    Conexion conexion_;
    Aviso aviso_;
    // The block this object keeps itself after a wrong answer it could not
    // count.
    QDateTime hastaLocal_;
};

// A wrong answer whose count was sent but whose reply was lost, and the
// server could not be asked again.
class FalloSinConfirmar : public db::DbError {
public:
    using db::DbError::DbError;
};

namespace TextosBloqueo {
inline const QString SinBase = QStringLiteral(
    "NO SE PUDO CONSULTAR EN LA BASE DE DATOS CENTRAL EL REGISTRO DE CLAVES ERRADAS: LA OPERACIÓN QUEDA BLOQUEADA "
    "HASTA QUE LA CONEXIÓN SE RECUPERE");
// %1 minutes.
inline const QString FalloSinRegistrar = QStringLiteral(
    "CLAVE ERRADA, Y NO PUDO REGISTRARSE EN LA BASE DE DATOS CENTRAL: POR SEGURIDAD LA OPERACIÓN QUEDA BLOQUEADA EN "
    "ESTA ESTACIÓN POR %1 MINUTOS");
// %1 minutes.
inline const QString FalloSinConfirmar =
    TextoDesconocido(QStringLiteral("REGISTRAR LA CLAVE ERRADA"), QStringLiteral("QUEDÓ REGISTRADA"),
                     QStringLiteral("POR SEGURIDAD LA OPERACIÓN QUEDA BLOQUEADA EN ESTA ESTACIÓN POR %1 MINUTOS"));
inline const QString Titulo = QStringLiteral("Seguridad del Sistema");
}  // namespace TextosBloqueo

// Writes a fault of the guard's database to the program's error output,
// for the supervisor: what failed, the key and the database's message.
void AnotarFallaBloqueo(const char* que, const QString& clave, const std::exception& e);

// The clock blocks are measured on: the server's (RelojServidor, an
// invalid time that the guard's statements read as UTC_TIMESTAMP()), or a
// test's own.
using RelojBloqueo = std::function<QDateTime()>;
QDateTime RelojServidor();
