/*
 * Prints tickets either as raw bytes to a printer target or as drawn text through a page printer.
 * AbrirImpresion picks the path from puerto_impresion and records it in camino_, which the other
 * methods test before they write. Lines and the barcode follow, and CerrarImpresion ends the job.
 * A failed write goes through fallar, which keeps the first error text and releases the target, so
 * later steps find no open printout. ImprimirEnTicket and ImprimirBoleto wrap that whole sequence
 * around a local object whose destructor abandons whatever was not closed.
 */
#include "tickets/ImpresionTicket.h"

#include "core/Ajustes.h"
#include "core/Cifrado.h"
#include "core/CodigoBarras.h"
#include "core/ConfImpresora.h"
#include "core/Sesion.h"
#include "platform/print/Printers.h"
#include "platform/sys/System.h"

namespace {

const QString kDestinoPagina = QStringLiteral("WINDOWS2:");
const QString kDestinoPredeterminado = QStringLiteral("WINDOWS:");
const QString kFuenteTicket = QStringLiteral("MS Sans Serif");

}  // namespace

QString Impresora()
{
    const QString entrada = print::defaultPrinterName();
    if (entrada.isEmpty())
        return QString();
    return entrada.section(QLatin1Char(','), 0, 0).trimmed().toUpper();
}

ImpresionTicket::ImpresionTicket() = default;

ImpresionTicket::~ImpresionTicket() { liberar(); }

// Runs before every opening, after a failure and in the destructor, so it must also work with
// nothing open. It leaves error_ alone, so the reason can still be read after the release.
void ImpresionTicket::liberar()
{
    crudo_.abort();
    if (pagina_)
        pagina_->abortDoc();
    pagina_.reset();
    camino_ = Camino::Ninguno;
}

bool ImpresionTicket::fallar(const QString& mensaje)
{
    // The first message wins, since later ones tend to be consequences of it. It is stored before
    // liberar destroys the page printer it may have come from.
    if (error_.isEmpty())
        error_ = mensaje.isEmpty() ? QStringLiteral("El ticket no se pudo imprimir") : mensaje;
    liberar();
    return false;
}

bool ImpresionTicket::AbrirImpresion()
{
    liberar();
    error_.clear();
    // A box left from an earlier printout would push this one's lines down around bars that are
    // not there.
    cajaCodigo_ = QRectF();

    if (puerto_impresion == kDestinoPredeterminado) {
        // The default print queue of this computer, for the rest of the run.
        // Without a default printer (or a name) the target stays as it is,
        // so that a later printout tries again.
        const QString impresora = Impresora();
        const QString equipo = sys::computerName();
        if (impresora.isEmpty())
            return fallar(QStringLiteral("No hay impresora predeterminada"));
        if (equipo.isEmpty())
            return fallar(QStringLiteral("No se conoce el nombre de este equipo"));
        // For computer PC1 and printer EPSON this gives \\PC1\EPSON. As it is no longer either
        // special name, the raw branch below opens it at once.
        puerto_impresion = QStringLiteral("\\\\") + equipo + QLatin1Char('\\') + impresora;
    }

    if (puerto_impresion != kDestinoPagina) {
        if (!crudo_.open(puerto_impresion))
            return fallar(crudo_.errorString());
        camino_ = Camino::Crudo;
        return true;
    }

    const QString pdf = Ajustes().impresion_pdf;
    // Without a PDF path the output goes to the default queue, which is checked here because the
    // page document starts only with the first thing printed; a missing printer would otherwise
    // show up halfway through the ticket.
    if (pdf.isEmpty()) {
        const QString cola = print::defaultPrinterName();
        if (cola.isEmpty())
            return fallar(QStringLiteral("No hay impresora predeterminada"));
        if (!print::printerExists(cola))
            return fallar(QStringLiteral("No existe la impresora %1").arg(cola));
    }
    pagina_ = std::make_unique<print::PagePrinter>(pdf);
    pagina_->setFont(kFuenteTicket, tamano_letra);
    camino_ = Camino::Pagina;
    return true;
}

bool ImpresionTicket::escribir(const QByteArray& bytes)
{
    if (!crudo_.write(bytes))
        return fallar(crudo_.errorString());
    return true;
}

bool ImpresionTicket::ImprimirLinea(const QString& linea)
{
    switch (camino_) {
    case Camino::Crudo:
        return escribir(ATexto1252(linea) + FinLineaTicket);
    case Camino::Pagina:
        return ImprimirTexto(linea, 10, 10);
    case Camino::Ninguno:
        break;
    }
    // After a failure the path is also Ninguno, so the earlier reason is kept instead of being
    // replaced by this general one.
    if (error_.isEmpty())
        error_ = QStringLiteral("La impresión no está abierta");
    return false;
}

bool ImpresionTicket::ImprimirTexto(const QString& texto, int izquierda, int arriba)
{
    // Called on the raw path this only refuses: the target is not released, and raw lines can
    // still be printed afterwards.
    if (camino_ != Camino::Pagina) {
        if (error_.isEmpty())
            error_ = QStringLiteral("La impresión no es por la impresora de Windows");
        return false;
    }
    if (texto.isEmpty())
        return true;
    pagina_->setScaleOrigin(izquierda, arriba);
    // Empty pieces are kept, so a text ending in CR LF passes one last empty piece to the printer.
    const QStringList piezas = texto.split(QStringLiteral("\r\n"));
    for (const QString& pieza : piezas) {
        if (!cajaCodigo_.isEmpty()) {
            // A line never covers the bars: one that would reach into them
            // starts below them.
            const double y = pagina_->currentY() - pagina_->scaleTop();
            const double alto = pagina_->textHeight();
            // For a box from 2490 to 3390 and a text height of 200, a line at 2300 would end at
            // 2500 and moves to 3390, while one at 2290 ends exactly at the top edge and stays.
            if (y < cajaCodigo_.bottom() && y + alto > cajaCodigo_.top())
                pagina_->setCurrentY(cajaCodigo_.bottom() + pagina_->scaleTop());
        }
        if (!pagina_->printLine(pieza))
            return fallar(pagina_->errorString());
    }
    return true;
}

bool ImpresionTicket::DibujarCodigoBarras(const QString& codigo)
{
    switch (camino_) {
    case Camino::Crudo:
        return true;  // the ticket printer gets no barcode
    case Camino::Ninguno:
        if (error_.isEmpty())
            error_ = QStringLiteral("La impresión no está abierta");
        return false;
    case Camino::Pagina:
        break;
    }
    // Code 128, as DibujarCodigoBarras encodes and lays out its bars.
    patron_barras = Codificar128(codigo);
    double arriba = ArribaCodigoBarras;
    // The bars start at the lower of the fixed position and the current one: with text down to
    // 2700 they start at 2700, not 2500.
    if (pagina_->currentY() > arriba)
        arriba = pagina_->currentY();
    const std::vector<QRectF> cajas =
        CajasCodigoBarras(patron_barras, AnchoModuloCodigoBarras, AltoCodigoBarras, IzquierdaCodigoBarras, arriba);
    QRectF todo;
    for (const QRectF& caja : cajas) {
        if (!pagina_->fillBox(caja.x(), caja.y(), caja.width(), caja.height()))
            return fallar(pagina_->errorString());
        todo = todo.isNull() ? caja : todo.united(caja);
    }
    // The box is kept relative to the corner of the printable area, because ImprimirTexto can give
    // that corner other coordinates later. With the corner at 10, bars starting at 2500 are kept
    // as 2490, which is how ImprimirTexto measures its lines.
    if (!todo.isNull())
        cajaCodigo_ = todo.translated(-pagina_->scaleLeft(), -pagina_->scaleTop());
    return true;
}

void ImpresionTicket::FijarTamanoLetra()
{
    if (camino_ == Camino::Pagina)
        pagina_->setFont(kFuenteTicket, tamano_letra);
}

bool ImpresionTicket::AvanzarPapel()
{
    if (camino_ == Camino::Crudo)
        return escribir(AvanceTicket);
    // The page path has nothing to feed and counts as success, so a caller need not ask which path
    // is active; false here means no printout is open.
    return camino_ == Camino::Pagina;
}

bool ImpresionTicket::EscribirCrudo(const QByteArray& bytes)
{
    if (camino_ == Camino::Crudo)
        return escribir(bytes);
    return camino_ == Camino::Pagina;
}

bool ImpresionTicket::CerrarImpresion(FinCrudo fin)
{
    switch (camino_) {
    case Camino::Crudo: {
        // The cut is sent only if the feed went out. When either write fails, escribir has already
        // stored the error and released the target, so there is nothing left to close.
        if (fin == FinCrudo::AvanceYCorte && (!escribir(AvanceTicket) || !escribir(CorteTicket)))
            return false;
        const bool cerrado = crudo_.close();
        camino_ = Camino::Ninguno;
        if (!cerrado)
            return fallar(crudo_.errorString());
        return true;
    }
    case Camino::Pagina: {
        const bool enviado = pagina_->endDoc();
        // The text is copied before the reset, which destroys the printer that holds it.
        const QString porque = pagina_->errorString();
        pagina_.reset();
        camino_ = Camino::Ninguno;
        if (!enviado)
            return fallar(porque);
        return true;
    }
    case Camino::Ninguno:
        break;
    }
    if (error_.isEmpty())
        error_ = QStringLiteral("La impresión no está abierta");
    return false;
}

bool ImprimirEnTicket(const std::function<bool(ImpresionTicket&)>& cuerpo, QString* error)
{
    ImpresionTicket t;
    // Each step runs only if the one before succeeded. When cuerpo returns false the printout is
    // not closed but abandoned by the destructor. cuerpo must not close it itself, because the
    // closing here would then find nothing open and report a failure.
    const bool ok = t.AbrirImpresion() && cuerpo(t) && t.CerrarImpresion();
    if (error)
        *error = ok ? QString() : t.error();
    return ok;
}

bool ImprimirBoleto(const ImpresoBoleto& impreso, QString* error)
{
    ImpresionTicket t;
    bool ok = t.AbrirImpresion();
    if (ok && t.EsCrudo()) {
        for (const QString& linea : impreso.lineas_crudo) {
            // The assignment inside the condition is intended: ok keeps the result of the last
            // line, and the first failure stops the loop and skips every later step.
            if (!(ok = t.ImprimirLinea(linea)))
                break;
        }
    } else if (ok) {
        for (const QString& linea : impreso.lineas_pagina) {
            if (!(ok = t.ImprimirLinea(linea)))
                break;
        }
        // The barcode comes between the two groups of lines so that ImprimirTexto knows its box
        // when it places the footer.
        if (ok && imprimir_codigobarras == 1 && !impreso.codigo_barras.isEmpty())
            ok = t.DibujarCodigoBarras(impreso.codigo_barras);
        if (ok) {
            t.FijarTamanoLetra();
            for (const QString& linea : impreso.pie_pagina) {
                if (!(ok = t.ImprimirLinea(linea)))
                    break;
            }
        }
    }
    if (ok)
        ok = t.CerrarImpresion();
    if (error)
        *error = ok ? QString() : t.error();
    return ok;
}

EncabezadoBoleto EncabezadoDeVenta(int impresion_datos, const QString& empresa, const QString& rif)
{
    EncabezadoBoleto e;
    e.impresion_datos = impresion_datos;
    e.empresa = empresa;
    e.rif = rif;
    // These values are read from the session now, so a header built before a change of user or
    // centre keeps the old names.
    e.nombre_empresa_ch = nombre_empresa_ch;
    e.rif_empresa_ch = rif_empresa_ch;
    e.direccion_empresa_ch = direccion_empresa_ch;
    e.telefono_empresa_ch = telefono_empresa_ch;
    e.nombre_ch = nombre_ch_actual;
    e.nombre_usuario = nombre_usuario_actual;
    return e;
}
