#pragma once

#include <QLoggingCategory>
#include <QString>

// One-line console messages ("⚠️ ..." for recoverable trouble, "❌ ..." for failures).
// Line breaks inside the message are folded so that every message is one line. Writing never
// throws, also when memory has run out.
void logLine(const QString& message);

// Routes Qt's own messages, and each library's category ("cofrelo.core", "cofrelo.home",
// ...; qCWarning(lcHome) << ...), through the same one-line format: a warning gets "⚠️ ",
// a critical message "❌ ". QT_LOGGING_RULES switches categories off.
void installLogHandler();

Q_DECLARE_LOGGING_CATEGORY(lcCore)
