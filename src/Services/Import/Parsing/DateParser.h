#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "Platform/Calendar.h"
#include "Platform/Date.h"

// Reads date texts of import files with fixed settings ("en_US_POSIX", not lenient): the
// file's own patterns first, then a fixed list, then ISO 8601 internet date-times. A text
// without a time zone is a wall-clock reading in the person's time zone (a date alone is the
// start of that day there); readWhole and readWithIcu read in UTC. The person's calendar is
// taken when the first such text is read; a parser is used on one thread.
class DateParser {
public:
    class DateParserResult {
    public:
        enum class Kind { success, isAmbiguous, failed };

        static DateParserResult success(Date date) { return DateParserResult(Kind::success, date); }
        static DateParserResult isAmbiguous() { return DateParserResult(Kind::isAmbiguous, {}); }
        static DateParserResult failed() { return DateParserResult(Kind::failed, {}); }

        Kind kind() const { return m_kind; }
        bool isSuccess() const { return m_kind == Kind::success; }
        // The date read; meaningful only for success.
        Date date() const { return m_date; }

    private:
        DateParserResult(Kind kind, Date date) : m_kind(kind), m_date(date) {}
        Kind m_kind;
        Date m_date;
    };

    struct AmbiguityAnalysis {
        bool isAmbiguous = false;
        QStringList suggestedFormats;
        // For an ambiguous column: the patterns of the other day/month order, for the
        // mapping step to switch to.
        QStringList alternativeFormats;
    };

    // The patterns tried after the caller's options, in order.
    static const QStringList& fixedFormats();

    DateParserResult parse(const QString& dateString, const QStringList& formatOptions) const;
    // Settles day-first or month-first from every sample (any part over 12 decides); when
    // none does, the column is ambiguous and `monthFirstLikely` picks the order tried first.
    AmbiguityAnalysis analyzeAmbiguity(const QStringList& sampleDates, bool monthFirstLikely = false) const;
    // The same for the cells of `column` in every row that holds one.
    AmbiguityAnalysis analyzeAmbiguity(const QList<QStringList>& rows, int column, bool monthFirstLikely = false) const;
    // The patterns of one day/month order with `separator`: four- and two-digit years,
    // with and without a time.
    static QStringList orderFormats(bool monthFirst, QChar separator);

    // The whole text read with one pattern, from a plausible year; numeric patterns written
    // in their exact widths are read without ICU.
    static std::optional<Date> readWhole(const QString& text, const QString& pattern);
    // The whole text read by ICU alone: what readWhole must agree with.
    static std::optional<Date> readWithIcu(const QString& text, const QString& pattern);
    // The ICU formatters the calling thread holds, one per pattern whose texts needed ICU's
    // reading there (each holds tens of kilobytes).
    static qsizetype icuFormattersOnThisThread();

private:
    // Of `count` samples, sample(i) the i-th.
    template<class Sample>
    static AmbiguityAnalysis ambiguityOf(qsizetype count, const Sample& sample, bool monthFirstLikely);
    const Calendar& userCalendar() const;

    mutable std::optional<Calendar> m_calendar;
};
