/*
 * Defines the choices a widget's configuration can hold, the account list it offers, and its
 * stored JSON form. Each enumeration has a raw text for storage and separate Spanish titles for
 * display, which the editing model passes through widgetLoc. Account queries read the store afresh
 * on each call and return copies of id and name. Reading JSON back is tolerant: a part that cannot
 * be understood falls back alone, without discarding the rest.
 */
#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"

#include <algorithm>

#include <QCollator>
#include <QLocale>
#include <QSet>

#include "CofreloWidget/WidgetListConfiguration.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/SystemLocale.h"
#include "Platform/Text.h"

// --- WidgetMetricType ---

QString WidgetMetricType::rawValue() const
{
    // toJson() stores these texts, so changing one makes configurations saved earlier fall back to
    // the default metric.
    return m_value == balanceReal ? QStringLiteral("balanceReal") : QStringLiteral("dineroDisponible");
}

std::optional<WidgetMetricType> WidgetMetricType::fromRawValue(const QString& text)
{
    // The match is exact, including case. Unknown text gives nullopt, and the caller picks the
    // fallback.
    for (WidgetMetricType each : allCases()) {
        if (each.rawValue() == text)
            return each;
    }
    return std::nullopt;
}

QList<WidgetMetricType> WidgetMetricType::allCases()
{
    // The order is visible: it is the order of the options in the editing sheet and the meaning of
    // metricIndex there.
    return { balanceReal, dineroDisponible };
}

QString WidgetMetricType::typeDisplayName()
{
    return QStringLiteral("Valor Principal");
}

QString WidgetMetricType::title() const
{
    return m_value == balanceReal ? QStringLiteral("Proyección de cierre") : QStringLiteral("Disponible en cuentas");
}

QString WidgetMetricType::subtitle() const
{
    return m_value == balanceReal ? QStringLiteral("Compromisos / Devengado") : QStringLiteral("Efectivo / En Mano");
}

// --- WidgetAccountSelectionMode ---

QString WidgetAccountSelectionMode::rawValue() const
{
    switch (m_value) {
    case recent: return QStringLiteral("recent");
    case mostUsed: return QStringLiteral("mostUsed");
    case manual: return QStringLiteral("manual");
    }
    // Reached only by a value outside the three cases.
    return {};
}

std::optional<WidgetAccountSelectionMode> WidgetAccountSelectionMode::fromRawValue(const QString& text)
{
    for (WidgetAccountSelectionMode each : allCases()) {
        if (each.rawValue() == text)
            return each;
    }
    return std::nullopt;
}

QList<WidgetAccountSelectionMode> WidgetAccountSelectionMode::allCases()
{
    // The editing model's selectionModeIndex counts in this order, so manual is 2.
    return { recent, mostUsed, manual };
}

QString WidgetAccountSelectionMode::typeDisplayName()
{
    return QStringLiteral("Selección de Cuentas");
}

QString WidgetAccountSelectionMode::title() const
{
    switch (m_value) {
    case recent: return QStringLiteral("Usadas recientemente");
    case mostUsed: return QStringLiteral("Más utilizadas");
    case manual: return QStringLiteral("Elegir manualmente");
    }
    return {};
}

QString WidgetAccountSelectionMode::subtitle() const
{
    switch (m_value) {
    case recent: return QStringLiteral("Últimos movimientos");
    case mostUsed: return QStringLiteral("Mayor número de movimientos");
    case manual: return QStringLiteral("Seleccionar cuentas fijas");
    }
    return {};
}

// --- WidgetAccountEntity and its query ---

QString WidgetAccountEntity::typeDisplayName()
{
    return QStringLiteral("Cuenta");
}

// Lists the accounts to choose from, sorted by name. A store that cannot be opened looks the same
// to callers as one without accounts: both give an empty list.
QList<WidgetAccountEntity> WidgetAccountQuery::fetchAccounts() const
{
    const std::unique_ptr<ModelContext> context = m_container.makeContext("accounts");
    if (!context)
        return {};
    QList<FinanceAccount*> accounts = context->fetch<FinanceAccount>();
    QCollator collator(QLocale(QString::fromLatin1(SystemLocale::formatLocale().getName())));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Digits compare as numbers, so "Cuenta 2" comes before "Cuenta 10", and upper and lower case
    // count as equal. Names that tie keep the order of the fetch because the sort is stable.
    collator.setNumericMode(true);
    std::stable_sort(accounts.begin(), accounts.end(),
        [&collator](const FinanceAccount* a, const FinanceAccount* b) { return collator.compare(a->name, b->name) < 0; });
    QList<WidgetAccountEntity> out;
    // Copies the texts out while the context is still alive, so the result does not depend on the
    // fetched objects after it closes.
    for (const FinanceAccount* account : accounts) {
        if (account->isListed())
            out.append({ Text::uuidString(account->id), account->name });
    }
    return out;
}

QList<WidgetAccountEntity> WidgetAccountQuery::entities(const QStringList& identifiers) const
{
    // The result follows the sorted account list, not the order of the identifiers. Asking for ids
    // B, A, A gives each account once, and an id without a listed account is left out, so the
    // result can be shorter than the request.
    const QSet<QString> wanted(identifiers.begin(), identifiers.end());
    QList<WidgetAccountEntity> out;
    for (const WidgetAccountEntity& entity : fetchAccounts()) {
        if (wanted.contains(entity.id))
            out.append(entity);
    }
    return out;
}

QList<WidgetAccountEntity> WidgetAccountQuery::suggestedEntities() const
{
    return fetchAccounts();
}

std::optional<WidgetAccountEntity> WidgetAccountQuery::defaultResult() const
{
    const QList<WidgetAccountEntity> all = fetchAccounts();
    // Testing first matters, as first() must not be called on an empty list. Otherwise the default
    // is the first account by name.
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

// --- FinanceCardWidgetIntent ---

QString FinanceCardWidgetIntent::title()
{
    return QStringLiteral("Configurar Tarjetas");
}

QString FinanceCardWidgetIntent::description()
{
    return QStringLiteral("Elige el valor principal y las cuentas a mostrar en el widget.");
}

// Takes the same names that toJson() uses as keys. An unknown name gives an empty text instead of
// an error.
QString FinanceCardWidgetIntent::parameterTitle(const char* parameter)
{
    const QString name = QString::fromLatin1(parameter);
    if (name == QLatin1String("metric"))
        return WidgetMetricType::typeDisplayName();
    if (name == QLatin1String("selectionMode"))
        return WidgetAccountSelectionMode::typeDisplayName();
    if (name == QLatin1String("account1"))
        return QStringLiteral("Cuenta 1");
    if (name == QLatin1String("account2"))
        return QStringLiteral("Cuenta 2");
    if (name == QLatin1String("account3"))
        return QStringLiteral("Cuenta 3");
    return {};
}

QStringList FinanceCardWidgetIntent::parameterSummary() const
{
    QStringList shown { parameterTitle("metric"), parameterTitle("selectionMode") };
    // The same rule as showsAccounts() in the editing model; the two should change together.
    if (selectionMode == WidgetAccountSelectionMode::manual)
        shown << parameterTitle("account1") << parameterTitle("account2") << parameterTitle("account3");
    return shown;
}

namespace {

OrderedJson accountJson(const std::optional<WidgetAccountEntity>& entity)
{
    // An unset account is written as null, which accountFromJson() reads back as no choice, so the
    // key is present either way.
    if (!entity)
        return nullptr;
    OrderedJson out;
    out["id"] = entity->id.toStdString();
    out["name"] = entity->name.toStdString();
    return out;
}

std::optional<WidgetAccountEntity> accountFromJson(const OrderedJson& json, const char* key)
{
    // Needs a JSON object, which fromJson() has checked before calling.
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object())
        return std::nullopt;
    const auto id = widgetStoredText(*it, "id");
    const auto name = widgetStoredText(*it, "name");
    // Half an account is no choice: an entry with an id but no name is dropped whole.
    if (!id || !name)
        return std::nullopt;
    return WidgetAccountEntity { *id, *name };
}

} // namespace

OrderedJson FinanceCardWidgetIntent::toJson() const
{
    OrderedJson out;
    out["metric"] = metric.rawValue().toStdString();
    out["selectionMode"] = selectionMode.rawValue().toStdString();
    out["account1"] = accountJson(account1);
    out["account2"] = accountJson(account2);
    out["account3"] = accountJson(account3);
    return out;
}

FinanceCardWidgetIntent FinanceCardWidgetIntent::fromJson(const OrderedJson& json)
{
    FinanceCardWidgetIntent out;
    // Anything but an object yields the default configuration.
    if (!json.is_object())
        return out;
    // Each value is judged alone: with an unknown metric text and "manual" as selectionMode, the
    // metric keeps its default and the mode still becomes manual. The accounts are read whatever
    // the mode, so choices hidden by another mode survive saving and loading.
    if (const auto raw = widgetStoredText(json, "metric"))
        out.metric = WidgetMetricType::fromRawValue(*raw).value_or(out.metric);
    if (const auto raw = widgetStoredText(json, "selectionMode"))
        out.selectionMode = WidgetAccountSelectionMode::fromRawValue(*raw).value_or(out.selectionMode);
    out.account1 = accountFromJson(json, "account1");
    out.account2 = accountFromJson(json, "account2");
    out.account3 = accountFromJson(json, "account3");
    return out;
}
