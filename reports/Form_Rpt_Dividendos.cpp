/*
 * Lists the dividends of one day for a chosen racecourse or for the entry that stands for all. The
 * columns are not written here but taken from ColumnasDividendos, and the rows come ready as text
 * from ListarDividendos, so the two must agree in order. The racecourse box is filled when it
 * receives the focus, not when the window loads. Nothing is stored: each processing clears the
 * list and fills it again.
 */
#include "reports/Form_Rpt_Dividendos.h"

#include "core/ModuloDatos.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "masterdata/Carreras.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SubWindow.h"
#include "platform/ui/Twips.h"
#include "reports/Listados.h"
#include "reports/Reportes.h"
#include "reports/VentanaReporte.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace ventana_reporte;

Form_Rpt_Dividendos::Form_Rpt_Dividendos(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_Rpt_Dividendos"));
    setWindowTitle(QStringLiteral("DIVIDENDOS"));
    ui::setBackColor(this, ColoresReportes::Blanco);
    Frame_Principal = marco(this, 120, 120, 12735, 10455);
    Combo_Hipodromo = combo(Frame_Principal, QStringLiteral("Combo_Hipodromo"), 720, 720, 5895, 345);
    Label_H = rotulo(Frame_Principal, QStringLiteral("Label_H"), QStringLiteral("HIPODROMO"), 720, 1080, 5895, 255);
    DTPicker1 = fecha(Frame_Principal, QStringLiteral("DTPicker1"), 2760, 1560, 1575, 375);
    DTPicker1->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
    Label_Fecha = rotulo(Frame_Principal, QStringLiteral("Label1_0"), QStringLiteral("FECHA"), 2760, 2040, 1575, 255);
    Boton_Procesar = boton(Frame_Principal, QStringLiteral("Boton_Procesar"), QStringLiteral("Procesar "),
                           ColoresReportes::Amarillo, 6960, 480, 855, 2055);
    Command1 = botonSalir(Frame_Principal, 7920, 480, 855, 2055);
    std::vector<ColumnaLista> columnas;
    // The test for an empty vector is made before the column is added, so the first column alone
    // is aligned left and the later ones right.
    for (const ColumnaDividendo& c : ColumnasDividendos())
        columnas.push_back({c.encabezado, 1000, columnas.empty() ? Qt::AlignLeft : Qt::AlignRight});
    ListView3 = lista(Frame_Principal, QStringLiteral("ListView3"), 240, 2880, 12375, 7335, columnas);

    // The box turns yellow and reloads its names on gaining the focus, and turns white again on
    // losing it.
    ui::onFocusChange(
        Combo_Hipodromo, [this] { Combo_Hipodromo_GotFocus(); },
        [this] { ui::setBackColor(Combo_Hipodromo, ColoresReportes::Blanco); });
    connect(Boton_Procesar, &QPushButton::clicked, this, &Form_Rpt_Dividendos::Boton_Procesar_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_Rpt_Dividendos::Command1_Click);
}

void Form_Rpt_Dividendos::Form_Load()
{
    DTPicker1->setDate(QDate::currentDate());
    CentrarFrame(Frame_Principal);
}

void Form_Rpt_Dividendos::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    ui::maximizeSubWindowOnce(this, maximizada_);
}

void Form_Rpt_Dividendos::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // The list has a fixed design width here, so the height alone follows the window.
    ajustarAlto(this, Frame_Principal, 10455, ListView3);
}

void Form_Rpt_Dividendos::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Administradores);
    QWidget::closeEvent(ev);
}

void Form_Rpt_Dividendos::Combo_Hipodromo_GotFocus()
{
    // Emptied first so that names do not pile up with each visit. The former choice is lost too,
    // and the user has to choose again.
    Combo_Hipodromo->clear();
    Combo_Hipodromo->setEditText(QString());
    ui::setBackColor(Combo_Hipodromo, ColoresReportes::Amarillo);
    try {
        Combo_Hipodromo->addItems(NombresHipodromosActivos(conexion_central));
    } catch (const std::exception& e) {
        mostrarError(this, e);
    }
    // Added outside the try, so this entry can be chosen even when the names could not be read.
    Combo_Hipodromo->addItem(TextosReportes::Todos);
    // Qt selects the first item added to an empty box by itself; the index is reset so that no
    // racecourse seems chosen before the user picks one.
    Combo_Hipodromo->setCurrentIndex(-1);
    Combo_Hipodromo->setEditText(QString());
}

void Form_Rpt_Dividendos::Limpiar_ListView3() { ListView3->removeRows(); }

void Form_Rpt_Dividendos::Boton_Procesar_Click()
{
    // Cleared before the query, so after a failure the list is empty and does not show the
    // dividends of another day or racecourse.
    Limpiar_ListView3();
    std::vector<QStringList> filas;
    try {
        // The text of the box is passed, not an index, so a typed name counts as much as a chosen
        // one.
        filas = ListarDividendos(conexion_central, Combo_Hipodromo->currentText(), DTPicker1->date());
    } catch (const std::exception& e) {
        mostrarError(this, e);
        return;
    }
    for (const QStringList& f : filas)
        ListView3->addRow(f);
    // This closing blank row is added even without results, so the list's row count is one more
    // than the rows found.
    ListView3->addRow({}, QStringLiteral("Space"), ColoresReportes::Rojo);
    if (filas.empty())
        noEncontrado(this);
}

void Form_Rpt_Dividendos::Command1_Click() { close(); }
