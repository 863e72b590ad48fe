#pragma once

#include <QString>

// Where the app keeps its files. Everything lives under $XDG_DATA_HOME/cofrelo/ (or
// $COFRELO_HOME when set, which tests and the widget use); folders are created on demand.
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

} // namespace AppPaths
