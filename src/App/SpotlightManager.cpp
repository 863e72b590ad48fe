#include "App/SpotlightManager.h"

#include <cmath>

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
    if (!std::isfinite(value) || std::fabs(value) >= 9.0e18)
        return QStringLiteral("0");
    return QString::number(qint64(value));
}

} // namespace

const QStringList SpotlightManager::legacyDomains { QStringLiteral("com.brisota.Cofrelo.accounts"),
    QStringLiteral("com.brisota.Cofrelo.transactions"), QStringLiteral("com.brisota.Cofrelo.budgets"),
    QStringLiteral("com.brisota.Cofrelo.objectives") };

SpotlightManager& SpotlightManager::shared()
{
    static SpotlightManager instance;
    return instance;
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
    if (account.isHidden)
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
        if (!account->isHidden)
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
    m_writer.start([target = SearchableIndex::defaultIndex(), write = std::move(write)]() mutable { write(target); });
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
    format.replace(QLatin1String("%@%d"), QLatin1String("%@"));
    QString out;
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = format.indexOf(QLatin1String("%@"), from);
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
    const bool rebuilt = index().repairIfDamaged() || SearchableIndex::resetCount() != m_resetsSeen;
    if (!force && !rebuilt && m_lastIndexDate && now.timeIntervalSince(*m_lastIndexDate) < fullRunIntervalSeconds)
        return;
    const QList<FinanceAccount*> accounts = context.fetch<FinanceAccount>();
    const QList<FinanceObjective*> objectives = context.fetch<FinanceObjective>();
    if (!context.readError().isNull())
        return;
    m_lastIndexDate = now;
    m_resetsSeen = SearchableIndex::resetCount();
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
    auto& settings = AppSettings::shared();
    if (settings.spotlightLegacyPurgeV2Done())
        return;
    if (index().deleteItems(legacyDomains))
        settings.setSpotlightLegacyPurgeV2Done(true);
}

std::optional<SearchableItem> SpotlightManager::indexed(const QUuid& id, const QString& type) const
{
    const QString text = Text::uuidString(id);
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

void SpotlightManager::resetForTesting()
{
    deleteAllItems();
    m_lastIndexDate.reset();
    m_resetsSeen = SearchableIndex::resetCount();
    m_fullRuns = 0;
}
