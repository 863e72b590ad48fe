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

// Reads a link (AppLinkParser::parse) and routes it. Empty, with `rejection` set to the reason,
// when the link is not ours or does not hold. A rejected link must change nothing.
std::optional<DeepLinkRoute> route(const QString& link, QString* rejection = nullptr);

} // namespace DeepLinkRouter
