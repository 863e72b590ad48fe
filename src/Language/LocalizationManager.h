#pragma once

#include <memory>
#include <vector>

#include <QLocale>
#include <QObject>
#include <QString>
#include <QTranslator>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Models/AppLanguage.h"
#include "Platform/Date.h"
#include "Platform/TextLookup.h"

class AppSettings;

// The app language of the screens over the program's text lookup (Platform/TextLookup.h, which
// gives `loc`): records the user's choice in the settings and tells screens when the language
// changes. Each program that changes or follows the language builds one (App/AppServices); QML
// sees its engine's as the singleton `LocalizationManager` of Cofrelo.Components
// (Views/Styling/LocalizationManagerQml.h).
class LocalizationManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString selectedLanguage READ selectedLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString effectiveLanguageCode READ effectiveLanguageCode NOTIFY languageChanged)
    Q_PROPERTY(QString currentLocale READ currentLocaleIdentifier NOTIFY languageChanged)
    // The locale Qt's own controls (calendars, their month titles and weekday names) show in,
    // for Qt.locale() ("es_MX").
    Q_PROPERTY(QString qtLocaleName READ qtLocaleName NOTIFY languageChanged)
public:
    LocalizationManager(TextLookup& texts, AppSettings& settings);

    QString selectedLanguage() const { return m_texts.selectedLanguage(); }
    QString effectiveLanguageCode() const { return m_texts.effectiveLanguageCode(); }
    AppLanguage currentAppLanguage() const;
    // Identifier of the locale dates are shown in ("es" or "en").
    QString currentLocaleIdentifier() const { return m_texts.currentLocaleIdentifier(); }
    icu::Locale currentLocale() const { return icu::Locale(currentLocaleIdentifier().toLatin1().constData()); }
    // The app language's locale for Qt: the system's formatting locale when it speaks the app
    // language ("es_ES"), else "es_MX" or "en_US".
    QLocale qtLocale() const { return qtLocaleFor(currentLocaleIdentifier()); }
    static QLocale qtLocaleFor(const QString& language);
    QString qtLocaleName() const { return qtLocale().name(); }

    // Qt's own texts (file dialogs, button boxes) in the app language: installs Qt's catalogs
    // for it (qtbase, qtdeclarative from `folder`) into the application, now and after every
    // change of language. Without catalogs Qt keeps its English texts (logged once); an empty
    // folder takes Qt's catalogs out again.
    void installQtTranslations(const QString& folder = defaultQtTranslationsFolder());
    static QString defaultQtTranslationsFolder();

    // The text for `key` in the effective language, for QML.
    Q_INVOKABLE QString loc(const QString& key) const { return m_texts.localizedString(key); }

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
    // The language was written to the app group for the other processes (before languageChanged).
    void sharedLanguageWritten();

private:
    void updateLocale();
    // Sets Qt's texts up for the current language, unless they already are (or `reload`).
    void loadQtTranslations(bool reload = false);

    TextLookup& m_texts;
    AppSettings& m_settings;
    QString m_qtFolder;
    // The language Qt's texts were last set up for.
    QString m_qtLanguage;
    bool m_reportedMissingQtCatalogs = false;
    std::vector<std::unique_ptr<QTranslator>> m_qtTranslators;
};

// The locales of the language last applied to the process's text lookup (Platform/TextLookup.h),
// which loc() reads: the one dates are shown in, and the one for Qt.
icu::Locale appLocale();
QLocale appQtLocale();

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
