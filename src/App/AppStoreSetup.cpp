#include "App/AppStoreSetup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppPaths.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContext.h"
#include "Sync/FinanceBackupManager.h"

namespace {

using Key = AppSettings::Key;

const QStringList companionSuffixes { QString(), QStringLiteral("-shm"), QStringLiteral("-wal") };

bool removeFile(const QString& path)
{
    return !QFileInfo::exists(path) || QFile::remove(path);
}

struct MoveError {
    QString text;
};

// Copies and checks the size; the target name must be free.
void copyFile(const QString& from, const QString& to)
{
    QFile source(from);
    if (!QFileInfo(from).isFile())
        throw MoveError { QStringLiteral("%1 is not a file").arg(from) };
    if (!removeFile(to))
        throw MoveError { QStringLiteral("cannot clear %1").arg(to) };
    if (!source.copy(to))
        throw MoveError { QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, source.errorString()) };
    if (QFileInfo(to).size() != QFileInfo(from).size())
        throw MoveError { QStringLiteral("the copy of %1 is incomplete").arg(from) };
}

void renameFile(const QString& from, const QString& to)
{
    QFile file(from);
    if (!file.rename(to))
        throw MoveError { QStringLiteral("cannot rename %1 to %2: %3").arg(from, to, file.errorString()) };
}

} // namespace

namespace AppStoreSetup {

Schema schema()
{
    // One schema for one file: the same as the provider's (and the widget's).
    return FinanceContainerProvider::schema();
}

QString storePath()
{
    return QDir(AppPaths::appGroupContainer()).filePath(FinanceContainerProvider::storeFileName());
}

QString olderStorePath()
{
    return QDir(AppPaths::applicationSupport()).filePath(QLatin1String(olderStoreFileName));
}

MoveOutcome moveOlderStoreIfNeeded(const QString& olderPath, const QString& targetPath, AppSettings& settings)
{
    if (!QFileInfo::exists(olderPath) || settings.hasMigratedToAppGroup())
        return MoveOutcome::NotNeeded;

    const QString staging = targetPath + QStringLiteral(".moving");
    const QString kept = targetPath + QStringLiteral(".before-move-")
        + QString::number(qint64(Clock::now().timeIntervalSince1970()));
    QStringList staged;     // suffixes copied under the staging name
    QStringList keptAside;  // suffixes of target files moved to the kept name
    QStringList placed;     // suffixes renamed into place
    try {
        for (const QString& suffix : companionSuffixes) {
            if (!QFileInfo::exists(olderPath + suffix))
                continue;
            copyFile(olderPath + suffix, staging + suffix);
            staged.append(suffix);
        }
        // Every file at the target goes aside, companions included: a companion left over
        // from another store must never be read with the moved one.
        for (const QString& suffix : companionSuffixes) {
            if (!QFileInfo::exists(targetPath + suffix))
                continue;
            if (QFileInfo::exists(kept + suffix))
                throw MoveError { QStringLiteral("%1 already exists").arg(kept + suffix) };
            renameFile(targetPath + suffix, kept + suffix);
            keptAside.append(suffix);
        }
        for (const QString& suffix : staged) {
            renameFile(staging + suffix, targetPath + suffix);
            placed.append(suffix);
        }
    } catch (const MoveError& error) {
        for (const QString& suffix : placed)
            QFile::remove(targetPath + suffix);
        for (const QString& suffix : keptAside)
            QFile::rename(kept + suffix, targetPath + suffix);
        for (const QString& suffix : staged)
            QFile::remove(staging + suffix);
        logLine(QStringLiteral("Error recuperando la BD: ") + error.text);
        return MoveOutcome::Failed;
    }
    settings.setHasMigratedToAppGroup(true);
    logLine(QStringLiteral("¡Base de datos recuperada con éxito!"));
    return MoveOutcome::Moved;
}

void alignPreferences(AppSettings& settings, const QString& deviceCurrencyCode, const QString& effectiveLanguageCode)
{
    if (!settings.hasAppGroup())
        return;
    const bool automatic = settings.storedBool(Key::isCurrencyAutomatic).value_or(!settings.hasUserCustomizedCurrency());
    settings.setIsCurrencyAutomatic(automatic);
    settings.setSharedCurrencyAutomatic(automatic);
    if (automatic) {
        settings.setBaseCurrencyCode(deviceCurrencyCode);
        settings.setSharedBaseCurrencyCode(deviceCurrencyCode);
    } else {
        const auto standardCode = settings.storedText(Key::baseCurrencyCode);
        const auto groupCode = settings.storedText(Key::sharedBaseCurrencyCode);
        if (standardCode && !groupCode)
            settings.setSharedBaseCurrencyCode(*standardCode);
        else if (!standardCode && groupCode)
            settings.setBaseCurrencyCode(*groupCode);
    }
    if (!settings.contains(Key::hasUserCustomizedLanguage)) {
        settings.setAppSelectedLanguage(QStringLiteral("system"));
        settings.setSharedSelectedLanguage(QStringLiteral("system"));
    }
    settings.setSharedEffectiveLanguage(effectiveLanguageCode);
}

namespace {

// The move and the preferences, then where and how the container opens.
Result prepareContainer(ModelConfiguration& configuration, AppSettings& settings)
{
    Result result;
    result.storePath = storePath();
    moveOlderStoreIfNeeded(olderStorePath(), result.storePath, settings);
    alignPreferences(settings, Currency::deviceCurrencyCode(), TextLookup::installed()->effectiveLanguageCode());
    configuration.filePath = result.storePath;
    configuration.allowsSave = true;
    configuration.cloudMirroringRequested = settings.enableCloudKitSync();
    // A store an older version wrote gets its indexes once the app is open (openContainer()).
    configuration.defersMissingIndexes = true;
    return result;
}

// Opens the container (local-only when mirroring fails), on any thread: what the cloud status
// must say comes back in `status`. With `owner`, the main context is read whole and given to it.
void openContainer(Result& result, ModelConfiguration configuration, QString& status, QThread* owner)
{
    StoreError error;
    result.container = ModelContainer::open(schema(), configuration, &error);
    if (result.container) {
        // The container is never mirrored here, whatever the switch says.
        status = QString::fromUtf8(localOnlyStatus);
    } else {
        status = QStringLiteral("Error: ") + error.description;
        logLine(QStringLiteral("⚠️ ") + status + QStringLiteral(". Fallback a modo local..."));
        configuration.cloudMirroringRequested = false;
        StoreError localError;
        result.container = ModelContainer::open(schema(), configuration, &localError);
        if (!result.container) {
            result.errorText = QStringLiteral("Could not create ModelContainer: ") + localError.toString();
            logLine(QStringLiteral("❌ ") + result.errorText);
        }
    }
    if (!result.container)
        return;
    if (!owner) {
        result.container->makeMissingIndexesInBackground();
        return;
    }
    // The first fetch reads every table; from then on the context is the owner's, and only
    // the owner touches it.
    ModelContext& context = result.container->mainContext();
    context.fetchAll(*result.container->schema().entities().front());
    // The home's first recompute groups every movement: done here over the records just read.
    if (context.readError().isNull()) {
        result.movementIndex = std::make_unique<MovementIndexState>();
        result.movementIndex->build(context, context.fetch<FinanceTransaction>());
    }
    context.moveToThread(owner);
    // After the launch's own read, so that the two do not compete.
    result.container->makeMissingIndexesInBackground();
}

} // namespace

Result makeContainer(AppSettings& settings)
{
    ModelConfiguration configuration;
    Result result = prepareContainer(configuration, settings);
    QString status;
    openContainer(result, configuration, status, nullptr);
    settings.setCloudKitStatusDetail(status);
    return result;
}

void makeContainerInBackground(QObject* receiver, AppSettings& settings, std::function<void(Result)> done)
{
    ModelConfiguration configuration;
    auto result = std::make_shared<Result>(prepareContainer(configuration, settings));
    // The screens save on this thread once it is open (the home's first categories): a writer
    // at work then is waited for on the worker instead.
    configuration.waitsForOtherWriters = true;
    QPointer<QObject> target(receiver);
    QPointer<AppSettings> status(&settings);
    QObject* ownerObject = QCoreApplication::instance();
    Q_ASSERT(ownerObject && receiver->thread() == ownerObject->thread());
    QThread* owner = ownerObject->thread();
    QThreadPool::globalInstance()->start([result, configuration, target, status, owner, ownerObject, done = std::move(done)]() mutable {
        QString text;
        openContainer(*result, configuration, text, owner);
        // What a killed export left behind goes at the start, not at the next export.
        FinanceBackupManager::removeDeadExports();
        // By way of an object of the owner's thread that outlives the receiver, holding the only
        // reference: a container nobody waits for any more still closes on the thread that owns
        // its main context.
        QMetaObject::invokeMethod(ownerObject, [result = std::move(result), text, target, status, done] {
            if (!target)
                return;
            if (status)
                status->setCloudKitStatusDetail(text);
            done(std::move(*result));
        }, Qt::QueuedConnection);
    });
}

} // namespace AppStoreSetup
