#pragma once

#include <optional>

#include <QString>

#include "Platform/Date.h"

// The one source of "now" and of the user's time zone. Production reads the system;
// tests pin both so that every date rule is reproducible.
class Clock {
public:
    static Date now();
    // IANA identifier of the user's time zone ("America/Mexico_City").
    static QString timeZoneId();

    static void pin(Date now);
    static void pinTimeZone(const QString& ianaId);
    static void advance(double seconds);
    static void unpin();
    static bool isPinned();

private:
    Clock() = delete;
};
