#!/usr/bin/env bash
# Installs what is missing, then builds the suite twice and runs every test
# alone once and whole once: with warnings as errors, test by test, the
# tests that need neither the real program nor whole games and those on an
# X server or installed; and under AddressSanitizer and
# UndefinedBehaviorSanitizer, from a build folder outside the checkout,
# each test program whole (all its tests in one process); builds and runs
# the tests labelled "threads" under ThreadSanitizer; then plays the first
# sanitizer build's program under random input for a few minutes
# (scripts/soak.sh) and runs each of its fuzz targets briefly. Exits
# non-zero on any failure.
# The two sanitizer builds each begin beside the tests before them, at the
# lowest priority (start_beside, below). Prints each stage's time and the
# total. VP_JOBS sets how many compilers and tests run at once (default:
# one per core).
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

# A build that needs nothing the tests before it make begins beside them:
# the tests leave much of the processors idle (the X server's and the
# install's tests wait on their servers and windows, a test program's start
# and a run's tail leave a core to itself), and at the lowest priority the
# build takes only what they leave, so they run as they would alone. Its
# stage then waits for what is left of it. Its output is kept and printed
# then, not mixed into the tests'.
background_logs="$(mktemp -d)"
declare -A beside_pid beside_started
start_beside() {
  local title="$1"; shift
  local log="$background_logs/${title//\//_}.log"
  beside_started[$title]=$(date +%s)
  # A session of its own, so that a run ended early ends all of it. Where
  # the kernel shares the processors between sessions before their
  # processes' priorities (autogroups), the new session's share is lowered
  # too, or it would take half of them whatever its priority.
  # It notes when it ended, which its stage tells.
  setsid bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null
    nice -n 19 "${@:2}"; status=$?; date +%s >"$1.end"; exit "$status"' beside "$log" "$@" >"$log" 2>&1 &
  beside_pid[$title]=$!
}
finish_beside() {
  local title="$1" waited_from=$SECONDS status=0
  echo "=== $title (begun beside the stages before)"
  wait "${beside_pid[$title]}" || status=$?
  unset "beside_pid[$title]"
  local log="$background_logs/${title//\//_}.log"
  cat "$log"
  local ended
  ended=$(cat "$log.end" 2>/dev/null || date +%s)
  local took=$((ended - beside_started[$title])) waited=$((SECONDS - waited_from))
  echo "=== $title took $took s, the last $waited s of it alone"
  timings+=("$(printf '%6d s  %s (the last %d s alone)' "$took" "$title" "$waited")")
  return "$status"
}
# A stage that fails ends the run: what was begun beside it goes too.
end_run() {
  local pid
  # Its group, or the shell that was yet to become it.
  for pid in "${beside_pid[@]}"; do kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || true; done
  rm -rf "$background_logs"
  summary
}
trap end_run EXIT

# run_suite BUILD NAME [ctest options...]
# The tests' temporary folders go in a folder of the run's own, NAME in the
# build folder, emptied after it: a death test's child, or a game a test
# starts, ends by exiting and leaves its folder behind, some hundred
# megabytes a run. Two runs at once in one build each have a NAME of their
# own.
run_suite() {
  local build
  build="$(build_folder "$1")"
  local temporary="$build/$2"
  shift 2
  rm -rf "$temporary"
  mkdir -p "$temporary"
  local status=0
  TMPDIR="$temporary" ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 300 \
    "$@" || status=$?
  rm -rf "$temporary"
  return "$status"
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1
# A freed block waits in a quarantine of 16 MB before it is used again
# (256 MB by default): a use after free is still found, and a game's
# process no longer touches a quarter of a gigabyte of fresh pages, a
# tenth of the sanitizer tests' time.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:quarantine_size_mb=16 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

stage "install dependencies" "$root/scripts/install_dependencies.sh"
# The sanitizer build is made outside the checkout (in the temporary
# folder, under a name of the checkout's own, so that a later run builds
# on it): every path a test needs comes from CMake, not from where its
# build folder is. It runs each test program whole ("whole"): every test
# in one process, so that a test leaving state behind that another reads
# is found, the programs that run the real program or whole games among
# them. The X server's and the install's tests ran in the warnings build:
# the same scripted games run headless here. It begins beside the warnings
# build and its tests, and takes the processor time they leave.
asan_build="${TMPDIR:-/tmp}/vantrell-$(echo "$root" | md5sum | cut -c1-12)/asan"
asan_build_title="build (ASan + UBSan, with the fuzz targets, outside the checkout)"
# It keeps line tables only: a report's stack names each frame's file and
# line, inlined ones too, as with full debug information, whose writing
# cost the files other than tests' 7% more processor time to compile. It
# registers each program's whole run alone (VP_TESTS_ALONE, cmake/Tests.cmake):
# listing every program's tests, which it never runs one by one, would
# start each program once more under the sanitizers before its first test.
start_beside "$asan_build_title" "$root/scripts/build.sh" "$asan_build" \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only \
  -DVP_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVP_BUILD_BENCH=OFF -DVP_FUZZ=ON \
  -DVP_TESTS_ALONE=OFF
# The warnings build compiles at -O1 with line tables only: it checks the
# warnings and runs the tests, and takes half of what -O2 -g takes (the
# benchmarks measure a release build of their own).
werror_flags="-O1 -g1 -DNDEBUG"
stage "build (warnings as errors)" "$root/scripts/build.sh" werror -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$werror_flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$werror_flags"
# The generated data folder must pass the checks a shipped one does.
lint_content() {
  local build="$1"
  cmake --build "$root/build/$build" --target content >/dev/null
  "$root/build/$build/content_lint" "$root/build/$build/game/Data" "$root/content/README.md"
}

# Every test runs alone once and in its whole program once. This build
# runs the tests that need neither the real program nor whole games test by
# test, each in a process of its own; and the programs labelled "x11"
# whole: they start their own X server, which the dependencies above
# installed, and check what a window manager and real input do to the
# window; and those labelled "install":
# they install the build into a temporary prefix, check it with the
# desktop's validators and play it, read-only, as another user.
# The units run beside the X server's and the install's programs, which
# wait on their servers, windows and installs for most of their time: at a
# lower priority, so that a program on X is given the processor whenever it
# has work, as it would alone. Both runs copy the generated program folder
# (content.generate, then its pictures converted): it is made once, first,
# and neither run makes it again under the other. That first run also lists
# every program's tests (the discovery, which CTest does before a run where
# no list newer than the program is kept), which two runs at once would
# both write. The units' output is told after the X server's, whole; a
# failure of either fails the stage.
warnings_build_tests() {
  local made_once='^content\.(generate|forget_conversions|convert)$'
  run_suite werror test-temporary -R "$made_once"
  local units_log="$background_logs/units.log" units status=0
  (
    renice -n 10 "$BASHPID" >/dev/null
    run_suite werror test-temporary-units -LE "whole|e2e|content" -E "$made_once" \
      --fixture-exclude-setup generated_content
  ) >"$units_log" 2>&1 &
  units=$!
  run_suite werror test-temporary-x11 -L whole -L "^(x11|install)$" --fixture-exclude-setup generated_content ||
    status=$?
  wait "$units" || status=$?
  echo "=== the units, run beside"
  cat "$units_log"
  return "$status"
}
stage "tests (warnings as errors build: units test by test, X server and install whole)" warnings_build_tests
stage "content lint (warnings as errors build)" lint_content werror
finish_beside "$asan_build_title"
# ThreadSanitizer slows a program down several times over, so its build
# holds only the tests that run shared state from several threads; they
# are short, and unoptimised the build takes half the time. It begins
# beside the sanitizer build's tests, and takes the processor time they
# leave.
tsan_build_title="build (ThreadSanitizer, tests labelled threads)"
start_beside "$tsan_build_title" env VP_BUILD_TARGET=vp_tests "$root/scripts/build.sh" tsan \
  -DCMAKE_BUILD_TYPE=Debug -DVP_TSAN=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVP_BUILD_BENCH=OFF
stage "tests (ASan + UBSan build, each program whole)" run_suite "$asan_build" test-temporary -L whole -LE "^(x11|install)$"
finish_beside "$tsan_build_title"
stage "tests (ThreadSanitizer build)" run_suite tsan test-temporary -L threads -LE whole
# Random input a person could make, through the sanitizer build's program:
# four fixed seeds of 90 s each at once, runs of 300 inputs, so that every
# landing is judged on the same inputs (a long soak over other seeds is
# scripts/soak.sh's by hand); the last seed plays the program as the
# package installs it, read-only, as another user (--installed). What
# fails is kept in the build's "soak" folder with the log that replays it
# (scripts/soak.sh --replay LOG).
soak_program() {
  local base=1 status=0 pids=() i layout
  for ((i = 0; i < 4; i++)); do
    layout=()
    if ((i == 3)); then layout=(--installed); fi
    VP_BUILD="$asan_build" VP_SOAK_OUT="$asan_build/soak" VP_SOAK_STEPS=300 \
      "$root/scripts/soak.sh" "${layout[@]}" 90 $((base + i * 100000)) &
    pids+=("$!")
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return "$status"
}
# Nothing runs beside the soak: its runs are of a fixed time, and a busy
# machine would give them fewer inputs.
stage "soak (random input, ASan + UBSan build)" soak_program
# Every fuzz target builds and replays its seeds and grown corpus under the
# sanitizers. Searches, with coverage feedback in every library (which would
# slow the suite above two to three times over), are scripts/fuzz.sh's in a
# build of their own.
stage "fuzz targets (seeds and corpus replayed)" "$root/scripts/fuzz.sh" -b "$asan_build" -j "$jobs" 0
