// The win/place/show sale apart from the window: how the entry fields are
// read, the checks a ticket passes before it is stored, in their order,
// with their messages, and the total that the entry shows.
#pragma once

#include "core/Monto.h"
#include "tickets/ConfiguracionVenta.h"
#include "tickets/GuardarBoleto.h"
#include "tickets/MensajesVenta.h"
#include "tickets/VentasPendientes.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

// Titles and messages of the entry and the sale; those every sale shares
// (the connection's, the printer's) are MensajesVenta's.
namespace MensajesVentaWPS {
using namespace MensajesVenta;
inline const QString TituloValidacion = QStringLiteral("Validación del Sistema");
inline const QString TituloVerifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");

// The entry's horse lookup and first-leg check.
inline const QString CaballoNoExiste = QStringLiteral("EL NUMERO DE CABALLO NO EXISTE");
inline const QString CarreraCerrada = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA");
// "NO ESTA HABILITADO EL PICK3 PARA ESTA CARRERA"
QString PickNoHabilitado(int piernas);
// A leg of the pick is not on the day's card: "EL PICK2 DESDE LA CARRERA 12
// NO SE PUEDE VENDER: LA CARRERA 13 NO ESTÁ EN EL PROGRAMA DEL DÍA".
QString PiernaFueraDelPrograma(int piernas, qlonglong primera, qlonglong carrera);

// The connection was lost while the ticket was being stored and the server
// could not be asked again within the limit: the clerk is told what the
// sale sold, never its code (after a server's crash the code can be
// another ticket's), and the window settles it when the server answers.
QString BoletoSinConfirmar(const DatosBoletoWPS& datos);
}  // namespace MensajesVentaWPS

// What a win/place/show sale sold, as the clerk reads it: "CARRERA 3,
// CABALLO 5, WIN $10,00, PLACE $5,00, SHOW $0,00, HORA 10:31:05".
QString DescripcionVentaWPS(const DatosBoletoWPS& datos);

// A check that failed: its number (1 to 15, 16 for a field that holds no
// whole number), its message and title, and the entry field (index of
// Text_datos_V1) that takes the focus with its text selected, or -1 when
// the focus stays where it is.
struct RechazoVentaWPS {
    int numero = 0;
    QString mensaje;
    QString titulo;
    int campo = -1;
};

// The five entry fields as the sale reads them: whole numbers (LeerEntero:
// "" is 0, "05" is 5), so the ticket is sold for exactly what the fields
// show. A field that holds no whole number ("2,5", "1.9", "7a", more than
// CifrasCampoWPS digits) is refused before anything is read or stored
// (`rechazo`, number 16: why, naming the field); a leading minus reads as a
// negative amount, which the sale's own checks refuse.
inline constexpr int CifrasCampoWPS = 10;
struct LecturaVentaWPS {
    qlonglong carrera = 0;
    qlonglong caballo = 0;  // horse number
    Monto win;
    Monto place;
    Monto show;
    std::optional<RechazoVentaWPS> rechazo;  // the first field that holds no whole number
    Monto total() const { return win + show + place; }
};
// A race or horse number field (the race of the sale, of an exotic, the
// first and last legs of a pick, the horse) read by the same rule: its whole
// number, 0 for a text that holds none ("2,5", "7a").
qlonglong NumeroCampoWPS(const QString& texto);
// One amount field read as the sale reads it: the whole amount, negative
// with a leading minus; nothing for a text that is no whole number.
std::optional<Monto> LeerMontoCampo(const QString& texto);
LecturaVentaWPS LeerCamposVentaWPS(const QString& carrera, const QString& caballo, const QString& win,
                                   const QString& place, const QString& show);

// What the checks read of the horse's race row.
struct FilaCarreraWPS {
    bool encontrada = false;
    QString caballo;   // the horse's name
    int retirado = 0;  // 1 scratched
    int estado = 0;    // EstadoCaballo
    int venta = 0;     // BanderasVenta
};
// The horse's race row from the current row of a result holding its
// columns (caballo, retirado, estado, venta, each after `prefijo`); not
// found at its end, or when the column `prefijo` + "id_carrera" is NULL.
// Throws db::DbError for a row without its states.
FilaCarreraWPS FilaCarreraDe(const db::Recordset& rs, const QString& prefijo = QString());

// Everything the sale needs from the server before it checks the entry, in
// one statement: the configuration values, the horse's race row on the
// business date, and the key of the ticket it may store (taken from the
// sequence, so a refused sale leaves a gap in the keys and writes nothing).
struct LecturaServidorWPS {
    ConfiguracionVenta conf;
    FilaCarreraWPS fila;
    qlonglong clave = 0;
};
LecturaServidorWPS LeerServidorVentaWPS(const db::ConnectionPtr& conexion, qlonglong carrera, qlonglong caballo,
                                        int idhipodromo);
// Its statement (values: race, horse, racetrack).
QString SentenciaServidorVentaWPS();
// The same, sent once more on a new connection when the first attempt met
// a connection already lost (LeerReintentando, tickets/LecturaReintentada.h).
LecturaServidorWPS LeerServidorVentaWPSReintentando(const db::ConnectionPtr& conexion, qlonglong carrera,
                                                    qlonglong caballo, int idhipodromo);

// The configuration's highest horse number and the centre's maximum amounts
// per ticket.
struct LimitesVentaWPS {
    int cab_max = 0;
    Monto max_win;
    Monto max_place;
    Monto max_show;
};


// The fifteen checks of a sale, in their order; the first that fails is
// returned, nothing when the ticket may be stored. A maximum of 0 refuses any
// positive amount in its pool. Amounts are compared as they would be
// stored, so a total that would store as $0,00 is refused as no amount.
std::optional<RechazoVentaWPS> ValidarVentaWPS(const LecturaVentaWPS& lectura, const FilaCarreraWPS& fila,
                                               const LimitesVentaWPS& limites);

// The total the entry shows under the amounts (SumarMontosL): the three
// texts read as the sale reads them, summed, so it is the cost of the
// ticket the sale would store ("12,50" + "7" + "" is 19). Nothing when an
// amount or the sum is beyond what an amount holds.
std::optional<Monto> SumaMontosWPS(const QString& win, const QString& place, const QString& show);
// The text under the amounts: the total's money format, or one of the two
// texts of tickets/MensajesVenta.h (TotalFueraDeRango, TotalNoValido).
QString TextoTotalWPS(const QString& win, const QString& place, const QString& show);

// Who sells, where, and the centre's maximum amounts per ticket.
struct VendedorWPS {
    qlonglong id_usuario = 0;
    int id_ch = 0;
    int idhipodromo = 0;  // the racetrack chosen in the window
    Monto max_win, max_place, max_show;
};

// A sale from the entry's reading to the stored ticket, without the
// window: one read (LeerServidorVentaWPS), the checks, and the insert of the
// whole row with the truth found out after a lost reply. Two round trips
// for a stored ticket, one for a refused one. Every failure is reported in
// the result, none thrown.
struct VentaHechaWPS {
    enum class Estado {
        Vendido,      // stored whole: print it
        Rechazado,    // a check refused it (rechazo): nothing written
        Fallido,      // not stored (the connection, the server, the data)
        Desconocido,  // the connection was lost while storing and the server could not be asked again
    };
    Estado estado = Estado::Fallido;
    std::optional<RechazoVentaWPS> rechazo;
    LecturaServidorWPS servidor;  // what the first read returned
    DatosBoletoWPS datos;         // the ticket as stored (or meant to be)
    BoletoGuardado boleto;        // its key, code, seals and amounts
    QString error;                // the reason of a failure
    db::Connection::Session sesionPerdida;  // not known: the session whose reply was lost
};
VentaHechaWPS VenderWPS(const db::ConnectionPtr& conexion, const LecturaVentaWPS& lectura, const VendedorWPS& vendedor);

// A sale told as not known, for the window to settle (VentasPendientes):
// looked up on `conexion` by all it sold.
VentaPendiente PendienteWPS(const db::ConnectionPtr& conexion, const VentaHechaWPS& venta);
