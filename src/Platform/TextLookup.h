#pragma once

#include <memory>
#include <mutex>

#include <QString>

class AppSettings;
class QThread;

// The text lookup in the app language: the Spanish text is the key, and the compiled tables
// of a language (every .qm under ":/i18n/<code>/", each area's own file) give its texts. The
// language is the choice in the preferences ("appSelectedLanguage" in the standard suite,
// mirrored with the effective code into the app-group suite for the widgets); while the choice
// is "system" it follows the device's languages. LocalizationManager records a new choice and
// tells the screens.
//
// Each program builds one over its settings and installs it as the process's lookup, which
// loc() and the amount texts read (as an application installs its translators): a free function
// called from every layer and from worker threads cannot be handed an instance.
class TextLookup {
public:
    // The service's name, as a program that installed none is told.
    static constexpr const char* serviceName = "texts";

    // Runs the start-up steps. A read-only lookup (the widget extension) only reads the language
    // preferences, never resets or writes them, so the app's choice in the app-group suite
    // stays intact.
    explicit TextLookup(AppSettings& settings, bool readOnly = false);
    ~TextLookup();
    TextLookup(const TextLookup&) = delete;
    TextLookup& operator=(const TextLookup&) = delete;
    // A lookup over settings of its own, which live as long as it does: for a program that
    // builds no other service (a benchmark, a fuzzer, a helper process of the tests).
    static std::shared_ptr<TextLookup> overOwnSettings();

    // The process's lookup is the one installed last and not uninstalled since; installed()
    // stops the process, naming the service, when there is none. A lookup in use on another
    // thread while it is uninstalled stays alive until that use ends.
    static void install(std::shared_ptr<TextLookup> lookup);
    static void uninstall(const TextLookup& lookup);
    static std::shared_ptr<TextLookup> installed();

    bool isReadOnlyProcess() const { return m_readOnly; }
    // The program's settings the lookup reads the language from.
    AppSettings& settings() const { return m_settings; }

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
    class StoredChoice;
    void setCurrentLocale(const QString& code);

    AppSettings& m_settings;
    const bool m_readOnly;
    const std::unique_ptr<StoredChoice> m_storedChoice;
    QThread* m_thread = nullptr;
    mutable std::mutex m_localeMutex;
    QString m_initialLanguage = QStringLiteral("system");
    QString m_currentLocale = QStringLiteral("es");
};

// Write keys as plain literals, loc("Guardar"), so that scripts/translations finds them.
// Looked up in the process's installed lookup.
inline QString loc(const QString& key)
{
    return TextLookup::installed()->localizedString(key);
}
inline QString loc(const char* key)
{
    return TextLookup::installed()->localizedString(QString::fromUtf8(key));
}
