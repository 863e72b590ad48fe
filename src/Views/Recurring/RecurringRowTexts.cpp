/*
 * Turns recurring items and variable expenses into maps of ready-to-show texts, colours and flags,
 * one map per list row. fixedRow does most of the work: it combines the amount, schedule, end date
 * and instalment helpers with the paid mark, totals and waiting count its caller passes in.
 * variableRow is the simpler counterpart for estimates. Amounts in a row stay in the item's own
 * currency; only sectionTotal converts, because it adds items of different currencies. Nothing is
 * kept between calls, so a row must be built again when its inputs or the language change.
 */
#include "Views/Recurring/RecurringRowTexts.h"

#include <algorithm>

#include "Engine/BudgetRules.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Styling/DashboardFormatters.h"

namespace RecurringRows {

namespace {

// Stand in when a fixed item has no category; variableRow has its own fallbacks.
const QString noCategoryColor = QStringLiteral("#8E8E93");
const QString defaultRowIcon = QStringLiteral("dollarsign.circle.fill");

// One entry of a row's detailLines. The style is a plain name that travels with the text; fixedRow
// uses caption, small, accent and blue.
QVariantMap line(const QString& text, const char* style)
{
    return { { QStringLiteral("text"), text }, { QStringLiteral("style"), QString::fromLatin1(style) } };
}

// Every word with an upper-case first letter and the rest in lower case.
QString titleCased(const QString& text)
{
    QString out = text.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isLetter()) {
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        } else {
            // Only white space opens a new word. A digit or a punctuation mark closes the word
            // start, so a letter right after one stays in lower case.
            wordStart = c.isSpace();
        }
    }
    return out;
}

QString longTermSuffix(const RecurrenceFrequency& frequency)
{
    switch (frequency.kind()) {
    case RecurrenceFrequency::bimonthly: return loc("al bimestre");
    case RecurrenceFrequency::quarterly: return loc("al trimestre");
    case RecurrenceFrequency::everyFourMonths: return loc("al cuatrimestre");
    case RecurrenceFrequency::biannual: return loc("al semestre");
    case RecurrenceFrequency::annual: return loc("al año");
    // Shorter frequencies and any without a phrase of their own fall back to the general short
    // name.
    default: return frequency.shortDisplayName();
    }
}

QString typeKind(TransactionType type)
{
    switch (type) {
    case TransactionType::income: return QStringLiteral("income");
    case TransactionType::transfer: return QStringLiteral("transfer");
    case TransactionType::expense: break;
    }
    // Expense leaves the switch to land here, so a value outside the listed cases also reads as an
    // expense.
    return QStringLiteral("expense");
}

} // namespace

// These names match the keys that fixedRow puts in its map, so a role added or renamed here needs
// the same change there.
const QByteArrayList& fixedRowRoles()
{
    static const QByteArrayList roles { "itemId", "title", "icon", "iconColor", "isEnded", "originName", "originColor",
        "destinationName", "destinationColor", "showsArrow", "showsSeriesMark", "installmentMark", "scheduleText",
        "endDateText", "currencyBadge", "amountText", "amountKind", "detailLines", "canAdvance", "isPaid", "undoText", "row" };
    return roles;
}

// The same pairing holds with the keys of variableRow.
const QByteArrayList& variableRowRoles()
{
    static const QByteArrayList roles { "itemId", "title", "icon", "fallbackIcon", "badgeColor", "isIncome", "categoryName",
        "categoryColor", "accountName", "accountColor", "accountIcon", "caption", "amountText", "groupHeader",
        "dividerBefore", "dividerAfter" };
    return roles;
}

QString rowCurrency(const FinanceTransaction& item, const QString& baseCurrencyCode)
{
    return FinanceBalances::amountCurrency(&item, baseCurrencyCode);
}

double displayAmount(const FinanceTransaction& item, bool isProvision, RecurringScope scope)
{
    // Provision is tested before the scope: an item shown as a provision gives its monthly share
    // even when the scope is long-term. With a multiplier of one twelfth, an annual 1200 shows as
    // 100.
    if (isProvision)
        return item.totalAmount * item.recurrenceFrequency().monthlyMultiplier();
    if (scope == RecurringScope::longTerm)
        return item.totalAmount;
    // In the monthly scope a series is levelled to a month by its multiplier, while anything not
    // fixed shows the amount of one instalment.
    if (item.isFixed)
        return item.totalAmount * item.recurrenceFrequency().monthlyMultiplier();
    return item.installmentAmount();
}

double sectionTotal(const FinanceManager& engine, const QList<FinanceTransaction*>& items, bool isProvision, RecurringScope scope,
    const QString& baseCurrencyCode)
{
    double total = 0;
    // Each amount is converted on its own before it is added, as rows may differ in currency. It
    // uses displayAmount like the rows do, so the header and the rows follow the same rule. An
    // empty list gives 0.
    for (const FinanceTransaction* item : items)
        total += engine.convert(displayAmount(*item, isProvision, scope), rowCurrency(*item, baseCurrencyCode), baseCurrencyCode);
    return total;
}

// Counts calendar months and ignores the day: from 31 January to 1 February is already 1. A start
// in a later month gives a negative number, which fixedRow uses to tell that a purchase has not
// begun.
int elapsedMonths(const FinanceTransaction& item, const Calendar& calendar, Date now)
{
    const DateComponents at = calendar.components(item.date);
    const DateComponents current = calendar.components(now);
    return 12 * (current.year.value_or(0) - at.year.value_or(0)) + (current.month.value_or(1) - at.month.value_or(1));
}

int currentInstallment(const FinanceTransaction& item, const Calendar& calendar, Date now)
{
    // Keeps the number between 1 and the instalment count. For 12 instalments from January 2025,
    // March 2025 gives 3 and March 2026 gives 15, cut to 12; a future start gives 1. The inner max
    // keeps the upper bound from dropping below 1 when the stored count is 0.
    return std::min(std::max(elapsedMonths(item, calendar, now) + 1, 1), std::max(item.installments.get(), 1));
}

QString scheduleText(const FinanceTransaction& item)
{
    const RecurrenceFrequency frequency = item.recurrenceFrequency();
    // The day is read from the item's own date, so a series begun on the 31st says 31 even in
    // shorter months.
    if (frequency.kind() == RecurrenceFrequency::monthly)
        return Text::formatted(loc("Día %d de cada mes"),
            { QString::number(Calendar::current().component(CalendarComponent::Day, item.date)) });
    if (frequency.kind() == RecurrenceFrequency::annual)
        return Text::formatted(loc("Cada año (%@)"), { DashboardFormatters::format(DashboardFormatters::Kind::dayFullMonth, item.date) });
    return frequency.localizedName();
}

bool isEnded(const FinanceTransaction& item, Date now)
{
    // The end date itself is already outside the series: the item counts as ended from that very
    // instant on. Without an end date it never ends.
    return item.endDate && !(now < *item.endDate);
}

QString endDateText(const FinanceTransaction& item, Date now)
{
    if (!item.endDate)
        return {};
    // The stored end date is the day after the last one; people see the last day.
    const Date lastDay = Calendar::current().addingDays(-1, *item.endDate);
    // With 1 June stored, the text names 31 May, and its wording changes to the finished form only
    // when 1 June begins, so the last day still reads as running.
    const QString day = capitalizingFirstLetterOfMonths(DashboardFormatters::format(DashboardFormatters::Kind::mediumDate, lastDay));
    return Text::formatted(loc(isEnded(item, now) ? "Finalizado el %@" : "Finaliza el %@"), { day });
}

// The caller looks up isPaid, totals and awaitingConfirmation for this item; totals is empty for
// an item without an end date, and its amounts must be in the item's currency, since they are
// formatted with it.
QVariantMap fixedRow(const FinanceTransaction& item, bool isProvision, const Context& context, bool isPaid,
    const std::optional<FixedTotals>& totals, int awaitingConfirmation)
{
    const QString currency = rowCurrency(item, context.baseCurrencyCode);
    const auto money = [&](double amount) { return Currency::format(amount, currency); };
    const RecurrenceFrequency frequency = item.recurrenceFrequency();
    const TransactionCategory* category = item.category.get();
    const FinanceAccount* origin = item.account.get();
    const FinanceAccount* destination = item.destinationAccount.get();
    // Decides both the instalment lines and canAdvance. An item that is neither fixed nor split
    // into at least two instalments gets no detail lines at all.
    const bool purchase = !item.isFixed && item.installments > 1;
    const int current = currentInstallment(item, context.calendar, context.now);
    // The instalments up to the current one are paid but for those still waiting for their confirmation.
    const EngineOccurrences::InstalmentProgress progress = EngineOccurrences::instalmentProgress(item, current, awaitingConfirmation);
    // The format is translated first and the numbers are filled in afterwards, so it must be
    // passed as the text key, not as a finished sentence.
    const auto counted = [](const char* format, int a, int b) {
        return Text::formatted(loc(format), { QString::number(a), QString::number(b) });
    };

    QVariantList details;
    if (item.isFixed) {
        // The provision case comes first, so it wins over the scope here just as it does in
        // displayAmount. A monthly series in the monthly scope gets no caption, as its amount
        // needs no explanation.
        if (isProvision) {
            details << line(loc("al mes (provisión)"), "caption")
                    << line(Text::formatted(loc("Pago total: %@ (%@)"), { money(item.totalAmount), frequency.shortDisplayName() }), "small");
        } else if (context.scope == RecurringScope::longTerm) {
            details << line(longTermSuffix(frequency), "caption")
                    << line(Text::formatted(loc("Ahorro mensual: %@"), { money(item.totalAmount * frequency.monthlyMultiplier()) }), "accent");
        } else if (frequency.kind() != RecurrenceFrequency::monthly) {
            details << line(loc("al mes"), "caption");
        }
        // Added to the caption above, not instead of it: a quarterly series with an end date shows
        // the per-month caption, then its total and remainder.
        if (!isProvision && context.scope == RecurringScope::monthly && totals) {
            details << line(Text::formatted(loc("Total: %@"), { money(totals->totalAmount) }), "small")
                    << line(Text::formatted(loc("Resta: %@"), { money(totals->remaining) }), "small");
        }
    } else if (purchase) {
        // The sign has to come from elapsedMonths, because currentInstallment lifts a future start
        // to 1 and could not be told from a purchase in its first month.
        if (elapsedMonths(item, context.calendar, context.now) < 0) {
            const QString month = titleCased(DashboardFormatters::format(DashboardFormatters::Kind::shortMonthYear, item.date));
            details << line(Text::formatted(loc("Inicia en %@"), { month }), "blue");
        } else {
            // Shows the paid count, while installmentMark below shows the current position. In the
            // third month of 12 with one instalment still unconfirmed, this reads 2 of 12 and the
            // mark 3/12.
            details << line(counted("%d de %d", progress.paid, item.installments), "caption");
        }
        details << line(Text::formatted(loc("Total: %@"), { money(item.totalAmount) }), "small")
                << line(Text::formatted(loc("Resta: %@"), { money(progress.remaining) }), "small");
    }

    // Missing accounts and marks are given as empty strings, so each role has a value. The
    // currency badge is filled only when the item's currency differs from the base one.
    QVariantMap row {
        { QStringLiteral("itemId"), Text::uuidString(item.id) },
        { QStringLiteral("title"), item.title },
        { QStringLiteral("icon"), category ? category->icon.get() : defaultRowIcon },
        { QStringLiteral("iconColor"), category ? category->colorHex.get() : noCategoryColor },
        { QStringLiteral("isEnded"), isEnded(item, context.now) },
        { QStringLiteral("originName"), origin ? origin->name.get() : QString() },
        { QStringLiteral("originColor"), origin ? origin->colorHex.get() : QString() },
        { QStringLiteral("destinationName"), destination ? destination->name.get() : QString() },
        { QStringLiteral("destinationColor"), destination ? destination->colorHex.get() : QString() },
        { QStringLiteral("showsArrow"), origin && destination },
        { QStringLiteral("showsSeriesMark"), bool(item.isFixed) },
        { QStringLiteral("installmentMark"), !item.isFixed && item.installments > 1 ? counted("Cuota %d/%d", current, item.installments) : QString() },
        { QStringLiteral("scheduleText"), scheduleText(item) },
        { QStringLiteral("endDateText"), endDateText(item, context.now) },
        { QStringLiteral("currencyBadge"), currency != context.baseCurrencyCode ? currency : QString() },
        { QStringLiteral("amountText"), money(displayAmount(item, isProvision, context.scope)) },
        { QStringLiteral("amountKind"), typeKind(item.type()) },
        { QStringLiteral("detailLines"), details },
        { QStringLiteral("canAdvance"), purchase },
        { QStringLiteral("isPaid"), isPaid },
        { QStringLiteral("undoText"), !isPaid ? QString()
                : frequency.kind() == RecurrenceFrequency::annual ? loc("Pago anual no realizado") : loc("Pago no realizado") },
    };
    // The whole row under one role, for the row's layout.
    row.insert(QStringLiteral("row"), QVariant(row));
    // The nested copy was taken before its own insertion, so it holds every key except "row". A
    // key added to the map after that point would be missing from the copy.
    return row;
}

QVariantMap variableRow(const VariableRecurringExpense& item, const QString& baseCurrencyCode)
{
    // Any type other than income takes the expense caption and fallback icon.
    const bool income = item.movementType() == TransactionType::income;
    const TransactionCategory* category = item.category.get();
    const FinanceAccount* account = item.account.get();
    // The estimate is kept in its account's currency, as the summary converts it.
    const QString currency = account ? account->currencyCode : baseCurrencyCode;
    // The badge colour falls back from the category to the account and then to the item's own,
    // while the icon goes from the category straight to the item's. The group header and dividers
    // get neutral values here, so their roles exist even though nothing in this function works
    // them out.
    return {
        { QStringLiteral("itemId"), Text::uuidString(item.id) },
        { QStringLiteral("title"), item.name },
        { QStringLiteral("icon"), category ? category->icon.get() : item.icon },
        { QStringLiteral("fallbackIcon"), income ? QStringLiteral("arrow.up.circle.fill") : QStringLiteral("questionmark.circle.fill") },
        { QStringLiteral("badgeColor"), category ? category->colorHex.get() : account ? account->colorHex.get() : item.colorHex },
        { QStringLiteral("isIncome"), income },
        { QStringLiteral("categoryName"), category ? category->name.get() : QString() },
        { QStringLiteral("categoryColor"), category ? category->colorHex.get() : QString() },
        { QStringLiteral("accountName"), account ? account->name.get() : QString() },
        { QStringLiteral("accountColor"), account ? account->colorHex.get() : QString() },
        { QStringLiteral("accountIcon"), account ? account->icon.get() : QString() },
        { QStringLiteral("caption"), income ? loc("Ingreso estimado mensual") : loc("Gasto estimado mensual") },
        { QStringLiteral("amountText"), Currency::format(item.estimatedMonthlyAmount, currency) },
        { QStringLiteral("groupHeader"), QString() },
        { QStringLiteral("dividerBefore"), false },
        { QStringLiteral("dividerAfter"), false },
    };
}

} // namespace RecurringRows
