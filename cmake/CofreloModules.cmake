# Libraries per area. Core is a plain static library; every area with screens is a static
# library with its own QML module "Cofrelo.<Area>". All of them share precompiled headers.

# Precompiled headers, built once and reused by every library of the same kind. A reused
# header must see the same compile flags and definitions, so the QML areas all link the same
# Qt modules (cofrelo_qml_base) and core links the same set as its header target. The lists
# hold what most files include and is slow to parse; tests reuse them (tests/CMakeLists.txt).
set(COFRELO_PCH_CORE
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QByteArray>
  <QtCore/QVariant> <QtCore/QVariantList> <QtCore/QVariantMap> <QtCore/QList>
  <QtCore/QHash> <QtCore/QSet> <QtCore/QUuid> <QtCore/QDateTime> <QtCore/QPointer>
  <QtCore/QTimer> <QtCore/QDebug> <nlohmann/json.hpp>
  <algorithm> <cmath> <functional> <memory> <optional> <string> <vector>)
set(COFRELO_PCH_QML ${COFRELO_PCH_CORE}
  <QtQml/QQmlEngine> <QtQml/qqmlregistration.h> <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)
# What the QML cache loader qmlcachegen writes for each module includes.
set(COFRELO_PCH_QML_CACHE <QtQml/qqmlprivate.h> <QtCore/qdir.h> <QtCore/qurl.h> <QtCore/qhash.h> <QtCore/qstring.h>)

option(COFRELO_UNITY_BUILD "Compile library and test files in batches" ON)
# Builds without optimisation or sanitizers compile in larger batches, each parsing the shared
# headers once; the others keep batches of 24 (what they inline, the memory a batch takes).
if((CMAKE_BUILD_TYPE STREQUAL "Debug" OR CMAKE_CXX_FLAGS_RELEASE MATCHES "-O0") AND NOT COFRELO_SANITIZE)
  set(COFRELO_BATCH_SIZE 64)
else()
  set(COFRELO_BATCH_SIZE 24)
endif()

# The absolute paths of <target>'s sources whose names match <pattern>, into <out>.
function(_cofrelo_source_paths target pattern out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(paths)
  foreach(src IN LISTS sources)
    if(src MATCHES "${pattern}")
      get_filename_component(path ${src} ABSOLUTE BASE_DIR ${source_dir})
      list(APPEND paths ${path})
    endif()
  endforeach()
  set(${out} ${paths} PARENT_SCOPE)
endfunction()

# cofrelo_compile_in_batches(<target> [SIZE <n>] [APART <files>...]...)
#
# Files of <target> compile in batches of about <n> (COFRELO_BATCH_SIZE unless given): the
# headers they share are parsed once per batch, which is most of a file's compile. Helpers in
# anonymous namespaces therefore need names unique within their target. The files of each APART list batch only
# with each other, and the remaining files with each other: a program that links one file of a
# list pulls in no code from outside it (with its references and shared libraries).
function(cofrelo_compile_in_batches target)
  set(batch_size ${COFRELO_BATCH_SIZE})
  if(ARGV1 STREQUAL "SIZE")
    set(batch_size ${ARGV2})
    list(REMOVE_AT ARGN 0 1)
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${COFRELO_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE ${batch_size})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(NOT ARGN)
    return()
  endif()

  # The lists as absolute paths; list <count> holds the remaining files.
  set(count 0)
  foreach(arg IN LISTS ARGN)
    if(arg STREQUAL "APART")
      math(EXPR count "${count} + 1")
      set(list_${count})
    elseif(count EQUAL 0)
      message(FATAL_ERROR "cofrelo_compile_in_batches: ${arg} is not in an APART list")
    else()
      get_filename_component(path ${arg} ABSOLUTE)
      list(APPEND list_${count} ${path})
    endif()
  endforeach()
  math(EXPR rest "${count} + 1")
  set(list_${rest})
  set(listed)
  _cofrelo_source_paths(${target} "\\.cpp$" paths)
  foreach(path IN LISTS paths)
    set(owner ${rest})
    foreach(i RANGE 1 ${count})
      if(path IN_LIST list_${i})
        set(owner ${i})
        list(APPEND listed ${path})
      endif()
    endforeach()
    if(owner EQUAL rest)
      list(APPEND list_${rest} ${path})
    endif()
  endforeach()
  foreach(i RANGE 1 ${count})
    foreach(path IN LISTS list_${i})
      if(NOT path IN_LIST listed)
        message(FATAL_ERROR "cofrelo_compile_in_batches: ${path} is not a source of ${target}")
      endif()
    endforeach()
  endforeach()

  # Each list in as few batches as eight to a batch needs, evenly filled.
  foreach(i RANGE 1 ${rest})
    list(LENGTH list_${i} n)
    if(n EQUAL 0)
      continue()
    endif()
    math(EXPR batches "(${n} + ${batch_size} - 1) / ${batch_size}")
    set(index 0)
    foreach(path IN LISTS list_${i})
      math(EXPR batch "${index} * ${batches} / ${n}")
      set_source_files_properties(${path} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${i}_${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# <target> keeps only the code it reaches and loads only the shared libraries that code uses:
# a static library's member pulled in for one function no longer brings the rest of its batch
# (text recognition, PDF pages, the keyring) along. The static libraries' symbols are not
# exported: a shared library that defines the same inline function (a header's destructor)
# would otherwise keep the program's copy of it, and that library, alive. The C++ runtime is
# named before the other libraries, so none of them is kept only because it also exports one
# of the runtime's symbols.
function(cofrelo_link_as_needed target)
  target_link_options(${target} PRIVATE LINKER:--as-needed LINKER:--gc-sections LINKER:--exclude-libs,ALL)
  target_link_libraries(${target} PRIVATE stdc++)
endfunction()

# For a target that declares few or no QObject types (the tests, the programs, the header
# holders): without one among its files, the target runs no AUTOMOC at all (a scan of its files
# and a compile of the empty file it collects the moc output in); with one, that file compiles
# without the precompiled header, which would take seconds to load for a few lines.
function(cofrelo_moc_without_pch target)
  _cofrelo_source_paths(${target} "\\.(h|cpp)$" paths)
  # AUTOMOC also reads the header beside each file.
  foreach(path IN LISTS paths)
    string(REGEX REPLACE "\\.cpp$" ".h" header ${path})
    if(EXISTS ${header})
      list(APPEND paths ${header})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES paths)
  foreach(path IN LISTS paths)
    if(EXISTS ${path})
      file(STRINGS ${path} declares REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE|\\.moc\"" LIMIT_COUNT 1)
    endif()
    if(declares OR NOT EXISTS ${path})
      _cofrelo_moc_file_without_pch(${target})
      return()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(_cofrelo_moc_file_without_pch target)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The libraries Qt generates for <target>'s resources, QML cache and plugin import hold no
# QObject types; its plugin's class includes its own moc output.
function(cofrelo_generated_without_moc target)
  foreach(n RANGE 1 9)
    if(TARGET ${target}_resources_${n})
      set_target_properties(${target}_resources_${n} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  foreach(generated ${target}_qmlcache ${target}plugin_init)
    if(TARGET ${generated})
      set_target_properties(${generated} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
  if(TARGET ${target}plugin)
    _cofrelo_moc_file_without_pch(${target}plugin)
  endif()
endfunction()

function(cofrelo_add_pch_targets)
  set(pch_dir ${PROJECT_BINARY_DIR}/pch)
  file(CONFIGURE OUTPUT ${pch_dir}/pch.cpp CONTENT "// Holds the shared precompiled headers.\n")

  add_library(cofrelo_pch_core OBJECT ${pch_dir}/pch.cpp)
  target_link_libraries(cofrelo_pch_core PRIVATE cofrelo_core_base)
  target_precompile_headers(cofrelo_pch_core PRIVATE ${COFRELO_PCH_CORE})
  cofrelo_set_warnings(cofrelo_pch_core)
  cofrelo_moc_without_pch(cofrelo_pch_core)

  add_library(cofrelo_pch_qml OBJECT ${pch_dir}/pch.cpp)
  target_link_libraries(cofrelo_pch_qml PRIVATE cofrelo_qml_base)
  target_precompile_headers(cofrelo_pch_qml PRIVATE ${COFRELO_PCH_QML})
  cofrelo_set_warnings(cofrelo_pch_qml)
  cofrelo_moc_without_pch(cofrelo_pch_qml)

  # What Qt generates for each QML module outside its library: the plugin class and its import,
  # compiled with the plugin definitions, and the loader of the compiled QML. Each kind compiles
  # the same way in every area; without a header of its own, each of these small files spends
  # seconds parsing Qt.
  add_library(cofrelo_pch_qml_plugin OBJECT ${pch_dir}/pch.cpp)
  target_link_libraries(cofrelo_pch_qml_plugin PRIVATE cofrelo_qml_base)
  target_compile_definitions(cofrelo_pch_qml_plugin PRIVATE QT_PLUGIN QT_STATICPLUGIN QT_DEPRECATED_WARNINGS)
  target_precompile_headers(cofrelo_pch_qml_plugin PRIVATE <QtCore/QtPlugin> <QtQml/qqmlextensionplugin.h>)
  cofrelo_moc_without_pch(cofrelo_pch_qml_plugin)

  add_library(cofrelo_pch_qml_cache OBJECT ${pch_dir}/pch.cpp)
  target_link_libraries(cofrelo_pch_qml_cache PRIVATE cofrelo_qml_base)
  target_precompile_headers(cofrelo_pch_qml_cache PRIVATE ${COFRELO_PCH_QML_CACHE})
  cofrelo_moc_without_pch(cofrelo_pch_qml_cache)
endfunction()

# <target>'s generated plugin and QML cache sources reuse the headers above.
function(_cofrelo_qml_module_pch target)
  foreach(kind plugin plugin_init)
    if(TARGET ${target}${kind})
      target_precompile_headers(${target}${kind} REUSE_FROM cofrelo_pch_qml_plugin)
    endif()
  endforeach()
  if(TARGET ${target}_qmlcache)
    target_precompile_headers(${target}_qmlcache REUSE_FROM cofrelo_pch_qml_cache)
  endif()
endfunction()

# The generated QML type registrations include each registered header by its bare name.
function(_cofrelo_header_dirs target)
  set(dirs)
  foreach(src IN LISTS ARGN)
    if(src MATCHES "\\.h$")
      get_filename_component(d ${src} ABSOLUTE)
      get_filename_component(d ${d} DIRECTORY)
      list(APPEND dirs ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  target_include_directories(${target} PRIVATE ${dirs})
endfunction()

# cofrelo_add_qml_area(<target> URI <Cofrelo.Area>
#   SOURCES <c++ files> QML_FILES <qml files> [RESOURCES <files>]
#   [LINK <area libraries>] [QML_DEPENDENCIES <uris>])
#
# A static library and its QML module. QML files are served flat under the module's folder
# (qrc:/qt/qml/Cofrelo/<Area>/<File>.qml) wherever they sit in the source tree; resources keep
# their path relative to the calling CMakeLists. Executables and tests link <target>plugin.
function(cofrelo_add_qml_area target)
  cmake_parse_arguments(arg "" "URI" "SOURCES;QML_FILES;RESOURCES;LINK;QML_DEPENDENCIES" ${ARGN})
  qt_add_library(${target} STATIC ${arg_SOURCES})
  foreach(qml IN LISTS arg_QML_FILES)
    get_filename_component(name ${qml} NAME)
    set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${name})
  endforeach()
  qt_add_qml_module(${target}
    URI ${arg_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    QML_FILES ${arg_QML_FILES}
    RESOURCES ${arg_RESOURCES}
    DEPENDENCIES QtQuick ${arg_QML_DEPENDENCIES}
  )
  if(NOT COFRELO_QML_NATIVE)
    set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  endif()
  _cofrelo_header_dirs(${target} ${arg_SOURCES})
  target_link_libraries(${target} PUBLIC cofrelo_qml_base)
  foreach(area IN LISTS arg_LINK)
    # The area's plugin registers its QML module wherever this one is used.
    target_link_libraries(${target} PUBLIC ${area} ${area}plugin)
  endforeach()
  target_precompile_headers(${target} REUSE_FROM cofrelo_pch_qml)
  _cofrelo_qml_module_pch(${target})
  cofrelo_generated_without_moc(${target})
  cofrelo_set_warnings(${target})
  cofrelo_compile_in_batches(${target})
endfunction()

# qmllint over one area's QML, as a test: the files, the build's QML modules and the
# resource files that map the modules' qrc paths back to the sources. A file not on
# cmake/QmlFilesToType.txt may not turn a check off (CheckQmlLint.cmake).
function(cofrelo_add_qml_lint_test target name)
  _qt_internal_get_main_qt_qml_import_paths(qt_import_paths)
  list(JOIN qt_import_paths "|-I|" qt_imports)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DQMLLINT=$<TARGET_FILE:Qt6::qmllint>
      "-DOPTIONS=--bare|-I|${QT_QML_OUTPUT_DIRECTORY}|-I|${qt_imports}|--resource|$<JOIN:$<TARGET_PROPERTY:${target},_qt_generated_qrc_files>,|--resource|>"
      "-DFILES=$<JOIN:$<TARGET_PROPERTY:${target},QT_QML_LINT_FILES>,|>"
      -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckQmlLint.cmake
    WORKING_DIRECTORY $<TARGET_PROPERTY:${target},SOURCE_DIR>)
endfunction()
