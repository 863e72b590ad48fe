/*
 * Checks how the language choice travels from the preferences and the device to the texts, dates,
 * widgets and Qt's own strings. LocalizationManager stores a choice in the standard suite and
 * mirrors it to the app group, while loc() asks the TextLookup installed last, which works out the
 * effective language from the choice or, for "system", from the device. The Spanish texts are
 * themselves the lookup keys, so a missing entry shows as Spanish. Tests simulate a device with
 * DeviceLanguages, call restart() to read the preferences anew, and then change the choice or the
 * device.
 */
#include <gtest/gtest.h>

#include <thread>
#include <utility>

#include <QCoreApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "App/AppFollowUps.h"
#include "Language/DatePatterns.h"
#include "Language/LocalizationManager.h"
#include "Notifications/NotificationManager.h"
#include "Models/RecurrenceFrequency.h"
#include "Models/StoredEnumerations.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Platform/Clock.h"
#include "Platform/TextLookup.h"
#include "Platform/WidgetCenter.h"
#include "Support/DeviceLanguages.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"

namespace {

using testing_support::DeviceLanguages;

class LocalizationManagerTest : public ::testing::Test {
protected:
    // Connects the program's own follower, so that the reload counts in the tests come from the
    // same wiring the app uses.
    LocalizationManagerTest() { AppFollowUps::followLanguage(language, widgets); }
    // Plays an app start by reading the preferences again in the same object. Connections to the
    // manager survive it, and the reference returned is the fixture's own member, so both names
    // show the same state.
    LocalizationManager& restart()
    {
        language.reloadFromPreferences();
        return language;
    }
    testing_support::TempHome home;
    testing_support::TestLanguage language;
    // The widgets the program's language follower reloads.
    WidgetCenter widgets;
};

TEST_F(LocalizationManagerTest, SystemLanguageFollowsThePreferredLanguages)
{
    // The first field is a colon-separated list in order of preference, the second a locale name
    // that is consulted when the list is empty.
    struct Case {
        QByteArray language, lang;
        QString expected;
    };
    // The first supported language in the list wins: "de_DE:es_MX:en_US" skips German and gives
    // "es", while "fr_FR:en_US" gives "en". When nothing matches, as with German alone or the C
    // locale, the answer is Spanish.
    const QList<Case> cases = {
        { "fr_FR:en_US", "fr_FR.UTF-8", "en" },
        { "de_DE", "de_DE.UTF-8", "es" },
        { "es_419", "es_419.UTF-8", "es" },
        { "en_GB", "en_GB.UTF-8", "en" },
        { "de_DE:es_MX:en_US", "de_DE.UTF-8", "es" },
        { "", "en_US.UTF-8", "en" },
        { "", "C.UTF-8", "es" },
    };
    for (const Case& c : cases) {
        DeviceLanguages device(c.language, c.lang);
        EXPECT_EQ(TextLookup::resolvedSystemLanguageCode(), c.expected) << c.language.constData();
    }
}

TEST_F(LocalizationManagerTest, FirstStartResetsToSystemInBothSuites)
{
    DeviceLanguages device("fr_FR:en_US", "fr_FR.UTF-8");
    // A stored choice without the hasUserCustomizedLanguage flag does not count as the user's, so
    // the start replaces it with "system".
    PreferenceSuite::standard().setValue(QStringLiteral("appSelectedLanguage"), QStringLiteral("es"));
    auto& manager = restart();
    EXPECT_EQ(PreferenceSuite::standard().stringValue(QStringLiteral("appSelectedLanguage")), QStringLiteral("system"));
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("appSelectedLanguage")), QStringLiteral("system"));
    // The app group also gets the resolved language. French is not supported, so the device's
    // second preference, English, is the one stored.
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("appEffectiveLanguage")), QStringLiteral("en"));
    EXPECT_EQ(manager.effectiveLanguageCode(), QStringLiteral("en"));
    EXPECT_EQ(manager.currentLocaleIdentifier(), QStringLiteral("en"));
    EXPECT_EQ(manager.currentAppLanguage(), AppLanguage::System);
}

TEST_F(LocalizationManagerTest, ChoosingALanguageIsStoredMirroredAndReloadsWidgets)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    auto& manager = restart();
    // Under Spanish the text equals its key, so the English checks further down are the ones that
    // prove a table was read.
    EXPECT_EQ(loc("Por defecto del sistema"), QStringLiteral("Por defecto del sistema"));

    QSignalSpy changed(&manager, &LocalizationManager::languageChanged);
    // Counted from here, because the start before it may have asked for reloads of its own.
    const int reloads = widgets.reloadRequestCount();
    manager.setLanguage(AppLanguage::English);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(widgets.reloadRequestCount(), reloads + 1);
    // The request also leaves a file behind, so it can be noticed outside this object.
    EXPECT_TRUE(QFile::exists(WidgetCenter::reloadStampPath()));
    EXPECT_EQ(PreferenceSuite::standard().boolValue(QStringLiteral("hasUserCustomizedLanguage")), true);
    EXPECT_EQ(PreferenceSuite::appGroup().boolValue(QStringLiteral("hasUserCustomizedLanguage")), true);
    // Both suites must agree: the app reads the standard one, a widget process the app group's.
    for (PreferenceSuite* suite : { &PreferenceSuite::standard(), &PreferenceSuite::appGroup() })
        EXPECT_EQ(suite->stringValue(QStringLiteral("appSelectedLanguage")), QStringLiteral("en"));
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("appEffectiveLanguage")), QStringLiteral("en"));
    EXPECT_EQ(manager.currentLocaleIdentifier(), QStringLiteral("en"));

    // The lookup follows at once, in C++ and through the QML entry point.
    EXPECT_EQ(loc("Por defecto del sistema"), QStringLiteral("System default"));
    EXPECT_EQ(manager.loc(QStringLiteral("Por defecto del sistema")), QStringLiteral("System default"));
    EXPECT_EQ(AppLanguages::displayName(AppLanguage::System), QStringLiteral("System default"));
    // A text with no entry comes back as its own key, not as an empty string.
    EXPECT_EQ(loc("Texto sin traducción"), QStringLiteral("Texto sin traducción"));
    // Every area's table is read: the editors' texts live in a file of their own.
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Save"));

    manager.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(loc("Por defecto del sistema"), QStringLiteral("Por defecto del sistema"));
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("appEffectiveLanguage")), QStringLiteral("es"));

    manager.setLanguage(AppLanguage::System);
    EXPECT_EQ(loc("Por defecto del sistema"), QStringLiteral("Por defecto del sistema"));
    // No refresh is called after this change: while the choice is "system", the lookup asks the
    // device again for the next text.
    device.set("en_US", "en_US.UTF-8");
    EXPECT_EQ(loc("Por defecto del sistema"), QStringLiteral("System default"));
}

TEST_F(LocalizationManagerTest, NextStartKeepsTheChoiceAndAStoredFalseAlsoPreventsTheReset)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    restart().setLanguage(AppLanguage::English);
    // Choosing a language also set the flag, and that is what keeps this start from resetting to
    // "system".
    EXPECT_EQ(restart().selectedLanguage(), QStringLiteral("en"));
    EXPECT_EQ(language.currentLocaleIdentifier(), QStringLiteral("en"));

    // Only the presence of the flag matters: a stored false protects the choice just as true does,
    // and removing the key brings the reset back.
    PreferenceSuite::standard().setValue(QStringLiteral("hasUserCustomizedLanguage"), false);
    EXPECT_EQ(restart().selectedLanguage(), QStringLiteral("en"));
    PreferenceSuite::standard().remove(QStringLiteral("hasUserCustomizedLanguage"));
    EXPECT_EQ(restart().selectedLanguage(), QStringLiteral("system"));
}

TEST_F(LocalizationManagerTest, ActivationFollowsTheDeviceOnlyWhileTheChoiceIsSystem)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    auto& manager = restart();
    manager.setLanguage(AppLanguage::Spanish);
    device.set("en_US", "en_US.UTF-8");
    QSignalSpy changed(&manager, &LocalizationManager::languageChanged);
    // The device now prefers English, but an explicit choice of Spanish outranks it, so nothing is
    // announced.
    manager.refreshFromSystemIfNeeded();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(manager.currentLocaleIdentifier(), QStringLiteral("es"));

    // Puts the device back to Spanish before "system" is chosen, so that the later switch to
    // English is a real change of the effective language.
    device.set("es_MX", "es_MX.UTF-8");
    manager.setLanguage(AppLanguage::System);
    // Drops whatever the two calls above emitted, leaving only the refresh to be counted.
    changed.clear();
    device.set("en_US", "en_US.UTF-8");
    const int reloads = widgets.reloadRequestCount();
    manager.refreshFromSystemIfNeeded();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager.currentLocaleIdentifier(), QStringLiteral("en"));
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("appEffectiveLanguage")), QStringLiteral("en"));
    EXPECT_EQ(widgets.reloadRequestCount(), reloads + 1);
    // The device is unchanged since the last refresh, so a second one must neither announce a
    // change nor reload the widgets.
    manager.refreshFromSystemIfNeeded();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(widgets.reloadRequestCount(), reloads + 1);
}

TEST_F(LocalizationManagerTest, WidgetProcessReadsTheAppsChoiceAndWritesNothing)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    restart().setLanguage(AppLanguage::English);
    // The widget's own standard suite never saw a choice.
    PreferenceSuite::standard().remove(QStringLiteral("hasUserCustomizedLanguage"));
    // With both keys gone, the only place left to learn the choice from is the app group.
    PreferenceSuite::standard().remove(QStringLiteral("appSelectedLanguage"));
    // The widget's services install a read-only lookup.
    AppSettings widgetSettings;
    // The second argument makes the lookup read the app group's copy and leave the stored choice
    // alone.
    const auto widgetTexts = std::make_shared<TextLookup>(widgetSettings, true);
    TextLookup::install(widgetTexts);
    // Runs however the test ends, so that a failure cannot leave the widget's lookup answering for
    // later tests.
    const auto uninstall = qScopeGuard([&] { TextLookup::uninstall(*widgetTexts); });
    LocalizationManager manager(*widgetTexts, widgetSettings);
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("appSelectedLanguage")), QStringLiteral("en"));
    // The first-start reset must not happen here: building the manager leaves the standard suite
    // without a choice.
    EXPECT_FALSE(PreferenceSuite::standard().contains(QStringLiteral("appSelectedLanguage")));
    EXPECT_EQ(manager.effectiveLanguageCode(), QStringLiteral("en"));
    EXPECT_EQ(loc("Por defecto del sistema"), QStringLiteral("System default"));
    manager.setLanguage(AppLanguage::Spanish);
    // The Spanish choice made in the widget process has not reached the app group, which still
    // holds the app's English.
    EXPECT_EQ(PreferenceSuite::appGroup().stringValue(QStringLiteral("appSelectedLanguage")), QStringLiteral("en"));
}

TEST_F(LocalizationManagerTest, AnUnknownStoredChoiceFallsBackToTheKeys)
{
    DeviceLanguages device("en_US", "en_US.UTF-8");
    // The flag is needed to get past the first-start reset, which would otherwise replace "fr"
    // with "system".
    PreferenceSuite::standard().setValue(QStringLiteral("hasUserCustomizedLanguage"), true);
    PreferenceSuite::standard().setValue(QStringLiteral("appSelectedLanguage"), QStringLiteral("fr"));
    auto& manager = restart();
    // The raw code is passed on as it is stored, while the enumeration, which has no French,
    // reports System.
    EXPECT_EQ(manager.effectiveLanguageCode(), QStringLiteral("fr"));
    EXPECT_EQ(manager.currentAppLanguage(), AppLanguage::System);
    // There is no table for French, so the key itself is shown, although the device prefers
    // English.
    EXPECT_EQ(loc("Por defecto del sistema"), QStringLiteral("Por defecto del sistema"));
}

// The lookup keeps the stored choice between writes: every way it is written, or the suite
// reopened, shows at the next text.
TEST_F(LocalizationManagerTest, TextsFollowEveryWriteOfTheChoice)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    // A second settings object over the same preferences: a choice written through it has to reach
    // the lookup that belongs to the fixture.
    AppSettings settings;
    restart();
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Guardar"));
    PreferenceSuite::standard().setValue(QStringLiteral("appSelectedLanguage"), QStringLiteral("en"));
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Save"));
    settings.setAppSelectedLanguage(QStringLiteral("es"));
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Guardar"));
    // A deferred write must show at the next text too, not just once it has been carried out.
    PreferenceSuite::standard().setValuesDeferred({ { QStringLiteral("appSelectedLanguage"), QStringLiteral("en") } });
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Save"));
    PreferenceSuite::standard().remove(QStringLiteral("appSelectedLanguage"));
    // A removed key reads as "system", so from here on the device decides.
    EXPECT_EQ(TextLookup::installed()->selectedLanguage(), QStringLiteral("system"));
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Guardar"));
    {
        // Overrides the device for this block only; when it ends, the Spanish device set at the
        // top applies again.
        DeviceLanguages english("en_US", "en_US.UTF-8");
        EXPECT_EQ(loc("Guardar"), QStringLiteral("Save"));
    }
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Guardar"));
    // A reopened suite (another home) is read afresh.
    PreferenceSuite::standard().setValue(QStringLiteral("appSelectedLanguage"), QStringLiteral("en"));
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Save"));
    {
        // Moves the preferences to another home, where the English choice stored above does not
        // exist and Spanish is written instead. A value remembered from the first home would still
        // give "Save".
        testing_support::TempHome other;
        PreferenceSuite::standard().setValue(QStringLiteral("appSelectedLanguage"), QStringLiteral("es"));
        EXPECT_EQ(loc("Guardar"), QStringLiteral("Guardar"));
    }
}

// loc() reads the lookup installed last; uninstalled, the one before it answers again, and a
// program that installed none stops, naming the service.
TEST_F(LocalizationManagerTest, TextsAreLookedUpInTheLookupInstalledLast)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    restart().setLanguage(AppLanguage::Spanish);
    // Held so that it can be compared with what is installed once the widget's lookup is gone.
    const std::shared_ptr<TextLookup> before = TextLookup::installed();
    // A widget process's lookup reads the app group's copy of the choice.
    PreferenceSuite::appGroup().setValue(QStringLiteral("appSelectedLanguage"), QStringLiteral("en"));
    AppSettings widgetSettings;
    const auto widgetTexts = std::make_shared<TextLookup>(widgetSettings, true);
    TextLookup::install(widgetTexts);
    EXPECT_EQ(TextLookup::installed(), widgetTexts);
    // The standard suite says Spanish and the app group says English, so "Save" proves which
    // lookup answered.
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Save"));
    TextLookup::uninstall(*widgetTexts);
    EXPECT_EQ(TextLookup::installed(), before);
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Guardar"));

    // In this style googletest starts the test program afresh for the child, which is the
    // dependable way when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child removes one lookup after another until none is left to return, and must then stop
    // with the message below. The parent's lookups are untouched, since the loop runs only in the
    // child.
    EXPECT_DEATH(
        {
            for (;;)
                TextLookup::uninstall(*TextLookup::installed());
        },
        "Service \"texts\" was asked for but this program did not build it");
}

// A lookup that ends leaves nothing connected to the settings it read.
TEST_F(LocalizationManagerTest, ALookupGoneLeavesNoCallbackOnItsSettings)
{
    // Suites in files of their own keep this test's settings apart from those the fixture's lookup
    // listens to.
    PreferenceSuite standard(home.path() + QStringLiteral("/standard.plist"));
    PreferenceSuite group(home.path() + QStringLiteral("/group.plist"));
    AppSettings settings(standard, &group);
    // Clears any connection the settings made while being built, so that whatever is found later
    // can only come from the lookup.
    QObject::disconnect(&settings, &AppSettings::changed, nullptr, nullptr);
    {
        // The choice is read once inside the block, so that a connection made only at the first
        // read would exist as well.
        TextLookup lookup(settings);
        (void)lookup.selectedLanguage();
    }
    // QObject::disconnect() returns false when it found nothing to disconnect, which is the proof
    // that the lookup took its connection with it.
    EXPECT_FALSE(QObject::disconnect(&settings, &AppSettings::changed, nullptr, nullptr));
    // A change after the lookup's end must reach nobody; a callback left behind would run on a
    // destroyed object.
    settings.setAppSelectedLanguage(QStringLiteral("en"));
}

TEST(AppLanguageTest, RawValuesAndCases)
{
    // The order is part of the check, since the two lists are compared element by element.
    EXPECT_EQ(AppLanguages::allCases(), (QList<AppLanguage> { AppLanguage::System, AppLanguage::Spanish, AppLanguage::English }));
    EXPECT_EQ(AppLanguages::fromRawValue(QStringLiteral("en")), AppLanguage::English);
    // Raw values are case-sensitive, so "EN" is as unknown as "fr".
    EXPECT_EQ(AppLanguages::fromRawValue(QStringLiteral("EN")), std::nullopt);
    EXPECT_EQ(AppLanguages::fromRawValue(QStringLiteral("fr")), std::nullopt);
    // A language is shown under its own name, not translated into the current one.
    EXPECT_EQ(AppLanguages::displayName(AppLanguage::Spanish), QStringLiteral("Español"));
}

TEST(MonthCapitalisationTest, SpanishMonthNamesAndAbbreviations)
{
    // Only whole words count, so "mayor" is left alone although it begins with "mayo", and only
    // the first letter changes, so "eNERO" becomes "ENERO". The match goes by spelling and not by
    // meaning: the "mar" of "el mar" is capitalised too. A dash ends a word just as a space does.
    const QList<std::pair<QString, QString>> cases = {
        { "5 de enero de 2025", "5 de Enero de 2025" },
        { "ene. 2025", "Ene. 2025" },
        { "sept. 2025", "Sept. 2025" },
        { "septiembre", "Septiembre" },
        { "mayor", "mayor" },
        { "ENERO", "ENERO" },
        { "eNERO", "ENERO" },
        { "el mar", "el Mar" },
        { "1 mar–30 abr", "1 Mar–30 Abr" },
        { "", "" },
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(capitalizingFirstLetterOfMonths(input), expected) << input.toStdString();
}

TEST_F(LocalizationManagerTest, DatesUseTheAppLanguageWithCapitalisedMonths)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    testing_support::PinnedClock clock;
    auto& manager = restart();
    // 2025-01-05 12:00 in Mexico City.
    const Date date = Date::fromTimeIntervalSince1970(1736100000.0);
    manager.setLanguage(AppLanguage::Spanish);
    // ICU writes Spanish months in lower case, "5 ene 2025"; the capital is added afterwards, and
    // words such as "de" in the long form stay as they are.
    EXPECT_EQ(formattedCapitalizedMonth(date), QStringLiteral("5 Ene 2025"));
    EXPECT_EQ(formattedCapitalizedMonth(date, DateTextStyle::Long), QStringLiteral("5 de Enero de 2025"));
    manager.setLanguage(AppLanguage::English);
    // English has its capitals already; what changes is the order, with the month first.
    EXPECT_EQ(formattedCapitalizedMonth(date), QStringLiteral("Jan 5, 2025"));
    EXPECT_EQ(formattedCapitalizedMonth(date, DateTextStyle::Long), QStringLiteral("January 5, 2025"));
}

// The date texts keep one formatter per thread for each language, pattern or styles, and zone:
// a second date of the same kind builds none, and a change of language or zone writes the date
// as that language and zone do.
TEST_F(LocalizationManagerTest, DateFormattersAreBuiltOncePerThreadAndFollowLanguageAndZone)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    testing_support::PinnedClock clock(Date::fromTimeIntervalSince1970(1736100000.0), QStringLiteral("America/Mexico_City"));
    auto& manager = restart();
    // 2025-01-05 23:30 UTC: the 5th in Mexico City, the 6th in Madrid.
    const Date late = Date::fromTimeIntervalSince1970(1736119800.0);
    const Date later = late.addingTimeInterval(86400);
    // This locale is handed to formatDates() directly, so the day and month texts stay Spanish in
    // the English cases and follow only the zone.
    const icu::Locale spanish("es_MX");
    const icu::UnicodeString dayMonth(u"d MMMM");
    struct Case {
        AppLanguage language;
        const char* zone;
        QString medium;
        QString shortTime;
        QStringList dayMonths;
    };
    // The same instant is 17:30 on the 5th in Mexico City and 00:30 on the 6th in Madrid, so both
    // the day and the hour show which zone was used. The last case repeats the first, to come back
    // to formatters that were built earlier.
    const Case cases[] = {
        { AppLanguage::Spanish, "America/Mexico_City", QStringLiteral("5 ene 2025"), QStringLiteral("5/1/25, 17:30"),
            { QStringLiteral("5 enero"), QStringLiteral("6 enero") } },
        { AppLanguage::English, "America/Mexico_City", QStringLiteral("Jan 5, 2025"), QStringLiteral("1/5/25, 5:30 PM"),
            { QStringLiteral("5 enero"), QStringLiteral("6 enero") } },
        { AppLanguage::English, "Europe/Madrid", QStringLiteral("Jan 6, 2025"), QStringLiteral("1/6/25, 12:30 AM"),
            { QStringLiteral("6 enero"), QStringLiteral("7 enero") } },
        { AppLanguage::Spanish, "America/Mexico_City", QStringLiteral("5 ene 2025"), QStringLiteral("5/1/25, 17:30"),
            { QStringLiteral("5 enero"), QStringLiteral("6 enero") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        manager.setLanguage(c.language);
        Clock::pinTimeZone(QString::fromLatin1(c.zone));
        // The counter is kept per thread, so the work of other threads cannot disturb the
        // comparison.
        const int before = dateFormattersBuiltOnThisThread();
        // Called before the count is taken, so that the formatter this text needs is built by then
        // and the loop below can expect no new one.
        EXPECT_FALSE(NotificationManager::dueDayText(late).isEmpty());
        EXPECT_EQ(formattedDate(late, DateTextStyle::Abbreviated), c.medium);
        // ICU may put a narrow no-break space (U+202F) before AM and PM; it is turned into a plain
        // one so that the expected text can be typed normally.
        EXPECT_EQ(formattedDate(late, DateTextStyle::Numeric, TimeTextStyle::Shortened).replace(QChar(0x202f), QLatin1Char(' ')), c.shortTime);
        // Two dates in one call come back in the order given, the later one a day after the first.
        EXPECT_EQ(formatDates({ late, later }, dayMonth, spanish), c.dayMonths);
        // The same kinds again, on this thread: nothing more is built.
        const int built = dateFormattersBuiltOnThisThread();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(formattedDate(later, DateTextStyle::Abbreviated).isEmpty());
            // This call passes the later date alone, so its single result equals the last of the
            // expected pair.
            EXPECT_EQ(formatDates({ later }, dayMonth, spanish).constFirst(), c.dayMonths.constLast());
            EXPECT_FALSE(NotificationManager::dueDayText(late).isEmpty());
        }
        EXPECT_EQ(dateFormattersBuiltOnThisThread(), built);
        // Back to a language and zone used before: their formatters are still kept.
        if (&c == &cases[3]) {
            EXPECT_EQ(built, before);
        }
    }
    // Another thread builds its own and writes the same.
    QString fromWorker;
    int builtThere = 0;
    // Two dates of one kind on a fresh thread must cost one build: none is borrowed from the main
    // thread, and the second date reuses the first one's. The count is read inside the thread
    // because it belongs to it.
    std::thread worker([&] {
        fromWorker = formattedDate(late, DateTextStyle::Abbreviated);
        formattedDate(later, DateTextStyle::Abbreviated);
        builtThere = dateFormattersBuiltOnThisThread();
    });
    worker.join();
    // The loop ended with the last case, so its language and zone are the ones the worker sees.
    EXPECT_EQ(fromWorker, cases[3].medium);
    EXPECT_EQ(builtThere, 1);
}

} // namespace

namespace {

TEST_F(LocalizationManagerTest, RecordTextsHaveEnglishEntries)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    auto& manager = restart();
    manager.setLanguage(AppLanguage::English);
    // The name is looked up when asked for, not stored in the value, so the same type gives
    // Spanish again after the switch below.
    EXPECT_EQ(AccountType(AccountType::credit).localizedName(), QStringLiteral("Credit Card"));
    EXPECT_EQ(RecurrenceFrequency(RecurrenceFrequency::quarterly).localizedName(), QStringLiteral("Quarterly"));
    // The placeholders must come through the translation unchanged, or filling in the number and
    // the unit would fail.
    EXPECT_EQ(loc("Cada %d %@"), QStringLiteral("Every %d %@"));
    manager.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(AccountType(AccountType::credit).localizedName(), QStringLiteral("Tarjeta de Crédito"));
}

} // namespace

namespace {

TEST_F(LocalizationManagerTest, OtherThreadsUseTheAppliedLanguage)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    restart().setLanguage(AppLanguage::English);
    QString fromWorker;
    // The worker does nothing to set a language of its own; joining it before the check makes
    // reading the shared string sound.
    std::thread worker([&] { fromWorker = loc("Por defecto del sistema"); });
    worker.join();
    EXPECT_EQ(fromWorker, QStringLiteral("System default"));
}

} // namespace

namespace {

// QCoreApplication::translate() returns the source text when no installed translator has it, so
// "Cancel" means either English or no catalog.
QString qtCancelText()
{
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

// Uses another context, that of the Qt Quick dialog, because finding one context says nothing
// about the other.
QString quickDialogNameLabel()
{
    return QCoreApplication::translate("FileDialog", "File name");
}

} // namespace

// Qt's own texts (its button texts, the Qt Quick file dialog's labels) and its default locale
// follow the app language from Qt's catalogs, switching with it; without the catalogs Qt keeps
// its English texts and the app goes on in its own.
TEST_F(LocalizationManagerTest, QtTextsFollowTheAppLanguage)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    auto& manager = restart();
    manager.setLanguage(AppLanguage::Spanish);
    // Cleared first, so that the attribute found set below must have been set by
    // installQtTranslations().
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    manager.installQtTranslations();
    // The desktop's own dialogs would follow the system's language: Qt's are shown.
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    EXPECT_EQ(qtCancelText(), QStringLiteral("Cancelar"));
    EXPECT_EQ(quickDialogNameLabel(), QStringLiteral("Nombre de archivo"));
    // The default locale has to switch as well, since QLocale() is what formats numbers and dates
    // where none is named.
    EXPECT_EQ(QLocale().name(), QStringLiteral("es_MX"));

    manager.setLanguage(AppLanguage::English);
    EXPECT_EQ(qtCancelText(), QStringLiteral("Cancel"));
    EXPECT_EQ(quickDialogNameLabel(), QStringLiteral("File name"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_US"));
    EXPECT_EQ(manager.qtLocaleName(), QStringLiteral("en_US"));

    // Going back to Spanish shows that the catalogs can be loaded again after English was in use.
    manager.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(qtCancelText(), QStringLiteral("Cancelar"));

    // An empty folder stands for a system without Qt's catalogs. The Spanish strings loaded before
    // must go, while the app's own texts carry on in Spanish.
    QTemporaryDir noCatalogs;
    manager.installQtTranslations(noCatalogs.path());
    EXPECT_EQ(qtCancelText(), QStringLiteral("Cancel"));
    EXPECT_EQ(loc("Guardar"), QStringLiteral("Guardar"));
    // Switching away and back must keep to the folder given last; a return to the default one
    // would bring "Cancelar" back.
    manager.setLanguage(AppLanguage::English);
    manager.setLanguage(AppLanguage::Spanish);
    EXPECT_EQ(qtCancelText(), QStringLiteral("Cancel"));

    // An empty path leaves the Qt Quick dialog's label in English as well.
    manager.installQtTranslations(QString());
    EXPECT_EQ(quickDialogNameLabel(), QStringLiteral("File name"));
}

// Qt's file dialogs name files in the Spanish of the Americas: "archivo", never Spain's
// "fichero" that Qt's own catalog uses.
TEST_F(LocalizationManagerTest, TheFileDialogsSayArchivo)
{
    DeviceLanguages device("es_MX", "es_MX.UTF-8");
    auto& manager = restart();
    manager.setLanguage(AppLanguage::Spanish);
    manager.installQtTranslations();
    // Context and source must match Qt's own strings to the letter, with the ampersands and line
    // breaks, or translate() finds nothing and hands the source back.
    const std::pair<const char*, const char*> texts[] {
        { "QFileDialog", "All Files (*)" },
        { "QFileDialog", "File &name:" },
        { "QFileDialog", "Files of type:" },
        { "QFileDialog", "%1 already exists.\nDo you want to replace it?" },
        { "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given." },
        { "QFileSystemModel", "Invalid filename" },
    };
    for (const auto& [context, source] : texts) {
        SCOPED_TRACE(source);
        const QString shown = QCoreApplication::translate(context, source);
        // Checked first, because an untranslated English text has no "fichero" in it and would
        // pass the next check for the wrong reason.
        EXPECT_NE(shown, QString::fromUtf8(source)) << "left in English";
        // The first letter is left out of both searches, so a shortcut ampersand placed right
        // after it, as in "A&rchivo", does not hide the word.
        EXPECT_FALSE(shown.contains(QStringLiteral("ichero"), Qt::CaseInsensitive)) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("rchivo"), Qt::CaseInsensitive)) << shown.toStdString();
    }
}
