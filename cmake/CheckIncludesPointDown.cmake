# Fails when a file includes a header of its own layer's siblings or of a layer above it. Layers
# point one way (src/README.md):
#   Platform <- Models <- Language <- Engine <- Sync, Notifications, Assistant, Services
#   <- App <- Intents <- UI <- Views <- the programs (CofreloWidget, ShortcutsHost)
# Folders on one line of the list are siblings: neither includes the other. Inside Views, the
# shell (Views/Shell) sits above every screen area: no area includes or imports it, and the shared
# movement parts (Views/Movements) below every area but the components; inside Views/Home the
# state and the small objects beside it at its top name no section, and the sections take the
# state, never the root view-model's headers. Inside Engine,
# the façade (FinanceManager) sits above its parts: none of them includes it. Only Platform names
# SQLite (its headers, types and codes).
# Usage: cmake -DSOURCE_DIR=<src> -P CheckIncludesPointDown.cmake
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/CheckReport.cmake)

# One entry per level, lowest first; siblings are joined by commas.
set(levels Platform Models Language Engine "Sync,Notifications,Assistant,Services" App Intents UI Views "CofreloWidget,ShortcutsHost")

set(offenders)
set(level_index 0)
list(LENGTH levels level_count)
foreach(level IN LISTS levels)
  string(REPLACE "," ";" folders "${level}")
  # Everything from this level up, the folder's own name taken out below.
  list(SUBLIST levels ${level_index} -1 higher_levels)
  list(JOIN higher_levels "," higher)
  string(REPLACE "," ";" higher "${higher}")
  math(EXPR level_index "${level_index} + 1")
  foreach(layer IN LISTS folders)
    set(forbidden ${higher})
    list(REMOVE_ITEM forbidden ${layer})
    if(NOT forbidden)
      continue()
    endif()
    list(JOIN forbidden "|" names)
    set(include_regex "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*(${names})/")
    cofrelo_scan_folder("${SOURCE_DIR}/${layer}" "*.h;*.cpp" "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*(${names})/"
      "${include_regex}" "")
  endforeach()
endforeach()
# The shell's headers and QML module, reached from a screen area.
set(shell_regex "^[ \t]*(#[ \t]*include[ \t]*[<\"](\\.\\./)*(Views/)?Shell/|import[ \t]+Cofrelo\\.Shell([ \t,]|$))")
file(GLOB areas LIST_DIRECTORIES true "${SOURCE_DIR}/Views/*")
list(SORT areas)
foreach(area IN LISTS areas)
  get_filename_component(name "${area}" NAME)
  if(NOT IS_DIRECTORY "${area}" OR name STREQUAL "Shell")
    continue()
  endif()
  cofrelo_scan_folder("${area}" "*.h;*.cpp;*.qml;*.js" "Shell" "${shell_regex}" " (the shell is above the screen areas)")
endforeach()
# The movement parts the home and an account's month share sit below every area but the shared
# components: none includes or imports another area.
set(above_movements)
# The areas other than the home's and the shared ones.
set(other_areas)
foreach(area IN LISTS areas)
  get_filename_component(name "${area}" NAME)
  if(IS_DIRECTORY "${area}" AND NOT name MATCHES "^(Movements|Styling)$")
    list(APPEND above_movements ${name})
    if(NOT name STREQUAL "Home")
      list(APPEND other_areas ${name})
    endif()
  endif()
endforeach()
list(JOIN above_movements "|" names)
cofrelo_scan_folder("${SOURCE_DIR}/Views/Movements" "*.h;*.cpp;*.qml;*.js" "Views/|import"
  "^[ \t]*(#[ \t]*include[ \t]*[<\"](\\.\\./)*Views/(${names})/|import[ \t]+Cofrelo\\.(${names})([ \t,]|$))"
  " (the shared movement parts sit below the areas that use them)")
# The home's state and the small objects beside it at the top of Views/Home name no section:
# they include no file of a section's folder, none of the root view-model's and no other
# area's but the shared movement parts and styling.
list(JOIN other_areas "|" names)
file(GLOB home_top LIST_DIRECTORIES false "${SOURCE_DIR}/Views/Home/*.h" "${SOURCE_DIR}/Views/Home/*.cpp")
list(SORT home_top)
foreach(path IN LISTS home_top)
  get_filename_component(name "${path}" NAME)
  if(name MATCHES "^FinanceDashboardViewModel")
    continue()
  endif()
  cofrelo_scan_folder("${SOURCE_DIR}/Views/Home" "${name}" "Views/"
    "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*Views/(Home/[A-Za-z]+/|Home/FinanceDashboardViewModel|(${names})/)"
    " (the home's state names no section)")
endforeach()
# A section of the home takes the state (DashboardState), not the root view-model.
file(GLOB home_sections LIST_DIRECTORIES true "${SOURCE_DIR}/Views/Home/*")
list(SORT home_sections)
foreach(section IN LISTS home_sections)
  if(IS_DIRECTORY "${section}")
    cofrelo_scan_folder("${section}" "*.h;*.cpp" "FinanceDashboardViewModel"
      "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*(Views/Home/)?FinanceDashboardViewModel[A-Za-z]*\\.h[>\"]"
      " (a home section takes the state, not the root view-model)")
  endif()
endforeach()
# The façade's header, reached from an engine file other than the façade's own.
cofrelo_scan_folder("${SOURCE_DIR}/Engine" "*.h;*.cpp" "FinanceManager\\.h"
  "^[ \t]*#[ \t]*include[ \t]*[<\"](\\.\\./)*(Engine/)?FinanceManager\\.h[>\"]" " (the engine's parts sit below its façade)")
# SQLite, reached from outside the platform layer: the store's statement type
# (Platform/Store/SqlStatement.h) stands for it there.
cofrelo_scan_folder("${SOURCE_DIR}" "*.h;*.cpp" "sqlite3|SQLite"
  "(#[ \t]*include[ \t]*[<\"](sqlite3\\.h|SQLiteCpp/))|(^|[^A-Za-z0-9_])sqlite3([^A-Za-z0-9_.]|_[a-z])|SQLite::|SQLITE_[A-Z]"
  " (only the platform layer names SQLite)")
list(FILTER offenders EXCLUDE REGEX "^src/Platform/.* \\(only the platform layer names SQLite\\)$")
list(FILTER offenders EXCLUDE REGEX "^src/Engine/FinanceManager\\.cpp:[0-9]+: #include \"Engine/FinanceManager\\.h\"")
cofrelo_fail_on_offenders("include(s) of a sibling or higher layer (src/README.md, \"Layers\")" ${offenders})
