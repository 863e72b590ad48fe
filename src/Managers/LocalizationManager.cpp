#include "Managers/LocalizationManager.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <QTranslator>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Managers/DatePatterns.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/SystemLocale.h"
#include "Platform/WidgetCenter.h"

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
    return selected == systemChoice ? LocalizationManager::resolvedSystemLanguageCode() : selected;
}

} // namespace

LocalizationManager& LocalizationManager::shared()
{
    static LocalizationManager* instance = new LocalizationManager();
    return *instance;
}

void LocalizationManager::setReadOnlyProcess(bool readOnly)
{
    readOnlyProcess = readOnly;
}

bool LocalizationManager::isReadOnlyProcess()
{
    return readOnlyProcess;
}

LocalizationManager::LocalizationManager()
{
    start();
}

QString LocalizationManager::resolvedSystemLanguageCode()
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

void LocalizationManager::start()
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

void LocalizationManager::reloadFromPreferences()
{
    start();
    emit languageChanged();
}

QString LocalizationManager::selectedLanguage() const
{
    if (readOnlyProcess) {
        if (auto fromGroup = AppSettings::shared().storedText(Key::sharedSelectedLanguage))
            return *fromGroup;
    }
    return AppSettings::shared().storedText(Key::appSelectedLanguage).value_or(m_initialLanguage);
}

QString LocalizationManager::effectiveLanguageCode() const
{
    const QString selected = selectedLanguage();
    if (readOnlyProcess && selected == systemChoice) {
        if (auto effective = AppSettings::shared().storedText(Key::sharedEffectiveLanguage))
            return *effective;
    }
    return resolveEffective(selected);
}

AppLanguage LocalizationManager::currentAppLanguage() const
{
    return AppLanguages::fromRawValue(selectedLanguage()).value_or(AppLanguage::System);
}

QString LocalizationManager::currentLocaleIdentifier() const
{
    std::lock_guard lock(m_localeMutex);
    return m_currentLocale;
}

icu::Locale LocalizationManager::currentLocale() const
{
    return icu::Locale(currentLocaleIdentifier().toLatin1().constData());
}

QString LocalizationManager::localizedString(const QString& key) const
{
    // Preferences belong to the main thread; other threads use the language last applied.
    if (QThread::currentThread() != thread()) {
        QString code;
        {
            std::lock_guard lock(m_localeMutex);
            code = m_currentLocale;
        }
        return TranslationTables::shared().lookup(code, key);
    }
    return TranslationTables::shared().lookup(effectiveLanguageCode(), key);
}

QString LocalizationManager::tableText(const QString& languageCode, const QString& key)
{
    return TranslationTables::shared().lookup(languageCode, key);
}

void LocalizationManager::setCurrentLocale(const QString& code)
{
    std::lock_guard lock(m_localeMutex);
    m_currentLocale = code;
}

void LocalizationManager::setLanguage(AppLanguage language)
{
    if (readOnlyProcess)
        return;
    AppSettings& settings = AppSettings::shared();
    settings.setHasUserCustomizedLanguage(true);
    settings.setSharedUserCustomizedLanguage(true);
    settings.setAppSelectedLanguage(AppLanguages::rawValue(language));
    updateLocale();
}

void LocalizationManager::setLanguage(const QString& rawValue)
{
    if (auto language = AppLanguages::fromRawValue(rawValue))
        setLanguage(*language);
}

void LocalizationManager::refreshFromSystemIfNeeded()
{
    if (selectedLanguage() != systemChoice)
        return;
    if (resolvedSystemLanguageCode() != currentLocaleIdentifier())
        updateLocale();
}

void LocalizationManager::updateLocale()
{
    setCurrentLocale(effectiveLanguageCode());
    if (!readOnlyProcess) {
        AppSettings::shared().setSharedSelectedLanguage(selectedLanguage());
        AppSettings::shared().setSharedEffectiveLanguage(currentLocaleIdentifier());
        WidgetCenter::shared().reloadAllTimelines();
    }
    emit languageChanged();
}

QString capitalizingFirstLetterOfMonths(const QString& text)
{
    static const QList<QRegularExpression> patterns = [] {
        const char* words[] = { "enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto",
            "septiembre", "octubre", "noviembre", "diciembre", "ene", "feb", "mar", "abr", "may", "jun", "jul",
            "ago", "sep", "sept", "oct", "nov", "dic" };
        QList<QRegularExpression> list;
        for (const char* word : words) {
            list.append(QRegularExpression(QStringLiteral("\\b(") + QLatin1String(word) + QStringLiteral(")(\\b|\\.)"),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption));
        }
        return list;
    }();
    QString result = text;
    for (const QRegularExpression& pattern : patterns) {
        if (!pattern.isValid())
            continue;
        QList<QRegularExpressionMatch> matches;
        auto it = pattern.globalMatch(result);
        while (it.hasNext())
            matches.append(it.next());
        for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
            const qsizetype start = m->capturedStart(0);
            if (start < result.size())
                result[start] = result.at(start).toUpper();
        }
    }
    return result;
}

QStringList formatDates(const QList<Date>& dates, const icu::UnicodeString& pattern, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status))
        return QStringList(dates.size());
    const QString zone = Clock::timeZoneId();
    format.adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString(reinterpret_cast<const UChar*>(zone.utf16()), int32_t(zone.size()))));
    QStringList texts;
    texts.reserve(dates.size());
    for (const Date date : dates) {
        icu::UnicodeString out;
        format.format(date.timeIntervalSince1970() * 1000.0, out);
        texts.append(QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length()));
    }
    return texts;
}

QString formatDate(Date date, const icu::UnicodeString& pattern, const icu::Locale& locale)
{
    return formatDates({ date }, pattern, locale).constFirst();
}

QString formatDate(Date date, const QString& pattern)
{
    return formatDate(date, icu::UnicodeString(reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size())),
        LocalizationManager::shared().currentLocale());
}

icu::UnicodeString bestDatePattern(const icu::Locale& locale, const icu::UnicodeString& skeleton, const icu::UnicodeString& fallback)
{
    // Building a pattern generator is costly; a list formats many dates with one skeleton.
    static std::mutex patternsMutex;
    static std::map<std::string, icu::UnicodeString> patterns;
    std::string key = std::string(locale.getName()) + '|';
    skeleton.toUTF8String(key);
    std::lock_guard lock(patternsMutex);
    if (const auto found = patterns.find(key); found != patterns.end())
        return found->second;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status) || !generator)
        return fallback;
    const icu::UnicodeString pattern = generator->getBestPattern(skeleton, status);
    if (U_FAILURE(status))
        return fallback;
    patterns.emplace(std::move(key), pattern);
    return pattern;
}

icu::UnicodeString dayMonthPattern(const icu::Locale& locale)
{
    return bestDatePattern(locale, icu::UnicodeString(u"MMMd"), icu::UnicodeString(u"d MMM"));
}

QString formattedCapitalizedMonth(Date date, DateTextStyle dateStyle, TimeTextStyle timeStyle)
{
    QString skeleton;
    switch (dateStyle) {
    case DateTextStyle::Omitted: break;
    case DateTextStyle::Numeric: skeleton += QStringLiteral("yMd"); break;
    case DateTextStyle::Abbreviated: skeleton += QStringLiteral("yMMMd"); break;
    case DateTextStyle::Long: skeleton += QStringLiteral("yMMMMd"); break;
    case DateTextStyle::Complete: skeleton += QStringLiteral("yMMMMEEEEd"); break;
    }
    switch (timeStyle) {
    case TimeTextStyle::Omitted: break;
    case TimeTextStyle::Shortened: skeleton += QStringLiteral("jmm"); break;
    case TimeTextStyle::Standard: skeleton += QStringLiteral("jmmss"); break;
    case TimeTextStyle::Complete: skeleton += QStringLiteral("jmmssz"); break;
    }
    if (skeleton.isEmpty())
        return {};
    const icu::Locale locale = LocalizationManager::shared().currentLocale();
    const icu::UnicodeString pattern
        = bestDatePattern(locale, icu::UnicodeString(reinterpret_cast<const UChar*>(skeleton.utf16()), int32_t(skeleton.size())));
    if (pattern.isEmpty())
        return {};
    return capitalizingFirstLetterOfMonths(formatDate(date, pattern, locale));
}

QString formattedDate(Date date, DateTextStyle dateStyle, TimeTextStyle timeStyle)
{
    const auto dateFormat = [](DateTextStyle style) {
        switch (style) {
        case DateTextStyle::Omitted: return icu::DateFormat::kNone;
        case DateTextStyle::Numeric: return icu::DateFormat::kShort;
        case DateTextStyle::Abbreviated: return icu::DateFormat::kMedium;
        case DateTextStyle::Long: return icu::DateFormat::kLong;
        case DateTextStyle::Complete: return icu::DateFormat::kFull;
        }
        return icu::DateFormat::kNone;
    };
    const auto timeFormat = [](TimeTextStyle style) {
        switch (style) {
        case TimeTextStyle::Omitted: return icu::DateFormat::kNone;
        case TimeTextStyle::Shortened: return icu::DateFormat::kShort;
        case TimeTextStyle::Standard: return icu::DateFormat::kMedium;
        case TimeTextStyle::Complete: return icu::DateFormat::kFull;
        }
        return icu::DateFormat::kNone;
    };
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        dateFormat(dateStyle), timeFormat(timeStyle), LocalizationManager::shared().currentLocale()));
    if (!format)
        return {};
    const QString zone = Clock::timeZoneId();
    format->adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString(reinterpret_cast<const UChar*>(zone.utf16()), int32_t(zone.size()))));
    icu::UnicodeString out;
    format->format(date.timeIntervalSince1970() * 1000.0, out);
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

#include "moc_LocalizationManager.cpp"
