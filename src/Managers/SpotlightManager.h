#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

class FinanceAccount;
class FinanceObjective;

// Entries of the system search index. Only the operations the editors use so far: it keeps
// which accounts and objectives are indexed and writes nothing until the search index is connected.
class SpotlightManager {
public:
    static SpotlightManager& shared();

    // A hidden account leaves the index; any other is added or replaced.
    void indexAccount(const FinanceAccount& account);
    void deindexAccount(const QUuid& id);
    // Indexes the accounts that are not hidden; the others are left as they are.
    void indexAllAccounts(const QList<FinanceAccount*>& accounts);

    // An objective's entry: its title and the subtitle "Faltan … • Meta: … (code)".
    void indexObjective(const FinanceObjective& objective);
    void deindexObjective(const QUuid& id);
    static QString objectiveSubtitle(const FinanceObjective& objective);

    // Deletes every entry of the app from the index (a restore or a reset).
    void deleteAllItems();

    bool isAccountIndexed(const QUuid& id) const { return m_accounts.contains(id); }
    bool isObjectiveIndexed(const QUuid& id) const { return m_objectives.contains(id); }
    QString indexedObjectiveSubtitle(const QUuid& id) const { return m_objectives.value(id); }
    int indexedAccountCount() const { return int(m_accounts.size()); }
    int indexedObjectiveCount() const { return int(m_objectives.size()); }
    void resetForTesting() { deleteAllItems(); }

private:
    SpotlightManager() = default;
    QSet<QUuid> m_accounts;
    // Indexed objectives with their subtitles.
    QHash<QUuid, QString> m_objectives;
};
