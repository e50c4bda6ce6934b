// Storing a win/place/show ticket: one row of ma_principal with its code
// and sale seals, written whole by one INSERT or not at all.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"
#include "tickets/Boletos.h"
#include "core/EscrituraVerificada.h"
#include "tickets/Sellos.h"

#include <QDate>
#include <QTime>

#include <stdexcept>

// The values of a new win/place/show ticket, as the sale read them.
struct DatosBoletoWPS {
    qlonglong numero = 0;      // the key taken before writing (0: GuardarBoletoWPS takes one)
    qlonglong carrera = 0;
    qlonglong caballo = 0;     // horse number
    Monto win;
    Monto place;
    Monto show;                // column showj
    qlonglong id_usuario = 0;  // the selling user (id_usuario_actual)
    qlonglong id_ch = 0;       // the user's centre (id_ch_actual)
    QTime hora;                // the server time of the sale (HoraServidor)
    QDate fecha;               // the business date (FechaJugada)
    qlonglong id_hipodromo = 0;
};

struct BoletoGuardado {
    qlonglong numero = 0;  // the row key
    CodigoBoleto codigo;
    SellosVenta sellos;
    Monto win, place, show;  // the amounts stored
    Monto total;             // their sum, the amount sealed
};

// The next key of ma_principal from its sequence, one of this node's share
// (ClaveDeEsteNodo). The sale takes it in its first read instead
// (ProximaClaveSQL and ParteDelNodoSQL in the same statement).
qlonglong ProximaClaveBoletoWPS(const db::ConnectionPtr& conexion);
// The expression that takes the next key inside another statement.
inline const QString ProximaClaveSQL = QStringLiteral("NEXT VALUE FOR seq_ma_principal");
// The columns that tell, beside a key, this node's share of the keys.
inline const QString ParteDelNodoSQL =
    QStringLiteral("@@auto_increment_increment AS paso_claves, @@auto_increment_offset AS desplazamiento_claves");

// The sequences step by the server's auto_increment_increment from its
// auto_increment_offset: on a single server by 1; on a Galera cluster the
// cluster sets both at every change of its members (the number of nodes,
// and each node's own offset), so that each node gives keys of its own
// share. A node's sequence takes the share it has when it loads, and takes
// a new one only when it applies another node's key or is set: a node
// started again steps by 1 until then (it loaded before it joined), and
// after a node leaves or comes back each node keeps its former share. Until
// then it gives keys of other nodes' shares, which those nodes give too.
// ClaveDeEsteNodo keeps a key of ma_principal (drawn by this session, with
// the node's share read in the same statement) when it is of the node's
// share now; otherwise the server's clave_boleto_de_este_nodo sets the
// sequence past it, which takes the node's share now, and draws again (a
// few times, while the members keep changing; the key's uniqueness in its
// table guards the rest). An exotic sale's read does the same on the server.
bool ClaveDeLaParte(qlonglong clave, qlonglong paso, qlonglong desplazamiento);
qlonglong ClaveDeEsteNodo(const db::ConnectionPtr& conexion, qlonglong clave, qlonglong paso, qlonglong desplazamiento);

// The row as it will be stored: its code (prefix 1) and seals made from the
// key and the amounts as they are. Throws std::invalid_argument for an
// invalid date or time or a key that does not fit a code, and
// MontoFueraDeRango for an amount the columns (DECIMAL(12,2)) cannot hold.
BoletoGuardado PrepararBoletoWPS(const DatosBoletoWPS& datos);

// Inserts the prepared ticket whole (status 0, nothing paid, no result
// seals) in one statement, atomic by itself (an open transaction on the
// connection is joined). One round trip. Throws db::DbError, also when the
// server reports other than exactly one row stored.
void InsertarBoletoWPS(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos, const BoletoGuardado& b);

// The same, stored only while the horse may still be sold: its race row on
// the ticket's date open, the horse running and allowed, read by the insert
// itself, so a close, a scratch, a block or a result committed after the
// sale's first read is never sold past. Throws VentaYaNoPermitida when it
// stored nothing for that reason.
class VentaYaNoPermitida : public std::runtime_error {
public:
    explicit VentaYaNoPermitida(const QString& codigo);
};
void InsertarBoletoWPSSiSeVende(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos,
                                const BoletoGuardado& b);
// Its statement: the 16 values of the row, then the race row's carrera,
// fecha, nu_caballo, id_hipodromo and the open, running and allowed codes
// (the load bench runs it with fixed values).
QString SentenciaBoletoWPSSiSeVende();

// Whether this very ticket is stored: the row of its key holding all it
// sold (code, race, horse, amounts, seller and centre, time, date,
// racetrack and sale seals). A key alone settles nothing: after a server's
// crash its sequence can hand out again the last key it gave, so a later
// sale of another workstation may hold the key (and code) of a sale that
// was never stored.
bool BoletoWPSGuardado(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos, const BoletoGuardado& b);

// Prepares and inserts the ticket (taking a key first when datos has
// none). Throws as the two above; nothing of the ticket stays on failure.
BoletoGuardado GuardarBoletoWPS(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos);

// Prepares and inserts the ticket while its horse may still be sold
// (InsertarBoletoWPSSiSeVende, which may throw VentaYaNoPermitida), finding
// out the truth when the reply to the insert is lost (EscribirVerificando: the ticket is looked up by its
// key on a new connection). datos.numero must be set. The prepared ticket
// is written to `boleto` before anything is sent.
ResultadoEscritura GuardarBoletoWPSVerificado(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos,
                                              BoletoGuardado& boleto);
