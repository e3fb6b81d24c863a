# Every subsystem folder is an OBJECT library ("module"). Component types
# register themselves from static initialisers, so their object files must
# reach every executable whole: an archive would let the linker drop them.
# Executables therefore link the transitive closure of their modules directly.

function(cargo_module name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LIBS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  add_library(${name} OBJECT ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${name} PUBLIC cxx_std_20)
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  set_property(GLOBAL PROPERTY CARGO_DEPS_${name} "${ARG_DEPS}")
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${ARG_DIR})
  set_property(GLOBAL PROPERTY CARGO_DIR_${name} "${rel}")
  set_property(GLOBAL APPEND PROPERTY CARGO_ALL_MODULES ${name})
endfunction()

# One line a module: its name, its folder and the modules it names in DEPS.
# The include check reads this file.
function(cargo_write_module_list path)
  get_property(all GLOBAL PROPERTY CARGO_ALL_MODULES)
  set(text "")
  foreach(m IN LISTS all)
    get_property(dir GLOBAL PROPERTY CARGO_DIR_${m})
    get_property(deps GLOBAL PROPERTY CARGO_DEPS_${m})
    list(JOIN deps " " deps_text)
    string(APPEND text "${m} ${dir} ${deps_text}\n")
  endforeach()
  file(WRITE ${path} "${text}")
endfunction()

function(_cargo_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo item)
    if(NOT item IN_LIST result)
      list(APPEND result ${item})
      get_property(deps GLOBAL PROPERTY CARGO_DEPS_${item})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links the named modules and everything they depend on into an executable.
function(cargo_link_modules target)
  _cargo_closure(all ${ARGN})
  foreach(m IN LISTS all)
    target_link_libraries(${target} PRIVATE ${m})
  endforeach()
endfunction()

# Every picture the tests take lands in one folder of the build, the gallery,
# so that a change that breaks how a screen or a level looks is seen there.
set(CARGOSHOP_GALLERY_DIR "${PROJECT_BINARY_DIR}/gallery")
file(MAKE_DIRECTORY "${CARGOSHOP_GALLERY_DIR}")

# One test executable per folder of tests; sources are globbed so each folder
# owns its own list.
#
# Besides one entry per test, each program runs once whole, its tests in a
# shuffled order and repeated (REPEAT times, 5 unless a program is too slow
# for it), so a test that leans on what an earlier one left behind fails.
function(cargo_test name)
  cmake_parse_arguments(ARG "" "REPEAT" "MODULES;LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # A folder below with a CMakeLists.txt of its own is its own test program:
  # its sources are not built into this one as well.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir ${list_file} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${own_dir}/")
  endforeach()
  add_executable(${name} ${srcs})
  cargo_link_modules(${name} test_support ${ARG_MODULES})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${ARG_LIBS})
  # One variable only: the discovered tests' properties are flattened, so a
  # list of variables would split. The save folder and the gallery are set by
  # the test programs themselves (tests/support/TestEnvironment.cpp).
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "CARGOSHOP_CONTENT=${PROJECT_SOURCE_DIR}/content")
  if(NOT DEFINED ARG_REPEAT)
    set(ARG_REPEAT 5)
  endif()
  add_test(NAME ${name}.shuffled
    COMMAND ${name} --gtest_shuffle --gtest_repeat=${ARG_REPEAT})
  # The longest entries: started first so they do not end the run alone. Their
  # pictures stay in the program's own folder, out of the gallery.
  set_tests_properties(${name}.shuffled PROPERTIES
    ENVIRONMENT "CARGOSHOP_CONTENT=${PROJECT_SOURCE_DIR}/content;CARGOSHOP_SCREENSHOT_DIR=${CMAKE_CURRENT_BINARY_DIR}"
    COST 10000 TIMEOUT 1500)
endfunction()

# Benchmarks are built with the tests but never run by ctest.
function(cargo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;MODULES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  cargo_link_modules(${name} ${ARG_MODULES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
endfunction()
