#pragma once

#include <cmath>
#include <compare>

#include <QString>

// A point in time: seconds since 2001-01-01 00:00:00 UTC, stored and encoded as this double
// so that values round-trip exactly through the store, JSON and backups.
class Date {
public:
    static constexpr double unixOffset = 978307200.0;

    constexpr Date() = default;
    constexpr explicit Date(double secondsSinceReferenceDate) : m_value(secondsSinceReferenceDate) {}

    static Date now();
    static constexpr Date fromTimeIntervalSince1970(double seconds) { return Date(seconds - unixOffset); }
    static Date fromMSecsSinceEpoch(qint64 msecs) { return fromTimeIntervalSince1970(double(msecs) / 1000.0); }
    static constexpr Date distantPast() { return Date(-63114076800.0); }
    static constexpr Date distantFuture() { return Date(63113904000.0); }

    constexpr double timeIntervalSinceReferenceDate() const { return m_value; }
    constexpr double timeIntervalSince1970() const { return m_value + unixOffset; }
    qint64 msecsSinceEpoch() const { return qint64(std::llround(timeIntervalSince1970() * 1000.0)); }

    constexpr double timeIntervalSince(Date other) const { return m_value - other.m_value; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(m_value + seconds); }

    constexpr auto operator<=>(const Date&) const = default;
    constexpr bool operator==(const Date&) const = default;

    // ISO 8601 in UTC with milliseconds, for logs and diagnostics.
    QString isoString() const;

private:
    double m_value = 0.0;
};
