# cmake -DPROGRAM=<store_engine_program> -DBACKUP=<backup.json> -DREADELF=<readelf> -P StoreEngineLibraries.cmake
# cmake -DPROGRAM=<program> -DUNWANTED=<name|name...> -DREADELF=<readelf> -P StoreEngineLibraries.cmake
#
# The program restores, reads back and balances the backup, and it names none of the shared
# libraries of the layers above the store and the engine. With UNWANTED instead of BACKUP: the
# program names none of the libraries lib<name>.
if(DEFINED BACKUP)
  execute_process(COMMAND ${PROGRAM} ${BACKUP} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${BACKUP} failed (${status}):\n${out}${err}")
  endif()
  message(STATUS "${out}")
endif()
if(NOT DEFINED UNWANTED)
  set(UNWANTED "Qt6Gui|Qt6Network|Qt6DBus|Qt6Qml|Qt6Quick|qt6keychain|tesseract|lept|poppler")
endif()

execute_process(COMMAND ${READELF} -d ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE dynamic)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${READELF} -d ${PROGRAM} failed")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
set(unwanted)
foreach(line IN LISTS needed)
  if(line MATCHES "\\[(lib(${UNWANTED})[^]]*)\\]")
    list(APPEND unwanted ${CMAKE_MATCH_1})
  endif()
endforeach()
if(unwanted AND DEFINED BACKUP)
  message(FATAL_ERROR "the store and the engine link ${unwanted}: a file in their batches (src/CMakeLists.txt) reaches a layer above them")
elseif(unwanted)
  message(FATAL_ERROR "${PROGRAM} links ${unwanted}, which none of its code uses")
endif()
if(NOT needed MATCHES "libQt6Core")
  message(FATAL_ERROR "no NEEDED entries read from ${PROGRAM}")
endif()
