#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Sync/FinanceBackupManager.h"

// The sheet that shows what a backup holds before it replaces the store. It runs no restore
// itself: confirming asks its presenter (confirmed()) after a short pause, and the sheet
// stays in its restoring state until the presenter closes it.
class BackupImportPreviewSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that presents the sheet.")
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    Q_PROPERTY(QString createdAtLine READ createdAtLine NOTIFY previewChanged)
    Q_PROPERTY(QString fileSizeText READ fileSizeText NOTIFY previewChanged)
    Q_PROPERTY(QString accountsCount READ accountsCount NOTIFY previewChanged)
    Q_PROPERTY(QString transactionsCount READ transactionsCount NOTIFY previewChanged)
    Q_PROPERTY(QString categoriesCount READ categoriesCount NOTIFY previewChanged)
    Q_PROPERTY(QString budgetsCount READ budgetsCount NOTIFY previewChanged)
    Q_PROPERTY(QString objectivesCount READ objectivesCount NOTIFY previewChanged)
    Q_PROPERTY(QString recurringCount READ recurringCount NOTIFY previewChanged)
    Q_PROPERTY(QString dateRangeText READ dateRangeText NOTIFY previewChanged)
    Q_PROPERTY(QString accountNamesText READ accountNamesText NOTIFY previewChanged)
    Q_PROPERTY(bool showsAdditionalDetails READ showsAdditionalDetails NOTIFY previewChanged)
    Q_PROPERTY(QString periodWarning READ periodWarning NOTIFY previewChanged)
    Q_PROPERTY(QString droppedBudgetsText READ droppedBudgetsText NOTIFY previewChanged)
    Q_PROPERTY(QString unlinkedTransactionsText READ unlinkedTransactionsText NOTIFY previewChanged)
    Q_PROPERTY(bool periodConfirmed READ periodConfirmed WRITE setPeriodConfirmed NOTIFY periodConfirmedChanged)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY stateChanged)
    Q_PROPERTY(bool isImporting READ isImporting NOTIFY stateChanged)
public:
    // Pause between the confirm tap and the presenter's restore, so the restoring state shows.
    static constexpr int confirmDelayMs = 120;

    explicit BackupImportPreviewSheetModel(QObject* parent = nullptr);

    // A new presentation: the preview, ready state, no period confirmation yet.
    void present(const BackupPreviewData& preview);
    const std::optional<BackupPreviewData>& preview() const { return m_preview; }

    bool hasPreview() const { return m_preview.has_value(); }
    // "Generado el <date>".
    QString createdAtLine() const;
    QString fileSizeText() const;
    QString accountsCount() const { return count(&BackupPreviewData::accountsCount); }
    QString transactionsCount() const { return count(&BackupPreviewData::transactionsCount); }
    QString categoriesCount() const { return count(&BackupPreviewData::categoriesCount); }
    QString budgetsCount() const { return count(&BackupPreviewData::budgetsCount); }
    QString objectivesCount() const { return count(&BackupPreviewData::objectivesCount); }
    QString recurringCount() const { return count(&BackupPreviewData::recurringCount); }
    QString dateRangeText() const;
    // Names joined by " • ", empty without accounts.
    QString accountNamesText() const;
    bool showsAdditionalDetails() const;
    // For a backup of one period: that restoring leaves only that period's movements.
    QString periodWarning() const;
    // The budgets the restore leaves out because their category is not in the backup, by
    // name; empty when there are none.
    QString droppedBudgetsText() const;
    // How many movements come back without their category or account, which the backup does
    // not hold; empty when none.
    QString unlinkedTransactionsText() const;
    bool periodConfirmed() const { return m_periodConfirmed; }
    void setPeriodConfirmed(bool confirmed);
    bool canConfirm() const;
    bool isImporting() const { return m_isImporting; }

    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

signals:
    void previewChanged();
    void periodConfirmedChanged();
    void stateChanged();
    // The user confirmed; the presenter restores and then closes the sheet.
    void confirmed();
    void cancelled();

private:
    QString count(int BackupPreviewData::*member) const;

    std::optional<BackupPreviewData> m_preview;
    bool m_periodConfirmed = false;
    bool m_isImporting = false;
};
