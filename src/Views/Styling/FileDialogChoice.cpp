#include "Views/Styling/FileDialogChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QWindow>

namespace {

// QtQuick.Dialogs FileDialog.fileMode: OpenFile, OpenFiles, SaveFile.
constexpr int saveFileMode = 2;

// The last folder of each memory key, for the app's run.
QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

} // namespace

FileDialogChoice::FileDialogChoice(QObject* parent)
    : QObject(parent)
{
}

void FileDialogChoice::setDialog(QObject* dialog)
{
    if (m_dialog == dialog)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_dialog = dialog;
    m_shown = nullptr;
    if (dialog) {
        m_connections.append(connect(dialog, SIGNAL(selectedFileChanged()), this, SLOT(markPicked())));
        if (QObject* filter = dialog->property("selectedNameFilter").value<QObject*>())
            m_connections.append(connect(filter, SIGNAL(indexChanged(int)), this, SLOT(markFilterChanged())));
    }
    emit dialogChanged();
}

void FileDialogChoice::setStartFolder(const QUrl& folder)
{
    if (m_startFolder == folder)
        return;
    m_startFolder = folder;
    emit startFolderChanged();
}

void FileDialogChoice::setMemoryKey(const QString& key)
{
    if (m_memoryKey == key)
        return;
    m_memoryKey = key;
    emit memoryKeyChanged();
}

void FileDialogChoice::remember(const QUrl& chosen)
{
    if (m_memoryKey.isEmpty() || !chosen.isLocalFile())
        return;
    const QFileInfo info(chosen.toLocalFile());
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (QFileInfo(folder).isDir())
        lastFolders().insert(m_memoryKey, QDir::cleanPath(folder));
}

QUrl FileDialogChoice::standardFolder(const QString& location)
{
    if (location == QLatin1String("pictures"))
        return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (location == QLatin1String("documents"))
        return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    return {};
}

QString FileDialogChoice::lastFolder(const QString& key)
{
    const QString folder = lastFolders().value(key);
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void FileDialogChoice::open()
{
    if (!m_dialog)
        return;
    if (const QString last = lastFolder(m_memoryKey); !last.isEmpty())
        m_dialog->setProperty("currentFolder", QUrl::fromLocalFile(last));
    else if (m_startFolder.isLocalFile())
        m_dialog->setProperty("currentFolder", QUrl::fromLocalFile(existingFolder(m_startFolder.toLocalFile())));
    m_filterChangedSincePick = false;
    m_typed.clear();
    QMetaObject::invokeMethod(m_dialog, "open");
    m_shown = findShownImplementation();
    if (QObject* field = nameField()) {
        connect(field, SIGNAL(textEdited()), this, SLOT(nameEdited()), Qt::UniqueConnection);
        connect(field, SIGNAL(textChanged()), this, SLOT(nameChanged()), Qt::UniqueConnection);
        // Enter in the name field confirms, as in the other forms.
        connect(field, SIGNAL(accepted()), m_shown, SLOT(accept()), Qt::UniqueConnection);
    }
}

QUrl FileDialogChoice::acceptedFile() const
{
    if (!m_dialog)
        return {};
    if (m_dialog->property("fileMode").toInt() == saveFileMode) {
        // Qt keeps only the last part of a typed path, and shows just that part by now.
        const QString name = m_typed.isEmpty() ? nameText() : m_typed;
        if (const QString path = resolvedPath(name, currentFolder()); !path.isEmpty())
            return QUrl::fromLocalFile(path);
    }
    if (m_filterChangedSincePick)
        if (const QUrl highlighted = highlightedFile(); !highlighted.isEmpty())
            return highlighted;
    return m_dialog->property("selectedFile").toUrl();
}

QString FileDialogChoice::resolvedPath(const QString& typed, const QString& currentFolder)
{
    QString path = typed.trimmed();
    if (path.isEmpty())
        return {};
    if (path.startsWith(QLatin1String("file:")))
        path = QUrl(path).toLocalFile();
    else if (path == QLatin1String("~"))
        path = QDir::homePath();
    else if (path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path))
        path = QDir(currentFolder.isEmpty() ? QDir::currentPath() : currentFolder).filePath(path);
    return QDir::cleanPath(path);
}

QString FileDialogChoice::existingFolder(const QString& folder)
{
    QString path = QDir::cleanPath(folder.isEmpty() ? QDir::homePath() : folder);
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        if (parent == path)
            return QDir::rootPath();
        path = parent;
    }
    return path;
}

void FileDialogChoice::markPicked()
{
    m_filterChangedSincePick = false;
}

void FileDialogChoice::markFilterChanged()
{
    m_filterChangedSincePick = true;
}

void FileDialogChoice::nameEdited()
{
    m_typed = nameText();
}

void FileDialogChoice::nameChanged()
{
    // A pick in the list writes its name over what was typed; the typed path's own last part
    // is what Qt writes as it accepts.
    const QString text = nameText();
    if (!m_typed.isEmpty() && text != m_typed && text != QFileInfo(resolvedPath(m_typed, currentFolder())).fileName())
        m_typed.clear();
}

QString FileDialogChoice::currentFolder() const
{
    return m_dialog ? m_dialog->property("currentFolder").toUrl().toLocalFile() : QString();
}

QObject* FileDialogChoice::findShownImplementation() const
{
    // The Qt Quick dialog is a popup of the dialog's window, shown while it is open.
    const QWindow* window = m_dialog->property("parentWindow").value<QWindow*>();
    if (!window)
        return nullptr;
    const QList<QObject*> objects = window->findChildren<QObject*>();
    for (QObject* object : objects)
        if (object->inherits("QQuickFileDialogImpl") && object->property("visible").toBool())
            return object;
    return nullptr;
}

QObject* FileDialogChoice::nameField() const
{
    return m_shown ? m_shown->findChild<QObject*>(QStringLiteral("fileNameTextField")) : nullptr;
}

QString FileDialogChoice::nameText() const
{
    const QObject* field = nameField();
    return field ? field->property("text").toString() : QString();
}

QUrl FileDialogChoice::highlightedFile() const
{
    const QObject* list = m_shown ? m_shown->findChild<QObject*>(QStringLiteral("fileDialogListView")) : nullptr;
    const QObject* current = list ? list->property("currentItem").value<QObject*>() : nullptr;
    const QUrl file = current ? current->property("file").toUrl() : QUrl();
    if (!file.isLocalFile() || QFileInfo(file.toLocalFile()).isDir())
        return {};
    return file;
}

#include "moc_FileDialogChoice.cpp"
