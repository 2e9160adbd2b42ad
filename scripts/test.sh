#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite twice: once
# with warnings as errors, each test program whole (all its tests in one
# process), and once under AddressSanitizer and UndefinedBehaviorSanitizer,
# test by test, from a build folder outside the checkout; builds and runs
# the tests labelled "threads" under ThreadSanitizer; then runs each fuzz
# target of the sanitizer build briefly. Exits non-zero on any failure.
# Prints each stage's time and the total. VP_JOBS sets how many compilers
# and tests run at once (default: one per core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=build_folder.sh
source "$root/scripts/build_folder.sh"
export VP_JOBS="${VP_JOBS:-$(nproc)}"
jobs="$VP_JOBS"
# Paths below the clone are hashed relative to it, so that a clone in
# another folder finds the objects a former one left in the compiler cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"

started_all=$SECONDS
timings=()
stage() {
  local title="$1"; shift
  local started=$SECONDS
  echo "=== $title"
  "$@"
  local took=$((SECONDS - started))
  echo "=== $title took $took s"
  timings+=("$(printf '%6d s  %s' "$took" "$title")")
}
summary() {
  echo "=== stage times ($jobs jobs)"
  printf '%s\n' "${timings[@]}"
  echo "=== total $((SECONDS - started_all)) s"
}
trap summary EXIT

# run_suite BUILD [ctest options...]
# The tests' temporary folders go in a folder of the run's own, emptied
# after it: a death test's child, or a game a test starts, ends by exiting
# and leaves its folder behind, some hundred megabytes a run.
run_suite() {
  local build
  build="$(build_folder "$1")"; shift
  local temporary="$build/test-temporary"
  rm -rf "$temporary"
  mkdir -p "$temporary"
  local status=0
  TMPDIR="$temporary" ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 \
    "$@" || status=$?
  rm -rf "$temporary"
  return "$status"
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

stage "install dependencies" "$root/scripts/install_dependencies.sh"
stage "build (warnings as errors)" "$root/scripts/build.sh" werror -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_WERROR=ON
# The generated data folder must pass the checks a shipped one does.
lint_content() {
  local build="$1"
  cmake --build "$root/build/$build" --target content >/dev/null
  "$root/build/$build/content_lint" "$root/build/$build/game/Data" "$root/content/README.md"
}

# The suite includes the tests labelled "x11": they start their own X
# server, which the dependencies above installed; and those labelled
# "install": they install the build into a temporary prefix, check it with
# the desktop's validators and play it, read-only, as another user.
# This build runs each test program whole, once ("whole"): every test in
# one process, so that a test leaving state behind that another reads is
# found; the programs that run the real program run each test in a child
# process of their own there, which costs what a test-by-test run does.
stage "tests (warnings as errors build, each program whole)" run_suite werror -L whole
stage "content lint (warnings as errors build)" lint_content werror
# The sanitizer build is made outside the checkout (in the temporary
# folder, under a name of the checkout's own, so that a later run builds
# on it): every path a test needs comes from CMake, not from where its
# build folder is. It runs the suite test by test, each in a process of
# its own, except the tests on an X server: they check what a window
# manager and real input do to the window, and the same scripted games
# run headless under the sanitizers here (those cost twice what the rest
# of the suite does under them).
asan_build="${TMPDIR:-/tmp}/vantrell-$(echo "$root" | md5sum | cut -c1-12)/asan"
stage "build (ASan + UBSan, with the fuzz targets, outside the checkout)" "$root/scripts/build.sh" "$asan_build" \
  -DCMAKE_BUILD_TYPE=Debug -DVP_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVP_BUILD_BENCH=OFF -DVP_FUZZ=ON
stage "tests (ASan + UBSan build, test by test)" run_suite "$asan_build" -LE "whole|x11"
# ThreadSanitizer slows a program down several times over, so its build
# holds only the tests that run shared state from several threads.
stage "build (ThreadSanitizer, tests labelled threads)" env VP_BUILD_TARGET=vp_tests "$root/scripts/build.sh" tsan \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_TSAN=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVP_BUILD_BENCH=OFF
stage "tests (ThreadSanitizer build)" run_suite tsan -L threads
# Every fuzz target builds and replays its seeds and grown corpus under the
# sanitizers. Searches, with coverage feedback in every library (which would
# slow the suite above two to three times over), are scripts/fuzz.sh's in a
# build of their own.
stage "fuzz targets (seeds and corpus replayed)" "$root/scripts/fuzz.sh" -b "$asan_build" -j "$jobs" 0
