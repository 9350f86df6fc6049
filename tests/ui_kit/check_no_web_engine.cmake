# Fails when MODULE (an ELF file) names a web-engine library it needs or leaves a web-engine
# symbol for the loader to find: the application module must leave the engine to data/web.so.
# Usage: cmake -DMODULE=path/app.so -DREADELF=readelf -P check_no_web_engine.cmake
if(NOT READELF)
  set(READELF readelf)
endif()
if(NOT EXISTS "${MODULE}")
  message(FATAL_ERROR "no module at ${MODULE}")
endif()
execute_process(COMMAND ${READELF} --dynamic --wide "${MODULE}"
  OUTPUT_VARIABLE dynamic RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT dynamic MATCHES "NEEDED")
  message(FATAL_ERROR "${READELF} could not read ${MODULE}")
endif()
string(REGEX MATCHALL "\\[libQt6WebEngine[^]]*\\]" needed "${dynamic}")
execute_process(COMMAND ${READELF} --dyn-syms --wide "${MODULE}"
  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READELF} could not read the symbols of ${MODULE}")
endif()
# Undefined ("UND") symbols of the engine's classes (their mangled names hold the class name).
string(REGEX MATCHALL "UND [^\n]*QWebEngine[^\n]*" engine_symbols "${symbols}")
list(LENGTH engine_symbols engine_symbol_count)
if(needed OR engine_symbol_count GREATER 0)
  list(SUBLIST engine_symbols 0 5 first)
  message(FATAL_ERROR "${MODULE} needs the web engine: ${needed} ${engine_symbol_count} symbols, "
    "such as ${first}")
endif()
message(STATUS "${MODULE}: no web-engine library or symbol needed")
