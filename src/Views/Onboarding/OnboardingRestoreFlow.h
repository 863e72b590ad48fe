#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "Views/Backup/BackupImportPreviewSheetModel.h"

class ModelContext;

// A parsed backup on its way into the store, shared by the onboarding's two restore roads:
// the preview sheet, the restore off the UI thread once the person confirms (all or nothing),
// and the outcome, told only once the sheet has really closed so that an alert raised for it
// is never lost under a closing sheet.
class OnboardingRestoreFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the onboarding screens.")
    Q_PROPERTY(BackupImportPreviewSheetModel* sheet READ sheet CONSTANT)
    Q_PROPERTY(bool showingSheet READ showingSheet NOTIFY showingSheetChanged)
    Q_PROPERTY(bool isRestoring READ isRestoring NOTIFY isRestoringChanged)
public:
    OnboardingRestoreFlow(QPointer<ModelContext> context, QObject* parent);

    BackupImportPreviewSheetModel* sheet() const { return m_sheet; }
    bool showingSheet() const { return m_showingSheet; }
    bool isRestoring() const { return m_restoring; }

    // Shows the sheet for a new preview.
    void present(const BackupPreviewData& preview);
    // The sheet's popup has closed: by the flow itself, or by Escape, which cancels when no
    // restore is running.
    Q_INVOKABLE void sheetClosed();

signals:
    void showingSheetChanged();
    void isRestoringChanged();
    // The restore ended and the sheet is gone.
    void restored(bool success);
    // The sheet was closed without restoring.
    void cancelled();

private:
    enum class Ending { none, cancelled, succeeded, failed };
    void setShowingSheet(bool showing);
    void startRestore();

    QPointer<ModelContext> m_context;
    BackupImportPreviewSheetModel* m_sheet = nullptr;
    bool m_showingSheet = false;
    bool m_restoring = false;
    // What to tell once the sheet has closed.
    Ending m_ending = Ending::none;
};
