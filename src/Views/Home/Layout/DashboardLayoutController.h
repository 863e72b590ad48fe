#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include "Views/Home/DashboardSection.h"

// The home screen's frame: which layout its container gets, the sizes of both layouts (the
// portrait header block follows the dark header's measured content, and the top strip the
// measured sticky header), the active account and its accent colour, where the account picker
// hangs, and what the frame's scrolls and drags do (expanding the movements section, stepping
// months, closing the cards).
class DashboardLayoutController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double containerWidth READ containerWidth WRITE setContainerWidth NOTIFY layoutChanged)
    Q_PROPERTY(double containerHeight READ containerHeight WRITE setContainerHeight NOTIFY layoutChanged)
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY layoutChanged)
    Q_PROPERTY(double headerBlockHeight READ headerBlockHeight NOTIFY headerBlockHeightChanged)
    // The height the dark header's gaps (its top spacer among them) may take before the header
    // would push the movements panel's first row below the container at rest.
    Q_PROPERTY(double headerGapRoom READ headerGapRoom NOTIFY headerGapRoomChanged)
    // A page too short for the header and the panel's first row one under the other: the header
    // is compact and the resting panel lies over its lower part (`panelOverlap`).
    Q_PROPERTY(bool isShortPage READ isShortPage NOTIFY layoutChanged)
    Q_PROPERTY(double panelOverlap READ panelOverlap NOTIFY panelOverlapChanged)
    // The sticky header's measured height while it shows, else 0 (the month row sits under it).
    Q_PROPERTY(double stickyStripHeight READ stickyStripHeight NOTIFY stickyStripHeightChanged)
    Q_PROPERTY(double columnWidth READ columnWidth NOTIFY layoutChanged)
    Q_PROPERTY(double headerWidth READ headerWidth NOTIFY layoutChanged)
    Q_PROPERTY(double insetLeading READ insetLeading NOTIFY layoutChanged)
    Q_PROPERTY(double insetTrailing READ insetTrailing NOTIFY layoutChanged)
    Q_PROPERTY(double insetTop READ insetTop NOTIFY layoutChanged)
    Q_PROPERTY(double insetBottom READ insetBottom NOTIFY layoutChanged)
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY accountChanged)
    Q_PROPERTY(bool isAccountActive READ isAccountActive NOTIFY accountChanged)
    Q_PROPERTY(QString accentColorHex READ accentColorHex NOTIFY accountChanged)
    Q_PROPERTY(QString activeAccountKey READ activeAccountKey NOTIFY accountChanged)
    Q_PROPERTY(bool showsExpandedWhiteSection READ showsExpandedWhiteSection NOTIFY frameChanged)
    Q_PROPERTY(bool showsStickyHeader READ showsStickyHeader NOTIFY frameChanged)
    Q_PROPERTY(bool showsMonthRow READ showsMonthRow NOTIFY frameChanged)
    Q_PROPERTY(bool showsDropdown READ showsDropdown NOTIFY frameChanged)
    Q_PROPERTY(bool showExpandedCards READ showExpandedCards NOTIFY frameChanged)
    Q_PROPERTY(QPointF dropdownPosition READ dropdownPosition NOTIFY frameChanged)
    Q_PROPERTY(bool isDraggingHorizontally READ isDraggingHorizontally NOTIFY frameChanged)
public:
    // A drag's end is predicted as its translation plus the release velocity times this
    // (seconds): where the content would come to rest after a short glide.
    static constexpr double predictionSeconds = 0.25;
    // The drag flag stays up this long after a horizontal drag ended (milliseconds).
    static constexpr int dragFlagHoldMs = 350;

    enum class StickyDrag { ignored, nextMonth, previousMonth, collapse, nothing };

    // The card index of a carousel position: halves away from zero; not finite: all accounts.
    static int cardIndex(double carouselProgress);
    static bool landscapeFor(double width, double height) { return height < width; }
    // The portrait header block: its content's height, never less than the resting floor
    // (the container less 200, at least 280) unless the cards are expanded, when only the
    // content counts. Once the list has measured where the panel's first row ends
    // (`panelPeek`, 0 until then), the floor leaves the panel that much room, and at least 200,
    // as far as the content allows.
    static double portraitHeaderFloor(double containerHeight);
    static double portraitHeaderHeight(double containerHeight, double contentHeight, bool cardsExpanded, double panelPeek = 0);
    // Room for the header's gaps: the container less the panel's peek (at least 200) and the
    // header's height without its gaps.
    static double headerGapRoomFor(double containerHeight, double heightWithoutGaps, double panelPeek);
    // A scroll of the portrait column hands over to the expanded movements section once the
    // column is 40 past the point where the panel reaches its resting floor.
    static bool scrollHandsOver(double offset, double containerHeight, double headerHeight, double panelOverlap = 0);
    // Portrait pages shorter than this are short pages.
    static constexpr double shortPageHeight = 560;
    static bool shortPageFor(double containerHeight) { return containerHeight < shortPageHeight; }
    // How far the resting panel lies over the bottom of the header block on a short page: as
    // far as its first row (ending `panelPeek` below its top, 0 until measured) needs to end at
    // the container's bottom, but never over the headline, which ends `headlineBottom` below
    // the block's top (4 of room kept under it). Elsewhere none.
    static double panelOverlapFor(double containerHeight, double headerHeight, double panelPeek, double headlineBottom);
    static double landscapeColumnWidth(double containerWidth);
    static double landscapeHeaderWidth(double containerWidth, double insetLeading);
    // The dropdown's top-left corner under the account pill (pill not measured: 16, 54).
    static QPointF dropdownPlacement(const QRectF& pillFrame);
    static bool looksHorizontal(double dx, double dy);
    // A sticky-header drag in progress that counts as sideways (raises the drag flag).
    static bool stickyDragLooksHorizontal(double dx, double dy);
    // What a finished sticky-header drag means; `accrual` for the commitments basis.
    static StickyDrag stickyDragOutcome(double dx, double dy, double pdx, double pdy, bool dropdownOpen, bool accrual);

    explicit DashboardLayoutController(QObject* parent = nullptr);

    // Delays are multiplied by this (tests use 0).
    void setDelayScale(double scale) { m_delayScale = scale; }

    double containerWidth() const { return m_width; }
    void setContainerWidth(double width);
    double containerHeight() const { return m_height; }
    void setContainerHeight(double height);
    bool isLandscape() const { return landscapeFor(m_width, m_height); }
    double headerBlockHeight() const { return portraitHeaderHeight(m_height, m_headerContentHeight, m_expandedCards, m_panelPeek); }
    double headerGapRoom() const { return headerGapRoomFor(m_height, m_headerWithoutGaps, m_panelPeek); }
    double stickyStripHeight() const { return m_stickyStripHeight; }
    bool isShortPage() const { return !isLandscape() && shortPageFor(m_height); }
    double panelOverlap() const;
    double columnWidth() const { return landscapeColumnWidth(m_width); }
    double headerWidth() const { return landscapeHeaderWidth(m_width, m_insets[0]); }
    double insetLeading() const { return m_insets[0]; }
    double insetTrailing() const { return m_insets[1]; }
    double insetTop() const { return m_insets[2]; }
    double insetBottom() const { return m_insets[3]; }

    int activeIndex() const { return m_activeIndex; }
    bool isAccountActive() const { return m_isAccountActive; }
    QString accentColorHex() const { return m_accent; }
    QString activeAccountKey() const { return m_accountKey; }

    bool showsExpandedWhiteSection() const { return m_expanded && !m_expandedCards; }
    bool showsStickyHeader() const { return !m_expandedCards && m_sticky; }
    bool showsMonthRow() const { return !m_expandedCards && !m_sticky; }
    bool showsDropdown() const { return m_expanded && m_dropdown; }
    bool showExpandedCards() const { return m_expandedCards; }
    QPointF dropdownPosition() const { return m_dropdownPosition; }
    bool isDraggingHorizontally() const { return m_dragging; }

    // Measurements reported by the layouts.
    Q_INVOKABLE void reportAccountPillFrame(const QRectF& frame);
    Q_INVOKABLE void reportStickyHeaderHeight(double height);
    // The dark header's own height (its implicit height), which the header block follows.
    Q_INVOKABLE void reportHeaderContentHeight(double height);
    // The header's height without its gaps, and how far below the panel's top its first row
    // ends at rest (the list's top block while it has no rows; 0, a list not built, keeps the
    // last one).
    Q_INVOKABLE void reportHeaderHeightWithoutGaps(double height);
    Q_INVOKABLE void reportPanelPeek(double peek);
    // Where the header's headline (title and amount) ends below the header block's top.
    Q_INVOKABLE void reportHeadlineBottom(double bottom);

    Q_INVOKABLE void closeDropdown();
    // A sticky-header drag in progress: one that looks horizontal under the commitments basis
    // raises the drag flag. Its end (translation, predicted end) decides what it does.
    Q_INVOKABLE void stickyHeaderDragMoved(double dx, double dy);
    Q_INVOKABLE void handleStickyHeaderDrag(double dx, double dy, double pdx, double pdy);
    // Every end or cancellation of a sticky-header drag lowers the flag after the hold.
    Q_INVOKABLE void stickyHeaderDragCancelled();
    // The portrait column: a scroll report (offset from the resting top, finger down), a pull
    // past the bottom, the top marker's position, the end of a drag from the left edge.
    Q_INVOKABLE void handleScrollReport(double offset, bool tracking);
    Q_INVOKABLE void handleOverscrollBottom();
    Q_INVOKABLE void handleTopMarker(double minY);
    Q_INVOKABLE void handleColumnDragEnd(double startX, double dx, double dy);
    // A drag that looks horizontal under the commitments basis (raises the drag flag), and its
    // end, which stamps the time and lowers the flag after the hold.
    Q_INVOKABLE void horizontalDragChanged();
    Q_INVOKABLE void horizontalDragEnded();

signals:
    void layoutChanged();
    void headerBlockHeightChanged();
    void headerGapRoomChanged();
    void panelOverlapChanged();
    void stickyStripHeightChanged();
    void accountChanged();
    void frameChanged();
    // The column returns to its top (cards expanded, section collapsed).
    void scrollToTopRequested();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();
    void setShowExpandedCards(bool shown);
    void lowerDragFlagLater();
    // Signals the overlap once it moved.
    void updateOverlap();

    double m_width = 390;
    double m_height = 844;
    double m_headerContentHeight = 0;
    double m_headerWithoutGaps = 0;
    double m_panelPeek = 0;
    double m_headlineBottom = 0;
    double m_lastOverlap = 0;
    double m_stickyStripHeight = 0;
    double m_insets[4] = { 20, 20, 16, 18 };
    double m_delayScale = 1.0;
    int m_activeIndex = -1;
    bool m_isAccountActive = false;
    QString m_accent;
    QString m_accountKey;
    bool m_expanded = false;
    bool m_expandedCards = false;
    bool m_sticky = false;
    bool m_dropdown = false;
    bool m_dragging = false;
    QPointF m_dropdownPosition { 16, 54 };
};
