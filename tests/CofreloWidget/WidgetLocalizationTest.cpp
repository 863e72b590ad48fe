/*
 * Checks which language and locale the widget settles on, and how it turns a Spanish text into the
 * one it shows. Stored choices and device languages go in through AppSettings and DeviceLanguages,
 * and the code, identifier and locale derived from them are compared with a table of cases. The
 * text tests then query widgetLoc, which consults the app's own tables before the built-in English
 * one, and finally the built-in table directly.
 */
#include <gtest/gtest.h>

#include "CofreloWidget/WidgetLocalizationHelper.h"
#include "Platform/AppSettings.h"
#include "Platform/TextLookup.h"
#include "Support/DeviceLanguages.h"
#include "Support/TestEnvironment.h"

namespace {

using testing_support::DeviceLanguages;

using Key = AppSettings::Key;

} // namespace

TEST(WidgetLanguage, ChoiceThenDeviceLanguagesThenSpanish)
{
    // An empty optional leaves its key unwritten, which is a different case from storing "system".
    struct Case {
        const char* name;
        std::optional<QString> groupChoice;
        std::optional<QString> standardChoice;
        QByteArray language, lang;
        QString code;
        QString locale;
    };
    // The locale follows the resolved language, not the device's region: in the second row fr_FR
    // is passed over, en_GB gives "en", and the locale is still en_US. With no supported language
    // at all, as on the German device, the result is es with es_MX.
    const Case cases[] = {
        { "app-group en on a Spanish device", QStringLiteral("en"), std::nullopt, "es_MX", "es_MX.UTF-8", "en", "en_US" },
        { "system walks fr, en, es", QStringLiteral("system"), std::nullopt, "fr_FR:en_GB:es_MX", "fr_FR.UTF-8", "en", "en_US" },
        { "upper-case tag", QStringLiteral("system"), std::nullopt, "ES_mx", "de_DE.UTF-8", "es", "es_MX" },
        { "EN in capitals means system", QStringLiteral("EN"), std::nullopt, "es_MX", "es_MX.UTF-8", "es", "es_MX" },
        { "German device", std::nullopt, std::nullopt, "de_DE", "de_DE.UTF-8", "es", "es_MX" },
        { "standard suite when the group has none", std::nullopt, QStringLiteral("en"), "es_MX", "es_MX.UTF-8", "en", "en_US" },
        { "group wins over standard", QStringLiteral("es"), QStringLiteral("en"), "en_US", "en_US.UTF-8", "es", "es_MX" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home and new settings for each row, so that a choice written by one row cannot
        // decide a later row that expects none.
        testing_support::TempHome home;
        AppSettings settings;
        if (c.groupChoice)
            settings.setValue(Key::sharedSelectedLanguage, *c.groupChoice);
        if (c.standardChoice)
            settings.setValue(Key::appSelectedLanguage, *c.standardChoice);
        DeviceLanguages device(c.language, c.lang);
        EXPECT_EQ(widgetEffectiveLanguageCode(settings), c.code);
        EXPECT_EQ(widgetLocaleIdentifier(settings), c.locale);
        EXPECT_EQ(QString::fromLatin1(widgetLocale(settings).getName()), c.locale);
    }
}

TEST(WidgetLanguage, TextsComeFromTheBuiltInEnglishTable)
{
    testing_support::TempHome home;
    AppSettings settings;
    settings.setValue(Key::sharedSelectedLanguage, QStringLiteral("en"));
    // The keys are the Spanish texts themselves, so a key without an English entry comes back
    // unchanged, as "Texto sin entrada" does.
    const std::pair<QString, QString> cases[] = {
        { QStringLiteral("Por pagar"), QStringLiteral("Due") },
        { QStringLiteral("hoy"), QStringLiteral("hoy") },
        { QStringLiteral("Texto sin entrada"), QStringLiteral("Texto sin entrada") },
        { QStringLiteral("Dinero Disponible Actual"), QStringLiteral("Available in accounts") },
        { QStringLiteral("Balance Real Actual"), QStringLiteral("Closing projection") },
        { QString::fromUtf8("%d por confirmar \u2022 %@"), QString::fromUtf8("%d to confirm \u2022 %@") },
        { QStringLiteral("Corte liquidado"), QStringLiteral("Statement settled") },
    };
    for (const auto& [key, english] : cases) {
        // Keys our own tables leave alone, so the built-in table answers.
        ASSERT_EQ(TextLookup::tableText(QStringLiteral("en"), key), key) << key.toStdString();
        EXPECT_EQ(widgetLoc(settings, key), english) << key.toStdString();
    }

    // An entry of our own text tables wins over the built-in table.
    const QString title = QString::fromUtf8("Proyecci\u00f3n de cierre");
    // tableText returns the key when it has no entry, so this first proves that the title has one.
    ASSERT_NE(TextLookup::tableText(QStringLiteral("en"), title), title);
    EXPECT_EQ(widgetLoc(settings, title), TextLookup::tableText(QStringLiteral("en"), title));
    // The two tables must differ on this title, or the equality above could not tell which of them
    // answered.
    EXPECT_NE(widgetLoc(settings, title), *widgetBuiltInEnglish(title));

    // In Spanish the key is already the text to show.
    settings.setValue(Key::sharedSelectedLanguage, QStringLiteral("es"));
    EXPECT_EQ(widgetLoc(settings, "Sin cuentas"), QStringLiteral("Sin cuentas"));
    EXPECT_EQ(widgetLoc(settings, "Hoy"), QStringLiteral("Hoy"));
}

TEST(WidgetLanguage, TableHoldsEveryEntryOnce)
{
    // Each key once, placeholders in the same order as their English text.
    const char* const keys[] = { "Dinero Disponible", "Sin cuentas", "Cuenta 1", "Cuenta 2", "Cuenta 3", "Cuota %d/%d",
        "%d %@ pend.", "%@: 0", "Crea tus metas de ahorro en la app para ver su seguimiento aquí." };
    for (const char* key : keys) {
        const QString* english = widgetBuiltInEnglish(QString::fromUtf8(key));
        ASSERT_NE(english, nullptr) << key;
        // Collects each percent sign with the character after it, in order: "%d %@ pend." gives
        // "%d", "%@". Comparing the lists catches a translation that drops, adds or swaps a
        // placeholder.
        const auto placeholders = [](const QString& text) {
            QStringList out;
            for (qsizetype i = text.indexOf(QLatin1Char('%')); i >= 0 && i + 1 < text.size(); i = text.indexOf(QLatin1Char('%'), i + 1))
                out.append(text.mid(i, 2));
            return out;
        };
        EXPECT_EQ(placeholders(*english), placeholders(QString::fromUtf8(key))) << key;
    }
    // The direct lookup reports an absent key as null, whereas widgetLoc falls back to the key.
    EXPECT_EQ(widgetBuiltInEnglish(QStringLiteral("Balance real")), nullptr);
}
