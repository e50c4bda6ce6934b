/*
 * Computes the day's balance per window, stores it in the local report table and shows the same
 * rows with a total. Processing checks access, reads the central database, saves locally and only
 * then changes the screen, so the list and the table come from one result. The print button sends
 * no data: it asks for a report kind, which depends on the table having been filled first.
 * Form_Load must run after the constructor to set the date and decide whether the centre box
 * shows.
 */
#include "reports/Form_RPT_CuadreTaqWIn.h"

#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "reports/CentrosReporte.h"
#include "reports/CuadresLocales.h"
#include "reports/Reportes.h"
#include "reports/VentanaReporte.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace ventana_reporte;

Form_RPT_CuadreTaqWIn::Form_RPT_CuadreTaqWIn(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_RPT_CuadreTaqWIn"));
    setWindowTitle(QStringLiteral("CUADRE POR TAQUILLA"));
    ui::setBackColor(this, ColoresReportes::Blanco);
    Frame_Principal = marco(this, 120, 120, 9915, 7935);
    Combo_grupo = combo(Frame_Principal, QStringLiteral("Combo_grupo"), 480, 360, 3600, 345);
    Combo_grupo->hide();
    Label_H = rotulo(Frame_Principal, QStringLiteral("Label_H"), QStringLiteral("HÍPICO"), 480, 720, 3600, 255);
    Label_H->hide();
    DTPicker1 = fecha(Frame_Principal, QStringLiteral("DTPicker1"), 4320, 360, 1695, 375);
    Label_Fecha = rotulo(Frame_Principal, QStringLiteral("Label1_0"), QStringLiteral("FECHA"), 4320, 720, 1695, 255);
    Boton_Procesar = boton(Frame_Principal, QStringLiteral("Boton_Procesar"), QStringLiteral("Procesar "),
                           ColoresReportes::Amarillo, 6360, 240, 1095, 855);
    boton_Impresion = botonImpresion(Frame_Principal, 7560, 240, 1095, 855);
    Command1 = botonSalir(Frame_Principal, 8760, 240, 1095, 855);

    // TAQUILLA takes the user name and the five amounts follow; their order is repeated in the
    // array built in Boton_Procesar_Click and in totales.
    ListView3 = lista(Frame_Principal, QStringLiteral("ListView3"), 120, 1320, 9675, 6495,
                      {{"TAQUILLA", 1500, Qt::AlignLeft}, {"VENTA", 1450, Qt::AlignRight},
                       {"PREMIOS", 1450, Qt::AlignRight}, {"POR PAGAR", 1450, Qt::AlignRight},
                       {"SALDO", 1450, Qt::AlignRight}, {"MONTO CAJA", 1440, Qt::AlignRight}});
    // The width is the frame plus its margin of 120 twips on both sides: 120 + 9915 + 120 = 10155.
    // The size is fixed, so no resize handler is needed.
    setFixedSize(ui::twipsToPixels(10155), ui::twipsToPixels(8400));

    conectarCentros(Combo_grupo, this);
    connect(Boton_Procesar, &QPushButton::clicked, this, &Form_RPT_CuadreTaqWIn::Boton_Procesar_Click);
    connect(boton_Impresion, &QPushButton::clicked, this, &Form_RPT_CuadreTaqWIn::boton_Impresion_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_RPT_CuadreTaqWIn::Command1_Click);
}

void Form_RPT_CuadreTaqWIn::Form_Load()
{
    DTPicker1->setDate(QDate::currentDate());
    // Levels without the box are still resolved to a scope by ResolverAlcance from their level and
    // id_ch_actual.
    const bool conCentro = NivelDeReportes(nivel_usuario_actual);
    Combo_grupo->setVisible(conCentro);
    Label_H->setVisible(conCentro);
}

void Form_RPT_CuadreTaqWIn::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    MarcoFijoCentrado(this);
}

void Form_RPT_CuadreTaqWIn::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Administradores);
    QWidget::closeEvent(ev);
}

void Form_RPT_CuadreTaqWIn::Combo_grupo_GotFocus() { refrescarCentros(Combo_grupo, this); }

void Form_RPT_CuadreTaqWIn::Limpiar_ListView3() { ListView3->removeRows(); }

void Form_RPT_CuadreTaqWIn::Boton_Procesar_Click()
{
    // The window checks the level itself, however it was opened.
    if (!AccesoReportes(this))
        return;
    const QDate dia = DTPicker1->date();
    const EleccionCentro e = EleccionDe(Combo_grupo);
    const AlcanceCentros alcance =
        ResolverAlcance(UsoCentros::CuadrePorTaquilla, nivel_usuario_actual, id_ch_actual, e);
    std::vector<FilaCuadreCaja> filas;
    try {
        // Reading and saving share one try: if either fails, the function returns before the list
        // or the totals are touched.
        filas = CalcularCuadreTaquillas(conexion_central, alcance, dia);
        // The text of the chosen centre is stored in each row as its heading; the scope used for
        // the query comes from ResolverAlcance.
        GuardarCuadreTaquillas(conexion_local, filas, e.texto, dia);
    } catch (const std::exception& ex) {
        // The table may still hold an earlier day after a failure, and printing it would pass it
        // off as the day just asked for.
        boton_Impresion->hide();
        mostrarError(this, ex);
        return;
    }
    Limpiar_ListView3();
    // totales is a member and outlives the click; without this reset, processing a day of 200
    // twice would show 400.
    totales = {};
    for (const FilaCuadreCaja& f : filas) {
        // Position i is at once the cell after the user name and the index in totales. Two windows
        // with sales of 120.50 and 79.50 leave 200.00 in totales[0], under VENTA.
        const std::array<Monto, 5> m{f.venta, f.premios, f.porpagar, f.saldo, f.caja};
        QStringList celdas{f.usuario};
        for (size_t i = 0; i < m.size(); ++i) {
            celdas << m[i].formato();
            totales[i] += m[i];
        }
        ListView3->addRow(celdas);
    }
    // The blank row, the line and the total are added even when no window was found.
    ListView3->addRow({}, QStringLiteral("Space"));
    ListView3->addRow({QStringLiteral("------------------")}, QStringLiteral("Line"));
    QStringList total{QStringLiteral("Total:")};
    for (const Monto& t : totales)
        total << t.formato();
    ListView3->addRow(total, QStringLiteral("Total"), ColoresReportes::Rojo);
    // An empty result has also emptied the local table, so there is nothing to print.
    boton_Impresion->setVisible(!filas.empty());
    if (filas.empty())
        noEncontrado(this);
}

void Form_RPT_CuadreTaqWIn::boton_Impresion_Click() { PedirReporte(TipoReporte::ResultadosTaquilla); }

void Form_RPT_CuadreTaqWIn::Command1_Click() { close(); }
