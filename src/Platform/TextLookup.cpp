#include "Platform/TextLookup.h"

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include <QDir>
#include <QThread>
#include <QTranslator>

#include "Platform/AppSettings.h"
#include "Platform/SystemLocale.h"

namespace {

using Key = AppSettings::Key;

const QString systemChoice = QStringLiteral("system");

std::atomic<bool> readOnlyProcess { false };

// The compiled tables of one language: every .qm under :/i18n/<code>/, each area's own file.
class TranslationTables {
public:
    static TranslationTables& shared()
    {
        static TranslationTables instance;
        return instance;
    }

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

QString resolveEffective(const QString& selected)
{
    return selected == systemChoice ? TextLookup::resolvedSystemLanguageCode() : selected;
}

} // namespace

TextLookup& TextLookup::shared()
{
    static TextLookup* instance = new TextLookup();
    return *instance;
}

void TextLookup::setReadOnlyProcess(bool readOnly)
{
    readOnlyProcess = readOnly;
}

bool TextLookup::isReadOnlyProcess()
{
    return readOnlyProcess;
}

TextLookup::TextLookup()
    : m_thread(QThread::currentThread())
{
    reloadFromPreferences();
}

QString TextLookup::resolvedSystemLanguageCode()
{
    // Every text lookup asks: worked out again only when a variable the system locale reads changes.
    QByteArray key;
    for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
        key += qgetenv(name) + '\n';
    thread_local QByteArray resolvedKey;
    thread_local QString resolved;
    if (!resolved.isNull() && key == resolvedKey)
        return resolved;
    resolvedKey = key;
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
    AppSettings& settings = AppSettings::shared();
    settings.synchronize();
    const auto storedChoice = [&settings] {
        return settings.storedText(Key::sharedSelectedLanguage)
            .value_or(settings.storedText(Key::appSelectedLanguage).value_or(systemChoice));
    };

    if (readOnlyProcess) {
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
    if (readOnlyProcess) {
        if (auto fromGroup = AppSettings::shared().storedText(Key::sharedSelectedLanguage))
            return *fromGroup;
    }
    return AppSettings::shared().storedText(Key::appSelectedLanguage).value_or(m_initialLanguage);
}

QString TextLookup::effectiveLanguageCode() const
{
    const QString selected = selectedLanguage();
    if (readOnlyProcess && selected == systemChoice) {
        if (auto effective = AppSettings::shared().storedText(Key::sharedEffectiveLanguage))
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

QString TextLookup::localizedString(const QString& key) const
{
    // Preferences belong to the main thread; other threads use the language last applied.
    if (QThread::currentThread() != m_thread)
        return TranslationTables::shared().lookup(currentLocaleIdentifier(), key);
    return TranslationTables::shared().lookup(effectiveLanguageCode(), key);
}

QString TextLookup::tableText(const QString& languageCode, const QString& key)
{
    return TranslationTables::shared().lookup(languageCode, key);
}

void TextLookup::setCurrentLocale(const QString& code)
{
    std::lock_guard lock(m_localeMutex);
    m_currentLocale = code;
}
