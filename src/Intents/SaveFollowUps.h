#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include "Platform/Store/ModelContext.h"

class FinanceIntentDonationManager;
class FinanceContainerProvider;
class FinanceManager;
class FinanceSyncManager;
class NotificationManager;
class SpotlightManager;

// What a successful save means beyond the store, run once per save from the context's change
// notice, after the commit: the reminders of the movements saved (planned again, with their
// series') and deleted (withdrawn), the reminders of the cards saved and of those the saved
// movements are on or left (each once), the search entries of the accounts and objectives saved,
// the donations of the budgets and forecasts saved, and one watch sync (the widgets' reload and the
// watch payload): each for what the save changed only. A save marked as a restore builds reminders and entries
// again from the store; one marked as a reset removes them. A failed save tells nothing, so
// nothing runs. One per program, over its main context; writers call save() and stop.
//
// A follow-up that fails is logged and noted beside the store file; the next start (retryPending)
// plans every reminder and entry again. The save always stands.
class SaveFollowUps : public QObject {
    Q_OBJECT
public:
    // Follows the saves of every context of `main`'s store, and of no other: those of `main` at
    // once, those of contexts on other threads (an import's) on `main`'s thread over `main`, once
    // it has merged them. Lives as long as `main` does; the services outlive it.
    SaveFollowUps(const FinanceManager& engine, NotificationManager& notifications, SpotlightManager& search,
        FinanceIntentDonationManager& donations, FinanceSyncManager& sync, ModelContext& main);
    ~SaveFollowUps() override;

    // The subscriber that follows `main`, or null.
    static SaveFollowUps* of(ModelContext& main);
    // For a program that opens the shared store on demand (the intent host, a notice's
    // watcher): opens it and follows its main context, retrying what an earlier run left.
    // False, logged, when the store cannot be opened (the writer then reports it itself).
    static bool followProcessStore(FinanceContainerProvider& store, const FinanceManager& engine, NotificationManager& notifications,
        SpotlightManager& search, FinanceIntentDonationManager& donations, FinanceSyncManager& sync);

    // When an earlier follow-up failed: every reminder and search entry planned again from the
    // store, then the watch sync. True when something was pending.
    bool retryPending();
    bool hasPending() const;

    // What one save changed, by id, per record type.
    struct Saved {
        struct Ids {
            QList<QUuid> changed;
            QList<QUuid> deleted;
        };
        QHash<QString, Ids> entities;
        // The accounts the save's movements left (moved to another or deleted).
        QList<QUuid> leftAccounts;
        RecordChanges::Scope scope = RecordChanges::Scope::records;
        // With `keepRecords`, for a save of the context followed, run at once: its records by id.
        QHash<QUuid, PersistentModel*> records;
        bool isEmpty() const { return entities.isEmpty() && scope == RecordChanges::Scope::records; }
    };
    static Saved savedOf(const RecordChanges& changes, bool keepRecords = false);

    // What the last save's follow-ups handled, by id, in the order handled: the movements whose
    // reminders were planned again or withdrawn, the accounts whose reminders were planned
    // again, the search entries written and removed, the budgets and forecasts donated.
    struct Handled {
        QList<QUuid> remindersPlanned;
        QList<QUuid> remindersWithdrawn;
        QList<QUuid> accountRemindersPlanned;
        QList<QUuid> entriesWritten;
        QList<QUuid> entriesRemoved;
        QList<QUuid> donated;
    };
    const Handled& lastHandled() const { return m_handled; }

private:
    void noticed(const ModelContext& from, const RecordChanges& changes);
    void run(const Saved& saved);
    void runRecords(const Saved& saved);
    void rebuild();
    void markPending(const QString& why);
    QString pendingPath() const;

    const FinanceManager& m_engine;
    NotificationManager& m_notifications;
    SpotlightManager& m_search;
    FinanceIntentDonationManager& m_donations;
    FinanceSyncManager& m_sync;
    ModelContext& m_main;
    std::unique_ptr<ModelContext::SaveListening> m_listener;
    Handled m_handled;
};
