#pragma once

#include <sys/resource.h>

#include <QFile>
#include <QString>
#include <QStringList>

// Test programs run in a child process under an address-space limit, and the tests that run them.

// An address-space limit does not mix with the address sanitizer's shadow memory: those tests skip.
#if defined(__SANITIZE_ADDRESS__)
#define COFRELO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define COFRELO_ADDRESS_SANITIZER 1
#endif
#endif

namespace testing_support {

// A field of /proc/self/status ("VmSize", "VmPeak") in bytes; 0 when it cannot be read.
inline long long statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

// One run of a program: how it ended and what it printed. Lines "base <bytes>" and
// "peak <bytes>" give its address space before and at most; the last other line is its outcome.
struct ChildRun {
    bool exitedNormally = false;
    int exitCode = -1;
    QString outcome;
    QStringList lines;
    qint64 base = 0;
    qint64 peak = 0;
    QString errors;
};

// Runs `program` with `arguments` whose address space is limited to `limit` bytes (0: no limit).
// With `raisable`, only the soft limit is set: the program may lift it itself to retry.
ChildRun runUnderLimit(const QString& program, const QStringList& arguments, rlim_t limit, bool raisable = false);

} // namespace testing_support
