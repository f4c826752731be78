# Helpers shared by the folder CMakeLists files.
#
#   brth_library(<folder> [DEPS lib ...] [PUBLIC_LIBS ...])
#       all *.cpp in src/<folder> become the static library brth_<folder>;
#       headers are included as "<folder>/name.h" (src/ is the include root).
#   brth_test(<folder> [DEPS lib ...])
#       all *_test.cpp in tests/<folder> become the executable test_<folder>,
#       registered with CTest test by test.
#   brth_fuzz(<folder> [DEPS lib ...])
#       each fuzz_<name>.cpp in tests/<folder> becomes the libFuzzer target
#       fuzz_<name> (BRTH_FUZZ), or in the normal test build replay_<name>;
#       either replays tests/<folder>/fuzz_seeds/<name>/ as the CTest test
#       fuzz_seeds.<name>.
#
# Compile time. The tests' own files are compiled with -Og in optimised
# builds (the program's libraries keep the build type's flags): that halves
# their compile time, and the tests check the libraries, not their own code.
# The standard headers most files include, and for the tests GoogleTest's,
# are parsed once per build into a precompiled header (BRTH_PCH) instead of
# once per file: one for the libraries' files, one for the tests'. A
# compiler cache cannot reuse objects compiled against a precompiled header
# unless told to overlook its checks, so BRTH_PCH is off by default when the
# compiler launcher is a cache; that build also shows a file that forgot one
# of the headers. (Another launcher, such as bench/cpu_time_launcher.sh,
# keeps it.)

# The libraries' files are compiled in unity batches (BRTH_UNITY): several
# files of one library included into one translation unit, so that the
# headers they share are parsed and their templates instantiated once per
# batch instead of once per file; that halves the libraries' compile time.
# Names local to a file (anonymous namespace, static) are therefore unique
# within their library. A batch size of 0 puts each library into one batch,
# which shows every collision at once.
# The tests' files likewise (BRTH_UNITY_TESTS), one test executable's files
# per batch.
option(BRTH_UNITY "Compile the libraries' files in unity batches" ON)
option(BRTH_UNITY_TESTS "Compile the tests' files in unity batches" ON)
set(BRTH_UNITY_BATCH_SIZE 8 CACHE STRING "Files per unity batch (0: one batch per library or test executable)")

if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" OR BRTH_FUZZ)
  set(brth_pch_default OFF)
else()
  set(brth_pch_default ON)
endif()
option(BRTH_PCH "Precompile the standard headers for the libraries, and GoogleTest's for the tests" ${brth_pch_default})

# The standard headers of the libraries' precompiled header: those that
# most of the libraries' files include.
set(BRTH_LIBRARY_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
  <memory> <optional> <span> <string> <string_view> <vector>)

# Flags of the tests' own files (see above); Debug builds keep -O0.
set(BRTH_TEST_OPTIONS $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Og>)

# brth_library_setup(<target>): the libraries' precompiled header, made once
# by a target of its own and reused by every library. With GCC 12 the
# standard library's code taken from a precompiled header loses its
# system-header standing, so that its known false alarms at -O2 about the
# bounds of copied memory (a string moved into a vector's element "out of
# the bounds" of the element, "reading 18 bytes from a region of size 16")
# are shown as if they were ours; those four warnings are switched off in
# such builds. The build without precompiled header (a compiler cache's,
# the sanitizers') keeps them for the program's own code.
function(brth_library_setup target)
  if(BRTH_PCH)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE
        -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
    endif()
    if(NOT TARGET brth_library_pch)
      set(source ${CMAKE_BINARY_DIR}/brth_library_pch.cpp)
      file(WRITE ${source} "")
      add_library(brth_library_pch OBJECT ${source})
      target_precompile_headers(brth_library_pch PRIVATE ${BRTH_LIBRARY_PCH_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM brth_library_pch)
  endif()
endfunction()

# brth_test_setup(<target>): the tests' flags and precompiled header. One
# precompiled header serves every test executable; it is made by a target of
# its own so that no test waits for another to be built.
function(brth_test_setup target)
  target_compile_options(${target} PRIVATE ${BRTH_TEST_OPTIONS})
  if(BRTH_PCH)
    if(NOT TARGET brth_test_pch)
      set(source ${CMAKE_BINARY_DIR}/brth_test_pch.cpp)
      file(WRITE ${source} "")
      add_library(brth_test_pch OBJECT ${source})
      target_link_libraries(brth_test_pch PRIVATE GTest::gtest)
      target_compile_options(brth_test_pch PRIVATE ${BRTH_TEST_OPTIONS})
      target_precompile_headers(brth_test_pch PRIVATE
        <gtest/gtest.h> <algorithm> <array> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
        <filesystem> <functional> <memory> <optional> <string> <string_view> <vector>)
    endif()
    target_precompile_headers(${target} REUSE_FROM brth_test_pch)
  endif()
endfunction()

function(brth_add_subdirectories parent)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${parent} ${CMAKE_SOURCE_DIR}/${parent}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${parent}/${child} AND EXISTS ${CMAKE_SOURCE_DIR}/${parent}/${child}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/${parent}/${child} ${CMAKE_BINARY_DIR}/${parent}/${child})
    endif()
  endforeach()
endfunction()

function(brth_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT sources)
    # A library whose first sources are still to come links as an empty archive.
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/brth_${folder}_empty.cpp)
    file(WRITE ${empty} "")
    set(sources ${empty})
  endif()
  add_library(brth_${folder} STATIC ${sources})
  brth_library_setup(brth_${folder})
  if(BRTH_UNITY)
    set_target_properties(brth_${folder} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRTH_UNITY_BATCH_SIZE})
  endif()
  target_include_directories(brth_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  foreach(dep ${ARG_DEPS})
    target_link_libraries(brth_${folder} PUBLIC brth_${dep})
  endforeach()
  if(ARG_PUBLIC_LIBS)
    target_link_libraries(brth_${folder} PUBLIC ${ARG_PUBLIC_LIBS})
  endif()
endfunction()

function(brth_test folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE brth_${folder} GTest::gtest GTest::gtest_main GTest::gmock)
  brth_test_setup(test_${folder})
  if(BRTH_UNITY_TESTS)
    set_target_properties(test_${folder} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BRTH_UNITY_BATCH_SIZE})
  endif()
  foreach(dep ${ARG_DEPS})
    target_link_libraries(test_${folder} PRIVATE brth_${dep})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(test_${folder} PRIVATE ${ARG_LIBS})
  endif()
  target_include_directories(test_${folder} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_${folder} PRIVATE
    BRTH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    BRTH_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
    BRTH_TEST_DIR="${CMAKE_SOURCE_DIR}/tests/${folder}")
  # Parameterised suites name their cases with a name generator; the raw
  # parameter bytes stay out of the CTest names.
  gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "VUR_LOG=;CI=1")
endfunction()

function(brth_fuzz folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  if(NOT BRTH_FUZZ AND NOT BRTH_TESTS)
    return()
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/fuzz_*.cpp)
  # GoogleTest files of fuzz harnesses (fuzz_*_test.cpp) belong to the test
  # executable, not to a fuzz target.
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  foreach(src ${sources})
    get_filename_component(name ${src} NAME_WE)
    string(REGEX REPLACE "^fuzz_" "" short ${name})
    set(seeds ${CMAKE_SOURCE_DIR}/tests/${folder}/fuzz_seeds/${short})
    if(NOT IS_DIRECTORY ${seeds})
      set(seeds "")  # no seeds yet: the replay runs the empty input alone
    endif()
    if(BRTH_FUZZ)
      # The libFuzzer target; it also replays its seeds as a test.
      set(target ${name})
      add_executable(${target} ${src} ${CMAKE_SOURCE_DIR}/tests/support/fuzz_lsan.cpp)
      target_link_options(${target} PRIVATE -fsanitize=fuzzer)
      set(replay ${target} -runs=0 ${seeds})
    else()
      # The normal test build replays the seeds and regression inputs
      # through the same entry point.
      # The driver is compiled once for all of them.
      if(NOT TARGET brth_fuzz_replay_main)
        add_library(brth_fuzz_replay_main OBJECT ${CMAKE_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp
                                                 ${CMAKE_SOURCE_DIR}/tests/support/fuzz_lsan.cpp)
        target_compile_options(brth_fuzz_replay_main PRIVATE ${BRTH_TEST_OPTIONS})
      endif()
      set(target replay_${short})
      add_executable(${target} ${src} $<TARGET_OBJECTS:brth_fuzz_replay_main>)
      target_compile_options(${target} PRIVATE ${BRTH_TEST_OPTIONS})
      set(replay ${target} ${seeds})
    endif()
    target_link_libraries(${target} PRIVATE brth_${folder})
    foreach(dep ${ARG_DEPS})
      target_link_libraries(${target} PRIVATE brth_${dep})
    endforeach()
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      BRTH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      BRTH_DATA_DIR="${CMAKE_SOURCE_DIR}/data"
      BRTH_TEST_DIR="${CMAKE_SOURCE_DIR}/tests/${folder}")
    if(BRTH_TESTS)
      add_test(NAME fuzz_seeds.${short} COMMAND ${replay})
      set_tests_properties(fuzz_seeds.${short} PROPERTIES ENVIRONMENT "VUR_LOG=;CI=1")
    endif()
  endforeach()
endfunction()
