#pragma once

#include <optional>

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Where a coach-mark tooltip goes: its top edge, in points from the top of the area, and
// the side of the target it sits on (also "below" when there is no usable target).
struct TooltipPlacement {
    Q_GADGET
    QML_VALUE_TYPE(tooltipPlacement)
    Q_PROPERTY(double topY MEMBER topY CONSTANT)
    Q_PROPERTY(bool isBelow MEMBER isBelow CONSTANT)
public:
    double topY = 0;
    bool isBelow = true;

    bool operator==(const TooltipPlacement&) const = default;
};

// Places a tooltip vertically next to a highlighted rectangle, inside the band between the
// top safe area and the bottom bar, pinned inside that band when it does not fit.
namespace TooltipPlacementCalculator {

// Bottom inset assumed when no active window tells otherwise.
inline constexpr double fallbackWindowBottomInset = 34;
inline constexpr double minimumBottomBar = 80;

// `safeArea` uses top and bottom only. `windowBottomInset` is the active window's own
// bottom inset; empty means no active window, which counts as 34.
TooltipPlacement calculate(const QRectF& targetRect, const QSizeF& screenSize, const QMarginsF& safeArea,
    double tooltipHeight, double spacing, double screenMargin, double bottomBarInset,
    std::optional<double> windowBottomInset);

// Same, reading the active window: a desktop window has no bottom inset of its own.
TooltipPlacement calculate(const QRectF& targetRect, const QSizeF& screenSize, const QMarginsF& safeArea,
    double tooltipHeight, double spacing, double screenMargin, double bottomBarInset);

} // namespace TooltipPlacementCalculator

// The measured tooltip height that placement uses.
namespace TooltipMeasuredHeight {

inline constexpr double defaultValue = 220;

// Combining measured heights: a next value above 40 replaces the accumulated one.
double reduce(double value, double nextValue);
// Whether a newly reported height replaces the stored one: above 40 and more than 2 away.
bool accepts(double stored, double reported);

} // namespace TooltipMeasuredHeight
