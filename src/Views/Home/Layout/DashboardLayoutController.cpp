/*
 * Works out the home screen's geometry and interprets its drags and scrolls. The static functions
 * are pure arithmetic on sizes and distances; the members feed them measurements reported by the
 * view and emit a signal when a derived value moves. refresh() copies the screen's account and
 * frame state into members, comparing with the old values first so that transitions such as a
 * collapse can be detected. Gestures go the other way: they write to the screen's frame state or
 * change the month.
 */
#include "Views/Home/Layout/DashboardLayoutController.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <QPointer>
#include <QTimer>

#include "Models/FinanceAccount.h"
#include "Platform/Text.h"
#include "UI/DeviceDisplay.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/DashboardFrameState.h"

int DashboardLayoutController::cardIndex(double carouselProgress)
{
    // Converting a value outside int's range is undefined, so NaN, infinities and anything beyond
    // 1e9 become "no card" before the cast.
    if (!std::isfinite(carouselProgress) || std::fabs(carouselProgress) > 1e9)
        return -1;
    // Halves round away from zero: 1.5 gives card 2 and -0.5 gives -1.
    return int(std::round(carouselProgress));
}

double DashboardLayoutController::portraitHeaderFloor(double containerHeight)
{
    // Leaves 200 for the panel below: 800 gives 600, while 400 gives the minimum of 280.
    return std::max(280.0, containerHeight - 200);
}

namespace {

double restingPeek(double panelPeek)
{
    // The panel shows at least 200, also when its first row has not been measured or is smaller.
    return std::isfinite(panelPeek) ? std::max(200.0, panelPeek) : 200.0;
}

} // namespace

double DashboardLayoutController::portraitHeaderHeight(double containerHeight, double contentHeight, bool cardsExpanded, double panelPeek)
{
    const double content = std::isfinite(contentHeight) ? std::max(0.0, contentHeight) : 0.0;
    if (cardsExpanded)
        return content;
    // With a container of 800 and a peek of 260 the floor drops from 600 to 540; content of 500
    // then gives a header of 540, and content of 650 gives 650. In a container of 400, a peek of
    // 200 takes the floor below 280, to 200.
    double floor = portraitHeaderFloor(containerHeight);
    // A measured first row lowers it.
    if (std::isfinite(panelPeek) && panelPeek > 0)
        floor = std::min(floor, containerHeight - restingPeek(panelPeek));
    return std::max(floor, content);
}

double DashboardLayoutController::headerGapRoomFor(double containerHeight, double heightWithoutGaps, double panelPeek)
{
    const double rest = std::isfinite(heightWithoutGaps) ? std::max(0.0, heightWithoutGaps) : 0.0;
    // What is left to spread over the header's gaps: 800 high, peek 260 and 450 of content leave
    // 90; a header that is already too tall gets 0.
    return std::max(0.0, containerHeight - restingPeek(panelPeek) - rest);
}

bool DashboardLayoutController::scrollHandsOver(double offset, double containerHeight, double headerHeight, double panelOverlap)
{
    // A panel lying over the header stays where it rests until the column has scrolled that far.
    const double overlap = std::isfinite(panelOverlap) ? std::max(0.0, panelOverlap) : 0.0;
    // Takes the larger of the header's excess over its floor and the overlap, then 40 more. A
    // header of 650 in a container of 800 exceeds its floor of 600 by 50, so without overlap the
    // offset must pass 90.
    return offset > std::max({ 0.0, headerHeight - portraitHeaderFloor(containerHeight), overlap }) + 40;
}

double DashboardLayoutController::panelOverlapFor(double containerHeight, double headerHeight, double panelPeek, double headlineBottom)
{
    // Writing the test as !(panelPeek > 0) leaves out zero and negative peeks, so only a measured
    // row can pull the panel over the header.
    if (!shortPageFor(containerHeight) || !std::isfinite(panelPeek) || !(panelPeek > 0) || !std::isfinite(headerHeight))
        return 0;
    // On a page that counts as short, a header of 350 and a peek of 150 in a container of 400 want
    // an overlap of 100.
    const double wanted = headerHeight + panelPeek - containerHeight;
    const double headline = std::isfinite(headlineBottom) && headlineBottom > 0 ? headlineBottom + 4 : 0;
    // The panel may rise only to 4 below the headline. The inner max keeps the upper bound from
    // going negative, since std::clamp needs its bounds in order.
    return std::clamp(wanted, 0.0, std::max(0.0, headerHeight - headline));
}

double DashboardLayoutController::panelOverlap() const
{
    if (isLandscape() || m_expandedCards)
        return 0;
    return panelOverlapFor(m_height, headerBlockHeight(), m_panelPeek, m_headlineBottom);
}

void DashboardLayoutController::updateOverlap()
{
    const double overlap = panelOverlap();
    // m_lastOverlap holds the value last announced. Several inputs feed the overlap, so each of
    // their setters calls this after storing its value, and only a real difference is signalled.
    if (overlap == m_lastOverlap)
        return;
    m_lastOverlap = overlap;
    emit panelOverlapChanged();
}

void DashboardLayoutController::reportHeadlineBottom(double bottom)
{
    if (!std::isfinite(bottom) || bottom == m_headlineBottom)
        return;
    m_headlineBottom = bottom;
    updateOverlap();
}

double DashboardLayoutController::landscapeColumnWidth(double containerWidth)
{
    return std::round(containerWidth * 0.5);
}

double DashboardLayoutController::landscapeHeaderWidth(double containerWidth, double insetLeading)
{
    // A container of 1000 with a leading inset of 44 gives 500 - 44 = 456; narrow windows stop at
    // 260.
    return std::max(260.0, landscapeColumnWidth(containerWidth) - insetLeading);
}

QPointF DashboardLayoutController::dropdownPlacement(const QRectF& pill)
{
    // An unmeasured pill is an empty rectangle, which places the dropdown at (16, 54). A pill at y
    // 60 and 32 high puts it at 60 + 32 + 8 = 100.
    const double bottom = pill.y() + pill.height();
    return { std::max(16.0, pill.x()), bottom > 0 ? bottom + 8 : 54 };
}

bool DashboardLayoutController::looksHorizontal(double dx, double dy)
{
    // The drag must be long, flat and with little drift: 90 by 40 passes because 72 is under 90,
    // while 60 by 40 fails.
    return std::fabs(dx) > 35 && std::fabs(dy) * 1.8 < std::fabs(dx) && std::fabs(dy) < 45;
}

bool DashboardLayoutController::stickyDragLooksHorizontal(double dx, double dy)
{
    const double x = std::fabs(dx);
    const double y = std::fabs(dy);
    // Used while the drag is still moving: it accepts a shorter distance than looksHorizontal()
    // but asks for a flatter line, so a drag can raise the flag here and still end as no swipe.
    return x > 20 && 2 * y < x && y < 30;
}

DashboardLayoutController::StickyDrag DashboardLayoutController::stickyDragOutcome(
    double dx, double dy, double pdx, double pdy, bool dropdownOpen, bool accrual)
{
    // Checked first, so that an open dropdown blocks both the month change and the collapse.
    if (dropdownOpen)
        return StickyDrag::ignored;
    if (looksHorizontal(dx, dy)) {
        if (!accrual)
            return StickyDrag::ignored;
        // dx is already beyond 35 either way here, so the first test just means leftward. A
        // rightward drag still goes to the next month when pdx is strongly negative: dx 50 with
        // pdx -80.
        return dx < -30 || pdx < -60 ? StickyDrag::nextMonth : StickyDrag::previousMonth;
    }
    // Either distance can trigger the collapse, but dy itself must exceed the sideways movement by
    // a tenth: dy 20, pdy 60 and dx 10 collapse because 11 is under 20.
    if ((dy > 25 || pdy > 50) && std::fabs(dx) * 1.1 < dy)
        return StickyDrag::collapse;
    return StickyDrag::nothing;
}

DashboardLayoutController::DashboardLayoutController(QObject* parent)
    : DashboardSection(parent)
{
}

void DashboardLayoutController::setContainerWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    // The insets depend on the window size, so they are updated before the layout signal lets the
    // view read them.
    refresh();
    emit layoutChanged();
}

void DashboardLayoutController::setContainerHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    refresh();
    emit layoutChanged();
    // Header height and gap room are both computed from m_height on reading, so they are announced
    // here without comparing values.
    emit headerBlockHeightChanged();
    emit headerGapRoomChanged();
    updateOverlap();
}

void DashboardLayoutController::screenAttached(DashboardState* screen)
{
    if (screen) {
        for (auto changed : std::initializer_list<DashboardState::Change> { &DashboardState::carouselChanged, &DashboardState::figuresChanged,
                 &DashboardState::preferencesChanged, &DashboardState::stateChanged,
                 &DashboardState::recomputed })
            connect(screen, changed, this, &DashboardLayoutController::refresh);
    }
    // Runs for a null screen too, which clears the active account and falls back to the fixed
    // accent colour.
    refresh();
}

void DashboardLayoutController::refresh()
{
    const DeviceDisplay::Insets insets = DeviceDisplay::horizontalContentInsets(
        DeviceDisplay::desktopTraits(QSizeF(m_width, m_height)), DeviceDisplay::Insets {});
    // The order here is the order of m_insets: leading, trailing, top, bottom.
    const double next[4] = { insets.leading, insets.trailing, insets.top, insets.bottom };
    if (!std::equal(std::begin(next), std::end(next), std::begin(m_insets))) {
        std::copy(std::begin(next), std::end(next), std::begin(m_insets));
        emit layoutChanged();
    }

    DashboardState* s = screen();
    const int index = s ? cardIndex(s->carouselProgress()) : -1;
    const bool active = s && index >= 0 && index < s->sortedDashboardAccounts().size();
    FinanceAccount* account = active ? s->sortedDashboardAccounts().at(index) : nullptr;
    const QString accent = account ? account->colorHex : (s ? s->appThemeColor() : QStringLiteral("#34C759"));
    const QString key = account ? Text::uuidString(account->id) : QString();
    // Remembered before m_activeIndex is overwritten, because the picker is closed further down
    // only for a changed index.
    const bool indexChanged = index != m_activeIndex;
    if (indexChanged || active != m_isAccountActive || accent != m_accent || key != m_accountKey) {
        m_activeIndex = index;
        m_isAccountActive = active;
        m_accent = accent;
        m_accountKey = key;
        emit accountChanged();
    }
    // Another card in the carousel closes the account picker.
    if (s && indexChanged)
        s->frame()->setShowingAccountPickerDropdown(false);

    // The frame is read after the picker may have been closed above, so this pass already sees the
    // new dropdown state.
    const DashboardFrameState* f = s ? s->frame() : nullptr;
    const bool expanded = f && f->isWhiteSectionExpanded();
    const bool cards = f && f->showExpandedCards();
    const bool sticky = f && f->isHeaderSticky();
    const bool dropdown = f && f->showingAccountPickerDropdown();
    const QPointF position = dropdownPlacement(f ? f->accountPillFrame() : QRectF());
    const bool dragging = f && f->isDraggingHorizontally();
    // The strip takes up space only while the header is sticky and the cards are closed.
    const double strip = f && !cards && sticky ? f->stickyHeaderHeight() : 0.0;
    // Both transitions compare with the members from the previous pass, so they must be computed
    // before those are replaced below.
    const bool collapsed = m_expanded && !expanded;
    const bool cardsOpened = !m_expandedCards && cards;
    const bool cardsChanged = cards != m_expandedCards;
    if (expanded != m_expanded || cardsChanged || sticky != m_sticky || dropdown != m_dropdown
        || position != m_dropdownPosition || dragging != m_dragging) {
        m_expanded = expanded;
        m_expandedCards = cards;
        m_sticky = sticky;
        m_dropdown = dropdown;
        m_dropdownPosition = position;
        m_dragging = dragging;
        emit frameChanged();
        // The header block's height follows the cards too.
        if (cardsChanged)
            emit headerBlockHeightChanged();
    }
    assign(m_stickyStripHeight, strip, &DashboardLayoutController::stickyStripHeightChanged);
    updateOverlap();
    // Requested last, once the new frame state, strip height and overlap have been announced.
    if (collapsed || cardsOpened)
        emit scrollToTopRequested();
}

void DashboardLayoutController::reportAccountPillFrame(const QRectF& frame)
{
    // A frame without size (not laid out yet) keeps the last measured one.
    if (!screen() || !(frame.width() > 0) || !(frame.height() > 0))
        return;
    screen()->frame()->setAccountPillFrame(frame);
    // The dropdown position comes from the pill's frame, so it is recomputed at once.
    refresh();
}

void DashboardLayoutController::reportStickyHeaderHeight(double height)
{
    if (screen())
        screen()->frame()->setStickyHeaderHeight(height);
}

void DashboardLayoutController::reportHeaderContentHeight(double height)
{
    if (!std::isfinite(height) || height == m_headerContentHeight)
        return;
    // The height is compared before and after because the floor can hide a change: content growing
    // from 400 to 450 under a floor of 540 leaves the header as it was.
    const double before = headerBlockHeight();
    m_headerContentHeight = height;
    if (headerBlockHeight() != before)
        emit headerBlockHeightChanged();
    updateOverlap();
}

void DashboardLayoutController::reportHeaderHeightWithoutGaps(double height)
{
    if (!std::isfinite(height) || height == m_headerWithoutGaps)
        return;
    // The room stops at 0, so a header that is already too tall can grow without a signal.
    const double before = headerGapRoom();
    m_headerWithoutGaps = height;
    if (headerGapRoom() != before)
        emit headerGapRoomChanged();
}

void DashboardLayoutController::reportPanelPeek(double peek)
{
    // A list that goes away (the panel expanded) keeps the last measured peek.
    if (!std::isfinite(peek) || !(peek > 0) || peek == m_panelPeek)
        return;
    // Both values depend on the peek, so they are taken before it changes.
    const double header = headerBlockHeight();
    const double room = headerGapRoom();
    m_panelPeek = peek;
    if (headerBlockHeight() != header)
        emit headerBlockHeightChanged();
    if (headerGapRoom() != room)
        emit headerGapRoomChanged();
    updateOverlap();
}

void DashboardLayoutController::closeDropdown()
{
    if (screen())
        screen()->frame()->setShowingAccountPickerDropdown(false);
}

void DashboardLayoutController::stickyHeaderDragMoved(double dx, double dy)
{
    DashboardState* s = screen();
    // Raises the drag flag during the movement, before the drag's outcome is known;
    // handleStickyHeaderDrag() or stickyHeaderDragCancelled() lowers it later.
    if (s && !s->frame()->showingAccountPickerDropdown() && stickyDragLooksHorizontal(dx, dy))
        horizontalDragChanged();
}

void DashboardLayoutController::handleStickyHeaderDrag(double dx, double dy, double pdx, double pdy)
{
    DashboardState* s = screen();
    if (!s)
        return;
    switch (stickyDragOutcome(dx, dy, pdx, pdy, s->frame()->showingAccountPickerDropdown(), s->isAccrual())) {
    case StickyDrag::nextMonth:
        // Ending the drag first records its time and schedules the flag's release before the month
        // changes.
        horizontalDragEnded();
        s->goToNextMonth();
        break;
    case StickyDrag::previousMonth:
        horizontalDragEnded();
        s->goToPreviousMonth();
        break;
    case StickyDrag::collapse:
        lowerDragFlagLater();
        s->services().lightImpact();
        s->frame()->setWhiteSectionExpanded(false);
        break;
    case StickyDrag::nothing:
    case StickyDrag::ignored:
        // A sideways drag that ended as neither swipe must not leave row taps blocked.
        lowerDragFlagLater();
        break;
    }
}

void DashboardLayoutController::stickyHeaderDragCancelled()
{
    lowerDragFlagLater();
}

void DashboardLayoutController::handleScrollReport(double offset, bool tracking)
{
    DashboardState* s = screen();
    // Scrolling expands the panel only while tracking is true, so a report without it has no
    // effect however far it goes. The header height and overlap are current values, which makes
    // the limit follow the layout.
    if (s && !s->frame()->isWhiteSectionExpanded() && !s->frame()->showExpandedCards() && tracking
        && scrollHandsOver(offset, m_height, headerBlockHeight(), panelOverlap()))
        s->frame()->setWhiteSectionExpanded(true);
}

void DashboardLayoutController::handleOverscrollBottom()
{
    DashboardState* s = screen();
    if (s && !s->frame()->isWhiteSectionExpanded() && !s->frame()->showExpandedCards())
        s->frame()->setWhiteSectionExpanded(true);
}

void DashboardLayoutController::handleTopMarker(double minY)
{
    // With the cards open, a top marker more than 60 down counts as pulling them closed.
    if (screen() && screen()->frame()->showExpandedCards() && minY > 60)
        setShowExpandedCards(false);
}

void DashboardLayoutController::handleColumnDragEnd(double startX, double dx, double dy)
{
    // A swipe inwards from the leading 50 closes the cards: starting at 20 and moving 60 right
    // works, as long as the vertical drift stays under 50.
    if (screen() && screen()->frame()->showExpandedCards() && dx > 50 && startX < 50 && std::fabs(dy) < 50)
        setShowExpandedCards(false);
}

void DashboardLayoutController::setShowExpandedCards(bool shown)
{
    // Does not check for a screen; both callers above have done so.
    screen()->frame()->setShowExpandedCards(shown);
}

void DashboardLayoutController::horizontalDragChanged()
{
    DashboardState* s = screen();
    // Months change by swipe only in accrual, so in cash the flag is never raised from here.
    if (s && s->isAccrual())
        s->frame()->setDraggingHorizontally(true);
}

void DashboardLayoutController::horizontalDragEnded()
{
    DashboardState* s = screen();
    if (!s)
        return;
    // The time is stored at once, while the flag stays up for the hold, so row taps remain blocked
    // just after the swipe.
    s->frame()->setLastHorizontalDragTime(Date::now());
    lowerDragFlagLater();
}

void DashboardLayoutController::lowerDragFlagLater()
{
    DashboardState* s = screen();
    if (!s)
        return;
    // Each end lowers the flag after its own hold; an earlier one is not cancelled.
    QPointer<DashboardState> target = s;
    // The flag is lowered on the screen that was attached when the drag ended, even if another has
    // taken its place. The QPointer turns null if that screen is destroyed first, and passing this
    // as context drops the timer along with the controller.
    QTimer::singleShot(int(std::lround(dragFlagHoldMs * m_delayScale)), this, [target] {
        if (target)
            target->frame()->setDraggingHorizontally(false);
    });
}

#include "moc_DashboardLayoutController.cpp"
