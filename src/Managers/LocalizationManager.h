#pragma once

#include <mutex>

#include <QObject>
#include <QString>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Models/AppLanguage.h"
#include "Platform/Date.h"

// The app language and the text lookup: the Spanish text is the key. The choice lives in
// the preferences only ("appSelectedLanguage" in the standard suite, mirrored with the
// effective code into the app-group suite for the widgets). QML sees the shared instance as
// the singleton `LocalizationManager` of Cofrelo.Components (Views/Styling/LocalizationManagerQml.h).
class LocalizationManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString selectedLanguage READ selectedLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString effectiveLanguageCode READ effectiveLanguageCode NOTIFY languageChanged)
    Q_PROPERTY(QString currentLocale READ currentLocaleIdentifier NOTIFY languageChanged)
public:
    static LocalizationManager& shared();

    // Marks this process as the widget extension: it only reads the language preferences,
    // never resets or writes them, so the app's choice in the app-group suite stays intact.
    // Call before the first use of shared().
    static void setReadOnlyProcess(bool readOnly);
    static bool isReadOnlyProcess();

    // "es" or "en" from the device's languages: the first Spanish or English entry of the
    // preferred languages, else the current locale's language, else "es".
    static QString resolvedSystemLanguageCode();

    QString selectedLanguage() const;
    QString effectiveLanguageCode() const;
    AppLanguage currentAppLanguage() const;
    // Identifier of the locale dates are shown in ("es" or "en").
    QString currentLocaleIdentifier() const;
    icu::Locale currentLocale() const;

    // The text for `key` in the text tables of `languageCode` ("es", "en"); a key without an
    // entry comes back unchanged.
    static QString tableText(const QString& languageCode, const QString& key);

    // The text for `key` in the effective language; a key without an entry comes back unchanged.
    Q_INVOKABLE QString localizedString(const QString& key) const;
    // Same as localizedString, under the name screens use.
    Q_INVOKABLE QString loc(const QString& key) const { return localizedString(key); }

    // Records an explicit choice (the settings screen).
    void setLanguage(AppLanguage language);
    Q_INVOKABLE void setLanguage(const QString& rawValue);
    // Follows a change of the device language while the choice is "system" (on activation).
    Q_INVOKABLE void refreshFromSystemIfNeeded();

    // Runs the start-up steps again from the stored preferences, as a new process would.
    void reloadFromPreferences();

signals:
    // The effective language or the choice changed: screens render again.
    void languageChanged();

private:
    LocalizationManager();
    void start();
    void updateLocale();
    void setCurrentLocale(const QString& code);

    mutable std::mutex m_localeMutex;
    QString m_initialLanguage = QStringLiteral("system");
    QString m_currentLocale = QStringLiteral("es");
};

// Write keys as plain literals, loc("Guardar"), so that scripts/translations finds them.
inline QString loc(const QString& key)
{
    return LocalizationManager::shared().localizedString(key);
}
inline QString loc(const char* key)
{
    return LocalizationManager::shared().localizedString(QString::fromUtf8(key));
}

// Capitalises Spanish month names and abbreviations ("5 de enero" -> "5 de Enero").
QString capitalizingFirstLetterOfMonths(const QString& text);

// A date with an ICU pattern ("d MMM") in the app language's locale and the user's time zone.
QString formatDate(Date date, const QString& pattern);
QString formatDate(Date date, const icu::UnicodeString& pattern, const icu::Locale& locale);

// Date styles of the capitalised date text; they follow the platform's format styles.
enum class DateTextStyle { Omitted, Numeric, Abbreviated, Long, Complete };
enum class TimeTextStyle { Omitted, Shortened, Standard, Complete };

// A date in the app language's locale and the user's time zone, with capitalised months.
QString formattedCapitalizedMonth(Date date, DateTextStyle dateStyle = DateTextStyle::Abbreviated,
    TimeTextStyle timeStyle = TimeTextStyle::Omitted);
// The same with the platform's fixed date and time styles (short, medium, long, full) as the
// locale writes them, months unchanged.
QString formattedDate(Date date, DateTextStyle dateStyle, TimeTextStyle timeStyle = TimeTextStyle::Omitted);
