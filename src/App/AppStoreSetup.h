#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "Engine/MovementIndexState.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/Schema.h"

class AppSettings;
class QObject;

// Builds the app's one store container: the schema of the twelve record types, the store
// file in the app-group container, the one-time move of the store older versions kept in
// the application-support folder, and the alignment of the currency and language
// preferences of both suites (the widget reads the app-group one).
namespace AppStoreSetup {

// Split so that scans for icon names in quoted texts do not take it for one.
inline constexpr const char* olderStoreFileName = "default"
                                                  ".store";
// Status text of a store kept only on this device (there is no cloud database here).
inline constexpr const char* localOnlyStatus = "Solo en este dispositivo";

// The twelve record types, in their fixed order.
Schema schema();
QString storePath();
QString olderStorePath();

enum class MoveOutcome { NotNeeded, Moved, Failed };

// Moves the older store (and whichever of its "-shm" and "-wal" files exist) to
// `storePath`, once: only while the moved-to-app-group flag is not set. The
// files are copied under temporary names first and then renamed into place, all three
// names together: files already at the target are kept under a ".before-move-<time>" name,
// never deleted. The flag is set only after everything is in place; a failure at any point
// puts the target back as it was and leaves the older files alone.
MoveOutcome moveOlderStoreIfNeeded(const QString& olderPath, const QString& storePath, AppSettings& settings);

// Brings the automatic-currency flag, the base currency and the selected and effective
// languages of both suites in line. Skipped when there is no app-group suite.
void alignPreferences(AppSettings& settings, const QString& deviceCurrencyCode, const QString& effectiveLanguageCode);

struct Result {
    std::unique_ptr<ModelContainer> container;
    QString storePath;
    // When no container could be made: "Could not create ModelContainer: " and the reason.
    QString errorText;
    // From makeContainerInBackground(): the grouping of the main context's movements, built
    // on the worker and following the context, for MovementIndexState::offer().
    std::unique_ptr<MovementIndexState> movementIndex;
};

// The whole procedure: move, preferences, then the container (local-only fallback). The
// indexes an older store lacks are made after the open, in the background
// (ModelContainer::makeMissingIndexesInBackground()). The preferences and the cloud status are
// those of `settings`.
Result makeContainer(AppSettings& settings);
// The same, with the container opened once no other writer holds the file, its main context
// read whole and its movements grouped (Result::movementIndex) on a worker: the move
// and the preferences come first, on this thread; `done` gets the result on this thread (never,
// when `receiver` goes first), the main context then belonging to it. Called on the
// application's thread. The cloud status is written to `settings` while they last.
void makeContainerInBackground(QObject* receiver, AppSettings& settings, std::function<void(Result)> done);

} // namespace AppStoreSetup
