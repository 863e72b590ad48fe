#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "Platform/Date.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/SearchableIndex.h"

class AppSettings;
class FinanceAccount;
class FinanceObjective;
class ModelContext;

// The app's entries in the system search: every visible account and every objective, as
// the app entities the intents open. Entries are made on the caller's thread and written to
// the index one request at a time, in order, on the manager's own writer thread, so a save never
// waits for the index's disk; every read of the manager waits for the writes queued before it.
// One per program (AppServices).
class SpotlightManager : public QObject {
public:
    // Notes in `settings`, which outlive it, that the older entries were deleted.
    explicit SpotlightManager(AppSettings& settings)
        : m_settings(settings)
    {
    }
    // Waits for the writes queued so far.
    ~SpotlightManager() override;

    static inline const QString accountEntityType = QStringLiteral("FinanceAccountEntity");
    static inline const QString objectiveEntityType = QStringLiteral("FinanceObjectiveEntity");
    // Domains older versions indexed under; deleted once per installation.
    static const QStringList legacyDomains;

    // A hidden account leaves the index; any other is added or replaced.
    void indexAccount(const FinanceAccount& account);
    void deindexAccount(const QUuid& id);
    // Indexes the accounts that are not hidden, in one request; the others are left as they are.
    void indexAllAccounts(const QList<FinanceAccount*>& accounts);

    // An objective's entry: its title and the subtitle "Faltan … • Meta: … (code)".
    void indexObjective(const FinanceObjective& objective);
    void deindexObjective(const QUuid& id);
    static QString objectiveSubtitle(const FinanceObjective& objective);

    // Every account and objective again, and the legacy domains deleted until that worked;
    // at most every 600 s (counted from the last run whose fetches succeeded) unless forced
    // or the index was found damaged and made again, or reset or deleted by another process
    // since the manager last wrote it.
    void indexAllData(ModelContext& context, bool force = false);
    // Watches the index file while the app runs: when it is damaged, or another process
    // resets, replaces or deletes it, `reindex` runs on this thread (it calls indexAllData).
    void followIndex(std::function<void()> reindex);

    static SearchableItem accountItem(const FinanceAccount& account);
    static SearchableItem objectiveItem(const FinanceObjective& objective);

    // Deletes every entry of the app from the index (a restore or a reset).
    void deleteAllItems();

    bool isAccountIndexed(const QUuid& id) const { return indexed(id, accountEntityType).has_value(); }
    bool isObjectiveIndexed(const QUuid& id) const { return indexed(id, objectiveEntityType).has_value(); }
    QString indexedObjectiveSubtitle(const QUuid& id) const;
    int indexedAccountCount() const { return indexedCount(accountEntityType); }
    int indexedObjectiveCount() const { return indexedCount(objectiveEntityType); }
    int fullRunCount() const { return m_fullRuns; }
    // Returns once every write queued so far is in the index (another process reads it).
    void waitForWrites() const { m_writer.waitForDone(); }

private:
    void purgeLegacyIndexIfNeeded();
    static QList<SearchableItem> accountItems(const QList<FinanceAccount*>& accounts);
    // The index, once the writes queued before are done.
    SearchableIndex index() const;
    // Queues `write` on the writer for the index of the moment.
    void queueWrite(std::function<void(SearchableIndex&)> write);
    std::optional<SearchableItem> indexed(const QUuid& id, const QString& type) const;
    int indexedCount(const QString& type) const;
    // Whether `index` is no longer the file the last write went to (on the writer).
    bool replacedSinceLastWrite(const SearchableIndex& index) const;
    // Marks the index for a full run and asks the follower for one.
    void reportLost();
    void checkFollowedIndex();

    std::optional<Date> m_lastIndexDate;
    int m_resetsSeen = 0;
    int m_fullRuns = 0;
    // The file the writer wrote last, as its path and identity.
    mutable std::mutex m_writtenMutex;
    QString m_writtenPath;
    QByteArray m_writtenIdentity;
    std::atomic<bool> m_lost { false };
    std::function<void()> m_reindex;
    QPointer<QFileSystemWatcher> m_watcher;
    AppSettings& m_settings;
    mutable MemoryAdvice::SerialWorker m_writer;
};
