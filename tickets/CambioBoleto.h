// The one way a ticket's state changes.
//
// Payments, refunds, prizes, resets and scratches change a ticket row's
// estatus, cobrado, fecha_cobro and result seals, and several windows can
// act on the same ticket at once. Every such write goes through here: its
// WHERE names the statuses the action expects, so a ticket that another
// window changed first is left alone, and the caller learns how many rows
// changed. A ticket can never be paid twice: paying expects a payable
// status, and a paid one is never among them.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"
#include "tickets/Boletos.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The statuses a change expects the ticket to be in.
class EstadosEsperados {
public:
    EstadosEsperados(std::initializer_list<EstadoBoleto> estados);
    const std::vector<EstadoBoleto>& estados() const { return estados_; }

private:
    std::vector<EstadoBoleto> estados_;
};
// Not yet paid: sold, winner to pay, refund to pay (neither 2 nor 3).
EstadosEsperados NoPagados();
// Payable: winner to pay, refund to pay.
EstadosEsperados PorPagar();

// The result seal columns a change may write.
enum class SelloResultado { Llave3, Llave4, Llave6 };

// Who made an exotic ticket's refund (ma_exoticas.reembolso_resultado): a
// scratch (or nobody), or the processing of the race's results.
enum class OrigenReembolso : int { Retiro = 0, Resultado = 1 };

// What a change writes: only the columns set here. Values are bound;
// an amount or seal computed from the row's own columns is an expression
// of this program's code (never typed text), over the row alias `t`, with
// its own bound values.
class CambioBoleto {
public:
    CambioBoleto& estatus(EstadoBoleto e);
    // A status chosen per row: the first case whose condition (an
    // expression of this program's code over `t` and the joined tables)
    // holds, else `otro`. The statuses are bound codes of EstadoBoleto.
    CambioBoleto& estatusSegun(const std::vector<std::pair<QString, EstadoBoleto>>& casos, EstadoBoleto otro);
    CambioBoleto& cobrado(Monto m);
    // e.g. "(t.win + t.place + t.showj) * " + MontoSQL with the unit
    // value's param(): the server computes it exactly and the DECIMAL(14,2)
    // column keeps it rounded half away from zero, the money type's rule.
    // An amount bound into the expression goes through MontoSQL.
    CambioBoleto& cobradoCalculado(const QString& expresion, const db::Params& valores);
    CambioBoleto& fechaCobro(const QDate& fecha);
    CambioBoleto& sello(SelloResultado columna, const QByteArray& sello);
    CambioBoleto& selloCalculado(SelloResultado columna, const QString& expresion, const db::Params& valores);
    // Exotic tickets only (ma_exoticas): whether the refund the change
    // writes is the processing's of the race's results (1) or none of it
    // (0), as an expression over the row like estatusSegun's conditions.
    // A scratch's refund never sets it; clearing the race's results takes
    // back only the refunds that carry it.
    CambioBoleto& reembolsoResultado(const QString& expresion, const db::Params& valores);

    bool vacio() const { return asignaciones_.empty(); }
    // "t.estatus = ?, t.cobrado = ?..." and its values.
    QString sql() const;
    db::Params valores() const;

private:
    struct Asignacion {
        QString columna;
        QString expresion;
        db::Params valores;
    };
    CambioBoleto& poner(const QString& columna, const QString& expresion, const db::Params& valores);
    std::vector<Asignacion> asignaciones_;
};

// Which rows a set-based change takes, besides the expected statuses: a
// join (fixed text of this program, e.g. "JOIN ma_exactas_det d ON
// d.nu_boleto = t.nu_boleto") and a condition over `t` and the joined
// tables, with its bound values. A join may bring rows of bound values
// (a derived table "JOIN (SELECT ? AS caballo ...) p ON ..."): its values
// are valoresUnion, bound before everything else.
struct SeleccionBoletos {
    QString union_;
    QString condicion;
    db::Params valores;
    db::Params valoresUnion;
};

// The ticket did not change: it is not there, or another window changed it
// first (its status is no longer one of those expected).
class BoletoNoCambiado : public std::runtime_error {
public:
    BoletoNoCambiado(const QString& tabla, qlonglong clave, qlonglong filas);
    qlonglong filas() const { return filas_; }

private:
    qlonglong filas_;
};

// Changes the ticket of the table with that key when its status is one of
// the expected ones. Returns the rows changed: 1, or 0 when it is not there
// or not in an expected status.
qlonglong CambiarBoleto(const db::ConnectionPtr& conexion, PrefijoBoleto tabla, qlonglong clave,
                        const EstadosEsperados& esperados, const CambioBoleto& cambio);
// The same, throwing BoletoNoCambiado unless exactly one row changed.
void CambiarBoletoUnico(const db::ConnectionPtr& conexion, PrefijoBoleto tabla, qlonglong clave,
                        const EstadosEsperados& esperados, const CambioBoleto& cambio);
// The same by the ticket's code: the table is the code's prefix's, the row
// the one whose nu_boleto is the code.
qlonglong CambiarBoletoPorCodigo(const db::ConnectionPtr& conexion, const CodigoBoleto& codigo,
                                 const EstadosEsperados& esperados, const CambioBoleto& cambio);

// A set-based change (refunds, prizes, resets): one statement over every
// row of the table that the selection takes and whose status is expected.
// Returns the rows changed.
qlonglong CambiarBoletos(const db::ConnectionPtr& conexion, PrefijoBoleto tabla, const SeleccionBoletos& seleccion,
                         const EstadosEsperados& esperados, const CambioBoleto& cambio);

// Every table that holds ticket rows: the two ticket tables and the archive
// of earlier days' exotic and pick tickets (ma_exoticas_ventaspasadas,
// written outside the program, keyed by id_exotica), which cashing pays.
enum class TablaTicket { Principal, Exoticas, ExoticasPasadas };
QString NombreTablaTicket(TablaTicket tabla);
// The key column: numero (ma_principal) or id_exotica (the others).
QString ClaveTablaTicket(TablaTicket tabla);
TablaTicket TablaTicketDe(PrefijoBoleto tabla);
// The set-based change on any of them.
qlonglong CambiarBoletos(const db::ConnectionPtr& conexion, TablaTicket tabla, const SeleccionBoletos& seleccion,
                         const EstadosEsperados& esperados, const CambioBoleto& cambio);
