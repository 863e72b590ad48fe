/*
 * Works out where a tooltip's top edge goes and on which side of its target, and filters the
 * measured heights that feed this. Placement first finds the band left between the top and bottom
 * limits, then picks a side by the room there, then pins the result inside the band.
 */
#include "Views/Styling/TooltipPlacement.h"

#include <algorithm>
#include <cmath>

#include <QGuiApplication>
#include <QWindow>

namespace TooltipPlacementCalculator {

TooltipPlacement calculate(const QRectF& targetRect, const QSizeF& screenSize, const QMarginsF& safeArea,
    double tooltipHeight, double spacing, double screenMargin, double bottomBarInset,
    std::optional<double> windowBottomInset)
{
    // The larger inset counts, not the sum.
    const double bottomSafeArea = std::max(safeArea.bottom(), windowBottomInset.value_or(fallbackWindowBottomInset));
    const double bottomBar = std::max(bottomBarInset, minimumBottomBar);
    const double topLimit = safeArea.top() + screenMargin;
    const double bottomLimit = screenSize.height() - bottomSafeArea - bottomBar - screenMargin;

    const bool usable = !targetRect.isEmpty() && targetRect.width() > 0 && targetRect.height() > 0;
    // Without a target the tooltip is centred in the band: limits 66 and 704 with height 220 give
    // 275.
    if (!usable)
        return { std::max(topLimit, (topLimit + bottomLimit - tooltipHeight) / 2), true };

    const double spaceAbove = targetRect.top() - topLimit - spacing;
    const double spaceBelow = bottomLimit - targetRect.bottom() - spacing;
    const bool fitsBelow = tooltipHeight <= spaceBelow;
    const bool fitsAbove = tooltipHeight <= spaceAbove;

    bool below = true;
    // When both sides fit, above is chosen only for a target centred in the lower half with more
    // room above than below.
    if (fitsBelow && fitsAbove)
        below = targetRect.center().y() <= screenSize.height() / 2 || spaceAbove <= spaceBelow;
    else if (fitsBelow)
        below = true;
    else if (fitsAbove)
        below = false;
    else
        below = spaceBelow >= spaceAbove;

    const double candidate = below ? targetRect.bottom() + spacing : targetRect.top() - spacing - tooltipHeight;
    // If the tooltip is taller than the band, this equals topLimit, so the top edge stays visible
    // and the overflow goes to the bottom.
    const double highestTop = std::max(topLimit, bottomLimit - tooltipHeight);
    return { std::min(std::max(candidate, topLimit), highestTop), below };
}

TooltipPlacement calculate(const QRectF& targetRect, const QSizeF& screenSize, const QMarginsF& safeArea,
    double tooltipHeight, double spacing, double screenMargin, double bottomBarInset)
{
    std::optional<double> windowInset;
    // With a focused window only the safe area's bottom counts; without one the value stays empty
    // and the fallback applies.
    if (QGuiApplication::focusWindow())
        windowInset = 0.0;
    return calculate(targetRect, screenSize, safeArea, tooltipHeight, spacing, screenMargin, bottomBarInset, windowInset);
}

} // namespace TooltipPlacementCalculator

namespace TooltipMeasuredHeight {

double reduce(double value, double nextValue)
{
    return nextValue > 40 ? nextValue : value;
}

bool accepts(double stored, double reported)
{
    // Both limits are strict: with 220 stored, 222 is ignored and 223 is taken.
    return reported > 40 && std::abs(reported - stored) > 2;
}

} // namespace TooltipMeasuredHeight

#include "moc_TooltipPlacement.cpp"
