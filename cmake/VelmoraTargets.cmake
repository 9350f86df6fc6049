# Shared compile settings for every target of the project.
function(velmora_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS_IN_HEADERS QT_USE_QSTRINGBUILDER
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

# Every folder below `dir` that holds a CMakeLists.txt joins the build. New subsystems plug in by
# adding their folder, without touching a shared list.
function(velmora_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${dir}/${child} AND EXISTS ${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# A test or bench program that finds the build's folders through tests/support/build_paths.h:
# they are compiled into that one source, so the program runs from any folder, without CTest.
function(velmora_compile_build_paths target)
  set(paths ${CMAKE_SOURCE_DIR}/tests/support/build_paths.cpp)
  target_sources(${target} PRIVATE ${paths})
  set_source_files_properties(${paths} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_DEFINITIONS
    "VELMORA_TEST_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\";VELMORA_TEST_BIN_DIR=\"${VELMORA_BIN_DIR}\";VELMORA_TEST_BUILD_DIR=\"${CMAKE_BINARY_DIR}\"")
endfunction()
