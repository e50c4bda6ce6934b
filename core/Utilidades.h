// Window centring and the workstation's network adapter address.
#pragma once

#include <QPoint>
#include <QString>

class QMdiSubWindow;
class QSize;
class QWidget;

// Position (twips) of a box w x h centred across a space W x H and a sixth
// of its own height above the vertical centre; "\" is integer division.
QPoint PosicionCentrada(int W, int H, int w, int h);

// Centres a window on the screen.
void CentrarForm(QWidget* ventana);
// Centres a frame inside the frame that contains it.
void CentrarEnContenedor(QWidget* marco, QWidget* contenedor);
// Centres a frame across the screen's width; its top stays. A frame inside
// a window is then kept centred across that window's width (never past its
// left edge), which stands for the screen in the main window's child area.
void CentrarFrame(QWidget* marco);
// Where a frame of size `marco` goes in a child area of size `area`
// (pixels): centred as CentrarForm centres on the screen, then moved inside
// the area where it would cross an edge (its top left corner stays inside
// when it is larger than the area).
QPoint PosicionEnArea(const QSize& area, const QSize& marco);
// A window of fixed size in the main window's child area: its frame gets a
// fixed border with a close button only (no minimise or maximise), its
// contents' size, and its place by PosicionEnArea, so it opens whole: the
// child area stands for the screen.
void FijarMarcoCentrado(QMdiSubWindow* marco);
// The same for a window inside such a frame, once its show is done. Called
// from the window's showEvent; a window outside a child area is left alone.
void MarcoFijoCentrado(QWidget* ventana);

// The address of the workstation's first physical network adapter (by
// interface name), "00:1A:2B:3C:4D:5E"; the empty text when there is none.
QString ObtenerMac();
// The same, read from another folder laid out as /sys/class/net (tests).
QString ObtenerMacDe(const QString& carpetaInterfaces);
