#pragma once

#include <QHash>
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

    // An objective's entry: its title and the subtitle "Faltan … • Meta: … (code)".
    void indexObjective(const FinanceObjective& objective);
    void deindexObjective(const QUuid& id);
    static QString objectiveSubtitle(const FinanceObjective& objective);

    bool isAccountIndexed(const QUuid& id) const { return m_accounts.contains(id); }
    bool isObjectiveIndexed(const QUuid& id) const { return m_objectives.contains(id); }
    QString indexedObjectiveSubtitle(const QUuid& id) const { return m_objectives.value(id); }
    void resetForTesting()
    {
        m_accounts.clear();
        m_objectives.clear();
    }

private:
    SpotlightManager() = default;
    QSet<QUuid> m_accounts;
    // Indexed objectives with their subtitles.
    QHash<QUuid, QString> m_objectives;
};
