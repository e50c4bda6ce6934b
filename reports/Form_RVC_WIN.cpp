/*
 * Produces the daily balance per centre for a range of dates and stores it for printing, with no
 * list of its own on screen. Processing checks access, resolves the scope of centres, reads the
 * central database and replaces the local table. The print button is the visible sign of the
 * outcome: it appears when rows were stored and is hidden otherwise. Printing passes only the
 * report kind, so it must follow a processing that stored rows.
 */
#include "reports/Form_RVC_WIN.h"

#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "platform/ui/Twips.h"
#include "reports/CentrosReporte.h"
#include "reports/CuadresLocales.h"
#include "reports/Reportes.h"
#include "reports/VentanaReporte.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace ventana_reporte;

Form_RVC_WIN::Form_RVC_WIN(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_RVC_WIN"));
    setWindowTitle(QStringLiteral("Resumen de Ventas"));
    ui::setBackColor(this, ColoresReportes::Blanco);
    Frame_principal = marco(this, 120, 120, 6000, 2655);
    // Set after marco has returned, so this spelling, with a small p, is the name that holds.
    Frame_principal->setObjectName(QStringLiteral("Frame_principal"));
    Combo_grupo = combo(Frame_principal, QStringLiteral("Combo_grupo"), 120, 240, 2895, 345);
    // The indexes do not follow the order on screen: 2 is the centre's label, 0 and 1 belong to
    // the dates. Form_Load relies on 2 to hide the right one.
    Label1[2] = rotulo(Frame_principal, QStringLiteral("Label1_2"), QStringLiteral("HIPICO"), 720, 600, 1695, 255);
    DTPicker1 = fecha(Frame_principal, QStringLiteral("DTPicker1"), 720, 960, 1575, 375);
    Label1[0] = rotulo(Frame_principal, QStringLiteral("Label1_0"), QStringLiteral("DESDE"), 720, 1320, 1575, 255);
    DTPicker2 = fecha(Frame_principal, QStringLiteral("DTPicker2"), 720, 1680, 1575, 375);
    Label1[1] = rotulo(Frame_principal, QStringLiteral("Label1_1"), QStringLiteral("HASTA"), 720, 2040, 1575, 255);
    Command3 = boton(Frame_principal, QStringLiteral("Command3"), QStringLiteral("Procesar"), ColoresReportes::Amarillo,
                     3120, 240, 855, 2175);
    boton_Impresion = botonImpresion(Frame_principal, 4080, 240, 855, 2175);
    Command1 = botonSalir(Frame_principal, 5040, 240, 855, 2175);
    setFixedSize(ui::twipsToPixels(6195), ui::twipsToPixels(2880));

    conectarCentros(Combo_grupo, this, false);
    connect(Command3, &QPushButton::clicked, this, &Form_RVC_WIN::Command3_Click);
    connect(boton_Impresion, &QPushButton::clicked, this, &Form_RVC_WIN::boton_Impresion_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_RVC_WIN::Command1_Click);
}

void Form_RVC_WIN::Form_Load()
{
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    const bool gerente = nivel_usuario_actual == NivelUsuario::Gerente;
    Combo_grupo->setVisible(!gerente);
    Label1[2]->setVisible(!gerente);
    // rpt_diario may hold rows of an earlier session; hiding the button makes the user process
    // before printing.
    boton_Impresion->hide();
}

void Form_RVC_WIN::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    MarcoFijoCentrado(this);
}

void Form_RVC_WIN::Combo_grupo_GotFocus() { refrescarCentros(Combo_grupo, this); }

void Form_RVC_WIN::Command3_Click()
{
    // The window checks the level itself, however it was opened.
    if (!AccesoReportes(this))
        return;
    // Both dates are included in the range, so equal dates give one day. If desde is later than
    // hasta no row matches: the table is emptied and the not-found message appears.
    const QDate desde = DTPicker1->date();
    const QDate hasta = DTPicker2->date();
    // A "Gerente" has no box: his own centre, whatever it holds.
    const AlcanceCentros alcance =
        ResolverAlcance(UsoCentros::CuadreDiario, nivel_usuario_actual, id_ch_actual, EleccionDe(Combo_grupo));
    std::vector<FilaCuadreDiario> filas;
    try {
        filas = CalcularCuadreDiario(conexion_central, alcance, desde, hasta);
        // Runs for an empty result too, which clears the rows of the previous range.
        GuardarCuadreDiario(conexion_local, filas, desde, hasta);
    } catch (const std::exception& ex) {
        // After a failure the table may still hold another range than the one in the boxes, so it
        // must not be offered for printing.
        boton_Impresion->hide();
        mostrarError(this, ex);
        return;
    }
    boton_Impresion->setVisible(!filas.empty());
    if (filas.empty())
        noEncontrado(this);
}

void Form_RVC_WIN::boton_Impresion_Click() { PedirReporte(TipoReporte::Ventas); }

void Form_RVC_WIN::Command1_Click() { close(); }
