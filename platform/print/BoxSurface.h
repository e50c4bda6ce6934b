// A surface that draws filled boxes at positions in its own units: the page
// printer (twips), or a picture on screen or an image through a painter.
// Barcodes are drawn on it.
#pragma once

#include <QtGlobal>

class QPainter;

namespace print {

class BoxSurface {
public:
    virtual ~BoxSurface() = default;
    // Fills a box with its upper left corner at (x, y); the colour is
    // &H00BBGGRR, black by default. False when the surface cannot draw.
    virtual bool fillBox(double x, double y, double width, double height, quint32 bgrColor = 0) = 0;
};

// Boxes drawn with a painter, in the painter's own coordinates.
class PainterSurface : public BoxSurface {
public:
    explicit PainterSurface(QPainter* painter) : painter_(painter) {}
    bool fillBox(double x, double y, double width, double height, quint32 bgrColor = 0) override;

private:
    QPainter* painter_;
};

}  // namespace print
