#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// A card outline with rounded top corners and square bottom corners, filled with a colour or
// with a gradient from its top-left to its bottom-right corner, then stroked.
class WidgetCardOutline : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY outlineChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY outlineChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY outlineChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY outlineChanged)
    // Gradient stops, each {position, color}; when given they fill instead of fillColor.
    Q_PROPERTY(QVariantList gradientStops READ gradientStops WRITE setGradientStops NOTIFY outlineChanged)
public:
    explicit WidgetCardOutline(QQuickItem* parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);
    QColor strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const QColor& color);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal width);
    QVariantList gradientStops() const { return m_gradientStops; }
    void setGradientStops(const QVariantList& stops);

    // The outline of a `width` x `height` card whose top corners are quarter arcs of `radius`.
    static QPainterPath outline(qreal width, qreal height, qreal radius);

signals:
    void outlineChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void changed();

    qreal m_radius = 10;
    QColor m_fillColor = Qt::transparent;
    QColor m_strokeColor = Qt::transparent;
    qreal m_strokeWidth = -1;
    QVariantList m_gradientStops;
};
