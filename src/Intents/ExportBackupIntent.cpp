/*
 * Exports a backup for an intent: the parameters are declared at construction, and perform()
 * checks the file name, opens the store, has a worker write the file and waits for it. Each step
 * that fails returns its own error, and the steps after it do not run. The wait runs a local event
 * loop, so other events of the calling thread can be handled before perform() returns.
 */
#include "Intents/ExportBackupIntent.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>

#include "Intents/IntentHelpers.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/MemoryAdvice.h"
#include "Platform/Text.h"
#include "Platform/Store/ModelContainer.h"

ExportBackupIntent::ExportBackupIntent()
{
    // An enumeration has no ready-made declare(), so it brings its own reader. `period` changes
    // only when the text is one of the options; a refused text leaves the earlier value. It starts
    // as `all` and so has a value at all times, which is why the last function returns true.
    declare(IntentParameterInfo::make(QStringLiteral("period"), QStringLiteral("Periodo"), IntentValueType::enumeration),
        [this](const QString& text, QString* error) {
            const auto option = BackupPeriodOption::fromRawValue(text.trimmed());
            if (!option) {
                if (error)
                    *error = parameterRefusal(QStringLiteral("Periodo"), loc("«%@» debe ser all, day, week o month."));
                return false;
            }
            period = *option;
            return true;
        },
        [] { return true; });
    declare(QStringLiteral("customFileName"), QStringLiteral("Nombre del archivo"), &customFileName);
}

QString ExportBackupIntent::intentDescription() const
{
    return QStringLiteral("Genera y exporta un archivo de respaldo con todos los datos de la app para guardarlo donde elijas o compartirlo.");
}

QString ExportBackupIntent::periodPhrase(BackupPeriodOption option)
{
    // Without a default case the compiler can warn when a new period has no phrase.
    switch (option) {
    case BackupPeriodOption::all: return loc("completo");
    case BackupPeriodOption::day: return loc("del día de hoy");
    case BackupPeriodOption::week: return loc("de esta semana");
    case BackupPeriodOption::month: return loc("de este mes");
    }
    return {};
}

IntentOutcome ExportBackupIntent::perform()
{
    // A name that cannot be the file's is refused before anything is written; an empty one
    // asks for none.
    if (customFileName && !Text::trimmed(*customFileName).isEmpty() && !FinanceBackupManager::isUsableCustomName(*customFileName))
        return IntentOutcome::failure(loc("El nombre del archivo no puede empezar con un punto ni llevar barras o caracteres de control, y tiene como máximo 100 caracteres: no exporté nada."));
    StoreError error;
    ModelContainer* container = store().container(&error);
    if (!container)
        return IntentError::storeUnavailable(error, loc("No se pudieron abrir tus datos, así que no exporté ningún respaldo. Inténtalo de nuevo."));
    // Written on a worker while this thread goes on serving its events.
    MemoryAdvice::WorkerThread worker;
    // The export is given the container by reference and the worker is a local, so this method
    // must not return before the file is done.
    const QFuture<std::optional<QString>> written = FinanceBackupManager::exportInBackground(worker, *container, period, customFileName);
    if (!written.isFinished()) {
        QEventLoop waiting;
        QFutureWatcher<std::optional<QString>> watcher;
        // Connected before setFuture(), so that the finished signal cannot come before there is a
        // loop to quit.
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &waiting, &QEventLoop::quit);
        watcher.setFuture(written);
        // The export may have ended since the first check, and then no wait is needed. If it ends
        // just after this one, the watcher's notice arrives through this thread's events, so
        // exec() still receives it and quits.
        if (!written.isFinished())
            waiting.exec();
    }
    // The future is finished by now, so result() does not block. An empty path means that no file
    // was produced.
    const std::optional<QString> path = written.result();
    if (!path)
        return IntentError::message(loc("No se pudo generar el archivo de copia de seguridad."));
    IntentResult result;
    result.value = *path;
    // The sentence carries the file's name alone, while the value keeps the full path for the next
    // step.
    result.dialog = IntentHelpers::say("Respaldo %@ exportado exitosamente como %@.", { periodPhrase(period), QFileInfo(*path).fileName() });
    return IntentOutcome::success(result);
}
