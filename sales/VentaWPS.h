// The win/place/show sale apart from the window: how the entry fields are
// read, the checks a ticket passes before it is stored, in their order,
// with their messages, and the total that the entry shows.
#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

// Titles and messages of the entry and the sale.
namespace MensajesVentaWPS {
inline const QString TituloValidacion = QStringLiteral("Validación del Sistema");
inline const QString TituloVerifique = QStringLiteral("VERIFIQUE E INTENTE DE NUEVO");

// The entry's horse lookup and first-leg check.
inline const QString CaballoNoExiste = QStringLiteral("EL NUMERO DE CABALLO NO EXISTE");
inline const QString CarreraCerrada = QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA");
// "NO ESTA HABILITADO EL PICK3 PARA ESTA CARRERA"
QString PickNoHabilitado(int piernas);

// The sale's failures other than its checks.
inline const QString Conexion = QStringLiteral("VERIFIQUE LA INFORMACION E INTENTE NUEVAMENTE ");
inline const QString TituloConexion = QStringLiteral("VERIFICACION DE LA CONEXION");
// The ticket was stored (with its code and seals) but the printer failed.
inline const QString TituloImpresion = QStringLiteral("VERIFICACION DE LA IMPRESORA");
QString BoletoNoImpreso(const QString& codigo, const QString& motivo);
}  // namespace MensajesVentaWPS

// The five entry fields as the sale reads them: the number at the start of
// each text, point decimal (Val), so "2,5" is 2 and "" is 0.
struct LecturaVentaWPS {
    double carrera = 0;
    double caballo = 0;  // horse number
    double win = 0;
    double place = 0;
    double show = 0;
    double total() const { return win + show + place; }
};
LecturaVentaWPS LeerCamposVentaWPS(const QString& carrera, const QString& caballo, const QString& win,
                                   const QString& place, const QString& show);

// What the checks read of the horse's race row.
struct FilaCarreraWPS {
    bool encontrada = false;
    QString caballo;   // the horse's name
    int retirado = 0;  // 1 scratched
    int estado = 0;    // 0 open, 1 blocked, 2 quota reached
    int venta = 0;     // 0 closed, 1 open
};

// The configuration's highest horse number and the centre's maximum amounts
// per ticket.
struct LimitesVentaWPS {
    double cab_max = 0;
    double max_win = 0;
    double max_place = 0;
    double max_show = 0;
};

// A check that failed: its number (1 to 15), its message and title, and the
// entry field (index of Text_datos_V1) that takes the focus with its text
// selected, or -1 when the focus stays where it is.
struct RechazoVentaWPS {
    int numero = 0;
    QString mensaje;
    QString titulo;
    int campo = -1;
};

// The fifteen checks of a sale, in their order; the first that fails is
// returned, nothing when the ticket may be stored. A maximum of 0 refuses any
// positive amount in its pool. The total is compared in cents, so a total
// that would store as $0,00 is refused as no amount.
std::optional<RechazoVentaWPS> ValidarVentaWPS(const LecturaVentaWPS& lectura, const FilaCarreraWPS& fila,
                                               const LimitesVentaWPS& limites);

// The total the entry shows under the amounts (SumarMontosL): the three
// texts read as the sale reads them, summed as numbers, so it is the cost
// of the ticket the sale would store ("12,50" + "7" + "" is 19).
double SumaMontosWPS(const QString& win, const QString& place, const QString& show);

// A number read from an entry field as a bound value: a whole number as an
// integer, anything else as a decimal.
db::Param ParamNumeroCampo(double valor);
