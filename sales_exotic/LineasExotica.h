// The printed lines of an exacta, trifecta or superfecta ticket, for the raw ticket printer and for the page printer, from
// the values of the sale. Pure: no session, settings or database is read
// here; ImprimirBoleto (tickets/ImpresionTicket.h) prints them.
#pragma once

#include "core/Monto.h"
#include "tickets/ImpresionTicket.h"
#include "sales_exotic/Exoticas.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace exoticas {

struct DatosImpresionExotica : EncabezadoBoleto {
    const Juego* juego = nullptr;
    QDate fecha;               // business date, printed DD-MM-YYYY
    QTime hora;                // trifecta, superfecta: the sale time; exacta: the clock at printing
    QString codigo;            // the ticket code's text, also drawn as barcode
    QString nombrehipodromo;
    qlonglong carrera = 0;     // as the sale read it
    Monto factor;              // the unit price (factoractual)
    QString jugada;            // FormatoJugada
    int apuestas = 0;          // combinations (aptas)
    int cantidad = 0;
    Monto monto;               // montoboleto, the amount stored
    int dias = 0;              // validity days
};

// Raw path: "", 37 hyphens + "    MORVIK ZADIDOZ", 37 hyphens, the header
// (a blank line, then each company line followed by a blank), "",
// "CH:" centre, "TAQ: " user, "F: " date "H: " time,
// "H: " racetrack " C: " race " F: $" price, mark + play text,
// "Apuestas: " n, "Cant: " q " " CR LF, "Boleto: " code, "Costo: " amount,
// "", "Boleto caduca a los: " days "días".
// Page path: 38 hyphens, "       MORVIK ZADIDOZ", 37 hyphens, the header
// lines, "Ch. ", "Taq.: ", "F: " date " H: " time, the race line, mark +
// play text, "Apuestas: ", "Cant.: ", "Boleto: ", "Costo: ", "."; the
// barcode; "Boleto caduca a los  " days " Días", ".", ".".
// A pick ticket (a game whose `pick` is set) differs in two places: each
// company line is preceded by its blank instead of followed by it, and the
// page path prints "Aptas.: " n " Cant.: " q on one line.
ImpresoBoleto LineasBoletoExotica(const DatosImpresionExotica& d);

}  // namespace exoticas
