# cmake -DPROGRAM=<cofrelo-widget> -DORDER=<cofrelo-widget.order> -DNM=<nm> -DCXXFILT=<c++filt> -P LinkOrderCurrent.cmake
#
# The functions and data the widget's link order names are still the program's: once most are
# renamed or gone, what a snapshot reads is scattered over the whole program again. The compiled
# QML bindings count only where the program has them, so an unoptimised build checks the same
# list. Names compare demangled, in a spelling both compilers share: a clone (" [clone .isra.0]",
# ".cold") counts as the function it was cut from, lambdas and their static invokers are not
# numbered, and the variants of a constructor or destructor are one. gcc and clang mangle those
# parts differently, so the list written from one compiler's build still checks the other's.
function(_link_order_spelling text out)
  string(REGEX REPLACE " \\[clone [^]\n]*\\]" "" text "${text}")
  string(REGEX REPLACE "\\[abi:[a-z0-9]+\\]" "" text "${text}")
  string(REPLACE "(anonymous namespace)::" "" text "${text}")
  string(REGEX REPLACE "\\{lambda\\([^}\n]*\\)#[0-9]+\\}" "{lambda}" text "${text}")
  string(REGEX REPLACE "::(_FUN|__invoke)\\(" "::{invoker}(" text "${text}")
  # Brackets would join list items; names keep them only in operator[].
  string(REPLACE "[" "<" text "${text}")
  string(REPLACE "]" ">" text "${text}")
  string(REPLACE ";" "," text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One demangler spells both lists.
execute_process(COMMAND ${NM} --defined-only ${PROGRAM} COMMAND ${CXXFILT} RESULTS_VARIABLE status OUTPUT_VARIABLE symbols)
if(NOT status STREQUAL "0;0")
  message(FATAL_ERROR "${NM} --defined-only ${PROGRAM} | ${CXXFILT} failed")
endif()
_link_order_spelling("${symbols}" symbols)
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(bindings OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ ([tTwWrRdDvVu]) (.+)$")
    set(type "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    # A name that is not mangled keeps what comes before its suffix ("CSWTCH.12").
    if(NOT name MATCHES "[(<:]")
      string(REGEX REPLACE "\\..*" "" name "${name}")
    endif()
    set("defined:${name}" 1)
    # Compiled bindings are functions; their table is data in every build.
    if(type MATCHES "[tTwW]" AND name MATCHES "aotBuiltFunctions")
      set(bindings ON)
    endif()
  endif()
endforeach()

# Local names one compiler gives its own helpers (switch tables, static initialisers) are left
# out: the other names them otherwise, and they follow the functions that use them.
file(STRINGS ${ORDER} mangled)
list(FILTER mangled EXCLUDE REGEX "^(CSWTCH|_GLOBAL__sub_I_|_Z[A-Za-z0-9_]*__static_initialization_and_destruction)")
if(NOT bindings)
  list(FILTER mangled EXCLUDE REGEX "aotBuiltFunctions")
endif()
list(LENGTH mangled count)
if(count LESS 500)
  message(FATAL_ERROR "${ORDER} names ${count} functions and data; scripts/widget-link-order writes it")
endif()
execute_process(COMMAND ${CXXFILT} ${mangled} RESULT_VARIABLE status OUTPUT_VARIABLE demangled)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CXXFILT} failed on the names of ${ORDER}")
endif()
_link_order_spelling("${demangled}" demangled)
string(REGEX MATCHALL "[^\n]+" demangledNames "${demangled}")
set(missing 0)
set(shown)
foreach(name IN LISTS demangledNames)
  if(NOT name MATCHES "[(<:]")
    string(REGEX REPLACE "\\..*" "" name "${name}")
  endif()
  if(NOT DEFINED "defined:${name}")
    math(EXPR missing "${missing} + 1")
    list(LENGTH shown shownCount)
    if(shownCount LESS 10)
      list(APPEND shown "${name}")
    endif()
  endif()
endforeach()
math(EXPR percent "${missing} * 100 / ${count}")
message(STATUS "${missing} of the ${count} names in ${ORDER} are not in ${PROGRAM}")
if(percent GREATER 10)
  list(JOIN shown "\n  " shown)
  message(FATAL_ERROR "${percent} % of the names in ${ORDER} are not in ${PROGRAM} any more, among them:\n  ${shown}\n"
    "run scripts/widget-link-order on a Release build of cofrelo-widget to write the list afresh")
endif()
