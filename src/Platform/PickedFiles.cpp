/*
 * Copies a picked file into the app's own folder in chunks and later deletes it, one by one or all
 * at once. The source goes through openRegularFile first, so pipes, devices and folders are
 * refused before a target is made. A copy ends either with the path of a completely written file
 * or with no file and a reason.
 */
#include "Platform/PickedFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "Platform/AppPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PickedFiles {

QString startFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString safeExtension(const QString& extension)
{
    const bool plain = !extension.isEmpty() && extension.size() <= 10 && std::all_of(extension.begin(), extension.end(), [](QChar c) {
        // isLetter and isDigit accept other scripts too, so the bound of 128 is what keeps the
        // name ASCII. The dot in "tar.gz" fails as well and gives "file".
        return c.unicode() < 128 && (c.isLetter() || c.isDigit());
    });
    return plain ? extension : QStringLiteral("file");
}

QString copyName(const QString& prefix, const QString& extension)
{
    return prefix + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QLatin1Char('.') + safeExtension(extension);
}

bool openRegularFile(QFile& file, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Non-blocking, so that opening a pipe with no writer returns at once; the type is then
    // read from the open file itself, not from its name.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(QStringLiteral("not a regular file"));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Once this succeeds, file owns fd and closes it; on failure the descriptor is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file.errorString());
    }
    return true;
}

std::optional<QString> copy(const QString& source, const QString& prefix, const QString& extension, QString* error)
{
    const QString folder = AppPaths::pickedFilesFolder();
    const QString target = QDir(folder).filePath(copyName(prefix, extension));
    QFile in(source);
    QFile out(target);
    // Failures leave through here so that no partial copy stays behind under a name the caller
    // never learns.
    const auto fail = [&](const QString& reason) -> std::optional<QString> {
        out.close();
        QFile::remove(target);
        if (error)
            *error = reason;
        return std::nullopt;
    };
    if (QString reason; !openRegularFile(in, &reason))
        return fail(reason);
    if (!AppPaths::makeOwnerOnlyFile(target) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(out.errorString());
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return fail(in.errorString());
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return fail(out.errorString());
    }
    // QFile buffers writes, so a full disk may show only now. Without this check the path of a
    // truncated copy could be returned.
    if (!out.flush())
        return fail(out.errorString());
    out.close();
    return target;
}

void remove(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    // Comparing resolved parent folders sees through ".." and linked folders. Only direct children
    // match, so a file in a subfolder is left alone.
    if (file.absoluteDir().canonicalPath() != QDir(AppPaths::pickedFilesFolder()).canonicalPath())
        return;
    QFile::remove(file.absoluteFilePath());
}

void sweep()
{
    QDir folder(AppPaths::pickedFilesFolder());
    // System also lists entries such as broken links and pipes, which Files alone would miss;
    // subfolders stay.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

} // namespace PickedFiles
