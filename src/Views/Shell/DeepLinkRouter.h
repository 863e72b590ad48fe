#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Platform/NotificationCenter.h"

// What one "cofrelo://" link asks for: the tab to show and, after a fixed delay, the
// notifications that reach the screen behind that tab. Links only navigate.
struct DeepLinkRoute {
    int tab = 0;
    // Milliseconds between handling the link and the posts (0 when nothing is posted).
    int delayMs = 0;
    QList<Notification> posts;
};

namespace DeepLinkRouter {

inline constexpr int maximumLinkLength = 2048;
// Dates in links are seconds since 1970 in [0, latestLinkDate]: nothing past 2100 is a date
// a widget makes.
inline constexpr double latestLinkDate = 4102444800.0;

// Reads a link. Empty, with `rejection` set to the reason, when the link is not ours or
// does not hold: another scheme, a host outside the grammar, an id that is not a UUID, a
// date that is not a finite number of seconds since 1970 in a sane range, an unknown
// accounting basis. A rejected link must change nothing.
std::optional<DeepLinkRoute> route(const QString& link, QString* rejection = nullptr);

} // namespace DeepLinkRouter
