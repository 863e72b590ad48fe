#include "Views/Styling/DashboardFormatters.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/datefmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Platform/TextLookup.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

namespace DashboardFormatters {

namespace {

struct State {
    std::mutex mutex;
    std::function<QString()> provider;
    std::map<std::pair<int, std::string>, std::unique_ptr<icu::DateFormat>> cache;
};

State& state()
{
    static State s;
    return s;
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

const char* pattern(Kind kind)
{
    switch (kind) {
    case Kind::monthYear: return "MMMM yyyy";
    case Kind::shortMonthYear: return "MMM yyyy";
    case Kind::dayMonth: return "d MMM";
    case Kind::dayFullMonth: return "d 'de' MMMM";
    case Kind::fullMonthOnly: return "MMMM";
    case Kind::time12h: return "h:mm a";
    case Kind::shortDayMonthSlash: return "dd/MM";
    case Kind::shortMonthYearSlash: return "MM/yy";
    case Kind::isoDate: return "yyyy-MM-dd";
    case Kind::mediumDate: return nullptr;
    }
    return nullptr;
}

std::unique_ptr<icu::DateFormat> makeFormatter(Kind kind, const std::string& localeId)
{
    const icu::Locale locale(localeId.c_str());
    if (kind == Kind::mediumDate)
        return std::unique_ptr<icu::DateFormat>(icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, locale));
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern(kind), -1, US_INV), locale, status);
    if (U_FAILURE(status))
        return nullptr;
    return formatter;
}

QString normalizedLanguage(const QString& code)
{
    return code.startsWith(QLatin1String("en")) ? QStringLiteral("en") : QStringLiteral("es");
}

} // namespace

bool followsAppLanguage(Kind kind)
{
    return kind != Kind::shortDayMonthSlash && kind != Kind::shortMonthYearSlash && kind != Kind::isoDate;
}

void setLanguageProvider(std::function<QString()> provider)
{
    std::lock_guard lock(state().mutex);
    state().provider = std::move(provider);
}

QString currentLanguageCode()
{
    std::function<QString()> provider;
    {
        std::lock_guard lock(state().mutex);
        provider = state().provider;
    }
    return normalizedLanguage(provider ? provider() : TextLookup::shared().languageOnThisThread());
}

QString format(Kind kind, Date date)
{
    return format(kind, date, followsAppLanguage(kind) ? currentLanguageCode() : QString());
}

QString format(Kind kind, Date date, const QString& languageCode)
{
    const std::string localeId = followsAppLanguage(kind) ? normalizedLanguage(languageCode).toStdString()
                                                          : std::string("en_US_POSIX@calendar=gregorian");
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto& slot = s.cache[{ int(kind), localeId }];
    if (!slot)
        slot = makeFormatter(kind, localeId);
    if (!slot)
        return {};
    const QString zoneId = Clock::timeZoneId();
    icu::UnicodeString current;
    slot->getTimeZone().getID(current);
    if (fromIcu(current) != zoneId)
        slot->adoptTimeZone(Calendar::systemTimeZone(zoneId).release());
    icu::UnicodeString out;
    slot->format(UDate(date.timeIntervalSince1970() * 1000.0), out);
    return fromIcu(out);
}

} // namespace DashboardFormatters
