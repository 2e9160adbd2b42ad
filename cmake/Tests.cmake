find_package(GTest REQUIRED)
include(GoogleTest)

# Each test is registered to run alone (ctest -R Suite.Name) beside its
# program run whole. Listing a program's tests runs the program once before
# the first test of a run, one program after another; a build whose suite
# runs each program whole only (the sanitizer build of scripts/test.sh)
# registers the whole runs alone and lists nothing.
option(VP_TESTS_ALONE "Register each test to run alone beside its program run whole" ON)

file(GLOB_RECURSE VP_TEST_SUPPORT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
if(VP_TSAN)
  # The engine's alone, for a build of the engine alone (CMakeLists.txt):
  # the files' and the injected input events'.
  list(FILTER VP_TEST_SUPPORT_SOURCES INCLUDE REGEX "/tests/support/(files/|sessions/sdl_input_events)")
endif()
if(VP_TEST_SUPPORT_SOURCES)
  add_library(vp_test_support OBJECT ${VP_TEST_SUPPORT_SOURCES})
  vp_compile_in_batches(vp_test_support)
  target_link_libraries(vp_test_support PUBLIC vp_options GTest::gtest GTest::gmock ${VP_EXTERNAL_LIBRARIES}
    PkgConfig::VORBISENC)
  target_include_directories(vp_test_support PUBLIC ${PROJECT_SOURCE_DIR})
  # The X library's names (Window, Bool, None...) stay out of the sources
  # compiled after it in a batch.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/x_server/x_drawn_areas.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/x_server/x_covering_window.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/x_server/x_window_manager.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/x_server/x_pointer.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/x_server/x_program_queue.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  # Pictures that differ from their pinned checksum are kept here, in the
  # build folder: the checkout may be read-only, and two builds keep their own.
  target_compile_definitions(vp_test_support PRIVATE VP_TEST_OUT_DIR="${PROJECT_BINARY_DIR}/test-out")
  # The scripted runs of the shipped program go through the checkout's
  # script, named here: a build folder may be anywhere.
  target_compile_definitions(vp_test_support PRIVATE
    VP_AUTOPILOT_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/autopilot.sh")
endif()

# Test programs alone skip the flush of saves to the disk and leave the
# player records unsaved at exit (benchmarks and fuzz targets, which share
# tests/support, keep their own choice).
add_library(vp_unflushed_saves OBJECT ${PROJECT_SOURCE_DIR}/tests/unflushed_saves.cpp)
# A build of the engine alone has no records.
if(NOT VP_TSAN)
  target_sources(vp_unflushed_saves PRIVATE ${PROJECT_SOURCE_DIR}/tests/records_left_at_exit.cpp)
endif()
target_link_libraries(vp_unflushed_saves PRIVATE vp_options)
target_include_directories(vp_unflushed_saves PRIVATE ${PROJECT_SOURCE_DIR})

# The programs that run the real program run whole in one process, a
# session after another, as the content tests, which arm the game's lists,
# clocks and pictures over the real data as the program's start-up does:
# each test takes back what it armed, and fails when it leaves the program's
# process-wide state otherwise than it found it
# (tests/program_left_as_found.cpp, tests/content/content_clock_left_as_found_test.cpp).
add_library(vp_program_left_as_found OBJECT ${PROJECT_SOURCE_DIR}/tests/program_left_as_found.cpp)
target_link_libraries(vp_program_left_as_found PRIVATE vp_options GTest::gtest)
target_include_directories(vp_program_left_as_found PRIVATE ${PROJECT_SOURCE_DIR})
# Save those whose tests start the program in their process on X servers
# of their own, whose tests each run alone in a child process when they run
# whole (tests/each_test_alone_main.cpp says why).
set(VP_TEST_PROGRAMS_EACH_ALONE frontend_loading_x11_tests editor_x11_tests)
add_library(vp_each_test_alone_main OBJECT ${PROJECT_SOURCE_DIR}/tests/each_test_alone_main.cpp)
target_link_libraries(vp_each_test_alone_main PRIVATE vp_options GTest::gtest)

# GoogleTest's header and the standard headers most test files include are
# parsed once, by an otherwise empty object library, and every test program
# reuses them: parsing them is most of what a short test file costs clang at
# -O0 (2.2 s of 2.2 s, 0.6 s with the header), and a quarter of what a test
# program's batch costs gcc (4.3 s of processor time on average, 3.0 s with
# the header, 3.1 s with GoogleTest's alone). The header is compiled as the
# test files are (below), or the compiler refuses it.
add_library(vp_test_header OBJECT ${PROJECT_SOURCE_DIR}/cmake/test_header.cpp)
target_link_libraries(vp_test_header PRIVATE vp_options GTest::gtest)
target_precompile_headers(vp_test_header PRIVATE <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdlib>
  <cstring> <filesystem> <fstream> <functional> <memory> <set> <string> <vector>)
target_compile_options(vp_test_header PRIVATE -O0 -g1)
set_target_properties(vp_test_header PROPERTIES VP_TEST_FILES TRUE)

# One program per test folder: linking and discovering 300-odd programs
# cost more than compiling their tests. A test is still found and run by
# its own name ("ctest -R Suite.Name").
#
# A test that runs shared state from several threads at once is named
# <source>_threads_test.cpp, next to the source's other tests: its name alone
# puts it into its folder's second program, <folder>_threads_tests, whose
# tests get the CTest label "threads"; a ThreadSanitizer build (VP_TSAN)
# builds only those programs and runs them with "ctest -L threads".
#
# The test files of the object model's folders each register the same test
# classes from a shared header (or a class of the same name), which two files
# of one program would register twice: they stay one program per file.
set(VP_TEST_FOLDERS_OF_SINGLE_FILES object object/properties object/libraries)
set(VP_TEST_PROGRAMS "")
file(GLOB_RECURSE VP_TEST_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*_test.cpp)
foreach(source ${VP_TEST_SOURCES})
  get_filename_component(folder ${source} DIRECTORY)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${folder})
  string(REPLACE "/" "_" program "${folder}")
  if(source MATCHES "_threads_test\\.cpp$")
    set(kind threads)
  elseif(VP_TSAN)
    continue()
  elseif(source MATCHES "_e2e_test\\.cpp$")
    # A whole program run, scripted: label "e2e", a long timeout.
    set(kind e2e)
  elseif(source MATCHES "_x11_test\\.cpp$")
    # A program run on an X server the test starts itself: labels "x11"
    # and "e2e", skipped where the X tools are missing.
    set(kind x11)
  elseif(source MATCHES "_install_test\\.cpp$")
    # The game installed into a temporary prefix (cmake --install) and run
    # from there: labels "install" and "e2e".
    set(kind install)
  else()
    set(kind plain)
  endif()
  if(folder IN_LIST VP_TEST_FOLDERS_OF_SINGLE_FILES)
    get_filename_component(name ${source} NAME_WE)
    set(program ${program}_${name})
  elseif(kind STREQUAL "threads")
    set(program ${program}_threads_tests)
  elseif(kind STREQUAL "e2e")
    set(program ${program}_e2e_tests)
  elseif(kind STREQUAL "x11")
    set(program ${program}_x11_tests)
  elseif(kind STREQUAL "install")
    set(program ${program}_install_tests)
  else()
    set(program ${program}_tests)
  endif()
  if(NOT program IN_LIST VP_TEST_PROGRAMS)
    list(APPEND VP_TEST_PROGRAMS ${program})
    set(VP_TEST_KIND_${program} ${kind})
  endif()
  list(APPEND VP_TEST_SOURCES_${program} ${source})
endforeach()

# Tests that need the game's data copy one generated program folder
# (tests/support/sessions/generated_content.h), made once per run by the test
# content.generate (beside the generator, content/Content.cmake) and named
# to them by VP_GENERATED_CONTENT: generating it takes over a minute under
# the sanitizers. The content tests play whole rounds of the real data,
# which under the sanitizers on a busy two-core machine takes minutes: they
# get the whole-program runs' timeout.
set(VP_GENERATED_CONTENT_FOLDER ${CMAKE_BINARY_DIR}/test-content)
set(VP_GENERATED_CONTENT_PROPERTIES FIXTURES_REQUIRED generated_content
  ENVIRONMENT_MODIFICATION VP_GENERATED_CONTENT=set:${VP_GENERATED_CONTENT_FOLDER})
set(VP_TEST_PROPERTIES_content_tests ${VP_GENERATED_CONTENT_PROPERTIES} TIMEOUT 900)
set(VP_TEST_PROPERTIES_app_tests ${VP_GENERATED_CONTENT_PROPERTIES})

# The player's own folders are the build's: settings, records, shots and
# caches a test writes there never reach the person running the tests.
set(VP_TEST_ENVIRONMENT SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1
  XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data
  XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache)

foreach(program ${VP_TEST_PROGRAMS})
  set(test_properties ${VP_TEST_PROPERTIES_${program}})
  if(VP_TEST_KIND_${program} STREQUAL "threads")
    set(test_labels threads)
  elseif(VP_TEST_KIND_${program} STREQUAL "e2e")
    list(APPEND test_properties ${VP_GENERATED_CONTENT_PROPERTIES} TIMEOUT 900)
    set(test_labels e2e)
  elseif(VP_TEST_KIND_${program} STREQUAL "x11")
    # A whole program run too, on a screen of its own.
    list(APPEND test_properties ${VP_GENERATED_CONTENT_PROPERTIES} TIMEOUT 900)
    set(test_labels x11 e2e)
  elseif(VP_TEST_KIND_${program} STREQUAL "install")
    list(APPEND test_properties ${VP_GENERATED_CONTENT_PROPERTIES} TIMEOUT 900)
    set(test_labels install e2e)
  elseif(program STREQUAL "content_tests")
    # Whole games over the generated data, as the real-program runs.
    set(test_labels content)
  else()
    set(test_labels "")
  endif()
  add_executable(${program} ${VP_TEST_SOURCES_${program}})
  # Compiling the test files is most of a clean build, and a test file's
  # own code is light: without optimisation and with line tables only, gcc
  # spends 40% less on them (five test files: 27 s of processor time at
  # -O2 -g, 16 s). The engine they test keeps the build's optimisation
  # (the sanitizer build's -O1 leaves targets marked VP_TEST_FILES alone).
  target_compile_options(${program} PRIVATE -O0 -g1)
  set_target_properties(${program} PROPERTIES VP_TEST_FILES TRUE)
  # Batches too, as the libraries are (a test file's names local to it are
  # then unique in its program): a test file is mostly the headers it
  # includes. gcc takes a batch's files for headers and would warn that a
  # test derives from a fixture of an unnamed namespace.
  vp_compile_in_batches(${program})
  target_compile_options(${program} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  vp_link_everything(${program})
  if(TARGET vp_test_support)
    target_link_libraries(${program} PRIVATE vp_test_support)
  endif()
  if(VP_TEST_KIND_${program} MATCHES "^(e2e|x11|install)$")
    target_link_libraries(${program} PRIVATE vp_program_left_as_found)
  endif()
  if(program IN_LIST VP_TEST_PROGRAMS_EACH_ALONE)
    target_link_libraries(${program} PRIVATE vp_each_test_alone_main)
  else()
    target_link_libraries(${program} PRIVATE GTest::gtest_main)
  endif()
  target_link_libraries(${program} PRIVATE vp_unflushed_saves GTest::gtest GTest::gmock)
  target_precompile_headers(${program} REUSE_FROM vp_test_header)
  target_compile_definitions(${program} PRIVATE VP_FIXTURE_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  # Every test runs headless, silent, without message boxes and with its
  # own config folder. The discovery hands its properties on as one flat
  # list, so a list-valued ENVIRONMENT would keep only its first entry: the
  # programs start through env(1) instead, which the discovery puts before
  # each test: it costs a tenth of what "cmake -E env" does, whose start
  # took twice a short test's own time.
  set_target_properties(${program} PROPERTIES
    CROSSCOMPILING_EMULATOR "${VP_ENV_PROGRAM};${VP_TEST_ENVIRONMENT}")
  if(VP_TESTS_ALONE)
    gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES PROPERTIES ${test_properties})
  endif()
  # The program run whole, once: every test of it in one process, so that
  # a test that leaves state behind which another reads is found. Labels
  # "whole" and the first of the program's own: "ctest -L whole" runs the
  # suite by programs, "ctest -LE whole" test by test, and
  # "ctest -L whole -LE '^(e2e|content)$'" the programs that run neither
  # the real program nor whole games.
  set(whole_labels whole)
  if(test_labels)
    list(GET test_labels 0 kind_label)
    list(APPEND whole_labels ${kind_label})
  endif()
  add_test(NAME whole.${program} COMMAND ${VP_ENV_PROGRAM} ${VP_TEST_ENVIRONMENT} $<TARGET_FILE:${program}>)
  if(test_properties)
    set_tests_properties(whole.${program} PROPERTIES ${test_properties})
  endif()
  set_tests_properties(whole.${program} PROPERTIES LABELS "${whole_labels}" TIMEOUT 2400)
  # CTest starts the longest tests first by the times of its former runs;
  # a clean clone has none, and its run would start the programs in the
  # order they were added: a program of whole games begun last would end
  # the run alone. The content tests take longest, then the programs that
  # run the real program; a program of units takes seconds.
  if(program STREQUAL "content_tests")
    set_tests_properties(whole.${program} PROPERTIES COST 1000)
  elseif(VP_TEST_KIND_${program} MATCHES "^(e2e|x11|install)$")
    set_tests_properties(whole.${program} PROPERTIES COST 100)
  endif()
  # The discovery flattens its properties, so a second label would become a
  # property name: the labels are set on the discovered tests (the list it
  # names <program>_TESTS) by a script CTest reads after the discovery's.
  if(test_labels AND VP_TESTS_ALONE)
    set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${program}_labels.cmake)
    file(WRITE ${labels_script}
      "if(${program}_TESTS)\n  set_tests_properties(\${${program}_TESTS} PROPERTIES LABELS \"${test_labels}\")\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
  endif()
endforeach()

# Every test program, for a build that needs the tests only.
add_custom_target(vp_tests DEPENDS ${VP_TEST_PROGRAMS})

# The program's own start-up is tested on a copy of the built program.
foreach(program app_tests app_x11_tests)
  if(TARGET ${program} AND TARGET vantrell)
    add_dependencies(${program} vantrell)
    target_compile_definitions(${program} PRIVATE VP_PROGRAM_PATH="$<TARGET_FILE:vantrell>")
  endif()
endforeach()
# The install tests install this build (its program, its engine and the
# suite's generated content) with its own cmake.
foreach(program ${VP_TEST_PROGRAMS})
  if(VP_TEST_KIND_${program} STREQUAL "install" AND TARGET vantrell)
    add_dependencies(${program} vantrell)
    target_compile_definitions(${program} PRIVATE VP_BUILD_FOLDER="${CMAKE_BINARY_DIR}"
      VP_CMAKE_COMMAND="${CMAKE_COMMAND}" VP_SOURCE_FOLDER="${PROJECT_SOURCE_DIR}")
  endif()
endforeach()
# Layering: a probe that includes a higher layer's header must not compile
# with a lower library's include root; the control probe must.
function(vp_add_layering_probe probe library expect_failure)
  add_test(NAME layering.${probe}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
      -I${CMAKE_BINARY_DIR}/layer_includes/${library}
      ${PROJECT_SOURCE_DIR}/tests/layering/${probe}.cpp)
  set_tests_properties(layering.${probe} PROPERTIES WILL_FAIL ${expect_failure})
endfunction()
vp_add_layering_probe(core_includes_platform vp_core FALSE)
vp_add_layering_probe(core_includes_app vp_core TRUE)
vp_add_layering_probe(core_includes_sdl vp_core TRUE)
vp_add_layering_probe(object_includes_graphics vp_object TRUE)
vp_add_layering_probe(object_includes_blit vp_object TRUE)
vp_add_layering_probe(graphics_includes_blit vp_graphics FALSE)
vp_add_layering_probe(playfield_includes_frontend vp_playfield TRUE)
vp_add_layering_probe(object_reads_name_bytes vp_object FALSE)
# A file's name and a shown text are different types: each wrong use of a
# name the probe file can put in (tests/layering/file_name_uses.cpp says
# which) must not compile, and the file without any must. gcc refuses a
# name given to "..." under the build's own option (CompilerOptions.cmake).
set(VP_FILE_NAME_PROBE_OPTIONS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(VP_FILE_NAME_PROBE_OPTIONS -Werror=conditionally-supported)
endif()
function(vp_add_file_name_probe probe definition expect_failure)
  add_test(NAME layering.file_name_${probe}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${definition} ${VP_FILE_NAME_PROBE_OPTIONS}
      -I${CMAKE_BINARY_DIR}/layer_includes/vp_ui
      ${PROJECT_SOURCE_DIR}/tests/layering/file_name_uses.cpp)
  set_tests_properties(layering.file_name_${probe} PROPERTIES WILL_FAIL ${expect_failure})
endfunction()
vp_add_file_name_probe(shown_through_its_text "" FALSE)
vp_add_file_name_probe(as_a_label -DPROBE_NAME_AS_LABEL TRUE)
vp_add_file_name_probe(as_a_text -DPROBE_NAME_AS_TEXT TRUE)
vp_add_file_name_probe(through_percent_s -DPROBE_NAME_THROUGH_PERCENT_S TRUE)
vp_add_file_name_probe(owned_through_percent_s -DPROBE_OWNED_NAME_THROUGH_PERCENT_S TRUE)
vp_add_file_name_probe(bytes_to_a_notice -DPROBE_BYTES_TO_NOTICE TRUE)
vp_add_file_name_probe(bytes_to_a_report -DPROBE_BYTES_TO_REPORT TRUE)
vp_add_file_name_probe(bytes_as_a_text -DPROBE_BYTES_AS_TEXT TRUE)
vp_add_file_name_probe(bytes_set_as_a_text -DPROBE_BYTES_SET_AS_TEXT TRUE)
vp_add_file_name_probe(bytes_through_percent_s -DPROBE_BYTES_THROUGH_PERCENT_S TRUE)
vp_add_file_name_probe(bytes_appended_to_a_text -DPROBE_BYTES_APPENDED TRUE)
vp_add_file_name_probe(exact_text_as_a_label -DPROBE_EXACT_TEXT_AS_LABEL TRUE)
vp_add_file_name_probe(bytes_through_a_std_string -DPROBE_BYTES_THROUGH_A_STD_STRING TRUE)
vp_add_file_name_probe(bytes_read_above_the_file_layer -DPROBE_BYTES_READ_ABOVE_THE_FILE_LAYER TRUE)
# The soak's report of a crash that no sanitizer reports (the release
# build's) names where the program died, from its core.
add_test(NAME scripts.soak_crash_stack
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/soak_crash_stack.sh ${CMAKE_CXX_COMPILER})
set_tests_properties(scripts.soak_crash_stack PROPERTIES SKIP_RETURN_CODE 77)
# A failed soak run is replayed over the files the runs before it left,
# the rounds the editor saved into the game's data among them.
add_test(NAME scripts.soak_replay_files COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/soak_replay_files.sh)
# The comparison of a change with the program before it finds a planted
# difference, and none between a build and itself.
add_test(NAME scripts.compare_roads
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/compare_roads_finds_differences.sh)
