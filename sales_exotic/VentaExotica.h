// The exotic sale apart from the window: one transaction that reads the
// configuration, the ticket's key (seq_ma_exoticas) and the race's horse
// rows under a share lock (so no close or scratch slips between the checks
// and the write), checks the selection against them, and writes the ticket
// row whole (code with prefix 2 and seals) and all its combination rows,
// then commits. The read (with the transaction's start) and the write
// (with the commit) are one request each, procedures of the schema
// (abrir_venta_exotica, guardar_boleto_exotico): a stored ticket costs two
// round trips whatever its number of combinations. When the reply to the
// write is lost, the ticket is looked up by its key before the clerk is
// told anything.
//
// No read-back of "the user's newest key": with two windows
// of one user it could seal and expand another sale's row. The key comes
// from the sequence before anything is written.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"
#include "tickets/Boletos.h"
#include "tickets/ConfiguracionVenta.h"
#include "core/EscrituraVerificada.h"
#include "tickets/Sellos.h"
#include "tickets/VentasPendientes.h"
#include "sales_exotic/Exoticas.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>
#include <vector>

namespace exoticas {

// What the sale reads in its transaction, in one statement.
struct LecturaServidorExotica {
    ConfiguracionVenta conf;
    CarreraExotica carrera;                // the (first) race
    std::vector<CarreraExotica> carreras;  // every race read, from the first, one per race number
    int ultimaCarrera = 0;                 // the racetrack's highest race of the day, 0 without races
    qlonglong clave = 0;                   // the ticket's key, from seq_ma_exoticas
};
// Reads `cuantas` consecutive races from `carrera` (a pick's legs; one for
// an exotic), in one statement (leer_venta_exotica). Must run inside an
// open transaction (the share lock lasts until its end).
LecturaServidorExotica LeerServidorVentaExotica(const db::ConnectionPtr& conexion, int carrera, int idhipodromo,
                                                int cuantas = 1);

// A new exotic ticket as the sale stores it.
struct DatosBoletoExotico {
    qlonglong numero = 0;      // key from the sequence
    const Juego* juego = nullptr;
    qlonglong id_ch = 0;
    QDate fecha;               // FechaJugada
    QTime hora;                // HoraServidor
    QString jugada;            // FormatoJugada
    Monto monto;               // rows x quantity x price
    Monto factor;              // the unit price
    int id_hipodromo = 0;
    qlonglong carrera = 0;
    int cantidad = 0;
    qlonglong id_usuario = 0;
    std::vector<FilaCombinacion> filas;
};

struct BoletoExotico {
    qlonglong numero = 0;
    CodigoBoleto codigo;
    SellosVenta sellos;
    Monto monto;
    int aptas = 0;
};

// Code (prefix 2) and seals (llave1 under id_juego, llave2 under the
// amount's sealing text, llave5 under the race). Throws
// std::invalid_argument for an invalid date, time or key, MontoFueraDeRango
// for an amount or price that DECIMAL(12,2) cannot hold.
BoletoExotico PrepararBoletoExotico(const DatosBoletoExotico& d);

// The combination rows as the sale sends them: a JSON array of rows, each
// the array of its first `posiciones` horses.
QString FilasJson(const std::vector<FilaCombinacion>& filas, int posiciones);
// The sale's write, in the transaction the sale's read began: the ticket
// row whole and its combination rows (d.filas, into the game's table) and
// COMMIT, in one request. Throws db::DbError; on a refusal the transaction
// stays open for the caller to roll back.
void GuardarBoletoExotico(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b);
// Whether this very ticket is stored: the row of its key holding all it
// sold (code, game, race, play, quantity, price and amount, seller and
// centre, time, date, racetrack and sale seals). A key alone settles
// nothing: after a server's crash its sequence can hand out again the last
// key it gave, to a sale of another workstation.
bool BoletoExoticoExiste(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b);

struct VendedorExotico {
    qlonglong id_usuario = 0;
    qlonglong id_ch = 0;
    int idhipodromo = 0;
};

struct VentaHechaExotica {
    enum class Estado { Vendido, Rechazado, Fallido, Desconocido };
    Estado estado = Estado::Fallido;
    std::optional<RechazoExotica> rechazo;
    std::optional<Monto> montoboleto;  // step 6's amount (also for some refusals)
    LecturaServidorExotica servidor;
    JugadaExotica jugada;
    DatosBoletoExotico datos;
    BoletoExotico boleto;
    QString error;
    db::Connection::Session sesionPerdida;  // not known: the session whose reply was lost
};

// What an exotic or pick sale sold, as the clerk reads it: "EXACTA,
// CARRERA 3, JUGADA ..., CANTIDAD 1, MONTO $2,00, HORA 10:31:05".
QString DescripcionVentaExotica(const DatosBoletoExotico& d, const BoletoExotico& b);
// A sale told as not known, for the window to settle (VentasPendientes).
VentaPendiente PendienteExotica(const db::ConnectionPtr& conexion, const VentaHechaExotica& venta);

// The whole sale without the window. Every failure is reported in the
// result, none thrown. minimoCorredores: the game's minimum runners, taken
// from the configuration row the sale reads when not given.
VentaHechaExotica VenderExotica(const db::ConnectionPtr& conexion, const Juego& juego, const LecturaExotica& lectura,
                                const VendedorExotico& vendedor);

// The road every exotic and pick sale takes, in two requests: the
// transaction's start with the locking read of `cuantas` races from
// `carrera`; `validar` checks the selection against r.servidor and fills
// r.datos (true: its rows in r.datos.filas, in the order of the plays), or
// sets r.rechazo (false: rolled back, nothing written); then the ticket
// row whole, its combination rows and COMMIT (GuardarBoletoExotico). A lost
// reply is settled by the ticket's key; a deadlock runs the whole sale
// once more from its read.
struct PasosVentaExotica {
    int carrera = 0;
    int cuantas = 1;
    int idhipodromo = 0;
    std::function<bool(VentaHechaExotica&)> validar;
};
VentaHechaExotica VenderBoletoExotico(const db::ConnectionPtr& conexion, const PasosVentaExotica& pasos);
// A validation's outcome into the sale: its amount, and its refusal
// (false) or the ticket's values (the key and configuration as read, the
// seller, the play, `carrera` the (first) race as the frame read it).
bool AplicarValidacion(VentaHechaExotica& r, const ValidacionExotica& val, const Juego& juego,
                       const VendedorExotico& v, Monto precio, int carrera);

// The minimum runners of a game in a configuration.
int MinimoCorredores(const Juego& j, const ConfiguracionVenta& conf);

}  // namespace exoticas
