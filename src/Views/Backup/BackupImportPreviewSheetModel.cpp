/*
 * Holds one backup preview, formats it for the sheet and guards the confirm step. present()
 * replaces the preview and resets both flags; without a preview the texts are empty and the counts
 * read 0. confirm() enters the importing state and emits confirmed() after a pause, and from then
 * on cancelling and changing the period confirmation are ignored. Only present() leaves that state
 * again.
 */
#include "Views/Backup/BackupImportPreviewSheetModel.h"

#include <QTimer>

#include "Language/LocalizationManager.h"
#include "Platform/TextTemplate.h"

BackupImportPreviewSheetModel::BackupImportPreviewSheetModel(QObject* parent)
    : QObject(parent)
{
}

void BackupImportPreviewSheetModel::present(const BackupPreviewData& preview)
{
    // All three members are set before the first signal, so no handler sees the new preview with
    // the old flags.
    m_preview = preview;
    m_periodConfirmed = false;
    m_isImporting = false;
    emit previewChanged();
    emit periodConfirmedChanged();
    emit stateChanged();
}

QString BackupImportPreviewSheetModel::createdAtLine() const
{
    if (!m_preview)
        return {};
    return loc("Generado el %@").replace(QStringLiteral("%@"), m_preview->formattedCreatedAt());
}

QString BackupImportPreviewSheetModel::fileSizeText() const
{
    return m_preview ? m_preview->formattedFileSize().value_or(QString()) : QString();
}

// The pointer to member lets the count getters share one null check.
QString BackupImportPreviewSheetModel::count(int BackupPreviewData::*member) const
{
    return QString::number(m_preview ? (*m_preview).*member : 0);
}

QString BackupImportPreviewSheetModel::dateRangeText() const
{
    return m_preview ? m_preview->formattedDateRange().value_or(QString()) : QString();
}

QString BackupImportPreviewSheetModel::accountNamesText() const
{
    return m_preview ? m_preview->accountNames.join(QStringLiteral(" • ")) : QString();
}

bool BackupImportPreviewSheetModel::showsAdditionalDetails() const
{
    return m_preview && (m_preview->formattedDateRange() || !m_preview->accountNames.isEmpty());
}

QString BackupImportPreviewSheetModel::periodWarning() const
{
    // An empty result means that no confirmation is needed, which canConfirm() relies on. That
    // covers a missing preview, a backup without a period and one that holds everything.
    const auto period = m_preview ? m_preview->period() : std::nullopt;
    if (!period)
        return {};
    QString span;
    switch (*period) {
    case BackupPeriodOption::day: span = loc("un día"); break;
    case BackupPeriodOption::week: span = loc("una semana"); break;
    case BackupPeriodOption::month: span = loc("un mes"); break;
    case BackupPeriodOption::all: return {};
    }
    return loc("Este respaldo solo contiene los movimientos de %@. Al restaurarlo se reemplazan todos tus datos y solo quedarán los movimientos de ese periodo.")
        .replace(QStringLiteral("%@"), span);
}

QString BackupImportPreviewSheetModel::droppedBudgetsText() const
{
    if (!m_preview || m_preview->droppedBudgets.isEmpty())
        return {};
    const QString text = m_preview->droppedBudgets.size() == 1
        ? loc("Este presupuesto no se restaurará porque su categoría no está en el respaldo: %@. Todo lo demás se restaurará.")
        : loc("Estos presupuestos no se restaurarán porque su categoría no está en el respaldo: %@. Todo lo demás se restaurará.");
    // replace() works in place, so it runs on a copy of the const text.
    return QString(text).replace(QStringLiteral("%@"), m_preview->droppedBudgets.join(QStringLiteral(", ")));
}

QString BackupImportPreviewSheetModel::unlinkedTransactionsText() const
{
    if (!m_preview || m_preview->unlinkedTransactionsCount == 0)
        return {};
    // The count picks the branch and fills the "#": 3 gives "3 movimientos se restaurarán...".
    return Text::counted(loc("{count, plural, one {# movimiento se restaurará sin su cuenta o categoría, que no está en el respaldo.} other {# movimientos se restaurarán sin su cuenta o categoría, que no están en el respaldo.}}"), m_preview->unlinkedTransactionsCount);
}

void BackupImportPreviewSheetModel::setPeriodConfirmed(bool confirmed)
{
    if (m_periodConfirmed == confirmed || m_isImporting)
        return;
    m_periodConfirmed = confirmed;
    emit periodConfirmedChanged();
    // canConfirm depends on this flag but notifies through stateChanged.
    emit stateChanged();
}

bool BackupImportPreviewSheetModel::canConfirm() const
{
    // A backup of one week stays blocked until the period is confirmed; a full one can be
    // confirmed at once.
    return m_preview && !m_isImporting && (periodWarning().isEmpty() || m_periodConfirmed);
}

void BackupImportPreviewSheetModel::confirm()
{
    if (!canConfirm())
        return;
    // Set before the pause, so a second tap during it fails canConfirm() and confirmed() is
    // emitted once.
    m_isImporting = true;
    emit stateChanged();
    // With this as the context object, the call is dropped if the model is destroyed during the
    // pause.
    QTimer::singleShot(confirmDelayMs, this, [this] { emit confirmed(); });
}

void BackupImportPreviewSheetModel::cancel()
{
    if (m_isImporting)
        return;
    emit cancelled();
}

#include "moc_BackupImportPreviewSheetModel.cpp"
