// "REPORTE VENTAS" / "REPORTE RESULTADOS TAQUILLA": the report viewer. It
// opens the template of the kind requested (tipo_reporte), reads the local
// table the template names once, lays the report out and shows it a page
// at a time; it prints it on the page printer and exports it to PDF, all
// three through the one paint routine of platform/report. A child window
// of the main window, opened maximised; opening and closing it change
// nothing in the main window.
#pragma once

#include "platform/report/Document.h"

#include <QWidget>

class QLabel;
class QPushButton;
namespace report {
class ReportView;
}

class RPT_Diario_WIN : public QWidget {
    Q_OBJECT
public:
    explicit RPT_Diario_WIN(QWidget* parent = nullptr);
    ~RPT_Diario_WIN() override;
    // The open viewer, if any.
    static RPT_Diario_WIN* abierta();

    // The load, also run by every later request while the window is open:
    // the kind's caption, its template, its table read once, the report
    // shown. A failure is said in a critical box (a missing template with
    // its own message) and leaves the viewer empty.
    void Form_Load();

    // The viewer's own controls.
    void Btn_Anterior_Click();
    void Btn_Siguiente_Click();
    // Prints on the page printer (the default queue, or the PDF file of the
    // installation settings when they name one).
    void Btn_Imprimir_Click();
    // Asks for a file and writes the report into it as PDF.
    void Btn_Exportar_Click();

    QWidget* Barra = nullptr;
    QPushButton* Btn_Anterior = nullptr;
    QPushButton* Btn_Siguiente = nullptr;
    QLabel* Label_Pagina = nullptr;
    QPushButton* Btn_Imprimir = nullptr;
    QPushButton* Btn_Exportar = nullptr;
    report::ReportView* crViewer = nullptr;

    // The two parameter values the templates may ask for.
    QString Parametro1;
    qint32 Parametro2 = 0;

protected:
    void showEvent(QShowEvent* ev) override;

private:
    void mostrarPagina();
    bool maximizada_ = false;
};
