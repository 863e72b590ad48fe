# The linker: lld when the compiler can use it, gold otherwise. Both link the test programs
# several times faster than the default ld.bfd (test_core: under 1 s against about 6 s).
# Configure with -DCOFRELO_LINKER= (empty) to keep the compiler's default.
include(CheckLinkerFlag)

set(COFRELO_LINKER "lld;gold" CACHE STRING "Linkers to try in order (-fuse-ld=<name>); empty keeps the default")
# The linker taken, empty for the compiler's default.
set(COFRELO_LINKER_USED "")
foreach(linker IN LISTS COFRELO_LINKER)
  string(MAKE_C_IDENTIFIER "COFRELO_CAN_LINK_WITH_${linker}" can_link)
  check_linker_flag(CXX -fuse-ld=${linker} ${can_link})
  if(${can_link})
    add_link_options(-fuse-ld=${linker})
    set(COFRELO_LINKER_USED ${linker})
    break()
  endif()
endforeach()
