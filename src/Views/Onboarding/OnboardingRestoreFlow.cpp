/*
 * Shows a backup preview, runs the restore once it is confirmed and reports how it ended. The
 * outcome is first kept in m_ending while the sheet is told to hide; sheetClosed then sends
 * cancelled or restored. The owner therefore hears of the end only after the sheet has reported
 * itself closed.
 */
#include "Views/Onboarding/OnboardingRestoreFlow.h"

#include "Platform/Store/ModelContext.h"
#include "Views/Backup/BackupRestoreRun.h"
#include "Views/Styling/ServicesLookup.h"

OnboardingRestoreFlow::OnboardingRestoreFlow(QPointer<ModelContext> context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
    , m_sheet(new BackupImportPreviewSheetModel(this))
{
    connect(m_sheet, &BackupImportPreviewSheetModel::confirmed, this, &OnboardingRestoreFlow::startRestore);
    connect(m_sheet, &BackupImportPreviewSheetModel::cancelled, this, [this] {
        m_ending = Ending::cancelled;
        setShowingSheet(false);
    });
}

void OnboardingRestoreFlow::present(const BackupPreviewData& preview)
{
    if (m_restoring)
        return;
    m_sheet->present(preview);
    // Clears an ending left from an earlier sheet, so it cannot be reported for this one.
    m_ending = Ending::none;
    setShowingSheet(true);
}

void OnboardingRestoreFlow::sheetClosed()
{
    if (m_showingSheet) {
        // Escape while the preview shows; a running restore keeps the sheet until it ends.
        if (m_restoring)
            return;
        m_ending = Ending::cancelled;
        setShowingSheet(false);
    }
    // Taken and reset in one step, so a second close report sends nothing.
    const Ending ending = std::exchange(m_ending, Ending::none);
    if (ending == Ending::cancelled)
        emit cancelled();
    else if (ending != Ending::none)
        emit restored(ending == Ending::succeeded);
}

void OnboardingRestoreFlow::setShowingSheet(bool showing)
{
    if (m_showingSheet == showing)
        return;
    m_showingSheet = showing;
    emit showingSheetChanged();
}

void OnboardingRestoreFlow::startRestore()
{
    const auto& preview = m_sheet->preview();
    if (!preview || m_restoring || !m_showingSheet)
        return;
    // A missing context ends like a failed restore, with restored(false) after the sheet closes.
    if (!m_context) {
        m_ending = Ending::failed;
        setShowingSheet(false);
        return;
    }
    // Set before the run starts, so a second confirmation or Escape is ignored until the callback
    // clears it.
    m_restoring = true;
    emit isRestoringChanged();
    BackupRestoreRun::start(*m_context, ServicesLookup::settings(this), preview->payload, this, [this](bool success, const QString&) {
        m_restoring = false;
        emit isRestoringChanged();
        m_ending = success ? Ending::succeeded : Ending::failed;
        setShowingSheet(false);
    });
}

#include "moc_OnboardingRestoreFlow.cpp"
