#pragma once

#include <QString>
#include <QStringList>

// Where the app keeps its files. Everything lives under $XDG_DATA_HOME/cofrelo/ (or
// $COFRELO_HOME when set, which tests and the widget use); folders are created on demand,
// readable by their owner only (0700) whatever the umask.
namespace AppPaths {

inline constexpr const char* appGroupIdentifier = "group.com.brisota.Cofrelo";

// The root of all app data.
QString home();
// The container the app shares with the widget: store file, app-group preferences, stamps.
QString appGroupContainer();
// The app's private support folder (where older versions kept their store).
QString applicationSupport();
// The folder of the app's own (standard) preferences: the config folder, or under
// $COFRELO_HOME when set.
QString preferencesFolder();
// The app's cache: $XDG_CACHE_HOME/cofrelo (~/.cache/cofrelo), or "Caches" under $COFRELO_HOME.
QString cacheFolder();
// Where the desktop looks for programs to start at login: $XDG_CONFIG_HOME/autostart
// (~/.config/autostart), or "Autostart" under $COFRELO_HOME.
QString autostartFolder();
// Where copies of files the user picks are kept while a screen works on them (owner-only).
QString pickedFilesFolder();
// A folder for sockets and locks that only this user can enter: $XDG_RUNTIME_DIR when it is
// a folder of this user closed to others, else a folder of our own under the temporary
// folder (or the data folder when that name is taken by someone else).
QString runtimeFolder();

// Creates `path` and its missing parents as 0700 and closes an existing `path` to others.
// False when it cannot be made a folder of this user.
bool makeOwnerOnlyFolder(const QString& path);
// Creates or narrows a file to 0600 before anything is written to it, and narrows those of
// `companionSuffixes` (path + suffix) that exist.
bool makeOwnerOnlyFile(const QString& path, const QStringList& companionSuffixes = {});
// Replaces `path` with `bytes` through a save file made 0600 before anything is written: every
// write, the flush and the rename are checked, and on any failure the old file stays as it was.
// `error` gets the reason. A `synced` write reaches the disk before the rename; a `signal` is
// only there to be seen changed (a stamp), so it is renamed in place without waiting for the
// disk, which under load can take a second.
enum class FileDurability { synced, signal };
bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
    FileDurability durability = FileDurability::synced);

} // namespace AppPaths
