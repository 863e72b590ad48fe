/*
 * Keeps an in-memory record of which accounts and objectives are indexed, the objectives with a
 * ready-made subtitle. Accounts are held by id alone, and hiding one removes it when it is indexed
 * again singly. An objective's subtitle is computed when it is indexed, so a later change to its
 * amounts shows only after indexObjective runs again.
 */
#include "Managers/SpotlightManager.h"

#include <cmath>

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"

SpotlightManager& SpotlightManager::shared()
{
    static SpotlightManager instance;
    return instance;
}

void SpotlightManager::indexAccount(const FinanceAccount& account)
{
    if (account.isHidden)
        m_accounts.remove(account.id);
    else
        m_accounts.insert(account.id);
}

void SpotlightManager::deindexAccount(const QUuid& id)
{
    m_accounts.remove(id);
}

void SpotlightManager::indexAllAccounts(const QList<FinanceAccount*>& accounts)
{
    // This pass only adds ids: an account that was indexed earlier and is now hidden, or is no
    // longer in the list, stays until it is removed by id or everything is cleared.
    for (const FinanceAccount* account : accounts)
        if (!account->isHidden)
            m_accounts.insert(account->id);
}

void SpotlightManager::deleteAllItems()
{
    m_accounts.clear();
    m_objectives.clear();
}

namespace {

// A whole number as the subtitle writes it; 0 for what is not a finite number in range.
QString wholeNumber(double value)
{
    // Converting a double outside the qint64 range is undefined, so the limit sits a little below
    // 2^63 (about 9.22e18).
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return QStringLiteral("0");
    // The cast drops the fraction without rounding: 12.9 gives "12" and -0.5 gives "0".
    return QString::number(qint64(value));
}

} // namespace

QString SpotlightManager::objectiveSubtitle(const FinanceObjective& objective)
{
    const QString symbol = Currency::symbolFor(objective.currencyCode);
    const QStringList values { symbol + wholeNumber(objective.remainingAmount()), symbol + wholeNumber(objective.targetAmount),
        objective.currencyCode };
    // The format's "%@%d" pairs are filled in order; the values are never read as a format.
    QString format = loc("Faltan %@%d • Meta: %@%d (%@)");
    // Both placeholder forms become "%@", so one loop can fill them. With the symbol "$", amounts
    // 150.75 and 1000 and code USD, the untranslated format gives "Faltan $150 • Meta: $1000
    // (USD)".
    format.replace(QLatin1String("%@%d"), QLatin1String("%@"));
    QString out;
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = format.indexOf(QLatin1String("%@"), from);
        // A translation with fewer placeholders drops the remaining values; one with more keeps
        // the extra "%@" as text.
        if (at < 0)
            break;
        out += format.mid(from, at - from) + value;
        // The search resumes after the two characters of "%@" in the format, so a "%@" inside an
        // inserted value is not filled.
        from = at + 2;
    }
    return out + format.mid(from);
}

void SpotlightManager::indexObjective(const FinanceObjective& objective)
{
    m_objectives.insert(objective.id, objectiveSubtitle(objective));
}

void SpotlightManager::deindexObjective(const QUuid& id)
{
    m_objectives.remove(id);
}
