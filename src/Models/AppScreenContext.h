#pragma once

#include <QString>

#include "Platform/Date.h"

// What the user is looking at, as the screens report it for the assistant.
struct AppScreenContext {
    QString screenName;
    int tabIndex = 0;
    QString visibleSummary;
    Date timestamp;

    bool operator==(const AppScreenContext&) const = default;
};
