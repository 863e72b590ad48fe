#pragma once

#include <optional>

#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Children side by side, left to right, wrapping to a new line when the next child would pass
// the width limit. Children keep their ideal size; lines are centred by default.
namespace FlowLayoutRules {

enum class Alignment { center, leading, trailing, other };

struct Settings {
    double spacing = 8;
    double lineSpacing = 8;
    Alignment alignment = Alignment::center;
};

// The container's size for a proposed width (unspecified: measured against 10); the width is
// always the full offered width.
QSizeF measure(std::optional<double> proposedWidth, const QList<QSizeF>& sizes, const Settings& settings = {});
// Each child's frame inside the bounds, in order.
QList<QRectF> place(const QRectF& bounds, const QList<QSizeF>& sizes, const Settings& settings = {});

} // namespace FlowLayoutRules

// The QML item: lays out its visible children at their implicit sizes.
class FlowLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    Q_PROPERTY(qreal lineSpacing READ lineSpacing WRITE setLineSpacing NOTIFY lineSpacingChanged)
    Q_PROPERTY(LineAlignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
public:
    enum LineAlignment { AlignCenter, AlignLeading, AlignTrailing };
    Q_ENUM(LineAlignment)

    explicit FlowLayout(QQuickItem* parent = nullptr);

    qreal spacing() const { return m_settings.spacing; }
    void setSpacing(qreal value);
    qreal lineSpacing() const { return m_settings.lineSpacing; }
    void setLineSpacing(qreal value);
    LineAlignment alignment() const;
    void setAlignment(LineAlignment value);

signals:
    void spacingChanged();
    void lineSpacingChanged();
    void alignmentChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void componentComplete() override;

private:
    QList<QQuickItem*> laidOutChildren() const;

    FlowLayoutRules::Settings m_settings;
};
