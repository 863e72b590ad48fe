/*
 * Folds each message into one line and writes it to stderr. Direct calls and Qt's message handler
 * both end in the same writer, whose mutex keeps lines from different threads apart.
 */
#include "Platform/Log.h"

#include <cstdio>
#include <mutex>
#include <new>

Q_LOGGING_CATEGORY(lcCore, "cofrelo.core")

namespace {

// Built on first use, so a message logged while other static objects are still being set up finds
// a ready mutex.
std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

// Never throws: a line is also written where memory has run out (often what it tells).
void writeLine(QString text)
{
    QByteArray bytes;
    try {
        // The pair goes first: "a\r\nb" becomes "a b", where the single replacements alone would
        // leave two spaces.
        text.replace(QLatin1String("\r\n"), QLatin1String(" "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        bytes = text.toUtf8();
    } catch (const std::bad_alloc&) {
        static constexpr char lost[] = "❌ a message was lost: out of memory";
        bytes = QByteArray::fromRawData(lost, qsizetype(sizeof lost) - 1);
    }
    std::lock_guard lock(logMutex());
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

void qtHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    switch (type) {
    case QtWarningMsg: writeLine(QStringLiteral("⚠️ ") + message); break;
    case QtCriticalMsg:
    case QtFatalMsg: writeLine(QStringLiteral("❌ ") + message); break;
    default: writeLine(message); break;
    }
    if (type == QtFatalMsg)
        std::abort();
}

} // namespace

void logLine(const QString& message)
{
    writeLine(message);
}

void installLogHandler()
{
    qInstallMessageHandler(qtHandler);
}
