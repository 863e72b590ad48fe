/*
 * Builds search entries from accounts and objectives and writes them through jobs on m_writer.
 * Each job compares the index file's identity and the reset count around its write; a replaced or
 * reset index sets m_lost and posts the callback given to followIndex back to this object's
 * thread. indexAllData clears that mark and records the file it is about to fill before it queues
 * the entries again. m_writtenPath and m_writtenIdentity are shared by both threads and need
 * m_writtenMutex.
 */
#include "App/SpotlightManager.h"

#include <cmath>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AppLinks.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Platform/AppIdentity.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

constexpr double fullRunIntervalSeconds = 600;

// A whole number as the subtitle writes it; 0 for what is not a finite number in range.
QString wholeNumber(double value)
{
    // Tested before the cast, since converting a double outside qint64's range is undefined;
    // 9.0e18 lies a little below the limit of about 9.22e18.
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return QStringLiteral("0");
    // The cast cuts towards zero: 1234.99 gives "1234" and -0.5 gives "0".
    return QString::number(qint64(value));
}

} // namespace

const QStringList SpotlightManager::legacyDomains { QStringLiteral("com.brisota.Cofrelo.accounts"),
    QStringLiteral("com.brisota.Cofrelo.transactions"), QStringLiteral("com.brisota.Cofrelo.budgets"),
    QStringLiteral("com.brisota.Cofrelo.objectives") };

SpotlightManager::~SpotlightManager()
{
    // The queued jobs use this object's mutex and fields, so none may still be running when those
    // are destroyed.
    m_writer.waitForDone();
}

SearchableItem SpotlightManager::accountItem(const FinanceAccount& account)
{
    const QString icon = account.icon.get().isEmpty() ? QStringLiteral("creditcard.fill") : account.icon.get();
    return { Text::uuidString(account.id), QString(), accountEntityType, account.name, account.type().localizedName(), icon,
        { account.name, AppIdentity::name(), loc("Cuenta"), loc("Finanzas") }, AppLinks::account(account.id) };
}

SearchableItem SpotlightManager::objectiveItem(const FinanceObjective& objective)
{
    return { Text::uuidString(objective.id), QString(), objectiveEntityType, objective.title, objectiveSubtitle(objective),
        QStringLiteral("target"), { objective.title, AppIdentity::name(), loc("Objetivo"), loc("Meta"), loc("Ahorro") },
        AppLinks::objective(objective.id) };
}

void SpotlightManager::indexAccount(const FinanceAccount& account)
{
    // The entry is built here and the job carries it by value, so the writer thread does not touch
    // the model object.
    if (!account.isListed())
        deindexAccount(account.id);
    else
        queueWrite([item = accountItem(account)](SearchableIndex& index) { index.indexItems({ item }); });
}

void SpotlightManager::deindexAccount(const QUuid& id)
{
    queueWrite([id = Text::uuidString(id)](SearchableIndex& index) { index.deleteItems({ id }, accountEntityType); });
}

QList<SearchableItem> SpotlightManager::accountItems(const QList<FinanceAccount*>& accounts)
{
    QList<SearchableItem> items;
    for (const FinanceAccount* account : accounts)
        if (account->isListed())
            items.append(accountItem(*account));
    return items;
}

void SpotlightManager::indexAllAccounts(const QList<FinanceAccount*>& accounts)
{
    const QList<SearchableItem> items = accountItems(accounts);
    if (!items.isEmpty())
        queueWrite([items](SearchableIndex& index) { index.indexItems(items); });
}

SearchableIndex SpotlightManager::index() const
{
    m_writer.waitForDone();
    return SearchableIndex::defaultIndex();
}

void SpotlightManager::queueWrite(std::function<void(SearchableIndex&)> write)
{
    // The default index is taken when the write is queued, not when it runs, so the job stays with
    // the index that was current at the call.
    m_writer.start([this, target = SearchableIndex::defaultIndex(), write = std::move(write)]() mutable {
        // Both readings must come before the write: the identity recorded afterwards replaces the
        // one this comparison needs.
        const bool replaced = replacedSinceLastWrite(target);
        const int resets = SearchableIndex::resetCount();
        write(target);
        {
            // The lock covers the bookkeeping only, so a thread that asks for the last written
            // file does not wait for the disk.
            const std::lock_guard<std::mutex> lock(m_writtenMutex);
            m_writtenPath = target.path();
            m_writtenIdentity = target.identity();
        }
        // The write went to an index made again empty.
        if (replaced || SearchableIndex::resetCount() != resets)
            reportLost();
    });
}

bool SpotlightManager::replacedSinceLastWrite(const SearchableIndex& index) const
{
    // The caller must not hold m_writtenMutex, as std::mutex cannot be locked twice by one thread.
    // Before the first recorded write the identity is empty and the answer is false; another path
    // is not a replacement either.
    const std::lock_guard<std::mutex> lock(m_writtenMutex);
    return !m_writtenIdentity.isEmpty() && m_writtenPath == index.path() && index.identity() != m_writtenIdentity;
}

void SpotlightManager::reportLost()
{
    // Set before the callback is considered, so that without a follower or an application object
    // the next indexAllData still makes a full run.
    m_lost = true;
    if (QCoreApplication::instance() && m_reindex)
        QMetaObject::invokeMethod(this, [this] {
            // Tested again when the call arrives. If two jobs report a loss, two calls are posted;
            // once the first has led to a full run, m_lost is false and the second does nothing.
            if (m_lost && m_reindex)
                m_reindex();
        }, Qt::QueuedConnection);
}

void SpotlightManager::followIndex(std::function<void()> reindex)
{
    // A second call replaces the callback and keeps the watcher that is already set up.
    m_reindex = std::move(reindex);
    if (m_watcher || !QCoreApplication::instance())
        return;
    // The folder tells of a file deleted, renamed or made; the file of writes in place.
    m_watcher = new QFileSystemWatcher(this);
    auto* settle = new QTimer(m_watcher);
    settle->setSingleShot(true);
    settle->setInterval(250);
    QObject::connect(settle, &QTimer::timeout, m_watcher, [this] { checkFollowedIndex(); });
    // Starting a running timer restarts it, so a burst ends in one check: changes at 0, 100 and
    // 200 ms are looked at once, at about 450 ms.
    const auto changed = [settle] { settle->start(); };
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, settle, changed);
    QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, settle, changed);
    const QString path = SearchableIndex::defaultPath();
    m_watcher->addPath(QFileInfo(path).absolutePath());
    // A file that does not exist cannot be watched; checkFollowedIndex adds it once the folder
    // reports a change.
    if (QFileInfo::exists(path))
        m_watcher->addPath(path);
}

void SpotlightManager::checkFollowedIndex()
{
    // A file made again is watched anew.
    const QString path = SearchableIndex::defaultPath();
    // QFileSystemWatcher drops a file that is deleted or renamed, which is why its list is
    // consulted each time.
    if (m_watcher && QFileInfo::exists(path) && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
    // Queued behind the pending writes, so the check compares with the identity they recorded and
    // does not take this manager's own writes for a replacement.
    m_writer.start([this, target = SearchableIndex::defaultIndex()]() mutable {
        bool written = false;
        {
            const std::lock_guard<std::mutex> lock(m_writtenMutex);
            written = !m_writtenIdentity.isEmpty() && m_writtenPath == target.path();
        }
        // Only an index this process filled can have lost what it held.
        if (written && (replacedSinceLastWrite(target) || target.repairIfDamaged()))
            reportLost();
    });
}

void SpotlightManager::deleteAllItems()
{
    queueWrite([](SearchableIndex& index) { index.deleteAllItems(); });
}

QString SpotlightManager::objectiveSubtitle(const FinanceObjective& objective)
{
    const QString symbol = Currency::symbolFor(objective.currencyCode);
    const QStringList values { symbol + wholeNumber(objective.remainingAmount()), symbol + wholeNumber(objective.targetAmount),
        objective.currencyCode };
    // The format's "%@%d" pairs are filled in order; the values are never read as a format.
    QString format = loc("Faltan %@%d • Meta: %@%d (%@)");
    // Each amount already carries its symbol, so a pair becomes one slot. With the symbol "$",
    // 1500.75 remaining, a target of 5000 and the code MXN, the text reads "Faltan $1500 • Meta:
    // $5000 (MXN)".
    format.replace(QLatin1String("%@%d"), QLatin1String("%@"));
    QString out;
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = format.indexOf(QLatin1String("%@"), from);
        // A translation with fewer slots ends the loop early and the values left over are dropped.
        if (at < 0)
            break;
        out += format.mid(from, at - from) + value;
        from = at + 2;
    }
    return out + format.mid(from);
}

void SpotlightManager::indexObjective(const FinanceObjective& objective)
{
    queueWrite([item = objectiveItem(objective)](SearchableIndex& index) { index.indexItems({ item }); });
}

void SpotlightManager::deindexObjective(const QUuid& id)
{
    queueWrite([id = Text::uuidString(id)](SearchableIndex& index) { index.deleteItems({ id }, objectiveEntityType); });
}

void SpotlightManager::indexAllData(ModelContext& context, bool force)
{
    const Date now = Clock::now();
    // An index found damaged (here or by any call since the last run) is filled again now.
    SearchableIndex current = index();
    // index() has waited for the writer, so m_lost and the recorded identity already cover every
    // earlier write. repairIfDamaged stands first in the chain and so runs on each call, even one
    // the interval then turns away.
    const bool rebuilt = current.repairIfDamaged() || SearchableIndex::resetCount() != m_resetsSeen || m_lost
        || replacedSinceLastWrite(current);
    // An unforced call 599 s after the last run returns here, one at 600 s goes on. Before the
    // first run there is no date and nothing is held back.
    if (!force && !rebuilt && m_lastIndexDate && now.timeIntervalSince(*m_lastIndexDate) < fullRunIntervalSeconds)
        return;
    const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
    const QList<FinanceObjective*> objectives = context.fetch<FinanceObjective>();
    // Leaving before the date and the loss marks change lets the next call try again at once
    // instead of waiting out the interval.
    if (!context.readError().isNull())
        return;
    m_lastIndexDate = now;
    m_resetsSeen = SearchableIndex::resetCount();
    // Cleared before anything is queued, so a loss reported by one of this run's own writes stays
    // marked for the next run.
    m_lost = false;
    {
        // The file of the moment is the one this run fills.
        const std::lock_guard<std::mutex> lock(m_writtenMutex);
        // Without this, the first write after a replacement would still compare with the old
        // identity, report a loss and ask for another full run.
        m_writtenPath = current.path();
        m_writtenIdentity = current.identity();
    }
    ++m_fullRuns;
    purgeLegacyIndexIfNeeded();
    indexAllAccounts(accounts);
    QList<SearchableItem> items;
    for (const FinanceObjective* objective : objectives)
        items.append(objectiveItem(*objective));
    if (!items.isEmpty())
        queueWrite([items](SearchableIndex& index) { index.indexItems(items); });
}

void SpotlightManager::purgeLegacyIndexIfNeeded()
{
    if (m_settings.spotlightLegacyPurgeV2Done())
        return;
    // Runs on the calling thread because its result is needed: the setting is stored only after a
    // successful delete, so a failed one is repeated at the next full run.
    if (index().deleteItems(legacyDomains))
        m_settings.setSpotlightLegacyPurgeV2Done(true);
}

std::optional<SearchableItem> SpotlightManager::indexed(const QUuid& id, const QString& type) const
{
    const QString text = Text::uuidString(id);
    // Every lookup waits for the queued writes and goes through all entries; the id alone is not
    // enough, the entity type must match too.
    for (const SearchableItem& item : index().allItems())
        if (item.uniqueIdentifier == text && item.entityType == type)
            return item;
    return std::nullopt;
}

int SpotlightManager::indexedCount(const QString& type) const
{
    int count = 0;
    for (const SearchableItem& item : index().allItems())
        count += item.entityType == type ? 1 : 0;
    return count;
}

QString SpotlightManager::indexedObjectiveSubtitle(const QUuid& id) const
{
    const auto item = indexed(id, objectiveEntityType);
    return item ? item->subtitle : QString();
}
