#pragma once

#include <optional>

// Where the contributions sheet's two pages sit and when a drag turns the page. Page 0 is the
// add page, page 1 the history page; dy grows downwards, so an upward drag is negative.
// The drag values come from a DragObserver: its translation, and its predicted end
// (translation plus velocity over DragObserver::predictionSeconds, a short glide).
namespace ContributionPaging {

// Distance over which the waiting page fades in while the add page is dragged up.
constexpr double fadeDistance = 80;

// Vertical offset and opacity of a page for the selected page, the drag offset d and the
// height of the page area.
double pageOffset(int page, int currentPage, double dragOffset, double height);
double pageOpacity(int page, int currentPage, double dragOffset);

// The pages layer's drag (minimum distance 12): while it moves on the add page, the new
// drag offset when the drag is steep and upward enough, else none (the offset stays).
constexpr double pageDragMinimumDistance = 12;
std::optional<double> pageDragOffset(int currentPage, double dx, double dy);
// Its end on the add page: true when it turns to the history page.
bool pageDragTurnsToHistory(int currentPage, double dx, double dy, double predictedDy);

// The header's drag (minimum distance 15), judged at its end on the history page.
constexpr double headerDragMinimumDistance = 15;
bool headerDragReturns(int currentPage, double dx, double dy);

// The history page's own drag (minimum distance 15): back to the add page only with the
// list at (or pulled beyond) its top.
constexpr double historyDragMinimumDistance = 15;
bool historyDragReturns(int currentPage, double listScrollOffsetY, double dx, double dy);
// The empty history's drag: any drag ending more than 20 points down.
bool emptyHistoryDragReturns(double dy);

// The add page's two swipe-up gestures: on the amount block and on the swipe hint.
enum class SwipeUpSource { AmountBlock, SwipeHint };
double swipeUpMinimumDistance(SwipeUpSource source);
bool swipeUpOpensHistory(SwipeUpSource source, double dx, double dy);

} // namespace ContributionPaging
