# Warnings are errors in our own code; Qt and other libraries come in as system headers.
# In the tests, gcc's optimiser-driven checks of uninitialised reads and string bounds report
# paths it cannot rule out in std::optional, Qt's containers and Boost once inlined at -O2 and
# above: in an optimised gcc build of the tests they stay warnings.
function(cofrelo_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
  get_target_property(dir ${target} SOURCE_DIR)
  # Paths compared as paths: a checkout's path may hold any character a pattern gives a meaning to.
  set(tests_dir "${PROJECT_SOURCE_DIR}/tests")
  cmake_path(IS_PREFIX tests_dir "${dir}" NORMALIZE in_tests)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND in_tests)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-error=maybe-uninitialized>
      $<$<NOT:$<CONFIG:Debug>>:-Wno-error=stringop-overflow>)
  endif()
endfunction()
