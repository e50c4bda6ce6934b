// The printed lines of a win/place/show ticket, for the raw ticket printer
// and for the page printer, from the values the sale used. Pure: no
// session, settings or database is read here.
#pragma once

#include "core/Monto.h"
#include "tickets/ImpresionTicket.h"

#include <QDate>
#include <QString>
#include <QTime>

// What a win/place/show ticket prints.
struct DatosImpresionWPS : EncabezadoBoleto {
    QDate fecha;               // the business date (FechaJugada), printed DD-MM-YYYY
    QTime hora;                // the server time of the sale (HoraServidor), printed hh:mm:ss
    QString codigo;            // the ticket code's text, also drawn as barcode
    QString nombrehipodromo;   // the racetrack's name
    qlonglong carrera = 0;     // race and horse number as the sale read them
    qlonglong caballo = 0;
    QString nombre_caballo;    // carreras.caballo
    Monto win;                 // the amounts stored
    Monto place;
    Monto show;
    int dias = 0;              // configuracion.dias, the ticket's validity
};

// The ticket's lines. Raw path:
//   "    MORVIK ZADIDOZ"
//   header 1: "", " " empresa, " " rif
//   header 2: "", " " nombre_empresa_ch, " " rif_empresa_ch,
//             " " direccion_empresa_ch, " " telefono_empresa_ch
//   "", "CH:" centre, "TAQ: " user, "F: " DD-MM-YYYY "H: " hh:mm:ss,
//   "Boleto: " code, "H: " racetrack " C: " race,
//   "Cab.: (" horse ") " name,
//   "Monto Win: " WIN " " CR LF     (each amount line only above 0; its CR LF
//   "Monto Place: " PLACE " " CR LF  and the line end leave an empty line
//   "Monto Show: " SHOW " " CR LF    after it)
//   "Costo: " total ("$1.234,50"), "", "Boleto caduca a los " dias " días",
//   "", "", "".
// Page path: "   MORVIK ZADIDOZ", the header lines without the blank one,
//   "Ch. " centre, "Taq.: " user, "F: " date " H: " time,
//   "H: " racetrack " C: " race, the amount lines above 0 (no trailing
//   blank, no CR LF), "CAB.: (" horse ") " name, "Boleto: " code,
//   "Costo: " total, ".", "."; then the barcode of the code; then the
//   validity line. The total is WIN + PLACE + SHOW.
ImpresoBoleto LineasBoletoWPS(const DatosImpresionWPS& d);
