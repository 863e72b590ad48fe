# cmake -DPROGRAM=<cofrelo-widget> -DNM=<nm> -P FontMatchBound.cmake
#
# The program defines FcFontMatch among its dynamic symbols: the loader then binds Qt's calls
# to it, before fontconfig's own.
execute_process(COMMAND ${NM} -D --defined-only ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE symbols)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${NM} -D --defined-only ${PROGRAM} failed")
endif()
if(NOT symbols MATCHES "[0-9a-f]+ T FcFontMatch\n")
  message(FATAL_ERROR "${PROGRAM} does not export FcFontMatch: Qt's font engines would match with fontconfig's")
endif()
