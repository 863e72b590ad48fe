# Warnings are errors in our own code; Qt and other libraries come in as system headers.
# In the tests, gcc's optimiser-driven checks of uninitialised reads and string bounds report
# paths it cannot rule out in std::optional, Qt's containers and Boost once inlined at -O2 and
# above: in an optimised gcc build of the tests they stay warnings.
function(cofrelo_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
  get_target_property(dir ${target} SOURCE_DIR)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND dir MATCHES "^${PROJECT_SOURCE_DIR}/tests")
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-error=maybe-uninitialized>
      $<$<NOT:$<CONFIG:Debug>>:-Wno-error=stringop-overflow>)
  endif()
endfunction()
