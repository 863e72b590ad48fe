#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// What a file dialog (QtQuick.Dialogs FileDialog) hands back: it opens the dialog in its start
// folder, and at accept time reads the file the person chose there and then: when saving, the
// typed name (an absolute path, "~/...", or a name in the folder shown); when opening, the
// entry the dialog's list shows as chosen if the name filter changed after the last pick, else
// the dialog's selected file. When saving, the arrow keys in the file list move its highlight
// and leave the name field as it is, and Enter there saves under that name (a folder still
// opens). Without a platform dialog, the window shown is the app's AppFileDialogPanel.qml.
// AppFileDialog.qml is the one component that uses it.
class QWindow;

class FileDialogChoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
    // The folder the dialog opens in; the nearest existing folder above it when it is missing.
    Q_PROPERTY(QUrl startFolder READ startFolder WRITE setStartFolder NOTIFY startFolderChanged)
    // Dialogs with the same key share their last folder: once a file was chosen, the next
    // opening starts in its folder (while the app runs) instead of the start folder.
    Q_PROPERTY(QString memoryKey READ memoryKey WRITE setMemoryKey NOTIFY memoryKeyChanged)
public:
    explicit FileDialogChoice(QObject* parent = nullptr);

    QObject* dialog() const { return m_dialog; }
    void setDialog(QObject* dialog);
    QUrl startFolder() const { return m_startFolder; }
    void setStartFolder(const QUrl& folder);
    QString memoryKey() const { return m_memoryKey; }
    void setMemoryKey(const QString& key);

    // Keeps the folder of a chosen file (the folder itself when a folder was chosen) as the
    // key's last folder.
    Q_INVOKABLE void remember(const QUrl& chosen);
    // The person's "pictures" or "documents" folder (empty for any other name).
    Q_INVOKABLE static QUrl standardFolder(const QString& location);
    // The key's last folder (empty when none was kept or it has gone).
    static QString lastFolder(const QString& key);

    // Shows the dialog in the start folder.
    Q_INVOKABLE void open();
    // The file chosen as the dialog accepts; empty when none.
    Q_INVOKABLE QUrl acceptedFile() const;

    // A typed file name as a clean absolute path: absolute as typed, "~" for the home folder,
    // anything else inside `currentFolder`. Empty for blank text.
    static QString resolvedPath(const QString& typed, const QString& currentFolder);
    // `folder`, or its nearest existing ancestor.
    static QString existingFolder(const QString& folder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void dialogChanged();
    void startFolderChanged();
    void memoryKeyChanged();

private slots:
    void markPicked();
    void markFilterChanged();
    void nameEdited();
    void nameChanged();

private:
    QObject* findShownImplementation() const;
    QObject* nameField() const;
    QString nameText() const;
    QString currentFolder() const;
    QUrl highlightedFile() const;
    QObject* highlightedEntry() const;
    bool listHasFocus() const;
    bool moveKeepingName(QObject* watched, QEvent* event);

    QPointer<QObject> m_dialog;
    QUrl m_startFolder;
    QString m_memoryKey;
    // The Qt Quick dialog shown for m_dialog (none for a platform dialog).
    QPointer<QObject> m_shown;
    // The window whose keys are watched for Enter in the list.
    QPointer<QWindow> m_keyWindow;
    bool m_enterTaken = false;
    bool m_forwarding = false;
    bool m_filterChangedSincePick = false;
    // What the person typed as the name (saving), until a pick in the list replaces it.
    QString m_typed;
    QList<QMetaObject::Connection> m_connections;
};
