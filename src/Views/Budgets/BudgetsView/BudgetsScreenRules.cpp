/*
 * Stateless arithmetic for the header figures and the layout; each result depends on the arguments
 * alone.
 */
#include "Views/Budgets/BudgetsView/BudgetsScreenRules.h"

#include <algorithm>
#include <cmath>

namespace BudgetsScreenRules {

qint64 truncatedPercentage(double value)
{
    // std::clamp would let a NaN through, and converting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // The largest doubles that still convert into the signed 64-bit range.
    constexpr double highest = 9223372036854774784.0;
    constexpr double lowest = -9223372036854775808.0;
    return qint64(std::clamp(value, lowest, highest));
}

HeaderFigures headerFigures(double budgeted, double spent)
{
    HeaderFigures f;
    f.remaining = budgeted - spent;
    if (budgeted > 0) {
        // Spending 250 of 200 gives ratio 1, percentage 125 and remaining -50, with both colours
        // red. Spending 190 gives 0.95: the ring is red, the bar is not.
        f.ratio = std::min(spent / budgeted, 1.0);
        f.percentage = truncatedPercentage(spent / budgeted * 100);
    }
    f.barIsRed = f.ratio >= 1.0;
    f.ringIsRed = f.ratio > 0.9;
    return f;
}

double barFillWidth(double trackWidth, double ratio)
{
    const double width = trackWidth * ratio;
    return std::isnan(width) ? 10.0 : std::max(10.0, width);
}

bool isLandscape(double width, double height)
{
    return width > height;
}

double landscapeLeftWidth(double width)
{
    return std::floor(width / 2 + 0.5);
}

double whiteSectionTop(bool expanded, double screenHeight, double darkSectionHeight)
{
    if (expanded)
        return 10;
    // With a dark section of 250, a height of 800 gives min(620, 260) = 260, while a height of 400
    // gives 220.
    return std::min(screenHeight - 180, darkSectionHeight + 10);
}

double listTopPadding(bool expanded, bool scrollingDown)
{
    if (!expanded)
        return 0;
    return scrollingDown ? 95 : 200;
}

double pickerDetent(double standardSheetCornerRadius)
{
    return standardSheetCornerRadius >= 50 ? 315 : 300;
}

} // namespace BudgetsScreenRules
