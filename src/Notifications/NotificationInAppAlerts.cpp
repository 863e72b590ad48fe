/*
 * Works out the alerts about credit cards shown inside the app, along with the cut-off and payment
 * dates behind them. generateInAppAlerts takes each card with notifications on and some debt,
 * walks the cut-offs around today, pairs each with its due date and adds alerts for an open
 * statement, a close or recent due date and a late payment. Figures the caller already has are
 * used in place of computing them. Alert ids carry the card and the month, and the id methods read
 * that month back to tell whether an alert can still matter.
 */
#include "Notifications/NotificationManager.h"

#include <algorithm>

#include "Engine/EngineAccounts.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

namespace {

int monthLength(const Calendar& cal, Date inMonth)
{
    const int days = cal.daysInMonth(inMonth);
    // A day count that isn't positive is replaced by 30, so the clamp in dayOfMonthAtNine always
    // has a usable upper limit.
    return days > 0 ? days : 30;
}

// The 09:00 moment of `day` (clamped to the month) in the month holding `inMonth`.
std::optional<Date> dayOfMonthAtNine(const Calendar& cal, Date inMonth, int day)
{
    const DateComponents parts = cal.components(inMonth);
    if (!parts.year || !parts.month)
        return std::nullopt;
    // Day 31 in a month of 30 days becomes the 30th. Only the upper end is clamped.
    return cal.date(*parts.year, *parts.month, std::min(day, monthLength(cal, inMonth)), 9, 0, 0);
}

// One id per kind, card and month, so producing the alert again within the month gives the same
// text. The month has no leading zero: March 2025 ends in "-2025-3". alertIdMonth reads this form,
// so the two must change together.
QString alertId(const char* prefix, const QUuid& accountId, const Calendar& cal, Date date)
{
    const DateComponents parts = cal.components(date);
    return QString::fromLatin1(prefix) + Text::uuidString(accountId) + QLatin1Char('-') + QString::number(parts.year.value_or(0))
        + QLatin1Char('-') + QString::number(parts.month.value_or(0));
}

// The year and month of an in-app alert id (see alertId), as months since year 0.
std::optional<int> alertIdMonth(const QString& id)
{
    qsizetype rest = 0;
    for (const QLatin1String prefix : { QLatin1String("cutoff-"), QLatin1String("payment-") })
        if (id.startsWith(prefix))
            rest = prefix.size();
    // The card's identifier, then "-<year>-<month>".
    constexpr qsizetype uuidLength = 36;
    // The order matters: the length is checked before the character after the UUID is read. An id
    // without a known prefix leaves `rest` at 0 and is refused here.
    if (rest == 0 || id.size() <= rest + uuidLength || id[rest + uuidLength] != QLatin1Char('-')
        || QUuid::fromString(QStringView(id).mid(rest, uuidLength)).isNull())
        return std::nullopt;
    // Exactly two parts are accepted, so further text after another dash, or a negative year, is
    // refused.
    const QStringList parts = id.mid(rest + uuidLength + 1).split(QLatin1Char('-'));
    bool yearRead = false;
    bool monthRead = false;
    const int year = parts.size() == 2 ? parts[0].toInt(&yearRead) : 0;
    const int month = parts.size() == 2 ? parts[1].toInt(&monthRead) : 0;
    if (!yearRead || !monthRead || year <= 0 || month < 1 || month > 12)
        return std::nullopt;
    // Neighbouring months differ by one even across a new year, which makes ids comparable by
    // subtraction. March 2025 is 2025 * 12 + 2 = 24302.
    return year * 12 + month - 1;
}

} // namespace

bool NotificationManager::isInAppAlertId(const QString& id)
{
    return alertIdMonth(id).has_value();
}

bool NotificationManager::inAppAlertCanStillFire(const QString& id, Date now)
{
    const std::optional<int> month = alertIdMonth(id);
    // An id that isn't an in-app alert can't be judged here, so it is reported as still able to
    // fire.
    if (!month)
        return true;
    const DateComponents today = Calendar::current().components(now);
    // A cut-off's alert lasts until its due day, at most the month after; a payment's ten days
    // past its due day. Two months back covers both.
    return *month >= today.year.value_or(0) * 12 + today.month.value_or(1) - 1 - 2;
}

// Gives `count` moments strictly after `baseDate`, in ascending order; a count of zero or less
// gives an empty list.
QList<Date> NotificationManager::upcomingCutoffDates(int statementDay, Date baseDate, int count)
{
    const Calendar cal = Calendar::current();
    QList<Date> out;
    // This month's cut-off may already have passed, so more months are tried than dates are
    // wanted: a count of 3 covers offsets 0 to 4.
    for (int offset = 0; offset <= count + 1 && out.size() < count; ++offset) {
        const auto cutoff = dayOfMonthAtNine(cal, cal.addingMonths(offset, baseDate), statementDay);
        if (cutoff && *cutoff > baseDate)
            out.append(*cutoff);
    }
    return out;
}

QList<Date> NotificationManager::recentAndUpcomingCutoffDates(int statementDay, Date baseDate)
{
    const Calendar cal = Calendar::current();
    QList<Date> out;
    // The previous month is included because its statement may still be waiting for payment. Past
    // dates are kept, and the caller decides which ones matter.
    for (int offset = -1; offset <= 2; ++offset) {
        const Date month = cal.addingMonths(offset, baseDate);
        if (const auto cutoff = dayOfMonthAtNine(cal, month, statementDay))
            out.append(*cutoff);
    }
    std::sort(out.begin(), out.end());
    return out;
}

Date NotificationManager::paymentDueDate(Date cutoff, int statementDay, int paymentDay)
{
    const Calendar cal = Calendar::current();
    // A payment day after the statement day falls in the same month: cut-off 5 March and payment
    // day 25 give 25 March. Otherwise, equal days included, it falls in the next: cut-off 25 March
    // and payment day 15 give 15 April.
    const Date month = statementDay < paymentDay ? cutoff : cal.addingMonths(1, cutoff);
    // If no date can be made, the cut-off itself stands in as the due date.
    return dayOfMonthAtNine(cal, month, paymentDay).value_or(cutoff);
}

QList<AccountInAppAlert> NotificationManager::generateInAppAlerts(const QList<FinanceAccount*>& accounts,
    const QList<FinanceTransaction*>& transactions, const CardFigures& known)
{
    const Calendar cal = Calendar::current();
    const Date now = Date::now();
    const Date today = cal.startOfDay(now);
    QList<AccountInAppAlert> alerts;

    // Liquid funds are only needed to grade a "tomorrow" payment alert: computed on first use.
    std::optional<double> liquidFunds;
    // Keeps its total in `liquidFunds`, so the balances are summed at most once per run, however
    // many cards ask.
    auto liquid = [&] {
        if (!liquidFunds) {
            double total = 0;
            for (FinanceAccount* account : accounts) {
                const AccountType type = account->type();
                // Credit and cashback accounts don't count as money to pay with, nor do hidden
                // ones.
                if (type == AccountType::credit || type == AccountType::cashback || account->isHidden)
                    continue;
                total += FinanceBalances::balance(account, transactions, now, nullptr, nullptr, false);
            }
            liquidFunds = total;
        }
        return *liquidFunds;
    };

    for (FinanceAccount* card : accounts) {
        // Both days must be present, since they are dereferenced below without another check.
        if (card->type() != AccountType::credit || card->isHidden || !card->notifyStatementAndPayment || !card->statementDay
            || !card->paymentDay)
            continue;
        const auto knownDebt = known.debts.constFind(card->id);
        const double debt = knownDebt != known.debts.constEnd() ? *knownDebt : CardDebt::creditCardDebt(card, transactions, now);
        // A debt of a cent or less counts as paid, and the card then gets no alert of any kind.
        if (debt <= 0.01)
            continue;
        const int statementDay = *card->statementDay;
        const int paymentDay = *card->paymentDay;
        // What of the debt is late stays late, whatever the statements since, until paid.
        const auto knownOwed = known.owed.constFind(card->id);
        const OwedCardStatement owed = knownOwed != known.owed.constEnd() ? *knownOwed : CardDebt::owedStatement(card, transactions);
        const QString said = EngineAccounts::nameAfterCardWord(card->name);
        const QString lateMoney = Currency::format(owed.lateAmount, card->currencyCode);
        // lateSince is read only once isLate() holds; otherwise the text stays empty and the
        // messages for late debt aren't used.
        const QString lateDay = owed.isLate() ? dueDayText(*owed.lateSince) : QString();
        // The statement amount depends on the due date's month only: each month is worked out once.
        QHash<double, double> cutoffDebts;
        auto statementAmount = [&](Date due) {
            // The start of the month is the key, so due dates in the same month share one entry.
            const double month = cal.startOfMonth(due).timeIntervalSinceReferenceDate();
            auto it = cutoffDebts.constFind(month);
            if (it == cutoffDebts.constEnd()) {
                const auto knownCutoff = known.statementDebts.constFind(card->id);
                const auto knownMonth = known.statementMonths.constFind(card->id);
                // The known statement debt belongs to a single month, so it is used only when
                // `due` falls in that month; other months are computed.
                const bool isKnown = knownMonth != known.statementMonths.constEnd() && cal.isSameMonth(*knownMonth, due)
                    && knownCutoff != known.statementDebts.constEnd();
                it = cutoffDebts.insert(month, isKnown ? *knownCutoff : CardDebt::creditCardDebtAtCutoff(card, transactions, due, false, nullptr));
            }
            // Kept between zero and today's debt, so payments made since the statement lower it: a
            // statement of 800 with 500 still owed gives 500, and a negative one gives 0.
            return std::min(std::max(0.0, *it), std::max(0.0, debt));
        };
        for (const Date cutoff : recentAndUpcomingCutoffDates(statementDay, now)) {
            const Date due = paymentDueDate(cutoff, statementDay, paymentDay);
            // The statement is open: cut off already and not past its due day. Comparing with the
            // start of today keeps the alert alive through the whole due day, although `due`
            // itself is at 09:00.
            if (cutoff <= now && due >= today) {
                // The late part is a lower limit: a statement of 200 with 300 late asks for 300.
                const double amount = std::max(statementAmount(due), owed.lateAmount);
                // This also skips the payment alert of the same cut-off, which would use the same
                // amount.
                if (amount <= 0.01)
                    continue;
                const QString dueText = dueDayText(due);
                const QString money = Currency::format(amount, card->currencyCode);
                // Inside this block `today` is a flag for a cut-off that falls today; the tests
                // after the block use the outer `today`, a date.
                const bool today = cal.isSameDay(now, cutoff);
                QString message;
                if (owed.isLate())
                    message = today
                        ? Text::formatted(loc("Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ (fecha límite: %@), de los que %@ están atrasados desde el %@."),
                              { said, money, dueText, lateMoney, lateDay })
                        : Text::formatted(loc("Fecha de corte de tu tarjeta %@. Saldo por pagar: %@ (fecha límite: %@), de los que %@ están atrasados desde el %@."),
                              { said, money, dueText, lateMoney, lateDay });
                else
                    message = today
                        ? Text::formatted(loc("Hoy es la fecha de corte de tu tarjeta %@. Debes pagar %@ para no generar intereses (fecha límite: %@)."),
                              { said, money, dueText })
                        : Text::formatted(loc("Fecha de corte de tu tarjeta %@. Saldo para no generar intereses: %@ (fecha límite: %@)."),
                              { said, money, dueText });
                // The id and date are those of the cut-off, and `true` marks the cut-off kind
                // where the payment alerts below pass `false`.
                alerts.append({ alertId("cutoff-", card->id, cal, cutoff), card->id, card->name, card->colorHex,
                    Text::formatted(loc("Fecha de Corte - %@"), { card->name }), message, amount, money, cutoff, true,
                    QStringLiteral("medium") });
            }
            const Date dueDay = cal.startOfDay(due);
            const bool isToday = cal.isSameDay(now, due);
            const bool isTomorrow = cal.isSameDay(cal.addingDays(1, today), dueDay);
            const Date tenDaysAgo = cal.addingDays(-10, now);
            // From 09:00 on the due day both isToday and recentlyDue hold, so the message choice
            // has to test isToday first. The ten days are counted back from the present moment,
            // not from midnight.
            const bool recentlyDue = due < now && due >= tenDaysAgo;
            // A late payment has its own alert below, for as long as it is late.
            if ((!isToday && !isTomorrow && !recentlyDue) || (owed.isLate() && !isToday && !isTomorrow))
                continue;
            const double amount = std::max(statementAmount(due), owed.lateAmount);
            if (amount <= 0.01)
                continue;
            const QString money = Currency::format(amount, card->currencyCode);
            QString message;
            if (owed.isLate())
                message = Text::formatted(isToday
                        ? loc("Hoy es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses.")
                        : loc("Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar es de %@, de los que %@ están atrasados desde el %@. Págalo cuanto antes para limitar los intereses."),
                    { said, money, lateMoney, lateDay });
            else if (isToday)
                message = Text::formatted(loc("Hoy es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este periodo es de %@. Recuerda realizar tu pago para evitar intereses."),
                    { said, money });
            else if (isTomorrow)
                message = Text::formatted(loc("Mañana es la fecha límite de pago de tu tarjeta %@. Tu saldo por pagar de este periodo es de %@. Recuerda realizar tu pago para evitar intereses."),
                    { said, money });
            else
                message = Text::formatted(loc("La fecha límite de pago de tu tarjeta %@ fue el %@. El saldo por pagar era de %@."),
                    { said, dueDayText(due), money });
            // The order spares work: liquid() runs only for a payment due tomorrow. Funds of 900
            // against 1000 make it high, while exactly 1000 leave it medium.
            const bool high = isToday || recentlyDue || liquid() < amount;
            alerts.append({ alertId("payment-", card->id, cal, due), card->id, card->name, card->colorHex,
                Text::formatted(loc("Recordatorio de Pago - %@"), { card->name }), message, amount, money, due, false,
                high ? QStringLiteral("high") : QStringLiteral("medium") });
        }
        // Outside the loop over cut-offs, so a card gets at most one such alert, however old the
        // missed date is.
        if (owed.isLate()) {
            // The missed due moment is rebuilt from the month of lateSince and the payment day,
            // and its month goes into the id. If that fails, lateSince itself is used.
            const Date missed = dayOfMonthAtNine(cal, *owed.lateSince, paymentDay).value_or(*owed.lateSince);
            alerts.append({ alertId("payment-", card->id, cal, missed), card->id, card->name, card->colorHex,
                Text::formatted(loc("Recordatorio de Pago - %@"), { card->name }),
                Text::formatted(loc("Tu pago de %@ de la tarjeta %@ está atrasado: venció el %@. Págalo cuanto antes para limitar los intereses."),
                    { lateMoney, said, lateDay }),
                owed.lateAmount, lateMoney, missed, false, QStringLiteral("high") });
        }
    }
    return alerts;
}
