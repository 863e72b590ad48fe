/*
 * Carries a language choice to the places that hold on to it (the text lookup, the currency
 * formatters, Qt's translators and default locale) and formats dates in the resulting locale. A
 * change runs through updateLocale or reloadFromPreferences: the lookup goes first, because the
 * later steps read the language back from it, and languageChanged goes out last, so screens redraw
 * from settled state. The free date functions take their locale from the installed TextLookup.
 * They keep formatters per thread and skeleton patterns for the whole process, both keyed by
 * locale, so a new language needs no clearing there.
 */
#include "Language/LocalizationManager.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Language/Currency.h"
#include "Language/DatePatterns.h"
#include "Platform/AmountText.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"
#include "Platform/Log.h"
#include "Platform/SystemLocale.h"

namespace {

// Qt's catalogs for the controls and dialogs the app shows.
const char* const qtCatalogs[] = { "qtbase", "qtdeclarative" };

// The Qt Quick file dialog's own labels, which Qt's Spanish catalogs do not carry, and the
// file dialogs' words in the Spanish of the Americas ("archivo" where Qt's catalog says
// "fichero"); installed after Qt's catalogs, so they are looked up first.
class QuickDialogTexts : public QTranslator {
public:
    // No catalog file is loaded into this translator, so the base class would count it as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        struct Entry {
            const char* context;
            const char* source;
            const char* spanish;
        };
        // Context and source must equal Qt's own strings exactly, "&" and line breaks included, or
        // the entry never matches. "%1" stays in the Spanish because the file name is put in after
        // translation.
        static const Entry entries[] = {
            { "FileDialog", "File name", "Nombre de archivo" },
            { "FileDialog", "Filter", "Filtro" },
            { "QFileDialog", "All Files (*)", "Todos los archivos (*)" },
            { "QFileDialog", "File &name:", "&Nombre de archivo:" },
            { "QFileDialog", "Files of type:", "Archivos de tipo:" },
            { "QFileDialog", "%1 already exists.\nDo you want to replace it?", "El archivo %1 ya existe.\n¿Desea reemplazarlo?" },
            { "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
                "%1\nArchivo no encontrado.\nVerifique que el nombre del archivo es correcto." },
            { "QFileSystemModel", "Invalid filename", "Nombre de archivo no válido" },
        };
        for (const Entry& entry : entries)
            if (qstrcmp(context, entry.context) == 0 && qstrcmp(sourceText, entry.source) == 0)
                return QString::fromUtf8(entry.spanish);
        // A null string means "not mine": Qt goes on to the translators installed before this one.
        return {};
    }
};

} // namespace

LocalizationManager::LocalizationManager(TextLookup& texts, AppSettings& settings)
    : m_texts(texts)
    , m_settings(settings)
{
}

// Unlike updateLocale, this leaves the shared settings alone and does not emit
// sharedLanguageWritten.
void LocalizationManager::reloadFromPreferences()
{
    m_texts.reloadFromPreferences();
    Currency::clearFormatterCache();
    loadQtTranslations();
    emit languageChanged();
}

AppLanguage LocalizationManager::currentAppLanguage() const
{
    // A stored value that names no known language counts as System.
    return AppLanguages::fromRawValue(selectedLanguage()).value_or(AppLanguage::System);
}

icu::Locale appLocale()
{
    return icu::Locale(TextLookup::installed()->currentLocaleIdentifier().toLatin1().constData());
}

QLocale appQtLocale()
{
    return LocalizationManager::qtLocaleFor(TextLookup::installed()->currentLocaleIdentifier());
}

QLocale LocalizationManager::qtLocaleFor(const QString& language)
{
    const icu::Locale system = SystemLocale::formatLocale();
    // The system's locale is used only if it names a country and speaks the app language: with
    // "es" wanted, "es_ES" is taken, while "es" alone or "fr_FR" falls through to the language's
    // default locale.
    if (!SystemLocale::isPosix(system) && QString::fromLatin1(system.getLanguage()) == language && system.getCountry()[0] != '\0')
        return QLocale(QString::fromLatin1(system.getName()).section(QLatin1Char('@'), 0, 0));
    return QLocale(QString::fromLatin1(AmountText::languageLocale(language).getName()));
}

QString LocalizationManager::defaultQtTranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void LocalizationManager::installQtTranslations(const QString& folder)
{
    // A desktop's own file dialog speaks the system's language, not the app's: Qt's dialogs,
    // which read these catalogs, are used instead.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    m_qtFolder = folder;
    m_reportedMissingQtCatalogs = false;
    // The reload is forced because the folder may have changed while the language has not.
    loadQtTranslations(true);
}

void LocalizationManager::loadQtTranslations(bool reload)
{
    // Leaves before m_qtLanguage is touched, so a call made once the application exists still does
    // the work.
    if (!QCoreApplication::instance())
        return;
    // An empty language stands for "no catalogs". Until a folder is set it equals the initial
    // m_qtLanguage, so language changes stop at the next check and leave the default QLocale as it
    // is.
    const QString language = m_qtFolder.isEmpty() ? QString() : currentLocaleIdentifier();
    if (!reload && language == m_qtLanguage)
        return;
    // The application holds plain pointers to translators that the vector owns, so they are taken
    // out before clear() destroys them.
    for (const auto& translator : m_qtTranslators)
        QCoreApplication::removeTranslator(translator.get());
    m_qtTranslators.clear();
    // Recorded before loading, so a missing catalog is not tried again on each call with the same
    // language.
    m_qtLanguage = language;
    // Qt's dialogs write dates and sizes in the default locale.
    QLocale::setDefault(language.isEmpty() ? QLocale::system() : qtLocale());
    if (language.isEmpty())
        return;
    // Qt's texts are English already.
    if (language == QLatin1String("en"))
        return;

    QStringList missing;
    for (const char* catalog : qtCatalogs) {
        auto translator = std::make_unique<QTranslator>();
        const QString name = QString::fromLatin1(catalog) + QLatin1Char('_') + language;
        // One missing catalog does not stop the next; the names are gathered for a single warning.
        if (!translator->load(name, m_qtFolder)) {
            missing.append(name);
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        // Moving the unique_ptr leaves the translator at the same address, so the pointer just
        // installed stays valid.
        m_qtTranslators.push_back(std::move(translator));
    }
    // The flag is reset by installQtTranslations, so the warning comes at most once per folder
    // set, however often the language changes.
    if (!missing.isEmpty() && !m_reportedMissingQtCatalogs) {
        m_reportedMissingQtCatalogs = true;
        qCWarning(lcCore).noquote() << QStringLiteral("Qt's texts stay in English: no %1 in %2")
                                           .arg(missing.join(QStringLiteral(", ")), QDir::toNativeSeparators(m_qtFolder));
    }
    if (language == QLatin1String("es")) {
        auto dialogTexts = std::make_unique<QuickDialogTexts>();
        QCoreApplication::installTranslator(dialogTexts.get());
        m_qtTranslators.push_back(std::move(dialogTexts));
    }
}

// The choice is stored before updateLocale because that call passes no language on to the lookup.
// A read-only process returns before anything is written.
void LocalizationManager::setLanguage(AppLanguage language)
{
    if (m_texts.isReadOnlyProcess())
        return;
    m_settings.setHasUserCustomizedLanguage(true);
    m_settings.setSharedUserCustomizedLanguage(true);
    m_settings.setAppSelectedLanguage(AppLanguages::rawValue(language));
    updateLocale();
}

void LocalizationManager::setLanguage(const QString& rawValue)
{
    // An unknown raw value is ignored: no setting changes and no signal goes out.
    if (auto language = AppLanguages::fromRawValue(rawValue))
        setLanguage(*language);
}

void LocalizationManager::refreshFromSystemIfNeeded()
{
    if (selectedLanguage() != AppLanguages::rawValue(AppLanguage::System))
        return;
    // Comparing first avoids a needless redraw: if "es" is in use and the system now resolves to
    // "en", the update runs; if it still resolves to "es", nothing is emitted.
    if (TextLookup::resolvedSystemLanguageCode() != currentLocaleIdentifier())
        updateLocale();
}

void LocalizationManager::updateLocale()
{
    m_texts.applyEffectiveLanguage();
    Currency::clearFormatterCache();
    loadQtTranslations();
    // A read-only process still switches its own texts but does not write the shared values.
    // Elsewhere both values are stored before the signal, so a listener finds them as a pair.
    if (!m_texts.isReadOnlyProcess()) {
        m_settings.setSharedSelectedLanguage(selectedLanguage());
        m_settings.setSharedEffectiveLanguage(currentLocaleIdentifier());
        emit sharedLanguageWritten();
    }
    emit languageChanged();
}

// Matches whole words, with or without a closing dot, so "ene" leaves "enero" to its own pattern
// and "mar" does not touch "martes". It does not check that the word belongs to a date, so pass it
// date text only.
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
        // Matches are collected before the text is written to, and one character replaces one, so
        // the remaining offsets stay right.
        for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
            const qsizetype start = m->capturedStart(0);
            if (start < result.size())
                result[start] = result.at(start).toUpper();
        }
    }
    return result;
}

namespace {

// The date formatters this thread built, by locale, pattern or styles, and zone: ICU's take far
// longer to build than to format with, and one is never shared between threads.
struct ThreadFormatters {
    std::unordered_map<std::string, std::unique_ptr<icu::DateFormat>> byKey;
    // Counts builds over the thread's life; emptying byKey does not lower it.
    int built = 0;
};

ThreadFormatters& threadFormatters()
{
    thread_local ThreadFormatters formatters;
    return formatters;
}

// The formatter kept under `key` (what `make` builds is kept with the zone adopted), or null
// when ICU builds none. The key names the locale and pattern; the zone is added here.
template<class Make>
icu::DateFormat* keptFormatter(std::string key, Make make)
{
    // The zone is read on every call, so a changed zone gives a new key, such as "p|es|d
    // MMM|America/Mexico_City", and the old formatter is not reused.
    const QString zone = Clock::timeZoneId();
    key += '|';
    key += zone.toStdString();
    ThreadFormatters& kept = threadFormatters();
    const auto found = kept.byKey.find(key);
    if (found != kept.byKey.end())
        return found->second.get();
    // A failed build is neither kept nor counted, so the next call tries again.
    std::unique_ptr<icu::DateFormat> format = make();
    if (!format)
        return nullptr;
    // The formatter takes ownership of the zone, hence release().
    format->adoptTimeZone(Calendar::systemTimeZone(zone).release());
    ++kept.built;
    // A bound for a thread that goes through many zones or patterns.
    if (kept.byKey.size() >= 64)
        kept.byKey.clear();
    // With 64 kept, the next new key empties the map and leaves only its own entry. Clearing
    // destroys formatters returned earlier on this thread, so use a returned pointer before
    // calling keptFormatter again and do not store it.
    return kept.byKey.emplace(std::move(key), std::move(format)).first->second.get();
}

QString formatWith(const icu::DateFormat& format, Date date)
{
    icu::UnicodeString out;
    // ICU counts milliseconds since 1970 where Date gives seconds: 1.5 becomes 1500.
    format.format(date.timeIntervalSince1970() * 1000.0, out);
    return IcuText::fromIcu(out);
}

} // namespace

int dateFormattersBuiltOnThisThread()
{
    return threadFormatters().built;
}

QStringList formatDates(const QList<Date>& dates, const icu::UnicodeString& pattern, const icu::Locale& locale)
{
    // The "p|" prefix keeps pattern keys apart from the "s|" keys of formattedDate, which share
    // the map.
    std::string key = std::string("p|") + locale.getName() + '|';
    pattern.toUTF8String(key);
    // The return type is spelled out because the two returns, nullptr and a SimpleDateFormat
    // pointer, would not deduce to one type.
    const icu::DateFormat* format = keptFormatter(std::move(key), [&]() -> std::unique_ptr<icu::DateFormat> {
        UErrorCode status = U_ZERO_ERROR;
        auto made = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
        if (U_FAILURE(status))
            return nullptr;
        return made;
    });
    // On failure the list still has one empty text per date, so positions match the input and
    // formatDate can take the first element.
    if (!format)
        return QStringList(dates.size());
    QStringList texts;
    texts.reserve(dates.size());
    for (const Date date : dates)
        texts.append(formatWith(*format, date));
    return texts;
}

QString formatDate(Date date, const icu::UnicodeString& pattern, const icu::Locale& locale)
{
    return formatDates({ date }, pattern, locale).constFirst();
}

QString formatDate(Date date, const QString& pattern)
{
    return formatDate(date, IcuText::toIcu(pattern),
        appLocale());
}

// A skeleton names the fields wanted, not their order: "MMMd" becomes "d MMM" in Spanish and "MMM
// d" in English. Failures return the fallback without storing it, so a later call tries again.
icu::UnicodeString bestDatePattern(const icu::Locale& locale, const icu::UnicodeString& skeleton, const icu::UnicodeString& fallback)
{
    // Building a pattern generator is costly; a list formats many dates with one skeleton.
    static std::mutex patternsMutex;
    static std::map<std::string, icu::UnicodeString> patterns;
    std::string key = std::string(locale.getName()) + '|';
    skeleton.toUTF8String(key);
    // The map is shared by all threads. The lock is held through the build as well, so two threads
    // asking for the same skeleton do not both build a generator, and the result is copied out
    // before it is released.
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

// Joins a date skeleton and a time skeleton: Abbreviated with Shortened gives "yMMMdjmm". The "j"
// lets the locale choose a 12 or 24 hour clock. With both parts omitted the text is empty.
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
    const icu::Locale locale = appLocale();
    const icu::UnicodeString pattern
        = bestDatePattern(locale, IcuText::toIcu(skeleton));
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
        // There is no long time style in TimeTextStyle, so Complete goes straight to ICU's full
        // one.
        case TimeTextStyle::Complete: return icu::DateFormat::kFull;
        }
        return icu::DateFormat::kNone;
    };
    const icu::DateFormat::EStyle dates = dateFormat(dateStyle);
    const icu::DateFormat::EStyle times = timeFormat(timeStyle);
    const icu::Locale locale = appLocale();
    // The key holds ICU's style numbers: Abbreviated with no time in "es" gives "s|es|2|-1", to
    // which keptFormatter adds the zone.
    const icu::DateFormat* format = keptFormatter(std::string("s|") + locale.getName() + '|' + std::to_string(int(dates)) + '|'
            + std::to_string(int(times)),
        [&] { return std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateTimeInstance(dates, times, locale)); });
    if (!format)
        return {};
    return formatWith(*format, date);
}

#include "moc_LocalizationManager.cpp"
