/*
 * Turns a change notice into lists of ids, then works through those ids against the main context.
 * savedOf() reduces the notice to ids while the saving context is still in the call, and run()
 * chooses between a step-by-step pass, a full rebuild and a removal by the notice's scope. A save
 * from the main context runs in the same call; any other is queued to this object's thread and
 * carries ids only. Exceptions from these steps end in markPending(), whose marker file makes
 * retryPending() rebuild everything later.
 */
#include "Intents/SaveFollowUps.h"

#include <optional>
#include <type_traits>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>

#include "App/AppFollowUps.h"
#include "App/SpotlightManager.h"
#include "Engine/MovementIndexState.h"
#include "Intents/FinanceIntentDonationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Store/ModelContainer.h"
#include "Sync/FinanceSyncManager.h"

Q_LOGGING_CATEGORY(lcFollowUps, "cofrelo.followups")

namespace {

const QString pendingFileName = QStringLiteral("PendingFollowUps");

template<class T>
QUuid idOf(const PersistentModel* record)
{
    return static_cast<const T*>(record)->id;
}

// The record's id, for the types whose saves have follow-ups.
std::optional<QUuid> followedId(const PersistentModel* record)
{
    // Types are told apart by the address of their descriptor, so each branch has proved the
    // record's type before idOf() casts it without a check.
    const EntityDescriptor& entity = record->entity();
    if (&entity == &FinanceTransaction::entityDescriptor())
        return idOf<FinanceTransaction>(record);
    if (&entity == &FinanceAccount::entityDescriptor())
        return idOf<FinanceAccount>(record);
    if (&entity == &FinanceObjective::entityDescriptor())
        return idOf<FinanceObjective>(record);
    if (&entity == &ObjectiveProgressEntry::entityDescriptor()) {
        // An entry's save changes its objective's progress.
        const auto* entry = static_cast<const ObjectiveProgressEntry*>(record);
        // An entry without an objective gives no id, and savedOf() then skips it.
        return entry->objective.get() ? std::optional(entry->objective.get()->id.get()) : std::nullopt;
    }
    if (&entity == &Budget::entityDescriptor())
        return idOf<Budget>(record);
    if (&entity == &VariableRecurringExpense::entityDescriptor())
        return idOf<VariableRecurringExpense>(record);
    return std::nullopt;
}

// The live records of type T with these ids, once each: those `held` holds (the save's own), in
// the order of `ids`, then the others in the order of `listed()` (the context's records of T),
// which is read only for them.
template<class T, class List>
QList<T*> recordsWithIds(const QHash<QUuid, PersistentModel*>& held, const QList<QUuid>& ids, List&& listed)
{
    QList<T*> found;
    QSet<QUuid> seen;
    QSet<QUuid> missing;
    // Each id ends in one of three ways: found in `held`, dropped because its held record is
    // marked deleted, or left to the listing. With ids A, B, A and only A held, `found` starts as
    // A, `missing` holds B, and the second A is skipped. A held record of another type counts as
    // missing, since the cast below needs the exact type.
    for (const QUuid& id : ids) {
        if (seen.contains(id))
            continue;
        seen.insert(id);
        const auto it = held.constFind(id);
        if (it == held.cend() || &(*it)->entity() != &T::entityDescriptor())
            missing.insert(id);
        else if (!(*it)->isMarkedDeleted())
            found.append(static_cast<T*>(*it));
    }
    // Returning here spares the fetch when the save's own records cover all the ids, the usual
    // gain of keeping them.
    if (missing.isEmpty())
        return found;
    // One pass, whatever the size of a save (a restore or an import saves thousands).
    for (T* record : listed())
        if (missing.contains(record->id))
            found.append(record);
    return found;
}

// The records of the followed context one run reads, each type listed at most once.
class Lookup {
public:
    // Both arguments are kept as references, so the save's records must outlive the lookup;
    // runRecords() uses it only within its own call.
    Lookup(ModelContext& context, const QHash<QUuid, PersistentModel*>& held) : m_context(context), m_held(held) {}

    const QList<FinanceTransaction*>& movements()
    {
        // The optional tells "not read yet" from "read, and the store has none", so an empty store
        // isn't fetched again at each call.
        if (!m_movements)
            m_movements = m_context.fetch<FinanceTransaction>();
        return *m_movements;
    }
    template<class T>
    QList<T*> live(const QList<QUuid>& ids)
    {
        // Movements go through the cached list because the planning calls read the whole of it as
        // well. The lambda names a reference as its return type; without it, it would return the
        // list by value.
        if constexpr (std::is_same_v<T, FinanceTransaction>)
            return recordsWithIds<T>(m_held, ids, [this]() -> const QList<FinanceTransaction*>& { return movements(); });
        else
            return recordsWithIds<T>(m_held, ids, [this] { return m_context.fetch<T>(); });
    }

private:
    ModelContext& m_context;
    const QHash<QUuid, PersistentModel*>& m_held;
    std::optional<QList<FinanceTransaction*>> m_movements;
};

// The key under which savedOf() files an id. It has to be the descriptor name that runRecords()
// looks up, or the id would be filed where no step reads it.
QString nameOf(const PersistentModel* record)
{
    // A contribution is followed as its objective.
    if (&record->entity() == &ObjectiveProgressEntry::entityDescriptor())
        return FinanceObjective::entityDescriptor().name;
    return record->entity().name;
}

} // namespace

SaveFollowUps::SaveFollowUps(const FinanceManager& engine, NotificationManager& notifications, SpotlightManager& search,
    FinanceIntentDonationManager& donations, FinanceSyncManager& sync, ModelContext& main)
    : QObject(&main)
    , m_engine(engine)
    , m_notifications(notifications)
    , m_search(search)
    , m_donations(donations)
    , m_sync(sync)
    , m_main(main)
{
    // of() finds the subscriber by this name among the context's direct children, so the name and
    // the parent must both stay as they are.
    setObjectName(QStringLiteral("SaveFollowUps"));
    // The notice's records are read on the saving context's thread, before it goes on.
    m_listener = main.addSaveListener([this](ModelContext& from, const RecordChanges& changes) { noticed(from, changes); });
}

SaveFollowUps* SaveFollowUps::of(ModelContext& main)
{
    return main.findChild<SaveFollowUps*>(QStringLiteral("SaveFollowUps"), Qt::FindDirectChildrenOnly);
}

bool SaveFollowUps::followProcessStore(FinanceContainerProvider& store, const FinanceManager& engine, NotificationManager& notifications,
    SpotlightManager& search, FinanceIntentDonationManager& donations, FinanceSyncManager& sync)
{
    StoreError error;
    ModelContainer* container = store.container(&error);
    if (!container) {
        qCWarning(lcFollowUps) << "No store to follow:" << error.toString();
        return false;
    }
    // The context owns the new object as its QObject parent. A second call for the same store
    // finds the first subscriber and adds none, so a save isn't followed twice, and the pending
    // retry runs only when the subscriber is created.
    if (!of(container->mainContext()))
        (new SaveFollowUps(engine, notifications, search, donations, sync, container->mainContext()))->retryPending();
    return true;
}

SaveFollowUps::~SaveFollowUps() = default;

SaveFollowUps::Saved SaveFollowUps::savedOf(const RecordChanges& changes, bool keepRecords)
{
    Saved saved;
    // Without `keepRecords` only ids leave this function: the records of another thread's context
    // must not be used on the main thread, where the queued run happens.
    saved.scope = changes.scope;
    // The notice's records are the context's own: they are kept as they stand.
    const auto keep = [&saved, keepRecords](const QUuid& id, const PersistentModel* record) {
        if (keepRecords && record)
            saved.records.insert(id, const_cast<PersistentModel*>(record));
    };
    const auto note = [&saved, &keep](const std::vector<const PersistentModel*>& records, bool deleted) {
        for (const PersistentModel* record : records) {
            // A renamed category changes what its budgets are donated as.
            if (!deleted && &record->entity() == &TransactionCategory::entityDescriptor()) {
                // The category itself isn't followed; its budgets are noted as changed in its
                // place. A category with three budgets adds three budget ids and none of its own.
                for (const Budget* budget : static_cast<const TransactionCategory*>(record)->budgets.items()) {
                    saved.entities[Budget::entityDescriptor().name].changed.append(budget->id);
                    keep(budget->id, budget);
                }
                continue;
            }
            const std::optional<QUuid> id = followedId(record);
            if (!id)
                continue;
            // For a contribution the objective is kept, not the entry, because the id noted is the
            // objective's. An entry under that id would fail the type check in recordsWithIds()
            // and cost a listing.
            if (!deleted)
                keep(*id, &record->entity() == &ObjectiveProgressEntry::entityDescriptor()
                        ? static_cast<const ObjectiveProgressEntry*>(record)->objective.get()
                        : record);
            // A deleted occurrence moves its series' next due day back: the series is planned again.
            if (deleted && &record->entity() == &FinanceTransaction::entityDescriptor())
                if (const auto& series = static_cast<const FinanceTransaction*>(record)->parentTransactionID)
                    saved.entities[nameOf(record)].changed.append(*series);
            // A deleted contribution changed its objective, which stays.
            const bool gone = deleted && &record->entity() != &ObjectiveProgressEntry::entityDescriptor();
            // A deleted contribution to objective O therefore adds O to the objectives' `changed`,
            // while a deleted objective O goes to `deleted` and loses its search entry.
            Saved::Ids& ids = saved.entities[nameOf(record)];
            (gone ? ids.deleted : ids.changed).append(*id);
        }
    };
    note(changes.inserted, false);
    note(changes.updated, false);
    note(changes.deleted, true);
    // A movement moved to another account or deleted leaves its former account's figures.
    if (saved.entities.contains(FinanceTransaction::entityDescriptor().name)) {
        // Unlinked accounts count only when the save also touched a movement, and one deleted in
        // the same save is left out, since its reminders are withdrawn by the accounts' own step.
        for (const PersistentModel* record : changes.unlinked)
            if (&record->entity() == &FinanceAccount::entityDescriptor() && !record->isMarkedDeleted()) {
                saved.leftAccounts.append(idOf<FinanceAccount>(record));
                keep(saved.leftAccounts.last(), record);
            }
    }
    return saved;
}

void SaveFollowUps::noticed(const ModelContext& from, const RecordChanges& changes)
{
    // Only a save's notice knows its records; merges, rollbacks and unsaved edits tell nothing.
    if (!changes.known)
        return;
    // A notice with no records still matters when its scope says the store was replaced or erased,
    // so only the plain scope is dropped here.
    if (changes.inserted.empty() && changes.updated.empty() && changes.deleted.empty()
        && changes.scope == RecordChanges::Scope::records)
        return;
    Saved saved;
    // Caught here so that a failure to read the notice doesn't reach the code that called save().
    // The ids are lost, but the marker leads to a full rebuild, which doesn't need them.
    try {
        saved = savedOf(changes, &from == &m_main);
    } catch (const std::exception& e) {
        markPending(QString::fromUtf8(e.what()));
        return;
    }
    // The records kept in `saved` are used before this call returns, so they are still those of
    // the save just made.
    if (&from == &m_main) {
        run(saved);
        return;
    }
    // Another thread's context: the main context merges its save first (posted before this).
    QMetaObject::invokeMethod(this, [this, saved = std::move(saved)] { run(saved); }, Qt::QueuedConnection);
}

void SaveFollowUps::run(const Saved& saved)
{
    // Cleared for every run, so after a rebuild or an erase the lists stay empty: only
    // runRecords() fills them. If a step throws, they hold what was done before it.
    m_handled = {};
    try {
        switch (saved.scope) {
        case RecordChanges::Scope::storeReplaced:
            rebuild();
            break;
        case RecordChanges::Scope::storeErased:
            m_notifications.removeAllNotifications();
            m_search.deleteAllItems();
            break;
        case RecordChanges::Scope::records:
            runRecords(saved);
            break;
        }
    } catch (const std::exception& e) {
        markPending(QString::fromUtf8(e.what()));
    }
    // In a block of its own, so the watch sync is tried even when the follow-ups threw or stopped
    // early because the context was behind.
    try {
        m_sync.syncToWatch();
    } catch (const std::exception& e) {
        markPending(QString::fromUtf8(e.what()));
    }
}

void SaveFollowUps::runRecords(const Saved& saved)
{
    NotificationManager& notifications = m_notifications;
    SpotlightManager& search = m_search;
    FinanceIntentDonationManager& donations = m_donations;
    // `ids` returns this by reference for a type the save didn't touch, so it has to live as long
    // as the references taken below.
    const Saved::Ids none;
    const auto ids = [&saved, &none](const EntityDescriptor& entity) -> const Saved::Ids& {
        const auto it = saved.entities.constFind(entity.name);
        return it == saved.entities.cend() ? none : *it;
    };
    const Saved::Ids& movements = ids(FinanceTransaction::entityDescriptor());
    const Saved::Ids& accounts = ids(FinanceAccount::entityDescriptor());
    const Saved::Ids& objectives = ids(FinanceObjective::entityDescriptor());
    const Saved::Ids& budgets = ids(Budget::entityDescriptor());
    const Saved::Ids& forecasts = ids(VariableRecurringExpense::entityDescriptor());

    // Planning from a context that lacks stored changes would use old figures. Nothing is done for
    // this save, and the marker leaves the work to a rebuild.
    if (m_main.isBehindStore())
        return markPending(QStringLiteral("the main context is behind the store"));

    // The store's movements are listed once, when a follow-up reads them.
    Lookup lookup(m_main, saved.records);
    Handled& handled = m_handled;

    // Withdrawals need only the id, as the record is gone. They come before planning, so a series
    // planned again because of a deleted occurrence is handled after that occurrence's own
    // reminder is cancelled.
    for (const QUuid& id : movements.deleted) {
        notifications.cancelFinanceNotification(id);
        handled.remindersWithdrawn.append(id);
    }
    // A saved occurrence moves its series' next due day: the series is planned again too.
    QList<FinanceTransaction*> planned = lookup.live<FinanceTransaction>(movements.changed);
    // Series already in `planned` are left out so they aren't planned twice. If occurrences A and
    // B of series S are saved, `series` is S, S, live() returns S once, and `planned` becomes A,
    // B, S. If S was saved too, it is already in `planned` and nothing is added.
    QSet<QUuid> plannedIds;
    for (const FinanceTransaction* movement : planned)
        plannedIds.insert(movement->id);
    QList<QUuid> series;
    for (const FinanceTransaction* movement : planned)
        if (const std::optional<QUuid> parent = movement->parentTransactionID; parent && !plannedIds.contains(*parent))
            series.append(*parent);
    planned.append(lookup.live<FinanceTransaction>(series));
    if (!planned.isEmpty()) {
        // Takes the movements to plan and, beside them, the whole list, which the lookup has
        // fetched at most once.
        notifications.scheduleFinanceNotifications(planned, lookup.movements());
        for (const FinanceTransaction* movement : planned)
            handled.remindersPlanned.append(movement->id);
    }

    // Each deleted account loses both its search entry and its reminders; a deleted objective,
    // further down, has only a search entry to remove.
    for (const QUuid& id : accounts.deleted) {
        search.deindexAccount(id);
        notifications.cancelAccountNotifications(id);
        handled.entriesRemoved.append(id);
    }
    const QList<FinanceAccount*> savedAccounts = lookup.live<FinanceAccount>(accounts.changed);
    for (const FinanceAccount* account : savedAccounts) {
        search.indexAccount(*account);
        handled.entriesWritten.append(account->id);
    }
    // A card's reminders name its debt, which its movements move: the cards the planned
    // movements (and their series) are on and those the saved ones left are planned again,
    // each once, with the accounts saved themselves.
    QList<FinanceAccount*> cards;
    if (!movements.changed.isEmpty() || !movements.deleted.isEmpty()) {
        // Starting from the saved and deleted accounts keeps them out of `cards`: the saved ones
        // are planned by scheduleAccountNotifications(), the deleted ones were just withdrawn.
        QSet<QUuid> seen(accounts.changed.cbegin(), accounts.changed.cend());
        seen.unite(QSet<QUuid>(accounts.deleted.cbegin(), accounts.deleted.cend()));
        const auto consider = [&cards, &seen](FinanceAccount* account) {
            if (account && account->type() == AccountType::credit && !seen.contains(account->id)) {
                seen.insert(account->id);
                cards.append(account);
            }
        };
        // Both ends are considered because a transfer can move the debt of the card it leaves and
        // of the card it pays. Null accounts and accounts that aren't credit cards are passed
        // over.
        for (const FinanceTransaction* movement : planned) {
            consider(movement->account);
            consider(movement->destinationAccount);
        }
        for (FinanceAccount* account : lookup.live<FinanceAccount>(saved.leftAccounts))
            consider(account);
    }
    // The cards' rows come from the program's kept index of the movements when it has one.
    MovementIndexState* kept = MovementIndexState::following(m_main);
    if (!savedAccounts.isEmpty())
        notifications.scheduleAccountNotifications(savedAccounts, lookup.movements(), kept);
    // Called even when no card was found, but then with an empty list, so the movements aren't
    // fetched just for this.
    if (!movements.changed.isEmpty() || !movements.deleted.isEmpty())
        notifications.refreshCardReminders(cards, cards.isEmpty() ? QList<FinanceTransaction*>() : lookup.movements(), kept);
    // Noted after both planning calls, so an exception in either leaves these accounts out of
    // `accountRemindersPlanned`.
    for (const FinanceAccount* account : savedAccounts)
        handled.accountRemindersPlanned.append(account->id);
    for (const FinanceAccount* account : cards)
        handled.accountRemindersPlanned.append(account->id);

    for (const QUuid& id : objectives.deleted) {
        search.deindexObjective(id);
        handled.entriesRemoved.append(id);
    }
    for (const FinanceObjective* objective : lookup.live<FinanceObjective>(objectives.changed)) {
        search.indexObjective(*objective);
        handled.entriesWritten.append(objective->id);
    }

    // These ids include the budgets of a saved category, which savedOf() filed here.
    for (const Budget* budget : lookup.live<Budget>(budgets.changed)) {
        donations.donateBudget(m_engine, *budget);
        handled.donated.append(budget->id);
    }
    for (const VariableRecurringExpense* forecast : lookup.live<VariableRecurringExpense>(forecasts.changed)) {
        donations.donateVariableExpense(*forecast);
        handled.donated.append(forecast->id);
    }
}

void SaveFollowUps::rebuild()
{
    // The same guard as in runRecords(): a rebuild from a context behind the store would plan from
    // old records, so the marker is written and the rebuild waits.
    if (m_main.isBehindStore())
        return markPending(QStringLiteral("the main context is behind the store"));
    AppFollowUps::rebuildRemindersAndSearch(m_main, m_notifications, m_search);
}

QString SaveFollowUps::pendingPath() const
{
    // The marker lies in the store file's own directory: a store at /data/money/store.db gives
    // /data/money/PendingFollowUps.
    return QFileInfo(m_main.container().configuration().filePath).dir().filePath(pendingFileName);
}

void SaveFollowUps::markPending(const QString& why)
{
    qCWarning(lcFollowUps) << "A save's follow-ups did not all run; they run again at the next start:" << why;
    // The file stays empty: its existence is the whole message and `why` goes to the log only.
    // Several failures leave one marker, since each rebuild covers everything. If it can't be
    // created, that is logged and no retry will follow from it.
    QFile marker(pendingPath());
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qCWarning(lcFollowUps) << "The pending follow-ups could not be noted:" << marker.errorString();
}

bool SaveFollowUps::hasPending() const
{
    return QFileInfo::exists(pendingPath());
}

bool SaveFollowUps::retryPending()
{
    if (!hasPending())
        return false;
    // Removed before the run, because a run that fails writes the marker again; removing it
    // afterwards would erase that new one.
    QFile::remove(pendingPath());
    Saved everything;
    // This scope sends run() to rebuild(), so no record of which saves failed is needed. The
    // result is true even if the rebuild fails again, as it only says that something was pending.
    everything.scope = RecordChanges::Scope::storeReplaced;
    run(everything);
    return true;
}

#include "moc_SaveFollowUps.cpp"
