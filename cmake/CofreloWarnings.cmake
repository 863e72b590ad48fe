# Warnings are errors in our own code; Qt and other libraries come in as system headers.
function(cofrelo_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-error=deprecated-declarations)
endfunction()
