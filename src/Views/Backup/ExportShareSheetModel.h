#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Offers files the app has written: there is no system share sheet here, so the sheet saves
// a copy where the user chooses and then offers to open the folder that holds it.
class ExportShareSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<QUrl> items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QUrl suggestedDestination READ suggestedDestination NOTIFY itemsChanged)
    // The one format the copy is written in, for the save dialog's filter and suffix.
    Q_PROPERTY(QStringList nameFilters READ nameFilters NOTIFY itemsChanged)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix NOTIFY itemsChanged)
    Q_PROPERTY(QUrl savedFolder READ savedFolder NOTIFY resultChanged)
    Q_PROPERTY(QString savedName READ savedName NOTIFY resultChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY resultChanged)
public:
    explicit ExportShareSheetModel(QObject* parent = nullptr);

    QList<QUrl> items() const { return m_items; }
    void setItems(const QList<QUrl>& items);
    // The first item's name in the documents folder (the home folder without one).
    QUrl suggestedDestination() const;
    // The first item's format: "Respaldos (*.json)" for a backup, else its suffix's
    // ("CSV (*.csv)"); none without a suffix.
    QStringList nameFilters() const;
    QString defaultSuffix() const;
    QUrl savedFolder() const { return m_savedFolder; }
    QString savedName() const { return m_savedName; }
    QString errorMessage() const { return m_error; }

    // A file other than the first item already stands at `destination`: saving replaces it.
    Q_INVOKABLE bool replacesAFile(const QUrl& destination) const;
    // The last part of a local file's path, as the person named it.
    Q_INVOKABLE static QString fileName(const QUrl& file);
    // Saves a copy of the first item at `destination`; false (with the message set) on failure.
    Q_INVOKABLE bool saveCopy(const QUrl& destination);
    Q_INVOKABLE void openSavedFolder() const;

    // Writes `target` with the bytes of `source` in one step: the copy appears whole or not at
    // all, readable by the owner only, and no partial file stays behind.
    static bool writeCopy(const QString& source, const QString& target, QString* error = nullptr);

signals:
    void itemsChanged();
    void resultChanged();

private:
    QList<QUrl> m_items;
    QUrl m_savedFolder;
    QString m_savedName;
    QString m_error;
};
