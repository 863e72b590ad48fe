/*
 * Turns the POSIX locale variables into language tags, and asks ICU for the formatting locale and
 * its currency. Both language queries start from the same messages locale and share one conversion
 * to tags. The formatting side takes ICU's default instead, so the two can name different regions.
 */
#include "Platform/SystemLocale.h"

#include <unicode/ucurr.h>

namespace SystemLocale {

namespace {

// "es_MX.UTF-8@euro" -> "es-MX"; empty for C/POSIX.
QString languageTag(QString posix)
{
    posix = posix.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0).trimmed();
    // Compared only after the cut, so "C.UTF-8" counts as C too.
    if (posix.isEmpty() || posix == QLatin1String("C") || posix == QLatin1String("POSIX"))
        return {};
    return posix.replace(QLatin1Char('_'), QLatin1Char('-'));
}

QString messagesLocale()
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QString value = qEnvironmentVariable(name);
        // A variable set to an empty string counts as unset: the next name is tried.
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

QStringList preferredLanguages()
{
    QStringList result;
    const QString current = languageTag(messagesLocale());
    // GNU gettext ignores LANGUAGE when the messages locale is C; so do we.
    if (!current.isEmpty()) {
        const QStringList entries = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
        for (const QString& entry : entries) {
            const QString tag = languageTag(entry);
            if (!tag.isEmpty())
                result.append(tag);
        }
        // Comes last even if already listed: LANGUAGE "es:en" with LANG "es" gives es, en, es.
        result.append(current);
    }
    return result;
}

QString currentLanguageCode()
{
    return languageTag(messagesLocale()).section(QLatin1Char('-'), 0, 0).toLower();
}

icu::Locale formatLocale()
{
    return icu::Locale::getDefault();
}

bool isPosix(const icu::Locale& locale)
{
    const QString name = QString::fromLatin1(locale.getName());
    return name.isEmpty() || name == QLatin1String("en_US_POSIX") || name == QLatin1String("c")
        || name == QLatin1String("C") || name.compare(QLatin1String("posix"), Qt::CaseInsensitive) == 0;
}

std::optional<QString> currencyCode(const icu::Locale& locale)
{
    if (isPosix(locale) || locale.getCountry()[0] == '\0')
        return std::nullopt;
    // Three letters and the terminating null, which the returned length leaves out.
    UChar buffer[4] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucurr_forLocale(locale.getName(), buffer, 4, &status);
    if (U_FAILURE(status) || length != 3)
        return std::nullopt;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

} // namespace SystemLocale
