/*
 * Edits a private copy of one widget's configuration, so the caller's object stays untouched and
 * the result is handed over by the signal save() emits. Choices cross to QML as indexes: metric
 * and mode count into allCases(), accounts into the list that refreshAccounts() read last. The
 * setters write the copy and emit configurationChanged, which makes QML read the index properties
 * and showsAccounts again. The account list is a snapshot, so an account added to the store later
 * appears only after another refresh.
 */
#include "CofreloWidget/FinanceCardWidgetConfigurationModel.h"

#include "CofreloWidget/WidgetLocalizationHelper.h"

namespace {

// Follows allCases(), so a row's place here is the same number metricIndex() and
// selectionModeIndex() use. Only title and subtitle go through widgetLoc; "raw" stays the
// untranslated value.
template<class Enum>
QVariantList options(const AppSettings& settings)
{
    QVariantList out;
    for (Enum each : Enum::allCases()) {
        out.append(QVariantMap {
            { QStringLiteral("raw"), each.rawValue() },
            { QStringLiteral("title"), widgetLoc(settings, each.title()) },
            { QStringLiteral("subtitle"), widgetLoc(settings, each.subtitle()) },
        });
    }
    return out;
}

} // namespace

FinanceCardWidgetConfigurationModel::FinanceCardWidgetConfigurationModel(const AppSettings& settings,
    const FinanceCardWidgetIntent& configuration, WidgetStoreSource container, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_configuration(configuration)
    , m_query(container)
{
    // Fills the list before QML can read it. The signals sent here reach nobody, since nothing can
    // be connected yet.
    refreshAccounts();
}

QString FinanceCardWidgetConfigurationModel::title() const
{
    return widgetLoc(m_settings, FinanceCardWidgetIntent::title());
}

QString FinanceCardWidgetConfigurationModel::description() const
{
    return widgetLoc(m_settings, FinanceCardWidgetIntent::description());
}

QString FinanceCardWidgetConfigurationModel::metricTitle() const
{
    return widgetLoc(m_settings, FinanceCardWidgetIntent::parameterTitle("metric"));
}

QString FinanceCardWidgetConfigurationModel::selectionModeTitle() const
{
    return widgetLoc(m_settings, FinanceCardWidgetIntent::parameterTitle("selectionMode"));
}

QStringList FinanceCardWidgetConfigurationModel::accountTitles() const
{
    return { widgetLoc(m_settings, FinanceCardWidgetIntent::parameterTitle("account1")), widgetLoc(m_settings, FinanceCardWidgetIntent::parameterTitle("account2")),
        widgetLoc(m_settings, FinanceCardWidgetIntent::parameterTitle("account3")) };
}

QString FinanceCardWidgetConfigurationModel::noAccountText() const
{
    return widgetLoc(m_settings, "Ninguna");
}

QString FinanceCardWidgetConfigurationModel::saveText() const
{
    return widgetLoc(m_settings, "Guardar");
}

QString FinanceCardWidgetConfigurationModel::cancelText() const
{
    return widgetLoc(m_settings, "Cancelar");
}

QVariantList FinanceCardWidgetConfigurationModel::metricOptions() const
{
    return options<WidgetMetricType>(m_settings);
}

QVariantList FinanceCardWidgetConfigurationModel::selectionModeOptions() const
{
    return options<WidgetAccountSelectionMode>(m_settings);
}

QStringList FinanceCardWidgetConfigurationModel::accountChoices() const
{
    // The extra first row shifts this list by one against accountOptions: the account with
    // accountIndex 0 is row 1 here, and "no account", index -1, is row 0. A view showing these
    // names has to add or subtract that one.
    QStringList out { noAccountText() };
    for (const WidgetAccountEntity& entity : m_accounts)
        out.append(entity.name);
    return out;
}

int FinanceCardWidgetConfigurationModel::metricIndex() const
{
    return int(WidgetMetricType::allCases().indexOf(m_configuration.metric));
}

void FinanceCardWidgetConfigurationModel::setMetricIndex(int index)
{
    const auto all = WidgetMetricType::allCases();
    // An index outside the cases is ignored rather than clamped, and choosing the current metric
    // again emits nothing, so a view that writes back the value it has just read starts no round
    // of updates.
    if (index < 0 || index >= all.size() || all.at(index) == m_configuration.metric)
        return;
    m_configuration.metric = all.at(index);
    emit configurationChanged();
}

int FinanceCardWidgetConfigurationModel::selectionModeIndex() const
{
    return int(WidgetAccountSelectionMode::allCases().indexOf(m_configuration.selectionMode));
}

void FinanceCardWidgetConfigurationModel::setSelectionModeIndex(int index)
{
    const auto all = WidgetAccountSelectionMode::allCases();
    if (index < 0 || index >= all.size() || all.at(index) == m_configuration.selectionMode)
        return;
    m_configuration.selectionMode = all.at(index);
    emit configurationChanged();
}

bool FinanceCardWidgetConfigurationModel::showsAccounts() const
{
    return m_configuration.selectionMode == WidgetAccountSelectionMode::manual;
}

// Returns the slot inside m_configuration itself, so writing through the pointer edits the
// configuration. Positions other than 0 to 2 give nullptr, which callers must test before looking
// at the optional.
std::optional<WidgetAccountEntity>* FinanceCardWidgetConfigurationModel::account(int position)
{
    switch (position) {
    case 0: return &m_configuration.account1;
    case 1: return &m_configuration.account2;
    case 2: return &m_configuration.account3;
    default: return nullptr;
    }
}

const std::optional<WidgetAccountEntity>* FinanceCardWidgetConfigurationModel::account(int position) const
{
    // Casting const away is acceptable because the other overload only takes an address, and the
    // result is const again on return.
    return const_cast<FinanceCardWidgetConfigurationModel*>(this)->account(position);
}

int FinanceCardWidgetConfigurationModel::accountIndex(int position) const
{
    const auto* chosen = account(position);
    if (!chosen || !*chosen)
        return -1;
    // Matches by id, so a renamed account is still found. A chosen account that is no longer
    // listed also gives -1, while the configuration keeps it until setAccountIndex() replaces or
    // clears it.
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts.at(i).id == (*chosen)->id)
            return int(i);
    }
    return -1;
}

void FinanceCardWidgetConfigurationModel::setAccountIndex(int position, int index)
{
    auto* chosen = account(position);
    if (!chosen)
        return;
    // Not only -1 clears: with three accounts, index 3 does so too. Otherwise id and name are
    // copied, so the choice does not depend on the list after the next refresh.
    if (index < 0 || index >= m_accounts.size())
        chosen->reset();
    else
        *chosen = m_accounts.at(index);
    emit configurationChanged();
}

void FinanceCardWidgetConfigurationModel::refreshAccounts()
{
    // m_accounts and m_accountOptions must be rebuilt together and in the same order, since an
    // index read from one is used on the other.
    m_accounts = m_query.results();
    m_accountOptions.clear();
    for (const WidgetAccountEntity& entity : m_accounts)
        m_accountOptions.append(QVariantMap { { QStringLiteral("id"), entity.id }, { QStringLiteral("name"), entity.name } });
    emit accountOptionsChanged();
    // The configuration itself is unchanged, but accountIndex() may now give another number for
    // the same choice.
    emit configurationChanged();
}

void FinanceCardWidgetConfigurationModel::save()
{
    emit saved(m_configuration);
}

void FinanceCardWidgetConfigurationModel::cancel()
{
    emit cancelled();
}

#include "moc_FinanceCardWidgetConfigurationModel.cpp"
