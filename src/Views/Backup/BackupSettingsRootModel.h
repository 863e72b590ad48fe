#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "Views/Backup/BackupImportPreviewSheetModel.h"

class ModelContext;

// The settings tab's data rows: export a backup and save a copy, pick a backup to restore
// (through the preview sheet; the restore runs off the UI thread), the cloud status and the
// factory reset behind its confirmation.
class BackupSettingsRootModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BackupImportPreviewSheetModel* previewSheet READ previewSheet CONSTANT)
    Q_PROPERTY(bool isPreviewPresented READ isPreviewPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY presentationChanged)
    Q_PROPERTY(bool isResetConfirmationPresented READ isResetConfirmationPresented NOTIFY presentationChanged)
    Q_PROPERTY(bool isAlertPresented READ isAlertPresented NOTIFY presentationChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY presentationChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY presentationChanged)
    // The folder the app writes its backups to, where the restore dialog opens.
    Q_PROPERTY(QUrl backupFolder READ backupFolder CONSTANT)
    // Where the save dialog proposes the copy of the last written backup.
    Q_PROPERTY(QUrl exportSuggestion READ exportSuggestion NOTIFY exportChanged)
    // The last written backup, for the share sheet.
    Q_PROPERTY(QUrl exportedFile READ exportedFile NOTIFY exportChanged)
    Q_PROPERTY(QString cloudStatusMessage READ cloudStatusMessage NOTIFY cloudChanged)
    Q_PROPERTY(QString cloudStatusDetail READ cloudStatusDetail NOTIFY cloudChanged)
    Q_PROPERTY(QString lastSyncText READ lastSyncText NOTIFY cloudChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY cloudChanged)
public:
    // Over the shared container's main context.
    explicit BackupSettingsRootModel(QObject* parent = nullptr);
    BackupSettingsRootModel(ModelContext& context, QObject* parent = nullptr);
    ~BackupSettingsRootModel() override;

    BackupImportPreviewSheetModel* previewSheet() const { return m_sheet; }
    bool isPreviewPresented() const { return m_previewPresented; }
    bool isRestoring() const { return m_restoring; }
    bool isResetConfirmationPresented() const { return m_resetConfirmation; }
    bool isAlertPresented() const { return !m_alertTitle.isEmpty(); }
    QString alertTitle() const { return m_alertTitle; }
    QString alertMessage() const { return m_alertMessage; }
    QUrl backupFolder() const;
    QUrl exportSuggestion() const;
    QString exportedFilePath() const { return m_exportedPath; }
    QUrl exportedFile() const { return m_exportedPath.isEmpty() ? QUrl() : QUrl::fromLocalFile(m_exportedPath); }
    QString cloudStatusMessage() const;
    QString cloudStatusDetail() const;
    QString lastSyncText() const;
    bool isSyncing() const;

    // Writes a whole backup into the app's folder; true when the copy can be saved next.
    Q_INVOKABLE bool exportBackup();
    // Saves a copy of the written backup where the user chose.
    Q_INVOKABLE void saveExportTo(const QUrl& destination);
    // Reads a picked file and presents the preview sheet, or says it is not a backup.
    Q_INVOKABLE void openBackupFile(const QUrl& file);
    Q_INVOKABLE void requestManualSync();
    Q_INVOKABLE void requestFactoryReset();
    Q_INVOKABLE void cancelFactoryReset();
    Q_INVOKABLE void confirmFactoryReset();
    Q_INVOKABLE void dismissAlert();
    // "Ver Introducción de Orvik": asks the shell to present the onboarding again.
    Q_INVOKABLE void showIntroduction();

signals:
    void presentationChanged();
    void exportChanged();
    void cloudChanged();
    // After a restore finished, with its outcome.
    void restoreFinished(bool success);

private:
    void init();
    void startRestore();
    void finishRestore(bool success, const QString& error);
    void showAlert(const QString& title, const QString& message);

    QPointer<ModelContext> m_context;
    BackupImportPreviewSheetModel* m_sheet = nullptr;
    bool m_previewPresented = false;
    bool m_restoring = false;
    bool m_resetConfirmation = false;
    QString m_alertTitle;
    QString m_alertMessage;
    QString m_exportedPath;
};
