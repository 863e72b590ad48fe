/*
 * Counts and sums the pending incomes, expenses and payments the widget shows, in the ledger's
 * base currency. timeline() wraps snapshot(), which opens a store read for entry(); that loads the
 * ledger and hands it to count(), or returns an entry with an explanatory text when loading fails.
 * count() works in four passes whose order matters: consolidated statement lines, occurrences
 * waiting for confirmation, the remaining credit cards, then loans. The ids noted by the earlier
 * passes keep the later ones from adding the same card or loan again.
 */
#include "CofreloWidget/PendingItemsTimelineProvider.h"

#include <cmath>

#include <QSet>

#include "Engine/Cards/CardCycles.h"
#include "Engine/Cards/CardStatement.h"
#include "Engine/Projections/FinanceProjections.h"
#include "CofreloWidget/WidgetLedger.h"
#include "CofreloWidget/WidgetListConfiguration.h"
#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetLogging.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/FinanceManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"

namespace {

// `raw` is the text stored in the widget's configuration, so changing it makes saved choices
// unknown. `raw` and `icon` are read as Latin-1 and the titles as UTF-8; `entryTitle` and
// `shortTitle` are looked up through widgetLoc.
struct DisplayRow {
    PendingWidgetDisplayType::Value type;
    const char* raw;
    const char* title;
    const char* subtitle;
    const char* entryTitle;
    const char* shortTitle;
    const char* icon;
};

// Rows must stand in the order of the enumerators' values, because rowOf uses the value as the
// index.
constexpr DisplayRow displayTable[] = {
    { PendingWidgetDisplayType::pendingIncomes, "pendingIncomes", "Ingresos pendientes", "Cobros e ingresos programados", "Ingresos", "Ingresos",
        "arrow.down.left" },
    { PendingWidgetDisplayType::pendingExpenses, "pendingExpenses", "Egresos pendientes", "Gastos y cuotas programadas", "Egresos", "Egresos",
        "arrow.up.right" },
    { PendingWidgetDisplayType::pendingPayments, "pendingPayments", "Pagos pendientes", "Tarjetas de crédito y préstamos", "Pagos", "Pagos",
        "creditcard.fill" },
    { PendingWidgetDisplayType::allPending, "allPending", "Suma de todos los pendientes", "Total combinado de pendientes", "Pendientes", "Total",
        "clock.fill" },
};

const DisplayRow& rowOf(PendingWidgetDisplayType::Value type)
{
    return displayTable[int(type)];
}

// A null account is simply not of the type, which lets callers pass a missing source or
// destination.
bool isType(const FinanceAccount* account, AccountType type)
{
    return account && account->type() == type;
}

} // namespace

QString PendingWidgetDisplayType::rawValue() const
{
    return QString::fromLatin1(rowOf(m_value).raw);
}

// Compares the whole text, case included. An unknown text gives nullopt and leaves the fallback to
// the caller.
std::optional<PendingWidgetDisplayType> PendingWidgetDisplayType::fromRawValue(const QString& text)
{
    for (const DisplayRow& row : displayTable) {
        if (text == QLatin1String(row.raw))
            return PendingWidgetDisplayType(row.type);
    }
    return std::nullopt;
}

QString PendingWidgetDisplayType::title() const
{
    return QString::fromUtf8(rowOf(m_value).title);
}

QString PendingWidgetDisplayType::subtitle() const
{
    return QString::fromUtf8(rowOf(m_value).subtitle);
}

OrderedJson PendingItemsWidgetIntent::toJson() const
{
    return { { "displayType", displayType.rawValue().toStdString() } };
}

PendingItemsWidgetIntent PendingItemsWidgetIntent::fromJson(const OrderedJson& json)
{
    PendingItemsWidgetIntent out;
    // A missing key keeps the intent's default type; a text that matches no row becomes
    // allPending.
    if (const std::optional<QString> raw = widgetStoredText(json, "displayType"))
        out.displayType = PendingWidgetDisplayType::fromRawValue(*raw).value_or(PendingWidgetDisplayType::allPending);
    return out;
}

qint64 PendingWidgetEntry::currentCount() const
{
    switch (displayType) {
    case PendingWidgetDisplayType::pendingIncomes:
        return pendingIncomesCount;
    case PendingWidgetDisplayType::pendingExpenses:
        return pendingExpensesCount;
    case PendingWidgetDisplayType::pendingPayments:
        return pendingPaymentsCount;
    case PendingWidgetDisplayType::allPending:
        // Leaves the switch for the total below, which is also what a value without a case would
        // get.
        break;
    }
    return totalPendingCount;
}

QString PendingWidgetEntry::title(const AppSettings& settings) const
{
    return widgetLoc(settings, rowOf(displayType).entryTitle);
}

QString PendingWidgetEntry::shortTitle(const AppSettings& settings) const
{
    return widgetLoc(settings, rowOf(displayType).shortTitle);
}

QString PendingWidgetEntry::iconName() const
{
    return QString::fromLatin1(rowOf(displayType).icon);
}

PendingWidgetEntry PendingWidgetEntry::placeholder()
{
    PendingWidgetEntry entry;
    entry.date = Date::now();
    entry.displayType = PendingWidgetDisplayType::allPending;
    entry.pendingIncomesCount = 1;
    entry.pendingExpensesCount = 2;
    entry.pendingPaymentsCount = 1;
    // Written by hand as 1 + 2 + 1; keep it in step with the three counts above.
    entry.totalPendingCount = 4;
    entry.incomesAmount = 1500;
    entry.expensesAmount = 2000;
    entry.paymentsAmount = 2500;
    entry.currencyCode = QStringLiteral("MXN");
    return entry;
}

// Works out all three groups whatever `type` is; the type is only stored, and currentCount picks
// the figure by it later. `occurrences` should come from the same ledger, since its items are
// compared with the ledger's accounts and its `now`.
PendingWidgetEntry PendingItemsTimelineProvider::count(const WidgetLedger& ledger, const QList<VirtualTransaction>& occurrences,
    PendingWidgetDisplayType type)
{
    const FinanceManager& engine = *ledger.engine;
    // Pending occurrences are of the stored series themselves, which carry their accounts.
    const ParentMap parents;
    // A conversion that yields no finite number counts as 0 in inBase, so one such amount cannot
    // spoil a whole sum.
    const QString base = ledger.baseCurrencyCode;
    // Every amount is summed in the base currency.
    const auto inBase = [&](double amount, const QString& from) { return finiteOrZero(engine.convert(amount, from, base)); };

    PendingWidgetEntry out;
    out.date = ledger.now;
    out.displayType = type;
    out.currencyCode = base;
    // Cards and loans already dealt with, by id. The first two passes fill these sets and the last
    // two skip what they hold.
    QSet<QUuid> countedCards;
    QSet<QUuid> loansWithOccurrences;
    // Raises the count and the sum together, so each payment adds exactly one to the count.
    const auto payment = [&](double amount) {
        ++out.pendingPaymentsCount;
        out.paymentsAmount += amount;
    };
    // What waits for a confirmation is the bell's list, by the engine's one rule.
    const Calendar calendar = Calendar::current();
    // Used twice: as the list of the second pass, and by statementRest to take off what that pass
    // counts by itself.
    const QList<VirtualTransaction> waiting = FinanceProjections::pendingConfirmations(ledger.transactions, ledger.now, calendar);
    // A card's statement bills the charges still waiting for confirmation that it holds (a
    // plan's instalments, a series' occurrences whose day has come): those the list holds count
    // there, and its payment only for the rest of the statement.
    const EngineState::Env env = EngineState::Env::make();
    // Returns what is left of a statement, in the base currency, after the waiting charges it
    // bills. A charge comes off only if it is an expense on this card, fixed or in instalments,
    // and the statement of `month` holds it. With 1000 due and a waiting instalment of 300 the
    // rest is 700, and the 300 counts as an expense in the second pass. The rest can reach 0 or
    // less, so callers test it before adding a payment.
    const auto statementRest = [&](const FinanceAccount* card, Date month, double due) {
        for (const VirtualTransaction& v : waiting) {
            FinanceTransaction* charge = v.originalTransaction;
            if (charge && (charge->isFixed || charge->installments > 1) && v.type == TransactionType::expense && charge->account
                && charge->account->id == card->id && CardStatement::billsUnconfirmedCharge(env, charge, v.date)
                && CardStatement::holdsCharge(card, month, charge, v.date))
                due -= inBase(v.amount, FinanceBalances::occurrenceCurrency(v, parents, base));
        }
        return due;
    };
    // The statements the month's list pays on their own line.
    for (const VirtualTransaction& v : occurrences) {
        // Only unconfirmed statement lines, known by their id prefix, belong to this pass.
        if (!v.isPendingConfirmation || !v.id.startsWith(QLatin1String("consolidado-")))
            continue;
        const double due = inBase(v.amount, FinanceBalances::occurrenceCurrency(v, parents, base));
        // Without a destination card there are no charges to match, so the full amount stands. A
        // line without a cutoff month is matched against the month of `now`.
        const double rest = v.mockDestinationAccount ? statementRest(v.mockDestinationAccount, v.targetCutoffMonth.value_or(ledger.now), due) : due;
        // Anything up to a thousandth counts as settled, so rounding left over from the
        // subtraction does not become a payment.
        if (rest > 0.001)
            payment(rest);
        // Noted even when nothing was left to pay; otherwise the card pass would work out the same
        // card again.
        if (v.mockDestinationAccount)
            countedCards.insert(v.mockDestinationAccount->id);
    }
    for (const VirtualTransaction& v : waiting) {
        const FinanceTransaction* movement = v.originalTransaction;
        const FinanceAccount* from = movement ? movement->account.get() : nullptr;
        const FinanceAccount* to = movement ? movement->destinationAccount.get() : nullptr;
        // Either side of the movement counts, so any waiting movement that touches a loan keeps
        // the loan pass from adding an estimated instalment.
        for (const FinanceAccount* account : { from, to }) {
            if (isType(account, AccountType::loan))
                loansWithOccurrences.insert(account->id);
        }
        const double amount = inBase(v.amount, FinanceBalances::occurrenceCurrency(v, parents, base));
        // The order of the tests decides the group. A movement touching a loan is a payment
        // whatever its type, even an expense; next come transfers to a credit card, then plain
        // incomes and expenses. A transfer between two ordinary accounts matches nothing and is
        // left out.
        if (isType(from, AccountType::loan) || isType(to, AccountType::loan)) {
            payment(amount);
        } else if (v.type == TransactionType::transfer && (isType(to, AccountType::credit) || isType(v.mockDestinationAccount, AccountType::credit))) {
            payment(amount);
            // The stored destination comes before the mock one. The noted id keeps that account
            // out of the card pass.
            if (to)
                countedCards.insert(to->id);
            else if (v.mockDestinationAccount)
                countedCards.insert(v.mockDestinationAccount->id);
        } else if (v.type == TransactionType::income) {
            ++out.pendingIncomesCount;
            out.incomesAmount += amount;
        } else if (v.type == TransactionType::expense) {
            ++out.pendingExpensesCount;
            out.expensesAmount += amount;
        }
    }

    for (FinanceAccount* card : ledger.accounts) {
        // Leaves only credit cards that no earlier pass noted and that have a payment day.
        if (card->type() != AccountType::credit || countedCards.contains(card->id) || !card->paymentDay.get())
            continue;
        // The statement that has cut and is still due, as the home's card reads it.
        const Date statementMonth = CardCycles::owedStatementMonth(ledger.now, card);
        // Converted first, because statementRest subtracts amounts already in the base currency.
        const double due = statementRest(card, statementMonth, inBase(ledger.cardStatementDue(card, statementMonth), card->currencyCode));
        if (due > 0.001)
            payment(due);
    }

    for (FinanceAccount* loan : ledger.accounts) {
        if (loan->type() != AccountType::loan || loansWithOccurrences.contains(loan->id))
            continue;
        const std::optional<double> total = loan->loanTotalAmount.get();
        const std::optional<int> months = loan->loanMonths.get();
        // An instalment can be estimated only with a start date, a total and a month count above
        // 0, which also guards the division below.
        if (!loan->loanStartDate.get() || !total || !months || *months <= 0)
            continue;
        // The size of the balance matters, not its sign; a loan within a thousandth of 0 is paid
        // off.
        if (std::abs(ledger.loanBalance(loan)) <= 0.001)
            continue;
        // This month's instalment is already paid when a confirmed payment to the loan is in it.
        const bool paidThisMonth = std::any_of(occurrences.begin(), occurrences.end(), [&](const VirtualTransaction& v) {
            return !v.isPendingConfirmation && v.originalTransaction && v.originalTransaction->destinationAccount.get() == loan
                && calendar.isSameMonth(v.date, ledger.now);
        });
        // The instalment is an equal share of the total: 12000 over 24 months gives 500 in the
        // loan's currency, then converted.
        if (!paidThisMonth)
            payment(inBase(*total / *months, loan->currencyCode));
    }
    // Summed last, once every pass has added to the counts.
    out.totalPendingCount = out.pendingIncomesCount + out.pendingExpensesCount + out.pendingPaymentsCount;
    return out;
}

PendingWidgetEntry PendingItemsTimelineProvider::entry(const PendingItemsWidgetIntent& configuration, WidgetStoreRead& records, Date now) const
{
    const std::optional<WidgetLedger> ledger = WidgetLedger::load(*m_engine, records, now);
    if (!ledger) {
        qCWarning(lcWidget) << "pending items: the store could not be read";
        // Keeps the date, the chosen type and the stored base currency, so the entry still matches
        // the configuration while its text explains the state.
        PendingWidgetEntry out;
        out.date = now;
        out.displayType = configuration.displayType;
        out.currencyCode = WidgetLedger::storedBaseCurrencyCode(m_engine->settings());
        out.unavailableText = widgetLoc(m_engine->settings(), "Abre ${applicationName} para actualizar");
        return out;
    }
    // One `now` serves the ledger and its occurrences, so both describe the same moment.
    return count(*ledger, ledger->occurrences(now), configuration.displayType);
}

PendingWidgetEntry PendingItemsTimelineProvider::snapshot(const PendingItemsWidgetIntent& configuration) const
{
    // Each call opens its own read of the store and closes over nothing from an earlier one.
    WidgetStoreRead records(m_container);
    return entry(configuration, records, Date::now());
}

PendingItemsTimeline PendingItemsTimelineProvider::timeline(const PendingItemsWidgetIntent& configuration) const
{
    PendingItemsTimeline out;
    out.entries.append(snapshot(configuration));
    // The wait is counted from after the entry is built, so a slow read does not shorten it.
    out.reloadAfter = Calendar::current().adding(CalendarComponent::Minute, refreshMinutes, Date::now());
    return out;
}
