/*
 * Works on the first of the offered items: from its file name it derives a suggested destination,
 * a filter and a suffix for saving, and it copies the item's bytes to the place that is chosen.
 * Setting the items re-announces everything derived from them, while a save attempt announces its
 * own outcome, either a folder and name or an error text. The copying is a static step that knows
 * nothing of the model and returns a technical reason, which goes to the log and not to the
 * person.
 */
#include "Views/Backup/ExportShareSheetModel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "Language/LocalizationManager.h"
#include "Views/Backup/BackupLogging.h"

ExportShareSheetModel::ExportShareSheetModel(QObject* parent)
    : QObject(parent)
{
}

void ExportShareSheetModel::setItems(const QList<QUrl>& items)
{
    if (items == m_items)
        return;
    m_items = items;
    emit itemsChanged();
}

QUrl ExportShareSheetModel::suggestedDestination() const
{
    if (m_items.isEmpty())
        return {};
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents path can be reported without the folder existing, so it must also be a real
    // directory before it is suggested.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QUrl::fromLocalFile(QDir(folder).filePath(m_items.first().fileName()));
}

QString ExportShareSheetModel::defaultSuffix() const
{
    // Only the part after the last dot counts, in lower case: "Datos.CSV" gives "csv" and
    // "a.tar.gz" gives "gz".
    return m_items.isEmpty() ? QString() : QFileInfo(m_items.first().fileName()).suffix().toLower();
}

QStringList ExportShareSheetModel::nameFilters() const
{
    const QString suffix = defaultSuffix();
    if (suffix.isEmpty())
        return {};
    const QString kind = suffix == QLatin1String("json") ? loc("Respaldos") : suffix.toUpper();
    return { kind + QStringLiteral(" (*.") + suffix + u')' };
}

bool ExportShareSheetModel::writeCopy(const QString& source, const QString& target, QString* error)
{
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (source.isEmpty() || target.isEmpty())
        return fail(QStringLiteral("no file"));
    // Both paths are made absolute first, so a relative and an absolute spelling of the same file
    // still compare equal.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return fail(QStringLiteral("the copy would replace the original"));
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    // The temporary file is made owner-only before any byte is written, so the copy never
    // exists with wider rights.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out.cancelWriting();
        return fail(QStringLiteral("permissions"));
    }
    // Copies in blocks of at most 65536 bytes, so memory use doesn't grow with the file: 150000
    // bytes go as 65536, 65536 and 18928.
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        // An empty read alone doesn't tell the end of the file from a failure, so the error state
        // decides.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return fail(in.errorString());
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return fail(out.errorString());
        }
    }
    // Until this commit a file already at the target keeps its old content; a failure here leaves
    // it as it was.
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

bool ExportShareSheetModel::replacesAFile(const QUrl& destination) const
{
    const QFileInfo target(destination.toLocalFile());
    if (!destination.isLocalFile() || !target.exists() || target.isDir())
        return false;
    // Canonical paths resolve links, so reaching the first item through a link doesn't count as
    // replacing another file. Without items, an existing file at the destination always counts.
    return m_items.isEmpty() || QFileInfo(m_items.first().toLocalFile()).canonicalFilePath() != target.canonicalFilePath();
}

QString ExportShareSheetModel::fileName(const QUrl& file)
{
    return QFileInfo(file.toLocalFile()).fileName();
}

bool ExportShareSheetModel::saveCopy(const QUrl& destination)
{
    // The last outcome is wiped first, so a failed save can't show the folder and name of an
    // earlier success.
    m_error.clear();
    m_savedFolder.clear();
    m_savedName.clear();
    QString reason;
    const QString target = destination.toLocalFile();
    if (m_items.isEmpty() || !writeCopy(m_items.first().toLocalFile(), target, &reason)) {
        qCWarning(lcBackup).noquote() << QStringLiteral("Could not save the shared copy:") << reason;
        m_error = loc("No se pudo guardar la copia");
        emit resultChanged();
        return false;
    }
    m_savedFolder = QUrl::fromLocalFile(QFileInfo(target).absolutePath());
    m_savedName = QFileInfo(target).fileName();
    emit resultChanged();
    return true;
}

void ExportShareSheetModel::openSavedFolder() const
{
    if (!m_savedFolder.isEmpty())
        QDesktopServices::openUrl(m_savedFolder);
}

#include "moc_ExportShareSheetModel.cpp"
