#include "Services/Import/Persistence/ImportFileCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "Language/LocalizationManager.h"
#include "Platform/AppPaths.h"
#include "Platform/PickedFiles.h"

namespace ImportFileCopy {

QString folder()
{
    const QString path = QDir(AppPaths::home()).filePath(QStringLiteral("Temporary/Import"));
    AppPaths::makeOwnerOnlyFolder(path);
    return path;
}

QString copyIn(const QString& source, QString* error)
{
    const QFileInfo info(source);
    if (!info.isFile()) {
        if (error)
            *error = loc("No se pudo leer el archivo seleccionado.");
        return {};
    }
    // A folder per copy keeps the file's own name, which the import shows and records.
    const QString copyFolder = QDir(folder()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QString target = QDir(copyFolder).filePath(info.fileName());
    if (!AppPaths::makeOwnerOnlyFolder(copyFolder) || !QFile::copy(source, target)) {
        if (error)
            *error = loc("No se pudo leer el archivo seleccionado.");
        return {};
    }
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

namespace {

bool inOwnFolder(const QFileInfo& info)
{
    return QFileInfo(info.absoluteDir().absolutePath()).canonicalPath() == QFileInfo(folder()).canonicalFilePath();
}

bool inPickedFilesFolder(const QFileInfo& info)
{
    return info.absoluteDir().canonicalPath() == QFileInfo(AppPaths::pickedFilesFolder()).canonicalFilePath();
}

} // namespace

bool isCopy(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return false;
    return inOwnFolder(info) || inPickedFilesFolder(info);
}

bool removeCopy(const QString& path)
{
    const QFileInfo info(path);
    if (!isCopy(path) || !QFile::remove(path))
        return false;
    if (inOwnFolder(info))
        QDir().rmdir(info.absolutePath());
    return true;
}

} // namespace ImportFileCopy
