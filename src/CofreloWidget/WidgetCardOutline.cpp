/*
 * Draws the card as a scene graph node built from the item's properties. A changed property or
 * size calls update(), after which Qt Quick calls updatePaintNode. That gathers path, pen and
 * brush in an OutlinePaint and gives it to a painter node on the software renderer, or paints it
 * into a texture on the others; both end in OutlinePaint::paint. The path comes from outline(),
 * whose corners arcTo splits into cubics for arcSegment.
 */
#include "WidgetCardOutline.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QSGTexture>
#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// One cubic of an elliptic arc about (xc, yc) from angle th0 to th1 (unit-circle space).
void arcSegment(QPainterPath& path, qreal xc, qreal yc, qreal th0, qreal th1, qreal rx, qreal ry)
{
    // The arcs here are not rotated; the terms stay as the general construction has them, so
    // the points come out to the last bit as a rotated arc of angle 0 would.
    const qreal sinTh = 0.0;
    const qreal cosTh = 1.0;
    const qreal a00 = cosTh * rx;
    const qreal a01 = -sinTh * ry;
    const qreal a10 = sinTh * rx;
    const qreal a11 = cosTh * ry;

    const qreal thHalf = 0.5 * (th1 - th0);
    // Length of the control handles on the unit circle, equal to 4/3 * tan(thHalf / 2). For a
    // quarter turn thHalf is pi/4 and t about 0.5523. The division needs thHalf off 0 and pi,
    // which arcTo's split into quarter turns ensures.
    const qreal t = (8.0 / 3.0) * std::sin(thHalf * 0.5) * std::sin(thHalf * 0.5) / std::sin(thHalf);
    // The first control point leaves the start along its tangent and the second, below, reaches
    // the end along its own, so neighbouring segments join smoothly.
    const qreal x1 = xc + std::cos(th0) - t * std::sin(th0);
    const qreal y1 = yc + std::sin(th0) + t * std::cos(th0);
    const qreal x3 = xc + std::cos(th1);
    const qreal y3 = yc + std::sin(th1);
    const qreal x2 = x3 + t * std::sin(th1);
    const qreal y2 = y3 - t * std::cos(th1);

    path.cubicTo(a00 * x1 + a01 * y1, a10 * x1 + a11 * y1, a00 * x2 + a01 * y2, a10 * x2 + a11 * y2,
        a00 * x3 + a01 * y3, a10 * x3 + a11 * y3);
}

// A clockwise, small elliptic arc from the path's current point to (x, y), as cubics of at most
// a quarter turn each (the SVG arc construction).
void arcTo(QPainterPath& path, qreal rx, qreal ry, qreal x, qreal y)
{
    const qreal curx = path.currentPosition().x();
    const qreal cury = path.currentPosition().y();
    const qreal sinTh = 0.0;
    const qreal cosTh = 1.0;
    rx = std::abs(rx);
    ry = std::abs(ry);

    const qreal dx = (curx - x) / 2.0;
    const qreal dy = (cury - y) / 2.0;
    const qreal dx1 = cosTh * dx + sinTh * dy;
    const qreal dy1 = -sinTh * dx + cosTh * dy;
    // Above 1 the ends lie too far apart for the radii, which then grow until the chord is a
    // diameter. With radii of 10 and ends 40 apart on a level line, dx is 20, check is 4 and the
    // radii become 20.
    const qreal check = (dx1 * dx1) / (rx * rx) + (dy1 * dy1) / (ry * ry);
    if (check > 1) {
        rx = rx * std::sqrt(check);
        ry = ry * std::sqrt(check);
    }

    // Dividing by the radii moves both ends to a space where the ellipse is a unit circle;
    // arcSegment scales the points back.
    const qreal a00 = cosTh / rx;
    const qreal a01 = sinTh / rx;
    const qreal a10 = -sinTh / ry;
    const qreal a11 = cosTh / ry;
    const qreal x0 = a00 * curx + a01 * cury;
    const qreal y0 = a10 * curx + a11 * cury;
    const qreal x1 = a00 * x + a01 * y;
    const qreal y1 = a10 * x + a11 * y;

    const qreal d = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    // Equal ends give no arc, and d is a divisor below.
    if (d == 0)
        return;
    // Rounding can push this just below zero when the chord is a diameter (d near 4), and the
    // square root would then be not-a-number.
    qreal sfactorSq = 1.0 / d - 0.25;
    if (sfactorSq < 0)
        sfactorSq = 0;
    // Small arc, clockwise: the centre on the side the sweep turns to.
    const qreal sfactor = std::sqrt(sfactorSq);
    // For the top-left corner of radius 10 the scaled ends are (0, 1) and (1, 0): d is 2, sfactor
    // 0.5 and the centre (1, 1).
    const qreal xc = 0.5 * (x0 + x1) - sfactor * (y1 - y0);
    const qreal yc = 0.5 * (y0 + y1) + sfactor * (x1 - x0);

    const qreal th0 = std::atan2(y0 - yc, x0 - xc);
    const qreal th1 = std::atan2(y1 - yc, x1 - xc);
    qreal thArc = th1 - th0;
    // Keeps the sweep positive, which is clockwise with y pointing down. In the same corner th0 is
    // pi and th1 is -pi/2, so -3pi/2 becomes pi/2.
    if (thArc < 0)
        thArc += 2 * pi;

    // The small slack lets a quarter turn that rounding made slightly too long stay one cubic
    // instead of two.
    const int segments = int(std::ceil(std::abs(thArc / (pi * 0.5 + 0.001))));
    for (int i = 0; i < segments; ++i)
        arcSegment(path, xc, yc, th0 + i * thArc / segments, th0 + (i + 1) * thArc / segments, rx, ry);
}

struct OutlinePaint {
    QPainterPath path;
    QPen pen = Qt::NoPen;
    QBrush brush = Qt::NoBrush;
    float strokeWidth = -1;

    // The path's bounds with room for its stroke.
    QRectF bounds() const
    {
        // Without a stroke the width is -1, and the margin is still 1.
        const float room = std::max(1.0f, strokeWidth);
        return path.boundingRect().adjusted(-room, -room, room, room);
    }
    // Qt's raster engine hands a fill of 96 spans or more to its thread pool, which starts
    // threads for a card's first outline. Drawn in bands of rows clipped in device pixels, each
    // fill stays under that, on the drawing thread, and its pixels come out the same.
    static constexpr int bandRows = 32;

    void paint(QPainter* painter) const
    {
        painter->setPen(pen);
        painter->setBrush(brush);
        const QTransform transform = painter->transform();
        const QRect device = transform.mapRect(bounds()).toAlignedRect();
        // Low outlines and those under rotation, shear or perspective are drawn in one go.
        if (!transform.isAffine() || transform.isRotating() || device.height() <= bandRows) {
            painter->drawPath(path);
            return;
        }
        // A device height of 100 from row 0 gives bands at 0, 32, 64 and 96. The last reaches past
        // the bottom, where there is nothing to draw.
        for (int top = device.top(); top <= device.bottom(); top += bandRows) {
            painter->save();
            // The clip must be set without a transform to count in device pixels, and the
            // transform put back before the path is drawn. Without save and restore the clips of
            // successive bands would intersect to nothing.
            painter->resetTransform();
            painter->setClipRect(QRect(device.left(), top, device.width(), bandRows), Qt::IntersectClip);
            painter->setTransform(transform);
            painter->drawPath(path);
            painter->restore();
        }
    }
};

// Paints on the software renderer's own painter, where the item's other nodes are drawn.
class OutlinePainterNode : public QSGRenderNode {
public:
    explicit OutlinePainterNode(QQuickWindow* window) : m_window(window) {}

    OutlinePaint outline;

    void render(const RenderState* state) override
    {
        QSGRendererInterface* renderer = m_window->rendererInterface();
        auto* painter = static_cast<QPainter*>(renderer->getResource(m_window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        const QRegion* clip = state->clipRegion();
        // Set before the transform, because QPainter reads a clip region in its current
        // coordinates.
        if (clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        outline.paint(painter);
    }
    StateFlags changedStates() const override { return {}; }
    // Promises the renderer that drawing stays inside rect(), so bounds() must cover the whole
    // stroke.
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return outline.bounds(); }

private:
    QQuickWindow* m_window;
};

} // namespace

WidgetCardOutline::WidgetCardOutline(QQuickItem* parent) : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode.
    setFlag(ItemHasContents);
}

void WidgetCardOutline::setRadius(qreal radius)
{
    // An unchanged value neither signals nor repaints; the other setters do the same.
    if (m_radius == radius)
        return;
    m_radius = radius;
    changed();
}

void WidgetCardOutline::setFillColor(const QColor& color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    changed();
}

void WidgetCardOutline::setStrokeColor(const QColor& color)
{
    if (m_strokeColor == color)
        return;
    m_strokeColor = color;
    changed();
}

void WidgetCardOutline::setStrokeWidth(qreal width)
{
    if (m_strokeWidth == width)
        return;
    m_strokeWidth = width;
    changed();
}

void WidgetCardOutline::setGradientStops(const QVariantList& stops)
{
    if (m_gradientStops == stops)
        return;
    m_gradientStops = stops;
    changed();
}

void WidgetCardOutline::changed()
{
    emit outlineChanged();
    update();
}

void WidgetCardOutline::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no repaint, as the path is in the item's own coordinates.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QPainterPath WidgetCardOutline::outline(qreal width, qreal height, qreal radius)
{
    QPainterPath path;
    // Runs clockwise from the bottom-left corner, matching the turn arcTo draws. For 100 x 60 and
    // radius 10 the left side ends at (0, 10), and the arcs end at (10, 0) and (100, 10).
    path.moveTo(0, height);
    path.lineTo(0, radius);
    arcTo(path, radius, radius, radius, 0);
    path.lineTo(width - radius, 0);
    arcTo(path, radius, radius, width, radius);
    path.lineTo(width, height);
    path.lineTo(0, height);
    return path;
}

QSGNode* WidgetCardOutline::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    OutlinePaint paint;
    paint.path = outline(width(), height(), m_radius);
    paint.path.setFillRule(Qt::OddEvenFill);
    paint.strokeWidth = float(m_strokeWidth);
    // The default width of -1 means no stroke, while 0 passes and gives Qt's one-pixel cosmetic
    // pen.
    if (m_strokeWidth >= 0 && m_strokeColor != QColor(Qt::transparent)) {
        QPen pen(m_strokeColor);
        pen.setWidthF(m_strokeWidth);
        pen.setJoinStyle(Qt::BevelJoin);
        pen.setMiterLimit(2);
        pen.setCapStyle(Qt::SquareCap);
        paint.pen = pen;
    }
    if (!m_gradientStops.isEmpty()) {
        QGradientStops stops;
        for (const QVariant& stop : m_gradientStops) {
            const QVariantMap entry = stop.toMap();
            stops.append({ entry.value(QStringLiteral("position")).toReal(), entry.value(QStringLiteral("color")).value<QColor>() });
        }
        // QGradient wants its stops in ascending position; the stable sort keeps the given order
        // of stops that share one.
        std::stable_sort(stops.begin(), stops.end(), [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setStops(stops);
        paint.brush = QBrush(gradient);
    } else if (m_fillColor != QColor(Qt::transparent)) {
        paint.brush = QBrush(m_fillColor);
    }

    QQuickWindow* shown = window();
    if (shown->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        // Null both on the first call and when the old node is of another type; the old node must
        // be deleted here once it is not returned.
        auto* node = dynamic_cast<OutlinePainterNode*>(old);
        if (!node) {
            delete old;
            node = new OutlinePainterNode(shown);
        }
        node->outline = paint;
        // Tells the scene graph that the content changed, which it can't see from the assignment.
        node->markDirty(QSGNode::DirtyMaterial);
        return node;
    }

    // Other renderers draw the outline as an image of the window's pixel density.
    auto* node = dynamic_cast<QSGImageNode*>(old);
    if (!node) {
        delete old;
        node = shown->createImageNode();
        // The node then deletes its previous texture on each setTexture, and the last one with
        // itself; otherwise every repaint would leave one behind.
        node->setOwnsTexture(true);
    }
    const QRectF bounds = paint.bounds();
    const qreal ratio = shown->effectiveDevicePixelRatio();
    // Sized in device pixels: a 100 x 60 card without stroke has bounds of 102 x 62, so a ratio of
    // 2 gives 204 x 124.
    QImage image((bounds.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the image becomes a texture.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        // Comes after the scale, so it counts in item units and brings the margin's corner, such
        // as (-1, -1), to the image's origin.
        painter.translate(-bounds.topLeft());
        paint.paint(&painter);
    }
    node->setTexture(shown->createTextureFromImage(image));
    node->setRect(bounds);
    return node;
}
