# Fails when a source of the core library uses QML: core is shared by the app, the widget
# and the intent host, and its types reach QML only through the QML modules.
# Usage: cmake -DSOURCES=<list> -P CheckCoreWithoutQml.cmake
set(offenders)
foreach(src IN LISTS SOURCES)
  if(NOT src MATCHES "\\.(cpp|h)$")
    continue()
  endif()
  file(STRINGS ${src} hits REGEX "#include <(QtQml|QtQuick|QQml|QQuick|QJSEngine|QJSValue)|QML_(ELEMENT|NAMED_ELEMENT|SINGLETON|FOREIGN|VALUE_TYPE|ANONYMOUS|UNCREATABLE)")
  if(hits)
    list(APPEND offenders "${src}: ${hits}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "Core sources that use QML:\n${text}")
endif()
