#!/usr/bin/env bash
# compare_roads.sh [--only REGEX] [--out DIR] [--jobs N] BEFORE AFTER: plays
# one table of scripted roads on two programs, the code before a change
# and after it, and lists every difference in what the runs left: the
# pictures the scripts took, the files the program saved, and how it ended.
# BEFORE and AFTER each name a build folder (a name under build/, or a
# folder anywhere) whose program and content generator are built, or a git
# revision, built here once (its program and generator, with the warnings
# build's flags, in $VP_ROADS_BUILDS, default ~/.cache/vantrell-roads).
#
# The roads, each run headless on the fake clock with a private home:
#   fixture/NAME  every script of tests/fixtures/autopilot/ that needs no X
#                 server, from a copy of the program folder, as
#                 scripts/autopilot.sh runs it;
#   test/NAME     the scripts the tests ran through scripts/autopilot.sh,
#                 with the files they started over (kept in the build's
#                 test-out/roads/ by its last test run, AFTER's or BEFORE's);
#   click/NAME    the front end's windows opened by clicks (scripts/roads/);
#   home/NAME     the program installed read-only, started twice as a user
#                 whose home is spelt another way the second time (with
#                 "//", a trailing "/", through a symlink, copied elsewhere)
#                 or whose XDG_DATA_HOME lies elsewhere: the person's files
#                 the first start saved must be met again;
#   layout/NAME   on an X server of its own (Xvfb), keys sent as a person
#                 types them on a keyboard layout set by setxkbmap (left
#                 out, with a line saying so, where those tools are missing).
# --only keeps the roads whose names match REGEX; --jobs runs N at once
# (default VP_JOBS, else 2). The runs and the list stay in DIR (default: a
# new folder under /tmp), whose differences.txt holds the list, each
# difference with its road and, for a picture, a picture of both
# (differences/ROAD/NAME.png: before, after, and the pixels that differ in
# red); for a file, the lines that differ or its first differing bytes.
# Exits 0 when the two agree on every road, 1 when anything differs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=build_folder.sh
source "$root/scripts/build_folder.sh"

usage="usage: compare_roads.sh [--only REGEX] [--out DIR] [--jobs N] BEFORE AFTER"
only=""
out=""
jobs="${VP_JOBS:-2}"
while (($# > 0)); do
  case "$1" in
    --only) only="${2:?$usage}"; shift 2 ;;
    --out) out="${2:?$usage}"; shift 2 ;;
    --jobs) jobs="${2:?$usage}"; shift 2 ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) break ;;
  esac
done
if (($# != 2)) || [[ ! "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$usage" >&2
  exit 2
fi

# The build a name stands for: a built folder, or a revision built here.
program_build() {
  local folder sha builds
  folder="$(build_folder "$1")"
  if [[ -x "$folder/game/vantrell" && -x "$folder/vp_content" ]]; then
    (cd "$folder" && pwd)
    return
  fi
  if ! sha="$(git -C "$root" rev-parse --verify --quiet "$1^{commit}")"; then
    echo "compare_roads.sh: $1 is neither a built build folder nor a revision" >&2
    return 2
  fi
  builds="${VP_ROADS_BUILDS:-${XDG_CACHE_HOME:-$HOME/.cache}/vantrell-roads}/$sha"
  if [[ ! -x "$builds/build/game/vantrell" || ! -x "$builds/build/vp_content" ]]; then
    echo "compare_roads.sh: building $1 ($sha) in $builds" >&2
    rm -rf "$builds/source"
    mkdir -p "$builds/source"
    git -C "$root" archive "$sha" | tar -x -C "$builds/source"
    local flags="-O1 -g1 -DNDEBUG"
    cmake -S "$builds/source" -B "$builds/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_WERROR=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DVP_BUILD_TESTS=OFF \
      -DVP_BUILD_BENCH=OFF >/dev/null
    cmake --build "$builds/build" --parallel "$jobs" --target vantrell vp_content >&2
  fi
  echo "$builds/build"
}
before_build="$(program_build "$1")"
after_build="$(program_build "$2")"

if [[ -z "$out" ]]; then out="$(mktemp -d /tmp/roads.XXXXXX)"; fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -rf "$out/before" "$out/after" "$out/differences" "$out/differences.txt"
# The runs' folders: in the shared temporary folder, which the installed
# program's player (uid 65534 when run as root) may enter.
work="$(mktemp -d /tmp/roads-work.XXXXXX)"
chmod 755 "$work"
cleanup() {
  # The roads still running (when the comparison is stopped), every X
  # server a road started, and the read-only installs go.
  local pid
  for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
  while IFS= read -r pid; do kill "$(cat "$pid")" 2>/dev/null || true; done < <(find "$work" -name xvfb.pid)
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=roads/road_runs.sh
source "$root/scripts/roads/road_runs.sh"
# shellcheck source=roads/road_table.sh
source "$root/scripts/roads/road_table.sh"
# shellcheck source=roads/road_differences.sh
source "$root/scripts/roads/road_differences.sh"

prepare_side before "$before_build"
prepare_side after "$after_build"
roads=()
while IFS= read -r road; do
  if [[ "${road%%|*}" =~ $only ]]; then roads+=("$road"); fi
done < <(road_table)
if ((${#roads[@]} == 0)); then
  echo "compare_roads.sh: no road matches \"$only\"" >&2
  exit 2
fi

# Each road on each side, N runs at once.
running=0
for road in "${roads[@]}"; do
  for side in before after; do
    run_road "$side" "$road" &
    running=$((running + 1))
    if ((running >= jobs)); then
      wait -n || true
      running=$((running - 1))
    fi
  done
done
wait

for road in "${roads[@]}"; do
  compare_road "${road%%|*}"
done >"$out/differences.txt"
differences="$(grep -c '^[^ ]' "$out/differences.txt" || true)"
cat "$out/differences.txt"
# A road that fails alike on both sides shows no difference after its
# failure: it is named, so that it is mended.
failing=""
for road in "${roads[@]}"; do
  ended="$(<"$out/after/${road%%|*}/exit")"
  if [[ ! "$ended" =~ ^(0|first start 0, second start 0)$ ]]; then failing+="${failing:+, }${road%%|*} ($ended)"; fi
done
if [[ -n "$failing" ]]; then echo "compare_roads.sh: roads that did not end well on the later side: $failing"; fi
echo "compare_roads.sh: ${#roads[@]} roads on $before_build and $after_build:" \
  "$([[ $differences == 0 ]] && echo "no difference" || echo "$differences differences (list in $out/differences.txt)")"
[[ $differences == 0 ]]
