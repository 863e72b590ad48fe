/*
 * Stateless rules that place the two pages and judge drags: the caller passes in the page, offset
 * and height each time. Turning a page takes enough travel and a steep enough direction, except on
 * the empty history, where travel alone decides.
 */
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionPaging.h"

#include <algorithm>
#include <cmath>

namespace ContributionPaging {

// With height 600 and a drag of -40 on page 0, the add page sits at -40 and the history page at
// 560.
double pageOffset(int page, int currentPage, double dragOffset, double height)
{
    const bool selected = page == currentPage;
    if (page == 0)
        return selected ? std::min(0.0, dragOffset) : -height + dragOffset;
    return selected ? std::max(0.0, dragOffset) : height + dragOffset;
}

double pageOpacity(int page, int currentPage, double dragOffset)
{
    if (page == currentPage)
        return 1;
    // A drag of -40 on page 0 gives the history page 40 / 80 = 0.5.
    const double toward = page == 0 ? dragOffset : -dragOffset;
    return toward > 0 ? std::clamp(toward / fadeDistance, 0.0, 1.0) : 0;
}

std::optional<double> pageDragOffset(int currentPage, double dx, double dy)
{
    if (currentPage != 0)
        return std::nullopt;
    if (dy < -10 && std::abs(dy) > 0.6 * std::abs(dx))
        return dy;
    return std::nullopt;
}

bool pageDragTurnsToHistory(int currentPage, double dx, double dy, double predictedDy)
{
    // A quick flick counts too: dy -12 with a predicted -45 turns the page.
    return currentPage == 0 && (dy < -18 || predictedDy < -30) && std::abs(dy) > 0.6 * std::abs(dx);
}

bool headerDragReturns(int currentPage, double dx, double dy)
{
    return currentPage == 1 && dy > 20 && std::abs(dy) > 0.7 * std::abs(dx);
}

bool historyDragReturns(int currentPage, double listScrollOffsetY, double dx, double dy)
{
    return currentPage == 1 && listScrollOffsetY <= 2 && dy > 35 && 1.8 * std::abs(dx) < dy;
}

bool emptyHistoryDragReturns(double dy)
{
    return dy > 20;
}

double swipeUpMinimumDistance(SwipeUpSource source)
{
    return source == SwipeUpSource::AmountBlock ? 12 : 10;
}

bool swipeUpOpensHistory(SwipeUpSource source, double dx, double dy)
{
    const double threshold = source == SwipeUpSource::AmountBlock ? 20 : 15;
    return dy < -threshold && std::abs(dx) * 0.7 < std::abs(dy);
}

} // namespace ContributionPaging
