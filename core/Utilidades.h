// Window centring and the workstation's network adapter address.
#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// Position (twips) of a box w x h centred across a space W x H and a sixth
// of its own height above the vertical centre; "\" is integer division.
QPoint PosicionCentrada(int W, int H, int w, int h);

// Centres a window on the screen.
void CentrarForm(QWidget* ventana);
// Centres a frame inside the frame that contains it.
void CentrarEnContenedor(QWidget* marco, QWidget* contenedor);
// Centres a frame across the screen's width; its top stays.
void CentrarFrame(QWidget* marco);
// For a window of fixed size shown in the main window's child area: its
// frame there gets a fixed border with a close button only (no minimise or
// maximise) and is centred on the screen as CentrarForm does. Called from
// the window's showEvent; a window outside a child area is left alone.
void MarcoFijoCentrado(QWidget* ventana);

// The address of the workstation's first physical network adapter (by
// interface name), "00:1A:2B:3C:4D:5E"; the empty text when there is none.
QString ObtenerMac();
// The same, read from another folder laid out as /sys/class/net (tests).
QString ObtenerMacDe(const QString& carpetaInterfaces);
