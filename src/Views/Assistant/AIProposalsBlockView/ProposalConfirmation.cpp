/*
 * Checks proposals, stores the confirmed ones and words what was done. The two problem functions
 * return an empty text when a proposal can go ahead; `apply` does not call them, so its caller has
 * to do so first. `apply` works through accounts, categories, movements, goals and budgets in that
 * order, and records made early in the pass can be found by later steps. Stored records that match
 * by name are updated in place or left alone, not duplicated. `appliedText` then needs both the
 * same proposals and the `Created` that `apply` returned.
 */
#include "Views/Assistant/AIProposalsBlockView/ProposalConfirmation.h"

#include <algorithm>
#include <cmath>

#include "Engine/FinanceManager.h"
#include "Engine/MovementStatus.h"
#include "Engine/ObjectiveContributions.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"

namespace ProposalConfirmation {

using ProposalRules::key;

namespace {

// Name lookups of one pass: the stored records, then what the pass makes.
struct ProposalPassIndex {
    QHash<QString, FinanceAccount*> accounts;
    // A list for each name, because an income and an expense category may share one.
    QHash<QString, QList<TransactionCategory*>> categories;
    QHash<QString, FinanceObjective*> objectives;
    // Keyed by the name of the budget's category, as a budget proposal names nothing else.
    QHash<QString, Budget*> budgets;

    // Where stored records share a key, the order of the lists decides which one is found, just as
    // on the cards.
    explicit ProposalPassIndex(const ProposalRecordLists& records)
    {
        for (FinanceAccount* a : records.accounts)
            add(a);
        for (TransactionCategory* c : records.categories)
            add(c);
        for (FinanceObjective* o : records.objectives)
            add(o);
        // Budgets without a category are left out. The inner lookup returns the budget already
        // held under the key, or `b` when there is none, so inserting it again keeps the first.
        for (Budget* b : records.budgets)
            if (const TransactionCategory* c = b->category.get())
                budgets.insert(key(c->name), budgets.value(key(c->name), b));
    }
    // Keeps the first account of a name: after adding A and then B, both called "Efectivo", the
    // lookup still gives A. A plain insert would let the later one replace it.
    void add(FinanceAccount* a) { accounts.insert(key(a->name), accounts.value(key(a->name), a)); }
    // Appending keeps stored categories ahead of those made during the pass, and the budget step
    // takes the first of the list.
    void add(TransactionCategory* c) { categories[key(c->name)].append(c); }
    void add(FinanceObjective* o) { objectives.insert(key(o->title), objectives.value(key(o->title), o)); }
};

// Builds the record from the same resolver that the card and `movementProblem` use, so what was
// shown and checked is what gets stored. The object is not yet in the store; `apply` inserts it. A
// series said to end on 30 December gets 31 December as its end date.
FinanceTransaction* movementFromProposal(const AIProposedTransaction& p, const ProposalRecordLists& records)
{
    const MovementResolution::Resolved r = ProposalRules::resolved(p, records);
    // A missing type would become an expense here. `movementProblem` reports that case first, so
    // the fallback matters just for callers that skip the check.
    const TransactionType type = r.type.value_or(TransactionType::expense);
    const bool fixed = r.isFixed;
    FinanceTransaction::Params params;
    params.title = p.title;
    params.totalAmount = p.amount;
    params.date = r.day.value_or(Date::now());
    params.type = type;
    params.category = r.category;
    params.account = r.account;
    params.destinationAccount = r.destination;
    params.isFixed = fixed;
    params.installments = int(r.installments);
    // As the movement editor saves it: a transfer never reminds, nor a one-off that is done.
    params.hasReminders = type != TransactionType::transfer && p.hasReminders.value_or(true)
        && MovementStatus::keepsReminder(!fixed && params.installments <= 1, params.date, Clock::now(), Calendar::current());
    params.recurrenceFrequency = r.frequency;
    params.countImmediately = p.countImmediately;
    // A series waits for confirmation by hand unless the proposal says otherwise. For a one-off
    // movement the field stays unset.
    params.requiresManualConfirmation = fixed ? std::optional<bool>(p.requiresManualConfirmation.value_or(true)) : std::nullopt;
    params.generatesCashback = p.generatesCashback.value_or(true);
    // The total passed in is still the amount as said; the branches below replace it with the
    // converted or rounded one.
    auto* t = new FinanceTransaction(params);
    // The movement is in its account's currency; an amount said in another currency is
    // converted once into it.
    if (const FinanceAccount* account = params.account; account && !account->currencyCode.isEmpty())
        FinanceBalances::storeTypedAmount(*t, p.amount, p.currency.value_or(account->currencyCode), account->currencyCode,
            records.exchangeRates->rates());
    else {
        // With no account, or one without a currency, there is nothing to convert into. The amount
        // is rounded in the currency it was said in and keeps that currency.
        t->totalAmount = Currency::roundedToMinorUnit(p.amount, p.currency.value_or(QString()));
        t->currencyCode = p.currency;
    }
    // The proposal names the series' last day; the record keeps the start of the next one.
    if (fixed)
        if (const auto last = ProposalRules::day(p.endDate))
            t->endDate = Calendar::current().addingDays(1, *last);
    return t;
}

// `destination` is the id of the rewards account, which must exist before this call. Fields that
// belong to one type are filled for that type alone, so stray values in a proposal, such as a
// statement day on a loan, are dropped.
FinanceAccount* accountFromProposal(const AIProposedAccount& p, AccountType type, std::optional<QUuid> destination, const QString& currency)
{
    FinanceAccount::Params a;
    a.name = p.name;
    a.type = type;
    // A loan starts as a debt: a total of 50000 gives a balance of -50000, and the proposal's own
    // initial balance is ignored.
    a.initialBalance = type == AccountType::loan ? -p.loanTotalAmount.value_or(0) : p.initialBalance.value_or(0);
    if (type == AccountType::credit) {
        a.creditLimit = p.creditLimit;
        a.statementDay = p.statementDay ? std::optional<int>(int(*p.statementDay)) : std::nullopt;
        a.paymentDay = p.paymentDay ? std::optional<int>(int(*p.paymentDay)) : std::nullopt;
    }
    const ProposalRules::AccountLook look = ProposalRules::accountLook(type);
    a.colorHex = p.colorHex.value_or(look.color);
    a.icon = p.icon.value_or(look.icon);
    a.currencyCode = currency;
    if (type == AccountType::loan) {
        a.loanTotalAmount = p.loanTotalAmount;
        a.loanMonths = p.loanMonths ? std::optional<int>(int(*p.loanMonths)) : std::nullopt;
    }
    a.loanStartDate = Date::now();
    // Yield needs both a digital account and an explicit yes. The rate is dropped along with it,
    // while the maximum amount is copied either way.
    a.yieldEnabled = type == AccountType::digital && p.yieldEnabled.value_or(false);
    a.yieldRate = a.yieldEnabled ? p.yieldRate : std::nullopt;
    a.yieldMaxAmount = p.yieldMaxAmount;
    // Just the exact text "Mensual" gives monthly; any other value counts as daily.
    a.yieldFrequency = p.yieldFrequency == QStringLiteral("Mensual") ? YieldFrequency::monthly : YieldFrequency::daily;
    if (type == AccountType::cashback) {
        // Money only for exactly "Dinero"; any other text counts in points.
        a.rewardUnitType = p.rewardUnitType == QStringLiteral("Dinero") ? RewardUnitType::currency : RewardUnitType::points;
        a.rewardUnitName = p.rewardUnitName.value_or(p.name);
        a.estimatedPointValueInCurrency = p.estimatedPointValueInCurrency.value_or(0.1);
    }
    if (type == AccountType::credit) {
        // An explicit answer wins. Without one, a rewards account or a percentage is taken as a
        // yes, so a card proposed with 2 percent and no flag has cashback on.
        a.hasCashbackEnabled = p.hasCashbackEnabled.value_or(destination.has_value() || p.cashbackPercentage.has_value());
        a.cashbackPercentage = p.cashbackPercentage;
    }
    a.cashbackDestinationAccountId = destination;
    return new FinanceAccount(a);
}

// A credit card proposal gives just the name of its rewards account, so everything else is fixed
// here: points as the unit, the usual look of a cashback account, and the name reused as the name
// of the unit.
FinanceAccount* rewardsAccountNamed(const QString& name, const QString& currency)
{
    FinanceAccount::Params a;
    a.name = name;
    a.type = AccountType::cashback;
    const ProposalRules::AccountLook look = ProposalRules::accountLook(AccountType::cashback);
    a.colorHex = look.color;
    a.icon = look.icon;
    a.currencyCode = currency;
    a.rewardUnitType = RewardUnitType::points;
    a.rewardUnitName = name;
    a.estimatedPointValueInCurrency = 0.1;
    return new FinanceAccount(a);
}

} // namespace

// Returns the first problem found, or an empty text. The order matters: the amount is checked
// before anything is resolved, and a missing type is reported before `r.type` is dereferenced
// further down.
QString movementProblem(const AIProposedTransaction& p, const ProposalRecordLists& records, const QList<AIProposedAccount>& proposedAccounts)
{
    // NaN compares false with everything, so `<= 0` alone would let it through, and infinity too.
    if (!std::isfinite(p.amount) || p.amount <= 0)
        return loc("El monto debe ser mayor a 0.");
    const MovementResolution::Resolved r = ProposalRules::resolved(p, records);
    // An amount that comes to nothing in the currency it is said in is never stored as 0.
    const QString said = p.currency.value_or(r.account ? QString(r.account->currencyCode) : QString());
    // 0.004 USD is above zero and passes the first test, yet no cent is left of it after rounding.
    if (!Currency::madeAmount(p.amount, said))
        return Currency::roundsToNothingText(p.amount, said);
    if (!r.type)
        return loc("Elige si es un gasto, un ingreso o una transferencia con «Editar».");
    // A series' last day that names no single day is asked, never dropped.
    if (r.isFixed && p.endDate && !Text::trimmed(*p.endDate).isEmpty() && !ProposalRules::day(p.endDate))
        return loc("Elige el último día de la serie con «Editar».");
    // Asked just when there is an account to convert for; otherwise the amount keeps its own
    // currency.
    if (r.account && p.currency && !records.exchangeRates->tryConvert(p.amount, *p.currency, r.account->currencyCode))
        return loc("Sin tipo de cambio de %1 a %2").arg(*p.currency, r.account->currencyCode);
    if (*r.type != TransactionType::transfer) {
        // A name no account (or more than one) fits is asked, never filed elsewhere; one the
        // block itself creates is found once it is.
        const bool proposed = p.accountName
            && std::any_of(proposedAccounts.cbegin(), proposedAccounts.cend(),
                [&](const AIProposedAccount& a) { return Text::nameKey(a.name) == Text::nameKey(*p.accountName); });
        // Passes if the account was found, if the block is about to create it, or if there is no
        // stored account to choose from.
        return r.account || proposed || records.accounts.isEmpty() ? QString() : loc("Elige la cuenta del movimiento con «Editar».");
    }
    // A withdrawal whose origin the sentence could not tell.
    if (!r.account)
        return loc("Elige la cuenta de origen de la transferencia.");
    // Tells the two reasons for a missing destination apart. `r.account` is not null here, so a
    // name that fits no account cannot equal it and gets the second message.
    if (!r.destination)
        return MovementResolution::accountNamed(p.destinationAccountName, records.accounts) == r.account
            ? loc("La cuenta destino debe ser distinta de la de origen.")
            : loc("Elige una cuenta destino para la transferencia.");
    return {};
}

// Trimming makes a name of blanks count as missing.
QString accountProblem(const AIProposedAccount& p)
{
    return Text::trimmed(p.name).isEmpty() ? loc("Escribe el nombre de la cuenta con «Editar».") : QString();
}

// `automation` may be null, in which case payments of stored series are skipped. `Created` lists
// new accounts, movements, payments, contributions and new objectives. Updated records, new
// categories and budgets are not in it, so `appliedText` words those from the proposals.
Created apply(ModelContext& context, const FinanceAIParser::DecodedProposals& proposals, const ProposalRecordLists& records,
    const QString& baseCurrency, const FinanceAutomation* automation)
{
    Created created;
    QList<TransactionCategory*> newCategories;
    ProposalPassIndex index(records);

    for (const AIProposedAccount& p : proposals.accounts) {
        const AccountType type = MovementResolution::accountType(p.type);
        // The index also holds accounts made earlier in this pass. Two proposals with one name
        // therefore give one account, which the second merely adjusts.
        if (FinanceAccount* existing = index.accounts.value(key(p.name))) {
            // Just limit, colour and icon are taken over, each if given; balance and type of a
            // stored account stay untouched. A limit of 0 or less is ignored.
            if (p.creditLimit && *p.creditLimit > 0)
                existing->creditLimit = p.creditLimit;
            if (p.colorHex)
                existing->colorHex = *p.colorHex;
            if (p.icon)
                existing->icon = *p.icon;
            continue;
        }
        std::optional<QUuid> destination;
        if (type == AccountType::credit && p.cashbackDestinationAccountName && !p.cashbackDestinationAccountName->isEmpty()) {
            FinanceAccount* rewards = index.accounts.value(key(*p.cashbackDestinationAccountName));
            if (!rewards) {
                rewards = context.insert(rewardsAccountNamed(*p.cashbackDestinationAccountName, baseCurrency));
                // Indexed at once, so a second card that names the same rewards account shares it.
                index.add(rewards);
                created.accounts.append(rewards);
            }
            destination = rewards->id;
        }
        FinanceAccount* account = context.insert(accountFromProposal(p, type, destination, baseCurrency));
        index.add(account);
        created.accounts.append(account);
    }

    for (const AIProposedCategory& p : proposals.categories) {
        const TransactionType type = ProposalRules::categoryType(p.type);
        const bool income = type == TransactionType::income;
        const QList<TransactionCategory*> named = index.categories.value(key(p.name));
        // Name and type must both match to skip. An income category "Regalos" is still created
        // beside an expense category of that name.
        if (std::any_of(named.begin(), named.end(), [type](const TransactionCategory* c) { return c->type() == type; }))
            continue;
        auto* category = context.insert(new TransactionCategory(p.name, type,
            p.colorHex.value_or(income ? QStringLiteral("#34C759") : QStringLiteral("#FF9F0A")),
            p.icon.value_or(income ? QStringLiteral("arrow.down.left") : QStringLiteral("tag.fill"))));
        index.add(category);
        newCategories.append(category);
    }

    // The movements last: one may name an account or a category the block itself creates.
    ProposalRecordLists withNew = records;
    // Just the record lists grow. The key lists copied along still line up with the stored
    // records, because new ones are appended behind them.
    withNew.accounts += created.accounts;
    withNew.categories += newCategories;
    for (const AIProposedTransaction& p : proposals.transactions) {
        if (!p.seriesId) {
            created.movements.append(context.insert(movementFromProposal(p, withNew)));
        } else if (automation) {
            // A null result means no payment was made, and none is reported.
            if (FinanceTransaction* paid = MovementResolution::confirmSeriesPayment(*automation, context, p, Clock::now()))
                created.payments.append(paid);
        }
    }

    for (const AIProposedGoal& p : proposals.goals) {
        const std::optional<Date> deadline = ProposalRules::day(p.deadline);
        // A contribution goes to the stored objective it names; it never makes one.
        if (p.contribution) {
            // Objectives saved earlier in the same block can be found too, so a goal may be
            // followed by its first contribution. Noting the contribution inside this test keeps
            // `appliedText` from announcing one that found no objective.
            if (FinanceObjective* named = index.objectives.value(key(p.title))) {
                ObjectiveContributions::add(context, *named, *p.contribution, Date::now());
                created.contributions.append({ named, *p.contribution });
            }
            continue;
        }
        if (FinanceObjective* existing = index.objectives.value(key(p.title))) {
            // The target is always replaced. Saved amount and deadline change just when the
            // proposal has them, so a missing or unreadable deadline leaves the stored one.
            existing->targetAmount = p.targetAmount;
            if (p.currentAmount)
                existing->currentAmount = *p.currentAmount;
            if (deadline)
                existing->deadline = deadline;
            continue;
        }
        auto* objective = context.insert(new FinanceObjective(p.title, p.targetAmount, p.currentAmount.value_or(0),
            p.icon.value_or(QStringLiteral("target")), p.colorHex.value_or(QStringLiteral("#34C759")), Date::now(), deadline,
            baseCurrency));
        index.add(objective);
        created.objectives.append(objective);
    }

    for (const AIProposedBudget& p : proposals.budgets) {
        const QString name = key(p.categoryName);
        // For a budget already in the index just the limit changes; its colour and icon stay.
        if (Budget* existing = index.budgets.value(name)) {
            existing->monthlyLimit = p.monthlyLimit;
            continue;
        }
        const QList<TransactionCategory*> named = index.categories.value(name);
        TransactionCategory* category = named.isEmpty() ? nullptr : named.first();
        // No category of that name, stored or just created, so the budget gets a new expense
        // category to hang on.
        if (!category) {
            category = context.insert(new TransactionCategory(p.categoryName, TransactionType::expense,
                p.colorHex.value_or(QStringLiteral("#FF9F0A")), p.icon.value_or(QStringLiteral("chart.pie.fill"))));
            index.add(category);
        }
        auto* budget = context.insert(new Budget(category, p.monthlyLimit, p.colorHex.value_or(QString(category->colorHex)),
            p.icon.value_or(QString(category->icon))));
        // Lets a second proposal for the same category adjust this budget instead of adding
        // another.
        index.budgets.insert(name, budget);
    }
    return created;
}

namespace {

// The numbered placeholders let a translation change the word order, so the arguments must keep
// their positions: amount, origin, destination for a transfer; title, amount, account otherwise.
QString movementSentence(const FinanceTransaction& t, const QString& baseCurrency)
{
    const FinanceAccount* account = t.account.get();
    const QString money = Currency::format(t.totalAmount, account ? QString(account->currencyCode) : baseCurrency);
    const QString accountName = account ? QString(account->name) : QString();
    if (t.type() == TransactionType::transfer) {
        const FinanceAccount* destination = t.destinationAccount.get();
        return Text::formatted(loc("Registré la transferencia de %1$@ de %2$@ a %3$@."),
            { money, accountName, destination ? QString(destination->name) : QString() });
    }
    if (t.type() == TransactionType::income)
        return Text::formatted(loc("Registré el ingreso de %1$@ por %2$@ en %3$@."), { t.title, money, accountName });
    return Text::formatted(loc("Registré tu gasto de %1$@ por %2$@ con tu cuenta %3$@."), { t.title, money, accountName });
}

} // namespace

// Expects the very proposals that `apply` received. Payments, movements and contributions are
// worded from `created`, the rest from the proposals, which is why an account that was merely
// updated is mentioned as well.
QString appliedText(const FinanceAIParser::DecodedProposals& proposals, const Created& created, const QString& baseCurrency)
{
    QStringList sentences;
    for (const FinanceTransaction* paid : created.payments) {
        const FinanceAccount* account = paid->account.get();
        sentences.append(Text::formatted(loc("Confirmé tu pago de %1$@ por %2$@."),
            { QString(paid->title), Currency::format(paid->totalAmount, account ? QString(account->currencyCode) : baseCurrency) }));
    }
    // One movement gets a sentence with its details; several share a single count.
    if (created.movements.size() == 1)
        sentences.append(movementSentence(*created.movements.first(), baseCurrency));
    else if (created.movements.size() > 1)
        sentences.append(Text::formatted(loc("Registré %d movimientos en tus finanzas."), { QString::number(created.movements.size()) }));
    // Adds nothing for a count of 0, names the single item for 1, and gives the number from 2 on:
    // three accounts read "Guardé 3 cuentas."
    const auto named = [&sentences](qsizetype count, const QString& name, const char* one, const char* several) {
        if (count == 1)
            sentences.append(Text::formatted(loc(one), { name }));
        else if (count > 1)
            sentences.append(Text::formatted(loc(several), { QString::number(count) }));
    };
    // The name is worked out before the call, whatever the count, and `first()` must not run on an
    // empty list; hence the test here and in the calls below.
    named(proposals.accounts.size(), proposals.accounts.isEmpty() ? QString() : proposals.accounts.first().name,
        "Guardé la cuenta %@.", "Guardé %d cuentas.");
    named(proposals.categories.size(), proposals.categories.isEmpty() ? QString() : proposals.categories.first().name,
        "Guardé la categoría %@.", "Guardé %d categorías.");
    // A contribution says what it added; only the other goals were saved as objectives.
    for (const Created::Contribution& c : created.contributions)
        sentences.append(Text::formatted(loc("Registré tu aportación de %1$@ a %2$@."),
            { Currency::format(c.amount, c.objective->currencyCode.get().isEmpty() ? baseCurrency : QString(c.objective->currencyCode)),
                QString(c.objective->title) }));
    // Holds pointers into `proposals.goals`, which stay valid because that list is const and
    // outlives this function's use of them.
    QList<const AIProposedGoal*> saved;
    for (const AIProposedGoal& g : proposals.goals)
        if (!g.contribution)
            saved.append(&g);
    named(saved.size(), saved.isEmpty() ? QString() : saved.first()->title, "Guardé el objetivo %@.", "Guardé %d objetivos.");
    named(proposals.budgets.size(), proposals.budgets.isEmpty() ? QString() : proposals.budgets.first().categoryName,
        "Apliqué el presupuesto de %@.", "Apliqué %d presupuestos.");
    return sentences.join(u' ');
}

} // namespace ProposalConfirmation
