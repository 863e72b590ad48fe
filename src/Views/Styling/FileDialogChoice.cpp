#include "Views/Styling/FileDialogChoice.h"

#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlProperty>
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

// Places one item of a grid layout: its cell and how many columns it spans.
void placeInGrid(QQuickItem* item, int row, int column, int columnSpan)
{
    QQmlContext* context = qmlContext(item);
    QQmlProperty(item, QStringLiteral("Layout.row"), context).write(row);
    QQmlProperty(item, QStringLiteral("Layout.column"), context).write(column);
    QQmlProperty(item, QStringLiteral("Layout.columnSpan"), context).write(columnSpan);
}

// Qt's dialog lays its footer out in three columns: the name field and the filter box share
// the middle one with the buttons beside them, which leaves a phone-wide window a field a few
// letters wide, and the list's rows (whose size and date columns span the filter box's width)
// draw the date over the size. Here each label sits over its field and the buttons get a row of
// their own, so the field, the filter box and the rows' columns take the dialog's width inside
// the margins its labels and buttons keep.
void widenFooter(QObject* shown)
{
    auto* footer = shown ? shown->property("footer").value<QQuickItem*>() : nullptr;
    // The grid is the footer itself in some styles, the footer's one child in others.
    if (footer && !footer->inherits("QQuickGridLayout") && footer->childItems().size() == 1)
        footer = footer->childItems().constFirst();
    if (!footer || !footer->inherits("QQuickGridLayout"))
        return;
    const QList<QQuickItem*> items = footer->childItems();
    // The file name's label and field, the filter's label and box, the buttons.
    if (items.size() != 5 || !items.at(1)->inherits("QQuickTextField") || !items.at(3)->inherits("QQuickComboBox")
        || !items.at(4)->inherits("QQuickDialogButtonBox"))
        return;
    const auto layout = [](QQuickItem* item, const char* name) {
        return QQmlProperty(item, QStringLiteral("Layout.") + QLatin1String(name), qmlContext(item));
    };
    const QVariant leftMargin = layout(items.at(2), "leftMargin").read();
    const QVariant rightMargin = layout(items.at(4), "rightMargin").read();
    for (int row = 0; row < items.size(); ++row)
        placeInGrid(items.at(row), row, 0, 3);
    layout(items.at(2), "bottomMargin").write(0);
    for (QQuickItem* field : { items.at(1), items.at(3) }) {
        layout(field, "leftMargin").write(leftMargin);
        layout(field, "rightMargin").write(rightMargin);
    }
    layout(items.at(4), "alignment").write(int(Qt::AlignRight));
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
    QMetaObject::invokeMethod(m_dialog, "open");
    m_shown = findShownImplementation();
    widenFooter(m_shown);
    if (QObject* list = m_shown ? m_shown->findChild<QObject*>(QStringLiteral("fileDialogListView")) : nullptr) {
        // Queued: the row's highlighted colours follow the list's current item by bindings.
        connect(list, SIGNAL(currentItemChanged()), this, SLOT(readableHighlight()),
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        QMetaObject::invokeMethod(this, &FileDialogChoice::readableHighlight, Qt::QueuedConnection);
    }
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

void FileDialogChoice::readableHighlight()
{
    // The basic style draws the highlighted row as a faint tint of the highlight colour under
    // the highlighted-text colour (white); where that text hardly stands out from the row, the
    // row keeps the list's text colour.
    QObject* row = highlightedEntry();
    auto* palette = row ? row->property("palette").value<QObject*>() : nullptr;
    auto* background = row ? row->property("background").value<QQuickItem*>() : nullptr;
    if (!palette || !background || !background->isVisible())
        return;
    const QColor under = background->property("color").value<QColor>();
    const QColor text = palette->property("highlightedText").value<QColor>();
    if (under.isValid() && text.isValid() && std::abs(under.lightnessF() - text.lightnessF()) < 0.4)
        palette->setProperty("highlightedText", palette->property("text"));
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
