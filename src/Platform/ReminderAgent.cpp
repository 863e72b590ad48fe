/*
 * Keeps a login autostart entry in step with the app's program and runs the agent process which
 * that entry starts. The entry's text is built afresh on each install and compared with the file
 * on disk, so an unchanged entry costs one read. The agent takes a lock named after the data
 * folder before it starts delivery, then stays in the event loop until the application quits.
 */
#include "Platform/ReminderAgent.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include "Platform/AppPaths.h"
#include "Platform/Log.h"
#include "Platform/SingleInstance.h"
#include "Platform/UserNotificationCenter.h"

namespace {

// One argument of a desktop entry's Exec line.
QString execQuoted(const QString& argument)
{
    // One pass over the input, so an added backslash is not escaped again: a"5% becomes "a\"5%%"
    // with its outer quotes.
    QString escaped;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    // A literal percent sign is doubled in every Exec argument.
    escaped.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

namespace ReminderAgent {

QString autostartPath()
{
    return AppPaths::autostartFolder() + QStringLiteral("/cofrelo-reminders.desktop");
}

QString autostartEntry(const QString& program)
{
    QString exec;
    const QString home = qEnvironmentVariable("COFRELO_HOME");
    // Name and value are quoted as one argument, so a folder with spaces still reaches env whole.
    if (!home.isEmpty())
        exec = QStringLiteral("env ") + execQuoted(QStringLiteral("COFRELO_HOME=") + home) + QLatin1Char(' ');
    exec += execQuoted(program) + QLatin1Char(' ') + argument;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Cofrelo Reminders\n"
                          "Comment=Delivers Cofrelo reminders while the app is closed\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(exec);
}

bool installAutostart()
{
    const QString path = autostartPath();
    const QByteArray wanted = autostartEntry(SingleInstance::appProgram()).toUtf8();
    QFile existing(path);
    // Compared byte for byte: a changed program path or data folder makes the entry differ and be
    // rewritten.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == wanted)
        return true;
    existing.close();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(wanted);
    // The old entry stays until commit() replaces it; a failed write above makes commit() return
    // false.
    return file.commit();
}

QString lockPath()
{
    // The hash, in hexadecimal, gives agents of different data folders separate lock names.
    return AppPaths::runtimeFolder() + QStringLiteral("/cofrelo-reminder-agent-") + QString::number(qHash(AppPaths::home()), 16)
        + QStringLiteral(".lock");
}

int run(UserNotificationCenter& center)
{
    // Held while the agent runs and let go by the system when it ends, however it ends.
    const AppPaths::FileLock lock(lockPath(), 0);
    if (!lock.isLocked()) {
        logLine(lock.hasFile() ? QStringLiteral("Reminder agent already running")
                               : QStringLiteral("⚠️ Reminder agent: the lock ") + lockPath() + QStringLiteral(" cannot be made"));
        // Exit status 0 covers both cases, a running agent and a lock that cannot be made; only
        // the log tells them apart.
        return 0;
    }
    center.startDelivery();
    return QCoreApplication::exec();
}

} // namespace ReminderAgent
