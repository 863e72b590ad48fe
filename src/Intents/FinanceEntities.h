#pragma once

#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Intents/AppEntities.h"
#include "Intents/AppIntent.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Store/StoreError.h"
#include "Platform/Text.h"

class Budget;
class FinanceContainerProvider;
class FinanceAccount;
class FinanceTransaction;
class LedgerSnapshot;
class TransactionCategory;
class VariableRecurringExpense;

// One account as intents, shortcut phrases and the system search see it ("Cuenta").
struct FinanceAccountEntity {
    QUuid id;
    QString name;
    // The display name of the account's type.
    std::optional<QString> subtitle;
    // A symbol name.
    std::optional<QString> iconName;

    static QString typeDisplayName() { return QStringLiteral("Cuenta"); }
    static FinanceAccountEntity from(const FinanceAccount& account);
    // The icon falls back to "creditcard.fill"; an empty subtitle is left out.
    EntityDisplayRepresentation displayRepresentation() const;
    bool operator==(const FinanceAccountEntity&) const = default;
};

// One movement category ("Categoría"); `type` is the stored type text ("Gasto" for an
// unknown one).
struct TransactionCategoryEntity {
    QUuid id;
    QString name;
    QString type;

    static QString typeDisplayName() { return QStringLiteral("Categoría"); }
    static TransactionCategoryEntity from(const TransactionCategory& category);
    // "<name> (<type>)".
    EntityDisplayRepresentation displayRepresentation() const;
    bool operator==(const TransactionCategoryEntity&) const = default;
};

// Text search of the entity queries: names in their one compared form (Text::nameKey).
namespace EntitySearch {
QString normalized(const QString& text);
// Whether an entity's name answers a search text (both already normalized): the name holds
// the text or the text holds the whole name. A blank name answers nothing.
bool matchesName(const QString& name, const QString& query);

// An entity parameter as text: the id when the text reads as one, else the text as the name.
template<class Entity>
Entity fromParameterText(const QString& text)
{
    Entity entity;
    if (const auto id = Text::parseUuid(text))
        entity.id = *id;
    else
        entity.name = text;
    return entity;
}

// What a text names among `names`, both compared normalized: the names equal to it, else
// the names that hold its words as whole words in a row ("oro" names "Tarjeta Oro", not
// "Tesoro"). One such name is the match; two or more are refused, the refusal naming each.
struct NameMatch {
    qsizetype index = -1;
    QString refusal;
    bool found() const { return index >= 0; }
};
NameMatch matchName(const QStringList& names, const QString& text);

// The record an entity names: the one with its id when it has one, else the one its name
// names (matchName). `refusal` is set when the name names more than one.
template<class Record>
struct NamedRecord {
    Record* record = nullptr;
    QString refusal;
};

template<class Record, class Entity>
NamedRecord<Record> namedRecord(const QList<Record*>& records, const Entity& entity)
{
    if (!entity.id.isNull()) {
        for (Record* record : records)
            if (record->id == entity.id)
                return { record, {} };
        return {};
    }
    QStringList names;
    for (const Record* record : records) {
        const QString name = record->name;
        names.append(name);
    }
    const NameMatch match = matchName(names, entity.name);
    return { match.found() ? records[match.index] : nullptr, match.refusal };
}
} // namespace EntitySearch

// The account entities over the shared store. Each call reads through a context of its own;
// a store that cannot be opened or read gives an empty list (no default), never an error.
// Main thread only.
namespace FinanceAccountQuery {

// The accounts whose id is listed, hidden ones included, in the store's order, each once.
QList<FinanceAccountEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers);
// Every visible account, in the store's order.
QList<FinanceAccountEntity> suggestedEntities(FinanceContainerProvider& store);
QList<FinanceAccountEntity> allEntities(FinanceContainerProvider& store);
// Visible accounts whose name contains the text, whose name the text contains, or whose
// subtitle contains the text; all of them for a blank text.
QList<FinanceAccountEntity> entities(FinanceContainerProvider& store, const QString& matching);
// The first visible default account, else the first visible one, else the first of all.
std::optional<FinanceAccountEntity> defaultResult(FinanceContainerProvider& store);

} // namespace FinanceAccountQuery

// The category entities over the shared store, with the same reading rules. There is no
// full list and no default of its own.
namespace TransactionCategoryQuery {

QList<TransactionCategoryEntity> entities(FinanceContainerProvider& store, const QList<QUuid>& identifiers);
QList<TransactionCategoryEntity> suggestedEntities(FinanceContainerProvider& store);
// Categories whose name contains the text or is contained in it; all for a blank text.
QList<TransactionCategoryEntity> entities(FinanceContainerProvider& store, const QString& matching);

} // namespace TransactionCategoryQuery

// A context of its own on the store's container, or empty when the store cannot be opened.
std::unique_ptr<ModelContext> makeIntentContext(FinanceContainerProvider& store, StoreError* error = nullptr);
// The same for a reader of these record types (and of those they link to) alone: the other
// tables are not read, and the context cannot save.
template<class... T>
std::unique_ptr<ModelContext> makeReadingContext(FinanceContainerProvider& store, StoreError* error = nullptr)
{
    std::unique_ptr<ModelContext> context = makeIntentContext(store, error);
    if (context)
        context->limitReadsTo({ &T::entityDescriptor()... });
    return context;
}

// What an inquiry over the movements reads: straight from the store file (the settled
// movements before the month ahead of `from` summed, and a card's movements of some months
// before it, which leaves every balance and debt and the figures of every month from `from`
// on as they are; what those month figures read but
// no balance; only the series and instalment purchases with the movement `with`; or what the
// figures of the account `with` read), else
// every record through a context of its own; or the store's error as the outcome. The
// records live as long as the read.
struct LedgerRead {
    // `balances`: as `settledSummed`, but only every account's balance and a card's debt up
    // to a month read right, not a card's cycles.
    enum class Movements { settledSummed, balances, months, series, account };
    std::unique_ptr<LedgerSnapshot> snapshot;
    std::unique_ptr<ModelContext> context;
    QList<FinanceAccount*> accounts;
    QList<FinanceTransaction*> transactions;
    QList<Budget*> budgets;
    QList<VariableRecurringExpense*> variableExpenses;
    IntentOutcome failure;
    bool ok = false;

    static LedgerRead open(FinanceContainerProvider& store, Movements movements, Date from, const std::optional<QUuid>& with = std::nullopt);
    // Tests: every read takes every movement as stored (what the reduced reads are checked
    // against).
    static void setReadsEveryMovementForTesting(bool every);
    LedgerRead();
    LedgerRead(LedgerRead&&) noexcept;
    ~LedgerRead();
};

// Every record of a type, in the store's order; none when the read fails.
template<class T>
QList<T*> fetchAllOrNone(ModelContext& context)
{
    QList<T*> records = context.fetch<T>();
    return context.readError().isNull() ? records : QList<T*> {};
}
