#include "Legibilidad.h"

#include "platform/ui/ModalBox.h"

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

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QListView>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTextLayout>
#include <QTreeView>

#include <QImage>
#include <QPixmap>

#include <array>
#include <map>
#include <optional>
#include <set>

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
    // A caption of several lines: its widest line, its lines' height.
    int alto = fm.height();
    if (texto.contains(QLatin1Char('\n'))) {
        const QRect lineas = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignHCenter, QString(texto).remove(QLatin1Char('&')));
        ancho = lineas.width();
        alto = lineas.height();
    }
    ancho += 2 * margen;
    return QRect(c.center().x() - ancho / 2, c.center().y() - alto / 2, ancho, alto);
}

bool dentro(const QRect& interior, const QRect& exterior)
{
    // A pixel of rounding is no fault.
    return exterior.adjusted(-1, -1, 1, 1).contains(interior);
}


// ------------------------------------------------------------ the window as painted

// A part of a control that the toolkit lays out and paints (a list's
// scroll bars, a box's line, a toolbar's buttons, a tab bar's arrows).
bool interno(const QWidget* w, const QWidget* ventana)
{
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QComboBox*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QToolBar*>(p) ||
            qobject_cast<const QTabBar*>(p) || qobject_cast<const QTextEdit*>(p) ||
            qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QMenuBar*>(p) ||
            qobject_cast<const QCalendarWidget*>(p))
            return true;
    return false;
}

// Whether `w` lies in a window of its own inside `ventana` (a box shown
// over it, checked on its own): it is no part of the window's painting.
bool enOtraVentana(const QWidget* w, const QWidget* ventana)
{
    for (const QWidget* p = w; p && p != ventana; p = p->parentWidget())
        if (p->isWindow())
            return true;
    return false;
}

// What a user reads or works with: a caption or picture, a button, a field,
// a list.
bool esControl(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || esCampo(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

bool ancestro(const QWidget* a, const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == a)
            return true;
    return false;
}

// Whether `a` is painted after `b`, so lies over it: the later of the two
// branches under their nearest common container (a container's children
// after the container).
bool encima(const QWidget* a, const QWidget* b)
{
    QList<const QObject*> ca, cb;
    for (const QObject* p = a; p; p = p->parent())
        ca.prepend(p);
    for (const QObject* p = b; p; p = p->parent())
        cb.prepend(p);
    qsizetype i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == 0)
        return false;
    if (i >= ca.size() || i >= cb.size())
        return ca.size() > cb.size();
    const QObjectList& hijos = ca[i - 1]->children();
    return hijos.indexOf(const_cast<QObject*>(ca[i])) > hijos.indexOf(const_cast<QObject*>(cb[i]));
}

// The branch of `w` right under the container it shares with `otro`.
const QWidget* rama(const QWidget* w, const QWidget* otro)
{
    const QWidget* r = w;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (p == otro || ancestro(p, otro))
            return r;
        r = p;
    }
    return r;
}

// What each widget paints by itself (its background and its own paint, no
// children), kept for one look at the window.
class Pintura {
public:
    // The share of `r` (window coordinates) that `w` paints opaque.
    double cubre(const QWidget* w, const QRect& r, const QWidget* ventana)
    {
        auto it = propia_.find(w);
        if (it == propia_.end()) {
            QImage img(w->size(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            const_cast<QWidget*>(w)->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
            it = propia_.emplace(w, img).first;
        }
        const QRect local = r.translated(-w->mapTo(ventana, QPoint(0, 0))).intersected(w->rect());
        if (r.isEmpty())
            return 0;
        int opacos = 0;
        for (int y = local.top(); y <= local.bottom(); ++y)
            for (int x = local.left(); x <= local.right(); ++x)
                if (qAlpha(it->second.pixel(x, y)) == 255)
                    ++opacos;
        return double(opacos) / (double(r.width()) * r.height());
    }

private:
    std::map<const QWidget*, QImage> propia_;
};

int area(const QRegion& r)
{
    int a = 0;
    for (const QRect& x : r)
        a += x.width() * x.height();
    return a;
}

// The commonest colour of the pixels of `zona` (window coordinates) but
// those of `salvo`, counted in steps of 16 per channel so that a style's
// gradient counts as one colour; the mean of that step's pixels.
QColor comun(const QImage& img, const QRegion& zona, const QRect& salvo = {})
{
    std::map<QRgb, std::pair<int, std::array<int, 3>>> cuenta;
    for (const QRect& r : zona)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                if (salvo.contains(x, y))
                    continue;
                const QRgb px = img.pixel(x, y);
                auto& [n, suma] = cuenta[qRgb(qRed(px) >> 4, qGreen(px) >> 4, qBlue(px) >> 4)];
                ++n;
                suma[0] += qRed(px);
                suma[1] += qGreen(px);
                suma[2] += qBlue(px);
            }
    QColor c(Qt::white);
    int mas = -1;
    for (const auto& [k, v] : cuenta)
        if (v.first > mas) {
            mas = v.first;
            c = QColor(v.second[0] / v.first, v.second[1] / v.first, v.second[2] / v.first);
        }
    return c;
}

int distancia(QRgb a, const QColor& b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

struct Pieza {
    QWidget* w;
    QRect enVentana;  // whole, in window coordinates
    QRect visible;    // what its containers leave of it
    bool control;
};

// The contrast of a caption on the pixels painted in `r` (window
// coordinates): the commonest colour there is the ground; the text is the
// control's own text colour when its pixels are there, else the pixel that
// stands out most.
std::pair<double, std::pair<QColor, QColor>> contrastePintado(const QImage& foto, const QRect& r, const QRect& control,
                                                               const QColor& propio)
{
    // The ground: around the text within the control, else under it.
    const QRegion alrededor = QRegion(control) - QRegion(r);
    const QColor suelo = area(alrededor) >= 20 ? comun(foto, alrededor) : comun(foto, QRegion(r));
    const int cerca = propio.isValid() ? std::max(24, distancia(suelo.rgb(), propio) / 3) : 0;
    bool hayPropio = false;
    double pico = 1;
    QColor texto = suelo;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb px = foto.pixel(x, y);
            if (propio.isValid() && distancia(px, propio) <= cerca)
                hayPropio = true;
            const double k = ui::contrast(QColor::fromRgb(px), suelo);
            if (k > pico) {
                pico = k;
                texto = QColor::fromRgb(px);
            }
        }
    if (hayPropio)
        return {ui::contrast(propio, suelo), {propio, suelo}};
    return {pico, {texto, suelo}};
}

// How a ticked box's mark stands out of its box: the indicator drawn ticked
// and unticked by the control's own style over what is painted there; the
// most contrast between the two at any pixel they differ. 0 when the style
// draws no indicator.
double contrasteMarca(QAbstractButton* b, const QImage& foto, const QPoint& origen)
{
    const bool radio = qobject_cast<QRadioButton*>(b);
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
    if (opt.rect.isEmpty())
        return 0;
    const QImage fondo = foto.copy(QRect(origen, b->size())).convertToFormat(QImage::Format_ARGB32);
    auto dibujar = [&](QStyle::State estado) {
        QImage img = fondo;
        QStyleOptionButton o = opt;
        o.state = (o.state & ~(QStyle::State_On | QStyle::State_Off)) | estado;
        QPainter p(&img);
        b->style()->drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &o, &p, b);
        return img;
    };
    const QImage si = dibujar(QStyle::State_On), no = dibujar(QStyle::State_Off);
    double mas = 0;
    const QRect r = opt.rect.intersected(QRect(QPoint(0, 0), fondo.size()));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (si.pixel(x, y) != no.pixel(x, y))
                mas = std::max(mas, ui::contrast(QColor::fromRgb(si.pixel(x, y)), QColor::fromRgb(no.pixel(x, y))));
    return mas;
}

// Heads and cells of a list (a grid or a list in report view): inside the
// list's view and within their columns.
void faltasLista(QAbstractItemView* v, QStringList& faltas)
{
    auto* m = v->model();
    if (!m)
        return;
    const QFontMetrics fm(v->font());
    const int vista = v->viewport()->width();
    QHeaderView* cabecera = nullptr;
    if (auto* t = qobject_cast<QTableView*>(v))
        cabecera = t->horizontalHeader();
    else if (auto* t = qobject_cast<QTreeView*>(v))
        cabecera = t->isHeaderHidden() ? nullptr : t->header();
    if (!cabecera) {
        if (qobject_cast<QListView*>(v))
            for (int row = 0; row < m->rowCount(); ++row) {
                const QString s = m->index(row, 0).data().toString();
                if (fm.horizontalAdvance(s) + 6 > vista) {
                    faltas << QStringLiteral("%1: line \"%2\" needs %3, the list shows %4")
                                  .arg(nombre(v), s)
                                  .arg(fm.horizontalAdvance(s) + 6)
                                  .arg(vista);
                    break;
                }
            }
        return;
    }
    if (qobject_cast<QTableView*>(v))
        return;  // grids: their heads and cells are checked with the window's grids
    const QFontMetrics fh(cabecera->font());
    const int margen = 2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    for (int col = 0; col < m->columnCount(); ++col) {
        if (cabecera->isSectionHidden(col) || cabecera->sectionSize(col) <= 1)
            continue;
        const QString cab = m->headerData(col, Qt::Horizontal).toString();
        const int ancho = cabecera->sectionSize(col);
        if (fh.horizontalAdvance(cab) + margen > ancho)
            faltas << QStringLiteral("%1: head \"%2\" needs %3, the column is %4")
                          .arg(nombre(v), cab)
                          .arg(fh.horizontalAdvance(cab) + margen)
                          .arg(ancho);
        for (int row = 0; row < m->rowCount(); ++row) {
            const QString s = m->index(row, col).data().toString();
            const int sangria = col == 0 ? qobject_cast<QTreeView*>(v)->indentation() *
                                               (qobject_cast<QTreeView*>(v)->rootIsDecorated() ? 1 : 0)
                                         : 0;
            if (fm.horizontalAdvance(s) + 8 + sangria > ancho) {
                faltas << QStringLiteral("%1: cell \"%2\" of \"%3\" needs %4, the column is %5")
                              .arg(nombre(v), s, cab)
                              .arg(fm.horizontalAdvance(s) + 8 + sangria)
                              .arg(ancho);
                break;
            }
        }
    }
}

// What a column's head and cells need.
int anchoNecesario(QAbstractItemView* v, QHeaderView* cabecera, int col)
{
    const QFontMetrics fm(v->font());
    int n = QFontMetrics(cabecera->font()).horizontalAdvance(v->model()->headerData(col, Qt::Horizontal).toString()) +
            2 * v->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecera);
    for (int row = 0; row < v->model()->rowCount(); ++row)
        n = std::max(n, fm.horizontalAdvance(v->model()->index(row, col).data().toString()) + 8);
    return n;
}

// A list's head, none when it shows none.
QHeaderView* cabeceraDe(QAbstractItemView* v)
{
    if (auto* t = qobject_cast<QTableView*>(v))
        return t->horizontalHeader();
    if (auto* t = qobject_cast<QTreeView*>(v))
        return t->isHeaderHidden() ? nullptr : t->header();
    return nullptr;
}

// The heads of the columns that end beyond a list's view.
QStringList columnasFuera(QAbstractItemView* v, QHeaderView* cabecera)
{
    QStringList fuera;
    const int vista = v->viewport()->width();
    for (int col = 0; col < v->model()->columnCount(); ++col)
        if (!cabecera->isSectionHidden(col) && cabecera->sectionSize(col) > 1 &&
            cabecera->sectionPosition(col) + cabecera->sectionSize(col) > vista + 1)
            fuera << v->model()->headerData(col, Qt::Horizontal).toString();
    return fuera;
}

// Columns pushed out of a list's view by a column far wider than its head
// and cells need.
void faltasColumnasEnVista(QAbstractItemView* v, QStringList& faltas)
{
    QHeaderView* cabecera = cabeceraDe(v);
    if (!cabecera || !v->model())
        return;
    const QStringList fuera = columnasFuera(v, cabecera);
    QString ancha;
    for (int col = 0; col < v->model()->columnCount(); ++col) {
        if (cabecera->isSectionHidden(col) || cabecera->sectionSize(col) <= 1)
            continue;
        const QString cab = v->model()->headerData(col, Qt::Horizontal).toString();
        if (fuera.contains(cab))
            continue;
        if (const int n = anchoNecesario(v, cabecera, col); cabecera->sectionSize(col) > 2 * n + 40)
            ancha = QStringLiteral("\"%1\" is %2 wide for %3").arg(cab).arg(cabecera->sectionSize(col)).arg(n);
    }
    if (!fuera.isEmpty() && !ancha.isEmpty())
        faltas << QStringLiteral("%1: column %2, so %3 leave the list's view").arg(nombre(v), ancha, fuera.join(QStringLiteral(", ")));
}

// The text a field or a closed list box shows, and the room it has.
void faltasCampo(QWidget* w, QStringList& faltas)
{
    QString texto;
    int sitio = 0;
    QFont fuente = w->font();
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->echoMode() != QLineEdit::Normal)
            return;
        texto = e->text();
        const QMargins m = e->textMargins();
        sitio = e->contentsRect().width() - m.left() - m.right() - 4 -
                2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) * (e->hasFrame() ? 1 : 0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        texto = c->currentText();
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        sitio = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
        if (c->isEditable() && c->lineEdit())
            fuente = c->lineEdit()->font();
    } else {
        return;
    }
    const int necesita = QFontMetrics(fuente).horizontalAdvance(texto);
    if (!texto.isEmpty() && necesita > sitio)
        faltas << QStringLiteral("%1: text \"%2\" needs %3, the box shows %4").arg(nombre(w), texto).arg(necesita).arg(sitio);
}

// The size a grid's cell text takes wrapped on word boundaries into lines
// `ancho` wide, as the grid's items lay it out.
QSize envuelto(const QFont& fuente, const QString& texto, int ancho)
{
    QTextLayout capa(texto, fuente);
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WordWrap);
    capa.setTextOption(opcion);
    qreal alto = 0, mayor = 0;
    capa.beginLayout();
    for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
        linea.setLineWidth(ancho);
        linea.setPosition(QPointF(0, alto));
        alto += linea.height();
        mayor = std::max(mayor, linea.naturalTextWidth());
    }
    capa.endLayout();
    return {int(std::ceil(mayor)), int(std::ceil(alto))};
}

// `tapados` (when given) receives the controls an opaque frame shown over
// them hides, wholly or in part.
QStringList pintadas(QWidget* ventana, double contrasteMinimo, const std::set<const QWidget*>& yaContados,
                     std::set<const QWidget*>* tapados = nullptr)
{
    QStringList faltas;
    const QImage foto = ventana->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect todo = ventana->rect();
    std::vector<Pieza> piezas;
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || enOtraVentana(w, ventana) || interno(w, ventana) || qobject_cast<QScrollBar*>(w))
            continue;
        const QRect r(w->mapTo(ventana, QPoint(0, 0)), w->size());
        QRect vis = r;
        const QWidget* corta = nullptr;
        const QWidget* fuera = nullptr;
        for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
            const QRect rp(p->mapTo(ventana, QPoint(0, 0)), p->size());
            if (!corta && !rp.adjusted(-1, -1, 1, 1).contains(vis) && !vis.intersected(rp).isEmpty())
                corta = p;
            if (!fuera && !vis.isEmpty() && vis.intersected(rp).isEmpty())
                fuera = p;
            vis = vis.intersected(rp);
        }
        vis = vis.intersected(todo);
        const bool control = esControl(w);
        // A control its container leaves wholly out of sight.
        if (control && fuera)
            faltas << QStringLiteral("%1 lies outside %2, out of sight").arg(nombre(w), nombre(fuera));
        if (vis.isEmpty())
            continue;
        if (control && corta)
            faltas << QStringLiteral("%1 is cut by %2 (%3x%4 of %5x%6 in sight)")
                          .arg(nombre(w), nombre(corta))
                          .arg(vis.width())
                          .arg(vis.height())
                          .arg(r.width())
                          .arg(r.height());
        piezas.push_back({w, r, vis, control});
    }

    Pintura pintura;
    std::map<const QWidget*, QRegion> oculto;
    std::map<QString, QStringList> cortados;  // frame(s) over them: controls partly hidden
    for (const Pieza& u : piezas) {
        if (!u.control)
            continue;
        const QRect ru = u.visible.adjusted(1, 1, -1, -1);
        QRegion tapado;
        QStringList tapan;
        std::vector<std::pair<const Pieza*, QRect>> sobre;
        for (const Pieza& f : piezas) {
            if (f.w == u.w || ancestro(f.w, u.w) || ancestro(u.w, f.w))
                continue;
            // A few pixels of a design's rounding are no overlap.
            const QRect i = f.visible.intersected(ru);
            if (i.width() < 4 || i.height() < 4 || !encima(f.w, u.w))
                continue;
            if (!f.control) {
                if (pintura.cubre(f.w, i, ventana) >= 0.97) {
                    tapado += i;
                    if (!tapan.contains(nombre(f.w)))
                        tapan << nombre(f.w);
                }
            } else {
                sobre.emplace_back(&f, i);
            }
        }
        oculto[u.w] = tapado;
        if (tapados && !tapado.isEmpty())
            tapados->insert(u.w);
        // Measured within the same pixel of rounding as the cover.
        const int total = ru.width() * ru.height();
        const int sinTapar = area(QRegion(ru) - tapado);
        // A modal box leaves the board beneath it whole: what it covers in
        // part shows beside it, still and taking no input until it closes.
        if (!tapado.isEmpty() && sinTapar > 2 * std::max(u.visible.width(), u.visible.height()) && sinTapar < total &&
            !ui::blockedByModalBox(u.w))
            cortados[tapan.join(QStringLiteral(", "))] << nombre(u.w);
        for (const auto& [f, i] : sobre) {
            if (area(QRegion(i) - tapado) <= std::max(i.width(), i.height()))
                continue;
            // The frame the upper control was shown with, when it is not the
            // lower one's: it lets what it covers show through.
            const QWidget* marco = rama(f->w, u.w);
            faltas << (marco != f->w ? QStringLiteral("%1 (of %2) lies over %3: %2 does not hide what it covers")
                                           .arg(nombre(f->w), nombre(marco), nombre(u.w))
                                     : QStringLiteral("%1 lies over %2").arg(nombre(f->w), nombre(u.w)));
        }
    }

    // A frame shown over others hides whole controls or none.
    for (const auto& [marcos, controles] : cortados)
        faltas << QStringLiteral("%1 hides part of %2: the rest shows beside it").arg(marcos, controles.join(QStringLiteral(", ")));

    for (const Pieza& u : piezas) {
        if (!u.control)
            continue;
        QWidget* w = u.w;
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            faltasLista(v, faltas);
            faltasColumnasEnVista(v, faltas);
            continue;
        }
        faltasCampo(w, faltas);
        if (auto* fecha = qobject_cast<QDateEdit*>(w)) {
            if (fecha->locale().language() != QLocale::Spanish)
                faltas << QStringLiteral("%1: the date picker speaks %2").arg(nombre(w), QLocale::languageToString(fecha->locale().language()));
            continue;
        }
        const QString texto = rotulo(w);
        // A name said twice ("CENTRO HÍPICO CENTRO HÍPICO ...").
        static const QRegularExpression doble(QStringLiteral("\\b(\\w+ \\w+) \\1\\b"), QRegularExpression::UseUnicodePropertiesOption);
        if (const auto d = doble.match(texto); d.hasMatch())
            faltas << QStringLiteral("%1: \"%2\" says \"%3\" twice").arg(nombre(w), texto, d.captured(1));
        if (texto.trimmed().isEmpty() || qobject_cast<QToolButton*>(w))
            continue;
        if (area(QRegion(u.visible) - oculto[w]) == 0)
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w);
            b && b->isChecked() && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
            const double k = contrasteMarca(b, foto, u.enVentana.topLeft());
            if (k > 0 && k < NonTextContrast)
                faltas << QStringLiteral("%1: its tick stands out of its box %2:1").arg(nombre(w)).arg(k, 0, 'f', 2);
        }
        // A caption partly hidden is told above; a button's picture is no
        // ground of its caption.
        auto* boton = qobject_cast<QAbstractButton*>(w);
        if (yaContados.count(w) || !oculto[w].isEmpty() || (boton && !boton->icon().isNull()))
            continue;
        const QRect t = QRect(w->mapTo(ventana, QPoint(0, 0)) + rectoTexto(w, texto).topLeft(), rectoTexto(w, texto).size())
                            .intersected(u.visible);
        if (t.width() < 2 || t.height() < 2)
            continue;
        const auto [k, colores] = contrastePintado(foto, t, u.visible, w->palette().color(grupo(w), w->foregroundRole()));
        if (k < contrasteMinimo)
            faltas << QStringLiteral("%1: \"%2\" painted %3 on %4, contrast %5")
                          .arg(nombre(w), texto, colores.first.name(), colores.second.name())
                          .arg(k, 0, 'f', 2);
    }
    return faltas;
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
    std::set<const QWidget*> sinContraste;
    std::map<qsizetype, const QWidget*> lineaDeContraste;  // the control each contrast fault names
    const QRect marco = ventana->rect();
    for (QWidget* w : ventana->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(ventana) || enOtraVentana(w, ventana))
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
            if (k < contrasteMinimo && sinContraste.insert(w).second) {
                faltas << QStringLiteral("%1: text %2 on %3, contrast %4")
                              .arg(n, c.texto.name(), c.fondo.name())
                              .arg(k, 0, 'f', 2);
                lineaDeContraste[faltas.size() - 1] = w;
            }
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
                // A grid that wraps its cells shows a long text on more
                // lines of its row: every word within the column, every
                // line within the row's height (its grid line out).
                if (t->wordWrap() && fm.horizontalAdvance(s) + relleno > ancho) {
                    const QSize n = envuelto(t->font(), s, ancho - relleno);
                    const int alto = t->rowHeight(row) - (t->showGrid() ? 1 : 0);
                    if (n.width() + relleno <= ancho && n.height() <= alto)
                        continue;
                    faltas << QStringLiteral("%1: cell \"%2\" wrapped needs %3x%4, the cell is %5x%6")
                                  .arg(nombre(t), s)
                                  .arg(n.width() + relleno)
                                  .arg(n.height())
                                  .arg(ancho)
                                  .arg(alto);
                    break;
                }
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
    std::set<const QWidget*> tapados;
    const QStringList pintura = pintadas(ventana, contrasteMinimo, sinContraste, &tapados);
    // A control hidden under a frame shown over it has no text to read: its
    // ground taken without it is that frame's (a frame hiding part of it is
    // told by the painted window's faults).
    QStringList todas;
    for (qsizetype i = 0; i < faltas.size(); ++i)
        if (const auto it = lineaDeContraste.find(i); it == lineaDeContraste.end() || !tapados.count(it->second))
            todas << faltas[i];
    return todas << pintura;
}

QStringList FaltasPintadas(QWidget* ventana, double contrasteMinimo) { return pintadas(ventana, contrasteMinimo, {}); }

}  // namespace legibilidad

namespace legibilidad {

namespace {

}  // namespace

std::optional<QString> ElegirConRaton(QComboBox* c, int elegido)
{
    // A click on the box's arrow opens its list, as the mouse does (a list
    // may be filled as the box takes the focus); a list opened by a click
    // takes no click on an item before the double-click interval, which a
    // user waits.
    const int intervalo = QApplication::doubleClickInterval();
    QApplication::setActiveWindow(c->window());
    QApplication::setDoubleClickInterval(1);
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    const QRect flecha = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, flecha.isEmpty() ? c->rect().center() : flecha.center());
    QAbstractItemView* vista = c->view();
    if (!vista->isVisible())
        c->showPopup();
    QTest::qWait(5);
    if (c->count() == 0) {
        c->hidePopup();
        QApplication::setDoubleClickInterval(intervalo);
        return std::nullopt;
    }
    if (elegido < 0 || elegido >= c->count())
        elegido = c->count() > 1 ? (c->currentIndex() + 1) % c->count() : 0;
    const QString texto = c->itemText(elegido);
    const QModelIndex indice = c->model()->index(elegido, c->modelColumn(), c->rootModelIndex());
    vista->scrollTo(indice);
    const QPoint punto = vista->visualRect(indice).center();
    QTest::mouseMove(vista->viewport(), punto);
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    QTest::qWait(5);
    QApplication::setDoubleClickInterval(intervalo);
    return texto;
}

QStringList FaltasEleccion(QWidget* ventana, QWidget* dentro)
{
    QStringList faltas;
    for (QComboBox* c : ventana->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(ventana) || !c->isEnabled() || interno(c, ventana) || (dentro != ventana && !ancestro(dentro, c)))
            continue;
        const QString n = nombre(c);
        // The pick drives the box's action: the box tells it was chosen.
        QSignalSpy elegida(c, &QComboBox::activated);
        const std::optional<QString> elegido = ElegirConRaton(c, -1);
        if (!elegido)
            continue;
        const QString texto = *elegido;
        QAbstractItemView* vista = c->view();
        if (vista->isVisible()) {
            faltas << QStringLiteral("%1: the list stays open after a click on \"%2\"").arg(n, texto);
            c->hidePopup();
            continue;
        }
        if (c->currentText() != texto) {
            faltas << QStringLiteral("%1: a mouse pick of \"%2\" is lost, the box shows \"%3\"").arg(n, texto, c->currentText());
            continue;
        }
        if (elegida.isEmpty())
            faltas << QStringLiteral("%1: a mouse pick of \"%2\" is not told to its action").arg(n, texto);
        // The focus moves on, as to the button that uses the choice.
        if (c->hasFocus() || (c->lineEdit() && c->lineEdit()->hasFocus()))
            c->clearFocus();
        QTest::qWait(1);
        if (c->currentText() != texto) {
            faltas << QStringLiteral("%1: a mouse pick of \"%2\" is lost when the focus moves on, the box shows \"%3\"")
                          .arg(n, texto, c->currentText());
            continue;
        }
    }
    return faltas;
}

QStringList FaltasDelante(QWidget* ventana, QWidget* marco)
{
    QStringList faltas;
    const QRect rm(marco->mapTo(ventana, QPoint(0, 0)), marco->size());
    Pintura pintura;
    for (QWidget* f : ventana->findChildren<QWidget*>()) {
        if (f == marco || !f->isVisibleTo(ventana) || enOtraVentana(f, ventana) || ancestro(f, marco) || ancestro(marco, f) ||
            interno(f, ventana))
            continue;
        const QRect i = QRect(f->mapTo(ventana, QPoint(0, 0)), f->size()).intersected(rm);
        if (i.width() < 3 || i.height() < 3 || !encima(f, marco))
            continue;
        if (esControl(f) || pintura.cubre(f, i, ventana) >= 0.5)
            faltas << QStringLiteral("%1 (asked for) lies beneath %2").arg(nombre(marco), nombre(f));
    }
    return faltas;
}

QStringList FaltasMensaje(const ui::MessageRequest& pedido)
{
    // A title bar shows the title in the window manager's bold font beside
    // its icon and its buttons (about 100 pixels at 96 dpi).
    std::unique_ptr<QMessageBox> caja = ui::makeMessageBox(pedido);
    caja->adjustSize();
    QFont negrita = QApplication::font();
    negrita.setBold(true);
    const QString titulo = caja->windowTitle();
    const int necesita = QFontMetrics(negrita).horizontalAdvance(titulo) + 100;
    if (necesita > caja->width())
        return {QStringLiteral("message box \"%1\": its title \"%2\" needs %3, the box is %4")
                    .arg(pedido.text.left(40), titulo)
                    .arg(necesita)
                    .arg(caja->width())};
    return {};
}

QStringList FaltasColumnasFuera(QWidget* marco)
{
    QStringList faltas;
    for (QAbstractItemView* v : marco->findChildren<QAbstractItemView*>()) {
        QHeaderView* cabecera = cabeceraDe(v);
        if (!v->isVisible() || !cabecera || !v->model() || v->model()->rowCount() == 0)
            continue;
        if (const QStringList fuera = columnasFuera(v, cabecera); !fuera.isEmpty())
            faltas << QStringLiteral("%1: %2 leave the list's view").arg(nombre(v), fuera.join(QStringLiteral(", ")));
    }
    return faltas;
}

}  // namespace legibilidad
