#pragma once

#include <mutex>

#include <QString>

class QThread;

// The text lookup in the app language: the Spanish text is the key, and the compiled tables
// of a language (every .qm under ":/i18n/<code>/", each area's own file) give its texts. The
// language is the choice in the preferences ("appSelectedLanguage" in the standard suite,
// mirrored with the effective code into the app-group suite for the widgets); while the choice
// is "system" it follows the device's languages. LocalizationManager records a new choice and
// tells the screens.
class TextLookup {
public:
    // Runs the start-up steps on first use.
    static TextLookup& shared();

    // Marks this process as the widget extension: it only reads the language preferences,
    // never resets or writes them, so the app's choice in the app-group suite stays intact.
    // Call before the first use of shared().
    static void setReadOnlyProcess(bool readOnly);
    static bool isReadOnlyProcess();

    // "es" or "en" from the device's languages: the first Spanish or English entry of the
    // preferred languages, else the current locale's language, else "es".
    static QString resolvedSystemLanguageCode();

    // The text for `key` in the text tables of `languageCode` ("es", "en"); a key without an
    // entry comes back unchanged. Here and in localizedString, "${applicationName}" in the text
    // becomes the product name (Platform/AppIdentity.h).
    static QString tableText(const QString& languageCode, const QString& key);

    // The stored choice: "system", "es" or "en".
    QString selectedLanguage() const;
    // The language the choice names, the device's for "system". Texts are looked up in it on
    // the thread that first used the lookup (the main thread), read afresh on every call.
    QString effectiveLanguageCode() const;
    // The language last applied; other threads look texts up in it.
    QString currentLocaleIdentifier() const;
    // Applies the effective language.
    void applyEffectiveLanguage();

    // The language texts and amounts are written in on the calling thread: the effective one on
    // the main thread, the one last applied elsewhere. Texts and amounts both read it, so a
    // figure never takes another language's format than the text around it.
    QString languageOnThisThread() const;

    // The text for `key` in the effective language; a key without an entry comes back unchanged.
    QString localizedString(const QString& key) const;

    // Runs the start-up steps again from the stored preferences, as a new process would.
    void reloadFromPreferences();

private:
    TextLookup();
    void setCurrentLocale(const QString& code);

    QThread* m_thread = nullptr;
    mutable std::mutex m_localeMutex;
    QString m_initialLanguage = QStringLiteral("system");
    QString m_currentLocale = QStringLiteral("es");
};

// Write keys as plain literals, loc("Guardar"), so that scripts/translations finds them.
inline QString loc(const QString& key)
{
    return TextLookup::shared().localizedString(key);
}
inline QString loc(const char* key)
{
    return TextLookup::shared().localizedString(QString::fromUtf8(key));
}
