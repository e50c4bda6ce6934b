// What the game frames of the sales window (exotics and picks) share: the
// controls they add inside the shell's frames, and the box, quantity and
// price moves their handlers make.
#pragma once

#include "core/Monto.h"
#include "sales/ContextoVenta.h"
#include "sales_exotic/VentaExotica.h"

#include <QString>
#include <QTime>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace marcos {

// A white label in the window's font, and a centred text box in it.
QLabel* Etiqueta(QWidget* padre, const QString& texto, int l, int t, int w, int h);
QLineEdit* Caja(QWidget* padre, const QString& nombre, const QString& texto, int l, int t, int w, int h);

// A box's colour after its value changed: yellow when ticked, light grey
// when not.
void ColorCasilla(QCheckBox* casilla);
// Unticks every box of the columns (each change runs the box's reaction),
// then turns the enabled ones light grey; locked boxes keep their colour.
void DesmarcarColumnas(const std::vector<ColumnaCasillas*>& columnas);
// The quantity box's "+" (mas) or "-": the new number when it changes.
void CambiarCantidad(QLineEdit* cantidad, bool mas);
// After a sale: the quantity back to 1 and the first price of the frame
// (Label_Factor(etiqueta)) chosen again.
void PrimerPrecio(ContextoJuego& contexto, QLineEdit* cantidad, int etiqueta);

// What a sale button does with the sale's outcome: a refusal's or a
// failure's message (nothing changes), or for a stored ticket the window's
// values of the ticket (through the frame's context), its printout when the workstation prints tickets
// (`carrera` as the frame read it, `hora` the time printed), the frame's
// reset whatever the printer did, and the printer's failure. A ticket whose
// storing could not be confirmed resets the frame and says so. True when
// sold.
bool AtenderVenta(ContextoJuego& contexto, const exoticas::VentaHechaExotica& venta, int carrera, const QTime& hora,
                  const std::function<void()>& reiniciar);

}  // namespace marcos
