#include "Platform/Log.h"

#include <cstdio>
#include <mutex>

Q_LOGGING_CATEGORY(lcCore, "cofrelo.core")

namespace {

std::mutex& logMutex()
{
    static std::mutex m;
    return m;
}

void writeLine(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QByteArray bytes = text.toUtf8();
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
