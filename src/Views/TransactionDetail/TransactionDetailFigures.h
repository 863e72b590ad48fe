#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include "Platform/Date.h"

class Calendar;
class FinanceTransaction;

// The detail screen's figures as plain functions of a movement, the current instant and the
// user's calendar, so that they can be checked without a screen.
namespace TransactionDetailFigures {

// Progress of an instalment purchase, counted by the calendar alone.
struct InstallmentMetrics {
    int diff = 0;
    int paid = 0;
    QString startMonthStr;
    double remainingAmount = 0;
    bool isFinished = false;
};

// Totals of a fixed series that has an end date.
struct FixedMetrics {
    int occurrences = 0;
    int remainingOccurrences = 0;
    double totalAmount = 0;
    double remainingAmount = 0;
};

// What the confirm button does for the target occurrence.
enum class ConfirmRoute { advanceAlert, confirmNow, dateDialog };

// The header's status badge; the first rule that holds decides.
enum class StatusBadge { none, forecast, pending, recurring, automatic, installments };

// (year of now - year of from) * 12 + (month of now - month of from); days are ignored.
int monthsElapsed(Date from, Date now, const Calendar& calendar);

// Instalments whose month has come, the purchase month's included: at least 1, at most all.
int installmentsElapsed(const FinanceTransaction& movement, Date now, const Calendar& calendar);
// `awaitingConfirmation` of the elapsed instalments still wait for their confirmation: owed,
// so neither paid nor taken off the balance.
InstallmentMetrics installmentMetrics(const FinanceTransaction& movement, Date now, const Calendar& calendar, int awaitingConfirmation);

// Empty without an end date. The stored end date is the start of the day after the last
// kept day, so an occurrence counts while its day is before the end date's day.
std::optional<FixedMetrics> fixedMetrics(const FinanceTransaction& movement, Date now, const Calendar& calendar);

ConfirmRoute confirmRoute(Date target, Date now, const Calendar& calendar);

StatusBadge statusBadge(bool isForecast, bool isPendingConfirmation, bool isFixed, int installments, bool isAutomated);
QString statusBadgeName(StatusBadge badge);

// The largest amount an advance may take now: the price less the instalments elapsed and the
// advances already made; never negative.
double maxAdvance(const FinanceTransaction& purchase, Date now, const Calendar& calendar);

// Instalments kept by "only the instalments already due": the months elapsed, within
// 0...installments.
int installmentsAlreadyDue(const FinanceTransaction& purchase, Date now, const Calendar& calendar);

// The confirmed occurrences of the store, by parent, in store order: their id and the day
// they settle (scheduledDate, else date), as the engine matches them.
struct ConfirmedChild {
    QUuid id;
    Date settles;
};
using ConfirmedIndex = QHash<QUuid, QList<ConfirmedChild>>;
ConfirmedIndex indexConfirmedChildren(const QList<FinanceTransaction*>& movements);

} // namespace TransactionDetailFigures
