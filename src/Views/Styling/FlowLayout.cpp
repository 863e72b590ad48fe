/*
 * Breaks a row of children into lines and gives each child its frame. The rules are pure
 * functions: measure() yields the size the container needs, and place() walks the same sizes again
 * and hands each finished line to placeLine(). The item feeds both from updatePolish(), taking
 * implicit sizes in and writing positions and sizes out. Setters, child changes and resizes don't
 * lay out themselves; they call polish(), so several changes before a frame share one pass. Both
 * walks must break lines alike, or the measured height won't match the placed lines.
 */
#include "Views/Styling/FlowLayout.h"

#include <algorithm>
#include <limits>

namespace FlowLayoutRules {

namespace {

// A child waiting in the current line; index is its position in the sizes list, so its frame lands
// in the matching slot of the result.
struct Entry {
    int index;
    QSizeF size;
};

// Writes into frames by index, so the list must already have a slot for each child. lineWidth
// excludes the gap after the last child.
void placeLine(const QList<Entry>& line, double lineWidth, const QRectF& bounds, double top,
    const Settings& settings, QList<QRectF>& frames)
{
    double lineHeight = 0;
    for (const auto& e : line)
        lineHeight = std::max(lineHeight, e.size.height());
    double x = bounds.left();
    // Centring splits the spare width: a line of 88 in bounds of 100 starts 6 from the left. The
    // clamp keeps a line wider than the bounds at the left edge.
    if (settings.alignment == Alignment::center)
        x = bounds.left() + std::max(0.0, (bounds.width() - lineWidth) / 2);
    else if (settings.alignment == Alignment::trailing)
        x = bounds.right() - lineWidth;
    for (const auto& e : line) {
        // Shorter children are centred vertically in the line: a height of 10 in a line of 20 sits
        // 5 below the top.
        frames[e.index] = QRectF(QPointF(x, top + (lineHeight - e.size.height()) / 2), e.size);
        x += e.size.width() + settings.spacing;
    }
}

} // namespace

// With a limit of 100, both spacings 8 and three children of 40 by 20, x runs 0, 48, 96; the third
// would reach 136, so it wraps. The height is 20 + 8 + 20 = 48. No children give a height of 0.
QSizeF measure(std::optional<double> proposedWidth, const QList<QSizeF>& sizes, const Settings& settings)
{
    const double limit = proposedWidth.value_or(10);
    double x = 0, y = 0, lineHeight = 0;
    for (const QSizeF& s : sizes) {
        // x already holds the gap before this child, and ending exactly on the limit still fits.
        // Testing x > 0 lets a child wider than the limit stay on the line it starts, without an
        // empty line above it.
        if (x + s.width() > limit && x > 0) {
            y += lineHeight + settings.lineSpacing;
            x = 0;
            lineHeight = 0;
        }
        x += s.width() + settings.spacing;
        lineHeight = std::max(lineHeight, s.height());
    }
    return { limit, y + lineHeight };
}

QList<QRectF> place(const QRectF& bounds, const QList<QSizeF>& sizes, const Settings& settings)
{
    // Sized up front because placeLine() assigns by index; the result runs parallel to sizes.
    QList<QRectF> frames(sizes.size());
    QList<Entry> line;
    const double limit = bounds.width();
    double x = 0;
    double y = bounds.top();
    for (int i = 0; i < sizes.size(); ++i) {
        const QSizeF& s = sizes[i];
        if (x + s.width() > limit && !line.isEmpty()) {
            // A line can only be placed once it is complete, since alignment needs its full width
            // and height. x ends with one gap too many: two children of 40 leave it at 96, so the
            // line is 88 wide.
            placeLine(line, x - settings.spacing, bounds, y, settings, frames);
            double tallest = 0;
            for (const auto& e : line)
                tallest = std::max(tallest, e.size.height());
            y += tallest + settings.lineSpacing;
            line.clear();
            x = 0;
        }
        line.append({ i, s });
        x += s.width() + settings.spacing;
    }
    // The loop places a line only when the next child overflows it, so the last one is still
    // pending here.
    if (!line.isEmpty())
        placeLine(line, x - settings.spacing, bounds, y, settings, frames);
    return frames;
}

} // namespace FlowLayoutRules

FlowLayout::FlowLayout(QQuickItem* parent)
    : QQuickItem(parent)
{
    // The item paints nothing itself; only its children are drawn.
    setFlag(ItemHasContents, false);
}

void FlowLayout::setSpacing(qreal value)
{
    if (m_settings.spacing == value)
        return;
    m_settings.spacing = value;
    emit spacingChanged();
    polish();
}

void FlowLayout::setLineSpacing(qreal value)
{
    if (m_settings.lineSpacing == value)
        return;
    m_settings.lineSpacing = value;
    emit lineSpacingChanged();
    polish();
}

FlowLayout::LineAlignment FlowLayout::alignment() const
{
    switch (m_settings.alignment) {
    case FlowLayoutRules::Alignment::leading:
        return AlignLeading;
    case FlowLayoutRules::Alignment::trailing:
        return AlignTrailing;
    // Center and other both read back as AlignCenter; setAlignment() never stores other.
    default:
        return AlignCenter;
    }
}

void FlowLayout::setAlignment(LineAlignment value)
{
    const auto mapped = value == AlignLeading ? FlowLayoutRules::Alignment::leading
        : value == AlignTrailing              ? FlowLayoutRules::Alignment::trailing
                                              : FlowLayoutRules::Alignment::center;
    if (m_settings.alignment == mapped)
        return;
    m_settings.alignment = mapped;
    emit alignmentChanged();
    polish();
}

// Returns children in child order, which becomes the layout order. Hidden ones take no space and
// keep their last geometry.
QList<QQuickItem*> FlowLayout::laidOutChildren() const
{
    QList<QQuickItem*> items;
    for (QQuickItem* child : childItems()) {
        // Repeaters sit among the children without being laid out themselves.
        if (!child->isVisible() || child->inherits("QQuickRepeater"))
            continue;
        items.append(child);
    }
    return items;
}

// items, sizes and frames share one index, so nothing may be filtered out between the steps. Sizes
// come from the implicit size, not the current one, so the setSize() calls below don't feed into
// the next pass.
void FlowLayout::updatePolish()
{
    const QList<QQuickItem*> items = laidOutChildren();
    QList<QSizeF> sizes;
    sizes.reserve(items.size());
    for (QQuickItem* item : items)
        sizes.append(QSizeF(item->implicitWidth(), item->implicitHeight()));
    const std::optional<double> proposed = widthValid() ? std::optional<double>(width()) : std::nullopt;
    const QSizeF measured = FlowLayoutRules::measure(proposed, sizes, m_settings);
    // Must precede place(): without an explicit width, width() follows the implicit width, so
    // place() breaks lines at the limit measure() used. An explicit width leaves the implicit one
    // alone.
    if (!widthValid())
        setImplicitWidth(measured.width());
    setImplicitHeight(measured.height());
    const QList<QRectF> frames = FlowLayoutRules::place(QRectF(0, 0, width(), height()), sizes, m_settings);
    for (int i = 0; i < items.size(); ++i) {
        items[i]->setPosition(frames[i].topLeft());
        items[i]->setSize(frames[i].size());
    }
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange && data.item) {
        QQuickItem* child = data.item;
        // Any of these changes can move line breaks for the children that follow, so each asks for
        // a new pass.
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && data.item) {
        // Drops all connections from the child to this item, so a child that moved elsewhere no
        // longer triggers layouts here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Frames are relative to this item, so a mere move needs no new layout.
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void FlowLayout::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

#include "moc_FlowLayout.cpp"
