/*
 * Creates and adjusts movements on the user's behalf: confirmed occurrences, account yields,
 * cashback and card payments, and it merges duplicate categories and budgets. The automatic pass
 * first completes existing records, then creates the due occurrences, saves, and posts yields over
 * the refreshed list. Manual confirmation goes through confirmOccurrence, which hands the new
 * movement to handleCashback. The two automatic passes, the branching of a series and the clean-up
 * save the context themselves; the confirmation, cashback and card payment methods change records
 * without saving, so their caller has to.
 */
#include "Engine/FinanceAutomation.h"

#include "Engine/EngineCalendar.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/EngineContext.h"
#include "Engine/EngineFigures.h"
#include "Engine/FinanceBalances.h"
#include "Engine/MovementStatus.h"

#include <cmath>

#include "Engine/EngineAccounts.h"
#include "Engine/Series/FinanceSeries.h"
#include "Engine/Series/WaitingOccurrences.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

// Due occurrences created for one series in one pass; a daily series left alone for
// years is filled in over several activations instead of all at once.
constexpr int maxBackfillPerSeries = 400;
// Days of yield posted for one account in one pass.
constexpr int maxYieldDays = 400;

} // namespace

// Splits a series at a month: the original ends there and a new series with the new amount and
// title goes on from it. Gives null when the save fails, with the reason in `error` if one was
// passed.
FinanceTransaction* FinanceAutomation::branchFixedTransaction(ModelContext& context, FinanceTransaction* original, Date modificationMonth,
    double newAmount, const QString& newTitle, QString* error) const
{
    const Calendar cal = Calendar::current();
    // The end date is exclusive: the automatic pass refuses days at or after it. A change in March
    // ends the original on 1 March, so the March occurrence belongs to the branch.
    original->endDate = cal.startOfMonth(modificationMonth);
    const auto month = cal.components(modificationMonth);
    const auto originalDay = cal.components(original->date);
    // The branch keeps the original's day of the month; if the calendar gives no date for that
    // day, it starts on `modificationMonth` itself.
    const Date start = cal.date(*month.year, *month.month, *originalDay.day).value_or(modificationMonth);
    FinanceTransaction::Params p;
    p.title = newTitle;
    p.totalAmount = newAmount;
    p.date = start;
    p.type = original->type();
    p.category = original->category;
    p.account = original->account;
    p.isFixed = true;
    p.installments = 1;
    p.hasReminders = original->hasReminders;
    // The branch points at the original but is a fixed series, not a confirmed occurrence, so it
    // doesn't enter the map of confirmed days.
    p.parentTransactionID = original->id;
    p.recurrenceFrequency = original->recurrenceFrequency();
    auto* branch = context.insert(new FinanceTransaction(p));
    StoreError storeError;
    if (!context.save(&storeError)) {
        if (error)
            *error = storeError.description;
        return nullptr;
    }
    return branch;
}

// ---- automatic confirmation ----

bool FinanceAutomation::processAutoConfirmations(const TransactionList& transactions, ModelContext& context) const
{
    // One Env serves the whole creation pass, so each series is measured against the same today.
    const Env env = Env::make();
    const AccountList allAccounts = context.fetch<FinanceAccount>();
    // New occurrences take their accounts and categories from these look-ups by id, so they refer
    // to the records this context holds; an id not found leaves the field empty.
    QHash<QUuid, FinanceAccount*> accountsById;
    for (FinanceAccount* a : allAccounts)
        accountsById.insert(a->id, a);
    QHash<QUuid, TransactionCategory*> categoriesById;
    for (TransactionCategory* c : context.fetch<TransactionCategory>())
        categoriesById.insert(c->id, c);
    const ParentMap seriesById = EngineMovements::buildParentMap(transactions);
    bool changed = false;

    // Confirmed children take their series' accounts when they have none of their own.
    for (FinanceTransaction* t : transactions) {
        if (!t->isConfirmedOccurrence || !t->parentTransactionID)
            continue;
        FinanceTransaction* parent = seriesById.value(*t->parentTransactionID);
        if (!parent)
            continue;
        // Just an empty field is filled: an account the user chose for one occurrence is kept even
        // when it differs from the series'.
        if (!t->destinationAccount && parent->destinationAccount) {
            t->destinationAccount = parent->destinationAccount.get();
            changed = true;
        }
        if (!t->account && parent->account) {
            t->account = parent->account.get();
            changed = true;
        }
    }

    // A converted amount stored before amounts were rounded when made reads as one made now.
    for (FinanceTransaction* t : transactions) {
        if (!t->originalAmount || !t->exchangeRateUsed)
            continue;
        const FinanceTransaction* series = t->parentTransactionID ? seriesById.value(*t->parentTransactionID) : nullptr;
        const double rounded = FinanceBalances::roundedConvertedAmount(t, series);
        // An amount already rounded compares equal and is left alone, so a later pass finds
        // nothing to save on its account.
        if (rounded != t->totalAmount) {
            t->totalAmount = rounded;
            changed = true;
        }
    }

    ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, transactions);
    const int todayMonth = env.monthIndex(env.today);
    // Creates the occurrence of `s` on `candidate` if it is due, and says whether it did. Future,
    // ended, hidden and already confirmed dates give false, and so don't use up the series'
    // allowance.
    const auto check = [&](FinanceTransaction* s, Date candidate, bool byMonth) {
        const Date day = env.startOfDay(candidate);
        if (day > env.today)
            return false;
        if (s->endDate && day >= env.startOfDay(*s->endDate))
            return false;
        if (FinanceSeries::isHidden(env, s, candidate))
            return false;
        // A monthly or longer series is covered by any confirmation in the month: one paid on the
        // 3rd stands for an occurrence due on the 10th. Shorter steps need the exact day.
        if (confirmed.containsDay(s->id, day) || (byMonth && confirmed.containsMonth(s->id, env.monthIndex(day))))
            return false;
        FinanceTransaction::Params p;
        p.title = s->title;
        p.totalAmount = s->totalAmount;
        p.date = candidate;
        // The planned date is stored beside the movement's own date, so the occurrence stays
        // covered if the movement is later moved to another day.
        p.scheduledDate = candidate;
        p.type = s->type();
        p.category = s->category ? categoriesById.value(s->category->id) : nullptr;
        p.account = s->account ? accountsById.value(s->account->id) : nullptr;
        p.destinationAccount = s->destinationAccount ? accountsById.value(s->destinationAccount->id) : nullptr;
        p.isFixed = false;
        p.installments = 1;
        p.parentTransactionID = s->id;
        p.recurrenceFrequency = s->recurrenceFrequency();
        p.isConfirmedOccurrence = true;
        context.insert(new FinanceTransaction(p));
        // The map is kept up to date as occurrences are created; without this, a second candidate
        // for the same day or month would be created again.
        confirmed.insert(s->id, day, env.monthIndex(day));
        changed = true;
        return true;
    };

    for (FinanceTransaction* s : transactions) {
        if (!s->isFixed || s->needsManualConfirmation())
            continue;
        // A recurring transfer to a card is left out of the automatic pass.
        if (s->type() == TransactionType::transfer && EngineAccounts::isCard(s->destinationAccount))
            continue;
        // Counts calendar months, not elapsed ones: 31 January to 1 February is 1. Candidates
        // later than today are refused by check.
        const int months = todayMonth - env.monthIndex(s->date);
        if (months < 0)
            continue;
        const RecurrenceFrequency frequency = s->recurrenceFrequency();
        const bool byMonth = frequency.kind() == RecurrenceFrequency::monthly || frequency.isLongTerm();
        const RecurrenceInterval step = frequency.interval();
        int created = 0;
        // Gives false once the series has reached its limit for this pass, which ends the walk;
        // the next pass resumes from what is still uncovered.
        const auto visit = [&](Date candidate) {
            if (check(s, candidate, byMonth))
                ++created;
            return created < maxBackfillPerSeries;
        };
        if (step.kind == RecurrenceInterval::Kind::days) {
            // A step of zero or less would never move the date forward, so at least one day is
            // used.
            const qint64 n = std::max<qint64>(1, step.value);
            // Start at the first occurrence not already covered, so a long-running series is
            // not walked from its first day on every pass.
            Date c = s->date;
            const QList<Date> covered = confirmed.days(s->id);
            if (!covered.isEmpty() && covered.last() > c) {
                const int gap = env.cal.daysBetween(c, covered.last());
                // The jump is a whole number of steps, which keeps the series on its own days.
                // From 1 January with a step of 14 and 31 January covered, the gap of 30 becomes
                // 28 and the walk resumes on 29 January.
                if (const auto jump = EngineCalendar::addingDays(env.cal, (gap / n) * n, c))
                    c = *jump;
            }
            // Compared by day, so an occurrence whose time is later today is already due.
            while (env.startOfDay(c) <= env.today) {
                if (!visit(c))
                    break;
                const auto next = EngineCalendar::addingDays(env.cal, n, c);
                if (!next)
                    break;
                c = *next;
            }
        } else if (step.kind == RecurrenceInterval::Kind::months) {
            const qint64 n = std::max<qint64>(1, step.value);
            // Each date is reckoned from the series' first date, not from the previous one, so a
            // day shortened by one month isn't carried into the next.
            for (qint64 i = 0; i <= months; i += n) {
                if (const auto c = EngineCalendar::addingMonths(env.cal, i, s->date))
                    if (!visit(*c))
                        break;
            }
        } else {
            const Date startDay = env.startOfDay(s->date);
            const Date firstMonth = env.startOfMonth(s->date);
            bool stop = false;
            for (int i = 0; i <= months && !stop; ++i) {
                const Date monthStart = env.cal.addingMonths(i, firstMonth);
                for (const auto& c : env.semiMonthlyDays(monthStart))
                    if (c && env.startOfDay(*c) >= startDay && !visit(*c)) {
                        // The inner break leaves just this month's pair of dates; the flag ends
                        // the walk over the months too.
                        stop = true;
                        break;
                    }
            }
        }
    }

    bool ok = true;
    if (changed)
        ok = m_engine.saveAfterPass(context, QStringLiteral("Auto-confirmation"));
    // After a good save the list is read again, so that the yields are worked out on balances that
    // include the new occurrences.
    TransactionList current = ok ? context.fetch<FinanceTransaction>() : transactions;
    // The yields come first in the expression so that they run even when the earlier save failed;
    // the result is true only if both steps succeeded.
    return checkAndApplyPendingYields(allAccounts, current, context) && ok;
}

// Confirms a waiting movement that belongs to no series by moving it to the day it took place.
// Gives false and changes nothing for a null movement or one that isn't waiting.
bool FinanceAutomation::confirmOneOff(FinanceTransaction* movement, Date executionDate, Date now, ModelContext& context) const
{
    if (!movement || !MovementStatus::isWaitingOneOff(*movement, now, Calendar::current()))
        return false;
    movement->date = executionDate;
    movement->hasReminders = false;
    // Must follow the change of date, since the cashback copies the purchase's current date.
    keepCashbackWithPurchase(*movement, context);
    return true;
}

// Creates the movement that stands for one occurrence of a series or one instalment of a plan. It
// doesn't check whether that date is already confirmed; confirmWaitingOccurrence asks that first.
FinanceTransaction* FinanceAutomation::confirmOccurrence(FinanceTransaction* parent, Date scheduledDate, std::optional<Date> executionDate,
    std::optional<InstallmentInfo> installmentInfo, ModelContext& context, std::optional<double> paid) const
{
    QString title = parent->title;
    if (installmentInfo && installmentInfo->total >= 2)
        title += QStringLiteral(" (Cuota %1/%2)").arg(installmentInfo->current).arg(installmentInfo->total);
    const bool purchase = !parent->isFixed && parent->installments > 1;
    double amount = parent->installmentAmount();
    if (purchase) {
        // The amount still owed for this instalment after advance payments.
        qint64 index = 0;
        if (installmentInfo && installmentInfo->current >= 1) {
            // Instalment numbers start at 1 and the index at 0, so instalment 3 has two before it.
            index = installmentInfo->current - 1;
        } else {
            const Calendar cal = Calendar::current();
            const auto a = cal.components(parent->date);
            const auto b = cal.components(scheduledDate);
            // Without a number, the index is the distance in calendar months: November 2025 to
            // February 2026 is 12 + (2 - 11) = 3. A date before the purchase counts as the first
            // instalment.
            index = std::max(0, (*b.year - *a.year) * 12 + (*b.month - *a.month));
        }
        const double paidBefore = double(index) * amount + parent->advancedPaymentsTotal.value_or(0);
        // With a total of 1200, instalments of 100 and 250 advanced, index 9 has 1150 before it
        // and owes 50; index 10 has 1250 before it and owes nothing.
        amount = std::max(0.0, std::min(amount, parent->totalAmount - paidBefore));
    }
    // Paying exactly the expected amount counts as no change, so the figures in the other currency
    // are kept.
    const bool paidOther = paid && *paid != amount;
    FinanceTransaction::Params p;
    p.title = title;
    p.totalAmount = paid.value_or(amount);
    p.date = executionDate.value_or(Clock::now());
    p.scheduledDate = scheduledDate;
    p.type = parent->type();
    p.category = parent->category;
    p.account = parent->account;
    p.destinationAccount = parent->destinationAccount;
    p.parentTransactionID = parent->id;
    p.recurrenceFrequency = parent->recurrenceFrequency();
    p.isConfirmedOccurrence = true;
    p.generatesCashback = parent->generatesCashback;
    auto* child = new FinanceTransaction(p);
    child->currencyCode = parent->currencyCode;
    // What the series said in another currency no longer describes another amount paid.
    if (!paidOther) {
        // The parent holds the figure for the whole purchase, so the child takes one share: 600 in
        // 6 instalments gives 100. The lower limit of 1 avoids dividing by zero.
        if (parent->originalAmount)
            child->originalAmount = *parent->originalAmount / double(std::max(1, parent->installments.get()));
        if (parent->destinationAmount)
            child->destinationAmount = *parent->destinationAmount / double(std::max(1, parent->installments.get()));
        child->originalCurrency = parent->originalCurrency;
        child->exchangeRateUsed = parent->exchangeRateUsed;
    }
    context.insert(child);
    // A purchase in instalments earned its cashback once, on the purchase itself.
    if (!purchase)
        handleCashback(child, context);
    return child;
}

FinanceTransaction* FinanceAutomation::confirmWaitingOccurrence(FinanceTransaction* series, Date scheduledDay, Date executionDate,
    std::optional<double> amount, ModelContext& context) const
{
    // Gives the occurrence's planned date only if it is still waiting; a null series or a date not
    // waiting creates nothing.
    const std::optional<Date> scheduled = series ? WaitingOccurrences::waitingOn(series, scheduledDay, context) : std::nullopt;
    if (!scheduled)
        return nullptr;
    // No instalment number is passed, so the title gets no suffix and a plan's index comes from
    // the months between the dates.
    return confirmOccurrence(series, *scheduled, executionDate, std::nullopt, context, amount);
}

// ---- yields ----

bool FinanceAutomation::checkAndApplyPendingYields(const AccountList& accounts, const TransactionList& transactions, ModelContext& context) const
{
    const Env env = Env::make();
    AccountList qualifying;
    for (FinanceAccount* a : accounts)
        if (a->type() == AccountType::digital && a->yieldEnabled && a->yieldRate.value_or(0) > 0)
            qualifying.append(a);
    // Left before the category is looked for, so it isn't created for users with no account that
    // earns a yield.
    if (qualifying.isEmpty())
        return true;

    bool changed = false;
    TransactionCategory* yieldCategory = nullptr;
    for (TransactionCategory* c : context.fetch<TransactionCategory>()) {
        const QString key = Text::lowercased(Text::trimmed(c->name));
        // The name is compared trimmed and in lower case, in singular or plural, and the first
        // match is used, so a category the user already has isn't duplicated.
        if (key == QStringLiteral("rendimientos") || key == QStringLiteral("rendimiento")) {
            yieldCategory = c;
            break;
        }
    }
    if (!yieldCategory) {
        yieldCategory = context.insert(new TransactionCategory(QStringLiteral("Rendimientos"), TransactionType::income,
            QStringLiteral("#34C759"), QStringLiteral("chart.line.uptrend.xyaxis")));
        changed = true;
    }
    const auto isYield = [&](const FinanceTransaction* t) {
        // Both traits are needed: an income the user entered under this category isn't automated,
        // and a cashback is automated but is created without a category.
        return t->isAutomated && t->category && t->category->id == yieldCategory->id;
    };

    TransactionList working = transactions;
    // Both maps stay valid while yields are posted, because a yield has no series and isn't a
    // confirmed occurrence.
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::confirmedMap(env, working);
    const ParentMap parents = EngineMovements::buildParentMap(working);
    for (FinanceAccount* account : qualifying) {
        // The account's movements (by effective account), with the day of each yield.
        TransactionList own;
        FinanceTransaction* lastYield = nullptr;
        FinanceTransaction* first = nullptr;
        QSet<double> paidDays;
        for (FinanceTransaction* t : working) {
            const auto [origin, destination] = EngineMovements::effectiveAccounts(t, parents);
            if ((origin && origin->id == account->id) || (destination && destination->id == account->id))
                own.append(t);
            // Balances follow the effective accounts, but the yields and the first movement are
            // looked for by the movement's own account.
            if (!t->account || t->account->id != account->id)
                continue;
            if (isYield(t)) {
                if (!lastYield || t->date > lastYield->date)
                    lastYield = t;
                paidDays.insert(env.startOfDay(t->date).timeIntervalSinceReferenceDate());
            }
            if (!first || t->date < first->date)
                first = t;
        }
        Date startDay;
        if (lastYield && account->lastYieldCalculationDate)
            startDay = env.startOfDay(std::min(lastYield->date.get(), *account->lastYieldCalculationDate));
        else if (lastYield)
            startDay = env.startOfDay(lastYield->date);
        else if (account->lastYieldCalculationDate)
            startDay = env.startOfDay(*account->lastYieldCalculationDate);
        else if (first)
            startDay = env.startOfDay(first->date);
        else {
            // With no movement and no earlier date there is nothing to pay: today becomes the
            // starting point for later passes.
            account->lastYieldCalculationDate = env.today;
            changed = true;
            continue;
        }
        if (!(startDay < env.today))
            continue;
        // A long gap is paid for the most recent days only.
        const Date earliest = env.cal.addingDays(-maxYieldDays, env.today);
        Date day = std::max(startDay, earliest);
        const double rate = account->yieldRate.value_or(0);
        const double cap = account->yieldMaxAmount.value_or(0);
        // The balance at the start of each day, carried forward: only movements of the account
        // are summed and each new yield is added as it is posted.
        for (int guard = 0; guard <= maxYieldDays + 1; ++guard) {
            // The day advances before it is paid, so the starting day itself earns nothing here: a
            // start on 1 June with today 4 June covers 2, 3 and 4 June.
            day = env.cal.addingDays(1, day);
            if (day > env.today)
                break;
            // The keys are starts of day, the same form in which the existing yields were noted
            // above.
            if (paidDays.contains(day.timeIntervalSinceReferenceDate()))
                continue;
            // `own` already holds the yields posted in earlier turns of this loop, so each day's
            // balance includes them and the yield compounds.
            const double bal = FinanceBalances::balanceIn(env, account, own, day, confirmed, parents, false);
            if (bal <= 0)
                continue;
            // A cap of zero or none means no limit; otherwise the part of the balance above the
            // cap earns nothing.
            const double base = cap > 0 ? std::min(bal, cap) : bal;
            // The rate is a yearly percentage spread over 360 days: 1,000,000 at 9 gives 90,000 /
            // 360 = 250 for the day.
            const double amount = EngineFigures::roundToCents(base * (rate / 100.0) / 360.0);
            if (amount < 0.01)
                continue;
            Date when = env.cal.settingTime(7, 0, 0, day);
            // Today's yield would be dated in the future before seven in the morning, so it takes
            // the current time instead.
            if (day == env.today && env.now < when)
                when = env.now;
            FinanceTransaction::Params p;
            p.title = QStringLiteral("Rendimiento (") + account->name + QLatin1Char(')');
            p.totalAmount = amount;
            p.date = when;
            p.type = TransactionType::income;
            p.category = yieldCategory;
            p.account = account;
            p.isAutomated = true;
            auto* posted = context.insert(new FinanceTransaction(p));
            // The new yield joins this account's movements for the next day's balance and the
            // common list for the accounts still to come.
            own.append(posted);
            working.append(posted);
            paidDays.insert(day.timeIntervalSinceReferenceDate());
            changed = true;
        }
        // Moved on even when no day was paid, so an account with no yield yet isn't walked again
        // from its first movement.
        if (account->lastYieldCalculationDate != env.today) {
            account->lastYieldCalculationDate = env.today;
            changed = true;
        }
    }
    if (!changed)
        return true;
    return m_engine.saveAfterPass(context, QStringLiteral("Pending yields"));
}

// ---- cashback and card payments ----

void FinanceAutomation::handleCashback(FinanceTransaction* purchase, ModelContext& context) const
{
    FinanceAccount* card = purchase->account;
    bool qualifies = purchase->generatesCashback && purchase->type() == TransactionType::expense && EngineAccounts::isCard(card)
        && card->hasCashbackEnabled.value_or(false) && card->cashbackDestinationAccountId.has_value();
    if (qualifies && purchase->isConfirmedOccurrence && purchase->parentTransactionID) {
        // An instalment of a purchase: the purchase earned the cashback once.
        for (FinanceTransaction* t : context.fetch<FinanceTransaction>())
            if (t->id == *purchase->parentTransactionID) {
                // A parent that is a fixed series lets each occurrence earn cashback; a parent
                // bought in several instalments doesn't.
                qualifies = t->isFixed || t->installments <= 1;
                break;
            }
    }
    // Looks the record up by id each time, since the link may name a movement that no longer
    // exists; that case gives null.
    const auto linked = [&]() -> FinanceTransaction* {
        if (!purchase->linkedCashbackTransactionId)
            return nullptr;
        for (FinanceTransaction* t : context.fetch<FinanceTransaction>())
            if (t->id == *purchase->linkedCashbackTransactionId)
                return t;
        return nullptr;
    };
    if (!qualifies) {
        if (FinanceTransaction* old = linked())
            context.remove(old);
        // The link is cleared along with the record, so a purchase that qualifies again later gets
        // a new cashback.
        purchase->linkedCashbackTransactionId = std::nullopt;
        return;
    }
    FinanceAccount* destination = nullptr;
    for (FinanceAccount* a : context.fetch<FinanceAccount>())
        if (a->id == *card->cashbackDestinationAccountId) {
            destination = a;
            break;
        }
    if (!destination)
        return;
    // The percentage is 1 when none is set: a purchase of 12,345 earns 123.45. In an account that
    // counts points the fraction is dropped, leaving 123.
    double amount = purchase->totalAmount * card->cashbackPercentage.value_or(1) / 100.0;
    if (destination->rewardUnitType().value_or(RewardUnitType::currency) == RewardUnitType::points)
        amount = std::floor(amount);
    const QString title = QStringLiteral("Cashback: ") + purchase->title;
    if (FinanceTransaction* existing = linked()) {
        existing->totalAmount = amount;
        existing->date = purchase->date;
        existing->title = title;
        return;
    }
    FinanceTransaction::Params p;
    p.title = title;
    p.totalAmount = amount;
    p.date = purchase->date;
    p.type = TransactionType::income;
    p.account = destination;
    p.isAutomated = true;
    auto* cashback = context.insert(new FinanceTransaction(p));
    // The link is what lets later calls find this cashback; without it the next call would create
    // another.
    purchase->linkedCashbackTransactionId = cashback->id;
}

// Moves just the date of the linked cashback; amount and title stay. A purchase without a link, or
// whose cashback isn't found, is left alone.
void FinanceAutomation::keepCashbackWithPurchase(const FinanceTransaction& purchase, ModelContext& context) const
{
    if (!purchase.linkedCashbackTransactionId)
        return;
    if (FinanceTransaction* cashback = context.fetchById<FinanceTransaction>(*purchase.linkedCashbackTransactionId))
        cashback->date = purchase.date;
}

// Records a payment as a transfer to the card. The origin may be null, in which case the amount is
// recorded unconverted with no account to pay it.
FinanceTransaction* FinanceAutomation::recordCardPayment(FinanceAccount* card, double amount, std::optional<Date> date,
    FinanceAccount* originAccount, ModelContext& context) const
{
    // From an account in another currency the account pays the card's amount converted into
    // its own, and the card receives the amount itself.
    double paid = amount;
    std::optional<double> received;
    if (originAccount && originAccount->currencyCode != card->currencyCode) {
        const std::optional<double> converted
            = FinanceBalances::convertedAmount(m_engine.exchangeRates().rates(), amount, card->currencyCode, originAccount->currencyCode);
        // Without a usable rate nothing is inserted and the result is null, so the caller must
        // check it before using the payment.
        if (!converted || *converted <= 0) {
            logLine(QStringLiteral("No exchange rate from ") + card->currencyCode + QStringLiteral(" to ") + originAccount->currencyCode
                + QStringLiteral(": card payment not recorded"));
            return nullptr;
        }
        paid = *converted;
        received = amount;
    }
    FinanceTransaction::Params p;
    p.title = QStringLiteral("Pago ") + card->name;
    p.totalAmount = paid;
    p.date = date.value_or(Clock::now());
    p.type = TransactionType::transfer;
    p.account = originAccount;
    p.destinationAccount = card;
    auto* payment = context.insert(new FinanceTransaction(p));
    // The movement's total is in the origin's currency and the amount received in the card's: 100
    // owed at 4,000 to one is stored as 400,000 paid and 100 received.
    if (received) {
        payment->currencyCode = originAccount->currencyCode.get();
        payment->destinationAmount = received;
    }
    return payment;
}

// ---- de-duplication ----

bool FinanceAutomation::cleanAndDeduplicateBudgetsAndCategories(ModelContext& context) const
{
    const Calendar cal = Calendar::current();
    const auto norm = [](const QString& s) { return Text::lowercased(Text::trimmed(s)); };

    QHash<QString, TransactionCategory*> survivors;
    QHash<QUuid, TransactionCategory*> remap;
    QList<TransactionCategory*> doomed;
    for (TransactionCategory* c : context.fetch<TransactionCategory>()) {
        const QString name = norm(c->name);
        // A category without a name has no survivor to take its place, so it is removed and
        // nothing is re-pointed.
        if (name.isEmpty()) {
            doomed.append(c);
            continue;
        }
        // The type is part of the key, so an income and an expense category may share a name. The
        // first one fetched survives.
        const QString key = norm(c->typeRaw) + QLatin1Char('_') + name;
        if (TransactionCategory* survivor = survivors.value(key)) {
            remap.insert(c->id, survivor);
            doomed.append(c);
        } else {
            survivors.insert(key, c);
        }
    }
    if (!remap.isEmpty()) {
        for (FinanceTransaction* t : context.fetch<FinanceTransaction>())
            if (t->category && remap.contains(t->category->id))
                t->category = remap.value(t->category->id);
        for (VariableRecurringExpense* v : context.fetch<VariableRecurringExpense>())
            if (v->category && remap.contains(v->category->id))
                v->category = remap.value(v->category->id);
    }
    // The same list is re-pointed here and sorted below, so the budgets are compared by the
    // categories that survive.
    QList<Budget*> sortedBudgets = context.fetch<Budget>();
    for (Budget* b : sortedBudgets)
        if (b->category && remap.contains(b->category->id))
            b->category = remap.value(b->category->id);
    for (TransactionCategory* c : doomed)
        context.remove(c);

    // The highest limit comes first, so of budgets of 500 and 300 for one category the 500 is
    // kept; equal limits keep their fetched order.
    std::stable_sort(sortedBudgets.begin(), sortedBudgets.end(), [](const Budget* a, const Budget* b) { return a->monthlyLimit > b->monthlyLimit; });
    QSet<QString> kept;
    QHash<QString, double> limits;
    for (Budget* b : sortedBudgets) {
        // Budgets are matched by the category's name alone, without its type. One with no
        // category, or with an unnamed one, is removed.
        const QString key = b->category ? norm(b->category->name) : QString();
        if (!b->category || key.isEmpty() || kept.contains(key)) {
            context.remove(b);
            continue;
        }
        kept.insert(key);
        // Each name gets here once, with its highest limit, so the comparison just raises a
        // negative limit to zero.
        limits.insert(key, std::max(b->monthlyLimit.get(), limits.value(key, 0)));
    }

    // Leftover budget placeholders: movements that carry every trait of one at once.
    for (FinanceTransaction* t : context.fetch<FinanceTransaction>()) {
        if (t->type() != TransactionType::expense || t->account || t->destinationAccount || t->isFixed || t->installments > 1)
            continue;
        // The date must be the exact first instant of its month; a movement on the 1st with a time
        // of day is not taken for a placeholder.
        if (!t->category || !(t->date == cal.startOfMonth(t->date)))
            continue;
        const QString categoryName = norm(t->category->name);
        if (!limits.contains(categoryName))
            continue;
        const QString title = norm(t->title);
        const bool budgetTitle = title == categoryName || title.startsWith(QStringLiteral("presupuesto:"))
            || title.startsWith(QStringLiteral("presupuesto "));
        // The small margin absorbs rounding in stored amounts: with a limit of 500, a movement of
        // 500 is removed and one of 500.01 stays.
        if (budgetTitle && t->totalAmount <= limits.value(categoryName) + 0.001)
            context.remove(t);
    }
    if (!context.hasChanges())
        return true;
    StoreError error;
    if (!context.save(&error)) {
        // Saving and rolling back act on the whole context, so changes pending from before this
        // call are saved or dropped with it.
        context.rollback();
        logLine(QStringLiteral("Error cleaning budgets and categories: ") + error.description);
        return false;
    }
    return true;
}
