#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "Platform/Date.h"

// Reads date texts of import files with fixed settings ("en_US_POSIX", UTC, not lenient):
// the file's own patterns first, then a fixed list, then ISO 8601 internet date-times.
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
    };

    // The patterns tried after the caller's options, in order.
    static const QStringList& fixedFormats();

    DateParserResult parse(const QString& dateString, const QStringList& formatOptions) const;
    AmbiguityAnalysis analyzeAmbiguity(const QStringList& sampleDates) const;

    // The whole text read with one pattern, from a plausible year; numeric patterns written
    // in their exact widths are read without ICU.
    static std::optional<Date> readWhole(const QString& text, const QString& pattern);
    // The whole text read by ICU alone: what readWhole must agree with.
    static std::optional<Date> readWithIcu(const QString& text, const QString& pattern);
};
