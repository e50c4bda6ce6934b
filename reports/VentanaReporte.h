// What the report windows share: the purple frame with its labels,
// boxes and buttons placed in twips, the centre box that refills on focus,
// and the not-found message.
#pragma once

#include "platform/db/Database.h"
#include "reports/CentrosReporte.h"

#include <exception>

#include <QString>

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;
namespace ui {
class ListView;
}

// The centre chosen in a report window's centre box: its text, and the key
// of the item chosen when the text is still that item's.
EleccionCentro EleccionDe(const QComboBox* combo);

// Refills the centre box when it gets the focus with CentrosDeReporte (one
// statement), each item carrying its id_ch, "TODOS" last. The box's text is
// emptied.
void LlenarCentros(QComboBox* combo, const db::ConnectionPtr& conexion, const QString& nivel, int id_ch_propio);

// Whether the logged-in level may use the balance windows (the levels of
// the menu "Reportes"); any other is told so (" Usted no posee acceso a
// esta parte del sistema") and gets nothing.
bool AccesoReportes(QWidget* parent);

namespace ventana_reporte {

QWidget* marco(QWidget* padre, int l, int t, int w, int h);
// A white label of the frame, centred, on the frame's colour.
QLabel* rotulo(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h,
               const QString& fuente = QStringLiteral("Times New Roman"), double puntos = 8.25);
QComboBox* combo(QWidget* padre, const QString& nombre, int l, int t, int w, int h);
QDateEdit* fecha(QWidget* padre, const QString& nombre, int l, int t, int w, int h);
QPushButton* boton(QWidget* padre, const QString& nombre, const QString& texto, quint32 fondo, int l, int t, int w,
                   int h);
// The picture buttons: "Salir" (Command1) and the print button
// (boton_Impresion), grey, with the toolkit's pictures.
QPushButton* botonSalir(QWidget* padre, int l, int t, int w, int h);
QPushButton* botonImpresion(QWidget* padre, int l, int t, int w, int h);
// A list in Verdana 6.75 with its columns (header, width in twips,
// alignment).
struct ColumnaLista {
    const char* encabezado;  // UTF-8
    int ancho;
    Qt::Alignment alineacion;
};
ui::ListView* lista(QWidget* padre, const QString& nombre, int l, int t, int w, int h,
                    const std::vector<ColumnaLista>& columnas);
// The centre box: refilled (LlenarCentros) and painted yellow when it gets
// the focus; white again when it loses it, unless told to stay yellow. A
// failed fill shows its error.
void conectarCentros(QComboBox* combo, QWidget* ventana, bool blancoAlSalir = true);
// What the box does when it gets the focus: yellow, refilled.
void refrescarCentros(QComboBox* combo, QWidget* ventana);
// A maximised list window smaller than its design (a 768-line screen):
// the frame keeps its design height where it fits and is shortened to the
// window otherwise, and the list ends just above the frame's bottom.
void ajustarAlto(QWidget* ventana, QWidget* marco, int altoMarcoTwips, QWidget* lista);
// After a listing: the list's columns as wide as their texts (never
// narrower than designed), and the list, with its frame, widened to show
// them all where the window has room; the frame stays centred. Beyond the
// window's width the list scrolls.
void ajustarAncho(QWidget* ventana, QWidget* marco, int anchoMarcoTwips, ui::ListView* lista, int anchoListaTwips);
// "No se encontro Ningun registro", titled " Busqueda ".
void noEncontrado(QWidget* ventana);
// A database failure, with its own text.
void mostrarError(QWidget* ventana, const QString& texto);
// The failure's own text (a database error's message) in the error box.
void mostrarError(QWidget* ventana, const std::exception& error);

}  // namespace ventana_reporte
