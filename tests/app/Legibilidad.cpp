#include "Legibilidad.h"

#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <QImage>
#include <QPixmap>

#include <map>

namespace legibilidad {

namespace {

QString nombre(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

QPalette::ColorGroup grupo(const QWidget* w) { return w->isEnabled() ? QPalette::Active : QPalette::Disabled; }

// The ground a control without a face of its own stands on: what its
// window shows under it (panels, frames, style sheets included), taken as
// the commonest colour of that spot drawn without the control.
QColor suelo(const QWidget* w, QWidget* ventana)
{
    if (w->autoFillBackground() || w == ventana)
        return w->palette().color(grupo(w), w->backgroundRole());
    auto* control = const_cast<QWidget*>(w);
    control->setVisible(false);
    const QImage img = ventana->grab(QRect(w->mapTo(ventana, QPoint(0, 0)), w->size())).toImage();
    control->setVisible(true);
    std::map<QRgb, int> cuenta;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++cuenta[img.pixel(x, y)];
    QRgb comun = qRgb(255, 255, 255);
    int mas = -1;
    for (const auto& [c, n] : cuenta)
        if (n > mas) {
            mas = n;
            comun = c;
        }
    return QColor::fromRgb(comun);
}

bool esCampo(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w);
}

// The caption of a control that shows one; empty otherwise.
QString rotulo(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->pixmap().isNull() ? l->text() : QString();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    return {};
}

// Where the caption's text is drawn in the control's coordinates.
QRect rectoTexto(const QWidget* w, const QString& texto)
{
    const QFontMetrics fm(w->font());
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        QRect c = l->contentsRect();
        const int m = l->margin();
        c.adjust(m, m, -m, -m);
        const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextShowMnemonic;
        // Where the text lands when laid out in a box wide enough for it.
        QRect amplio = c;
        if (!l->wordWrap())
            amplio.setWidth(std::max(c.width(), fm.horizontalAdvance(texto) + 1));
        QRect r = fm.boundingRect(amplio, flags, texto);
        if (!l->wordWrap() && r.width() > c.width()) {
            // Centred or right-aligned text spills on both sides or to the left.
            const int sobra = r.width() - c.width();
            if (l->alignment() & Qt::AlignHCenter)
                r.moveLeft(c.left() - sobra / 2);
            else if (l->alignment() & Qt::AlignRight)
                r.moveLeft(c.left() - sobra);
        }
        return r;
    }
    // A button's text, centred, with the style's margins on both sides; a
    // button that wraps its caption needs its lines' height.
    QRect c = w->rect();
    if (w->property("textoEnVariasLineas").toBool()) {
        const QRect area = c.adjusted(4, 4, -4, -4);
        QRect r = fm.boundingRect(QRect(area.x(), area.y(), area.width(), 10000),
                                  Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, texto);
        r.moveTop(area.center().y() - r.height() / 2);
        return r;
    }
    const int margen = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) / 2 +
                       w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    int ancho = fm.horizontalAdvance(QString(texto).remove(QLatin1Char('&')));
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const int indicador = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                              w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        return QRect(c.left() + indicador, c.center().y() - fm.height() / 2, ancho, fm.height());
    }
    ancho += 2 * margen;
    return QRect(c.center().x() - ancho / 2, c.center().y() - fm.height() / 2, ancho, fm.height());
}

bool dentro(const QRect& interior, const QRect& exterior)
{
    // A pixel of rounding is no fault.
    return exterior.adjusted(-1, -1, 1, 1).contains(interior);
}

}  // namespace

Colores ColoresDe(const QWidget* w, QWidget* ventana)
{
    const QPalette& p = w->palette();
    const QPalette::ColorGroup g = grupo(w);
    if (esCampo(w))
        return {p.color(g, QPalette::Text), p.color(g, QPalette::Base)};
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QPushButton*>(w) ||
        qobject_cast<const QHeaderView*>(w)) {
        return {p.color(g, QPalette::ButtonText), p.color(g, QPalette::Button)};
    }
    if (qobject_cast<const QToolButton*>(w))
        return {p.color(g, QPalette::ButtonText), suelo(w, ventana)};
    if (qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
        qobject_cast<const QGroupBox*>(w)) {
        return {p.color(g, w->foregroundRole()), suelo(w, ventana)};
    }
    return {};
}

QStringList Faltas(QWidget* ventana, double contrasteMinimo)
{
    QStringList faltas;
    const QRect marco = ventana->rect();
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || w->isWindow())
            continue;
        // Inside a toolbar or a list's own parts: the toolkit lays them out.
        if (qobject_cast<QToolBar*>(w->parentWidget()) || qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
            qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            continue;
        const QString n = nombre(w);
        const QRect enVentana(w->mapTo(ventana, QPoint(0, 0)), w->size());
        if (!dentro(enVentana, marco))
            faltas << QStringLiteral("%1 lies outside the window (%2,%3 %4x%5 in %6x%7)")
                          .arg(n)
                          .arg(enVentana.x())
                          .arg(enVentana.y())
                          .arg(enVentana.width())
                          .arg(enVentana.height())
                          .arg(marco.width())
                          .arg(marco.height());

        const Colores c = ColoresDe(w, ventana);
        const QString texto = rotulo(w);
        const bool conTexto = !texto.trimmed().isEmpty() || esCampo(w) || qobject_cast<QComboBox*>(w);
        if (c.texto.isValid() && conTexto) {
            const double k = ui::contrast(c.texto, c.fondo);
            if (k < contrasteMinimo)
                faltas << QStringLiteral("%1: text %2 on %3, contrast %4")
                              .arg(n, c.texto.name(), c.fondo.name())
                              .arg(k, 0, 'f', 2);
        }
        if (texto.trimmed().isEmpty())
            continue;
        if (qobject_cast<QToolButton*>(w))
            continue;
        const QRect r = rectoTexto(w, texto);
        if (!dentro(r, w->rect())) {
            faltas << QStringLiteral("%1: \"%2\" needs %3x%4, the control is %5x%6")
                          .arg(n, texto)
                          .arg(r.width())
                          .arg(r.height())
                          .arg(w->width())
                          .arg(w->height());
            continue;
        }
        // No field, list or button of the same parent covers the text.
        const QRect rTexto(w->mapToParent(r.topLeft()), r.size());
        if (!w->parentWidget())
            continue;
        const QList<QWidget*> hermanos = w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        const int propio = hermanos.indexOf(w);
        for (int i = propio + 1; i < hermanos.size(); ++i) {
            QWidget* h = hermanos[i];
            if (!h->isVisibleTo(ventana) || qobject_cast<QLabel*>(h) ||
                !(esCampo(h) || qobject_cast<QComboBox*>(h) || qobject_cast<QAbstractButton*>(h)))
                continue;
            if (h->geometry().intersects(rTexto.adjusted(1, 1, -1, -1)))
                faltas << QStringLiteral("%1: \"%2\" is covered by %3").arg(n, texto, nombre(h));
        }
    }
    // Grids: every header caption and every cell's text within its column.
    for (QTableView* t : ventana->findChildren<QTableView*>()) {
        if (!t->isVisibleTo(ventana) || !t->model())
            continue;
        const QFontMetrics fm(t->font());
        const QFontMetrics fh(t->horizontalHeader()->font());
        // The style's text margin on both sides, and the grid line a cell
        // gives up to its neighbour.
        const int relleno = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1) +
                            (t->showGrid() ? 1 : 0);
        const int margenCabecera = 2 * t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, t);
        for (int col = 0; col < t->model()->columnCount(); ++col) {
            if (t->isColumnHidden(col) || t->columnWidth(col) <= 1)
                continue;
            const int ancho = t->columnWidth(col);
            const QString cab = t->model()->headerData(col, Qt::Horizontal).toString();
            if (fh.horizontalAdvance(cab) + margenCabecera > ancho)
                faltas << QStringLiteral("%1: header \"%2\" needs %3, the column is %4")
                              .arg(nombre(t), cab)
                              .arg(fh.horizontalAdvance(cab) + margenCabecera)
                              .arg(ancho);
            for (int row = 0; row < t->model()->rowCount(); ++row) {
                const QString s = t->model()->index(row, col).data().toString();
                if (fm.horizontalAdvance(s) + relleno > ancho) {
                    faltas << QStringLiteral("%1: cell \"%2\" needs %3, the column is %4")
                                  .arg(nombre(t), s)
                                  .arg(fm.horizontalAdvance(s) + relleno)
                                  .arg(ancho);
                    break;
                }
            }
        }
    }
    return faltas;
}

}  // namespace legibilidad
