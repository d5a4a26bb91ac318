# Helpers shared by every library folder.
#
# k5_library(<target> [DEPS <libs>...] [EXCLUDE <regex>] [COMMON <objects>])
#   A static library of every .cpp directly in the current folder, in its
#   data/ folder and in the module-family subfolders (any subfolder but
#   tests/, bench/ and those with a CMakeLists.txt of their own) with their
#   data/ folders, with the repository root on the include path (headers are
#   included as "folder/x.h"). With COMMON, the sources of that object
#   library (made by k5_common_objects) come as its objects instead.
#
# k5_common_objects(<target> [DEPS <libs>...] [EXCLUDE <regex>])
#   An object library of the same sources as k5_library, for the sources
#   that two libraries of one folder (the outdoor and the road build) share:
#   they are compiled once, with the same flags, for both.
#
# k5_tests(<target> LABEL <label> [DEPS <libs>...] [SOURCES <files>...])
#   A GoogleTest binary of tests/*.cpp and the subfolders' tests/*.cpp (or
#   SOURCES), each test registered with CTest.
#
# k5_benchmarks(<target> [DEPS <libs>...])
#   A Google Benchmark program of bench/*.cpp.


# A subfolder with a CMakeLists.txt of its own builds its own libraries
# (marine/html): its sources stay out of the folder's library and tests.
function(k5_exclude_own_folders list_var dir)
  file(GLOB entries LIST_DIRECTORIES true ${dir}/*)
  set(srcs ${${list_var}})
  foreach(entry ${entries})
    if(IS_DIRECTORY ${entry} AND EXISTS ${entry}/CMakeLists.txt)
      list(FILTER srcs EXCLUDE REGEX "^${entry}/")
    endif()
  endforeach()
  set(${list_var} ${srcs} PARENT_SCOPE)
endfunction()

# The library sources of the current folder (see k5_library).
function(k5_library_sources list_var)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/data/*.cpp ${dir}/*/*.cpp ${dir}/*/data/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "^${dir}/(tests|bench)/")
  list(FILTER srcs EXCLUDE REGEX "^${dir}/[^/]+/(tests|bench)/")
  k5_exclude_own_folders(srcs ${dir})
  set(${list_var} ${srcs} PARENT_SCOPE)
endfunction()

function(k5_library target)
  cmake_parse_arguments(K5 "" "EXCLUDE;COMMON" "DEPS;SOURCES" ${ARGN})
  if(K5_SOURCES)
    set(srcs ${K5_SOURCES})
  else()
    k5_library_sources(srcs)
  endif()
  if(K5_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${K5_EXCLUDE}")
  endif()
  if(K5_COMMON)
    get_target_property(common_srcs ${K5_COMMON} SOURCES)
    list(REMOVE_ITEM srcs ${common_srcs})
    list(APPEND srcs $<TARGET_OBJECTS:${K5_COMMON}>)
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${K5_DEPS} Threads::Threads)
endfunction()

function(k5_common_objects target)
  cmake_parse_arguments(K5 "" "EXCLUDE" "DEPS" ${ARGN})
  k5_library_sources(srcs)
  if(K5_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${K5_EXCLUDE}")
  endif()
  add_library(${target} OBJECT ${srcs})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${K5_DEPS} Threads::Threads)
endfunction()

function(k5_tests target)
  if(NOT K5_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(K5 "" "LABEL" "DEPS;SOURCES" ${ARGN})
  if(K5_SOURCES)
    set(srcs ${K5_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/*/tests/*.cpp)
    k5_exclude_own_folders(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  # The tests' source folder lives in one generated source, declared by a
  # header every test source includes first, so that no other object depends
  # on where the tree lies (compiler caches then serve a fresh clone too).
  # The build folder where they write pictures lives there too, declared by
  # cmake/k5_test_output_dir.h for the tests that write them.
  set(source_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_source_dir.cpp)
  file(CONFIGURE OUTPUT ${source_dir}
       CONTENT "#include \"cmake/k5_test_source_dir.h\"
#include \"cmake/k5_test_output_dir.h\"
const char* k5_TestSourceDir() { return \"${CMAKE_CURRENT_SOURCE_DIR}/tests\"; }
const char* k5_TestOutputDir() { return \"${CMAKE_CURRENT_BINARY_DIR}\"; }\n")
  add_executable(${target} ${srcs} ${source_dir})
  # The C++ library straight after the test framework: the string members
  # the framework needs (instantiated in every C++20 unit that uses them)
  # then come from it, not from whichever unit of a later archive happens
  # to hold a copy, which would pull that unit and its neighbours in.
  target_link_libraries(${target} PRIVATE ${K5_DEPS} GTest::gtest stdc++ GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  # -Og's value ranges are too coarse for GCC's -Wformat-truncation (see
  # K5_SANITIZE in CMakeLists.txt).
  target_compile_options(${target} PRIVATE -include cmake/k5_test_source_dir.h ${K5_TEST_OPTIMIZATION}
                         $<$<CXX_COMPILER_ID:GNU>:-Wno-format-truncation>)
  target_compile_definitions(${target} PRIVATE "K5_TEST_SOURCE_DIR=k5_TestSourceDir()")
  # Under an emulator (cross builds) a test that starts a program of the
  # build starts it through K5_EMULATOR, a list of string literals.
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\",\"" emulator)
    target_compile_definitions(${target} PRIVATE "K5_EMULATOR=\"${emulator}\"")
  endif()
  gtest_discover_tests(${target} PROPERTIES LABELS ${K5_LABEL} DISCOVERY_TIMEOUT 60)
endfunction()

function(k5_benchmarks target)
  if(NOT K5_BUILD_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(K5 "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  if(srcs)
    add_executable(${target} ${srcs})
    target_link_libraries(${target} PRIVATE ${K5_DEPS} benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()

