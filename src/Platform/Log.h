#pragma once

#include <QString>

// One-line console messages ("⚠️ ..." for recoverable trouble, "❌ ..." for failures).
// Line breaks inside the message are folded so that every message is one line.
void logLine(const QString& message);

// Routes Qt's own messages through the same one-line format.
void installLogHandler();
