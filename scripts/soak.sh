#!/usr/bin/env bash
# soak.sh [--installed] [SECONDS] [SEED]: plays the program for SECONDS
# (default 300) under random input a person could make (the autopilot's
# "random" command: clicks, double clicks, held clicks, drags, moves, keys,
# typed text, pauses and window events, aimed at the controls on screen,
# and presses by caption on the buttons that open the front end's windows,
# the game's own keys typed over what they opened),
# headless on the fake clock, run after run, so that what one run saved
# (players, round sets, records, settings) the next one reads. The program
# runs from a copy of its folder, which keeps the person's files beside it;
# with --installed, as the package installs it: installed into a prefix
# that no one may write, started from there by a user who does not own it
# (uid 65534 when run as root), whose files go to that user's XDG folders.
# Run k draws
# its inputs from the seed SEED + k (default SEED: from the clock); before
# one run in four a player's file is damaged (cut short, overwritten with
# random bytes or zeros, emptied, or another file's bytes).
#
# A run fails on a crash, a sanitizer report, a fatal report, any exit but
# the program's own end, a hang (no input taken for VP_SOAK_HANG seconds,
# default 120) and memory grown past VP_SOAK_GROWTH_MB (default 1024) over
# what the program held after its first 100 inputs. The closing line
# counts the runs and the inputs of each kind. Each failure leaves in
# VP_SOAK_OUT (default /tmp/soak) RUN.log, the inputs as a script that plays
# them again (its first lines say the seed, the layout, the damage and the
# finding), RUN.stderr (with every thread's stack, from the debugger, after
# a hang or a crash the sanitizers did not report) and RUN.files, the files
# the runs before it made or changed (the player's, and the game data the
# editor saved), as the run started: laid out as the program folder, or as
# the player's folders (config/, data/, ...) on the installed layout. A run
# takes VP_SOAK_STEPS inputs (default 1000).
#
# soak.sh --replay LOG: plays a failed run's log again over its files (the
# folder LOG.files beside it, when there), on the layout it ran on, and
# checks it the same way.
#
# The program is the sanitizer build's (build/asan) where there is one,
# the release build's otherwise; VP_BUILD names another (a name under
# build/ or a build folder anywhere). Exits 1 when a run failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=build_folder.sh
source "$root/scripts/build_folder.sh"
# shellcheck source=program_folder.sh
source "$root/scripts/program_folder.sh"

usage="usage: soak.sh [--installed] [SECONDS] [SEED] | --replay LOG"
replay=""
layout="program folder"
if [[ "${1:-}" == "--replay" ]]; then
  if (($# != 2)) || [[ ! -f "$2" ]]; then
    echo "$usage" >&2
    exit 2
  fi
  replay="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
  if grep -q -x "# layout: installed" "$replay"; then layout=installed; fi
else
  if [[ "${1:-}" == "--installed" ]]; then
    layout=installed
    shift
  fi
  seconds="${1:-300}"
  seed="${2:-$(($(date +%s) % 1000000))}"
  if [[ ! "$seconds" =~ ^[0-9]+$ || ! "$seed" =~ ^[0-9]+$ ]]; then
    echo "$usage" >&2
    exit 2
  fi
fi

if [[ -n "${VP_BUILD:-}" ]]; then
  build_dir="$(build_folder "$VP_BUILD")"
elif [[ -x "$root/build/asan/game/vantrell" ]]; then
  build_dir="$root/build/asan"
else
  build_dir="$root/build/release"
fi
if [[ ! -x "$build_dir/game/vantrell" || ! -x "$build_dir/vp_content" ]]; then
  echo "soak.sh: build the program and the content generator in $build_dir first" >&2
  exit 2
fi
hang_seconds="${VP_SOAK_HANG:-120}"
growth_mb="${VP_SOAK_GROWTH_MB:-1024}"
steps="${VP_SOAK_STEPS:-1000}"
out="${VP_SOAK_OUT:-/tmp/soak}"
mkdir -p "$out"
# The installed program's player must reach it: the system's shared
# temporary folder, which every user may enter, not TMPDIR, which may lie in
# a folder no other user may enter.
if [[ "$layout" == installed ]]; then work="$(mktemp -d /tmp/soak.XXXXXX)"; else work="$(mktemp -d)"; fi
chmod 755 "$work"
program_pid=""
cleanup() {
  if [[ -n "$program_pid" ]]; then kill -KILL "$program_pid" 2>/dev/null || true; fi
  # The read-only prefix must be writable again to go.
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:quarantine_size_mb=16}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# The program's logs, which it writes as the player.
logs="$work/logs"
mkdir -p "$logs"

# On the installed layout: the program installed as the package installs it
# (cmake --install, stripped, its debug information left in the build's
# "debug" folder, where the sanitizers' symbolizer and the debugger are
# pointed), in a prefix no one may write, owned by root when run as root,
# and the player: uid 65534 when run as root, the user running the soak
# otherwise.
prefix="$work/prefix"
as_player=()
install_program() {
  with_program_folder "$build_dir" env VP_INSTALL_GAME_FOLDER="$build_dir/game" \
    cmake --install "$build_dir" --prefix "$prefix" >/dev/null
  chmod -R a-w "$prefix"
  if ((EUID == 0)); then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    chown 65534:65534 "$logs"
  fi
  local symbolizer
  symbolizer="$(command -v llvm-symbolizer || true)"
  if [[ -n "$symbolizer" ]]; then
    mkdir -p "$work/bin"
    printf '#!/bin/sh\nexec %q --debug-file-directory=%q "$@"\n' "$symbolizer" "$build_dir/debug" \
      >"$work/bin/llvm-symbolizer"
    chmod 755 "$work/bin/llvm-symbolizer"
    ASAN_OPTIONS="$ASAN_OPTIONS:external_symbolizer_path=$work/bin/llvm-symbolizer"
    UBSAN_OPTIONS="$UBSAN_OPTIONS:external_symbolizer_path=$work/bin/llvm-symbolizer"
  fi
}

# fresh_folder: the shipped program folder, or the player's empty folders
# on the installed layout, and the mark the shipped files are older than;
# the person's files ($folder below) are those newer.
if [[ "$layout" == installed ]]; then folder="$work/player"; else folder="$work/program"; fi
fresh_folder() {
  chmod -R u+w "$folder" 2>/dev/null || true
  rm -rf "$folder"
  mkdir -p "$folder"
  if [[ "$layout" == installed ]]; then
    mkdir -p "$folder/home" "$folder/config" "$folder/data" "$folder/cache" "$folder/runtime"
    chmod 700 "$folder/runtime"
    if ((EUID == 0)); then chown -R 65534:65534 "$folder"; fi
  else
    copy_program_folder "$build_dir" "$folder"
    mkdir -p "$folder/.runtime" "$folder/.config"
  fi
  touch "$work/shipped.mark"
}

# The files the runs made or changed: what a failed run is replayed over,
# the game's own data the editor saved anew under "Data/Resources" with the
# player's; not the caches, nor the runtime folder.
changed_files() {
  (cd "$folder" && find . -type f -newer "$work/shipped.mark" -not -path "./Data/Cache/*" -not -path "./cache/*" \
    -not -path "./.runtime/*" -not -path "./runtime/*" | sort)
}

# Those of them to damage: not the game's own data, whose damage is
# reported and ends the start by design, as an install's is.
player_files() {
  changed_files | grep -v '/Data/Resources/' || true
}

# damage FILE: one of the ways a file comes to harm, drawn from $RANDOM;
# says what it did.
damage() {
  local file="$folder/$1" size
  size="$(stat -c %s "$file")"
  local at=$((size > 0 ? RANDOM * 32768 % size + RANDOM % size : 0))
  at=$((size > 0 ? at % size : 0))
  case $((RANDOM % 5)) in
    0) truncate -s "$at" "$file"; echo "cut short at $at bytes" ;;
    1)
      local bytes="" i
      for ((i = 0; i < 64; i++)); do bytes+="$(printf '\\x%02x' $((RANDOM % 256)))"; done
      printf '%b' "$bytes" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
      echo "64 random bytes at $at"
      ;;
    2) dd if=/dev/zero of="$file" bs=1 count=512 seek="$at" conv=notrunc status=none; echo "512 zeros at $at" ;;
    3) : >"$file"; echo "emptied" ;;
    4)
      local others other
      others="$(player_files | grep -v -x -F "$1" || true)"
      if [[ -z "$others" ]]; then : >"$file"; echo "emptied"; return; fi
      other="$(sed -n "$((RANDOM % $(wc -l <<<"$others") + 1))p" <<<"$others")"
      cp "$folder/$other" "$file"
      echo "the bytes of $other"
      ;;
  esac
}

# rss_mb PID: what the process holds in memory, in MiB.
rss_mb() {
  awk '/^VmRSS:/ { print int($2 / 1024) }' "/proc/$1/status" 2>/dev/null || echo 0
}

# stacks PROGRAM [CORE] | -p PID: every thread's stack, the first thread's
# (the one that crashed, in a core) first.
stacks() {
  gdb -batch -iex "set debug-file-directory $build_dir/debug:/usr/lib/debug" -ex "thread apply all -ascending bt" \
    "$@" 2>&1 || true
}

# start_program SCRIPT: starts the program on the script, its files in
# $folder; from the program folder, or installed, as the player, with
# nothing of this environment but the sanitizers' options.
start_program() {
  if [[ "$layout" == installed ]]; then
    cd "$folder/home" && ulimit -S -c "$(ulimit -H -c)" && exec "${as_player[@]}" env -i PATH=/usr/bin:/bin \
      HOME="$folder/home" XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" \
      XDG_CACHE_HOME="$folder/cache" XDG_RUNTIME_DIR="$folder/runtime" SDL_VIDEODRIVER=dummy \
      SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1 ASAN_OPTIONS="$ASAN_OPTIONS" \
      UBSAN_OPTIONS="$UBSAN_OPTIONS" VP_AUTOPILOT="$1" "$prefix/games/vantrell"
  fi
  cd "$folder" && ulimit -S -c "$(ulimit -H -c)" && XDG_RUNTIME_DIR="$folder/.runtime" \
    XDG_CONFIG_HOME="$folder/.config" VP_AUTOPILOT="$1" exec ./vantrell
}

# play SCRIPT LOG STDERR: runs the program on the script, watching it;
# prints the finding (nothing when the run ended well, and nothing either
# when the time is up while it runs: the run is cut short). A crash leaves
# its core in the program's folder (the kernel's core_pattern "core" names
# it there; none in an installed one, which the player may not write),
# whose stacks go to STDERR: a build without the sanitizers says nothing of
# where it died.
play() {
  local script="$1" log="$2" stderr="$3" deadline="${4:-}"
  rm -f "$folder"/core*
  (start_program "$script") >/dev/null 2>"$stderr" &
  program_pid=$!
  local lines=0 still=0 baseline=0 rss finding=""
  while kill -0 "$program_pid" 2>/dev/null; do
    sleep 1
    local now
    now="$({ wc -l <"$log"; } 2>/dev/null || echo 0)"
    if ((now == lines)); then still=$((still + 1)); else still=0; lines=$now; fi
    rss="$(rss_mb "$program_pid")"
    if ((baseline == 0 && lines > 100)); then baseline=$rss; fi
    if ((still >= hang_seconds)); then
      finding="hang: no input taken for $hang_seconds s"
      stacks -p "$program_pid" >>"$stderr"
    elif ((baseline > 0 && rss > baseline + growth_mb)); then
      finding="memory: $rss MiB held, $baseline MiB after 100 inputs"
    elif [[ -n "$deadline" ]] && ((SECONDS >= deadline)) && kill -0 "$program_pid" 2>/dev/null; then
      kill -KILL "$program_pid" 2>/dev/null || true
      wait "$program_pid" 2>/dev/null || true
      program_pid=""
      return 0
    fi
    if [[ -n "$finding" ]]; then
      kill -KILL "$program_pid" 2>/dev/null || true
      break
    fi
  done
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  if [[ -z "$finding" ]]; then
    local report
    report="$(grep -m1 -E "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:" "$stderr" || true)"
    if [[ -n "$report" ]]; then
      finding="sanitizer: $report"
    elif ((status >= 128)); then
      finding="crash: signal $((status - 128))"
      local core
      core="$(find "$folder" -maxdepth 1 -name 'core*' -type f -print -quit)"
      if [[ -n "$core" ]]; then
        stacks "$folder/vantrell" "$core" >>"$stderr"
        rm -f "$core"
      elif [[ "$layout" == installed ]]; then
        echo "soak.sh: no core: the installed program's folder is read-only" >>"$stderr"
      else
        echo "soak.sh: no core in the program folder (core_pattern $(cat /proc/sys/kernel/core_pattern))" >>"$stderr"
      fi
    elif ((status == 255)); then
      finding="fatal report: $(grep -v '^[[:space:]]*$' "$stderr" | tail -1)"
    elif ((status != 0)); then
      finding="exit status $status"
    fi
  fi
  if [[ -n "$finding" ]]; then echo "$finding"; fi
}

# new_log FILE: an empty log the program writes, as the player.
new_log() {
  : >"$1"
  if [[ "$layout" == installed ]] && ((EUID == 0)); then chown 65534:65534 "$1"; fi
}

# The inputs of each kind the runs made, by their script command.
declare -A made=()
count_inputs() {
  local count command
  while read -r count command; do
    made[$command]=$((${made[$command]:-0} + count))
  done < <(grep -v '^#' "$1" | awk '{ print $1 }' | sort | uniq -c)
}
inputs_of_each_kind() {
  local kind text=""
  for kind in "click:clicks" "double-click:double clicks" "drag:drags" "move:moves" "wheel:wheel turns" \
    "key:keys" "type:typed texts" "wait:pauses" "window:window events" "click-window:window buttons"; do
    text+="${text:+, }${kind#*:}: ${made[${kind%%:*}]:-0}"
  done
  echo "$text"
}

# The top frames of the program's own code in the report (the sanitizer's
# or the debugger's: "#1 0x... in F(...) at FILE:LINE"), for the summary.
stack_top() {
  grep -E "^ *#[0-9]+ " "$1" | grep -v -E "libc|libasan|libubsan|sanitizer|__interceptor|operator (new|delete)" |
    sed -E 's/^ *#[0-9]+ +(0x[0-9a-f]+ in )?//; s/ \(.*\) at / /; s/ \/.*\/(engine|game|editor)\// \1\//' |
    uniq | head -3 | paste -sd '<' - || true
}

if [[ -n "$replay" ]]; then
  if [[ "$layout" == installed ]]; then install_program; fi
  fresh_folder
  if [[ -d "${replay%.log}.files" ]]; then cp -a "${replay%.log}.files/." "$folder/"; fi
  if [[ "$layout" == installed ]] && ((EUID == 0)); then chown -R 65534:65534 "$folder"; fi
  # The log plays as it stands; the picture log's line a pass, on the disk
  # as the pass ends, tells that the program still takes its input, as the
  # random run's log of inputs does.
  { printf 'crc-log "%s"\n' "$logs/passes.txt"; cat "$replay"; } >"$work/replay.txt"
  new_log "$logs/passes.txt"
  finding="$(play "$work/replay.txt" "$logs/passes.txt" "$work/replay.stderr")"
  cat "$work/replay.stderr" >&2
  played="$(grep -c -v '^#' "$replay" || true) inputs in $(wc -l <"$logs/passes.txt") passes"
  if [[ -n "$finding" ]]; then
    echo "soak.sh: the replay of $replay, $played: $finding"
    exit 1
  fi
  echo "soak.sh: the replay of $replay ended well: $played"
  exit 0
fi

# The install is part of the time given.
deadline=$((SECONDS + seconds))
if [[ "$layout" == installed ]]; then install_program; fi
fresh_folder
failed=0
runs=0
inputs=0
for ((k = 0; SECONDS < deadline; k++)); do
  run_seed=$(((seed + k) % 2147483647))
  RANDOM=$run_seed
  name="$out/seed-$run_seed"
  damaged=""
  if ((RANDOM % 4 == 0)) && [[ -n "$(player_files)" ]]; then
    victim="$(player_files | sed -n "$((RANDOM % $(player_files | wc -l) + 1))p")"
    damaged="$victim: $(damage "$victim")"
  fi
  rm -rf "$work/files"
  mkdir -p "$work/files"
  (cd "$folder" && changed_files | xargs -r -d '\n' cp -a --parents -t "$work/files")
  printf 'random %d %d "%s"\nquit\n' "$run_seed" "$steps" "$logs/run.log" >"$work/run.txt"
  new_log "$logs/run.log"
  finding="$(play "$work/run.txt" "$logs/run.log" "$work/run.stderr" "$deadline")"
  runs=$((runs + 1))
  inputs=$((inputs + $(grep -c -v '^#' "$logs/run.log" || true)))
  count_inputs "$logs/run.log"
  if [[ -z "$finding" ]]; then continue; fi
  failed=1
  {
    echo "# soak run of the seed $run_seed, $(date -u +%FT%TZ), program $build_dir/game/vantrell"
    echo "# layout: $layout"
    echo "# damaged before the run: ${damaged:-nothing}"
    echo "# finding: $finding"
    cat "$logs/run.log"
  } >"$name.log"
  cp "$work/run.stderr" "$name.stderr"
  rm -rf "$name.files"
  cp -a "$work/files" "$name.files"
  echo "soak.sh: seed $run_seed after $((SECONDS - deadline + seconds)) s: $finding"
  top="$(stack_top "$name.stderr")"
  if [[ -n "$top" ]]; then echo "  at $top"; fi
  echo "  replay: scripts/soak.sh --replay $name.log"
  # What the failed run left may fail every later start: start over.
  fresh_folder
done
echo "soak.sh: $runs runs, $inputs inputs ($(inputs_of_each_kind)) in $seconds s from the seed $seed on the" \
  "$layout layout: $([[ $failed == 0 ]] && echo "no finding" || echo "findings above")"
exit "$failed"
