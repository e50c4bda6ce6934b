/*
 * Provides the parts the report windows are assembled from: the centre combo, the access check,
 * the styled controls, the resizing and the message boxes. The builders take positions in twips
 * and give each control its object name, font and colours. The centre combo is refilled from the
 * central database whenever it gains focus, and EleccionDe later reads what was picked or typed.
 * The sizing helpers work on controls already placed, since they take their margins from the
 * current positions.
 */
#include "reports/VentanaReporte.h"

#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "reports/CentrosReporte.h"
#include "reports/Reportes.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

EleccionCentro EleccionDe(const QComboBox* combo)
{
    EleccionCentro e{combo->currentText(), std::nullopt};
    const int i = combo->currentIndex();
    if (i >= 0 && combo->itemText(i) == e.texto && combo->itemData(i).isValid())
        e.id_ch = combo->itemData(i).toInt();
    return e;
}

void LlenarCentros(QComboBox* combo, const db::ConnectionPtr& conexion, const QString& nivel, int id_ch_propio)
{
    combo->clear();
    combo->setEditText(QString());
    for (const CentroReporte& c : CentrosDeReporte(conexion, nivel, id_ch_propio))
        combo->addItem(c.ch, c.id_ch);
    combo->addItem(TextosReportes::Todos);
    // Adding the first item to an empty combo selects it, so the selection and the text are
    // cleared again after filling; without this the first centre would look chosen.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

bool AccesoReportes(QWidget* parent)
{
    // Says the refusal itself, so a caller only has to stop when it gets false.
    if (NivelDeReportes(nivel_usuario_actual))
        return true;
    ui::msgBox(TextosReportes::SinAcceso, ui::Buttons::Ok, ui::Icon::Critical, QString(), parent);
    return false;
}

namespace ventana_reporte {

QWidget* marco(QWidget* padre, int l, int t, int w, int h)
{
    // The frame's children are placed relative to it, so moving the frame later carries them
    // along.
    auto* m = new QWidget(padre);
    m->setObjectName(QStringLiteral("Frame_Principal"));
    ui::placeTwips(m, l, t, w, h);
    ui::setBackColor(m, ColoresReportes::Marco);
    return m;
}

QLabel* rotulo(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h,
               const QString& fuente, double puntos)
{
    auto* r = new QLabel(texto, padre);
    r->setObjectName(nombre);
    r->setAlignment(Qt::AlignCenter);
    r->setFont(ui::designFont(fuente, puntos, true));
    ui::setForeColor(r, ColoresReportes::Blanco);
    ui::placeTwips(r, l, t, w, h);
    return r;
}

QComboBox* combo(QWidget* padre, const QString& nombre, int l, int t, int w, int h)
{
    auto* c = ui::editableCombo(padre, nombre);
    c->setFont(ui::designFont(QStringLiteral("Times New Roman"), 9.75, true));
    ui::placeTwips(c, l, t, w, h);
    return c;
}

QDateEdit* fecha(QWidget* padre, const QString& nombre, int l, int t, int w, int h)
{
    // Starts at today's date by this computer's clock.
    auto* d = new QDateEdit(QDate::currentDate(), padre);
    d->setObjectName(nombre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    ui::placeTwips(d, l, t, w, h);
    return d;
}

QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, quint32 fondo, int l, int t, int w,
                   int h)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    ui::setBackColor(b, fondo);
    ui::placeTwips(b, l, t, w, h);
    return b;
}

QPushButton* botonSalir(QWidget* padre, int l, int t, int w, int h)
{
    QPushButton* b = boton(padre, QStringLiteral("Command1"), QString(), ColoresReportes::Gris, l, t, w, h);
    b->setIcon(b->style()->standardIcon(QStyle::SP_DialogCloseButton));
    b->setToolTip(QStringLiteral("Salir"));
    return b;
}

QPushButton* botonImpresion(QWidget* padre, int l, int t, int w, int h)
{
    QPushButton* b = boton(padre, QStringLiteral("boton_Impresion"), QString(), ColoresReportes::Gris, l, t, w, h);
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    b->setToolTip(QStringLiteral("Imprimir"));
    // Created hidden; the window that uses it has to show it once there is something to print.
    b->hide();
    return b;
}

ui::ListView* lista(QWidget* padre, const QString& nombre, int l, int t, int w, int h,
                    const std::vector<ColumnaLista>& columnas)
{
    auto* v = new ui::ListView(padre);
    v->setObjectName(nombre);
    v->setFont(ui::designFont(QStringLiteral("Verdana"), 6.75));
    ui::placeTwips(v, l, t, w, h);
    for (const ColumnaLista& c : columnas)
        v->addColumn(QString::fromUtf8(c.encabezado), c.ancho, c.alineacion);
    return v;
}

// Filling on focus means a centre added meanwhile appears in the list, but also that coming back
// to the combo drops the earlier choice. With blancoAlSalir false the yellow of the focused state
// stays after leaving.
void conectarCentros(QComboBox* combo, QWidget* ventana, bool blancoAlSalir)
{
    ui::onFocusChange(
        combo,
        [combo, ventana] { refrescarCentros(combo, ventana); },
        [combo, blancoAlSalir] {
            if (blancoAlSalir)
                ui::setBackColor(combo, ColoresReportes::Blanco);
        });
}

void ajustarAlto(QWidget* ventana, QWidget* marco, int altoMarcoTwips, QWidget* lista)
{
    // The frame takes its design height or what the window leaves with an equal gap above and
    // below. For a design of 600 pixels, a window of 500 and a frame at y 10, alto is 480. With
    // the list at y 100 and a bottom margin of 8, the list gets 372. The floors of 40 keep a strip
    // of list in a very low window.
    const int alto = std::min(ui::twipsToPixels(altoMarcoTwips), ventana->height() - 2 * marco->y());
    marco->resize(marco->width(), std::max(alto, lista->y() + 40));
    lista->resize(lista->width(), std::max(40, marco->height() - lista->y() - ui::twipsToPixels(120)));
}

void ajustarAncho(QWidget* ventana, QWidget* marco, int anchoMarcoTwips, ui::ListView* lista, int anchoListaTwips)
{
    // Has to come first, because columnsWidth below is meant to measure the fitted columns.
    lista->fitColumnsToContents();
    // Room for a vertical scroll bar, so that a long list cuts no column.
    const int necesario =
        lista->columnsWidth() + 2 * lista->frameWidth() + lista->verticalScrollBar()->sizeHint().width();
    // The list's margin in the frame, kept on both sides of the list and of
    // the frame in the window.
    const int margen = lista->x();
    const int cabe = ventana->width() - 4 * margen;
    // The list grows with its content up to what the window holds, but never below its design
    // width. With a margin of 10, a window of 1000 and 1200 needed, cabe is 960; the list gets 960
    // and the frame 980 if its design is no wider, and the frame is moved to x 10.
    const int ancho = std::max(ui::twipsToPixels(anchoListaTwips), std::min(necesario, cabe));
    lista->resize(ancho, lista->height());
    marco->resize(std::max(ui::twipsToPixels(anchoMarcoTwips), ancho + 2 * margen), marco->height());
    // A frame wider than the window would get a negative x; zero keeps its left edge in view.
    marco->move(std::max(0, (ventana->width() - marco->width()) / 2), marco->y());
}

void refrescarCentros(QComboBox* combo, QWidget* ventana)
{
    ui::setBackColor(combo, ColoresReportes::Amarillo);
    // Runs inside a focus callback, so a database failure is shown here and not thrown into Qt's
    // event handling.
    try {
        LlenarCentros(combo, conexion_central, nivel_usuario_actual, id_ch_actual);
    } catch (const std::exception& e) {
        mostrarError(ventana, e);
    }
}

void noEncontrado(QWidget* ventana)
{
    ui::msgBox(TextosReportes::NoEncontrado, ui::Buttons::Ok, ui::Icon::Information, TextosReportes::TituloBusqueda,
               ventana);
}

void mostrarError(QWidget* ventana, const QString& texto)
{
    ui::msgBox(texto, ui::Buttons::Ok, ui::Icon::Critical, QString(), ventana);
}

void mostrarError(QWidget* ventana, const std::exception& error)
{
    // Only turns the exception into text; the other overload shows the box, so both kinds of error
    // look the same.
    mostrarError(ventana, db::errorText(error));
}

}  // namespace ventana_reporte
