# One static library per source folder; every .cpp below the folder belongs to it,
# so adding a file needs no CMake edit.
function(vako_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  # Every project include is written from the repository root, so there is one spelling per header.
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A Qt Test executable registered with CTest.
#   vako_test(tst_name LABEL unit|integration|ui SOURCES a.cpp ... LIBS vako_store ...)
# Tests run with HOME and the app home inside the build tree, never the user's own folders,
# and on Qt's offscreen platform.
function(vako_test name)
  cmake_parse_arguments(ARG "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(_home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${_home})
  set_tests_properties(${name} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "HOME=${_home};XDG_DATA_HOME=${_home}/data;XDG_CONFIG_HOME=${_home}/config;XDG_RUNTIME_DIR=${_home}/run;VAKO_HOME=${_home}/vako;QT_QPA_PLATFORM=offscreen;VAKO_SIM=$<TARGET_FILE:vako-sim>;VAKO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data")
endfunction()
