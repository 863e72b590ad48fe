/*
 * Answers questions about the user's money: what is at hand, net worth, a card's payment, cut-off
 * or limit, a budget, an objective, a recurring expense. An inquiry about one record declares an
 * entity parameter, whose reader turns an id or a name into the member that perform() reads later.
 * perform() then opens the store for that run, ends with the run's failure if it cannot, finds the
 * record by id, fills a snippet and hands sentence, key figure and snippet values to answer(). An
 * entity made from a bare id may carry nothing else, so names and figures are taken from the
 * stored record.
 */
#include "Intents/InquiryIntents.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Engine/Cards/CardCycles.h"
#include "Engine/EngineMovements.h"
#include "Engine/EngineOccurrences.h"
#include "Engine/BudgetRules.h"
#include "Engine/EngineAccounts.h"
#include "Engine/FinanceManager.h"
#include "Intents/EntityTexts.h"
#include "Intents/FinanceEntities.h"
#include "Intents/FinanceEntityQueries.h"
#include "Intents/InquirySnippets.h"
#include "Intents/IntentHelpers.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"

namespace {

// Serves both as the reader's refusal and as the outcome of a run whose card is gone. It is the
// untranslated text, so it goes through loc() where it is used.
const char* const cardNotFound = "No se encontró la tarjeta de crédito solicitada.";

// The store's context for one run, reading the record types T, or the store's error as the
// outcome.
struct RunContext {
    // Null exactly when the store could not be opened; `failure` means something only then.
    // Callers keep the whole struct until they have finished with the records fetched through the
    // context.
    std::unique_ptr<ModelContext> context;
    IntentOutcome failure;
    template<class... T>
    static RunContext open(FinanceContainerProvider& store)
    {
        StoreError error;
        RunContext run { makeReadingContext<T...>(store, &error), {} };
        if (!run.context)
            run.failure = IntentError::storeUnavailable(error, IntentError::notAnswered());
        return run;
    }
};

// Scans in list order and returns the first record with the id, or null when the list is empty or
// holds none. The pointer is the list's own, so the caller must not delete it.
template<class Record>
Record* recordWithId(const QList<Record*>& records, const QUuid& id)
{
    for (Record* record : records)
        if (record->id == id)
            return record;
    return nullptr;
}

// The one of `all` a text names (EntitySearch::matchName), else none with the refusal in
// `error`: the names it names, or `notFound` followed by every name there is.
template<class Entity, class Name>
std::optional<Entity> entityNamed(const QList<Entity>& all, Name name, const QString& text, const char* notFound, QString* error)
{
    // Built in the order of `all`, so the index matchName returns for a name also picks the
    // entity.
    QStringList names;
    for (const Entity& entity : all)
        names.append(name(entity));
    const EntitySearch::NameMatch match = EntitySearch::matchName(names, text);
    if (match.found())
        return all[match.index];
    // A caller may pass no `error` and learn only that nothing matched. Otherwise a refusal from
    // the match wins, as it tells more than the general text; with no names at all `notFound`
    // stands alone, since there is nothing to list. For names Luz and Agua the last case gives
    // `notFound` and then "Los nombres registrados son: «Luz», «Agua»."
    if (error) {
        QStringList quoted;
        for (const QString& each : std::as_const(names))
            quoted.append(QStringLiteral("«") + each + QStringLiteral("»"));
        *error = !match.refusal.isEmpty() ? match.refusal
            : quoted.isEmpty()            ? loc(notFound)
                                          : loc(notFound) + QLatin1Char(' ') + Text::formatted(loc("Los nombres registrados son: %@."), { quoted.join(QStringLiteral(", ")) });
    }
    return std::nullopt;
}

// An entity parameter read from its id, or from the name of one of `candidates`.
template<class Entity, class Candidates, class Name, class Make>
std::function<bool(const QString&, QString*)> entityReader(std::optional<Entity>* slot, Candidates candidates, Name name, Make fromId, const char* notFound)
{
    // Everything is copied into the reader, but `slot` is a pointer into the intent that declares
    // the parameter, so the reader must not outlive that intent. `candidates` is called while a
    // text is being read, not at declaration, so names are compared with what the query gives at
    // that moment.
    return [=](const QString& text, QString* error) {
        const QString trimmed = text.trimmed();
        // 36 characters is the length of a UUID written with hyphens and no braces. A text of that
        // length that does not parse is still tried as a name. An id is accepted here without
        // asking whether a record has it; perform() finds that out.
        if (const auto id = trimmed.size() == 36 ? Text::parseUuid(trimmed) : std::nullopt) {
            *slot = fromId(*id);
            return true;
        }
        // On a refusal the slot is left as it was, so a value read earlier survives a failed
        // reading.
        const std::optional<Entity> named = entityNamed(candidates(), name, trimmed, notFound, error);
        if (!named)
            return false;
        *slot = *named;
        return true;
    };
}

// Gives the common form of a full answer: the sentence is both the dialog and the snippet's text,
// while `value` holds the key figure alone, already formatted.
IntentResult answer(const QString& dialog, const QString& value, const QString& view, const QVariantMap& values)
{
    IntentResult result;
    result.dialog = dialog;
    result.value = value;
    result.snippet = dialog;
    result.snippetView = view;
    result.snippetValues = values;
    return result;
}

// Writes plain digits with no grouping, for the %d places of the sentences: 15 becomes "15".
QString wholeText(int value)
{
    return QString::number(value);
}

} // namespace

// ---- money and net worth ----

QString GetAvailableMoneyIntent::intentDescription() const
{
    return QStringLiteral("Calcula tu liquidez inmediata disponible en efectivo, cuentas de débito y cuentas digitales.");
}

// Sums the liquid accounts in the base currency while the breakdown keeps each balance in its
// account's own currency, so the listed figures need not add up to the total without conversion.
IntentOutcome GetAvailableMoneyIntent::perform()
{
    const LedgerRead run = LedgerRead::open(store(), LedgerRead::Movements::balances, Clock::now());
    if (!run.ok)
        return run.failure;
    // The accounts the home's "Disponible en cuentas" counts, hidden ones included: a hidden
    // account keeps its money. The review placeholder holds none.
    QList<FinanceAccount*> counted;
    // Filtering first gives a list whose order the balances follow; the loop below pairs the two
    // by index.
    for (FinanceAccount* account : run.accounts) {
        const AccountType type = account->type();
        if (!account->isReviewPlaceholder() && (type == AccountType::cash || type == AccountType::debit || type == AccountType::digital))
            counted.append(account);
    }
    const QList<FinanceTransaction*>& transactions = run.transactions;
    const FinanceManager& engine = this->engine();
    const QString code = IntentHelpers::baseCurrencyCode(this->engine().settings());
    const QList<double> balances = FinanceBalances::balances(counted, transactions, Clock::now());
    AvailableMoneySnippet snippet;
    snippet.currencyCode = code;
    // balances[i] belongs to counted[i], so neither list may be sorted or filtered between the two
    // steps. With no counted account the loop does not run and the answer still succeeds, with the
    // snippet's initial amount.
    for (qsizetype i = 0; i < counted.size(); ++i) {
        const FinanceAccount* account = counted[i];
        // The total is the sum of the balances listed, each as shown.
        snippet.availableAmount += engine.convertShown(balances[i], account->currencyCode, code);
        snippet.accountBreakdown.append({ account->name, balances[i], account->currencyCode });
    }
    const QString total = IntentHelpers::formatCurrency(this->engine().settings(), snippet.availableAmount, code);
    return IntentOutcome::success(answer(IntentHelpers::say("Ahora mismo tienes %@ disponibles en efectivo, débito y cuentas digitales.", { total }),
        total, AvailableMoneySnippet::viewName(), snippet.values()));
}

QString GetCurrentBalanceIntent::intentDescription() const
{
    return QStringLiteral("Consulta tu patrimonio neto actual sumando tus activos y restando tus pasivos.");
}

// Walks the accounts once and puts each figure on one side: card debt and negative loan balances
// are liabilities, the rest are assets. Cards get their figure from CardDebt, the other accounts
// from the balances computed beforehand.
IntentOutcome GetCurrentBalanceIntent::perform()
{
    const LedgerRead run = LedgerRead::open(store(), LedgerRead::Movements::balances, Clock::now());
    if (!run.ok)
        return run.failure;
    const QList<FinanceAccount*>& accounts = run.accounts;
    const QList<FinanceTransaction*>& transactions = run.transactions;
    const FinanceManager& engine = this->engine();
    const QString code = IntentHelpers::baseCurrencyCode(this->engine().settings());
    // Taken once, so that card debts and account balances are figured for the same instant.
    const Date now = Clock::now();
    // One occurrence table and one parent map for every account; the balances in one pass.
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::getConfirmedOccurrences(transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    // Cards are left out because their debt is worked out on its own below. The order of
    // `accounts` is kept, which the running index relies on.
    QList<FinanceAccount*> held;
    for (FinanceAccount* account : accounts)
        if (account->type() != AccountType::credit)
            held.append(account);
    const QList<double> balances = FinanceBalances::balances(held, transactions, now, &confirmed, false);
    // Steps through `balances` only for accounts that are not cards. For cash, card, loan the list
    // holds two balances: cash takes the first, the card takes none, and the loan takes the
    // second. The card branch must therefore leave the loop turn before the index moves, and its
    // test must stay the opposite of the one that fills `held`.
    qsizetype nextBalance = 0;
    CurrentBalanceSnippet snippet;
    snippet.currencyCode = code;
    for (FinanceAccount* account : accounts) {
        const AccountType type = account->type();
        if (type == AccountType::credit) {
            // A positive figure is money owed. The clamp below keeps a card with a balance in the
            // user's favour from lowering what is owed elsewhere: a debt of -200 adds 0 to the
            // liabilities.
            const double debt = CardDebt::creditCardDebt(account, transactions, now, AccountingBasis::cash, &confirmed, &parents);
            snippet.totalLiabilities += std::max(0.0, engine.convertShown(debt, account->currencyCode, code));
            continue;
        }
        // Each figure as the home shows it, so the totals are the sums of the shown figures.
        const double balance = balances[nextBalance++];
        // A cashback balance is first turned into money by the account itself, and only then
        // converted, as the balance alone is not yet an amount of the account's currency.
        if (type == AccountType::cashback) {
            snippet.totalAssets += engine.convertShown(account->monetaryValue(balance), account->currencyCode, code);
        } else if (type == AccountType::loan) {
            // A loan's debt is a negative balance, so its sign is turned: -5000 adds 5000 to the
            // liabilities. A loan at zero or above adds to neither side.
            const double converted = engine.convertShown(balance, account->currencyCode, code);
            if (converted < 0)
                snippet.totalLiabilities += -converted;
        } else {
            // Added with its sign: an account overdrawn by 300 lowers the assets by 300 and leaves
            // the liabilities alone.
            snippet.totalAssets += engine.convertShown(balance, account->currencyCode, code);
        }
    }
    // Both sides are kept as amounts to subtract: 12000 in assets and 5000 in liabilities give
    // 7000, and a negative result is spoken as it is.
    snippet.netBalance = snippet.totalAssets - snippet.totalLiabilities;
    const QString net = IntentHelpers::formatCurrency(this->engine().settings(), snippet.netBalance, code);
    return IntentOutcome::success(answer(IntentHelpers::say("Tu balance actual es de %@: tienes %@ en activos y %@ en pasivos.",
                                             { net, IntentHelpers::formatCurrency(this->engine().settings(), snippet.totalAssets, code),
                                                 IntentHelpers::formatCurrency(this->engine().settings(), snippet.totalLiabilities, code) }),
        net, CurrentBalanceSnippet::viewName(), snippet.values()));
}

// ---- cards ----

CardInquiryIntent::CardInquiryIntent(const QString& prompt)
{
    // The reader fills `card`, and the last function tells whether it is filled. An entity made
    // from an id has an empty name and no other details, which is enough because the runs use only
    // its id. Both functions hold `this`, so they are valid only as long as the intent.
    declare(IntentParameterInfo::make(QStringLiteral("card"), QStringLiteral("Tarjeta de Crédito"), IntentValueType::entity, true, prompt),
        entityReader(&card, [this] { return CreditCardQuery::suggestedEntities(store()); }, [](const CreditCardEntity& e) { return e.name; },
            [](const QUuid& id) { return CreditCardEntity { id, QString(), {}, {}, {}, {}, {} }; }, cardNotFound),
        [this] { return card.has_value(); });
}

namespace {

// The card's account (any type) with what its figures read, or the outcome that ends the run.
struct CardRun {
    // Has to live as long as `account` and the transactions are used, since both are reached
    // through it; the callers keep the CardRun in a local for their whole run.
    LedgerRead run;
    // Null on every failure, so callers test this alone and return `failure`.
    FinanceAccount* account = nullptr;
    IntentOutcome failure;

    // Reads the ledger for the chosen card, then looks for the card among the accounts read. A
    // store failure is reported first; an unset card and an id with no account both end in the
    // not-found text.
    static CardRun open(FinanceContainerProvider& store, const std::optional<CreditCardEntity>& card)
    {
        CardRun out { LedgerRead::open(store, LedgerRead::Movements::account, Clock::now(), card ? std::optional<QUuid>(card->id) : std::nullopt), nullptr, {} };
        if (!out.run.ok) {
            // Copied up so that callers find the reason in one place, whether the store or the
            // lookup failed.
            out.failure = out.run.failure;
            return out;
        }
        out.account = card ? recordWithId(out.run.accounts, card->id) : nullptr;
        if (!out.account)
            out.failure = IntentError::message(loc(cardNotFound));
        return out;
    }
};

} // namespace

GetCreditCardPaymentIntent::GetCreditCardPaymentIntent()
    : CardInquiryIntent(QStringLiteral("¿De qué tarjeta de crédito deseas consultar el pago o deuda?"))
{
}

QString GetCreditCardPaymentIntent::intentDescription() const
{
    return QStringLiteral("Consulta cuánto debes pagar en tu tarjeta de crédito para no generar intereses.");
}

// Works out two separate figures, the statement to pay and the whole debt, both in the card's
// currency, and then picks the sentence by how late the payment is. The statement amount is also
// the answer's value.
IntentOutcome GetCreditCardPaymentIntent::perform()
{
    CardRun found = CardRun::open(store(), card);
    if (!found.account)
        return found.failure;
    FinanceAccount* account = found.account;
    const QList<FinanceTransaction*>& transactions = found.run.transactions;
    const Date now = Clock::now();
    CreditCardDebtSnippet snippet;
    snippet.cardName = account->name;
    // One occurrence table and one parent map for both figures.
    const ConfirmedOccurrenceMap confirmed = EngineOccurrences::getConfirmedOccurrences(transactions);
    const ParentMap parents = EngineMovements::referencedParentMap(transactions);
    // The statement that has cut and is still due and what of the debt is late, as the home's
    // card, the widgets and the card's notices read them.
    const CardDebt::OwedStatement owed = CardDebt::owedStatement(account, transactions, &confirmed, &parents);
    snippet.paymentDue = owed.amount;
    snippet.totalDebt = CardDebt::creditCardDebt(account, transactions, now, AccountingBasis::cash, &confirmed, &parents);
    snippet.currencyCode = account->currencyCode;
    const std::optional<int> paymentDay = account->paymentDay;
    // The snippet shows the stored day of the month as it is, neither clamped to the month's
    // length nor turned into a date.
    snippet.paymentDeadlineText = paymentDay
        ? QStringLiteral("Día límite de pago: ") + QString::number(*paymentDay) + QStringLiteral(" de cada mes")
        : QStringLiteral("Sin día límite registrado");
    // Reads the currency from the snippet when called, so it may be used only after the currency
    // code has been set above.
    const auto money = [&](double value) { return IntentHelpers::formatCurrency(this->engine().settings(), value, snippet.currencyCode); };
    const QString amount = money(snippet.paymentDue);
    const QString name = EngineAccounts::nameAfterCardWord(account->name);
    QString dialog;
    // The order of the cases matters. Nothing to pay comes first, so no reminder is spoken for a
    // zero or negative amount. Lateness comes before the plain reminders, which would otherwise
    // speak of avoiding interest on a payment already overdue. If 1000 is late and the newer
    // statement asks for 3000, the partly late case names 1000 as overdue and 3000 as the amount
    // to pay.
    if (snippet.paymentDue <= 0)
        dialog = IntentHelpers::say("¡Buenas noticias! Tu tarjeta %@ no tiene pago pendiente este periodo.", { name });
    else if (owed.isLateWhole())
        dialog = IntentHelpers::say("Tu pago de %@ de la tarjeta %@ está atrasado: venció el %@. Págalo cuanto antes para limitar los intereses.",
            { amount, name, EntityTexts::dayAndMonth(*owed.lateSince) });
    else if (owed.isLate())
        // A later statement holds the late amount: it is still late, and its interest runs.
        dialog = IntentHelpers::say("Tu pago de %@ de la tarjeta %@ está atrasado: venció el %@. Con el corte nuevo debes pagar %@ antes del día %d; págalo cuanto antes para limitar los intereses.",
            { money(owed.lateAmount), name, EntityTexts::dayAndMonth(*owed.lateSince), amount, wholeText(*paymentDay) });
    else if (!paymentDay)
        dialog = IntentHelpers::say("Debes pagar %@ de tu tarjeta %@ para no generar intereses.", { amount, name });
    else
        dialog = IntentHelpers::say("Debes pagar %@ de tu tarjeta %@ antes del día %d para no generar intereses.", { amount, name, wholeText(*paymentDay) });
    return IntentOutcome::success(answer(dialog, amount, CreditCardDebtSnippet::viewName(), snippet.values()));
}

GetCreditCardCutoffIntent::GetCreditCardCutoffIntent()
    : CardInquiryIntent(QStringLiteral("¿De qué tarjeta deseas consultar la fecha de corte?"))
{
}

QString GetCreditCardCutoffIntent::intentDescription() const
{
    return QStringLiteral("Consulta la fecha exacta del próximo corte de tu tarjeta de crédito.");
}

// Compares the stored day, not the clamped one, with today's day. Day 5 on 20 December has passed,
// so month 13 wraps to January of the next year. Day 31 on 15 April has not, so it stays in April
// and is clamped to the 30th. Day 31 on 30 April gives today: the clamp goes no lower than the
// month's last day, so the result cannot fall before today.
Date GetCreditCardCutoffIntent::nextCutoff(int statementDay, Date today)
{
    const Calendar calendar = Calendar::current();
    const DateComponents now = calendar.components(today);
    int year = now.year.value_or(1);
    int month = now.month.value_or(1);
    // The month moves on only when the day has passed, because && skips the increment otherwise. A
    // cut-off that falls today stays in this month.
    if (statementDay < now.day.value_or(1) && ++month > 12) {
        month = 1;
        ++year;
    }
    // The clamp uses the length of the month chosen above, so it has to come after the wrap: day
    // 31 asked on 31 January is that same day, while day 30 asked then lands on 28 or 29 February.
    // If no date can be built, today is returned.
    return calendar.date(year, month, std::min(statementDay, calendar.daysInMonth(year, month))).value_or(today);
}

// Needs only the card's stored day, so it opens a plain context and reads no transactions.
IntentOutcome GetCreditCardCutoffIntent::perform()
{
    // The accounts alone.
    RunContext run = RunContext::open<FinanceAccount>(store());
    if (!run.context)
        return run.failure;
    const FinanceAccount* account = card ? recordWithId(fetchAllOrNone<FinanceAccount>(*run.context), card->id) : nullptr;
    if (!account)
        return IntentError::message(loc(cardNotFound));
    const std::optional<int> stored = account->statementDay;
    const QString name = EngineAccounts::nameAfterCardWord(account->name);
    // nextCutoff expects a day of 1-31, so any other value stops here. This is still a successful
    // answer, with a sentence and a text value but no snippet, because the card exists and only
    // its day is missing.
    if (!stored || *stored < 1 || *stored > 31) {
        IntentResult result;
        result.dialog = IntentHelpers::say("Tu tarjeta %@ no tiene un día de corte configurado.", { name });
        result.value = QStringLiteral("Sin fecha de corte");
        return IntentOutcome::success(result);
    }
    const Calendar calendar = Calendar::current();
    // Cut to the start of the day so that the hour of asking does not alter the count of days
    // left.
    const Date today = calendar.startOfDay(Clock::now());
    const Date cutoff = nextCutoff(*stored, today);
    // Filled by position: name, stored day, date text, days left. The stored day is kept unclamped
    // beside the real date, so day 31 in April shows 31 next to a date of the 30th.
    CreditCardCutoffSnippet snippet { account->name, *stored, EntityTexts::dayAndMonth(cutoff), std::max(0, calendar.daysBetween(today, cutoff)) };
    // Today and tomorrow have their own wording, so the plural "faltan %d días" is used from 2 on:
    // asked on 10 March for day 12, it says 2.
    const QString phrase = snippet.daysRemaining == 0 ? loc("¡corta hoy!")
        : snippet.daysRemaining == 1                  ? loc("corta mañana")
                                                      : IntentHelpers::say("faltan %d días", { wholeText(snippet.daysRemaining) });
    return IntentOutcome::success(answer(IntentHelpers::say("Tu tarjeta %@ corta el %@ (cada día %d): %@.",
                                             { name, snippet.nextCutoffDateFormatted, wholeText(*stored), phrase }),
        snippet.nextCutoffDateFormatted, CreditCardCutoffSnippet::viewName(), snippet.values()));
}

GetCreditCardLimitIntent::GetCreditCardLimitIntent()
    : CardInquiryIntent(QStringLiteral("¿De qué tarjeta deseas consultar el límite y disponible?"))
{
}

QString GetCreditCardLimitIntent::intentDescription() const
{
    return QStringLiteral("Consulta el límite de crédito y el crédito disponible de tu tarjeta.");
}

// Derives the available credit from the stored limit and the debt now. The answer's value is the
// limit, while the available credit is in the sentence and the snippet.
IntentOutcome GetCreditCardLimitIntent::perform()
{
    CardRun found = CardRun::open(store(), card);
    if (!found.account)
        return found.failure;
    FinanceAccount* account = found.account;
    CreditCardLimitSnippet snippet;
    snippet.cardName = account->name;
    // A card with no stored limit counts as having a limit of 0.
    snippet.creditLimit = account->creditLimit.get().value_or(0);
    snippet.currentDebt = CardDebt::creditCardDebt(account, found.run.transactions, Clock::now());
    // Never below zero: a limit of 10000 with a debt of 12000 leaves 0, not -2000. With a debt of
    // 2500 it leaves 7500.
    snippet.availableCredit = std::max(0.0, snippet.creditLimit - snippet.currentDebt);
    snippet.currencyCode = account->currencyCode;
    const QString limit = IntentHelpers::formatCurrency(this->engine().settings(), snippet.creditLimit, snippet.currencyCode);
    return IntentOutcome::success(answer(IntentHelpers::say("Tu tarjeta %@ tiene un límite de %@ y todavía tienes %@ disponibles para gastar.",
                                             { EngineAccounts::nameAfterCardWord(account->name), limit,
                                                 IntentHelpers::formatCurrency(this->engine().settings(), snippet.availableCredit, snippet.currencyCode) }),
        limit, CreditCardLimitSnippet::viewName(), snippet.values()));
}

// ---- budget and objective ----

GetBudgetStatusIntent::GetBudgetStatusIntent()
{
    // The suggestions need the engine as well as the store. An entity made from an id has no name
    // and a zero amount; perform() takes its figures from the stored budget with that id.
    declare(IntentParameterInfo::make(QStringLiteral("category"), QStringLiteral("Presupuesto"), IntentValueType::entity, true,
                QStringLiteral("¿De qué presupuesto deseas consultar la disponibilidad?")),
        entityReader(&category, [this] { return BudgetCategoryQuery::suggestedEntities(store(), engine()); }, [](const BudgetCategoryEntity& e) { return e.name; },
            [](const QUuid& id) { return BudgetCategoryEntity { id, QString(), 0, {} }; }, "No se encontró el presupuesto solicitado."),
        [this] { return category.has_value(); });
}

QString GetBudgetStatusIntent::intentDescription() const
{
    return QStringLiteral("Consulta cuánto dinero te queda disponible de tu presupuesto para una categoría.");
}

// Gathers the whole month's spending first and then lets BudgetRules pick out the budget's part.
// The outcome is one of two sentences, by the sign of what remains.
IntentOutcome GetBudgetStatusIntent::perform()
{
    const LedgerRead run = LedgerRead::open(store(), LedgerRead::Movements::months, Clock::now());
    if (!run.ok)
        return run.failure;
    const Budget* budget = category ? recordWithId(run.budgets, category->id) : nullptr;
    if (!budget)
        return IntentError::message(loc("No se encontró el presupuesto solicitado."));
    const QString code = IntentHelpers::baseCurrencyCode(this->engine().settings());
    // Starts at the first day of the current month and is figured in the base currency, the one
    // the limit is compared and spoken in.
    const FinanceSummaries::Spending spending = BudgetRules::monthSpending(engine(),
        run.transactions, Calendar::current().startOfMonth(Clock::now()), code);
    const TransactionCategory* budgetCategory = budget->category.get();
    BudgetSnippet snippet;
    snippet.categoryName = budgetCategory ? budgetCategory->name.get() : QStringLiteral("General");
    snippet.monthlyLimit = budget->monthlyLimit;
    snippet.spent = BudgetRules::budgetSpent(*budget, BudgetRules::spentByCategory(spending), spending);
    // Goes negative when the budget is exceeded, and the sign chooses the sentence: a limit of
    // 2000 with 2300 spent gives -300, spoken as 300 over. Exactly 0 still counts as within the
    // budget. The answer's value is formatted from the signed figure.
    snippet.remaining = snippet.monthlyLimit - snippet.spent;
    snippet.currencyCode = code;
    const QString remaining = IntentHelpers::formatCurrency(this->engine().settings(), snippet.remaining, code);
    const QString spent = IntentHelpers::formatCurrency(this->engine().settings(), snippet.spent, code);
    const QString limit = IntentHelpers::formatCurrency(this->engine().settings(), snippet.monthlyLimit, code);
    const QString dialog = snippet.remaining >= 0
        ? IntentHelpers::say("Te quedan %@ de tu presupuesto de %@ este mes (llevas %@ de %@).", { remaining, snippet.categoryName, spent, limit })
        : IntentHelpers::say("Te pasaste %@ de tu presupuesto de %@ este mes (gastaste %@ de %@).",
              { IntentHelpers::formatCurrency(this->engine().settings(), std::fabs(snippet.remaining), code), snippet.categoryName, spent, limit });
    return IntentOutcome::success(answer(dialog, remaining, BudgetSnippet::viewName(), snippet.values()));
}

GetObjectiveProgressIntent::GetObjectiveProgressIntent()
{
    // An entity made from an id has only that id; title and amounts come from the stored objective
    // when the inquiry runs.
    declare(IntentParameterInfo::make(QStringLiteral("objective"), QStringLiteral("Objetivo"), IntentValueType::entity, true,
                QStringLiteral("¿De qué objetivo deseas consultar el progreso?")),
        entityReader(&objective, [this] { return FinanceObjectiveQuery::suggestedEntities(store()); },
            [](const FinanceObjectiveEntity& e) { return e.title; },
            [](const QUuid& id) { return FinanceObjectiveEntity { id, QString(), 0, 0, {} }; }, "No se encontró el objetivo de ahorro solicitado."),
        [this] { return objective.has_value(); });
}

QString GetObjectiveProgressIntent::intentDescription() const
{
    return QStringLiteral("Consulta cuánto dinero te falta para alcanzar tu meta u objetivo de ahorro.");
}

// Reads the objectives alone, since the amounts are on the record itself and no transactions are
// needed. Nothing is converted: the figures are formatted in the objective's currency.
IntentOutcome GetObjectiveProgressIntent::perform()
{
    RunContext run = RunContext::open<FinanceObjective>(store());
    if (!run.context)
        return run.failure;
    const FinanceObjective* found = objective ? recordWithId(fetchAllOrNone<FinanceObjective>(*run.context), objective->id) : nullptr;
    if (!found)
        return IntentError::message(loc("No se encontró el objetivo de ahorro solicitado."));
    // Filled by position, so the order must follow the snippet's fields: the target comes before
    // the current amount, then what remains.
    const ObjectiveSnippet snippet { found->title, found->targetAmount, found->currentAmount, found->remainingAmount(), found->currencyCode };
    const QString remaining = IntentHelpers::formatCurrency(this->engine().settings(), snippet.remainingAmount, snippet.currencyCode);
    const QString current = IntentHelpers::formatCurrency(this->engine().settings(), snippet.currentAmount, snippet.currencyCode);
    // The progress is a fraction, scaled to a percentage and cut to a whole number, not rounded:
    // 0.999 is spoken as 99%, so rounding cannot announce 100% while something is still missing.
    // With nothing left the sentence drops the percentage, but the answer's value is still the
    // remaining amount.
    const QString dialog = snippet.remainingAmount > 0
        ? IntentHelpers::say("Te faltan %@ para tu objetivo %@. Llevas el %d%% (%@ de %@), ¡sigue así!",
              { remaining, snippet.title, wholeText(int(found->progressPercentage() * 100)), current,
                  IntentHelpers::formatCurrency(this->engine().settings(), snippet.targetAmount, snippet.currencyCode) })
        : IntentHelpers::say("¡Lo lograste! Completaste tu objetivo %@ con %@ ahorrados.", { snippet.title, current });
    return IntentOutcome::success(answer(dialog, remaining, ObjectiveSnippet::viewName(), snippet.values()));
}

// ---- recurring expense ----

namespace {

// Used by the reader, by the search by name and by the last refusal of the run, so that the three
// speak alike.
const char* const expenseNotFound = "No se encontró el gasto recurrente solicitado.";

// Passed to entityNamed by both the parameter's reader and perform(), so a name is matched on the
// same text in both places.
QString recurringName(const RecurringExpenseEntity& entity)
{
    return entity.name;
}

} // namespace

GetRecurringExpenseIntent::GetRecurringExpenseIntent()
{
    declare(IntentParameterInfo::make(QStringLiteral("expense"), QStringLiteral("Gasto Recurrente"), IntentValueType::entity, true,
                QStringLiteral("¿De qué gasto recurrente o fijo deseas saber el pago mensual?")),
        entityReader(&expense, [this] { return RecurringExpenseQuery::namedEntities(store()); }, recurringName,
            [this](const QUuid& id) {
                // A listed one keeps its due date.
                for (const RecurringExpenseEntity& entity : RecurringExpenseQuery::namedEntities(store()))
                    if (Text::parseUuid(entity.id) == id)
                        return entity;
                // An id that is not listed still becomes an entity, with no name, amount or date,
                // so that perform() can look for it among the stored records. The id is text in
                // this entity, unlike the other inquiries' ids.
                return RecurringExpenseEntity { Text::uuidString(id), QString(), 0, QString(), std::nullopt, std::nullopt };
            },
            expenseNotFound),
        [this] { return expense.has_value(); });
}

QString GetRecurringExpenseIntent::intentDescription() const
{
    return QStringLiteral("Consulta cuánto pagas mensualmente de un gasto recurrente, fijo o suscripción.");
}

// Resolves the entity to a record in two steps: by its id, and if no record has it, by its name
// among the listed commitments. The id found then picks either a movement or a variable expense,
// and each has its own sentence and currency.
IntentOutcome GetRecurringExpenseIntent::perform()
{
    // A copy, so that a due date found by name can be added without changing the parameter. An
    // unset parameter gives an empty entity.
    RecurringExpenseEntity entity = expense.value_or(RecurringExpenseEntity {});
    // Empty when the text is not a UUID; the run then goes straight to the search by name.
    std::optional<QUuid> id = Text::parseUuid(entity.id.trimmed());
    const LedgerRead run = LedgerRead::open(store(), LedgerRead::Movements::series, Clock::now(), id);
    if (!run.ok)
        return run.failure;
    // An id that names no record: the one commitment its name names, or the refusal.
    if (!(id && (recordWithId(run.transactions, *id) || recordWithId(run.variableExpenses, *id)))) {
        QString refusal;
        // Searches the listed commitments anew, because the entity may hold an outdated id beside
        // a name that still fits.
        const std::optional<RecurringExpenseEntity> named
            = entityNamed(RecurringExpenseQuery::namedEntities(store()), recurringName, entity.name, expenseNotFound, &refusal);
        if (!named)
            return IntentError::message(refusal);
        // A date the entity already has wins; the one found by name only fills a gap.
        if (!entity.dueDate)
            entity.dueDate = named->dueDate;
        id = Text::parseUuid(named->id); // a series, an instalment purchase or a forecast: the read holds each
    }
    const QList<FinanceTransaction*>& transactions = run.transactions;
    const QString base = IntentHelpers::baseCurrencyCode(this->engine().settings());
    const std::optional<QString> dueText = entity.dueDate ? std::optional<QString>(EntityTexts::dayAndMonth(*entity.dueDate)) : std::nullopt;
    // Starts with its own comma, as the account's suffix does, so that either can be left out of
    // the sentence without a stray separator.
    const QString dueSuffix = dueText ? QStringLiteral(", con próximo vencimiento el ") + *dueText : QString();

    RecurringExpenseSnippet snippet;
    snippet.dueDateFormatted = dueText;
    QString dialog;
    QString amountText;
    // Movements are tried before variable expenses, so a movement wins if both lists hold the id.
    if (const FinanceTransaction* movement = id ? recordWithId(transactions, *id) : nullptr) {
        // A movement's monthly cost, in the currency it is stored in.
        const RecurrenceFrequency frequency = movement->recurrenceFrequency();
        const FinanceAccount* account = movement->account.get();
        snippet.title = movement->title;
        // Brings any frequency to a cost per month: an amount of 600 with a multiplier of 0.5 is
        // spoken as 300.
        snippet.monthlyCost = movement->installmentAmount() * frequency.monthlyMultiplier();
        snippet.frequencyName = frequency.rawValue();
        snippet.accountName = account ? std::optional<QString>(account->name) : std::nullopt;
        snippet.currencyCode = FinanceBalances::amountCurrency(movement, base);
        amountText = IntentHelpers::formatCurrency(this->engine().settings(), snippet.monthlyCost, snippet.currencyCode);
        const QString accountSuffix = account ? QStringLiteral(", cobrado en ") + account->name : QString();
        dialog = QStringLiteral("Pagas ") + amountText + QStringLiteral(" al mes por ") + movement->title + QStringLiteral(" (frecuencia ")
            + Text::lowercased(frequency.rawValue()) + accountSuffix + dueSuffix + QStringLiteral(").");
    } else if (const VariableRecurringExpense* variable = id ? recordWithId(run.variableExpenses, *id) : nullptr) {
        // Replaces the whole snippet, including the due date set above: a forecast shows no
        // account and no date, and its sentence leaves out the due suffix too. The estimate is
        // already monthly, so no multiplier is applied.
        snippet = { variable->name, variable->estimatedMonthlyAmount, QStringLiteral("Mensual"), std::nullopt, std::nullopt, base };
        amountText = IntentHelpers::formatCurrency(this->engine().settings(), snippet.monthlyCost, base);
        dialog = QStringLiteral("Pagas aproximadamente ") + amountText + QStringLiteral(" al mes por ") + variable->name
            + QStringLiteral(" (previsión mensual).");
    } else {
        // Reached when the id, even one found by name, is in neither list of this read.
        return IntentError::message(loc(expenseNotFound));
    }
    return IntentOutcome::success(answer(dialog, amountText, RecurringExpenseSnippet::viewName(), snippet.values()));
}
