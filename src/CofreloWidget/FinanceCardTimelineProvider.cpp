/*
 * Builds the finance card widget's entry: one main amount and up to three account cards.
 * timeline() calls fetchWidgetEntry(), which opens a store read and hands it to entry(). There the
 * engine computes the main figure from all accounts, resolveAccounts() picks the accounts to show
 * from the listed ones, and makeCardData() turns each into display values. A store that cannot be
 * read leads to the placeholder instead. The account pointers serve only while an entry is being
 * built; the finished entry holds ids, texts and flags.
 */
#include "CofreloWidget/FinanceCardTimelineProvider.h"

#include <algorithm>
#include <cmath>

#include <QHash>

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/Cards/CardCycles.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

const QString zeroText = QStringLiteral("$0.00");
// Shown for a figure that is not a finite number.
const QString unavailableText = QStringLiteral("—");

WidgetCardAccountData sampleCard(const AppSettings& settings, const char* name, const char* colorHex, bool isCreditCard)
{
    return { QUuid::createUuid(), widgetLoc(settings, name), QString::fromLatin1(colorHex), zeroText, isCreditCard, false };
}

// Gives indexed access to the three separate slot fields. The pointer leads into the caller's
// entry and is null outside 0 to 2, so callers that dereference it directly must keep their index
// below 3.
std::optional<WidgetCardAccountData>* slot(CardWidgetEntry& entry, qsizetype position)
{
    switch (position) {
    case 0: return &entry.account1;
    case 1: return &entry.account2;
    case 2: return &entry.account3;
    default: return nullptr;
    }
}

// Compares ids rather than pointers, so two objects for the same account count as one.
bool contains(const QList<FinanceAccount*>& list, const FinanceAccount* account)
{
    return std::any_of(list.begin(), list.end(), [account](const FinanceAccount* a) { return a->id == account->id; });
}

// The account an entity stands for: the one with its id anywhere in the list; only when no
// account has that id, the first not yet chosen with its exact name.
FinanceAccount* matchEntity(const WidgetAccountEntity& entity, const QList<FinanceAccount*>& accounts,
    const QList<FinanceAccount*>& chosen)
{
    for (FinanceAccount* account : accounts) {
        // An id hit ends the search even when that account is already chosen. Falling through to
        // the name would let a repeated entity pick up a different account of the same name.
        if (Text::uuidString(account->id) == entity.id)
            return contains(chosen, account) ? nullptr : account;
    }
    for (FinanceAccount* account : accounts) {
        if (account->name == entity.name && !contains(chosen, account))
            return account;
    }
    return nullptr;
}

} // namespace

// Empty slots are skipped, so the position in the list can differ from the slot number: with only
// slots 1 and 3 filled, slot 3's card comes second.
QList<WidgetCardAccountData> CardWidgetEntry::cards() const
{
    QList<WidgetCardAccountData> out;
    for (const auto* card : { &account1, &account2, &account3 }) {
        if (*card)
            out.append(**card);
    }
    return out;
}

CardWidgetEntry CardWidgetEntry::placeholder(const AppSettings& settings, WidgetStoreSource container)
{
    CardWidgetEntry entry;
    entry.date = Date::now();
    entry.mainTitle = widgetLoc(settings, "Dinero Disponible");
    entry.mainAmount = 0;
    entry.currencyCode = QStringLiteral("MXN");
    entry.basis = AccountingBasis::cash;

    QList<FinanceAccount*> visible;
    // The context stays in scope until the function returns, while the account pointers in visible
    // are still being read. Without a context the list stays empty and the sample cards below are
    // used.
    const std::unique_ptr<ModelContext> context = container.makeContext("accounts");
    if (context) {
        // The accounts alone: no movement is read for a placeholder.
        context->limitReadsTo({ &FinanceAccount::entityDescriptor() });
        for (FinanceAccount* account : context->fetch<FinanceAccount>()) {
            if (account->isListed())
                visible.append(account);
        }
    }
    // Samples appear only when there is no listed account at all. A single listed account gives
    // one real card and two empty slots, not a mix of real and sample cards.
    if (visible.isEmpty()) {
        entry.account1 = sampleCard(settings, "Cuenta 1", "#34C759", false);
        entry.account2 = sampleCard(settings, "Cuenta 2", "#007AFF", true);
        entry.account3 = sampleCard(settings, "Cuenta 3", "#FF9500", false);
        return entry;
    }
    // The bound of three keeps slot() from returning null. Amounts stay at the zero text even for
    // real accounts, since no movements were read.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, visible.size()); ++i) {
        const FinanceAccount* account = visible.at(i);
        *slot(entry, i) = WidgetCardAccountData { account->id, account->name, account->colorHex, zeroText,
            account->type() == AccountType::credit, false };
    }
    return entry;
}

QString FinanceCardTimelineProvider::baseCurrencyCode(const AppSettings& settings)
{
    using Key = AppSettings::Key;
    // The shared value wins over the standard one, and the device's currency is the last resort.
    // Only the presence of a stored value is tested here, not its content.
    if (auto shared = settings.storedText(Key::sharedBaseCurrencyCode))
        return *shared;
    if (auto standard = settings.storedText(Key::baseCurrencyCode))
        return *standard;
    return Currency::deviceCurrencyCode();
}

// Returns at most three accounts without repeats, chosen by hand or ranked by use. The caller
// decides which accounts are eligible through allAccounts, whose order also settles ties and fills
// gaps.
QList<FinanceAccount*> FinanceCardTimelineProvider::resolveAccounts(WidgetAccountSelectionMode mode,
    const std::optional<WidgetAccountEntity>& account1Entity, const std::optional<WidgetAccountEntity>& account2Entity,
    const std::optional<WidgetAccountEntity>& account3Entity, const QList<FinanceAccount*>& allAccounts,
    const QList<FinanceTransaction*>& transactions, const QHash<const FinanceTransaction*, qint64>& summedCounts)
{
    if (allAccounts.isEmpty())
        return {};
    // One chosen account is enough to take the manual path, even when the mode asks for an
    // automatic order.
    const bool anyChosen = account1Entity || account2Entity || account3Entity;
    if (anyChosen || mode == WidgetAccountSelectionMode::manual) {
        QList<FinanceAccount*> result;
        for (const auto* entity : { &account1Entity, &account2Entity, &account3Entity }) {
            if (!*entity)
                continue;
            // An entity without a match is skipped and later choices move up, so a result's index
            // is not its original slot number.
            if (FinanceAccount* account = matchEntity(**entity, allAccounts, result))
                result.append(account);
        }
        // Free places are filled in list order. With accounts A, B, C, D and only C chosen, the
        // result is C, A, B.
        for (FinanceAccount* account : allAccounts) {
            if (result.size() >= 3)
                break;
            if (!contains(result, account))
                result.append(account);
        }
        return result;
    }

    QList<FinanceAccount*> sorted = allAccounts;
    if (mode == WidgetAccountSelectionMode::recent) {
        QHash<QUuid, Date> latest;
        // Keeps the latest date per account whatever order the transactions come in. A transaction
        // may lack either account, hence the null check.
        const auto note = [&latest](const FinanceAccount* account, Date date) {
            if (!account)
                return;
            auto it = latest.find(account->id);
            if (it == latest.end())
                latest.insert(account->id, date);
            else if (date > *it)
                *it = date;
        };
        for (const FinanceTransaction* t : transactions) {
            note(t->account.get(), t->date);
            note(t->destinationAccount.get(), t->date);
        }
        // Accounts without any movement compare as the distant past and go last; the stable sort
        // keeps them, and accounts with equal dates, in list order.
        std::stable_sort(sorted.begin(), sorted.end(), [&latest](const FinanceAccount* a, const FinanceAccount* b) {
            return latest.value(a->id, Date::distantPast()) > latest.value(b->id, Date::distantPast());
        });
    } else {
        QHash<QUuid, qint64> counts;
        for (const FinanceTransaction* t : transactions) {
            // One transaction object can stand for several, and one missing from summedCounts
            // weighs 1. An object with a count of 5 plus two plain ones gives an account 7.
            const qint64 weight = summedCounts.value(t, 1);
            if (const FinanceAccount* origin = t->account.get())
                counts[origin->id] += weight;
            // A transaction with a destination adds its full weight to that account too, so a
            // transfer counts for both sides.
            if (const FinanceAccount* destination = t->destinationAccount.get())
                counts[destination->id] += weight;
        }
        std::stable_sort(sorted.begin(), sorted.end(), [&counts](const FinanceAccount* a, const FinanceAccount* b) {
            return counts.value(a->id) > counts.value(b->id);
        });
    }
    return sorted.mid(0, 3);
}

CardWidgetEntry FinanceCardTimelineProvider::placeholder() const
{
    return CardWidgetEntry::placeholder(m_engine->settings(), m_container);
}

WidgetCardAccountData FinanceCardTimelineProvider::makeCardData(const AppSettings& settings, FinanceAccount* account, const QList<FinanceTransaction*>& transactions)
{
    // An account without a currency code is formatted as MXN, not in the base currency used for
    // the main amount.
    const QString currency = account->currencyCode.isEmpty() ? QStringLiteral("MXN") : account->currencyCode;
    WidgetCardAccountData card { account->id, account->name, account->colorHex, {}, false, false };
    const Date now = Date::now();
    if (account->type() == AccountType::credit) {
        // The statement's amount due, as the home's card and the payment inquiry read it.
        const double debt = CardDebt::creditCardDebtAtCutoff(account, transactions, CardCycles::owedStatementMonth(now, account), false, nullptr);
        card.isCreditCard = true;
        // This test must come first: NaN fails the comparison with 0.01 and would otherwise be
        // shown as a settled statement.
        if (!std::isfinite(debt)) {
            card.valueText = unavailableText;
        } else if (debt > 0.01) {
            card.valueText = Currency::format(debt, currency);
        } else {
            card.valueText = widgetLoc(settings, "Corte liquidado");
            card.isLiquidated = true;
        }
        return card;
    }
    const double balance = FinanceBalances::balance(account, transactions, now, nullptr, nullptr, false);
    card.valueText = std::isfinite(balance) ? Currency::format(balance, currency) : unavailableText;
    return card;
}

CardWidgetEntry FinanceCardTimelineProvider::fetchWidgetEntry(const FinanceCardWidgetIntent& configuration) const
{
    // The read object lives on this stack frame, so what entry() takes from it is usable only
    // during this call.
    WidgetStoreRead records(m_container);
    return entry(configuration, records);
}

CardWidgetEntry FinanceCardTimelineProvider::entry(const FinanceCardWidgetIntent& configuration, WidgetStoreRead& records) const
{
    // Checked before any records are requested, so an unreadable store is not presented as one
    // without accounts.
    if (!records.isReadable())
        return placeholder();
    const QList<FinanceTransaction*>& transactions = records.transactions();
    QList<FinanceAccount*> visible;
    for (FinanceAccount* account : records.accounts()) {
        if (account->isListed())
            visible.append(account);
    }

    // The metric settles two things that must agree: the basis the engine calculates on and the
    // result field shown as the main amount.
    const bool accrual = configuration.metric == WidgetMetricType::balanceReal;
    const AccountingBasis basis = accrual ? AccountingBasis::accrual : AccountingBasis::cash;
    const QString currency = baseCurrencyCode(m_engine->settings());
    const Date now = Date::now();

    FinanceManager::DashboardRequest request;
    request.transactions = transactions;
    // Every account, as the home counts them; the visible ones are those a slot may show.
    request.accounts = records.accounts();
    request.variableExpenses = records.variableExpenses();
    // The budgets' reserve counts as on the home.
    request.budgets = records.budgets();
    request.month = now;
    // The person's switches, as the home reads them.
    request.showVariableEstimates = m_engine->settings().showVariableEstimates();
    request.includeVariableIncomeInAccrual = m_engine->settings().includeVariableIncomeInAccrual();
    request.basis = basis;
    request.baseCurrencyCode = currency;
    const DashboardCalculationResult result = m_engine->calculateDashboardData(request);

    CardWidgetEntry built;
    built.date = now;
    built.mainTitle = widgetLoc(m_engine->settings(), configuration.metric.title());
    // The accrual basis shows the balance, the cash basis the current liquidity.
    built.mainAmount = accrual ? result.balance : result.currentLiquidity;
    built.currencyCode = currency;
    built.basis = basis;
    // Only listed accounts are passed. A configured account that is no longer listed cannot match
    // by id, so its place goes to a listed account of the same name or to the next ones in order.
    const QList<FinanceAccount*> chosen = resolveAccounts(configuration.selectionMode, configuration.account1,
        configuration.account2, configuration.account3, visible, transactions, records.summedCounts());
    for (qsizetype i = 0; i < chosen.size() && i < 3; ++i)
        *slot(built, i) = makeCardData(m_engine->settings(), chosen.at(i), transactions);
    return built;
}

CardWidgetTimeline FinanceCardTimelineProvider::timeline(const FinanceCardWidgetIntent& configuration) const
{
    CardWidgetTimeline out;
    out.entries.append(fetchWidgetEntry(configuration));
    // Counted from the moment the entry is finished. The timeline has this single entry, so the
    // figures do not change between reloads.
    out.reloadAfter = Calendar::current().adding(CalendarComponent::Minute, refreshMinutes, Date::now());
    return out;
}
