# One static library per source folder; every .cpp below the folder belongs to it,
# so adding a file needs no CMake edit.
#   vako_library(name DEPS ...)                 the whole folder
#   vako_library(name DIRS . seams EXCLUDE seams/X.cpp ... FILES seams/Y.cpp ... DEPS ...)
# With DIRS only the listed subfolders (recursively; "." is the folder's own files, not its subfolders),
# less EXCLUDE, plus FILES: one folder can hold two libraries without changing an include path.
function(vako_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;DIRS;EXCLUDE;FILES" ${ARGN})
  set(_here ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DIRS)
    set(_src)
    foreach(_d ${ARG_DIRS})
      if(_d STREQUAL ".")
        file(GLOB _part CONFIGURE_DEPENDS ${_here}/*.cpp ${_here}/*.h)
      else()
        file(GLOB_RECURSE _part CONFIGURE_DEPENDS ${_here}/${_d}/*.cpp ${_here}/${_d}/*.h)
      endif()
      list(APPEND _src ${_part})
    endforeach()
  else()
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${_here}/*.cpp ${_here}/*.h)
  endif()
  foreach(_f ${ARG_EXCLUDE})
    list(REMOVE_ITEM _src ${_here}/${_f})
  endforeach()
  foreach(_f ${ARG_FILES})
    list(APPEND _src ${_here}/${_f})
  endforeach()
  if(NOT _src)
    set(_src ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  # Every project include is written from the repository root, so there is one spelling per header.
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# Fails the configuration when target links, directly or through what it links, one of the
# forbidden targets (e.g. the headless core pulling in Qt Widgets).
function(vako_forbid_links target)
  set(_seen)
  set(_todo ${target})
  while(_todo)
    list(POP_FRONT _todo _t)
    if(_t IN_LIST _seen OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _seen ${_t})
    if(_t IN_LIST ARGN)
      message(FATAL_ERROR "${target} must not link ${_t}")
    endif()
    get_target_property(_libs ${_t} INTERFACE_LINK_LIBRARIES)
    get_target_property(_type ${_t} TYPE)
    if(NOT _type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_own ${_t} LINK_LIBRARIES)
      if(_own)
        list(APPEND _libs ${_own})
      endif()
    endif()
    foreach(_l ${_libs})
      # A static library's private dependencies reach its users as $<LINK_ONLY:...>.
      if(_l MATCHES "^\\$<LINK_ONLY:([^$>]+)>$")
        set(_l ${CMAKE_MATCH_1})
      endif()
      if(_l AND NOT _l MATCHES "^\\$<")
        list(APPEND _todo ${_l})
      endif()
    endforeach()
  endwhile()
endfunction()

# The environment of a test: HOME, the temporary folder and the app home inside the build tree, never
# the user's own folders nor the shared system temporary folder, and Qt's offscreen platform.
# A crash fails its test at once: Qt Test's crash handler would otherwise fork a debugger for a stack
# trace, and a fork from inside the handler waits forever for the allocator's lock when the crash came
# in the middle of an allocation (a stack overflow mostly does), until the time-out.
function(_vako_test_environment out name)
  set(_home ${CMAKE_BINARY_DIR}/testhome/${name})
  file(MAKE_DIRECTORY ${_home} ${_home}/tmp)
  set(${out} "HOME=${_home};TMPDIR=${_home}/tmp;XDG_DATA_HOME=${_home}/data;XDG_CONFIG_HOME=${_home}/config;XDG_RUNTIME_DIR=${_home}/run;VAKO_HOME=${_home}/vako;QT_QPA_PLATFORM=offscreen;QTEST_DISABLE_STACK_DUMP=1;VAKO_SIM=$<TARGET_FILE:vako-sim>;VAKO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data" PARENT_SCOPE)
endfunction()

# A Qt Test executable registered with CTest.
#   vako_test(tst_name LABEL unit|integration|ui [fuzz] SOURCES a.cpp ... LIBS vako_store ...)
# Tests run with HOME and the app home inside the build tree, never the user's own folders,
# and on Qt's offscreen platform. Add to a test's environment with ENVIRONMENT_MODIFICATION
# (ENVIRONMENT would replace it).
function(vako_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABEL;SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  vako_test_run(${name} ${name} LABEL ${ARG_LABEL} TIMEOUT ${ARG_TIMEOUT})
endfunction()

# A test whose CHECKED sources (product code under test) are built into it with the sanitizer's check of undefined
# behaviour, which stops the test at the first report; their meta-object code, and everything else, comes from LIBS as
# it is.
function(vako_ubsan_test name)
  cmake_parse_arguments(ARG "" "" "LABEL;SOURCES;CHECKED;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_CHECKED})
  set_source_files_properties(${ARG_CHECKED} TARGET_DIRECTORY ${name} PROPERTIES SKIP_AUTOMOC ON)
  target_compile_options(${name} PRIVATE -fsanitize=undefined -fno-sanitize-recover=undefined)
  target_link_options(${name} PRIVATE -fsanitize=undefined)
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  vako_test_run(${name} ${name} LABEL ${ARG_LABEL} ENV UBSAN_OPTIONS=set:print_stacktrace=1)
endfunction()

# One more run of a test executable under its own name and home, e.g. in another time zone:
#   vako_test_run(tst_name_utc tst_name LABEL unit ENV TZ=set:UTC)
# ENV entries are ENVIRONMENT_MODIFICATION operations on the test environment; ARGS go to the executable
# (e.g. "function:row" to run one row alone, in a process of its own).
function(vako_test_run test_name executable)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABEL;ENV;ARGS" ${ARGN})
  add_test(NAME ${test_name} COMMAND ${executable} ${ARG_ARGS})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  _vako_test_environment(_env ${test_name})
  set_tests_properties(${test_name} PROPERTIES LABELS "${ARG_LABEL}" TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${_env}")
  if(ARG_ENV)
    set_tests_properties(${test_name} PROPERTIES ENVIRONMENT_MODIFICATION "${ARG_ENV}")
  endif()
endfunction()
