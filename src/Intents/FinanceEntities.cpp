/*
 * Reads the store for the app intents and turns accounts and categories into entities.
 * LedgerRead::open() gathers the ledger from a snapshot of the store's file and falls back to a
 * model context when there is no snapshot. The queries open a context of their own, copy what they
 * need into entities and let the context go on return. Name searches compare texts normalised by
 * EntitySearch::normalized(). A query that cannot open its context answers with nothing and no
 * error, whereas LedgerRead carries a failure for the host.
 */
#include "Intents/FinanceEntities.h"

#include <algorithm>

#include "Engine/Ledger/LedgerSnapshot.h"
#include "Intents/IntentHelpers.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace {

constexpr const char* fallbackAccountSymbol = "creditcard.fill";

} // namespace

// Null when the container or the context cannot be had. In the first case `error` is left as the
// provider set it; in the second it is written here, with the reason added to the description. The
// caller owns the context it gets.
std::unique_ptr<ModelContext> makeIntentContext(FinanceContainerProvider& store, StoreError* error)
{
    ModelContainer* container = store.container(error);
    if (!container)
        return nullptr;
    // Kept apart from `error`, which may be null, because the description is needed for the
    // message.
    StoreError failure;
    std::unique_ptr<ModelContext> context = container->makeContext(&failure);
    if (!context && error)
        *error = { QStringLiteral("FinanceContainerError"), 2, QStringLiteral("The store could not be read: ") + failure.description };
    return context;
}

namespace {
// Shared by the whole process: once set, it affects each later LedgerRead::open() until it is set
// back.
bool g_readsEveryMovement = false;
}

void LedgerRead::setReadsEveryMovementForTesting(bool every)
{
    g_readsEveryMovement = every;
}

LedgerRead::LedgerRead() = default;
LedgerRead::LedgerRead(LedgerRead&&) noexcept = default;
LedgerRead::~LedgerRead() = default;

// `ok` is set only once the lists are filled; otherwise `failure` says why. The lists hold
// pointers to model objects, so the snapshot or context they came from is kept in the result and
// must live as long as they are used.
LedgerRead LedgerRead::open(FinanceContainerProvider& store, Movements movements, Date from, const std::optional<QUuid>& with)
{
    LedgerRead out;
    StoreError error;
    ModelContainer* container = store.container(&error);
    if (!container) {
        out.failure = IntentError::storeUnavailable(error, IntentError::notAnswered());
        return out;
    }
    const QString& file = container->configuration().filePath;
    const Calendar calendar = Calendar::current();
    // An inquiry reads once and lets go: the pages it walks stay mapped only while it reads.
    constexpr LedgerSnapshot::FileAccess mapped = LedgerSnapshot::FileAccess::mapped;
    // This switch wins over `movements`, so a test can compare a narrowed read with a full one.
    if (g_readsEveryMovement)
        out.snapshot = LedgerSnapshot::read(file);
    else if (movements == Movements::series)
        out.snapshot = LedgerSnapshot::readSeries(file, with, mapped);
    else if (movements == Movements::months)
        out.snapshot = LedgerSnapshot::readMonthsFrom(file, calendar.addingMonths(-1, calendar.startOfMonth(from)), mapped);
    else if (movements == Movements::balances)
        out.snapshot = LedgerSnapshot::readSummingForBalances(file, calendar.addingMonths(-1, calendar.startOfMonth(from)), mapped);
    else if (movements == Movements::account && with)
        out.snapshot = LedgerSnapshot::readAccount(file, *with, mapped);
    else {
        // A card movement counts in a statement or payment at most three months after its own:
        // those before the three months ahead of `before` are past charges and payments of every
        // cycle read.
        const Date before = calendar.addingMonths(-1, calendar.startOfMonth(from));
        // With `from` on 15 June, `before` is 1 May and the third argument is 1 February. A
        // request for one account that names none in `with` also ends up here.
        out.snapshot = LedgerSnapshot::readSummingSettledAndCards(file, before, calendar.addingMonths(-3, before), mapped);
    }
    if (out.snapshot) {
        out.accounts = out.snapshot->accounts();
        out.transactions = out.snapshot->transactions();
        out.budgets = out.snapshot->budgets();
        out.variableExpenses = out.snapshot->variableExpenses();
        out.ok = true;
        return out;
    }
    // No snapshot could be read, so the models are fetched through a context. `movements`, `from`
    // and `with` play no part in this route: the caller may get more movements than it asked for
    // and must still filter by date or account where that matters.
    out.context = makeReadingContext<FinanceAccount, FinanceTransaction, Budget, VariableRecurringExpense>(store, &error);
    if (!out.context) {
        out.failure = IntentError::storeUnavailable(error, IntentError::notAnswered());
        return out;
    }
    out.accounts = fetchAllOrNone<FinanceAccount>(*out.context);
    out.transactions = fetchAllOrNone<FinanceTransaction>(*out.context);
    out.budgets = fetchAllOrNone<Budget>(*out.context);
    out.variableExpenses = fetchAllOrNone<VariableRecurringExpense>(*out.context);
    out.ok = true;
    return out;
}

QString EntitySearch::normalized(const QString& text)
{
    return Text::nameKey(text);
}

// Both texts must be normalised already. It works in both directions: the query "nom" finds
// "nomina", and so does the longer "cuenta nomina". An empty name is refused because each text
// contains the empty one; an empty query would match any name that is not empty, so the callers
// handle it first.
bool EntitySearch::matchesName(const QString& name, const QString& query)
{
    return !name.isEmpty() && (name.contains(query) || query.contains(name));
}

namespace {

// Splits at whatever is not a letter, digit or mark: "tarjeta-oro 2" gives "tarjeta", "oro" and
// "2". Marks stay in the word, so a combining accent does not cut it in two.
QStringList nameWords(const QString& normalizedText)
{
    QStringList words;
    QString word;
    for (const QChar c : normalizedText) {
        if (c.isLetterOrNumber() || c.isMark()) {
            word.append(c);
        } else if (!word.isEmpty()) {
            words.append(word);
            word.clear();
        }
    }
    // The last word has no separator after it to close it.
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// "azul oro" is found in "banco azul oro" at the second word, but "banco oro" is not, as the words
// must be adjacent. A `wanted` longer than `words` gives false; an empty one would match anything,
// so the caller rules it out.
bool holdsWordsInARow(const QStringList& words, const QStringList& wanted)
{
    for (qsizetype start = 0; start + wanted.size() <= words.size(); ++start)
        if (std::equal(wanted.begin(), wanted.end(), words.begin() + start))
            return true;
    return false;
}

} // namespace

// There are three outcomes: one match sets `index`, several set `refusal`, and none leaves both as
// they were. The index refers to `names`, so the caller must keep that list in step with its own
// items.
EntitySearch::NameMatch EntitySearch::matchName(const QStringList& names, const QString& text)
{
    const QString wanted = normalized(text);
    NameMatch match;
    if (wanted.isEmpty())
        return match;
    QList<qsizetype> equal;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (normalized(names[i]) == wanted)
            equal.append(i);
    // Whole words are tried only when no name is equal, so an exact name wins over longer ones.
    // With "Ahorro" and "Ahorro Casa", the text "Ahorro" picks the first instead of being
    // ambiguous; with "Ahorro Casa" and "Ahorro Auto" it names both and is refused.
    if (equal.isEmpty()) {
        const QStringList wantedWords = nameWords(wanted);
        // A text of punctuation alone has no words and must not match each name.
        if (!wantedWords.isEmpty())
            for (qsizetype i = 0; i < names.size(); ++i)
                if (holdsWordsInARow(nameWords(normalized(names[i])), wantedWords))
                    equal.append(i);
    }
    if (equal.size() == 1) {
        match.index = equal.first();
    } else if (equal.size() > 1) {
        QStringList quoted;
        for (const qsizetype i : equal)
            quoted.append(QStringLiteral("«") + names[i] + QStringLiteral("»"));
        // The names are quoted as they were given, not in normalised form, so the user can copy
        // one in full. Two items with the same name also end here.
        match.refusal = Text::formatted(loc("«%@» nombra a varios: %@. Escribe el nombre completo."), { Text::trimmed(text), quoted.join(QStringLiteral(", ")) });
    }
    return match;
}

FinanceAccountEntity FinanceAccountEntity::from(const FinanceAccount& account)
{
    return { account.id, account.name, account.type().localizedName(), account.icon };
}

EntityDisplayRepresentation FinanceAccountEntity::displayRepresentation() const
{
    // An empty icon name counts as none and gets the fallback symbol; an empty subtitle is
    // likewise left out below.
    const QString icon = iconName && !iconName->isEmpty() ? *iconName : QString::fromLatin1(fallbackAccountSymbol);
    EntityDisplayRepresentation out { name, std::nullopt, icon };
    if (subtitle && !subtitle->isEmpty())
        out.subtitle = subtitle;
    return out;
}

TransactionCategoryEntity TransactionCategoryEntity::from(const TransactionCategory& category)
{
    // The type is carried as its raw value, not as a localised name, and the display shows it that
    // way in brackets.
    return { category.id, category.name, category.type().rawValue() };
}

EntityDisplayRepresentation TransactionCategoryEntity::displayRepresentation() const
{
    return { name + QStringLiteral(" (") + type + QLatin1Char(')'), std::nullopt, std::nullopt };
}

namespace FinanceAccountQuery {

// The answer follows the order of the fetch, not that of `identifiers`, and an unknown identifier
// is skipped, so the two lists cannot be paired by position. Hidden accounts are included here, so
// an identifier saved earlier still resolves after its account is hidden.
QList<FinanceAccountEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers)
{
    QList<FinanceAccountEntity> out;
    std::unique_ptr<ModelContext> context = makeReadingContext<FinanceAccount>(store);
    if (!context)
        return out;
    for (FinanceAccount* account : fetchAllOrNone<FinanceAccount>(*context))
        if (identifiers.contains(account->id))
            out.append(FinanceAccountEntity::from(*account));
    return out;
}

QList<FinanceAccountEntity> suggestedEntities(FinanceContainerProvider& store)
{
    QList<FinanceAccountEntity> out;
    std::unique_ptr<ModelContext> context = makeReadingContext<FinanceAccount>(store);
    if (!context)
        return out;
    // Hidden accounts and review placeholders are not offered. The list of all entities and the
    // text search build on this one and leave them out too.
    for (FinanceAccount* account : fetchAllOrNone<FinanceAccount>(*context))
        if (!account->isHidden && !account->isReviewPlaceholder())
            out.append(FinanceAccountEntity::from(*account));
    return out;
}

QList<FinanceAccountEntity> allEntities(FinanceContainerProvider& store)
{
    return suggestedEntities(store);
}

QList<FinanceAccountEntity> entities(FinanceContainerProvider& store, const QString& matching)
{
    const QList<FinanceAccountEntity> visible = suggestedEntities(store);
    const QString query = EntitySearch::normalized(matching);
    // A blank search lists what is on offer instead of nothing.
    if (query.isEmpty())
        return visible;
    QList<FinanceAccountEntity> out;
    for (const FinanceAccountEntity& entity : visible) {
        // The subtitle, which holds the account type's name, is tested one way only: it must
        // contain the query. A longer query that merely includes the type's name does not match
        // through it.
        const QString name = EntitySearch::normalized(entity.name);
        // An empty name is not taken as part of every text.
        if (EntitySearch::matchesName(name, query)
            || (entity.subtitle && EntitySearch::normalized(*entity.subtitle).contains(query)))
            out.append(entity);
    }
    return out;
}

// Prefers the account marked as default if it can be offered, then the first one that can, then
// the first of all.
std::optional<FinanceAccountEntity> defaultResult(FinanceContainerProvider& store)
{
    std::unique_ptr<ModelContext> context = makeReadingContext<FinanceAccount>(store);
    if (!context)
        return std::nullopt;
    const QList<FinanceAccount*> accounts = context->fetch<FinanceAccount>();
    // A failed read gives no default, even if some accounts were returned, so a partial list does
    // not decide the choice. The emptiness test also makes the first() at the end valid.
    if (!context->readError().isNull() || accounts.isEmpty())
        return std::nullopt;
    for (FinanceAccount* account : accounts)
        if (account->isDefault && !account->isHidden && !account->isReviewPlaceholder())
            return FinanceAccountEntity::from(*account);
    for (FinanceAccount* account : accounts)
        if (!account->isHidden && !account->isReviewPlaceholder())
            return FinanceAccountEntity::from(*account);
    // Reached when each account is hidden or a review placeholder.
    return FinanceAccountEntity::from(*accounts.first());
}

} // namespace FinanceAccountQuery

namespace TransactionCategoryQuery {

// As with accounts, unknown identifiers are skipped and the fetch decides the order.
QList<TransactionCategoryEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers)
{
    QList<TransactionCategoryEntity> out;
    std::unique_ptr<ModelContext> context = makeReadingContext<TransactionCategory>(store);
    if (!context)
        return out;
    for (TransactionCategory* category : fetchAllOrNone<TransactionCategory>(*context))
        if (identifiers.contains(category->id))
            out.append(TransactionCategoryEntity::from(*category));
    return out;
}

// Categories are offered unfiltered, unlike accounts.
QList<TransactionCategoryEntity> suggestedEntities(FinanceContainerProvider& store)
{
    QList<TransactionCategoryEntity> out;
    std::unique_ptr<ModelContext> context = makeReadingContext<TransactionCategory>(store);
    if (!context)
        return out;
    for (TransactionCategory* category : fetchAllOrNone<TransactionCategory>(*context))
        out.append(TransactionCategoryEntity::from(*category));
    return out;
}

// Only the name is searched; the type shown beside it in the display text does not count.
QList<TransactionCategoryEntity> entities(FinanceContainerProvider& store, const QString& matching)
{
    const QList<TransactionCategoryEntity> all = suggestedEntities(store);
    const QString query = EntitySearch::normalized(matching);
    if (query.isEmpty())
        return all;
    QList<TransactionCategoryEntity> out;
    for (const TransactionCategoryEntity& entity : all) {
        if (EntitySearch::matchesName(EntitySearch::normalized(entity.name), query))
            out.append(entity);
    }
    return out;
}

} // namespace TransactionCategoryQuery
