/*
 * Gets the app's store ready at start-up and opens it. makeContainer first brings an older store
 * file into the app group folder, then makes the standard and group preferences agree, and only
 * then opens the container, trying a second time without cloud mirroring if the first open fails.
 * The file move works in stages that can be undone, and a flag in the standard preferences keeps
 * it from being repeated once it has succeeded.
 */
#include "Managers/AppStoreSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppPaths.h"
#include "Platform/Clock.h"
#include "Platform/Log.h"
#include "Platform/Preferences.h"

namespace {

const QString migratedKey = QStringLiteral("HasMigratedToAppGroup");
const QString automaticKey = QStringLiteral("isCurrencyAutomatic");
const QString customizedCurrencyKey = QStringLiteral("hasUserCustomizedCurrency");
const QString baseCurrencyKey = QStringLiteral("baseCurrencyCode");
const QString customizedLanguageKey = QStringLiteral("hasUserCustomizedLanguage");
const QString selectedLanguageKey = QStringLiteral("appSelectedLanguage");
const QString effectiveLanguageKey = QStringLiteral("appEffectiveLanguage");
const QString cloudSwitchKey = QStringLiteral("enableCloudKitSync");
const QString cloudStatusKey = QStringLiteral("cloudKitStatusDetail");

// `-shm` and `-wal` are the names SQLite gives the shared-memory and write-ahead-log files beside
// a database. Committed data may still sit in the log alone, so the files have to travel together.
const QStringList companionSuffixes { QString(), QStringLiteral("-shm"), QStringLiteral("-wal") };

// Only a stored Boolean counts; anything else reads as absent.
std::optional<bool> storedBool(const PreferenceSuite& suite, const QString& key)
{
    // A text "true" or a number 1 is therefore treated as if nothing were stored, and the caller's
    // default applies.
    const QVariant value = suite.value(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

bool removeFile(const QString& path)
{
    // A file that is already absent counts as removed.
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
    // QFile::copy refuses an existing target, so a file left under this name by an earlier attempt
    // is cleared first.
    if (!removeFile(to))
        throw MoveError { QStringLiteral("cannot clear %1").arg(to) };
    if (!source.copy(to))
        throw MoveError { QStringLiteral("cannot copy %1 to %2: %3").arg(from, to, source.errorString()) };
    if (QFileInfo(to).size() != QFileInfo(from).size())
        throw MoveError { QStringLiteral("the copy of %1 is incomplete").arg(from) };
}

// QFile::rename does not overwrite: an occupied target name ends in a MoveError, which sends the
// move into its undo path.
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

// Works in three steps: copy the older files to staging names, put the target's files aside,
// rename the staged files into place. Until the last step the target name never holds a
// half-copied file. The older files are only copied and stay where they were, and the flag is set
// only on success, so a failed move is tried again at the next call.
MoveOutcome moveOlderStoreIfNeeded(const QString& olderPath, const QString& targetPath, PreferenceSuite& standard)
{
    if (!QFileInfo::exists(olderPath) || storedBool(standard, migratedKey).value_or(false))
        return MoveOutcome::NotNeeded;

    const QString staging = targetPath + QStringLiteral(".moving");
    // For a target `a.store` moved at second 1700000000, the log file is kept as
    // `a.store.before-move-1700000000-wal`.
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
            // Each list grows only after its step succeeded, so the undo below touches just what
            // was really done.
            staged.append(suffix);
        }
        // Every file at the target goes aside, companions included: a companion left over
        // from another store must never be read with the moved one.
        for (const QString& suffix : companionSuffixes) {
            if (!QFileInfo::exists(targetPath + suffix))
                continue;
            // The kept name is only as fine as whole seconds, so it may be taken already; stopping
            // here leaves the earlier kept file as it is.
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
        // The undo order matters: the placed files must go first to free the target names, since
        // the renames that bring back the kept files would fail on an occupied name.
        for (const QString& suffix : placed)
            QFile::remove(targetPath + suffix);
        for (const QString& suffix : keptAside)
            QFile::rename(kept + suffix, targetPath + suffix);
        // Suffixes already renamed into place no longer exist under the staging name; removing
        // them again simply fails and is ignored.
        for (const QString& suffix : staged)
            QFile::remove(staging + suffix);
        logLine(QStringLiteral("Error recuperando la BD: ") + error.text);
        return MoveOutcome::Failed;
    }
    standard.setValue(migratedKey, true);
    logLine(QStringLiteral("¡Base de datos recuperada con éxito!"));
    return MoveOutcome::Moved;
}

// Without a group suite nothing is written, not even to the standard one.
void alignPreferences(PreferenceSuite& standard, PreferenceSuite* appGroup, const QString& deviceCurrencyCode,
    const QString& effectiveLanguageCode)
{
    if (!appGroup)
        return;
    // A stored automatic flag wins. Without it the answer is the opposite of the customized flag:
    // customized true gives false, and with neither stored the result is !false, so automatic.
    const bool automatic = storedBool(standard, automaticKey).value_or(!storedBool(standard, customizedCurrencyKey).value_or(false));
    standard.setValue(automaticKey, automatic);
    appGroup->setValue(automaticKey, automatic);
    if (automatic) {
        standard.setValue(baseCurrencyKey, deviceCurrencyCode);
        appGroup->setValue(baseCurrencyKey, deviceCurrencyCode);
    } else {
        // With a currency chosen by hand, only a missing side is filled from the other. If both
        // hold a code, both stay as they are, even when they differ.
        const auto standardCode = standard.stringValue(baseCurrencyKey);
        const auto groupCode = appGroup->stringValue(baseCurrencyKey);
        if (standardCode && !groupCode)
            appGroup->setValue(baseCurrencyKey, *standardCode);
        else if (!standardCode && groupCode)
            standard.setValue(baseCurrencyKey, *groupCode);
    }
    // Tests for presence and not for the value, so a stored false also keeps the language
    // selection.
    if (!standard.contains(customizedLanguageKey)) {
        standard.setValue(selectedLanguageKey, QStringLiteral("system"));
        appGroup->setValue(selectedLanguageKey, QStringLiteral("system"));
    }
    appGroup->setValue(effectiveLanguageKey, effectiveLanguageCode);
}

// On return either `container` is set, or it is null and `errorText` says why the second open
// failed.
Result makeContainer()
{
    Result result;
    result.storePath = storePath();
    auto& standard = PreferenceSuite::standard();
    // Must come before the open, which would otherwise work on the files about to be put aside.
    // The outcome is not examined: after a failed move the open uses whatever the undo left at the
    // target.
    moveOlderStoreIfNeeded(olderStorePath(), result.storePath, standard);
    alignPreferences(standard, &PreferenceSuite::appGroup(), Currency::deviceCurrencyCode(),
        LocalizationManager::shared().effectiveLanguageCode());

    const auto cloudSwitch = storedBool(standard, cloudSwitchKey);
    ModelConfiguration configuration;
    configuration.filePath = result.storePath;
    configuration.allowsSave = true;
    configuration.cloudMirroringRequested = cloudSwitch.value_or(true);

    StoreError error;
    result.container = ModelContainer::open(schema(), configuration, &error);
    if (result.container) {
        // The container is never mirrored here, whatever the switch says.
        standard.setValue(cloudStatusKey, QString::fromUtf8(localOnlyStatus));
        return result;
    }
    // The status keeps this first error even when the second open succeeds.
    const QString status = QStringLiteral("Error: ") + error.description;
    logLine(QStringLiteral("⚠️ ") + status + QStringLiteral(". Fallback a modo local..."));
    standard.setValue(cloudStatusKey, status);
    configuration.cloudMirroringRequested = false;
    StoreError localError;
    result.container = ModelContainer::open(schema(), configuration, &localError);
    if (!result.container) {
        result.errorText = QStringLiteral("Could not create ModelContainer: ") + localError.toString();
        logLine(QStringLiteral("❌ ") + result.errorText);
    }
    return result;
}

} // namespace AppStoreSetup
