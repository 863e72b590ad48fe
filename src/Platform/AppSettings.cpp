/*
 * Binds each preference key to a stored name, a suite, a type and a default in one static table,
 * and does its reading, writing, checking and signalling from that table. A read goes from value()
 * through stored() and suite() to the preference suite, then through typed(), and falls back to
 * the declared default. Writes meet in store(), which sends one batch to each suite concerned;
 * their signals come back from the suite's valueChanged through suiteValueChanged(). watch() ties
 * a suite to the settings by connecting that signal and installing read rules built from the
 * table. The watched suites and their connections are shared state, guarded by m_mutex.
 */
#include "Platform/AppIdentity.h"
#include "Platform/AppSettings.h"

#include "CofreloCloudDeployment.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QThread>
#include <QUuid>

#include "Platform/Json.h"
#include "Platform/Preferences.h"
#include "Platform/SystemLocale.h"

namespace {

using Key = AppSettings::Key;
using Suite = AppSettings::Suite;
using Declaration = AppSettings::Declaration;

// Defaults are functions, not values, so that one that depends on the device is worked out when it
// is asked for. Each returns a QVariant of the very type its key declares.
QVariant noText() { return QString(); }
QVariant noData() { return QByteArray(); }
// Written 0.0, not 0: an int variant would not match the Double type of the number keys.
QVariant zero() { return 0.0; }
QVariant no() { return false; }
QVariant yes() { return true; }
QVariant deviceCurrency() { return AppSettings::deviceCurrencyCode(); }
QVariant systemLanguage() { return QStringLiteral("system"); }

// An account's id as a layout note holds it.
bool isAccountId(const QVariant& value)
{
    // The type is tested first because toString() would also convert numbers and other kinds.
    // QUuid::fromString gives a null id for text that is no UUID, so malformed text fails here.
    return value.typeId() == QMetaType::QString && !QUuid::fromString(value.toString()).isNull();
}

// A layout's note: {"account", "turn"}, a whole turn of at most 2^53, or the older form, the
// account's id alone.
bool isLayoutNote(const QVariant& note)
{
    // Anything but a map can pass only as the older form, a bare id.
    if (note.typeId() != QMetaType::QVariantMap)
        return isAccountId(note);
    const QVariantMap map = note.toMap();
    // A missing "account" gives an invalid QVariant, which isAccountId refuses for its type, so no
    // separate test for presence is needed.
    if (!isAccountId(map.value(QStringLiteral("account"))))
        return false;
    const auto turn = map.constFind(QStringLiteral("turn"));
    // The turn is optional: a map with the account alone is still a note, and readableLayouts
    // counts it as turn 0.
    if (turn == map.cend())
        return true;
    const int type = turn->typeId();
    // Up to 2^53 (9007199254740992) a double holds every whole number exactly, so a turn means the
    // same whether it was stored as an integer or as a double.
    if (type == QMetaType::LongLong || type == QMetaType::Int)
        return std::abs(turn->toLongLong()) <= (qint64(1) << 53);
    const double value = turn->toDouble();
    // 7.0 passes and 7.5 fails, as truncating it gives 7. NaN fails too, being unequal to itself.
    // What passes converts to qint64 without loss, which the sort in readableLayouts relies on.
    return type == QMetaType::Double && std::isfinite(value) && value == std::trunc(value) && std::abs(value) <= std::ldexp(1.0, 53);
}

// The layouts whose notes read, the `maxEntries` used last of them: a note with a higher turn
// is more recent, and a note of the older form is older than any other.
QVariant readableLayouts(const QVariant& value, qsizetype maxEntries, QString* dropped)
{
    const QVariantMap layouts = value.toMap();
    QVariantMap readable;
    QStringList unreadable;
    // The form is checked before the bound, so unreadable entries do not take up places that good
    // notes could have.
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it) {
        if (isLayoutNote(*it))
            readable.insert(it.key(), *it);
        else
            unreadable.append(it.key());
    }
    QStringList said;
    if (!unreadable.isEmpty())
        said.append(QStringLiteral("held %1 entries that are no layout's note (%2); they were dropped")
                .arg(unreadable.size())
                .arg(unreadable.join(QLatin1String(", "))));
    // The bound is applied to the readable notes alone; at exactly `maxEntries` nothing is
    // dropped.
    if (readable.size() > maxEntries) {
        std::vector<std::pair<qint64, QString>> byTurn;
        byTurn.reserve(size_t(readable.size()));
        // A bare id counts as turn 0, and so does a map without "turn", because an invalid
        // QVariant converts to 0.
        for (auto it = readable.cbegin(); it != readable.cend(); ++it)
            byTurn.emplace_back(it->typeId() == QMetaType::QVariantMap ? it->toMap().value(QStringLiteral("turn")).toLongLong() : 0, it.key());
        // Highest turn first. The pairs were added in the map's key order and the sort is stable,
        // so among equal turns the lower key wins. With a bound of 2 and notes of turn 5, turn 9
        // and a bare id, 9 and 5 stay and the bare id goes.
        std::stable_sort(byTurn.begin(), byTurn.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QVariantMap kept;
        // The index stays in range because this branch runs only with more than `maxEntries`
        // notes.
        for (qsizetype i = 0; i < maxEntries; ++i)
            kept.insert(byTurn[size_t(i)].second, readable.value(byTurn[size_t(i)].second));
        // The message must be made before `readable` is replaced, or it would give the count after
        // the cut.
        said.append(QStringLiteral("held %1 entries, more than the %2 it keeps; the others were dropped").arg(readable.size()).arg(maxEntries));
        readable = kept;
    }
    // An empty result with `dropped` untouched means that nothing had to go; readRule then passes
    // on the value it was given. An empty result with a message would mean that the whole value is
    // dropped.
    if (said.isEmpty())
        return {};
    *dropped = said.join(QLatin1String("; "));
    return readable;
}

// A JSON array of texts: what is not a text is dropped, and of more than `maxEntries` the
// first in text order are kept, those the home keeps when it writes them. Data that holds no
// such array is dropped whole.
QVariant readableTexts(const QVariant& value, qsizetype maxEntries, QString* dropped)
{
    const QByteArray data = value.toByteArray();
    // Empty data is the declared default of such a key, so it passes without a message and is not
    // treated as broken JSON.
    if (data.isEmpty())
        return {};
    // The last argument turns exceptions off: malformed bytes give a discarded value, which is not
    // an array and so ends in the branch below.
    const auto json = OrderedJson::parse(data.constBegin(), data.constEnd(), nullptr, false);
    if (!json.is_array()) {
        *dropped = QStringLiteral("held data that is no list of texts; it was dropped");
        return {};
    }
    std::vector<std::string> texts;
    texts.reserve(json.size());
    for (const OrderedJson& item : json)
        if (item.is_string())
            texts.push_back(item.get<std::string>());
    QStringList said;
    // Taken while `texts` still holds every text found, so the difference is exactly the number of
    // other items: 5 items with 3 texts report 2.
    if (texts.size() < json.size())
        said.append(QStringLiteral("held %1 entries that are no text; they were dropped").arg(json.size() - texts.size()));
    if (qsizetype(texts.size()) > maxEntries) {
        said.append(QStringLiteral("held %1 entries, more than the %2 it keeps; the others were dropped").arg(texts.size()).arg(maxEntries));
        // Sorting has to come before std::unique, which removes only neighbouring duplicates. With
        // a bound of 3, the texts c, a, b, a become a, a, b, c, then a, b, c, and all three stay.
        // Duplicates in a list within the bound are left as they are.
        std::sort(texts.begin(), texts.end());
        texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
        // After the duplicates are gone fewer than `maxEntries` texts may remain; without the
        // minimum, resize would fill the list up with empty texts.
        texts.resize(std::min(texts.size(), size_t(maxEntries)));
    }
    // A list that needs no change is not written out again, so its bytes stay exactly as stored.
    if (said.isEmpty())
        return {};
    *dropped = said.join(QLatin1String("; "));
    OrderedJson kept = OrderedJson::array();
    for (std::string& text : texts)
        kept.push_back(std::move(text));
    return QByteArray::fromStdString(kept.dump());
}

// Builds the table that declarations() keeps. The rows are placed by their key, so their order in
// the list is free.
std::array<Declaration, AppSettings::keyCount> makeDeclarations()
{
    constexpr Suite standard = Suite::standard;
    constexpr Suite group = Suite::appGroup;
    constexpr auto boolean = QMetaType::Bool;
    constexpr auto real = QMetaType::Double;
    constexpr auto text = QMetaType::QString;
    constexpr auto data = QMetaType::QByteArray;
    // The trailing fields may be left out: the key then has no bound and no entry check, and an
    // empty text counts as a value. A stored name is unique only within its suite:
    // "baseCurrencyCode" and "appThemeColor" appear in both, so a search by name must compare the
    // suite as well.
    const Declaration list[] = {
        { Key::appThemeColor, "appThemeColor", standard, text, [] { return QVariant(QStringLiteral("#34C759")); },
            &AppSettings::appThemeColorChanged },
        { Key::hasCompletedOnboarding, "hasCompletedOnboarding", standard, boolean, no,
            &AppSettings::hasCompletedOnboardingChanged },
        { Key::hasMigratedDefaultToGreen, "hasMigratedDefaultToGreen", standard, text, noText,
            &AppSettings::hasMigratedDefaultToGreenChanged },
        { Key::baseCurrencyCode, "baseCurrencyCode", standard, text, deviceCurrency, &AppSettings::baseCurrencyCodeChanged,
            true },
        { Key::isCurrencyAutomatic, "isCurrencyAutomatic", standard, boolean, yes, &AppSettings::isCurrencyAutomaticChanged },
        { Key::hasUserCustomizedCurrency, "hasUserCustomizedCurrency", standard, boolean, no,
            &AppSettings::hasUserCustomizedCurrencyChanged },
        { Key::hasUserCustomizedLanguage, "hasUserCustomizedLanguage", standard, boolean, no,
            &AppSettings::hasUserCustomizedLanguageChanged },
        { Key::appSelectedLanguage, "appSelectedLanguage", standard, text, systemLanguage,
            &AppSettings::appSelectedLanguageChanged },
        { Key::hasMigratedToAppGroup, "HasMigratedToAppGroup", standard, boolean, no,
            &AppSettings::hasMigratedToAppGroupChanged },
        { Key::enableCloudKitSync, "enableCloudKitSync", standard, boolean, yes, &AppSettings::enableCloudKitSyncChanged },
        { Key::cloudKitStatusDetail, "cloudKitStatusDetail", standard, text, noText,
            &AppSettings::cloudKitStatusDetailChanged },
        { Key::cachedExchangeRates, "cached_exchange_rates", standard, QMetaType::QVariantMap,
            [] { return QVariant(QVariantMap()); }, &AppSettings::cachedExchangeRatesChanged },
        { Key::lastExchangeRatesUpdate, "last_exchange_rates_update", standard, real, zero,
            &AppSettings::lastExchangeRatesUpdateChanged },
        { Key::exchangeRatesFetchTimes, "exchange_rates_fetch_times", standard, QMetaType::QVariantMap,
            [] { return QVariant(QVariantMap()); }, &AppSettings::exchangeRatesFetchTimesChanged },
        { Key::exchangeRatesBaseAddress, "exchangeRatesBaseAddress", standard, text,
            [] { return QVariant(QStringLiteral("https://open.er-api.com")); },
            &AppSettings::exchangeRatesBaseAddressChanged },
        { Key::lastIncomeAccountID, "lastIncomeAccountID", standard, text, noText,
            &AppSettings::lastIncomeAccountIDChanged },
        { Key::dashboardAccountingBasis, "dashboardAccountingBasis", standard, text,
            [] { return QVariant(QStringLiteral("Caja")); }, &AppSettings::dashboardAccountingBasisChanged },
        { Key::dashTotalIncome, "dash_totalIncome", standard, real, zero, &AppSettings::dashTotalIncomeChanged },
        { Key::dashTotalExpense, "dash_totalExpense", standard, real, zero, &AppSettings::dashTotalExpenseChanged },
        { Key::dashTotalVariableEstimate, "dash_totalVariableEstimate", standard, real, zero,
            &AppSettings::dashTotalVariableEstimateChanged },
        { Key::dashPendingIncome, "dash_pendingIncome", standard, real, zero, &AppSettings::dashPendingIncomeChanged },
        { Key::dashPendingExpense, "dash_pendingExpense", standard, real, zero, &AppSettings::dashPendingExpenseChanged },
        { Key::dashCurrentLiquidity, "dash_currentLiquidity", standard, real, zero,
            &AppSettings::dashCurrentLiquidityChanged },
        { Key::showVariableEstimates, "showVariableEstimates", standard, boolean, yes,
            &AppSettings::showVariableEstimatesChanged },
        { Key::includeVariableIncomeInAccrual, "includeVariableIncomeInAccrual", standard, boolean, no,
            &AppSettings::includeVariableIncomeInAccrualChanged },
        { Key::liquidityAlertsData, "liquidityAlertsData", standard, data, noData,
            &AppSettings::liquidityAlertsDataChanged },
        { Key::lastLiquidityCheckDate, "lastLiquidityCheckDate", standard, real, zero,
            &AppSettings::lastLiquidityCheckDateChanged },
        { Key::lastLiquidityCheckHash, "lastLiquidityCheckHash", standard, text, noText,
            &AppSettings::lastLiquidityCheckHashChanged },
        { Key::lastUserFinancialEditDate, "lastUserFinancialEditDate", standard, real, zero,
            &AppSettings::lastUserFinancialEditDateChanged },
        { Key::firstFinancialActivityDate, "firstFinancialActivityDate", standard, real, zero,
            &AppSettings::firstFinancialActivityDateChanged },
        { Key::dismissedAlertIds, "dismissedAlertIds", standard, data, noData, &AppSettings::dismissedAlertIdsChanged, false,
            AppSettings::maxDismissedAlertIds, readableTexts },
        { Key::lastLiquidityModelUsed, "lastLiquidityModelUsed", standard, text,
            [] { return QVariant(AppIdentity::name() + QStringLiteral(" IA")); }, &AppSettings::lastLiquidityModelUsedChanged },
        { Key::hasSeenHomeTutorial, "hasSeenHomeTutorial", standard, boolean, no, &AppSettings::hasSeenHomeTutorialChanged },
        { Key::hasSeenPendingSectionTutorial, "hasSeenPendingSectionTutorial", standard, boolean, no,
            &AppSettings::hasSeenPendingSectionTutorialChanged },
        { Key::hasSeenFirstAlertDismissalTutorial, "hasSeenFirstAlertDismissalTutorial", standard, boolean, no,
            &AppSettings::hasSeenFirstAlertDismissalTutorialChanged },
        { Key::includeLongTermInRecurringMonthly, "includeLongTermInRecurringMonthly", standard, boolean, yes,
            &AppSettings::includeLongTermInRecurringMonthlyChanged },
        { Key::selectedAIProvider, "selectedAIProvider", standard, text, noText, &AppSettings::selectedAIProviderChanged },
        { Key::aiDefaultInputMode, "aiDefaultInputMode", standard, text, [] { return QVariant(QStringLiteral("mic")); },
            &AppSettings::aiDefaultInputModeChanged },
        { Key::financeAIAnalysis, "financeAIAnalysis", standard, text,
            [] { return QVariant(QStringLiteral("Toca aquí para solicitar a la IA un análisis de tu salud financiera basándose en tus movimientos y deudas.")); },
            &AppSettings::financeAIAnalysisChanged },
        { Key::geminiWorkerEndpoint, "geminiWorkerEndpoint", standard, text, noText,
            &AppSettings::geminiWorkerEndpointChanged },
        { Key::geminiSelectedModel, "geminiSelectedModel", standard, text, noText,
            &AppSettings::geminiSelectedModelChanged },
        { Key::geminiVendorBaseAddress, "geminiVendorBaseAddress", standard, text,
            [] { return QVariant(QStringLiteral(COFRELO_GEMINI_VENDOR_BASE_ADDRESS)); },
            &AppSettings::geminiVendorBaseAddressChanged, true },
        { Key::geminiDirectApiKeyPlainCopy, "geminiDirectApiKey", standard, text, noText,
            &AppSettings::geminiDirectApiKeyPlainCopyChanged },
        { Key::geminiAppSecretPlainCopy, "geminiAppSecret", standard, text, noText,
            &AppSettings::geminiAppSecretPlainCopyChanged },
        { Key::enableCardTiltEffect, "enableCardTiltEffect", standard, boolean, yes, &AppSettings::enableCardTiltEffectChanged },
        { Key::privacySplashOnMultitask, "privacySplashOnMultitask", standard, boolean, no,
            &AppSettings::privacySplashOnMultitaskChanged },
        { Key::privacyProximityEnabled, "privacyProximityEnabled", standard, boolean, no,
            &AppSettings::privacyProximityEnabledChanged },
        { Key::privacyTiltAngleEnabled, "privacyTiltAngleEnabled", standard, boolean, no,
            &AppSettings::privacyTiltAngleEnabledChanged },
        { Key::preferEmojisAsIcons, "preferEmojisAsIcons", standard, boolean, yes, &AppSettings::preferEmojisAsIconsChanged },
        { Key::spotlightLegacyPurgeV2Done, "spotlightLegacyPurgeV2Done", standard, boolean, no,
            &AppSettings::spotlightLegacyPurgeV2DoneChanged },
        { Key::lastCloudKitSyncTimestamp, "lastCloudKitSyncTimestamp", standard, real, zero,
            &AppSettings::lastCloudKitSyncTimestampChanged },
        { Key::chatListSortOption, "chatListSortOption", standard, text, [] { return QVariant(QStringLiteral("lastModified")); },
            &AppSettings::chatListSortOptionChanged },
        { Key::importAccountsByLayout, "importAccountsByLayout", standard, QMetaType::QVariantMap,
            [] { return QVariant(QVariantMap()); }, &AppSettings::importAccountsByLayoutChanged, false, AppSettings::maxImportLayouts,
            readableLayouts },
        { Key::sharedBaseCurrencyCode, "baseCurrencyCode", group, text, deviceCurrency,
            &AppSettings::sharedBaseCurrencyCodeChanged, true },
        { Key::sharedCurrencyAutomatic, "isCurrencyAutomatic", group, boolean, yes,
            &AppSettings::sharedCurrencyAutomaticChanged },
        { Key::sharedUserCustomizedLanguage, "hasUserCustomizedLanguage", group, boolean, no,
            &AppSettings::sharedUserCustomizedLanguageChanged },
        { Key::sharedSelectedLanguage, "appSelectedLanguage", group, text, systemLanguage,
            &AppSettings::sharedSelectedLanguageChanged },
        { Key::sharedEffectiveLanguage, "appEffectiveLanguage", group, text, noText,
            &AppSettings::sharedEffectiveLanguageChanged },
        { Key::sharedAppThemeColor, "appThemeColor", group, text, [] { return QVariant(QStringLiteral("#34C759")); },
            &AppSettings::sharedAppThemeColorChanged },
    };
    // Together with the assertion in the loop this proves the table complete: as many rows as
    // keys, and no key twice, leaves no slot empty. A new key needs its enum entry before `count`
    // and a row here.
    static_assert(std::size(list) == AppSettings::keyCount, "every key is declared once");
    // Value initialisation sets every name to null, which the loop reads as a slot not yet filled.
    std::array<Declaration, AppSettings::keyCount> table {};
    for (const Declaration& d : list) {
        Q_ASSERT(table[size_t(d.key)].name == nullptr);
        table[size_t(d.key)] = d;
    }
    return table;
}

// The value as the key's type, or none when stored with another type.
std::optional<QVariant> typed(const QVariant& raw, QMetaType::Type type)
{
    const int stored = raw.typeId();
    // A missing value is an invalid QVariant, whose type matches no declared one, so it falls
    // through to none like a value of the wrong type.
    if (stored == type)
        return raw;
    // The one conversion allowed. A stored whole 3 reads as 3.0 for a number key, but the text "3"
    // or a bool gives none.
    if (type == QMetaType::Double && (stored == QMetaType::LongLong || stored == QMetaType::Int))
        return raw.toDouble();
    return std::nullopt;
}

// Words for the messages of readRule, where both the type found and the type expected are named.
QString kindOf(int type)
{
    switch (type) {
    case QMetaType::Bool: return QStringLiteral("a yes or no");
    case QMetaType::LongLong:
    case QMetaType::Double: return QStringLiteral("a number");
    case QMetaType::QString: return QStringLiteral("a text");
    case QMetaType::QByteArray: return QStringLiteral("data");
    case QMetaType::QVariantList: return QStringLiteral("a list");
    case QMetaType::QVariantMap: return QStringLiteral("a map");
    default: return QStringLiteral("nothing readable");
    }
}

// What a key may hold as read from its file: its type, and entries of their form, no more
// than its bound.
PreferenceSuite::ReadRule readRule(const Declaration& d)
{
    // The rule captures `d` by reference and outlives this call, so `d` has to be an element of
    // the static table, never a temporary.
    return [&d](const QVariant& value, QString* dropped) -> QVariant {
        if (!typed(value, d.type)) {
            *dropped = QStringLiteral("held %1 where %2 belongs; it was dropped").arg(kindOf(value.typeId()), kindOf(d.type));
            // An invalid QVariant together with a message tells the suite that the value is
            // dropped whole.
            return {};
        }
        // Keys without an entry check need the right type only. A whole number under a number key
        // passes unchanged here and becomes a double in typed() when it is read.
        if (!d.keptEntries)
            return value;
        QString said;
        QVariant kept = d.keptEntries(value, d.maxEntries, &said);
        // The message decides, not the result: keptEntries returns nothing when all entries are
        // good, and handing that on would lose an intact value.
        if (said.isEmpty())
            return value;
        *dropped = said;
        return kept;
    };
}

// Whole numbers written to a number key are stored as doubles, as the other writers store them.
QVariant forWriting(const Declaration& d, const QVariant& value)
{
    const int type = value.typeId();
    // Other values pass as they are, including the invalid QVariant that removes a key. Nothing is
    // refused: a value of the wrong type is handed to the suite, and typed() then makes it read as
    // the default.
    if (d.type == QMetaType::Double && (type == QMetaType::Int || type == QMetaType::LongLong))
        return value.toDouble();
    return value;
}

} // namespace

const std::array<Declaration, AppSettings::keyCount>& AppSettings::declarations()
{
    // Built once, on first use, and kept until the program ends. The read rules hold references
    // into it and synchronize() holds pointers, so its elements must not move.
    static const auto table = makeDeclarations();
    return table;
}

QString AppSettings::deviceCurrencyCode()
{
    // A region without a currency gives "MXN", so the result is never missing for that reason.
    return SystemLocale::currencyCode(SystemLocale::formatLocale()).value_or(QStringLiteral("MXN"));
}

// No suite is watched yet: suite() does that at the first read or write that needs it. An object
// with a parent stays on its thread, since Qt does not move a child apart from its parent.
AppSettings::AppSettings(QObject* parent)
    : QObject(parent)
    , m_followsShared(true)
{
    // Made off the main thread, it still signals there, as the suites do.
    if (auto* app = QCoreApplication::instance(); app && !parent && thread() != app->thread())
        moveToThread(app->thread());
}

// m_followsShared keeps its false initialiser here, so suite() never swaps the given suites for
// the program's own. The settings do not own them; they are held through QPointer, which becomes
// null when a suite is destroyed.
AppSettings::AppSettings(PreferenceSuite& standard, PreferenceSuite* appGroup, QObject* parent)
    : QObject(parent)
{
    watch(Suite::standard, &standard);
    if (appGroup)
        watch(Suite::appGroup, appGroup);
}

AppSettings::~AppSettings() = default;

PreferenceSuite* AppSettings::suite(Suite which) const
{
    // watch() takes the same mutex again from inside this call, which is why it is recursive.
    std::lock_guard lock(m_mutex);
    if (m_followsShared) {
        PreferenceSuite* current = which == Suite::standard ? &PreferenceSuite::standard() : &PreferenceSuite::appGroup();
        // The pointer held is null at first, so the first call watches the suite, and later calls
        // do so again only when the program's suite has become another object. Done before
        // returning, this has the read rules in place when the caller reads.
        if (m_suites[size_t(which)].data() != current)
            watch(which, current);
    }
    // Null when no app-group suite was given or the suite is gone; callers must test for it.
    return m_suites[size_t(which)].data();
}

void AppSettings::watch(Suite which, PreferenceSuite* suite) const
{
    std::lock_guard lock(m_mutex);
    // Reads are const yet may have to switch suites, and connect needs a receiver that is not
    // const. The members changed here are mutable for the same reason.
    auto* self = const_cast<AppSettings*>(this);
    // Without this a replaced suite that is still alive would go on signalling changes for values
    // no longer read from it. On the first call the connection is empty and this does nothing.
    disconnect(m_connections[size_t(which)]);
    m_suites[size_t(which)] = suite;
    // With `self` as the context object the connection ends when the settings are destroyed, and a
    // change made on another thread is delivered on the settings' own thread.
    m_connections[size_t(which)] = connect(suite, &PreferenceSuite::valueChanged, self,
        [self, which](const QString& name) { self->suiteValueChanged(which, name); });
    // Each key's type and bound hold on what is read from the file, too.
    static const std::array<QHash<QString, PreferenceSuite::ReadRule>, 2> rules = [] {
        // One table of rules per suite, indexed by the enum's order, made once and shared by all
        // AppSettings objects. They are kept apart because both suites use some of the same names.
        std::array<QHash<QString, PreferenceSuite::ReadRule>, 2> out;
        for (const Declaration& d : declarations())
            out[size_t(d.suite)].insert(QString::fromLatin1(d.name), readRule(d));
        return out;
    }();
    suite->setReadRules(rules[size_t(which)]);
}

void AppSettings::suiteValueChanged(Suite which, const QString& name)
{
    for (const Declaration& d : declarations()) {
        // The suite is compared as well as the name: "appThemeColor" in the app group must signal
        // sharedAppThemeColor, not appThemeColor. A name that no key declares signals nothing.
        if (d.suite == which && name == QLatin1String(d.name)) {
            emit(this->*d.changed)();
            emit changed(d.key);
        }
    }
}

QVariant AppSettings::value(Key key) const
{
    const Declaration& d = declaration(key);
    const auto v = stored(key);
    // An empty baseCurrencyCode gives the device currency, while an empty cloudKitStatusDetail is
    // returned as it is, its row not having the flag.
    if (v && !(d.emptyMeansDefault && v->toString().isEmpty()))
        return *v;
    // Called afresh on every such read and not stored, so a key left unset stays unset.
    return d.defaultValue();
}

std::optional<QVariant> AppSettings::stored(Key key) const
{
    const Declaration& d = declaration(key);
    const PreferenceSuite* s = suite(d.suite);
    // Without a suite every key of it counts as not stored, so value() gives the default.
    if (!s)
        return std::nullopt;
    // Stored names as QStrings once, not once per read.
    static const auto names = [] {
        std::array<QString, keyCount> out;
        for (const Declaration& each : declarations())
            out[size_t(each.key)] = QString::fromLatin1(each.name);
        return out;
    }();
    // None covers both a missing value and one of another type; contains() helps to tell them
    // apart.
    return typed(s->value(names[size_t(key)]), d.type);
}

std::optional<QString> AppSettings::storedText(Key key) const
{
    // Checked in debug builds only. Unlike value(), this returns an empty stored text even for
    // keys where empty means the default.
    Q_ASSERT(declaration(key).type == QMetaType::QString);
    const auto v = stored(key);
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

std::optional<bool> AppSettings::storedBool(Key key) const
{
    Q_ASSERT(declaration(key).type == QMetaType::Bool);
    const auto v = stored(key);
    return v ? std::optional<bool>(v->toBool()) : std::nullopt;
}

std::optional<double> AppSettings::storedDouble(Key key) const
{
    Q_ASSERT(declaration(key).type == QMetaType::Double);
    const auto v = stored(key);
    return v ? std::optional<double>(v->toDouble()) : std::nullopt;
}

bool AppSettings::contains(Key key) const
{
    const Declaration& d = declaration(key);
    const PreferenceSuite* s = suite(d.suite);
    // Asks the suite directly, without typed(), so a value that setValue stored with the wrong
    // type counts as present while stored() gives none.
    return s && s->contains(QLatin1String(d.name));
}

void AppSettings::setValue(Key key, const QVariant& value)
{
    setValues({ { key, value } });
}

void AppSettings::setValues(const QList<std::pair<Key, QVariant>>& values)
{
    store(values, false);
}

void AppSettings::setValuesDeferred(const QList<std::pair<Key, QVariant>>& values)
{
    store(values, true);
}

// The common path of all writes. It emits nothing itself: the signals follow from the suite's
// valueChanged, which watch() connected.
void AppSettings::store(const QList<std::pair<Key, QVariant>>& values, bool deferred)
{
    // Splits the list by suite. Writing appThemeColor, baseCurrencyCode and sharedAppThemeColor
    // gives a batch of two for the standard suite, then one of one for the app group. The two
    // batches are separate writes, so a listener to the first may still see the old app-group
    // values.
    for (const Suite which : { Suite::standard, Suite::appGroup }) {
        QList<std::pair<QString, QVariant>> batch;
        for (const auto& [key, value] : values) {
            const Declaration& d = declaration(key);
            if (d.suite == which)
                batch.append({ QLatin1String(d.name), forWriting(d, value) });
        }
        // A suite with nothing to write is left alone, not even looked up.
        if (batch.isEmpty())
            continue;
        // Writes for an absent app group end here without an error.
        if (PreferenceSuite* s = suite(which))
            deferred ? s->setValuesDeferred(batch) : s->setValues(batch);
    }
}

void AppSettings::synchronize()
{
    for (const Suite which : { Suite::standard, Suite::appGroup }) {
        PreferenceSuite* s = suite(which);
        if (!s)
            continue;
        // The values are noted before the suite synchronises, as the old ones cannot be read
        // afterwards. The pointers stay valid because they point into the static table.
        QList<std::pair<const Declaration*, QVariant>> before;
        for (const Declaration& d : declarations()) {
            if (d.suite == which)
                before.append({ &d, s->value(QLatin1String(d.name)) });
        }
        s->synchronize();
        for (const auto& [d, old] : before) {
            // Raw values are compared, without types or defaults, so a key that appeared or
            // vanished counts as changed even if its effective value is the same.
            if (s->value(QLatin1String(d->name)) != old) {
                // Sent after the whole suite has synchronised, so a listener that reads other keys
                // of that suite gets their new values too. The order is that of suiteValueChanged:
                // the key's own signal, then the general one.
                emit(this->*d->changed)();
                emit changed(d->key);
            }
        }
    }
}

#include "moc_AppSettings.cpp"
