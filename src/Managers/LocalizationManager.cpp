/*
 * Keeps the app's language choice and formats dates for it. A language change is written to the
 * preferences, applied through TextLookup, passed on to the widgets and then announced with
 * languageChanged; a read-only process skips the writing. The date functions take the locale from
 * the shared manager or from their caller, and the time zone from Clock. Pattern-based formatting
 * goes through formatDates, while formattedDate uses ICU's predefined styles.
 */
#include "Managers/LocalizationManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <QRegularExpression>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Managers/DatePatterns.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/WidgetCenter.h"

LocalizationManager& LocalizationManager::shared()
{
    // Created on first use and never deleted, so it stays valid for code that still runs while the
    // program exits.
    static LocalizationManager* instance = new LocalizationManager();
    return *instance;
}

LocalizationManager::LocalizationManager()
{
    // The start-up steps run with the lookup's first use.
    TextLookup::shared();
}

void LocalizationManager::reloadFromPreferences()
{
    // The reload comes before the signal so that listeners asking for the language get the new
    // one.
    TextLookup::shared().reloadFromPreferences();
    emit languageChanged();
}

AppLanguage LocalizationManager::currentAppLanguage() const
{
    // A stored value that matches no known language is read as System.
    return AppLanguages::fromRawValue(selectedLanguage()).value_or(AppLanguage::System);
}

icu::Locale LocalizationManager::currentLocale() const
{
    return icu::Locale(currentLocaleIdentifier().toLatin1().constData());
}

void LocalizationManager::setLanguage(AppLanguage language)
{
    // A read-only process leaves the choice untouched: nothing is stored and no signal is sent.
    if (TextLookup::isReadOnlyProcess())
        return;
    AppSettings& settings = AppSettings::shared();
    settings.setHasUserCustomizedLanguage(true);
    settings.setSharedUserCustomizedLanguage(true);
    settings.setAppSelectedLanguage(AppLanguages::rawValue(language));
    updateLocale();
}

void LocalizationManager::setLanguage(const QString& rawValue)
{
    // Unknown text is ignored and the current language stays, unlike currentAppLanguage, which
    // falls back to System.
    if (auto language = AppLanguages::fromRawValue(rawValue))
        setLanguage(*language);
}

void LocalizationManager::refreshFromSystemIfNeeded()
{
    if (selectedLanguage() != AppLanguages::rawValue(AppLanguage::System))
        return;
    // Acts only when the system's language differs from the one in use, which spares listeners and
    // widgets a needless refresh. An explicitly chosen language has already returned above.
    if (TextLookup::resolvedSystemLanguageCode() != currentLocaleIdentifier())
        updateLocale();
}

void LocalizationManager::updateLocale()
{
    TextLookup::shared().applyEffectiveLanguage();
    if (!TextLookup::isReadOnlyProcess()) {
        // The shared values are written before the timelines reload, so widgets rebuilt by it can
        // read the new language. The signal below is sent in read-only processes too.
        AppSettings::shared().setSharedSelectedLanguage(selectedLanguage());
        AppSettings::shared().setSharedEffectiveLanguage(currentLocaleIdentifier());
        WidgetCenter::shared().reloadAllTimelines();
    }
    emit languageChanged();
}

// Raises the first letter of Spanish month names and their abbreviations: "3 de mayo de 2024"
// becomes "3 de Mayo de 2024", and "12 ene. 2024" becomes "12 Ene. 2024". Word boundaries keep
// "mar" from matching inside "marzo".
QString capitalizingFirstLetterOfMonths(const QString& text)
{
    // Compiled once, on the first call, and shared by later ones.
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
        // Each edit swaps one character for one character, so the length and the positions of the
        // other matches stay valid.
        for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
            const qsizetype start = m->capturedStart(0);
            if (start < result.size())
                result[start] = result.at(start).toUpper();
        }
    }
    return result;
}

// Formats a whole list with one formatter, since creating one per date would be wasteful. The
// result has one text per date, in order, even on failure, when the texts are empty; formatDate
// relies on this when it takes the first element.
QStringList formatDates(const QList<Date>& dates, const icu::UnicodeString& pattern, const icu::Locale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status))
        return QStringList(dates.size());
    const QString zone = Clock::timeZoneId();
    // The formatter takes ownership of the zone, so it must not be deleted here.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString(reinterpret_cast<const UChar*>(zone.utf16()), int32_t(zone.size()))));
    QStringList texts;
    texts.reserve(dates.size());
    for (const Date date : dates) {
        icu::UnicodeString out;
        // ICU counts milliseconds since 1970 while Date gives seconds: 1.5 becomes 1500.
        format.format(date.timeIntervalSince1970() * 1000.0, out);
        // The length is passed explicitly because ICU's buffer need not end in a null character.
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
    // Locale and skeleton together form the key, such as "es_MX|MMMd"; toUTF8String appends to the
    // string.
    std::string key = std::string(locale.getName()) + '|';
    skeleton.toUTF8String(key);
    // Held while the generator is built too, so concurrent callers neither corrupt the map nor
    // build the same pattern twice.
    std::lock_guard lock(patternsMutex);
    if (const auto found = patterns.find(key); found != patterns.end())
        return found->second;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    // A fallback is returned without being cached, so the next call tries again.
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
    // The skeleton names only the fields; the locale sets their order, as in "MMM d" for English
    // and "d MMM" for Spanish.
    return bestDatePattern(locale, icu::UnicodeString(u"MMMd"), icu::UnicodeString(u"d MMM"));
}

// Joins a date and a time skeleton, lets the locale arrange the fields, and capitalizes the month.
// Abbreviated with Shortened gives "yMMMdjmm", where "j" stands for the locale's own 12- or
// 24-hour style. With both parts omitted the result is empty.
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

// Unlike formattedCapitalizedMonth, this maps the styles to ICU's predefined formats and leaves
// month names in the case the locale gives them.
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
        // Covers a value outside the enumerators, which the switch would let through.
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
    // The factory reports failure with a null pointer, which becomes an empty text.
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
