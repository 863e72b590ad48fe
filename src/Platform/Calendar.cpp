/*
 * Answers calendar questions for one time zone with arithmetic on milliseconds, and turns to a
 * lenient ICU calendar where arithmetic cannot answer. sharedZone builds a zone from the system's
 * data and keeps it; attachZone then decides whether arithmetic is possible. spanAt finds the
 * stretch of constant offset around an instant, localDayAt and wallAt turn an instant into
 * wall-clock parts, and utcFromWall goes back; a false result from these sends the caller to ICU.
 * Zones are shared between threads, learnt spans within one thread. Const methods write a
 * Calendar's caches, so two threads must not use one object at once.
 */
#include "Platform/Calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QTimeZone>

#include <unicode/basictz.h>
#include <unicode/gregocal.h>
#include <unicode/rbtz.h>
#include <unicode/timezone.h>
#include <unicode/tzrule.h>
#include <unicode/tztrans.h>
#include <unicode/unistr.h>

#include "Platform/CivilDate.h"
#include "Platform/Clock.h"
#include "Platform/IcuText.h"

namespace {

constexpr double msPerSecond = 1000.0;
constexpr double msPerDay = 86400000.0;
// The integer twin lets utcFromWall and addDays work in whole numbers where a double is not
// wanted.
constexpr int64_t msPerDayInt = 86400000;
// Arithmetic answers are given for instants from 1900 to 2100 only, where they are checked
// against ICU; ICU handles the rest.
constexpr double earliestArithmeticMs = -2208988800000.0; // 1900-01-01 UTC
constexpr double latestArithmeticMs = 4102444800000.0; // 2100-01-01 UTC
// The year limits lie a full year inside the millisecond limits, so a month start in an accepted
// year stays in range after its offset is applied.
constexpr int earliestArithmeticYear = 1901;
constexpr int latestArithmeticYear = 2098;
// No offset change may lie this close to an instant that is built from wall-clock parts:
// the wall time then names exactly one instant, the one ICU picks too.
constexpr double offsetChangeMargin = 2 * msPerDay;

// The range is half-open. A NaN fails both comparisons and so is left to ICU.
bool inArithmeticRange(double utcMs)
{
    return utcMs >= earliestArithmeticMs && utcMs < latestArithmeticMs;
}

// Rounds toward negative infinity, where C++ division rounds toward zero. floorDiv(-1, 12) is -1,
// not 0, which is what carries month 0 back into the year before.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

UDate toUDate(Date date)
{
    return date.timeIntervalSince1970() * msPerSecond;
}

Date fromUDate(UDate udate)
{
    return Date::fromTimeIntervalSince1970(udate / msPerSecond);
}

// ICU counts months from 0 while this class counts them from 1, so a caller that reads or sets
// UCAL_MONTH shifts the value by one. UCAL_YEAR is the year within its era; component() reads the
// extended year instead.
UCalendarDateFields field(CalendarComponent component)
{
    switch (component) {
    case CalendarComponent::Year: return UCAL_YEAR;
    case CalendarComponent::Month: return UCAL_MONTH;
    case CalendarComponent::Day: return UCAL_DATE;
    case CalendarComponent::Hour: return UCAL_HOUR_OF_DAY;
    case CalendarComponent::Minute: return UCAL_MINUTE;
    case CalendarComponent::Second: return UCAL_SECOND;
    case CalendarComponent::Weekday: return UCAL_DAY_OF_WEEK;
    case CalendarComponent::WeekOfYear: return UCAL_WEEK_OF_YEAR;
    }
    return UCAL_DATE;
}

std::unique_ptr<icu::Calendar> makeCalendar(const icu::TimeZone& shared)
{
    // The ICU calendar takes ownership of the zone it is given, so it gets a clone and the shared
    // zone stays with its other users.
    std::unique_ptr<icu::TimeZone> zone(shared.clone());
    UErrorCode status = U_ZERO_ERROR;
    auto cal = std::make_unique<icu::GregorianCalendar>(zone.release(), icu::Locale("es_MX"), status);
    if (U_FAILURE(status))
        cal = std::make_unique<icu::GregorianCalendar>(status = U_ZERO_ERROR);
    // Lenient mode lets fields outside their range carry over instead of failing; icuDate depends
    // on it for a month 13 or a day 0.
    cal->setLenient(true);
    // With Sunday first and one day enough, week 1 is the week that holds January 1, even when
    // that day is a Saturday. WeekOfYear answers rest on these two settings.
    cal->setFirstDayOfWeek(UCAL_SUNDAY);
    cal->setMinimalDaysInFirstWeek(1);
    return cal;
}

// A zone that answers from another, complete and never changed: its copies share that one, so
// copying it (which ICU's calendars do for many questions) costs nothing, where copying the
// rule-based zone itself rebuilds its transitions. It is a rule-based zone to ICU's calendars
// too, which then resolve skipped and repeated wall times through it as they do through that one.
class SharedRuleZone final : public icu::RuleBasedTimeZone {
public:
    // The base part gets just the id and the initial rule; the overrides below pass questions
    // about offsets, transitions and rules on to m_zone. The base is initialised before m_zone, so
    // idOf and initialRuleOf read the argument before it is moved from.
    explicit SharedRuleZone(std::shared_ptr<const icu::RuleBasedTimeZone> zone)
        : RuleBasedTimeZone(idOf(*zone), initialRuleOf(*zone))
        , m_zone(std::move(zone))
    {
        UErrorCode status = U_ZERO_ERROR;
        complete(status);
    }
    // Shares the other's m_zone instead of copying its rules. The delegated constructor takes the
    // id from that shared zone, so the id is set again in case setID had given the other one a
    // different name.
    SharedRuleZone(const SharedRuleZone& other)
        : SharedRuleZone(other.m_zone)
    {
        icu::UnicodeString id;
        setID(other.getID(id));
    }

    SharedRuleZone* clone() const override { return new SharedRuleZone(*this); }
    bool operator==(const icu::TimeZone& that) const override
    {
        if (this == &that)
            return true;
        // A plain rule-based zone with the same rules does not compare equal here: the other side
        // must be a SharedRuleZone too.
        const auto* other = dynamic_cast<const SharedRuleZone*>(&that);
        // The id and offset as any zone compares them; the rules through the shared zone, not
        // as RuleBasedTimeZone compares its copies of them.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        return other && TimeZone::operator==(that) && (m_zone == other->m_zone || m_zone->operator==(*other->m_zone));
    }
    bool operator!=(const icu::TimeZone& that) const override { return !operator==(that); }
    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis,
        UErrorCode& status) const override
    {
        return m_zone->getOffset(era, year, month, day, dayOfWeek, millis, status);
    }
    int32_t getOffset(uint8_t era, int32_t year, int32_t month, int32_t day, uint8_t dayOfWeek, int32_t millis, int32_t monthLength,
        UErrorCode& status) const override
    {
        return m_zone->getOffset(era, year, month, day, dayOfWeek, millis, monthLength, status);
    }
    void getOffset(UDate date, UBool local, int32_t& rawOffset, int32_t& dstOffset, UErrorCode& status) const override
    {
        m_zone->getOffset(date, local, rawOffset, dstOffset, status);
    }
    void getOffsetFromLocal(UDate date, UTimeZoneLocalOption nonExistingTimeOpt, UTimeZoneLocalOption duplicatedTimeOpt,
        int32_t& rawOffset, int32_t& dstOffset, UErrorCode& status) const override
    {
        m_zone->getOffsetFromLocal(date, nonExistingTimeOpt, duplicatedTimeOpt, rawOffset, dstOffset, status);
    }
    // Like the rule-based zone's, a no-op: the offsets are the database's.
    void setRawOffset(int32_t) override {}
    int32_t getRawOffset() const override { return m_zone->getRawOffset(); }
    UBool useDaylightTime() const override { return m_zone->useDaylightTime(); }
    UBool inDaylightTime(UDate date, UErrorCode& status) const override { return m_zone->inDaylightTime(date, status); }
    UBool hasSameRules(const icu::TimeZone& other) const override
    {
        // Unwraps the other zone when it is a wrapper as well, so that the two full rule sets are
        // compared and not the nearly empty base part of the wrapper.
        const auto* shared = dynamic_cast<const SharedRuleZone*>(&other);
        return m_zone->hasSameRules(shared ? *shared->m_zone : other);
    }
    UBool getNextTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override
    {
        return m_zone->getNextTransition(base, inclusive, result);
    }
    UBool getPreviousTransition(UDate base, UBool inclusive, icu::TimeZoneTransition& result) const override
    {
        return m_zone->getPreviousTransition(base, inclusive, result);
    }
    int32_t countTransitionRules(UErrorCode& status) const override { return m_zone->countTransitionRules(status); }
    void getTimeZoneRules(const icu::InitialTimeZoneRule*& initial, const icu::TimeZoneRule* trsrules[], int32_t& trscount,
        UErrorCode& status) const override
    {
        m_zone->getTimeZoneRules(initial, trsrules, trscount, status);
    }

private:
    static icu::UnicodeString idOf(const icu::TimeZone& zone)
    {
        icu::UnicodeString id;
        return zone.getID(id);
    }
    static icu::InitialTimeZoneRule* initialRuleOf(const icu::RuleBasedTimeZone& zone)
    {
        // With no array and a count of 0, getTimeZoneRules hands back the initial rule alone. That
        // rule still belongs to the zone, and the base constructor takes ownership of what it
        // gets, hence the clone.
        const icu::InitialTimeZoneRule* initial = nullptr;
        int32_t count = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone.getTimeZoneRules(initial, nullptr, count, status);
        return initial ? initial->clone() : new icu::InitialTimeZoneRule(idOf(zone), 0, 0);
    }

    std::shared_ptr<const icu::RuleBasedTimeZone> m_zone;
};

// Offsets over these years are read from the system; the last one holds after them.
constexpr int firstRuleYear = 1800;
constexpr int lastRuleYear = 2200;

// The zone as the system's database has it, in ICU's form; empty when the system does not
// know the name.
std::unique_ptr<icu::RuleBasedTimeZone> buildSystemZone(const QString& zoneId)
{
    // QTimeZone looks the name up in the system's data. An invalid result returns null, which
    // sharedZone takes as the sign to ask ICU.
    const QTimeZone system(zoneId.toUtf8());
    if (!system.isValid())
        return nullptr;
    const std::u16string id = zoneId.toStdU16String();
    const icu::UnicodeString icuId(id.data(), int32_t(id.size()));
    // ICU wants a standard offset and a non-negative saving that add up to the offset.
    const auto split = [](const QTimeZone::OffsetData& data, int32_t& raw, int32_t& dst) {
        // Seconds become milliseconds. An offset of -18000 with a saving of 3600 gives dst 3600000
        // and raw -21600000, which add up to -18000000. A negative saving becomes 0 and its effect
        // stays in raw, so the sum is still the true offset.
        const int32_t total = int32_t(data.offsetFromUtc) * 1000;
        dst = data.daylightTimeOffset > 0 ? int32_t(data.daylightTimeOffset) * 1000 : 0;
        raw = total - dst;
    };
    const QDateTime from(QDate(firstRuleYear, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime to(QDate(lastRuleYear, 1, 1), QTime(0, 0), QTimeZone::utc());
    QTimeZone::OffsetData initial = system.offsetData(from);
    if (!initial.atUtc.isValid()) {
        // A zone of one fixed offset ("UTC", "UTC+05:00") has no offset data: its offset holds
        // at every instant.
        initial.offsetFromUtc = system.offsetFromUtc(from);
        initial.daylightTimeOffset = system.daylightTimeOffset(from);
    }
    int32_t raw = 0;
    int32_t dst = 0;
    split(initial, raw, dst);
    // The zone takes ownership of the initial rule, which covers the time before the first
    // transition added below.
    auto zone = std::make_unique<icu::RuleBasedTimeZone>(icuId, new icu::InitialTimeZoneRule(icuId, raw, dst));
    // One rule per distinct pair of offsets, with every instant it starts at.
    struct Rule {
        int32_t raw, dst;
        std::vector<UDate> starts;
    };
    std::vector<Rule> rules;
    int32_t lastTotal = raw + dst;
    int32_t lastDst = dst;
    for (const QTimeZone::OffsetData& change : system.transitions(from, to)) {
        split(change, raw, dst);
        // An entry that changes neither the total nor the saving, such as a mere change of
        // abbreviation, would be a transition without effect. The saving is compared too, because
        // the same total can be split in two ways.
        if (raw + dst == lastTotal && dst == lastDst)
            continue;
        lastTotal = raw + dst;
        lastDst = dst;
        // Switching back and forth between winter and summer time yields two rules with many
        // starts each, not a new rule for every switch.
        auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) { return r.raw == raw && r.dst == dst; });
        if (rule == rules.end())
            rule = rules.insert(rules.end(), Rule { raw, dst, {} });
        rule->starts.push_back(UDate(change.atUtc.toMSecsSinceEpoch()));
    }
    UErrorCode status = U_ZERO_ERROR;
    for (const Rule& rule : rules) {
        // The starts are marked as UTC instants, so ICU does not shift them by the offset in
        // force. The zone takes ownership of each rule added.
        zone->addTransitionRule(new icu::TimeArrayTimeZoneRule(icuId, rule.raw, rule.dst, rule.starts.data(),
                                    int32_t(rule.starts.size()), icu::DateTimeRule::UTC_TIME),
            status);
    }
    // A rule-based zone answers offset and transition queries once it is complete, so this comes
    // after the last rule is added. A failure here, or in adding a rule, discards the zone.
    zone->complete(status);
    if (U_FAILURE(status))
        return nullptr;
    return zone;
}

} // namespace

// Returns the one zone object kept for this name, building it on the first request. Names that
// fell back to ICU are kept as well, so they are not looked up again.
std::shared_ptr<const icu::TimeZone> Calendar::sharedZone(const QString& zoneId)
{
    // Reading a zone's history is slow: each zone is read once, and never changed after.
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const icu::TimeZone>> zones;
    // The lock is held while the zone is built, so two threads asking for the same new name do not
    // both read its history; a request for another name waits meanwhile.
    QMutexLocker lock(&mutex);
    const auto found = zones.constFind(zoneId);
    if (found != zones.constEnd())
        return found.value();
    std::shared_ptr<const icu::TimeZone> zone;
    if (std::shared_ptr<const icu::RuleBasedTimeZone> system = buildSystemZone(zoneId))
        zone = std::make_shared<const SharedRuleZone>(std::move(system));
    else {
        // A name the system does not know reads as ICU reads it (an unknown name is UTC).
        const std::u16string id = zoneId.toStdU16String();
        zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString(id.data(), int32_t(id.size()))));
    }
    zones.insert(zoneId, zone);
    return zone;
}

// Gives the caller a zone of its own to keep or hand to an ICU object that takes ownership. For a
// SharedRuleZone the clone still shares the rules.
std::unique_ptr<icu::TimeZone> Calendar::systemTimeZone(const QString& zoneId)
{
    return std::unique_ptr<icu::TimeZone>(sharedZone(zoneId)->clone());
}

Calendar Calendar::current()
{
    // Building a zone from its name reads the zone database; a copy of the last calendar
    // built for the same zone on this thread (offsets learnt so far included) is the same value.
    thread_local std::unique_ptr<Calendar> last;
    const QString zoneId = Clock::timeZoneId();
    // The name is compared on every call, so a change of the clock's zone takes effect at the next
    // call of current().
    if (!last || last->m_zoneId != zoneId)
        last = std::make_unique<Calendar>(zoneId);
    // The result is a copy, so spans it learns later do not reach `last`; they do reach
    // learntSpans, where other calendars on this thread find them.
    return *last;
}

Calendar::Calendar(const QString& timeZoneId)
    : m_zoneId(timeZoneId)
    , m_sharedZone(sharedZone(timeZoneId))
{
    attachZone();
}

// The ICU calendar is the copy's own, made when ICU must answer; the zone is shared.
Calendar::Calendar(const Calendar& other)
    : m_zoneId(other.m_zoneId)
    , m_sharedZone(other.m_sharedZone)
    , m_spans(other.m_spans)
    , m_zoneKey(other.m_zoneKey)
{
    attachZone();
    // attachZone turns arithmetic on whenever the zone allows it; this line carries over the
    // other's setting, so a calendar with arithmetic off has copies with it off.
    m_arithmetic = other.m_arithmetic && m_zone;
}

Calendar& Calendar::operator=(const Calendar& other)
{
    if (this != &other) {
        m_zoneId = other.m_zoneId;
        m_sharedZone = other.m_sharedZone;
        // The old ICU calendar holds a clone of the old zone, so it is dropped and icuCalendar
        // makes a new one when needed.
        m_cal.reset();
        m_spans = other.m_spans;
        // Both indices point into m_spans, which has just been replaced.
        m_lastSpan = 0;
        m_otherSpan = 0;
        m_zoneKey = other.m_zoneKey;
        attachZone();
        m_arithmetic = other.m_arithmetic && m_zone;
    }
    return *this;
}

// Moving can be memberwise because m_zone points at the zone object itself, which stays where it
// is when its shared pointer moves. A moved-from calendar has no shared zone left: assign to it or
// destroy it, but do not query it.
Calendar::Calendar(Calendar&&) noexcept = default;
Calendar& Calendar::operator=(Calendar&&) noexcept = default;
Calendar::~Calendar() = default;

// Must run after each change of m_sharedZone, since m_zone is a bare pointer into it. Spans need
// the transition queries of BasicTimeZone; a zone of another kind leaves m_zone null and
// arithmetic off, and ICU then answers.
void Calendar::attachZone()
{
    m_zone = dynamic_cast<const icu::BasicTimeZone*>(m_sharedZone.get());
    m_arithmetic = m_zone != nullptr;
}

icu::Calendar& Calendar::icuCalendar() const
{
    if (!m_cal)
        m_cal = makeCalendar(*m_sharedZone);
    return *m_cal;
}

// Finds the span with from <= utcMs < to, trying the two spans used last before a binary search.
// m_spans is sorted by start and its spans do not overlap. The result is a copy because learning
// another span can move the vector's elements while a caller still holds the first answer.
inline std::optional<Calendar::Span> Calendar::spanAt(double utcMs) const
{
    if (m_lastSpan < m_spans.size()) {
        const Span& last = m_spans[m_lastSpan];
        if (last.from <= utcMs && utcMs < last.to)
            return last;
    }
    // Walks often go back and forth between two spans (a date long ago and today).
    if (m_otherSpan < m_spans.size()) {
        const Span& other = m_spans[m_otherSpan];
        if (other.from <= utcMs && utcMs < other.to) {
            std::swap(m_lastSpan, m_otherSpan);
            return other;
        }
    }
    // Finds the first span that starts after the instant. The one before it is the sole candidate,
    // and its end must still be checked because there may be gaps between learnt spans.
    const auto it = std::upper_bound(m_spans.begin(), m_spans.end(), utcMs, [](double t, const Span& s) { return t < s.from; });
    if (it != m_spans.begin() && utcMs < std::prev(it)->to) {
        m_otherSpan = m_lastSpan;
        m_lastSpan = std::size_t(std::prev(it) - m_spans.begin());
        return *std::prev(it);
    }
    // Set before learnSpanAt moves m_lastSpan to the new span. An insertion can shift what an
    // index points at; that costs a slower lookup at worst, since the bounds are checked at each
    // use.
    m_otherSpan = m_lastSpan;
    return learnSpanAt(utcMs);
}

// The slow path of spanAt, entered when no span in m_spans holds the instant, so an insertion adds
// neither a duplicate nor an overlap. It looks among the thread's learnt spans first and then asks
// the zone. An empty result means the zone gave no consistent answer.
Q_NEVER_INLINE std::optional<Calendar::Span> Calendar::learnSpanAt(double utcMs) const
{
    // Inserts in order of start, which the binary search in spanAt needs, and marks the span as
    // the last one used.
    const auto keep = [this](const Span& span) {
        auto at = std::upper_bound(m_spans.begin(), m_spans.end(), span.from, [](double t, const Span& s) { return t < s.from; });
        at = m_spans.insert(at, span);
        m_lastSpan = std::size_t(at - m_spans.begin());
        return *at;
    };
    // A span another calendar of the zone found on this thread is the same fact.
    std::vector<Span>& learnt = learntSpans(zoneKey());
    auto known = std::upper_bound(learnt.begin(), learnt.end(), utcMs, [](double t, const Span& s) { return t < s.from; });
    if (known != learnt.begin() && utcMs < std::prev(known)->to)
        return keep(*std::prev(known));
    const auto offsetAt = [this](double t, int32_t& offset) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t raw = 0;
        int32_t dst = 0;
        m_zone->getOffset(t, false, raw, dst, status);
        offset = raw + dst;
        return U_SUCCESS(status);
    };
    // Infinite ends stay in place when the zone has no earlier or later transition, as with a zone
    // of one fixed offset.
    Span span { -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0 };
    if (!offsetAt(utcMs, span.offset))
        return std::nullopt;
    icu::TimeZoneTransition transition;
    // Inclusive here and exclusive below: an instant exactly on a transition belongs to the span
    // that starts there, which matches the half-open test in spanAt.
    if (m_zone->getPreviousTransition(utcMs, true, transition))
        span.from = transition.getTime();
    if (m_zone->getNextTransition(utcMs, false, transition))
        span.to = transition.getTime();
    // Keep only what the zone confirms at both ends; anything else is left to ICU.
    int32_t check = 0;
    if (!(span.from <= utcMs && utcMs < span.to))
        return std::nullopt;
    if (std::isfinite(span.from) && (!offsetAt(span.from, check) || check != span.offset))
        return std::nullopt;
    // The end is exclusive, so the last millisecond before it is the one that must still have this
    // offset.
    if (std::isfinite(span.to) && (!offsetAt(span.to - 1, check) || check != span.offset))
        return std::nullopt;
    learnt.insert(std::upper_bound(learnt.begin(), learnt.end(), span.from, [](double t, const Span& s) { return t < s.from; }), span);
    return keep(span);
}

// One list per zone id and thread, so no lock is needed. Each list is kept sorted by start, as
// learnSpanAt searches it the same way as m_spans.
std::vector<Calendar::Span>& Calendar::learntSpans(const QString& zoneKey)
{
    thread_local QHash<QString, std::vector<Span>> spans;
    return spans[zoneKey];
}

const QString& Calendar::zoneKey() const
{
    // Filled on first use from the zone's own id, not from the name asked for, so names that
    // resolve to a zone with the same id share their learnt spans.
    if (m_zoneKey.isEmpty()) {
        icu::UnicodeString id;
        m_sharedZone->getID(id);
        m_zoneKey = IcuText::fromIcu(id);
    }
    return m_zoneKey;
}

// Adds year, month (from 1) and day to what localDayAt fills in. Callers that need just the day
// number or the time of day use localDayAt and avoid the date conversion.
inline bool Calendar::wallAt(double utcMs, Wall& out) const
{
    if (!localDayAt(utcMs, out))
        return false;
    int64_t year = 0;
    CivilDate::fromDays(out.epochDay, year, out.month, out.day);
    out.year = int(year);
    return true;
}

// Fills in offset, epochDay and millisInDay, and leaves the other fields alone. False means the
// instant is out of range, arithmetic is off or no span was found.
inline bool Calendar::localDayAt(double utcMs, Wall& out) const
{
    if (!m_arithmetic || !inArithmeticRange(utcMs))
        return false;
    const std::optional<Span> span = spanAt(utcMs);
    if (!span)
        return false;
    // The same steps as ICU's field computation.
    const double local = utcMs + span->offset;
    // Flooring keeps millisInDay from going negative before 1970. Instant 0 at an offset of
    // -21600000 gives day -1 and 64800000 ms, which is 18:00 on 1969-12-31.
    const double days = std::floor(local / msPerDay);
    out.offset = span->offset;
    out.epochDay = int64_t(days);
    out.millisInDay = int32_t(local - days * msPerDay);
    return true;
}

// Turns a local day and time into an instant. millisInDay may be negative or exceed a day, as it
// is simply added. On false utcMs is left untouched and the caller goes to ICU.
inline bool Calendar::utcFromWall(int64_t epochDay, int64_t millisInDay, double& utcMs) const
{
    if (!m_arithmetic)
        return false;
    const double local = double(epochDay * msPerDayInt + millisInDay);
    if (!inArithmeticRange(local))
        return false;
    // The offset depends on the instant being sought, so the wall time is first read as if it were
    // UTC to get a likely offset. At -21600000, day 1 at midnight is 86400000 local and becomes
    // 108000000, or 06:00 UTC.
    std::optional<Span> span = spanAt(local);
    if (!span)
        return false;
    double t = local - span->offset;
    std::optional<Span> holding = spanAt(t);
    if (!holding)
        return false;
    // The guess fell in a span with another offset. One retry with the offset found there must
    // agree with itself, or ICU decides.
    if (holding->offset != span->offset) {
        t = local - holding->offset;
        span = holding;
        holding = spanAt(t);
        if (!holding || holding->offset != span->offset)
            return false;
    }
    // Two days clear of a change on both sides, the wall time has a single reading and t stands.
    if (!(holding->from <= t - offsetChangeMargin && t + offsetChangeMargin < holding->to)) {
        // Near an offset change: the zone's own reading of a wall time, with the options
        // ICU's lenient calendar uses (a skipped time reads with the earlier offset, a
        // repeated one as the later instant).
        UErrorCode status = U_ZERO_ERROR;
        int32_t raw = 0;
        int32_t dst = 0;
        m_zone->getOffsetFromLocal(local, UCAL_TZ_LOCAL_FORMER, UCAL_TZ_LOCAL_LATTER, raw, dst, status);
        if (U_FAILURE(status))
            return false;
        t = local - (raw + dst);
    }
    utcMs = t;
    return true;
}

// Moves an instant by whole days and keeps its wall time, in steps that match ICU's. On false
// `out` is not written. daysBetween relies on this when it probes step counts.
bool Calendar::addDays(double utcMs, int days, double& out) const
{
    if (days == 0) {
        out = utcMs;
        return true;
    }
    // ICU moves by whole days of milliseconds, then restores the wall time if the offset
    // changed on the way.
    double t = utcMs + double(days) * msPerDay;
    // The same offset at both ends keeps the wall time: nothing to adjust.
    if (m_arithmetic && inArithmeticRange(utcMs) && inArithmeticRange(t)) {
        const std::optional<Span> from = spanAt(utcMs);
        if (from && t >= from->from && t < from->to) {
            out = t;
            return true;
        }
        // Two different spans can share an offset, such as one winter and the next, and then the
        // wall time is kept as well.
        const std::optional<Span> to = from ? spanAt(t) : std::nullopt;
        if (to && to->offset == from->offset) {
            out = t;
            return true;
        }
    }
    Wall before {};
    Wall after {};
    if (!localDayAt(utcMs, before) || !localDayAt(t, after))
        return false;
    if (after.millisInDay != before.millisInDay && after.offset != before.offset) {
        // From 10:00 at -6 h, 24 hours later reads 11:00 at -5 h; adjust is -1 h and restores
        // 10:00. From 02:30, the day before 02:00 to 03:00 is skipped, t reads 03:30 and the
        // adjusted instant 01:30, so t stays at 03:30.
        int32_t adjust = before.offset - after.offset;
        // Whole days in the difference are dropped, with the sign kept, because they do not alter
        // the time of day.
        adjust = adjust >= 0 ? adjust % int32_t(msPerDayInt) : -(-adjust % int32_t(msPerDayInt));
        int32_t wall = after.millisInDay;
        double adjusted = t;
        if (adjust != 0) {
            adjusted = t + adjust;
            Wall moved {};
            if (!localDayAt(adjusted, moved))
                return false;
            wall = moved.millisInDay;
        }
        // A wall time the change skipped keeps the unadjusted instant.
        if (!(wall != before.millisInDay && adjust < 0))
            t = adjusted;
    }
    out = t;
    return true;
}

// Sets the calendar's one ICU object to the date and returns it. The next call that uses ICU
// overwrites it, so read the results before making another.
icu::Calendar& Calendar::at(Date date) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Calendar& cal = icuCalendar();
    cal.setTime(toUDate(date), status);
    return cal;
}

// Both paths fill every field from year to weekday, which is why callers in this class dereference
// the parts without checking them.
DateComponents Calendar::components(Date date) const
{
    Wall w {};
    if (wallAt(toUDate(date), w)) {
        DateComponents parts;
        parts.year = w.year;
        parts.month = w.month;
        parts.day = w.day;
        parts.hour = w.millisInDay / 3600000;
        parts.minute = w.millisInDay / 60000 % 60;
        parts.second = w.millisInDay / 1000 % 60;
        // 1970-01-01 was a Thursday (5).
        parts.weekday = int((w.epochDay % 7 + 7 + 4) % 7) + 1;
        return parts;
    }
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    DateComponents parts;
    // The extended year runs on through 0 and below with no era, so it needs no second field to be
    // unambiguous.
    parts.year = cal.get(UCAL_EXTENDED_YEAR, status);
    parts.month = cal.get(UCAL_MONTH, status) + 1;
    parts.day = cal.get(UCAL_DATE, status);
    parts.hour = cal.get(UCAL_HOUR_OF_DAY, status);
    parts.minute = cal.get(UCAL_MINUTE, status);
    parts.second = cal.get(UCAL_SECOND, status);
    parts.weekday = cal.get(UCAL_DAY_OF_WEEK, status);
    return parts;
}

int Calendar::component(CalendarComponent component, Date date) const
{
    // The week number depends on the week settings in makeCalendar, so it is left to ICU; the
    // other components try arithmetic first.
    if (component != CalendarComponent::WeekOfYear) {
        Wall w {};
        if (wallAt(toUDate(date), w)) {
            switch (component) {
            case CalendarComponent::Year: return w.year;
            case CalendarComponent::Month: return w.month;
            case CalendarComponent::Day: return w.day;
            case CalendarComponent::Hour: return w.millisInDay / 3600000;
            case CalendarComponent::Minute: return w.millisInDay / 60000 % 60;
            case CalendarComponent::Second: return w.millisInDay / 1000 % 60;
            case CalendarComponent::Weekday: return int((w.epochDay % 7 + 7 + 4) % 7) + 1;
            case CalendarComponent::WeekOfYear: break;
            }
        }
    }
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    if (component == CalendarComponent::Year)
        return cal.get(UCAL_EXTENDED_YEAR, status);
    const int value = cal.get(field(component), status);
    return component == CalendarComponent::Month ? value + 1 : value;
}

// Missing parts read as year 1, January, day 1 and midnight; a given weekday is ignored. Parts out
// of range carry over, on the arithmetic path as well as through icuDate.
std::optional<Date> Calendar::date(const DateComponents& parts) const
{
    const int64_t year = parts.year.value_or(1);
    const int64_t month = parts.month.value_or(1);
    const int64_t day = parts.day.value_or(1);
    const int64_t hour = parts.hour.value_or(0);
    const int64_t minute = parts.minute.value_or(0);
    const int64_t second = parts.second.value_or(0);
    // With each part below this bound the sum in milliseconds stays under about 10^15, which fits
    // int64_t and converts to double exactly.
    constexpr int64_t bound = 10000000;
    if (m_arithmetic && std::abs(month) < bound && std::abs(day) < bound && std::abs(hour) < bound && std::abs(minute) < bound
        && std::abs(second) < bound) {
        // Months carry into years, the rest into days, as ICU's lenient calendar does.
        const int64_t carriedYear = year + floorDiv(month - 1, 12);
        // Month 14 of 2024 has floorDiv(13, 12) = 1 and becomes month 2 of 2025; month 0 has
        // floorDiv(-1, 12) = -1 and becomes month 12 of 2023.
        const int carriedMonth = int(month - 1 - floorDiv(month - 1, 12) * 12) + 1;
        if (carriedYear >= earliestArithmeticYear && carriedYear <= latestArithmeticYear) {
            // Counting from the first of the month lets the day run past either end: day 0 of
            // March is the last day of February.
            const int64_t epochDay = CivilDate::daysFrom(carriedYear, carriedMonth, 1) + day - 1;
            double utcMs = 0;
            if (utcFromWall(epochDay, ((hour * 60 + minute) * 60 + second) * 1000, utcMs))
                return fromUDate(utcMs);
        }
    }
    return icuDate(parts);
}

std::optional<Date> Calendar::icuDate(const DateComponents& parts) const
{
    icu::Calendar& cal = icuCalendar();
    // Clears fields left from an earlier question, which could otherwise mix with the ones set
    // below.
    cal.clear();
    cal.set(UCAL_EXTENDED_YEAR, parts.year.value_or(1));
    cal.set(UCAL_MONTH, parts.month.value_or(1) - 1);
    cal.set(UCAL_DATE, parts.day.value_or(1));
    cal.set(UCAL_HOUR_OF_DAY, parts.hour.value_or(0));
    cal.set(UCAL_MINUTE, parts.minute.value_or(0));
    cal.set(UCAL_SECOND, parts.second.value_or(0));
    cal.set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate udate = cal.getTime(status);
    if (U_FAILURE(status) || !std::isfinite(udate))
        return std::nullopt;
    return fromUDate(udate);
}

std::optional<Date> Calendar::date(int year, int month, int day, int hour, int minute, int second) const
{
    return date(DateComponents { year, month, day, hour, minute, second, std::nullopt });
}

// The first attempt asks for time 0 of the local day. Where a change skips midnight to 01:00,
// utcFromWall uses the earlier offset and the day starts at the instant that reads 01:00.
Date Calendar::startOfDay(Date date) const
{
    Wall w {};
    double utcMs = 0;
    if (localDayAt(toUDate(date), w) && utcFromWall(w.epochDay, 0, utcMs))
        return fromUDate(utcMs);
    const auto parts = components(date);
    return this->date(*parts.year, *parts.month, *parts.day).value_or(date);
}

Date Calendar::startOfMonth(Date date) const
{
    Wall w {};
    double utcMs = 0;
    // Going back day - 1 days reaches the first of the month; its own offset is then looked up,
    // which may differ from the offset at `date`.
    if (wallAt(toUDate(date), w) && utcFromWall(w.epochDay - (w.day - 1), 0, utcMs))
        return fromUDate(utcMs);
    const auto parts = components(date);
    return this->date(*parts.year, *parts.month, 1).value_or(date);
}

Date Calendar::startOfNextMonth(Date date) const
{
    Wall w {};
    double utcMs = 0;
    if (wallAt(toUDate(date), w) && utcFromWall(w.epochDay - (w.day - 1) + CivilDate::monthLength(w.year, w.month), 0, utcMs))
        return fromUDate(utcMs);
    const auto parts = components(date);
    // In December this asks for month 13, which date() carries into January of the next year.
    return this->date(*parts.year, *parts.month + 1, 1).value_or(date);
}

Date Calendar::adding(CalendarComponent component, int value, Date date) const
{
    // Keep the sub-millisecond part of the original instant.
    const double fraction = date.timeIntervalSince1970() * msPerSecond - std::floor(date.timeIntervalSince1970() * msPerSecond);
    const UDate start = toUDate(date);
    if (m_arithmetic && inArithmeticRange(start)) {
        // ICU leaves the instant as it is for a zero step.
        if (value == 0)
            return fromUDate(start + fraction);
        // Day, month and year steps are tried by arithmetic; the other components, and steps it
        // cannot answer, go to ICU's add below.
        if (component == CalendarComponent::Day) {
            double moved = 0;
            if (addDays(start, value, moved))
                return fromUDate(moved + fraction);
        } else if (component == CalendarComponent::Month || component == CalendarComponent::Year) {
            // The day is clamped to the target month's length; the wall time is kept.
            Wall w {};
            if (wallAt(start, w)) {
                // Months are counted from 0 here so that floorDiv gives the year carry. November
                // plus 3 is 10 + 3 = 13, which is one year on and month 2.
                const int64_t months = component == CalendarComponent::Month ? int64_t(w.month - 1) + value : int64_t(w.month - 1);
                const int64_t year = w.year + floorDiv(months, 12) + (component == CalendarComponent::Year ? value : 0);
                const int month = int(months - floorDiv(months, 12) * 12) + 1;
                double utcMs = 0;
                // January 31 plus one month lands on February 28 or 29, and February 29 plus one
                // year on February 28.
                const int day = std::min(w.day, CivilDate::monthLength(year, month));
                if (year >= earliestArithmeticYear && year <= latestArithmeticYear
                    && utcFromWall(CivilDate::daysFrom(year, month, day), w.millisInDay, utcMs))
                    return fromUDate(utcMs + fraction);
            }
        }
    }
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    cal.add(field(component), value, status);
    const UDate udate = cal.getTime(status);
    if (U_FAILURE(status))
        return date;
    return fromUDate(udate + fraction);
}

// Keeps the local day and replaces the time, dropping milliseconds. An hour of 24 carries into the
// next day's midnight.
Date Calendar::settingTime(int hour, int minute, int second, Date date) const
{
    Wall w {};
    double utcMs = 0;
    if (localDayAt(toUDate(date), w) && utcFromWall(w.epochDay, ((int64_t(hour) * 60 + minute) * 60 + second) * 1000, utcMs))
        return fromUDate(utcMs);
    const auto parts = components(date);
    return this->date(*parts.year, *parts.month, *parts.day, hour, minute, second).value_or(date);
}

// Counts full day steps, not midnights passed: 23:00 to 01:00 the next day is 0. The sign is
// negative when `to` is earlier, and part days are dropped toward zero, so 36 hours back gives -1.
int Calendar::daysBetween(Date from, Date to) const
{
    // ICU counts the whole-day steps from `from` that do not pass `to`. With no offset change
    // anywhere near, a step is a whole day of milliseconds.
    const UDate start = toUDate(from);
    const UDate target = toUDate(to);
    if (m_arithmetic && inArithmeticRange(start) && inArithmeticRange(target)) {
        const std::optional<Span> span = spanAt(start);
        if (span && span->from <= std::min(start, target) - offsetChangeMargin
            && std::max(start, target) + offsetChangeMargin < span->to) {
            const auto step = [&](int64_t k) { return start + double(k) * msPerDay; };
            int64_t n = 0;
            if (start < target) {
                // The division can round to a neighbour of the right count, so the loops below
                // settle it by comparing actual steps with the target.
                n = int64_t(std::floor((target - start) / msPerDay));
                while (step(n + 1) <= target)
                    ++n;
                while (n > 0 && step(n) > target)
                    --n;
            } else if (start > target) {
                n = -int64_t(std::floor((start - target) / msPerDay));
                while (step(n - 1) >= target)
                    --n;
                while (n < 0 && step(n) < target)
                    ++n;
            }
            return int(n);
        }
        // ICU's own search: the furthest whole-day step from `from` that does not pass `to`,
        // doubling the step until it passes, then halving the gap.
        const auto search = [&](int& result) {
            const int64_t direction = start < target ? 1 : -1;
            const auto passes = [&](double ms) { return direction > 0 ? ms > target : ms < target; };
            double ms = 0;
            int64_t min = 0;
            int64_t max = direction;
            if (start == target) {
                result = 0;
                return true;
            }
            for (;;) {
                if (std::abs(max) > std::numeric_limits<int32_t>::max() || !addDays(start, int(max), ms))
                    return false;
                if (ms == target) {
                    result = int(max);
                    return true;
                }
                if (passes(ms))
                    break;
                min = max;
                max *= 2;
            }
            while (std::abs(max - min) > 1) {
                const int64_t t = min + (max - min) / 2;
                if (!addDays(start, int(t), ms))
                    return false;
                if (ms == target) {
                    result = int(t);
                    return true;
                }
                (passes(ms) ? max : min) = t;
            }
            result = int(min);
            return true;
        };
        int days = 0;
        if (search(days))
            return days;
    }
    auto& cal = at(from);
    UErrorCode status = U_ZERO_ERROR;
    const int days = cal.fieldDifference(toUDate(to), UCAL_DATE, status);
    return U_FAILURE(status) ? 0 : days;
}

// Left wholly to ICU: complete months from `from` to `to`, negative when `to` is earlier. A
// failure reads as 0, just like two dates within one month.
int Calendar::monthsBetween(Date from, Date to) const
{
    auto& cal = at(from);
    UErrorCode status = U_ZERO_ERROR;
    const int months = cal.fieldDifference(toUDate(to), UCAL_MONTH, status);
    return U_FAILURE(status) ? 0 : months;
}

// The day is the one in this calendar's zone. At -6 h, 05:00 and 07:00 UTC on one date read 23:00
// and 01:00 and are different days.
bool Calendar::isSameDay(Date a, Date b) const
{
    Wall wa {};
    Wall wb {};
    if (wallAt(toUDate(a), wa) && wallAt(toUDate(b), wb))
        return wa.epochDay == wb.epochDay;
    const auto pa = components(a);
    const auto pb = components(b);
    return pa.year == pb.year && pa.month == pb.month && pa.day == pb.day;
}

bool Calendar::isSameMonth(Date a, Date b) const
{
    Wall wa {};
    Wall wb {};
    // The year is compared too, so the same month of two years does not match.
    if (wallAt(toUDate(a), wa) && wallAt(toUDate(b), wb))
        return wa.year == wb.year && wa.month == wb.month;
    const auto pa = components(a);
    const auto pb = components(b);
    return pa.year == pb.year && pa.month == pb.month;
}

int Calendar::daysInMonth(Date date) const
{
    Wall w {};
    if (wallAt(toUDate(date), w))
        return CivilDate::monthLength(w.year, w.month);
    auto& cal = at(date);
    UErrorCode status = U_ZERO_ERROR;
    return cal.getActualMaximum(UCAL_DATE, status);
}

// Goes through date(), so the month may carry: (2024, 14) is February 2025 and gives 28. Returns 0
// when no date can be made.
int Calendar::daysInMonth(int year, int month) const
{
    const auto first = date(year, month, 1);
    return first ? daysInMonth(*first) : 0;
}

// Uses the local day of this calendar's zone. The zero padding makes keys sort in date order for
// years 0 to 9999.
QString Calendar::dayKey(Date date) const
{
    const auto p = components(date);
    return QString::asprintf("%04d-%02d-%02d", *p.year, *p.month, *p.day);
}

// For the same date this is dayKey without its day part.
QString Calendar::monthKey(Date date) const
{
    const auto p = components(date);
    return QString::asprintf("%04d-%02d", *p.year, *p.month);
}
