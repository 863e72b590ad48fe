#pragma once

#include <optional>

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>

#include "Engine/FinanceManager.h"
#include "Platform/Calendar.h"
#include "Platform/Date.h"

class TransactionCategory;

// The rules of the category expenses screen, as free functions of its inputs: the period and
// its label, the spending per category in the base currency, the donut's slices and the slice
// under a touch, the comparison with the previous period, the category list's expand and
// scroll rules and the text the assistant receives.
namespace CategoryExpenses {

inline constexpr const char* noCategoryId = "no_category";
inline constexpr const char* othersGroupedId = "others_grouped";
inline constexpr const char* noCategoryColor = "#8E8E93";
inline constexpr double groupingShare = 0.05;

// One category's spending in the period, in the base currency.
struct CategoryExpenseData {
    TransactionCategory* category = nullptr;
    double amount = 0;
    // The category id's upper-case text, or "no_category".
    QString id() const;
};
using ExpenseList = QList<CategoryExpenseData>;

// One slice of the donut ("no_category" and "others_grouped" besides the categories' ids).
struct DonutSegment {
    QString id;
    QString name;
    double amount = 0;
    QColor color;
};
using SegmentList = QList<DonutSegment>;

// The screen's period choice.
struct PeriodSelection {
    Date selectedMonth;
    Date startDate;
    Date endDate;
    bool isDateRangeMode = false;
    bool operator==(const PeriodSelection&) const = default;
};

// A closed interval of instants.
struct Interval {
    Date start;
    Date end;
    bool contains(Date date) const { return date >= start && date <= end; }
};

// --- Period ---
Date startOfMonth(const Calendar& cal, Date date);
// The month's last whole second.
Date endOfMonth(const Calendar& cal, Date date);
// The month of `selectedMonth`, or the range's days: the start day from 00:00:00, the end day
// to 23:59:59.
Interval currentPeriod(const Calendar& cal, const PeriodSelection& selection);
// The month before, or the range's length ending at the exact start instant.
Interval previousPeriod(const Calendar& cal, const PeriodSelection& selection);
// "Marzo 2025" or "10 mar - 20 mar" (es_MX).
QString dateString(const PeriodSelection& selection);

// --- Spending ---
// The currency a movement's amount is stored in: its own code, else its account's, else base.
QString movementCurrency(const FinanceTransaction& movement, const QString& baseCurrency);
// The engine's spending over the interval's days.
FinanceSummaries::Spending spendingIn(const FinanceManager& engine, const TransactionList& all, const Interval& period, const QString& baseCurrency);
// Spending per category converted into the base currency, larger first.
ExpenseList expensesByCategory(const FinanceManager& engine, const TransactionList& all, const Interval& period, const QString& baseCurrency);
double totalOf(const ExpenseList& entries);
// The counted occurrences of one category (none: without category) in the period.
QList<VirtualTransaction> movementsOf(const FinanceManager& engine,
    const TransactionList& all, const Interval& period, const std::optional<QUuid>& categoryId, const QString& baseCurrency);

// --- Donut ---
// One slice per stored category by name, then "no_category", then "others_grouped" holding
// every share of 5 % or less; empty when the total is not above 0.
SegmentList makeGroupedDonutSegments(const ExpenseList& entries, double totalExpenses,
    const QList<TransactionCategory*>& categories);
// The visible slice (amount above 0) covering `value`, measured along the ring from its start.
std::optional<DonutSegment> getSelectedSegment(std::optional<double> value, const SegmentList& segments);
// Sum of the slices that are drawn.
double drawnTotal(const SegmentList& segments);
// Clockwise angle from 12 o'clock of a point in a w x h box around its centre, in [0, 2π).
double touchAngle(double x, double y, double width, double height);
// The slice in the direction of a touch; the angle maps over the drawn slices.
std::optional<DonutSegment> segmentAtTouch(double x, double y, double width, double height, const SegmentList& segments);

// --- Previous period ---
// Spending of a slice in the previous period, converted into the base currency.
double previousExpense(const FinanceManager& engine, const QString& segmentId, const TransactionList& all, const Interval& previous,
    const QString& baseCurrency);

enum class Badge { unchanged, fresh, rising, falling };
struct Comparison {
    double percentage = 0;
    Badge badge = Badge::unchanged;
};
Comparison compare(double current, double previous);
// "0.0% vs mes ant.", "Nuevo vs mes ant.", "+25.0% vs mes ant.", "-25.0% vs mes ant.".
QString badgeText(const Comparison& comparison);
QString badgeIcon(Badge badge);
QString badgeColor(Badge badge);

// One digit after the point, the point whatever the locale, rounded as fixed-point printing.
QString oneDecimal(double value);
// "12.5% del total"; 0.0 when the total is not above 0.
QString shareText(double amount, double total);
// Share of the total in percent; 0 when the total is not above 0.
double sharePercent(double amount, double total);

// --- Category list ---
struct ListState {
    bool isWhiteSectionExpanded = false;
    bool isScrollingDown = false;
    double lastScrollY = 0;
    bool operator==(const ListState&) const = default;
};
// A scroll report of the list's tracker; nothing while collapsed.
void handleWhiteSectionScroll(ListState& state, double newOffset);
// The end of a drag on the sheet, `translation` positive downwards.
void handleSheetDragEnded(ListState& state, double translation);
// The collapsed sheet's offset from the top of its area.
double collapsedSheetOffset(double screenHeight, double darkSectionHeight);

// --- Assistant ---
inline constexpr const char* assistantScreenName = "Transacciones (Gastos por Categoría)";
inline constexpr int assistantTabIndex = 0;

struct AssistantInput {
    ExpenseList expenses;
    QString dateString;
    std::optional<CategoryExpenseData> selectedCategory;
    Interval period;
    TransactionList allTransactions;
    QString baseCurrencyCode;
    const FinanceManager* engine = nullptr;
};
QString assistantText(const AssistantInput& in);

} // namespace CategoryExpenses
