/*
 * Runs a program as a child process, optionally under an address-space cap, and gathers its exit
 * status, error text and output lines into a ChildRun.
 */
#include "Support/ChildUnderLimit.h"

#include <QProcess>

namespace testing_support {

ChildRun runUnderLimit(const QString& program, const QStringList& arguments, rlim_t limit, bool raisable)
{
    QProcess child;
    child.setProgram(program);
    child.setArguments(arguments);
    // The modifier runs in the child before the program starts, so this process keeps its own
    // limits; zero sets no cap.
    if (limit > 0)
        child.setChildProcessModifier([limit, raisable] {
            // A hard limit equal to the soft one stops an unprivileged child from lifting its cap.
            const rlimit room { limit, raisable ? RLIM_INFINITY : limit };
            setrlimit(RLIMIT_AS, &room);
        });
    child.start();
    ChildRun run;
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        run.errors = QStringLiteral("did not finish within two minutes");
        return run;
    }
    run.exitedNormally = child.exitStatus() == QProcess::NormalExit;
    run.exitCode = child.exitCode();
    run.errors = QString::fromUtf8(child.readAllStandardError());
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // "base 4096" gives 4096; of several unprefixed lines, the last becomes the outcome.
        if (line.startsWith(QLatin1String("base ")))
            run.base = line.mid(5).toLongLong();
        else if (line.startsWith(QLatin1String("peak ")))
            run.peak = line.mid(5).toLongLong();
        else
            run.outcome = line;
        run.lines.append(line);
    }
    return run;
}

} // namespace testing_support
