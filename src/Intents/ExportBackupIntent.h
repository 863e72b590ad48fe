#pragma once

#include <optional>

#include <QString>

#include "Intents/AppIntent.h"
#include "Sync/FinanceBackupManager.h"

// "Exportar Respaldo": writes a backup of the chosen period (all unless set) into the app's
// owner-only backups folder through FinanceBackupManager::exportData; a custom name it would
// not take is refused with its rules and nothing is written. The value is the written file's
// path and the sentence names the file. The file
// is written on a worker while the calling thread serves its events. Never opens the app.
class ExportBackupIntent final : public AppIntent {
public:
    ExportBackupIntent();

    static QString staticTypeName() { return QStringLiteral("ExportBackupIntent"); }
    QString typeName() const override { return staticTypeName(); }
    QString title() const override { return QStringLiteral("Exportar Respaldo"); }
    QString intentDescription() const override;
    // "completo", "del día de hoy", "de esta semana", "de este mes" in the app's language.
    static QString periodPhrase(BackupPeriodOption period);

    BackupPeriodOption period = BackupPeriodOption::all;
    std::optional<QString> customFileName;

    IntentOutcome perform() override;
};
