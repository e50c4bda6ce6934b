/*
 * Lists the cancelled tickets of one day in one of two lists that share the same place, one per
 * kind of ticket. The constructor builds the controls, and Form_Load must run afterwards to set
 * the date and to show the centre box to the levels that may choose. Processing reads the option,
 * the date and the scope of centres, runs the query, and then shows and fills the list that
 * belongs to the option. The resize handler follows whichever list is in use.
 */
#include "reports/Form_BoletosEliminados.h"

#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SubWindow.h"
#include "platform/ui/Twips.h"
#include "reports/CentrosReporte.h"
#include "reports/Listados.h"
#include "reports/Reportes.h"
#include "reports/VentanaReporte.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace ventana_reporte;

Form_BoletosEliminados::Form_BoletosEliminados(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form_BoletosEliminados"));
    setWindowTitle(QStringLiteral("BOLETOS ELIMINADOS"));
    ui::setBackColor(this, ColoresReportes::Blanco);
    Frame_Principal = marco(this, 120, 120, 13200, 10215);
    const QStringList opciones{QStringLiteral("Directa"), QStringLiteral("Exoticas")};
    // The second button starts at 480 + 1800 = 2280 twips; the first ends at 480 + 1695 = 2175,
    // which leaves a gap of 105.
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(opciones[i], Frame_Principal);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
        ui::setForeColor(Option1[i], ColoresReportes::Blanco);
        // The caption is white on the frame; the mark keeps a dark colour
        // on its white circle, where a white one could not be seen.
        QPalette marca = Option1[i]->palette();
        marca.setColor(QPalette::Text, Qt::black);
        Option1[i]->setPalette(marca);
        ui::placeTwips(Option1[i], 480 + i * 1800, 360, 1695, 375);
    }
    // Both buttons have the same parent, so Qt keeps them exclusive and reading the first one is
    // enough to know the kind.
    Option1[0]->setChecked(true);
    // The box and its label stay hidden until Form_Load has looked at the user's level.
    Combo_grupo = combo(Frame_Principal, QStringLiteral("Combo_grupo"), 4080, 360, 3600, 345);
    Combo_grupo->hide();
    Label_H = rotulo(Frame_Principal, QStringLiteral("Label_H"), QStringLiteral("HÍPICO"), 4080, 720, 3600, 255);
    Label_H->hide();
    DTPicker1 = fecha(Frame_Principal, QStringLiteral("DTPicker1"), 7920, 360, 1695, 375);
    Label_Fecha = rotulo(Frame_Principal, QStringLiteral("Label1_0"), QStringLiteral("FECHA"), 7920, 720, 1695, 255);
    Boton_Procesar = boton(Frame_Principal, QStringLiteral("Boton_Procesar"), QStringLiteral("Procesar "),
                           ColoresReportes::Amarillo, 9960, 240, 1335, 1095);
    Command1 = botonSalir(Frame_Principal, 11520, 240, 1335, 1095);
    // Rows are added as they come from ListarBoletosEliminados, so these columns must keep the
    // order of its cells. Both lists have twelve columns, so a mix-up would not show in the count:
    // the third cell is CAB here and MONTO in the other list.
    ListView3 = lista(Frame_Principal, QStringLiteral("ListView3"), 120, 1920, 12960, 8175,
                      {{"HIPODROMO", 2500, Qt::AlignLeft}, {"CARRERA", 600, Qt::AlignHCenter},
                       {"CAB", 600, Qt::AlignHCenter}, {"WIN", 600, Qt::AlignRight}, {"PLACE", 600, Qt::AlignRight},
                       {"SHOW", 600, Qt::AlignRight}, {"TAQ", 1000, Qt::AlignRight}, {"HORA", 1200, Qt::AlignLeft},
                       {"Nº BOLETO", 1100, Qt::AlignLeft}, {"MOTIVO", 1440, Qt::AlignLeft},
                       {"HORA OP.", 1200, Qt::AlignLeft}, {"USUARIO", 1440, Qt::AlignLeft}});
    ListView3->hide();
    // Same rectangle as ListView3, so at most one of the two may be visible. It ends at 1920 +
    // 8175 = 10095, which is 120 twips above the frame's lower edge at 10215.
    ListView1 = lista(Frame_Principal, QStringLiteral("ListView1"), 120, 1920, 12960, 8175,
                      {{"HIPODROMO", 2500, Qt::AlignLeft}, {"CARRERA", 600, Qt::AlignHCenter},
                       {"MONTO", 600, Qt::AlignRight}, {"JUGADA", 600, Qt::AlignRight}, {"FACTOR", 600, Qt::AlignRight},
                       {"TAQ", 1000, Qt::AlignRight}, {"HORA", 1200, Qt::AlignLeft}, {"Nº BOLETO", 1100, Qt::AlignLeft},
                       {"MOTIVO", 1440, Qt::AlignLeft}, {"HORA OP.", 1200, Qt::AlignLeft}, {"CANT", 600, Qt::AlignLeft},
                       {"USUARIO", 1440, Qt::AlignLeft}});

    conectarCentros(Combo_grupo, this);
    connect(Boton_Procesar, &QPushButton::clicked, this, &Form_BoletosEliminados::Boton_Procesar_Click);
    connect(Command1, &QPushButton::clicked, this, &Form_BoletosEliminados::Command1_Click);
}

void Form_BoletosEliminados::Form_Load()
{
    DTPicker1->setDate(QDate::currentDate());
    CentrarFrame(Frame_Principal);
    // The box and its label go together; for the other levels ResolverAlcance still gets the
    // user's own centre through id_ch_actual.
    const bool conCentro = NivelDeReportes(nivel_usuario_actual);
    Combo_grupo->setVisible(conCentro);
    Label_H->setVisible(conCentro);
}

void Form_BoletosEliminados::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    // The flag belongs to the window, so showing it again does not maximise it a second time after
    // the user has restored its size.
    ui::maximizeSubWindowOnce(this, maximizada_);
}

void Form_BoletosEliminados::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // Both heights are adjusted, also that of the hidden list, so that switching the option needs
    // no new resize.
    ajustarAlto(this, Frame_Principal, 10215, ListView3);
    ajustarAlto(this, Frame_Principal, 10215, ListView1);
    // Before the first processing both lists are hidden and ListView3 is taken. isHidden tells
    // whether the list itself was hidden; isVisible would also be false while the window is not
    // yet on screen.
    ajustarAncho(this, Frame_Principal, 13200, ListView1->isHidden() ? ListView3 : ListView1, 12960);
}

void Form_BoletosEliminados::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Administradores);
    QWidget::closeEvent(ev);
}

void Form_BoletosEliminados::Combo_grupo_GotFocus() { refrescarCentros(Combo_grupo, this); }
void Form_BoletosEliminados::Limpiar_ListView3() { ListView3->removeRows(); }
void Form_BoletosEliminados::Limpiar_ListView1() { ListView1->removeRows(); }

// The query comes before any change to the lists, so that a database failure leaves the window
// showing its former result.
void Form_BoletosEliminados::Boton_Procesar_Click()
{
    const QDate dia = DTPicker1->date();
    // Read once, so the log queried and the list shown agree.
    const bool directa = Option1[0]->isChecked();
    const AlcanceCentros alcance = ResolverAlcance(UsoCentros::BoletosEliminados, nivel_usuario_actual, id_ch_actual,
                                                   EleccionDe(Combo_grupo));
    std::vector<QStringList> filas;
    try {
        filas = ListarBoletosEliminados(conexion_central, directa ? LogEliminados::Directa : LogEliminados::Exoticas,
                                        alcance, dia);
    } catch (const std::exception& e) {
        mostrarError(this, e);
        return;
    }
    ui::ListView* mostrada = directa ? ListView3 : ListView1;
    ListView3->setVisible(directa);
    ListView1->setVisible(!directa);
    // The other list keeps its old rows while hidden; they are removed when its option is next
    // processed.
    mostrada->removeRows();
    for (const QStringList& f : filas)
        mostrada->addRow(f);
    // A reason or a name longer than its column widens it.
    ajustarAncho(this, Frame_Principal, 13200, mostrada, 12960);
    // The empty list is already on screen when the message appears, so old rows are not taken for
    // the answer.
    if (filas.empty())
        noEncontrado(this);
}

void Form_BoletosEliminados::Command1_Click() { close(); }
