// Ticket printing: every ticket and receipt of the sales window goes out
// through here, on one of two paths chosen by the workstation's printer
// target puerto_impresion (core/ConfImpresora.h):
//
//  - the raw path (any target but "WINDOWS2:"): the ticket's text in
//    Windows-1252 with the ticket printer's escape sequences, written to a
//    port ("LPT1:", "COM1:"), a device or file path, or a print queue
//    ("\\computer\printer"). Every line is followed by ESC 0x19 CR LF (alone
//    it is a blank line); a printout ends with ESC "d" 1 CR LF (feed) and
//    ESC "m" CR LF (cut). "WINDOWS:" is the default print queue: the first
//    printout replaces the target by "\\" computer "\" Impresora() for the
//    rest of the run (the settings file keeps "WINDOWS:").
//  - the page path ("WINDOWS2:"): the lines through the page printer on the
//    default print queue, or into the PDF file that the installation
//    settings name (Ajustes().impresion_pdf), in "MS Sans Serif" at
//    tamano_letra, with the ticket code's Code 128 barcode. Empty lines
//    print nothing, so the page has no blank lines.
//
// A printout: the handler tests its gate (imprimir_ticket == 1 for the
// sales; with 0 nothing of this runs), then AbrirImpresion, its lines with
// ImprimirLinea (and the barcode where its layout puts it), then
// CerrarImpresion. A target that cannot be opened or a write that fails
// ends the printout there: every later call of it returns false, the error
// text says why, and the target is released (a raw target is closed, a
// page document abandoned), so the next printout can open it again.
#pragma once

#include "platform/print/PagePrinter.h"
#include "platform/print/RawPrinter.h"

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The raw byte sequences of the ticket printer.
inline const QByteArray FinLineaTicket("\x1b\x19\r\n", 4);     // after every line
inline const QByteArray AvanceTicket("\x1b\x64\x01\r\n", 5);   // feed, first step of the end
inline const QByteArray CorteTicket("\x1b\x6d\r\n", 4);        // cut, last step of the end

// The barcode of a ticket on the page path: Code 128 of the code, module
// width 15, bar height 900, left 600, top 2500, in the coordinates that
// ImprimirTexto sets (the printable area's corner is (10, 10)).
constexpr int AnchoModuloCodigoBarras = 15;
constexpr int AltoCodigoBarras = 900;
constexpr int IzquierdaCodigoBarras = 600;
constexpr int ArribaCodigoBarras = 2500;

// The name of the default printer in upper case, the text before its first
// comma (an entry "Printer1,winspool,Ne00:" gives "PRINTER1"); the empty
// text when there is none.
QString Impresora();

// One printout on the workstation's printer target.
class ImpresionTicket {
public:
    ImpresionTicket();
    // Releases the target: an open raw target is closed without sending
    // anything to a queue, a page document not ended is abandoned.
    ~ImpresionTicket();
    ImpresionTicket(const ImpresionTicket&) = delete;
    ImpresionTicket& operator=(const ImpresionTicket&) = delete;

    // Prepares the target and opens the printout. "WINDOWS:" is resolved
    // first (see above; with no default printer the printout fails and the
    // target stays "WINDOWS:", so a later printout resolves it again). A raw
    // target is opened now; the page printer starts its document with the
    // first thing printed, in "MS Sans Serif" at tamano_letra. False (and
    // error()) when the target cannot be opened.
    bool AbrirImpresion();

    // Prints one line on the active path. Raw: its characters in
    // Windows-1252, then ESC 0x19 CR LF (a line ending in CR LF keeps it,
    // then the line end). Page: ImprimirTexto(linea, 10, 10); an empty line
    // prints nothing.
    bool ImprimirLinea(const QString& linea);

    // Page path: sets the printable area's corner to (izquierda, arriba)
    // and prints the text's pieces between CR LF, each below the previous
    // one, from the current print position; the empty text prints nothing.
    // A piece that would fall on the barcode already drawn goes below it.
    // False on the raw path or when the page printer fails.
    bool ImprimirTexto(const QString& texto, int izquierda, int arriba);

    // Page path: draws the Code 128 barcode of the ticket code (core
    // DibujarCodigoBarras's encoder and bar geometry) at module width 15,
    // height 900, left 600, top 2500. When the lines printed before it
    // already reach below 2500, it goes right below them instead, so that
    // no text covers the bars. The raw path prints no barcode (true,
    // nothing written). The gate imprimir_codigobarras is the caller's.
    bool DibujarCodigoBarras(const QString& codigo);

    // Page path: the font size is tamano_letra again (the sale sets it
    // before the validity line). Nothing on the raw path.
    void FijarTamanoLetra();

    // Raw path: the feed bytes, the printout stays open (printouts of
    // several slips that are never cut). Nothing on the page path.
    bool AvanzarPapel();
    // Raw path: these bytes as they are, without a line end (printer
    // commands such as the drawer pulse). Nothing on the page path.
    bool EscribirCrudo(const QByteArray& bytes);

    // How a raw printout ends: feed and cut, or nothing more (its slips
    // already fed).
    enum class FinCrudo { AvanceYCorte, SinCorte };
    // Ends the printout. Raw: feed and cut (unless told otherwise), then
    // the target is closed (a print queue gets the job now). Page: the
    // document is ended and sent. The target is released whatever happens.
    bool CerrarImpresion(FinCrudo fin = FinCrudo::AvanceYCorte);

    bool EsCrudo() const { return camino_ == Camino::Crudo; }
    bool EsPagina() const { return camino_ == Camino::Pagina; }
    // True while the printout is open (opened, not ended, not failed).
    bool Abierta() const { return camino_ != Camino::Ninguno; }
    // Why the printout failed; empty while nothing failed.
    QString error() const { return error_; }
    // The page printer of the page path (null on the raw path).
    print::PagePrinter* impresora() { return pagina_.get(); }

private:
    enum class Camino { Ninguno, Crudo, Pagina };
    bool fallar(const QString& mensaje);
    bool escribir(const QByteArray& bytes);
    void liberar();

    Camino camino_ = Camino::Ninguno;
    print::RawPrinter crudo_;
    std::unique_ptr<print::PagePrinter> pagina_;
    QRectF cajaCodigo_;
    QString error_;
};

// One printout on the workstation's target: AbrirImpresion, then `cuerpo`
// (false when a step of it failed), then CerrarImpresion. False with the
// error text in *error when anything failed; the target is released either
// way. The gate imprimir_ticket is the caller's.
bool ImprimirEnTicket(const std::function<bool(ImpresionTicket&)>& cuerpo, QString* error = nullptr);

// What the header of every sold ticket prints: the company lines of the
// chosen header and the selling centre and window.
struct EncabezadoBoleto {
    int impresion_datos = 0;   // header: 1 the company of configuracion, 2 the centre's, other none
    QString empresa;           // configuracion.empresa
    QString rif;               // configuracion.rif
    QString nombre_empresa_ch; // the centre's company lines (session values)
    QString rif_empresa_ch;
    QString direccion_empresa_ch;
    QString telefono_empresa_ch;
    QString nombre_ch;         // nombre_ch_actual
    QString nombre_usuario;    // nombre_usuario_actual
};
// The header of a sale made now: the configuration's choice and company as
// the sale read them, the centre's lines and names from the session.
EncabezadoBoleto EncabezadoDeVenta(int impresion_datos, const QString& empresa, const QString& rif);

// A ticket or receipt ready to print, with the lines of each path.
struct ImpresoBoleto {
    QStringList lineas_crudo;   // raw path, in order ("" is a blank line)
    QStringList lineas_pagina;  // page path, before the barcode
    QStringList pie_pagina;     // page path, after the barcode (font size set again first)
    QString codigo_barras;      // the code drawn as barcode on the page path; empty: none
};

// Prints a ticket on the workstation's target: AbrirImpresion, the lines of
// the active path, on the page path the barcode (only when
// imprimir_codigobarras is 1 and there is a code) and the footer after the
// font size is set again, then CerrarImpresion. The gate imprimir_ticket is
// the caller's. False with the error text in *error when the ticket was
// not (or not completely) printed; the target is released either way.
bool ImprimirBoleto(const ImpresoBoleto& impreso, QString* error = nullptr);
