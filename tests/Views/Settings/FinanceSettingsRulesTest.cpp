/*
 * Checks the rules behind the settings screens without loading a screen: catalogue search and
 * tabs, the theme migration, the repair of a stored endpoint, row texts, and the mail and store
 * links. Many tests walk a table of inputs and expected results through one function, and where an
 * absent preference differs from an empty one, a null C string stands for the absent one. Tests
 * that write preferences do so under a temporary home.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <QUrlQuery>

#include "Assistant/Cloud/GeminiService.h"
#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Support/TestLanguage.h"
#include "Support/TestEnvironment.h"
#include "UI/ThemeColorPresets.h"
#include "Views/Settings/FinanceSettingsRules.h"
#include "Views/Settings/ThemeCatalogModel.h"

namespace {

using namespace FinanceSettingsRules;

// Reads the colour of each row by its map key and keeps the row order, so comparing two lists also
// compares the order. A row without the key would show up as an empty string instead of being
// skipped.
QStringList names(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows)
        out.append(row.toMap().value(QStringLiteral("hex")).toString());
    return out;
}

TEST(ThemeCatalogSearch, FindsNamesIgnoringCaseAccentsAndSurroundingBlanks)
{
    using namespace ThemeColorPresets;
    struct Case {
        const char* search;
        bool device;
        QStringList hexes;
    };
    // Only the empty string means "no filter" and lists the full table. Blanks alone give no rows,
    // although blanks around a word are dropped. A name found in two rows returns both: "cielo"
    // gives #1E2433, the first device row, and then #A0B7CC.
    const Case cases[] = {
        { "", false, { "#34C759", "#007AFF", "#AF52DE", "#FF62A5", "#FF9500", "#FFD60A", "#FF3B30" } },
        { "   ", false, {} },
        { " \n", true, {} },
        { "  verde ", false, { "#34C759" } },
        { "ROJO", false, { "#FF3B30" } },
        { "pacifico", true, { "#2E4756" } },
        { "COSMICO", true, { "#6B538C" } },
        { "cielo", true, { "#1E2433", "#A0B7CC" } },
        // The device model is not searched, nor the hex.
        { "iPhone", true, {} },
        { "iPhone 17", true, {} },
        { "#34C759", false, {} },
    };
    for (const Case& c : cases) {
        const QString search = QString::fromUtf8(c.search);
        // The filter and the conversion to rows run together, so what is compared is the list a
        // catalogue would show for this search.
        const QStringList found = c.device ? names(ThemeCatalogModel::rows(filtered(iPhoneColorPresets(), search), {}))
                                           : names(ThemeCatalogModel::rows(filtered(standardColorPresets(), search), {}));
        EXPECT_EQ(found, c.hexes) << "\"" << c.search << "\"";
    }
}

TEST(ThemeCatalogSearch, FindsATranslatedNameAndStillTheSpanishOne)
{
    testing_support::TestLanguage appLanguage;
    testing_support::TempHome home;
    // The language object was built before the temporary home, so it is reloaded now that the home
    // is in place.
    appLanguage.reloadFromPreferences();
    appLanguage.setLanguage(AppLanguage::English);
    // Filters anew at each call, so the result depends on the language in force at that moment and
    // not on the one when the lambda was made.
    const auto found = [](const char* search) {
        return names(ThemeCatalogModel::rows(ThemeColorPresets::filtered(ThemeColorPresets::standardColorPresets(), QString::fromUtf8(search)), {}));
    };
    EXPECT_EQ(found("green"), QStringList { QStringLiteral("#34C759") });
    EXPECT_EQ(found("Verde"), QStringList { QStringLiteral("#34C759") });
    // The search covers the current language plus Spanish, not every translation: once the
    // language is Spanish again, "green" matches nothing.
    appLanguage.setLanguage(AppLanguage::Spanish);
    EXPECT_TRUE(found("green").isEmpty());
}

TEST(ThemeCatalogModelTest, OpensOnTheTableOfTheColourAndMarksItExactly)
{
    struct Case {
        const char* hex;
        int tab;
        int selectedIndex;
    };
    // Tab 1 is the device table and tab 0 the standard one; the index counts within the tab's
    // table. A text that matches neither table falls back to tab 0 with index -1, so the fallback
    // can be told from #34C759, which gives tab 0 and index 0.
    const Case cases[] = {
        { "#1e2433", 1, 0 }, // lower-case digits still match
        { "#34C759", 0, 0 },
        { "1E2433", 0, -1 }, // without "#": nothing, the standard table
        { "#FFF", 0, -1 },
        { "#123456", 0, -1 },
    };
    for (const Case& c : cases) {
        // A new model for each case, so that no earlier colour can influence which tab the next
        // one opens on.
        ThemeCatalogModel model;
        model.setSelectedHex(QString::fromLatin1(c.hex));
        EXPECT_EQ(model.selectedTab(), c.tab) << c.hex;
        EXPECT_EQ(model.selectedIndex(), c.selectedIndex) << c.hex;
    }

    // The opening table stays once chosen; a later pick and a search keep it.
    ThemeCatalogModel model;
    model.setSelectedHex(QStringLiteral("#1E2433"));
    model.setSelectedTab(0);
    model.setSelectedHex(QStringLiteral("#6B538C"));
    EXPECT_EQ(model.selectedTab(), 0);
    EXPECT_EQ(model.selectedIndex(), -1) << "the device colour is not in the standard table";
    model.setSelectedTab(1);
    model.setSearchText(QStringLiteral("cosmico"));
    ASSERT_EQ(model.presets().size(), 1);
    // The index counts in the filtered rows. #6B538C is the only hit for "cosmico", so it stands
    // at 0 here, although the first row of the full device table is #1E2433.
    EXPECT_EQ(model.selectedIndex(), 0);
}

// The order of the members matters: the temporary home must be in place when the settings are
// built and must outlast them.
class SettingsPreferences : public ::testing::Test {
protected:
    testing_support::TempHome home;
    AppSettings settings;
};

TEST_F(SettingsPreferences, ThemeMigrationRunsUntilTheFlagReadsExactlyTrue)
{
    struct Case {
        const char* flag; // null: absent
        const char* colour; // null: absent
        const char* expectedColour;
    };
    // Without the flag, a missing colour and #FF9F0A both become #34C759, while #0A84FF is kept.
    // The flag is compared as exact text, so "True" and "1" count as not migrated and #FF9F0A is
    // replaced again; with "true" the same colour stays.
    const Case cases[] = {
        { nullptr, nullptr, "#34C759" },
        { nullptr, "#FF9F0A", "#34C759" },
        { nullptr, "#0A84FF", "#0A84FF" },
        { "true", "#FF9F0A", "#FF9F0A" },
        { "True", "#FF9F0A", "#34C759" },
        { "1", "#FF9F0A", "#34C759" },
    };
    for (const Case& c : cases) {
        // An invalid QVariant leaves the key absent, which also clears what the previous case
        // stored.
        settings.setValue(AppSettings::Key::hasMigratedDefaultToGreen, c.flag ? QVariant(QString::fromLatin1(c.flag)) : QVariant());
        settings.setValue(AppSettings::Key::appThemeColor, c.colour ? QVariant(QString::fromLatin1(c.colour)) : QVariant());
        ThemeColorPresets::migrateDefaultThemeColor(settings);
        // Compares the stored text instead of the typed getter, since a getter may put a default
        // in place of an absent key.
        EXPECT_EQ(settings.storedText(AppSettings::Key::appThemeColor), QString::fromLatin1(c.expectedColour))
            << (c.flag ? c.flag : "(no flag)") << " / " << (c.colour ? c.colour : "(no colour)");
        // The flag ends as exactly "true" even where it held "True" or "1", so a further call
        // would leave the colour alone, as in the fourth case.
        EXPECT_EQ(settings.storedText(AppSettings::Key::hasMigratedDefaultToGreen), QStringLiteral("true"));
    }
}

TEST_F(SettingsPreferences, EndpointRepairWritesTheBuiltInAddressOnlyOverABlankOrRetiredOne)
{
    // The first value is the address that the repair writes, the last the retired host it looks
    // for in the stored one.
    const GeminiService::Deployment deployment { QStringLiteral("https://proxy.example.net"), {}, QStringLiteral("old-gateway.example.com") };
    struct Case {
        const char* stored; // null: absent
        const char* expected; // null: still absent
        bool writes;
    };
    // An absent key stays absent, while empty or blank text is replaced. The retired host is
    // recognised with http or https, with a path behind it and as the parent of a subdomain such
    // as "a.". Letter case counts, so the address in capitals is kept like any other address.
    const Case cases[] = {
        { nullptr, nullptr, false },
        { "", "https://proxy.example.net", true },
        { "  \n", "https://proxy.example.net", true },
        { "https://old-gateway.example.com/v1", "https://proxy.example.net", true },
        { "http://a.old-gateway.example.com", "https://proxy.example.net", true },
        { "https://OLD-GATEWAY.example.com", "https://OLD-GATEWAY.example.com", false },
        { "https://mine.example.org", "https://mine.example.org", false },
        { "https://proxy.example.net", "https://proxy.example.net", false },
    };
    for (const Case& c : cases) {
        settings.setValue(AppSettings::Key::geminiWorkerEndpoint, c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant());
        // The result tells whether something was written, not whether the address is usable: the
        // last case already holds the built-in address and returns false.
        EXPECT_EQ(GeminiService::repairStoredEndpoint(settings, deployment), c.writes) << (c.stored ? c.stored : "(absent)");
        const auto stored = settings.storedText(AppSettings::Key::geminiWorkerEndpoint);
        // The stored text is an optional, which keeps an absent key apart from an empty one.
        if (c.expected)
            EXPECT_EQ(stored, QString::fromLatin1(c.expected)) << (c.stored ? c.stored : "(absent)");
        else
            EXPECT_FALSE(stored.has_value());
    }
}

TEST(SettingsRowTexts, CurrencyLanguageAndInputMethod)
{
    EXPECT_EQ(currencyRowText(true, QStringLiteral("MXN")), QStringLiteral("Automática (MXN)"));
    EXPECT_EQ(currencyRowText(false, QStringLiteral("MXN")), QStringLiteral("MXN"));
    EXPECT_EQ(currencyRowText(false, QStringLiteral("eur")), QStringLiteral("eur")) << "shown as stored";

    // With the system choice, the second argument picks the name in brackets: "en" gives English,
    // while "es" and "fr" both give Español. With an explicit choice it has no effect: Spanish
    // with "en" is still Español.
    EXPECT_EQ(languageDisplayText(AppLanguage::System, QStringLiteral("en")), QStringLiteral("Por defecto (English)"));
    EXPECT_EQ(languageDisplayText(AppLanguage::System, QStringLiteral("es")), QStringLiteral("Por defecto (Español)"));
    EXPECT_EQ(languageDisplayText(AppLanguage::System, QStringLiteral("fr")), QStringLiteral("Por defecto (Español)"));
    EXPECT_EQ(languageDisplayText(AppLanguage::English, QStringLiteral("en")), QStringLiteral("English"));
    EXPECT_EQ(languageDisplayText(AppLanguage::Spanish, QStringLiteral("en")), QStringLiteral("Español"));

    struct Mode {
        const char* stored;
        const char* text;
        const char* symbol;
    };
    // Only the exact text "keyboard" selects the keyboard. A capital letter, an empty text or an
    // unknown word falls back to the microphone, in the text and the symbol alike, so a row does
    // not pair the name of one with the icon of the other.
    const Mode modes[] = {
        { "keyboard", "Teclado", "keyboard.fill" },
        { "mic", "Micrófono", "mic.fill" },
        { "Keyboard", "Micrófono", "mic.fill" },
        { "", "Micrófono", "mic.fill" },
        { "voice", "Micrófono", "mic.fill" },
    };
    for (const Mode& m : modes) {
        EXPECT_EQ(inputModeText(QString::fromLatin1(m.stored)), QString::fromUtf8(m.text)) << m.stored;
        EXPECT_EQ(inputModeSymbol(QString::fromLatin1(m.stored)), QString::fromLatin1(m.symbol)) << m.stored;
    }
}

TEST(SettingsMail, BodyLinesAndMissingVersionValues)
{
    MailDiagnostics d { QStringLiteral("2.3"), QStringLiteral("45"), QStringLiteral("x86_64"), QStringLiteral("debian"), QStringLiteral("12") };
    const QString body = makeMailBody(d);
    const QStringList lines = body.split(QLatin1Char('\n'));
    // Eleven lines mean ten line breaks and none at the end, since a final one would add a
    // twelfth, empty line. The check is fatal because the indexes below go up to 10.
    ASSERT_EQ(lines.size(), 11);
    const QString separator(36, QLatin1Char('-'));
    EXPECT_EQ(lines[0], QStringLiteral("Hola equipo de Cofrelo,"));
    EXPECT_TRUE(lines[1].isEmpty() && lines[3].isEmpty() && lines[4].isEmpty());
    EXPECT_EQ(lines[5], separator);
    EXPECT_EQ(lines[6], QStringLiteral("Información de diagnóstico:"));
    EXPECT_EQ(lines[7], QStringLiteral("\u2022 App: Cofrelo"));
    EXPECT_EQ(lines[8], QStringLiteral("\u2022 Versión: 2.3 (45)"));
    EXPECT_EQ(lines[9], QStringLiteral("\u2022 Dispositivo: x86_64 (debian 12)"));
    EXPECT_EQ(lines[10], separator);
    EXPECT_FALSE(body.endsWith(QLatin1Char('\n')));

    // Version and build are optional, and each has its own fallback: 1.0 for the version and 1 for
    // the build.
    d.shortVersion.reset();
    d.buildNumber.reset();
    EXPECT_EQ(makeMailBody(d).split(QLatin1Char('\n'))[8], QStringLiteral("\u2022 Versión: 1.0 (1)"));
    EXPECT_EQ(versionText(std::nullopt), QStringLiteral("1.0"));

    // This system's own names, never a phone platform's.
    const MailDiagnostics here = MailDiagnostics::current();
    // These values depend on the machine that runs the test, so only what holds on each of them is
    // checked, not an exact text.
    EXPECT_FALSE(here.deviceModel.isEmpty());
    EXPECT_FALSE(makeMailBody(here).contains(QStringLiteral("(iOS ")));
}

TEST(SettingsMail, TheMailLinkKeepsDelimitersInsideItsValues)
{
    // The characters here have a meaning in a link: & and = divide the query, # starts a fragment,
    // % starts an escape and ? opens the query.
    const QString subject = QStringLiteral("Cofrelo - Ideas & bugs = 100% + ¿qué? #1");
    // Put into the link unencoded, "&cc=" would end the body and begin a third query item.
    // Encoded, it comes back as part of the body, with the line breaks around it.
    const QString body = QStringLiteral("Línea 1\n&cc=otro@example.com\n• fin");
    const QUrl url = mailtoUrl(QStringLiteral("reports@example.org"), subject, body);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("reports@example.org"));
    EXPECT_TRUE(url.fragment().isEmpty()) << "a # in the subject starts no fragment";
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 2) << "an & in the text adds no header";
    EXPECT_EQ(items[0].first, QStringLiteral("subject"));
    EXPECT_EQ(items[0].second, subject);
    EXPECT_EQ(items[1].first, QStringLiteral("body"));
    EXPECT_EQ(items[1].second, body);
    // The round trip above would also pass with a bare +, because QUrlQuery leaves that sign as it
    // is. The encoded bytes are therefore pinned too: a blank is %20 and + is %2B.
    const QByteArray encoded = url.toEncoded();
    EXPECT_TRUE(encoded.contains("Ideas%20%26%20bugs%20%3D%20100%25%20%2B%20")) << encoded.constData();
}

TEST(SettingsMail, StoreLinkOnlyWhenConfigured)
{
    // The id and the host are both required; with either one empty the result is an empty URL and
    // not a half-built link. The "id" in front of the number is added by the function, so 123 is
    // passed without it.
    EXPECT_TRUE(storeReviewUrl({}, QStringLiteral("store.example.com")).isEmpty());
    EXPECT_TRUE(storeReviewUrl(QStringLiteral("123"), {}).isEmpty());
    EXPECT_EQ(storeReviewUrl(QStringLiteral("123"), QStringLiteral("store.example.com")).toString(),
        QStringLiteral("https://store.example.com/app/id123?action=write-review"));
}

} // namespace
