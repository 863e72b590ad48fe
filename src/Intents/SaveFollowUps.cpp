#include "Intents/SaveFollowUps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>

#include "App/AppFollowUps.h"
#include "App/SpotlightManager.h"
#include "Engine/EditorHooks.h"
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
        return entry->objective.get() ? std::optional(entry->objective.get()->id.get()) : std::nullopt;
    }
    if (&entity == &Budget::entityDescriptor())
        return idOf<Budget>(record);
    if (&entity == &VariableRecurringExpense::entityDescriptor())
        return idOf<VariableRecurringExpense>(record);
    return std::nullopt;
}

// The records of `records` whose ids are listed, in the records' order: one pass, whatever the
// size of a save (a restore or an import saves thousands).
template<class T>
QList<T*> live(const QList<T*>& records, const QList<QUuid>& ids)
{
    QList<T*> found;
    if (ids.isEmpty())
        return found;
    const QSet<QUuid> wanted(ids.cbegin(), ids.cend());
    for (T* record : records)
        if (wanted.contains(record->id))
            found.append(record);
    return found;
}
template<class T>
QList<T*> live(ModelContext& context, const QList<QUuid>& ids)
{
    return ids.isEmpty() ? QList<T*>() : live<T>(context.fetch<T>(), ids);
}

QString nameOf(const PersistentModel* record)
{
    // A contribution is followed as its objective.
    if (&record->entity() == &ObjectiveProgressEntry::entityDescriptor())
        return FinanceObjective::entityDescriptor().name;
    return record->entity().name;
}

} // namespace

SaveFollowUps::SaveFollowUps(const FinanceManager& engine, NotificationManager& notifications, SpotlightManager& search,
    FinanceIntentDonationManager& donations, ModelContext& main)
    : QObject(&main)
    , m_engine(engine)
    , m_notifications(notifications)
    , m_search(search)
    , m_donations(donations)
    , m_main(main)
{
    setObjectName(QStringLiteral("SaveFollowUps"));
    // The notice's records are read on the saving context's thread, before it goes on.
    m_listener = ModelContext::addSaveListener([this, container = &main.container()](ModelContext& from, const RecordChanges& changes) {
        if (&from.container() == container)
            noticed(from, changes);
    });
}

SaveFollowUps* SaveFollowUps::of(ModelContext& main)
{
    return main.findChild<SaveFollowUps*>(QStringLiteral("SaveFollowUps"), Qt::FindDirectChildrenOnly);
}

bool SaveFollowUps::followProcessStore(FinanceContainerProvider& store, const FinanceManager& engine, NotificationManager& notifications,
    SpotlightManager& search, FinanceIntentDonationManager& donations)
{
    StoreError error;
    ModelContainer* container = store.container(&error);
    if (!container) {
        qCWarning(lcFollowUps) << "No store to follow:" << error.toString();
        return false;
    }
    if (!of(container->mainContext()))
        (new SaveFollowUps(engine, notifications, search, donations, container->mainContext()))->retryPending();
    return true;
}

SaveFollowUps::~SaveFollowUps()
{
    ModelContext::removeSaveListener(m_listener);
}

SaveFollowUps::Saved SaveFollowUps::savedOf(const RecordChanges& changes)
{
    Saved saved;
    saved.scope = changes.scope;
    const auto note = [&saved](const std::vector<const PersistentModel*>& records, bool deleted) {
        for (const PersistentModel* record : records) {
            // A renamed category changes what its budgets are donated as.
            if (!deleted && &record->entity() == &TransactionCategory::entityDescriptor()) {
                for (const Budget* budget : static_cast<const TransactionCategory*>(record)->budgets.items())
                    saved.entities[Budget::entityDescriptor().name].changed.append(budget->id);
                continue;
            }
            const std::optional<QUuid> id = followedId(record);
            if (!id)
                continue;
            // A deleted occurrence moves its series' next due day back: the series is planned again.
            if (deleted && &record->entity() == &FinanceTransaction::entityDescriptor())
                if (const auto& series = static_cast<const FinanceTransaction*>(record)->parentTransactionID)
                    saved.entities[nameOf(record)].changed.append(*series);
            // A deleted contribution changed its objective, which stays.
            const bool gone = deleted && &record->entity() != &ObjectiveProgressEntry::entityDescriptor();
            Saved::Ids& ids = saved.entities[nameOf(record)];
            (gone ? ids.deleted : ids.changed).append(*id);
        }
    };
    note(changes.inserted, false);
    note(changes.updated, false);
    note(changes.deleted, true);
    return saved;
}

void SaveFollowUps::noticed(const ModelContext& from, const RecordChanges& changes)
{
    // Only a save's notice knows its records; merges, rollbacks and unsaved edits tell nothing.
    if (!changes.known)
        return;
    if (changes.inserted.empty() && changes.updated.empty() && changes.deleted.empty()
        && changes.scope == RecordChanges::Scope::records)
        return;
    Saved saved;
    try {
        saved = savedOf(changes);
    } catch (const std::exception& e) {
        markPending(QString::fromUtf8(e.what()));
        return;
    }
    if (&from == &m_main) {
        run(saved);
        return;
    }
    // Another thread's context: the main context merges its save first (posted before this).
    QMetaObject::invokeMethod(this, [this, saved = std::move(saved)] { run(saved); }, Qt::QueuedConnection);
}

void SaveFollowUps::run(const Saved& saved)
{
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
    try {
        EditorHooks::dataChanged();
    } catch (const std::exception& e) {
        markPending(QString::fromUtf8(e.what()));
    }
}

void SaveFollowUps::runRecords(const Saved& saved)
{
    NotificationManager& notifications = m_notifications;
    SpotlightManager& search = m_search;
    FinanceIntentDonationManager& donations = m_donations;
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

    if (m_main.isBehindStore())
        return markPending(QStringLiteral("the main context is behind the store"));

    const bool movementsSaved = !movements.changed.isEmpty() || !movements.deleted.isEmpty();
    QList<FinanceTransaction*> all;
    if (movementsSaved || !accounts.changed.isEmpty())
        all = m_main.fetch<FinanceTransaction>();

    for (const QUuid& id : movements.deleted)
        notifications.cancelFinanceNotification(id);
    if (!movements.changed.isEmpty()) {
        // A saved occurrence moves its series' next due day: the series is planned again too.
        QSet<QUuid> wanted;
        for (FinanceTransaction* movement : live(all, movements.changed)) {
            wanted.insert(movement->id);
            if (movement->parentTransactionID)
                wanted.insert(*movement->parentTransactionID);
        }
        const QList<FinanceTransaction*> planned = live(all, QList<QUuid>(wanted.cbegin(), wanted.cend()));
        if (!planned.isEmpty())
            notifications.scheduleFinanceNotifications(planned, all);
    }

    for (const QUuid& id : accounts.deleted) {
        search.deindexAccount(id);
        notifications.cancelAccountNotifications(id);
    }
    for (const FinanceAccount* account : live<FinanceAccount>(m_main, accounts.changed)) {
        search.indexAccount(*account);
        notifications.scheduleAccountNotifications(*account, all);
    }
    // A card's reminders name its debt, which its movements move. A movement's former card is
    // not in the notice, so every card is planned again; the saved movements' own reminders are
    // above.
    if (movementsSaved)
        notifications.refreshCardReminders(m_main.fetch<FinanceAccount>(), all);

    for (const QUuid& id : objectives.deleted)
        search.deindexObjective(id);
    for (const FinanceObjective* objective : live<FinanceObjective>(m_main, objectives.changed))
        search.indexObjective(*objective);

    for (const Budget* budget : live<Budget>(m_main, budgets.changed))
        donations.donateBudget(m_engine, *budget);
    for (const VariableRecurringExpense* forecast : live<VariableRecurringExpense>(m_main, forecasts.changed))
        donations.donateVariableExpense(*forecast);
}

void SaveFollowUps::rebuild()
{
    if (m_main.isBehindStore())
        return markPending(QStringLiteral("the main context is behind the store"));
    AppFollowUps::rebuildRemindersAndSearch(m_main, m_notifications, m_search);
}

QString SaveFollowUps::pendingPath() const
{
    return QFileInfo(m_main.container().configuration().filePath).dir().filePath(pendingFileName);
}

void SaveFollowUps::markPending(const QString& why)
{
    qCWarning(lcFollowUps) << "A save's follow-ups did not all run; they run again at the next start:" << why;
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
    QFile::remove(pendingPath());
    Saved everything;
    everything.scope = RecordChanges::Scope::storeReplaced;
    run(everything);
    return true;
}

#include "moc_SaveFollowUps.cpp"
