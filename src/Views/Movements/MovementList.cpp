/*
 * Turns the month's entries into what the movement list shows: day sections, newest first, and a
 * separate list of variable estimates. MovementList::build does it from nothing, testing each
 * entry with placementOf and grouping those that pass. MovementListBuilder keeps the last input
 * and output; when the choices are the same it tries patch(), which redoes only the touched days,
 * and falls back to a full build when patch() returns false. Both paths share placementOf,
 * balanceInBase and keptDay, so a rule changed for one path alone would make the two results
 * differ.
 */
#include "Views/Movements/MovementList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/BudgetRules.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/Movements/MovementRowPresenter.h"

namespace {

bool belongsTo(const VirtualTransaction& occurrence, const FinanceAccount* account)
{
    const FinanceTransaction* record = occurrence.originalTransaction;
    if (record) {
        if (const FinanceAccount* origin = record->account.get(); origin && origin->id == account->id)
            return true;
        if (const FinanceAccount* destination = record->destinationAccount.get(); destination && destination->id == account->id)
            return true;
    }
    return occurrence.mockDestinationAccount && occurrence.mockDestinationAccount->id == account->id;
}

// Names and the query compare in the one name form.
bool contains(const QString& text, const QString& query)
{
    // Only the text is converted here. The query has to arrive in that form already, which
    // choicesOf sees to once per build.
    return Text::nameKey(text).contains(query);
}

bool matchesSearch(const VirtualTransaction& occurrence, const QString& query,
    const QList<VariableRecurringExpense*>& variableExpenses)
{
    // An empty query lets everything through, and the title is tried before any record is read.
    if (query.isEmpty() || contains(occurrence.title, query))
        return true;
    const FinanceTransaction* record = occurrence.originalTransaction;
    if (record && record->category.get() && contains(record->category->name, query))
        return true;
    if (record && record->account.get() && contains(record->account->name, query))
        return true;
    if (occurrence.mockDestinationAccount && contains(occurrence.mockDestinationAccount->name, query))
        return true;
    if (record && record->destinationAccount.get() && contains(record->destinationAccount->name, query))
        return true;
    // An estimate can also be found by the category of its recurring expense. The first expense
    // with the id decides: if it has no category, the answer is no and the search ends.
    if (occurrence.isVariableEstimate && occurrence.variableExpenseID) {
        for (const VariableRecurringExpense* expense : variableExpenses) {
            if (expense && expense->id == *occurrence.variableExpenseID)
                return expense->category.get() && contains(expense->category->name, query);
        }
    }
    return false;
}

} // namespace

namespace MovementList {

bool isConsolidatedPayment(const VirtualTransaction& occurrence)
{
    // The id's prefix is the only mark looked at, so whatever creates these entries must keep to
    // this exact spelling.
    return occurrence.id.startsWith(QLatin1String("consolidado-"));
}

FinanceAccount* activeAccount(double carouselProgress, const QList<FinanceAccount*>& accounts)
{
    // NaN would pass both range tests below, since its comparisons are false, and converting it to
    // an integer is undefined.
    if (!std::isfinite(carouselProgress))
        return nullptr;
    // The nearest card wins. With three accounts, 1.4 gives the second, 1.5 the third, and 2.6
    // rounds to 3, which is out of range and gives null. Null means no account filter.
    const double index = std::round(carouselProgress);
    if (index < 0 || index >= double(accounts.size()))
        return nullptr;
    return accounts.at(qsizetype(index));
}

namespace {

// The list's choices an entry is tested against.
struct Choices {
    // Null lets the entries of all accounts through.
    const FinanceAccount* active = nullptr;
    // Already in name-key form, ready for contains().
    QString query;
    bool cash = true;
};

Choices choicesOf(const MovementListInput& input)
{
    // Worked out once and handed to each placementOf call, so the search text is not converted
    // again for each entry.
    return { activeAccount(input.carouselProgress, input.sortedDashboardAccounts), Text::nameKey(input.searchText),
        input.basis == AccountingBasis::cash };
}

// Where an entry goes: the day sections, the variable estimates, both or neither.
struct Placement {
    bool listed = false;
    bool estimate = false;
};

// The order of the tests matters: `estimate` is settled first, and the returns after it withhold
// only `listed`. An estimate can therefore be reported while it is hidden from the day sections.
// Only an entry of another account gets neither.
Placement placementOf(const VirtualTransaction& occurrence, const MovementListInput& input, const Choices& choices)
{
    Placement placement;
    const FinanceAccount* active = choices.active;
    if (active && !belongsTo(occurrence, active))
        return placement;
    const bool passesType = !input.selectedFilter || occurrence.type == *input.selectedFilter;
    // Estimates are searched by title alone, unlike listed entries, which matchesSearch also finds
    // by category and account.
    placement.estimate = occurrence.isVariableEstimate && passesType && (choices.query.isEmpty() || contains(occurrence.title, choices.query));

    if (BudgetRules::isBudgetEntry(occurrence))
        return placement;
    const bool consolidated = MovementList::isConsolidatedPayment(occurrence);
    // Consolidated payments belong to the cash view; under the other basis they are not listed.
    if (consolidated && !choices.cash)
        return placement;
    // Unconfirmed transfers are left out when they go to a credit card, or whenever a credit card
    // is the active account. Consolidated payments are exempt and go on to the tests below.
    if (!consolidated && occurrence.type == TransactionType::transfer && occurrence.isPendingConfirmation) {
        const FinanceTransaction* record = occurrence.originalTransaction;
        const FinanceAccount* destination = record ? record->destinationAccount.get() : nullptr;
        if ((destination && destination->type() == AccountType::credit) || (active && active->type() == AccountType::credit))
            return placement;
    }
    if (occurrence.isVariableEstimate && !input.showVariableEstimates)
        return placement;
    // In the cash view an unconfirmed entry is listed only while variable estimates are shown.
    // Under the other basis the same entry passes this test.
    if (choices.cash && !input.showVariableEstimates && !consolidated && occurrence.isPendingConfirmation)
        return placement;
    placement.listed = passesType && matchesSearch(occurrence, choices.query, input.variableExpenses);
    return placement;
}

// Movements of accounts in other currencies count at their value in the base currency.
void balanceInBase(DailyTransactionGroup& group, const FinanceManager* engine, const QString& baseCurrencyCode)
{
    // Without a base currency nothing can be converted, so the balance set by the grouping stays.
    if (baseCurrencyCode.isEmpty())
        return;
    // Summed afresh, not adjusted. An income of 1,000, an expense of 300 and a transfer of 500
    // give 700: transfers leave the day's balance alone.
    double balance = 0;
    const auto add = [&](const VirtualTransaction& movement) {
        if (movement.type == TransactionType::income)
            balance += MovementRowPresenter::amountInBase(engine, movement, baseCurrencyCode);
        else if (movement.type == TransactionType::expense)
            balance -= MovementRowPresenter::amountInBase(engine, movement, baseCurrencyCode);
    };
    for (const TransactionGroupItem& item : group.groupedItems) {
        if (!item.isTicket()) {
            add(item.transaction());
            continue;
        }
        // A ticket bundles several movements, and each counts by its own type and currency.
        for (const VirtualTransaction& movement : item.ticketValue().transactions)
            add(movement);
    }
    group.dayBalance = balance;
}

// Whether two entries hold the same: the texts an unchanged entry shares are not read.
bool sameText(const QString& a, const QString& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

// Compares the entries' own values and the record's address, not what the record holds. A changed
// category, for instance, goes unnoticed here, which is why such records are announced through
// noteChangedMovement. A new entry field that affects the list has to be added to this comparison.
bool sameEntry(const VirtualTransaction& a, const VirtualTransaction& b)
{
    return a.originalTransaction == b.originalTransaction && a.amount == b.amount && a.date == b.date && a.type == b.type
        && a.isFixed == b.isFixed && a.isVariableEstimate == b.isVariableEstimate && a.isPendingConfirmation == b.isPendingConfirmation
        && a.mockDestinationAccount == b.mockDestinationAccount && a.settledInAdvance == b.settledInAdvance
        && a.currentInstallment == b.currentInstallment && a.totalInstallments == b.totalInstallments
        && a.variableExpenseID == b.variableExpenseID && a.scheduledDate == b.scheduledDate && a.targetCutoffMonth == b.targetCutoffMonth
        && sameText(a.id, b.id) && sameText(a.title, b.title);
}

// The day that always has a section: today, in the current month.
std::optional<Date> keptDay(const MovementListInput& input, const Calendar& calendar, Date now)
{
    // In any other month no day is kept, so a day with nothing listed has no section.
    if (calendar.isSameMonth(input.selectedMonth, now))
        return calendar.startOfDay(now);
    return std::nullopt;
}

} // namespace

MovementListOutput build(const MovementListInput& input, const Calendar& calendar, Date now)
{
    const Choices choices = choicesOf(input);
    QList<VirtualTransaction> listed;
    MovementListOutput output;
    for (const VirtualTransaction& occurrence : input.virtualTransactions) {
        const Placement placement = placementOf(occurrence, input, choices);
        // The two tests are independent: one entry may go to both lists.
        if (placement.estimate)
            output.filteredVariableEstimates.append(occurrence);
        if (placement.listed)
            listed.append(occurrence);
    }

    QList<Date> keptDays;
    if (const std::optional<Date> day = keptDay(input, calendar, now))
        keptDays.append(*day);
    output.sortedGroups = TransactionGroups::buildDailyGroups(std::move(listed), calendar, now, input.dataVersion, keptDays);
    // Runs after the grouping because it replaces the balance of each finished group.
    for (DailyTransactionGroup& group : output.sortedGroups)
        balanceInBase(group, input.engine, input.baseCurrencyCode);
    return output;
}

} // namespace MovementList

// --- The kept list ---

void MovementListBuilder::noteChangedMovement(const FinanceTransaction* record)
{
    // Has to be called before the next build, which uses up the set. The pointer serves as a key
    // to recognise the record's entries by.
    m_changed.insert(record);
}

void MovementListBuilder::forget()
{
    // Enough by itself to force a full build, as sameChoices tests it first. The rest lets go of
    // the kept lists and record pointers; the zone, the day and the date-order flag may stay,
    // since a full build sets them again.
    m_kept = false;
    m_changed.clear();
    m_input = {};
    m_engineBuilt.clear();
    m_output = {};
}

// Whether the kept output was made under the same choices. Entries and data version are left out
// on purpose, as patch() deals with both. The active account is compared in place of the raw
// progress, so moving from 1.1 to 1.3 changes nothing. The day is included because today's section
// moves at midnight.
bool MovementListBuilder::sameChoices(const MovementListInput& input, const Calendar& calendar, Date now) const
{
    const MovementListInput& kept = m_input;
    return m_kept && kept.selectedMonth == input.selectedMonth && kept.basis == input.basis
        && kept.selectedFilter == input.selectedFilter && kept.searchText == input.searchText
        && kept.showVariableEstimates == input.showVariableEstimates && kept.baseCurrencyCode == input.baseCurrencyCode
        && kept.variableExpenses == input.variableExpenses
        && MovementList::activeAccount(kept.carouselProgress, kept.sortedDashboardAccounts)
        == MovementList::activeAccount(input.carouselProgress, input.sortedDashboardAccounts)
        && m_zone == calendar.timeZoneId() && m_today == calendar.startOfDay(now);
}

MovementListOutput MovementListBuilder::build(const MovementListInput& input, const Calendar& calendar, Date now)
{
    std::vector<bool> engineBuilt;
    // patch() runs only after the choices agree, because it reuses sections built under them.
    m_lastBuildPatched = sameChoices(input, calendar, now) && patch(input, calendar, now, engineBuilt);
    if (!m_lastBuildPatched) {
        m_output = MovementList::build(input, calendar, now);
        const QList<VirtualTransaction>& entries = input.virtualTransactions;
        // Clears whatever a patch that gave up had already filled in.
        engineBuilt.assign(size_t(entries.size()), false);
        m_inDateOrder = true;
        // Notes for the next patch which entries are the engine's own and whether the dates
        // ascend. Equal dates are still in order; only a step back breaks it.
        for (qsizetype i = 0; i < entries.size(); ++i) {
            engineBuilt[size_t(i)] = isEngineBuilt(entries.at(i));
            m_inDateOrder = m_inDateOrder && (i == 0 || !(entries.at(i).date < entries.at(i - 1).date));
        }
    }
    m_kept = true;
    // Cleared only now, since patch() reads the set. From here on the kept state describes this
    // input, whichever path was taken.
    m_changed.clear();
    // The copy shares the entry list's storage. Holding that share makes a later write to the
    // caller's list detach, so finding the same storage next time proves that the list is
    // unchanged.
    m_input = input;
    m_zone = calendar.timeZoneId();
    m_today = calendar.startOfDay(now);
    m_engineBuilt = std::move(engineBuilt);
    return m_output;
}

// An entry without a record counts as not engine-built. This reads the record, so it is asked
// about entries of the current input only; for kept ones patch() goes by the stored flags.
bool MovementListBuilder::isEngineBuilt(const VirtualTransaction& occurrence)
{
    const FinanceTransaction* record = occurrence.originalTransaction;
    return record && !record->modelContext();
}

// Brings m_output up to date and returns true, or returns false with m_output still untouched, so
// the caller can build afresh. It counts on sameChoices having held.
bool MovementListBuilder::patch(const MovementListInput& input, const Calendar& calendar, Date now, std::vector<bool>& engineBuilt)
{
    // The entries that differ from the kept ones, by day: those of changed records, those the
    // engine builds, and those whose values moved. The rest must match the kept entries in
    // order; anything else is built afresh.
    const QList<VirtualTransaction>& fresh = input.virtualTransactions;
    const QList<VirtualTransaction>& kept = m_input.virtualTransactions;
    QList<Date> days;
    bool estimatesChanged = false;
    // Called for kept and fresh entries alike, so an entry that vanished marks its day just as a
    // new one does.
    const auto touch = [&](const VirtualTransaction& occurrence) {
        days.append(calendar.startOfDay(occurrence.date));
        estimatesChanged = estimatesChanged || occurrence.isVariableEstimate;
    };
    // The very list kept (shared, so unchanged): only its changed records' and the engine's
    // own entries are looked at.
    const bool sameList = fresh.constData() == kept.constData() && fresh.size() == kept.size();
    if (sameList) {
        engineBuilt = m_engineBuilt;
        // For up to four records a scan of a small array replaces the set lookup; the answer is
        // the same.
        const bool fewChanged = m_changed.size() <= 4;
        const std::vector<const FinanceTransaction*> changed(m_changed.cbegin(), m_changed.cend());
        for (qsizetype k = 0; k < kept.size(); ++k) {
            const FinanceTransaction* record = kept.at(k).originalTransaction;
            if (m_engineBuilt[size_t(k)]
                || (fewChanged ? std::find(changed.cbegin(), changed.cend(), record) != changed.cend() : m_changed.contains(record)))
                touch(kept.at(k));
        }
    }
    if (!sameList)
        engineBuilt.assign(size_t(fresh.size()), false);
    // For the same list both positions start at the end, so the walk below stops at once.
    qsizetype i = sameList ? kept.size() : 0;
    qsizetype j = sameList ? fresh.size() : 0;
    // Whether fresh.at(j) was looked at, and whether it counts as changed.
    qsizetype seen = -1;
    bool freshChanged = false;
    // A day's entries are found by date: the engine lists them in ascending order. The very
    // list kept was checked when it was kept; a fresh one is checked as it is walked.
    bool inDateOrder = !sameList || m_inDateOrder;
    // Walks both lists side by side. With A, B, C kept and B's record changed, A matches A, the
    // kept B and the fresh B are each passed over with their days marked, and C matches C. Changed
    // entries may thus appear, vanish or move without upsetting the pairing of the rest.
    while (true) {
        if (i < kept.size() && (m_engineBuilt[size_t(i)] || m_changed.contains(kept.at(i).originalTransaction))) {
            touch(kept.at(i++));
            continue;
        }
        if (j < fresh.size() && seen != j) {
            seen = j;
            const VirtualTransaction& occurrence = fresh.at(j);
            inDateOrder = inDateOrder && (j == 0 || !(occurrence.date < fresh.at(j - 1).date));
            // The kept entry across is of a store record, unchanged (the engine's own and the
            // changed were passed above), and store records live as long as their store: the
            // same record is not read again.
            engineBuilt[size_t(j)] = !(i < kept.size() && kept.at(i).originalTransaction == occurrence.originalTransaction)
                && isEngineBuilt(occurrence);
            freshChanged = engineBuilt[size_t(j)] || m_changed.contains(occurrence.originalTransaction);
        }
        if (j < fresh.size() && freshChanged) {
            touch(fresh.at(j++));
            continue;
        }
        // When one list runs out while the other still has unchanged entries, the positions differ
        // at the end and the test after the loop asks for a full build.
        if (i == kept.size() || j == fresh.size())
            break;
        const VirtualTransaction& a = kept.at(i);
        const VirtualTransaction& b = fresh.at(j);
        if (!MovementList::sameEntry(a, b)) {
            // Different ids mean the lists no longer line up. With the same id only the values
            // moved, and both days are marked: an entry going from the 3rd to the 5th alters two
            // sections.
            if (a.id != b.id)
                return false;
            touch(a);
            touch(b);
        }
        ++i;
        ++j;
    }
    // Date order is required, not just expected: the binary searches below would miss entries
    // without it.
    if (i != kept.size() || j != fresh.size() || !inDateOrder)
        return false;
    m_inDateOrder = true;
    const MovementList::Choices choices = MovementList::choicesOf(input);
    // Sorting brings repeats together so that unique can drop them, and each day is rebuilt once.
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    // Past half the days, a fresh build costs no more.
    if (days.size() * 2 > m_output.sortedGroups.size() + 2)
        return false;
    // With 10 sections, up to 6 marked days get here (12 is not above 12), while 7 do not (14 is).
    // From this point m_output is altered, so no path after it may return false.
    const std::optional<Date> always = MovementList::keptDay(input, calendar, now);
    const Date today = calendar.startOfDay(now);
    QList<DailyTransactionGroup>& groups = m_output.sortedGroups;
    for (const Date day : days) {
        // Finds the day's entries as one run, first its start and then, searching from there, its
        // end.
        const auto from = std::partition_point(fresh.cbegin(), fresh.cend(),
            [&](const VirtualTransaction& v) { return calendar.startOfDay(v.date) < day; });
        const auto to = std::partition_point(from, fresh.cend(), [&](const VirtualTransaction& v) { return calendar.startOfDay(v.date) == day; });
        QList<VirtualTransaction> listed;
        // The whole day is tested again, not just the changed entries, because its section is
        // replaced as a unit.
        for (auto it = from; it != to; ++it) {
            if (MovementList::placementOf(*it, input, choices).listed)
                listed.append(*it);
        }
        // Newest day first.
        const auto at = std::partition_point(groups.begin(), groups.end(), [&](const DailyTransactionGroup& g) { return g.date > day; });
        // `at` is the first section not newer than the day: its own section, or the place to
        // insert one. With sections for the 20th, 18th and 15th, the 17th goes in before the 15th.
        const bool present = at != groups.end() && at->date == day;
        // A day left with nothing listed loses its section, except today in the current month,
        // which is rebuilt empty.
        if (listed.isEmpty() && day != always) {
            if (present)
                groups.erase(at);
            continue;
        }
        DailyTransactionGroup group = TransactionGroups::buildDay(day, std::move(listed), today, input.dataVersion);
        MovementList::balanceInBase(group, input.engine, input.baseCurrencyCode);
        if (present)
            *at = std::move(group);
        else
            groups.insert(at, std::move(group));
    }
    // Untouched sections get the new version too, as a full build would stamp them all alike.
    for (DailyTransactionGroup& group : groups)
        group.version = input.dataVersion;
    // Rebuilt whole from the fresh list, which keeps its order. If no marked entry was an
    // estimate, the kept list still holds.
    if (estimatesChanged) {
        m_output.filteredVariableEstimates.clear();
        for (const VirtualTransaction& occurrence : fresh) {
            if (MovementList::placementOf(occurrence, input, choices).estimate)
                m_output.filteredVariableEstimates.append(occurrence);
        }
    }
    return true;
}
