add_library(vp_options INTERFACE)
target_compile_options(vp_options INTERFACE -Wall -Wextra)
if(VP_WERROR)
  target_compile_options(vp_options INTERFACE -Werror)
endif()
# A file's name (engine/core/files/file_name.h) is refused as an argument to
# "..." (a printf "%s", where its bytes would read as Latin-1): clang refuses
# any object that is not trivially copyable there, gcc only when told.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(vp_options INTERFACE -Werror=conditionally-supported)
endif()

# lld links a test program in under half the time the default linker
# takes, and a clean build links some three hundred programs.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VP_HAS_LLD)
if(VP_HAS_LLD)
  target_link_options(vp_options INTERFACE -fuse-ld=lld)
endif()

# Stored tables and replays depend on exact single-precision results.
target_compile_options(vp_options INTERFACE -fno-fast-math -ffp-contract=off)

if(VP_SANITIZE)
  set(VP_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # The sanitizer build runs the whole suite, whole games included: at -O1
  # its tests run three times faster than at -O0 (generating the content:
  # 18 s against 60 s) and its reports keep their stack traces. Placed after
  # the build type's flags, this -O1 wins over a Debug build's -O0. The
  # test files themselves (a target property VP_TEST_FILES) keep their -O0:
  # their own code is light, and at -O1 they took twice as long to compile.
  target_compile_options(vp_options INTERFACE ${VP_SANITIZER_FLAGS}
    $<$<NOT:$<BOOL:$<TARGET_PROPERTY:VP_TEST_FILES>>>:-O1>)
  target_link_options(vp_options INTERFACE ${VP_SANITIZER_FLAGS})
endif()

if(VP_TSAN)
  if(VP_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VP_TSAN needs clang and excludes VP_SANITIZE")
  endif()
  set(VP_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  target_compile_options(vp_options INTERFACE ${VP_TSAN_FLAGS})
  target_link_options(vp_options INTERFACE ${VP_TSAN_FLAGS})
endif()

if(VP_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT VP_SANITIZE OR NOT VP_BUILD_TESTS)
    message(FATAL_ERROR "VP_FUZZ needs clang, VP_SANITIZE and VP_BUILD_TESTS")
  endif()
endif()
if(VP_FUZZ_COVERAGE)
  if(NOT VP_FUZZ)
    message(FATAL_ERROR "VP_FUZZ_COVERAGE needs VP_FUZZ")
  endif()
  # Coverage feedback for the fuzz targets in every library; libFuzzer itself
  # and its main() are linked only into the fuzz executables. Its calls on
  # every comparison make every other program of the build two to three
  # times slower (a whole game under the sanitizers: 117 s against 39 s),
  # so the build whose tests run has it off and scripts/fuzz.sh searches in
  # a build of its own.
  target_compile_options(vp_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
