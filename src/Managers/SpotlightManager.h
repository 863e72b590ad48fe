#pragma once

#include <QSet>
#include <QUuid>

class FinanceAccount;

// Entries of the system search index. Only the operations the editors use so far: it keeps
// which accounts are indexed and writes nothing until the search index is connected.
class SpotlightManager {
public:
    static SpotlightManager& shared();

    // A hidden account leaves the index; any other is added or replaced.
    void indexAccount(const FinanceAccount& account);
    void deindexAccount(const QUuid& id);

    bool isAccountIndexed(const QUuid& id) const { return m_accounts.contains(id); }
    void resetForTesting() { m_accounts.clear(); }

private:
    SpotlightManager() = default;
    QSet<QUuid> m_accounts;
};
