#include "Platform/TextLookup.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <QDir>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include "Platform/AppIdentity.h"
#include "Platform/AppSettings.h"
#include "Platform/Preferences.h"
#include "Platform/SystemLocale.h"

namespace {

using Key = AppSettings::Key;

const QString systemChoice = QStringLiteral("system");

// The compiled tables of one language: every .qm under :/i18n/<code>/, each area's own file.
// Constant data, each language's loaded once when first asked for.
class TranslationTables {
public:
    QString lookup(const QString& languageCode, const QString& key)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_tables.find(languageCode);
        if (it == m_tables.end())
            it = m_tables.emplace(languageCode, load(languageCode)).first;
        if (it->second.empty())
            return key;
        const QByteArray utf8 = key.toUtf8();
        for (const auto& translator : it->second) {
            const QString text = translator->translate(nullptr, utf8.constData());
            if (!text.isEmpty())
                return text;
        }
        return key;
    }

private:
    static std::vector<std::unique_ptr<QTranslator>> load(const QString& languageCode)
    {
        std::vector<std::unique_ptr<QTranslator>> result;
        if (languageCode.isEmpty() || languageCode.contains(QLatin1Char('/')) || languageCode.contains(QLatin1Char('.')))
            return result;
        const QDir dir(QStringLiteral(":/i18n/") + languageCode);
        const QStringList files = dir.entryList({ QStringLiteral("*.qm") }, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(dir.filePath(file)))
                result.push_back(std::move(translator));
        }
        return result;
    }

    std::mutex m_mutex;
    std::map<QString, std::vector<std::unique_ptr<QTranslator>>> m_tables;
};

TranslationTables& translationTables()
{
    static TranslationTables tables;
    return tables;
}

// The lookups installed, the last one in use; kept past the end of main for threads still
// looking texts up.
std::mutex installedMutex;
std::vector<std::shared_ptr<TextLookup>>& installedLookups()
{
    static auto* lookups = new std::vector<std::shared_ptr<TextLookup>>();
    return *lookups;
}

} // namespace

// The app's stored language choice as last read from the standard suite: every text lookup
// asks for it, so it is read again only after a write to that suite, a change the settings'
// synchronize picks up, or when the suite is reopened. Its connections end with it.
class TextLookup::StoredChoice {
public:
    explicit StoredChoice(AppSettings& settings)
        : m_settings(settings)
    {
        m_settingsConnection = QObject::connect(&settings, &AppSettings::changed, &settings,
            [this](AppSettings::Key) { ++m_generation; }, Qt::DirectConnection);
    }
    ~StoredChoice()
    {
        QObject::disconnect(m_settingsConnection);
        QObject::disconnect(m_connection);
    }

    std::optional<QString> read()
    {
        PreferenceSuite* current = &PreferenceSuite::standard();
        {
            std::lock_guard lock(m_mutex);
            if (m_watched != current) {
                if (m_watched)
                    QObject::disconnect(m_connection);
                m_watched = current;
                m_connection = QObject::connect(current, &PreferenceSuite::valueChanged, current,
                    [this](const QString&) { ++m_generation; }, Qt::DirectConnection);
                ++m_generation;
            }
            if (m_readGeneration == m_generation)
                return m_value;
        }
        // Read without the lock; kept only when no write came in meanwhile.
        const quint64 generation = m_generation;
        std::optional<QString> value = m_settings.storedText(Key::appSelectedLanguage);
        std::lock_guard lock(m_mutex);
        if (generation == m_generation) {
            m_value = value;
            m_readGeneration = generation;
        }
        return value;
    }

    void forget() { ++m_generation; }

private:
    AppSettings& m_settings;
    QMetaObject::Connection m_settingsConnection;
    std::mutex m_mutex;
    QPointer<PreferenceSuite> m_watched;
    QMetaObject::Connection m_connection;
    std::atomic<quint64> m_generation { 1 };
    quint64 m_readGeneration = 0;
    std::optional<QString> m_value;
};

namespace {

QString resolveEffective(const QString& selected)
{
    return selected == systemChoice ? TextLookup::resolvedSystemLanguageCode() : selected;
}

} // namespace

std::shared_ptr<TextLookup> TextLookup::overOwnSettings()
{
    struct Owned {
        AppSettings settings;
        TextLookup lookup { settings };
    };
    const auto owned = std::make_shared<Owned>();
    return std::shared_ptr<TextLookup>(owned, &owned->lookup);
}

TextLookup::TextLookup(AppSettings& settings, bool readOnly)
    : m_settings(settings)
    , m_readOnly(readOnly)
    , m_storedChoice(std::make_unique<StoredChoice>(settings))
    , m_thread(QThread::currentThread())
{
    reloadFromPreferences();
}

TextLookup::~TextLookup() = default;

void TextLookup::install(std::shared_ptr<TextLookup> lookup)
{
    std::lock_guard lock(installedMutex);
    installedLookups().push_back(std::move(lookup));
}

void TextLookup::uninstall(const TextLookup& lookup)
{
    std::lock_guard lock(installedMutex);
    auto& lookups = installedLookups();
    std::erase_if(lookups, [&lookup](const std::shared_ptr<TextLookup>& l) { return l.get() == &lookup; });
}

std::shared_ptr<TextLookup> TextLookup::installed()
{
    {
        std::lock_guard lock(installedMutex);
        if (!installedLookups().empty())
            return installedLookups().back();
    }
    qFatal("Service \"%s\" was asked for but this program did not build it", serviceName);
}

QString TextLookup::resolvedSystemLanguageCode()
{
    // Every text lookup asks: worked out again only when a variable the system locale reads
    // changes. The variables are compared in place, without a copy per call (the environment
    // is set at start-up only).
    static constexpr std::array<const char*, 4> names { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" };
    thread_local std::array<std::string, 4> resolvedFrom;
    thread_local QString resolved;
    // setenv, unsetenv and putenv each replace an entry of the environment or move its entries:
    // while every entry is the one seen last time, no variable changed.
    thread_local std::vector<char*> seenEntries;
    char** const entries = environ;
    std::size_t count = 0;
    bool sameEntries = true;
    for (; entries && entries[count]; ++count)
        sameEntries = sameEntries && count < seenEntries.size() && seenEntries[count] == entries[count];
    sameEntries = sameEntries && count == seenEntries.size();
    if (sameEntries && !resolved.isNull())
        return resolved;
    if (!sameEntries)
        seenEntries.assign(entries, entries + count);
    bool same = !resolved.isNull();
    for (size_t i = 0; i < names.size(); ++i) {
        const char* value = std::getenv(names[i]);
        const char* text = value ? value : "";
        if (resolvedFrom[i] != text) {
            resolvedFrom[i] = text;
            same = false;
        }
    }
    if (same)
        return resolved;
    resolved = QStringLiteral("es");
    for (const QString& entry : SystemLocale::preferredLanguages()) {
        const QString prefix = entry.left(2).toLower();
        if (prefix == QLatin1String("es") || prefix == QLatin1String("en")) {
            resolved = prefix;
            return resolved;
        }
    }
    if (SystemLocale::currentLanguageCode() == QLatin1String("en"))
        resolved = QStringLiteral("en");
    return resolved;
}

void TextLookup::reloadFromPreferences()
{
    m_storedChoice->forget();
    AppSettings& settings = m_settings;
    settings.synchronize();
    const auto storedChoice = [&settings] {
        return settings.storedText(Key::sharedSelectedLanguage)
            .value_or(settings.storedText(Key::appSelectedLanguage).value_or(systemChoice));
    };

    if (m_readOnly) {
        // The widget extension follows the app's choice and never writes it.
        m_initialLanguage = storedChoice();
        setCurrentLocale(effectiveLanguageCode());
        return;
    }

    if (!settings.contains(Key::hasUserCustomizedLanguage)) {
        // Until the user picks a language once, the app follows the device.
        settings.setAppSelectedLanguage(systemChoice);
        settings.setSharedSelectedLanguage(systemChoice);
        m_initialLanguage = systemChoice;
    } else {
        m_initialLanguage = storedChoice();
    }
    // The stored choice of the standard suite wins over a differing app-group copy, so the
    // lookup, the locale and the widgets agree from the start.
    const QString selected = selectedLanguage();
    setCurrentLocale(resolveEffective(selected));
    settings.setSharedSelectedLanguage(selected);
    settings.setSharedEffectiveLanguage(resolveEffective(selected));
}

QString TextLookup::selectedLanguage() const
{
    if (m_readOnly) {
        // The app writes both suites from its own process: read afresh.
        if (auto fromGroup = m_settings.storedText(Key::sharedSelectedLanguage))
            return *fromGroup;
        return m_settings.storedText(Key::appSelectedLanguage).value_or(m_initialLanguage);
    }
    return m_storedChoice->read().value_or(m_initialLanguage);
}

QString TextLookup::effectiveLanguageCode() const
{
    const QString selected = selectedLanguage();
    if (m_readOnly && selected == systemChoice) {
        if (auto effective = m_settings.storedText(Key::sharedEffectiveLanguage))
            return *effective;
    }
    return resolveEffective(selected);
}

QString TextLookup::currentLocaleIdentifier() const
{
    std::lock_guard lock(m_localeMutex);
    return m_currentLocale;
}

void TextLookup::applyEffectiveLanguage()
{
    setCurrentLocale(effectiveLanguageCode());
}

QString TextLookup::languageOnThisThread() const
{
    // Preferences belong to the main thread; other threads use the language last applied.
    return QThread::currentThread() == m_thread ? effectiveLanguageCode() : currentLocaleIdentifier();
}

QString TextLookup::localizedString(const QString& key) const
{
    return AppIdentity::withApplicationName(translationTables().lookup(languageOnThisThread(), key));
}

QString TextLookup::tableText(const QString& languageCode, const QString& key)
{
    return AppIdentity::withApplicationName(translationTables().lookup(languageCode, key));
}

void TextLookup::setCurrentLocale(const QString& code)
{
    std::lock_guard lock(m_localeMutex);
    m_currentLocale = code;
}
