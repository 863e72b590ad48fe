#pragma once

#include <QtGlobal>

#include "Views/Styling/ListScrollTracker.h"

// The budgets screen's numbers that do not need the store: the header figures, the layout
// geometry and the white section's scroll and drag machine.
namespace BudgetsScreenRules {

// --- Header figures ---
struct HeaderFigures {
    double remaining = 0;
    // spent / budgeted capped at 1 (no lower bound); 0 without a positive budgeted total.
    double ratio = 0;
    // spent / budgeted × 100 truncated toward zero, not capped; 0 without a positive total.
    qint64 percentage = 0;
    // The dark header's bar: red once spending reaches the budgets.
    bool barIsRed = false;
    // The sticky header's ring: red above 90 %.
    bool ringIsRed = false;
};
HeaderFigures headerFigures(double budgeted, double spent);
// Toward zero, clamped to the signed 64-bit range first; what is not a number gives 0.
qint64 truncatedPercentage(double value);
// The bar's fill: the track width times the ratio, never under 10.
double barFillWidth(double trackWidth, double ratio);

// --- Geometry ---
inline constexpr double darkSectionExtra = 14;
inline constexpr double stickyHeaderTop = 35;
// Strictly wider than tall; a square is portrait.
bool isLandscape(double width, double height);
// Half the width, a half point rounding up.
double landscapeLeftWidth(double width);
// The white section's top edge: 10 raised; resting, min(H − 180, darkSectionHeight + 10).
double whiteSectionTop(bool expanded, double screenHeight, double darkSectionHeight);
// Room above the list for the sticky header: 0 resting, 95 raised while scrolling down, else 200.
double listTopPadding(bool expanded, bool scrollingDown);
// The period picker's height: 315 with a standard sheet radius of 50 or more, else 300.
double pickerDetent(double standardSheetCornerRadius);

// --- White section scroll and drag machine: the tab screens' shared one ---
using ScrollState = WhiteSectionRules::State;
using WhiteSectionRules::dragChanged;
using WhiteSectionRules::dragEnded;
using WhiteSectionRules::handleScroll;

} // namespace BudgetsScreenRules
