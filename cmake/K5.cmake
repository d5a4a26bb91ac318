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
#
# k5_unity_batches(<dir>)
#   With K5_UNITY, the C++ sources of each program and object library of
#   <dir> and the folders below it (the test programs among them) compile
#   in batches of K5_UNITY_BATCH: a batch parses the headers its sources
#   share, and compiles the inline and template code they share, once. Each
#   batch is a generated source that includes its members by their path in
#   the tree, so that the compiler cache keys on paths relative to the tree,
#   as it does for single sources. A source that cannot join a batch is
#   marked SKIP_UNITY_BUILD_INCLUSION, with the reason, in the folder that
#   makes its target, or, when a name it defines at file scope is defined
#   by another source of its target too, listed in cmake/unity_apart.cmake.
#   The static libraries keep one member per source, and so do the object
#   libraries whose objects they take (k5_common_objects): which definition
#   a program or test links (an edition's, the road program's reads, a
#   test's own) and the libraries' link orders rest on the members a link
#   pulls in, and a batch would pull in its neighbours.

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
  set_property(TARGET ${target} PROPERTY K5_ARCHIVE_MEMBERS ON)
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
  # -O0's and -Og's value ranges are too coarse for GCC's
  # -Wformat-truncation (see K5_SANITIZE in CMakeLists.txt).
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

function(k5_unity_target target)
  get_target_property(type ${target} TYPE)
  get_target_property(members_of_archive ${target} K5_ARCHIVE_MEMBERS)
  if(NOT type MATCHES "^(OBJECT_LIBRARY|EXECUTABLE)$" OR members_of_archive)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(srcs ${target} SOURCES)
  set(kept)
  set(members)
  foreach(src ${srcs})
    if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.cpp$")
      list(APPEND kept ${src})
      continue()
    endif()
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${dir})
    get_source_file_property(skip ${path} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
    # Sources generated in the build tree and those kept apart compile alone.
    if(relative IN_LIST K5_UNITY_APART)
      set(skip ON)
    endif()
    if(skip OR relative MATCHES "^\\.\\./" OR path MATCHES "^${PROJECT_BINARY_DIR}/")
      list(APPEND kept ${src})
    else()
      list(APPEND members ${relative})
    endif()
  endforeach()
  list(LENGTH members count)
  if(count LESS 2)
    return()
  endif()
  # Members are included by their path in the tree.
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  set(batch 0)
  set(content "")
  set(in_batch 0)
  set(index 0)
  foreach(member ${members})
    string(APPEND content "#include \"${member}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    math(EXPR index "${index} + 1")
    if(in_batch EQUAL K5_UNITY_BATCH OR index EQUAL count)
      get_target_property(binary_dir ${target} BINARY_DIR)
      set(unity ${binary_dir}/${target}_unity/batch_${batch}.cpp)
      file(CONFIGURE OUTPUT ${unity} CONTENT "// Generated: a unity batch of ${target}.\n${content}")
      list(APPEND kept ${unity})
      math(EXPR batch "${batch} + 1")
      set(content "")
      set(in_batch 0)
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/unity_apart.cmake)

function(k5_unity_batches dir)
  if(NOT K5_UNITY)
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    k5_unity_target(${target})
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    k5_unity_batches(${subdir})
  endforeach()
endfunction()
