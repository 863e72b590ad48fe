/*
 * Turns one account's occurrences into display data: headings, formatted money and dates, the
 * searched and grouped movements list, and the fields of a single row. buildList filters the
 * occurrences with matches, buckets them by day and hands the items of each receipt to
 * receiptGroup for its sums; row and receiptItemIcon then describe one occurrence at a time. The
 * functions keep no state of their own and leave their inputs unchanged, so a caller has to call
 * them again after the search, the language or the data changes.
 */
#include "Views/AccountDetail/AccountDetailFigures.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Views/Movements/MovementRowPresenter.h"
#include "Views/Styling/DashboardFormatters.h"

namespace AccountDetail {

namespace {

// A transfer may lack one of its accounts, so null counts as no match.
bool sameAccount(const FinanceAccount* account, const QUuid& id)
{
    return account && account->id == id;
}

// Checks the shape only, three ASCII letters in either case, not whether the currency exists:
// "usd" passes, "US1" and "PUNTOS" do not.
bool isoShaped(const QString& code)
{
    if (code.size() != 3)
        return false;
    return std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.unicode() <= 127 && c.isLetter(); });
}

// Replaces the first "%d" with each number in turn.
QString withNumbers(QString text, std::initializer_list<int> numbers)
{
    // Each number takes the leftmost placeholder still present, so "Cuota %d/%d" with 3 and 12
    // becomes "Cuota 3/12".
    for (const int number : numbers) {
        const qsizetype at = text.indexOf(QLatin1String("%d"));
        // A text with fewer placeholders than numbers drops the numbers left over.
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(number));
    }
    return text;
}

} // namespace

QString figureHeading(AccountType type, FinanceBalances::FigurePeriod period)
{
    using Period = FinanceBalances::FigurePeriod;
    // Only a loan ignores the period. Types other than loan and credit share the balance headings
    // through the default case.
    switch (type) {
    case AccountType::loan:
        return loc("Deuda Restante");
    case AccountType::credit:
        return period == Period::past ? loc("Deuda al Cierre") : period == Period::future ? loc("Deuda Prevista") : loc("Deuda Actual");
    default:
        return period == Period::past ? loc("Saldo al Cierre") : period == Period::future ? loc("Saldo Previsto") : loc("Saldo Actual");
    }
}

// --- Formats ---

QString currencyCode(const FinanceAccount& account)
{
    return account.currencyCode.isEmpty() ? QStringLiteral("MXN") : account.currencyCode.get();
}

QString formatCurrency(double amount, const QString& code)
{
    // Sums of doubles can leave a residue such as -0.0004; it becomes plain 0.0 here so that no
    // minus sign appears before a zero.
    const double value = std::fabs(amount) < 0.001 ? 0.0 : amount;
    // NaN passes the zero test above unchanged, so finiteness is checked here. Non-finite values
    // and codes of another shape take the plain form below, as in "PUNTOS 12.50".
    if (isoShaped(code) && std::isfinite(value))
        return Currency::format(value, code, true);
    return code + QLatin1Char(' ') + MovementRowPresenter::fixedTwo(value);
}

QString formatTransactionDate(Date date)
{
    return capitalizingFirstLetterOfMonths(DashboardFormatters::format(DashboardFormatters::Kind::mediumDate, date));
}

QString monthTitle(Date month)
{
    // Plain capitalisation word by word: first letter upper, the rest lower.
    QStringList words = DashboardFormatters::format(DashboardFormatters::Kind::monthYear, month).split(QLatin1Char(' '));
    // Empty words, which come from doubled spaces, stay in the list untouched so that the join
    // restores the same spacing.
    for (QString& word : words) {
        if (!word.isEmpty())
            word = word.left(1).toUpper() + Text::lowercased(word.mid(1));
    }
    return words.join(QLatin1Char(' '));
}

// --- Movements list ---

QString normalizedQuery(const QString& searchText)
{
    return Text::nameKey(searchText);
}

// The query must already be in the form normalizedQuery gives. Only the title and the category
// name are folded here, so a raw query with capitals or accents could miss.
bool matches(const VirtualTransaction& occurrence, const QString& query)
{
    if (query.isEmpty())
        return true;
    if (Text::nameKey(occurrence.title).contains(query))
        return true;
    // An occurrence without a record, or whose record has no category, can match by its title
    // only.
    const FinanceTransaction* record = occurrence.originalTransaction;
    const TransactionCategory* category = record ? record->category.get() : nullptr;
    return category && Text::nameKey(category->name).contains(query);
}

ReceiptGroup receiptGroup(const QUuid& ticketId, const QList<VirtualTransaction>& items)
{
    ReceiptGroup group;
    group.ticketId = ticketId;
    group.items = items;
    double all = 0;
    for (const VirtualTransaction& item : items) {
        all += item.amount;
        switch (item.type) {
        case TransactionType::expense: group.expenseSum += item.amount; break;
        case TransactionType::transfer: group.transferSum += item.amount; break;
        case TransactionType::income: group.incomeSum += item.amount; break;
        }
    }
    // Expenses of 100 and transfers of 30 show 70, and transfers of 120 stop the total at 0;
    // income plays no part in this branch. Without expenses, a transfer of 30 and an income of 20
    // show the plain sum, 50.
    if (group.expenseSum > 0)
        group.shownTotal = group.transferSum > 0 ? std::max(0.0, group.expenseSum - group.transferSum) : group.expenseSum;
    else
        group.shownTotal = all;
    // The first item alone decides the title. An empty list, a first item without a record or a
    // record without a store name gives the fixed text.
    const FinanceTransaction* first = items.isEmpty() ? nullptr : items.first().originalTransaction;
    group.title = first && first->ticketStoreName ? *first->ticketStoreName : QStringLiteral("Ticket Escaneado");
    return group;
}

QList<DaySection> buildList(const QList<VirtualTransaction>& occurrences, const QString& searchText, const Calendar& calendar)
{
    const QString query = normalizedQuery(searchText);
    // Day -> its movements in list order.
    std::map<double, QList<const VirtualTransaction*>, std::greater<>> days;
    // The buckets hold pointers into the caller's list, which stays unchanged until the items are
    // copied into the sections. Keys are the seconds of each day's start, sorted by std::greater
    // so that the newest day comes first, and append keeps the list order within a day.
    for (const VirtualTransaction& occurrence : occurrences) {
        if (matches(occurrence, query))
            days[calendar.startOfDay(occurrence.date).timeIntervalSinceReferenceDate()].append(&occurrence);
    }
    QList<DaySection> sections;
    sections.reserve(qsizetype(days.size()));
    // A day enters the map only with a matching movement, so no section comes out empty.
    for (const auto& [day, movements] : days) {
        DaySection section;
        section.day = Date(day);
        // Upper-case id text -> the receipt's items in list order.
        std::map<QString, std::pair<QUuid, QList<VirtualTransaction>>> receipts;
        // Receipts are gathered within one day: items of the same ticket dated on two days form
        // two groups, one in each section.
        for (const VirtualTransaction* occurrence : movements) {
            const FinanceTransaction* record = occurrence->originalTransaction;
            if (record && record->ticketID) {
                // The id's text orders the map, and the QUuid is kept beside it because the group
                // needs the id itself.
                auto& slot = receipts[Text::uuidString(*record->ticketID)];
                slot.first = *record->ticketID;
                slot.second.append(*occurrence);
            } else {
                section.singles.append(*occurrence);
            }
        }
        for (const auto& [key, receipt] : receipts)
            section.receipts.append(receiptGroup(receipt.first, receipt.second));
        sections.append(std::move(section));
    }
    return sections;
}

QString emptyText(const QString& searchText)
{
    // Tests the normalised query, as buildList does, so a search of blanks alone reads as no
    // search.
    return normalizedQuery(searchText).isEmpty() ? loc("No hay movimientos para este mes.") : loc("No se encontraron movimientos.");
}

// --- Rows ---

Row row(const VirtualTransaction& occurrence, const QUuid& accountId, bool counted)
{
    Row r;
    const FinanceTransaction* record = occurrence.originalTransaction;
    const TransactionCategory* category = record ? record->category.get() : nullptr;
    const bool transfer = occurrence.type == TransactionType::transfer;
    r.id = occurrence.id;
    r.title = occurrence.title;
    // For a transfer the arrows win over the category's icon; the tag covers an occurrence with
    // neither.
    r.iconName = transfer ? QStringLiteral("arrow.left.arrow.right") : category ? category->icon.get() : QStringLiteral("tag");
    r.colorHex = transfer ? QString::fromLatin1(MovementRowPresenter::blue)
        : category        ? category->colorHex.get()
                          : QString::fromLatin1(MovementRowPresenter::grey);
    // The direction is seen from accountId: the origin account reads "Hacia" with the
    // destination's name, the destination account reads "Desde" with the origin's. If the account
    // at the other end is missing, the text stays empty.
    if (transfer && record) {
        const FinanceAccount* origin = record->account.get();
        const FinanceAccount* destination = record->destinationAccount.get();
        if (sameAccount(origin, accountId) && destination)
            r.directionText = loc("Hacia %@").replace(QLatin1String("%@"), destination->name);
        else if (sameAccount(destination, accountId) && origin)
            r.directionText = loc("Desde %@").replace(QLatin1String("%@"), origin->name);
    }
    r.recurrenceMark = occurrence.isFixed;
    // Recurring occurrences get no instalment text. With both numbers present, 3 and 12 read
    // "Cuota 3/12". With only the total, 12 reads "En 12 cuotas", provided there is a record and
    // it is not a confirmed occurrence.
    if (!occurrence.isFixed && occurrence.currentInstallment && occurrence.totalInstallments)
        r.installmentText = withNumbers(loc("Cuota %d/%d"), { *occurrence.currentInstallment, *occurrence.totalInstallments });
    else if (!occurrence.isFixed && occurrence.totalInstallments && record && !record->isConfirmedOccurrence)
        r.installmentText = withNumbers(loc("En %d cuotas"), { *occurrence.totalInstallments });
    r.scheduled = occurrence.isPendingConfirmation;
    // Needs both the currency and the amount. The code must stay last, after a single space,
    // because AccountDetailViewModel::rowMap masks everything before the last space.
    if (record && record->originalCurrency && record->originalAmount)
        r.originalAmountText = MovementRowPresenter::fixedTwo(*record->originalAmount) + QLatin1Char(' ') + *record->originalCurrency;
    r.amount = shownAmount(occurrence, accountId);
    r.positive = isPositive(occurrence, accountId);
    r.counted = counted;
    r.hasRecord = record != nullptr;
    // A confirmed payment's own record; never a series or purchase that names a parent.
    r.offersUndoPayment = MovementRowPresenter::offersUndoPayment(record);
    return r;
}

// Chooses in the same order as row, but an item without a category gets a cart instead of a tag.
ItemIcon receiptItemIcon(const VirtualTransaction& occurrence)
{
    if (occurrence.type == TransactionType::transfer)
        return { QStringLiteral("arrow.left.arrow.right"), QString::fromLatin1(MovementRowPresenter::blue) };
    const FinanceTransaction* record = occurrence.originalTransaction;
    if (const TransactionCategory* category = record ? record->category.get() : nullptr)
        return { category->icon, category->colorHex };
    return { QStringLiteral("cart"), QString::fromLatin1(MovementRowPresenter::grey) };
}

} // namespace AccountDetail
