/*
 * Formats dates for display through ICU, keeping a formatter per kind, locale and time zone, and
 * the texts already made. A call settles the language first, then takes the one mutex that guards
 * the language provider and the cache, and answers from the memo or formats anew. ICU failures
 * give an empty string.
 */
#include "Views/Styling/DashboardFormatters.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

#include <QHash>

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/fieldpos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "Platform/IcuText.h"
#include "Platform/TextLookup.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

namespace DashboardFormatters {

namespace {

// One format in one locale and zone, with a calendar of its own to format on (ICU's
// format(UDate) copies the formatter's calendar and zone on every call), and the texts it gave.
struct Slot {
    std::unique_ptr<icu::DateFormat> formatter;
    std::unique_ptr<icu::Calendar> calendar;
    QHash<qint64, QString> texts;
};

// Texts kept per slot before the slot's memo starts over.
constexpr qsizetype kTextsPerSlot = 4096;

struct State {
    std::mutex mutex;
    std::function<QString()> provider;
    std::map<std::tuple<int, std::string, QString>, std::unique_ptr<Slot>> cache;
};

// A function-local static is built on first use, and its initialization is thread-safe.
State& state()
{
    static State s;
    return s;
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
    // Has no pattern of its own; makeFormatter handles this kind before asking for one.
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

// Reduces a code to the two supported languages: "en-US" gives "en", while "pt" or an empty code
// gives "es".
QString normalizedLanguage(const QString& code)
{
    return code.startsWith(QLatin1String("en")) ? QStringLiteral("en") : QStringLiteral("es");
}

} // namespace

// The purely numeric kinds use one fixed locale, so their texts don't vary with the language and
// all languages share a slot.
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
        // The provider is copied under the lock but called after its release: the mutex is not
        // recursive, so a provider that itself came back here would deadlock.
        std::lock_guard lock(state().mutex);
        provider = state().provider;
    }
    return normalizedLanguage(provider ? provider() : TextLookup::installed()->languageOnThisThread());
}

QString format(Kind kind, Date date)
{
    return format(kind, date, followsAppLanguage(kind) ? currentLanguageCode() : QString());
}

QString format(Kind kind, Date date, const QString& languageCode)
{
    const std::string localeId = followsAppLanguage(kind) ? normalizedLanguage(languageCode).toStdString()
                                                          : std::string("en_US_POSIX@calendar=gregorian");
    const QString zoneId = Clock::timeZoneId();
    // Floor rounds towards the past on both sides of 1970: -0.5 ms becomes -1, not 0. The result
    // is both the memo key and the instant formatted.
    const qint64 millis = qint64(std::floor(date.timeIntervalSince1970() * 1000.0));
    auto& s = state();
    // Held to the end, because formatting changes the slot's calendar and memo, which all threads
    // share.
    std::lock_guard lock(s.mutex);
    // The zone is part of the key, so after a zone change a new slot is used and texts from the
    // old zone are not returned.
    std::unique_ptr<Slot>& slot = s.cache[{ int(kind), localeId, zoneId }];
    if (!slot) {
        auto made = std::make_unique<Slot>();
        made->formatter = makeFormatter(kind, localeId);
        if (!made->formatter)
            return {};
        // The formatter takes ownership of the zone, hence release(). This must come before the
        // clone below, which copies the zone along with the calendar.
        made->formatter->adoptTimeZone(Calendar::systemTimeZone(zoneId).release());
        made->calendar.reset(made->formatter->getCalendar()->clone());
        if (!made->calendar)
            return {};
        // Stored only when complete; after a failure the entry stays null and the next call tries
        // again.
        slot = std::move(made);
    }
    if (const auto known = slot->texts.constFind(millis); known != slot->texts.constEnd())
        return *known;
    UErrorCode status = U_ZERO_ERROR;
    slot->calendar->setTime(UDate(millis), status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString out;
    icu::FieldPosition position(icu::FieldPosition::DONT_CARE);
    slot->formatter->format(*slot->calendar, out, position);
    QString text = IcuText::fromIcu(out);
    // Bounds the memory: with 4096 texts held, the next new instant empties the memo and becomes
    // its only entry.
    if (slot->texts.size() >= kTextsPerSlot)
        slot->texts.clear();
    slot->texts.insert(millis, text);
    return text;
}

} // namespace DashboardFormatters
