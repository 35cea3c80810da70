/*
 * Draws a profile page by visiting each primitive with a painter that turns millimetres into
 * device units through units_per_mm. Strokes become polylines and fills become polygons. Texts are
 * placed at their anchor, shifted for alignment and rotated inside a saved painter state.
 */
#include "programs/printing/profile_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <variant>

#include "programs/printing/font_substitutes.h"

namespace kanromo::printing {

namespace {

// Text sizes are in millimetres, while fonts take points (25.4 mm is 72 points).
constexpr double kPointsPerMm = 72 / 25.4;

class PagePainter {
public:
    PagePainter(QPainter& painter, const QString& family, double units_per_mm)
        : painter_(painter), family_(family.toUtf8()), k_(units_per_mm) {}

    void operator()(const profile::Stroke& s) {
        QPen pen(colour(s.colour), s.width * k_);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (!s.dashes.empty()) {
            // Qt measures dashes in pen widths.
            QList<qreal> pattern;
            for (double d : s.dashes) pattern.append(d / s.width);
            // Qt needs dash and gap pairs, so an odd count repeats its last entry. For example,
            // dashes 3, 1, 2 at width 0.5 become 6, 2, 4, 4.
            if (pattern.size() % 2) pattern.append(pattern.back());
            pen.setDashPattern(pattern);
        }
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPolyline(polygon(s.points));
    }

    void operator()(const profile::Fill& f) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour(f.colour));
        painter_.drawPolygon(polygon(f.points));
    }

    void operator()(const profile::Text& t) {
        QFont font = program_font(family_.constData(), t.size * kPointsPerMm, t.bold);
        painter_.setFont(font);
        painter_.setPen(colour(t.colour));
        QString text = QString::fromStdString(t.text);
        double width = QFontMetricsF(font, painter_.device()).horizontalAdvance(text);
        // The anchor sits at the start, middle or end of the advance, so a centred text 40 units
        // wide is drawn from -20.
        double shift = t.align == profile::Align::Start ? 0 : t.align == profile::Align::Middle ? -width / 2 : -width;
        // restore undoes the translation and rotation, so the next primitive starts from the
        // page's own axes.
        painter_.save();
        painter_.translate(t.at.x * k_, t.at.y * k_);
        // Qt turns clockwise with y downwards.
        if (t.rotation != 0) painter_.rotate(-t.rotation);
        painter_.drawText(QPointF(shift, 0), text);
        painter_.restore();
    }

private:
    static QColor colour(const profile::Colour& c) {
        QColor q(c.r, c.g, c.b);
        q.setAlphaF(static_cast<float>(c.alpha));
        return q;
    }

    QPolygonF polygon(const std::vector<profile::Point>& points) const {
        QPolygonF out;
        for (const profile::Point& p : points) out.append(QPointF(p.x * k_, p.y * k_));
        return out;
    }

    QPainter& painter_;
    QByteArray family_;
    double k_;
};

}  // namespace

void paint_page(QPainter& painter, const profile::Page& page, const QString& font_family, double units_per_mm) {
    painter.setRenderHint(QPainter::Antialiasing);
    PagePainter paint(painter, font_family, units_per_mm);
    // Each item goes to the operator() for its alternative in page order, so later items cover
    // earlier ones.
    for (const profile::Primitive& item : page.items) std::visit(paint, item);
}

}  // namespace kanromo::printing
