/*
 * Checks how AppSettings maps typed keys onto two JSON-backed preference suites, a standard one
 * and an app-group one. Values go in through a setter, straight into a suite or into the file
 * itself, and are then checked through the getters, the change signals and the JSON on disk.
 * Suites gives a test a fresh home with both suites and settings over them, while SettingsReadFrom
 * puts a file in place before the settings exist and keeps what they log. SignalLog turns fired
 * signals into property names, so it has to be built after any setup write it should not record.
 * The QML test uses AppServices and PreferenceSuite::standard() instead, and there the home must
 * exist before the services.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>

#include <nlohmann/json.hpp>

#include "App/AppServices.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Support/TestEnvironment.h"
#include "Views/Styling/ServicesLookup.h"

using testing_support::TempHome;
using Key = AppSettings::Key;
using Suite = AppSettings::Suite;

namespace {

// Two suites of their own and a settings object over them.
struct Suites {
    // Member order matters: the suites need the home's path to be built, and the settings need the
    // suites. Destruction runs the other way, so the settings go before the suites they were
    // given.
    TempHome home;
    PreferenceSuite standard { home.path() + QStringLiteral("/standard.json") };
    PreferenceSuite group { home.path() + QStringLiteral("/group.json") };
    AppSettings settings { standard, &group };

    // Tests use this to write under a key's stored name without going through the typed setters.
    PreferenceSuite& suiteOf(Key key) { return AppSettings::declaration(key).suite == Suite::standard ? standard : group; }
    QString nameOf(Key key) const { return QString::fromLatin1(AppSettings::declaration(key).name); }
};

// Names of the properties whose change signal fired, in order.
struct SignalLog {
    QStringList seen;
    // Filled from the one general signal that carries the key, apart from the per-key signals that
    // fill `seen`, so a test can check that both report the same change.
    QList<Key> keys;
    explicit SignalLog(AppSettings& settings)
    {
        // The lambdas hold `this`, and the connections last as long as the settings object, not
        // the log. The log must stay where it was built, and no setting may change after it is
        // gone.
        for (const auto& d : AppSettings::declarations()) {
            const QString property = propertyOf(d.key);
            QObject::connect(&settings, d.changed, &settings, [this, property] { seen.append(property); });
        }
        QObject::connect(&settings, &AppSettings::changed, &settings, [this](Key key) { keys.append(key); });
    }
    // Finds a key's property through its change signal rather than its stored name, because the
    // two can differ: the app-group key stored as baseCurrencyCode has the property
    // sharedBaseCurrencyCode. The first property with that signal wins, and an empty string means
    // that none has it.
    static QString propertyOf(Key key)
    {
        const QMetaObject& meta = AppSettings::staticMetaObject;
        // Starting at the offset skips the properties inherited from base classes, such as
        // QObject's objectName.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty p = meta.property(i);
            const QMetaMethod expected = QMetaMethod::fromSignal(AppSettings::declaration(key).changed);
            if (p.notifySignal() == expected)
                return QString::fromLatin1(p.name());
        }
        return {};
    }
};

// Reads the file from disk, apart from what any suite holds in memory. A file that can't be opened
// gives a JSON null, and text that doesn't parse gives a discarded value instead of an exception,
// so a failure shows up in the caller's expectations.
nlohmann::json readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    return nlohmann::json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
}

// Settings over a standard suite whose file held `file` before it was first read, and what
// that read logged.
struct SettingsReadFrom {
    // The initialisers run in the order the members are declared, so the file is written before
    // the suite over it is built. Moving `written` below `standard` would let the suite be built
    // while the file is still absent.
    SettingsReadFrom(const TempHome& home, const nlohmann::json& file)
        : path(home.path() + QStringLiteral("/standard.json"))
        , written(write(path, file))
        , standard(path)
        , group(home.path() + QStringLiteral("/group.json"))
    {
        // The capture covers just the construction of the settings, so `log` holds what reading
        // the file reported and nothing from later writes. Fetching the text also ends the
        // capture.
        testing::internal::CaptureStderr();
        settings = std::make_unique<AppSettings>(standard, &group);
        log = QString::fromStdString(testing::internal::GetCapturedStderr());
    }
    static bool write(const QString& path, const nlohmann::json& file)
    {
        QFile out(path);
        // Even an empty object is dumped as two characters, so a count of zero or less means that
        // the write failed. `out` closes on return, which flushes the text before the suite is
        // built.
        return out.open(QIODevice::WriteOnly) && out.write(QByteArray::fromStdString(file.dump())) > 0;
    }
    QString path;
    bool written;
    PreferenceSuite standard;
    PreferenceSuite group;
    // Held by pointer so that construction can wait for the constructor body, inside the capture.
    // Declared after the suites, it is destroyed before them.
    std::unique_ptr<AppSettings> settings;
    QString log;
};

} // namespace

TEST(AppSettings, EveryKeyIsDeclaredOnceWithAPropertyOfItsType)
{
    QSet<QString> seen;
    const QMetaObject& meta = AppSettings::staticMetaObject;
    for (const auto& d : AppSettings::declarations()) {
        ASSERT_NE(d.name, nullptr);
        // The suite is part of the id because one stored name may be used in both suites, as
        // baseCurrencyCode is. Only a repeat within the same suite counts as a duplicate.
        const QString id = QString::number(int(d.suite)) + QLatin1Char('/') + QLatin1String(d.name);
        EXPECT_FALSE(seen.contains(id)) << d.name << " is declared twice in one suite";
        seen.insert(id);
        const QString property = SignalLog::propertyOf(d.key);
        ASSERT_FALSE(property.isEmpty()) << d.name << " has no property notifying its signal";
        const QMetaProperty p = meta.property(meta.indexOfProperty(property.toLatin1().constData()));
        EXPECT_TRUE(p.isWritable()) << d.name;
        // The property, the declared type and the default must agree, otherwise QML would see one
        // type while the stored value is checked against another.
        EXPECT_EQ(p.metaType().id(), int(d.type)) << d.name;
        EXPECT_EQ(d.defaultValue().typeId(), int(d.type)) << d.name;
    }
    // A key left out of the declarations makes this count fall short, which the loop alone could
    // not notice.
    EXPECT_EQ(seen.size(), int(AppSettings::keyCount));
}

TEST(AppSettings, MissingValuesReadAsTheirDefaults)
{
    Suites s;
    auto& settings = s.settings;
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#34C759"));
    // This default is worked out from the device, so it is compared with the function that gives
    // it and not with a fixed code.
    EXPECT_EQ(settings.baseCurrencyCode(), AppSettings::deviceCurrencyCode());
    EXPECT_EQ(settings.sharedBaseCurrencyCode(), AppSettings::deviceCurrencyCode());
    EXPECT_EQ(settings.dashboardAccountingBasis(), QStringLiteral("Caja"));
    EXPECT_EQ(settings.appSelectedLanguage(), QStringLiteral("system"));
    EXPECT_EQ(settings.exchangeRatesBaseAddress(), QStringLiteral("https://open.er-api.com"));
    EXPECT_TRUE(settings.enableCloudKitSync());
    EXPECT_TRUE(settings.showVariableEstimates());
    EXPECT_TRUE(settings.isCurrencyAutomatic());
    EXPECT_FALSE(settings.hasSeenHomeTutorial());
    EXPECT_EQ(settings.dashTotalIncome(), 0.0);
    EXPECT_TRUE(settings.liquidityAlertsData().isEmpty());
    // Every property, read through the meta-object as QML reads it, gives its declared default,
    // and nothing was written to read it.
    for (const auto& d : AppSettings::declarations()) {
        const QByteArray property = SignalLog::propertyOf(d.key).toLatin1();
        EXPECT_EQ(settings.property(property.constData()), d.defaultValue()) << d.name;
        // A getter can't tell a missing value from a stored one that equals the default. `stored`
        // can, and it must stay empty after the read above.
        EXPECT_FALSE(settings.stored(d.key).has_value()) << d.name;
    }
    EXPECT_TRUE(s.standard.keys().isEmpty());
    EXPECT_TRUE(s.group.keys().isEmpty());
}

TEST(AppSettings, ValuesOfAnotherTypeFallBackToTheDefault)
{
    Suites s;
    struct Case {
        Key key;
        QVariant stored;
        QVariant expected;
    };
    // Types are not converted to fit: the text "1200" is not read as a number, nor 1 as true. The
    // exception is a whole number under a floating-point key. Empty text is kept for
    // appThemeColor, but for baseCurrencyCode it counts as no value and gives the device's
    // currency.
    const Case cases[] = {
        { Key::appThemeColor, 12, QStringLiteral("#34C759") },
        { Key::appThemeColor, QString(), QString() },  // an empty text is a stored text
        { Key::isCurrencyAutomatic, QStringLiteral("no"), true },
        { Key::hasSeenHomeTutorial, 1, false },
        { Key::dashTotalIncome, QStringLiteral("1200"), 0.0 },
        { Key::lastExchangeRatesUpdate, 1700000000, 1700000000.0 },  // whole numbers read as numbers
        { Key::liquidityAlertsData, QStringLiteral("[]"), QByteArray() },
        { Key::cachedExchangeRates, QVariantList { 1, 2 }, QVariantMap() },
        { Key::baseCurrencyCode, QString(), AppSettings::deviceCurrencyCode() },
        { Key::sharedBaseCurrencyCode, false, AppSettings::deviceCurrencyCode() },
    };
    for (const auto& c : cases) {
        const QString name = s.nameOf(c.key);
        SCOPED_TRACE(name.toStdString() + " = " + c.stored.toString().toStdString());
        // Written straight to the suite, since a typed setter could not store a value of the wrong
        // type.
        s.suiteOf(c.key).setValue(name, c.stored);
        EXPECT_EQ(s.settings.value(c.key), c.expected);
        // `contains` tells whether something is stored under the name, not whether it is usable,
        // so it holds even where `value` fell back to the default.
        EXPECT_TRUE(s.settings.contains(c.key));
        s.suiteOf(c.key).remove(name);
    }
    // The loop removed each value it stored, so this checks the typed read of an absent key: it
    // gives no value, not the default of true.
    EXPECT_FALSE(s.settings.storedBool(Key::isCurrencyAutomatic).has_value());
}

// A file that already holds more than a key keeps (written before the bound, or by hand) or a
// value of another type under a known key: what is read keeps the bound and the type, the
// rest is logged and leaves the file with the next write, and keys nobody declares stay.
TEST(AppSettings, BoundsAndTypesHoldOnWhatIsRead)
{
    TempHome home;
    constexpr int many = 20000;
    nlohmann::json file = nlohmann::json::object();
    {
        nlohmann::json layouts = nlohmann::json::object();
        nlohmann::json ids = nlohmann::json::array();
        // 7919 shares no factor with 20000, so each turn from 0 to 19999 occurs exactly once:
        // layouts 1, 2 and 3 get 7919, 15838 and 3757. The ids run downwards, from risk-20000
        // first to risk-00001 last.
        for (int i = 0; i < many; ++i) {
            // Turns out of the keys' order: the newest are not the last keys.
            layouts[QStringLiteral("layout%1").arg(i, 5, 10, QLatin1Char('0')).toStdString()] = { { "account", "8C3A3B4E-0000-4000-8000-000000000001" },
                { "turn", (i * 7919) % many } };
            ids.push_back(QStringLiteral("risk-%1").arg(many - i, 5, 10, QLatin1Char('0')).toStdString());
        }
        file["importAccountsByLayout"] = layouts;
        // Bytes have no JSON type of their own, so a suite file holds them as an object with the
        // base64 text under "$data". Here those bytes are themselves the text of a JSON array.
        file["dismissedAlertIds"] = { { "$data", QByteArray::fromStdString(ids.dump()).toBase64().toStdString() } };
        file["cached_exchange_rates"] = "not a map";
        file["appThemeColor"] = { 1, 2, 3 };
        file["hasSeenHomeTutorial"] = true;
        file["someoneElsesKey"] = { 1, 2, 3 };
    }
    const SettingsReadFrom read(home, file);
    ASSERT_TRUE(read.written);
    AppSettings& settings = *read.settings;
    const QString& log = read.log;
    const QString& path = read.path;

    const QVariantMap layouts = settings.importAccountsByLayout();
    ASSERT_EQ(layouts.size(), AppSettings::maxImportLayouts);
    // Since no turn repeats, the newest layouts are exactly those with a turn of at least `many`
    // minus the bound. With the size checked above, this proves that the kept set is the right
    // one, whatever the order of the names.
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it)
        EXPECT_GE(it->toMap().value(QStringLiteral("turn")).toLongLong(), many - AppSettings::maxImportLayouts) << it.key().toStdString();
    const auto ids = nlohmann::json::parse(settings.dismissedAlertIds().toStdString(), nullptr, false);
    ASSERT_TRUE(ids.is_array());
    ASSERT_EQ(qsizetype(ids.size()), AppSettings::maxDismissedAlertIds);
    // The ids that stood at the end of the stored list are the ones kept, and they come back in
    // rising order: risk-00001 was last in the file and is now first.
    EXPECT_EQ(ids.front(), "risk-00001");
    EXPECT_EQ(ids.back(), "risk-00500");
    // The values of the wrong type were dropped as the file was read, so they don't even count as
    // stored. That differs from a wrong value put into a suite after the settings were built,
    // which `contains` still reports.
    EXPECT_FALSE(settings.contains(Key::cachedExchangeRates));
    EXPECT_FALSE(settings.contains(Key::appThemeColor));
    EXPECT_TRUE(settings.hasSeenHomeTutorial());
    for (const char* key : { "importAccountsByLayout", "dismissedAlertIds", "cached_exchange_rates", "appThemeColor" })
        EXPECT_TRUE(log.contains(QStringLiteral("standard.json: ") + QLatin1String(key))) << key << "\n" << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("hasSeenHomeTutorial"))) << log.toStdString();

    // The next write leaves the file with what is kept, and an add no longer rewrites it all.
    settings.setLastIncomeAccountID(QStringLiteral("otra"));
    const nlohmann::json onFile = readJson(path);
    EXPECT_EQ(onFile["importAccountsByLayout"].size(), size_t(AppSettings::maxImportLayouts));
    EXPECT_FALSE(onFile.contains("cached_exchange_rates"));
    EXPECT_FALSE(onFile.contains("appThemeColor"));
    EXPECT_EQ(onFile["someoneElsesKey"], nlohmann::json({ 1, 2, 3 }));
    // The account ids of 20000 layouts alone would take 720000 characters, so a file under 65536
    // bytes shows that the surplus is really gone.
    EXPECT_LT(QFileInfo(path).size(), 64 * 1024);
}

// Each entry of a layout map and of a list of dismissed ids is checked for its type and form
// as it is read: what has none that reads is dropped and logged by key, the rest is kept, and
// the file is written again without what was dropped.
TEST(AppSettings, EachEntryReadHasItsTypeAndForm)
{
    const std::string account = "8C3A3B4E-0000-4000-8000-000000000001";
    // An entry may be an object with an account and an optional turn, or the account id alone. The
    // account must be a UUID in text, and the turn a whole number in range: 1.5 and 1e308 are both
    // refused. The names are also searched for in the log, so a kept name must not be part of any
    // text logged for another entry.
    const struct {
        const char* name;
        nlohmann::json layout;
        bool kept;
    } layouts[] = {
        { "withTurn", { { "account", account }, { "turn", 3 } }, true },
        { "withoutTurn", { { "account", account } }, true },
        { "idAlone", account, true },
        { "object", { { "x", 1 } }, false },
        { "accountAsObject", { { "account", { { "id", account } } }, { "turn", 1 } }, false },
        { "null", nullptr, false },
        { "huge", 1e308, false },
        { "hugeTurn", { { "account", account }, { "turn", 1e308 } }, false },
        { "fractionTurn", { { "account", account }, { "turn", 1.5 } }, false },
        { "notUuid", "not-a-uuid", false },
        { "notUuidAccount", { { "account", "not-a-uuid" }, { "turn", 2 } }, false },
    };
    // `kept` is empty where the value as a whole is unusable, being an object or text that doesn't
    // parse, and the key then goes away. In a list that parses, only the entries that aren't text
    // are dropped, so the second case keeps "a" and "c" but is still logged.
    const struct {
        const char* data;
        std::optional<nlohmann::json> kept;
        bool logged;
    } idsCases[] = {
        { R"({"a": "x", "b": "y"})", std::nullopt, true },
        { R"(["a", 1, null, {"b": 2}, "c"])", nlohmann::json { "a", "c" }, true },
        { "not json", std::nullopt, true },
        { R"(["a", "b"])", nlohmann::json { "a", "b" }, false },
    };
    for (const auto& ids : idsCases) {
        SCOPED_TRACE(ids.data);
        // A new home for each case keeps the file rewritten by one case from being read by the
        // next.
        TempHome home;
        nlohmann::json file = nlohmann::json::object();
        for (const auto& c : layouts)
            file["importAccountsByLayout"][c.name] = c.layout;
        file["dismissedAlertIds"] = { { "$data", QByteArray(ids.data).toBase64().toStdString() } };
        SettingsReadFrom from(home, file);
        ASSERT_TRUE(from.written);
        AppSettings& settings = *from.settings;
        const QString& log = from.log;

        const QVariantMap read = settings.importAccountsByLayout();
        for (const auto& c : layouts) {
            EXPECT_EQ(read.contains(QLatin1String(c.name)), c.kept) << c.name;
            EXPECT_EQ(log.contains(QLatin1String(c.name)), !c.kept) << c.name << "\n" << log.toStdString();
        }
        // Holds in each round, because the layout table has entries to drop whichever ids are
        // tried with it.
        EXPECT_TRUE(log.contains(QStringLiteral("standard.json: importAccountsByLayout"))) << log.toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("standard.json: dismissedAlertIds")), ids.logged) << log.toStdString();
        if (ids.kept) {
            EXPECT_EQ(nlohmann::json::parse(settings.dismissedAlertIds().toStdString(), nullptr, false), *ids.kept);
        } else {
            EXPECT_FALSE(settings.contains(Key::dismissedAlertIds));
        }

        // Saves the suite through an unrelated key, so the file checks below see what reading
        // kept.
        settings.setLastIncomeAccountID(QStringLiteral("otra"));
        const nlohmann::json onFile = readJson(from.path);
        for (const auto& c : layouts)
            EXPECT_EQ(onFile["importAccountsByLayout"].contains(c.name), c.kept) << c.name;
        EXPECT_EQ(onFile.contains("dismissedAlertIds"), ids.kept.has_value());
    }
}

TEST(AppSettings, WritesKeepTheStoredNamesSuitesAndTypes)
{
    Suites s;
    auto& settings = s.settings;
    settings.setAppThemeColor(QStringLiteral("#0A84FF"));
    // The stored name begins with a capital, unlike the property. Stored names are matched
    // exactly, so changing the case would lose values already on disk.
    settings.setHasMigratedToAppGroup(true);
    // Given as an integer but stored as 1500.0. The test asks for a floating-point number in the
    // file, because comparing values alone would also accept 1500.
    settings.setDashTotalIncome(1500);
    settings.setLastExchangeRatesUpdate(1700000000);
    settings.setDismissedAlertIds(QByteArray("[\"a\"]"));
    settings.setCachedExchangeRates({ { QStringLiteral("USD"), 1.0 } });
    settings.setSharedBaseCurrencyCode(QStringLiteral("EUR"));
    settings.setSharedCurrencyAutomatic(false);

    // Read with no call to synchronize first: a setter has to reach the file before it returns.
    const auto standard = readJson(s.standard.filePath());
    EXPECT_EQ(standard["appThemeColor"], "#0A84FF");
    EXPECT_EQ(standard["HasMigratedToAppGroup"], true);
    EXPECT_TRUE(standard["dash_totalIncome"].is_number_float());
    EXPECT_EQ(standard["dash_totalIncome"], 1500.0);
    EXPECT_TRUE(standard["last_exchange_rates_update"].is_number_float());
    EXPECT_EQ(standard["dismissedAlertIds"]["$data"], QByteArray("[\"a\"]").toBase64().toStdString());
    EXPECT_EQ(standard["cached_exchange_rates"]["USD"], 1.0);
    // The shared currency was set under the same stored name, so finding it here would mean that
    // it went to the wrong suite.
    EXPECT_FALSE(standard.contains("baseCurrencyCode"));
    const auto group = readJson(s.group.filePath());
    // Comparing the whole object also proves that none of the standard keys leaked into the
    // app-group file.
    EXPECT_EQ(group, (nlohmann::json { { "baseCurrencyCode", "EUR" }, { "isCurrencyAutomatic", false } }));

    // Removing goes back to the default and leaves the file without the key.
    settings.reset(Key::appThemeColor);
    EXPECT_EQ(settings.appThemeColor(), QStringLiteral("#34C759"));
    EXPECT_FALSE(readJson(s.standard.filePath()).contains("appThemeColor"));
}

TEST(AppSettings, EachWriteSignalsOnlyItsKey)
{
    Suites s;
    SignalLog log(s.settings);
    s.settings.setHasSeenHomeTutorial(true);
    EXPECT_EQ(log.seen, QStringList { QStringLiteral("hasSeenHomeTutorial") });
    EXPECT_EQ(log.keys, QList<Key> { Key::hasSeenHomeTutorial });

    // A write straight to a suite is reported too; one stored name in two suites is two keys.
    log.seen.clear();
    // The same stored name is written to each suite in turn, and the property reported depends on
    // the suite that changed.
    s.group.setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("USD"));
    EXPECT_EQ(log.seen, QStringList { QStringLiteral("sharedBaseCurrencyCode") });
    log.seen.clear();
    s.standard.setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("USD"));
    EXPECT_EQ(log.seen, QStringList { QStringLiteral("baseCurrencyCode") });

    // Unknown names signal nothing; a batch signals each of its keys once.
    log.seen.clear();
    // Nothing is cleared between this write and the batch, so a signal for the unknown name would
    // show up as an extra entry in the list below.
    s.standard.setValue(QStringLiteral("somethingElse"), 1);
    s.settings.setValues({ { Key::dashTotalIncome, 1.0 }, { Key::dashTotalExpense, 2.0 }, { Key::sharedEffectiveLanguage, QStringLiteral("en") } });
    EXPECT_EQ(log.seen, (QStringList { QStringLiteral("dashTotalIncome"), QStringLiteral("dashTotalExpense"),
                            QStringLiteral("sharedEffectiveLanguage") }));
}

TEST(AppSettings, AnotherProcessWriteIsSeenAndSignalledAfterSynchronize)
{
    Suites s;
    s.settings.setSharedSelectedLanguage(QStringLiteral("es"));
    s.settings.setSharedEffectiveLanguage(QStringLiteral("es"));
    // Built after the two setters, so their signals are not in the log.
    SignalLog log(s.settings);

    // The widget process rewrites the app-group file.
    QFile file(s.group.filePath());
    // Writing through a plain QFile bypasses the suite, which learns of the change in
    // `synchronize`. The effective language keeps its value "es" and "padding" is not a declared
    // key, so neither may be signalled.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{\n  \"appSelectedLanguage\": \"en\",\n  \"appEffectiveLanguage\": \"es\",\n"
               "  \"isCurrencyAutomatic\": false, \"padding\": \"xxxxxxxxxxxxxxxx\"\n}\n");
    // Closing flushes the buffered text; without it `synchronize` could read an empty or partial
    // file.
    file.close();

    s.settings.synchronize();
    EXPECT_EQ(s.settings.sharedSelectedLanguage(), QStringLiteral("en"));
    EXPECT_FALSE(s.settings.sharedCurrencyAutomatic());
    // Sorted because the order in which changes found in a file are signalled is not part of what
    // is checked.
    log.seen.sort();
    EXPECT_EQ(log.seen, (QStringList { QStringLiteral("sharedCurrencyAutomatic"), QStringLiteral("sharedSelectedLanguage") }));
    EXPECT_EQ(log.keys.size(), 2);
    EXPECT_TRUE(log.keys.contains(Key::sharedCurrencyAutomatic));

    // Nothing new: nothing signalled.
    log.seen.clear();
    s.settings.synchronize();
    EXPECT_TRUE(log.seen.isEmpty());
}

TEST(AppSettings, WithoutAnAppGroupSuiteItsKeysAreDefaultsAndWritesAreDropped)
{
    Suites s;
    // A second settings object over the same standard suite, next to the one in `s`. It has no app
    // group even though `s.group` exists, which lets the test see that nothing reaches that suite.
    AppSettings standardOnly(s.standard, nullptr);
    EXPECT_FALSE(standardOnly.hasAppGroup());
    standardOnly.setSharedBaseCurrencyCode(QStringLiteral("EUR"));
    EXPECT_EQ(standardOnly.sharedBaseCurrencyCode(), AppSettings::deviceCurrencyCode());
    EXPECT_TRUE(s.group.keys().isEmpty());
    standardOnly.setBaseCurrencyCode(QStringLiteral("EUR"));
    // Read through the other settings object: both share the standard suite, so a value written
    // through one is seen by the other.
    EXPECT_EQ(s.settings.baseCurrencyCode(), QStringLiteral("EUR"));
}

TEST(AppSettings, QmlBindsToItsEnginesSettingsAndFollowsReopenedSuites)
{
    // Must come before the services, so that the suites they use lie in the temporary home.
    TempHome home;
    const std::unique_ptr<AppServices> services = AppServices::forTests();
    QQmlEngine engine;
    // Ties the engine to these services before any QML is created, so that the name AppSettings in
    // the component resolves to their settings object.
    ServicesLookup::attach(engine, *services);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Cofrelo.Components\nQtObject {\n"
                      "  property string theme: AppSettings.appThemeColor\n"
                      "  property bool seen: AppSettings.hasSeenHomeTutorial\n"
                      "  readonly property QtObject bound: AppSettings\n"
                      "  function markSeen() { AppSettings.hasSeenHomeTutorial = true }\n}\n",
        QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(object->property("theme").toString(), QStringLiteral("#34C759"));

    // Written to the suite and not through the settings, so the binding updates only if the
    // suite's change is passed on as the property's signal.
    PreferenceSuite::standard().setValue(QStringLiteral("appThemeColor"), QStringLiteral("#FF9500"));
    EXPECT_EQ(object->property("theme").toString(), QStringLiteral("#FF9500"));
    QMetaObject::invokeMethod(object.get(), "markSeen");
    EXPECT_TRUE(object->property("seen").toBool());
    EXPECT_EQ(PreferenceSuite::standard().value(QStringLiteral("hasSeenHomeTutorial")), QVariant(true));

    // A second home: the program's settings read and watch the new files.
    TempHome other;
    // The settings object stays the same when the home changes, so existing QML bindings remain
    // attached to it. Only the files beneath it differ, and the default colour returns because the
    // new home holds no value.
    EXPECT_EQ(object->property("bound").value<QObject*>(), &services->settings());
    EXPECT_EQ(services->settings().appThemeColor(), QStringLiteral("#34C759"));
    // Shows that the new suite is watched as well as read: the binding made under the first home
    // follows a write in the second.
    PreferenceSuite::standard().setValue(QStringLiteral("appThemeColor"), QStringLiteral("#5856D6"));
    EXPECT_EQ(object->property("theme").toString(), QStringLiteral("#5856D6"));
}
