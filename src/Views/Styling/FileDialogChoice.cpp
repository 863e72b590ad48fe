#include "Views/Styling/FileDialogChoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QQmlAbstractUrlInterceptor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QWindow>

namespace {

// The keys that move the highlight in the dialog's file list.
bool isListMove(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown
        || key == Qt::Key_Home || key == Qt::Key_End;
}

// QtQuick.Dialogs FileDialog.fileMode: OpenFile, OpenFiles, SaveFile.
constexpr int saveFileMode = 2;

// The last folder of each memory key, for the app's run.
QHash<QString, QString>& lastFolders()
{
    static QHash<QString, QString> folders;
    return folders;
}

// Qt builds the window of a file dialog without a platform one from its own QML file (one per
// Qt style, picked by a file selector); this hands it the app's file instead.
class FileDialogPanelInterceptor : public QQmlAbstractUrlInterceptor {
public:
    QUrl intercept(const QUrl& url, DataType type) override
    {
        static const QString qtPanels = QStringLiteral("/qt-project.org/imports/QtQuick/Dialogs/quickimpl/qml/");
        if (type != QmlFile || url.scheme() != QLatin1String("qrc") || !url.path().startsWith(qtPanels)
            || !url.path().endsWith(QLatin1String("/FileDialog.qml")))
            return url;
        return QUrl(QStringLiteral("qrc:/qt/qml/Cofrelo/Components/AppFileDialogPanel.qml"));
    }
};

void useAppFileDialogPanel(QQmlEngine* engine)
{
    static FileDialogPanelInterceptor interceptor;
    if (engine && !engine->urlInterceptors().contains(&interceptor))
        engine->addUrlInterceptor(&interceptor);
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
    QString folder = lastFolder(m_memoryKey);
    if (folder.isEmpty() && m_startFolder.isLocalFile())
        folder = existingFolder(m_startFolder.toLocalFile());
    if (!folder.isEmpty()) {
        // Qt's dialog forgets the proposed name of a file to save as its folder changes: it is
        // proposed again in the folder shown.
        const QString proposed = m_dialog->property("fileMode").toInt() == saveFileMode
            ? QFileInfo(m_dialog->property("selectedFile").toUrl().toLocalFile()).fileName()
            : QString();
        m_dialog->setProperty("currentFolder", QUrl::fromLocalFile(folder));
        if (!proposed.isEmpty())
            m_dialog->setProperty("selectedFile", QUrl::fromLocalFile(QDir(folder).filePath(proposed)));
    }
    m_filterChangedSincePick = false;
    m_typed.clear();
    useAppFileDialogPanel(qmlEngine(m_dialog));
    QMetaObject::invokeMethod(m_dialog, "open");
    m_shown = findShownImplementation();
    if (QWindow* window = m_dialog->property("parentWindow").value<QWindow*>(); window && window != m_keyWindow) {
        if (m_keyWindow)
            m_keyWindow->removeEventFilter(this);
        m_keyWindow = window;
        window->installEventFilter(this);
    }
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

bool FileDialogChoice::eventFilter(QObject* watched, QEvent* event)
{
    if (m_forwarding || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(watched, event);
    const bool saving = m_dialog && m_dialog->property("fileMode").toInt() == saveFileMode && m_shown
        && m_shown->property("visible").toBool() && listHasFocus();
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (saving && event->type() == QEvent::KeyPress && isListMove(key))
        return moveKeepingName(watched, event);
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        // The release of an Enter already taken must not reach the list either.
        const bool taken = m_enterTaken;
        m_enterTaken = false;
        return taken;
    }
    // Saving: Enter in the list picks the highlighted file over the typed name in Qt's dialog.
    // The name field decides instead; a highlighted folder still opens.
    if (!saving || nameText().trimmed().isEmpty())
        return QObject::eventFilter(watched, event);
    if (const QObject* entry = highlightedEntry(); entry && entry->property("fileIsDir").toBool())
        return QObject::eventFilter(watched, event);
    m_enterTaken = true;
    if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        QMetaObject::invokeMethod(m_shown, "accept", Qt::QueuedConnection);
    return true;
}

bool FileDialogChoice::moveKeepingName(QObject* watched, QEvent* event)
{
    // Qt's dialog writes the highlighted file's name into the name field as the arrow keys
    // move through the list; when saving, the keys only move the highlight. A click still picks.
    const QString shown = nameText();
    const QString typed = m_typed;
    m_forwarding = true;
    QCoreApplication::sendEvent(watched, event);
    m_forwarding = false;
    if (m_shown && nameText() != shown)
        m_shown->setProperty("fileName", shown);
    m_typed = typed;
    return true;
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

QObject* FileDialogChoice::highlightedEntry() const
{
    const QObject* list = m_shown ? m_shown->findChild<QObject*>(QStringLiteral("fileDialogListView")) : nullptr;
    return list ? list->property("currentItem").value<QObject*>() : nullptr;
}

bool FileDialogChoice::listHasFocus() const
{
    auto* list = m_shown ? m_shown->findChild<QQuickItem*>(QStringLiteral("fileDialogListView")) : nullptr;
    const auto* window = list ? qobject_cast<QQuickWindow*>(list->window()) : nullptr;
    QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
    return focused && (focused == list || list->isAncestorOf(focused));
}

QUrl FileDialogChoice::highlightedFile() const
{
    const QObject* current = highlightedEntry();
    const QUrl file = current ? current->property("file").toUrl() : QUrl();
    if (!file.isLocalFile() || QFileInfo(file.toLocalFile()).isDir())
        return {};
    return file;
}

#include "moc_FileDialogChoice.cpp"
