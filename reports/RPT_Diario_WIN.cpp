/*
 * Shows one report at a time in a page viewer, and prints or exports what is on show. PedirReporte
 * stores the kind in the global tipo_reporte and then finds or creates the viewer; Form_Load reads
 * that kind, loads its template, reads its table and hands the laid-out document to crViewer.
 * Paging, printing and exporting work on that document and do not read the database again. Every
 * page change ends in mostrarPagina, which keeps the label and the buttons in step.
 */
#include "reports/RPT_Diario_WIN.h"

#include "core/Ajustes.h"
#include "core/ModuloDatos.h"
#include "core/Ventanas.h"
#include "platform/print/Printers.h"
#include "platform/report/ReportView.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SubWindow.h"
#include "reports/Reportes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The viewer built last, or null. The constructor sets it and the destructor clears it, which is
// how PedirReporte tells a reload from a new window.
RPT_Diario_WIN* g_abierta = nullptr;
const QString TituloDiseno = QStringLiteral("REPORTE DE VENTAS DIARIAS");
}  // namespace

RPT_Diario_WIN* RPT_Diario_WIN::abierta() { return g_abierta; }

RPT_Diario_WIN::RPT_Diario_WIN(QWidget* parent) : QWidget(parent)
{
    g_abierta = this;
    setObjectName(QStringLiteral("RPT_Diario_WIN"));
    setWindowTitle(TituloDiseno);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    Barra = new QWidget(this);
    Barra->setObjectName(QStringLiteral("Barra"));
    auto* barra = new QHBoxLayout(Barra);
    barra->setContentsMargins(4, 4, 4, 4);
    // Each call appends to the bar's layout, so the order of the calls below is the order of the
    // buttons on screen.
    auto boton = [this, barra](const char* nombre, const QString& texto) {
        auto* b = new QPushButton(texto, Barra);
        b->setObjectName(QString::fromLatin1(nombre));
        barra->addWidget(b);
        return b;
    };
    Btn_Anterior = boton("Btn_Anterior", QStringLiteral("< Anterior"));
    Label_Pagina = new QLabel(Barra);
    Label_Pagina->setObjectName(QStringLiteral("Label_Pagina"));
    Label_Pagina->setMinimumWidth(120);
    Label_Pagina->setAlignment(Qt::AlignCenter);
    barra->addWidget(Label_Pagina);
    Btn_Siguiente = boton("Btn_Siguiente", QStringLiteral("Siguiente >"));
    barra->addSpacing(20);
    Btn_Imprimir = boton("Btn_Imprimir", QStringLiteral("Imprimir"));
    Btn_Exportar = boton("Btn_Exportar", QStringLiteral("Exportar PDF"));
    barra->addStretch(1);
    lay->addWidget(Barra);

    // The viewer fills the window at every size.
    crViewer = new report::ReportView(this);
    crViewer->setObjectName(QStringLiteral("crViewer"));
    lay->addWidget(crViewer, 1);

    connect(Btn_Anterior, &QPushButton::clicked, this, &RPT_Diario_WIN::Btn_Anterior_Click);
    connect(Btn_Siguiente, &QPushButton::clicked, this, &RPT_Diario_WIN::Btn_Siguiente_Click);
    connect(Btn_Imprimir, &QPushButton::clicked, this, &RPT_Diario_WIN::Btn_Imprimir_Click);
    connect(Btn_Exportar, &QPushButton::clicked, this, &RPT_Diario_WIN::Btn_Exportar_Click);
    // The bar follows the viewer's signal rather than the button handlers, so it stays right
    // whatever turned the page.
    connect(crViewer, &report::ReportView::pageChanged, this, [this] { mostrarPagina(); });
    mostrarPagina();
}

RPT_Diario_WIN::~RPT_Diario_WIN()
{
    // If another viewer was built after this one, the pointer belongs to that one and must stay.
    if (g_abierta == this)
        g_abierta = nullptr;
}

void RPT_Diario_WIN::Form_Load()
{
    // Override cursors are stacked, so this call needs exactly one restore. The failures caught
    // below only fill error and do not return early, which lets the code reach it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Emptied before anything can fail, so an error does not leave the previous report under the
    // new request.
    crViewer->clear();
    const DatosTipoReporte* d = DatosDeTipo(tipo_reporte);
    QString error;
    if (!d) {
        error = QStringLiteral("El reporte %1 no existe").arg(tipo_reporte);
    } else {
        setWindowTitle(d->titulo);
        if (parentWidget())
            parentWidget()->setWindowTitle(d->titulo);
        try {
            const report::Template t = report::loadTemplate(RutaPlantilla(*d));
            QHash<QString, QVariant> parametros;
            // Only the parameters the template lists are passed on, and only the two names known
            // here; any other name gets no value.
            for (const QString& p : t.parameters) {
                if (p == QLatin1String("Parametro1"))
                    parametros.insert(p, Parametro1);
                else if (p == QLatin1String("Parametro2"))
                    parametros.insert(p, Parametro2);
            }
            const report::Table datos = LeerTablaReporte(conexion_local, *d, t);
            crViewer->setDocument(report::layout(t, datos, parametros, FormatosReporte()));
        } catch (const report::TemplateNotFound&) {
            error = TextosReportes::PlantillaNoEncontrada;
        } catch (const report::TemplateError& e) {
            error = e.message();
        } catch (const db::DbError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    // The cursor is restored before the message box opens, otherwise the user would have to answer
    // it under the wait cursor.
    QApplication::restoreOverrideCursor();
    mostrarPagina();
    if (!error.isEmpty())
        ui::msgBox(error, ui::Buttons::Ok, ui::Icon::Critical, QString(), this);
}

void RPT_Diario_WIN::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    ui::maximizeSubWindowOnce(this, maximizada_);
}

void RPT_Diario_WIN::mostrarPagina()
{
    // page() counts from 0 and the label from 1. With n = 3 and page() = 0 it reads 1 de 3, with
    // Anterior off and Siguiente on; at page() = 2 the test 3 < 3 fails and Siguiente goes off.
    // With no pages the label is empty and all four buttons are off.
    const int n = crViewer->pageCount();
    Label_Pagina->setText(n ? QStringLiteral("Página %1 de %2").arg(crViewer->page() + 1).arg(n) : QString());
    Btn_Anterior->setEnabled(n && crViewer->page() > 0);
    Btn_Siguiente->setEnabled(n && crViewer->page() + 1 < n);
    Btn_Imprimir->setEnabled(n > 0);
    Btn_Exportar->setEnabled(n > 0);
}

// Neither handler checks the range; mostrarPagina disables the button that would step past the
// first or last page.
void RPT_Diario_WIN::Btn_Anterior_Click() { crViewer->setPage(crViewer->page() - 1); }
void RPT_Diario_WIN::Btn_Siguiente_Click() { crViewer->setPage(crViewer->page() + 1); }

void RPT_Diario_WIN::Btn_Imprimir_Click()
{
    if (!crViewer->hasDocument())
        return;
    QString error;
    const QString pdf = Ajustes().impresion_pdf;
    // Stays null when no printer is found; painting is then skipped and the message below gives
    // the reason.
    std::unique_ptr<QPrinter> impresora;
    if (!pdf.isEmpty()) {
        impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
        impresora->setOutputFormat(QPrinter::PdfFormat);
        impresora->setOutputFileName(pdf);
    } else {
        const QString nombre = print::defaultPrinterName();
        // A name alone is not enough: the info is null when Qt knows no printer called that.
        const QPrinterInfo info = QPrinterInfo::printerInfo(nombre);
        if (nombre.isEmpty() || info.isNull())
            error = QStringLiteral("No hay una impresora predeterminada");
        else
            impresora = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    if (impresora) {
        // Puts the origin at the corner of the paper instead of the printable area, so the
        // printer's margins do not shift the page.
        impresora->setFullPage(true);
        impresora->setDocName(crViewer->document().title);
        report::paintDocument(*impresora, crViewer->document(), &error);
    }
    if (!error.isEmpty())
        ui::msgBox(QStringLiteral("EL REPORTE NO SE IMPRIMIÓ: ") + error, ui::Buttons::Ok, ui::Icon::Critical,
                   QString(), this);
}

void RPT_Diario_WIN::Btn_Exportar_Click()
{
    if (!crViewer->hasDocument())
        return;
    const QString archivo = ui::saveFileBox(QStringLiteral("Exportar el reporte"),
                                            crViewer->document().title + QStringLiteral(".pdf"),
                                            QStringLiteral("PDF (*.pdf)"), this);
    // An empty name means the dialog was cancelled, which is no error and gets no message.
    if (archivo.isEmpty())
        return;
    QString error;
    if (!report::exportPdf(crViewer->document(), archivo, &error))
        ui::msgBox(QStringLiteral("EL REPORTE NO SE EXPORTÓ: ") + error, ui::Buttons::Ok, ui::Icon::Critical,
                   QString(), this);
}

void PedirReporte(TipoReporte tipo)
{
    // Must come before any path below, since each one leads to Form_Load, which reads it.
    tipo_reporte = static_cast<int>(tipo);
    if (RPT_Diario_WIN* w = RPT_Diario_WIN::abierta()) {
        // Open already: brought to the front and loaded again, so it shows
        // the kind and the figures of this request.
        MostrarVentana(QStringLiteral("RPT_Diario_WIN"));
        w->Form_Load();
        return;
    }
    // The factory registered under this name runs Form_Load itself, so calling it here as well
    // would read the table twice.
    if (HayAnfitrionVentanas()) {
        MostrarVentana(QStringLiteral("RPT_Diario_WIN"));
        return;
    }
    // Without a main window (a window tested alone) the viewer stands alone.
    auto* w = new RPT_Diario_WIN(nullptr);
    // Closing the window deletes it, and its destructor clears g_abierta; the next request then
    // builds a new viewer instead of reusing a closed one.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->Form_Load();
}
