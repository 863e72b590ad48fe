#pragma once

#include <QtGlobal>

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

// --- White section scroll and drag machine ---
struct ScrollState {
    bool expanded = false;
    bool scrollingDown = false;
    double lastScrollY = 0;
    bool searchFocused = false;
};
// One reported list offset (0 at the top, negative when pulled down). Returns true when the
// search field lost the focus (the keyboard goes down).
bool handleScroll(ScrollState& state, double offset);
// Any change of a drag on the section: unfocuses the search. Returns true when it did.
bool dragChanged(ScrollState& state);
// The end of a drag with its total vertical translation (positive downward).
void dragEnded(ScrollState& state, double translation);

} // namespace BudgetsScreenRules
