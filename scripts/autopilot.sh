#!/usr/bin/env bash
# autopilot.sh SCRIPT [--headless]: runs the program driven by the script
# (on the fake clock) in a temporary copy of the release program folder
# (build/release/game, or build/$VP_BUILD/game; a VP_BUILD holding a slash
# is the build folder itself, wherever it is), on screen unless headless.
# The files the script's "screenshot" and "crc-log" commands and its "file"
# conditions name, and the screenshots of F10 and F11, are copied back into
# the current folder. Exits with the
# program's code: 0 done, 3 a failed wait or expectation, 4 an unreadable
# script. VP_AUTOPILOT_FILES names a folder of files put over the program
# folder before the start, as an earlier run saved them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=build_folder.sh
source "$root/scripts/build_folder.sh"
# shellcheck source=program_folder.sh
source "$root/scripts/program_folder.sh"
if (($# < 1)); then
  echo "usage: autopilot.sh SCRIPT [--headless]" >&2
  exit 2
fi
script="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
headless=0
if [[ "${2:-}" == "--headless" ]]; then headless=1; fi

build_dir="$(build_folder "${VP_BUILD:-release}")"
if [[ ! -x "$build_dir/game/vantrell" || ! -x "$build_dir/vp_content" ]]; then
  echo "autopilot.sh: build the program and the content generator in $build_dir first" >&2
  exit 2
fi
run_folder="$(mktemp -d)"
trap 'rm -rf "$run_folder"' EXIT
copy_program_folder "$build_dir" "$run_folder"
# A restart: the files an earlier run saved (VP_AUTOPILOT_FILES, a folder
# laid out as the program folder) stand in place of the shipped ones.
if [[ -n "${VP_AUTOPILOT_FILES:-}" ]]; then
  cp -a "$VP_AUTOPILOT_FILES/." "$run_folder/"
fi
if [[ -n "${VP_KEEP_ROAD:-}" ]]; then
  rm -rf "$VP_KEEP_ROAD"
  mkdir -p "$VP_KEEP_ROAD"
  cp "$script" "$VP_KEEP_ROAD/script.txt"
  if [[ -n "${VP_AUTOPILOT_FILES:-}" ]]; then cp -a "$VP_AUTOPILOT_FILES" "$VP_KEEP_ROAD/files"; fi
fi
mkdir -p "$run_folder/.runtime" "$run_folder/.config"
if ((headless)); then
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1
  # No screen to read: a script's wait for its capture is over at once.
  touch "$run_folder/captured"
fi
status=0
(cd "$run_folder" && XDG_RUNTIME_DIR="$run_folder/.runtime" XDG_CONFIG_HOME="$run_folder/.config" \
  VP_FAKE_CLOCK=1 VP_AUTOPILOT="$script" ./vantrell) || status=$?
# The files the script wrote, by the names it gave them, and those its
# "file" conditions name (a saved round), under their own names.
sed -n -e 's/^[[:space:]]*\(screenshot\|crc-log\)[[:space:]]*"\([^"]*\)".*/\2/p' \
  -e 's/^[[:space:]]*\(expect\|wait-until\)[[:space:]]\+file[[:space:]]*"\([^"]*\)".*/\2/p' "$script" | while read -r name; do
  if [[ -f "$run_folder/$name" ]]; then cp "$run_folder/$name" .; fi
done
# And the pictures the program's own keys saved (F10, F11) beside it.
for shot in "$run_folder"/"Vantrell Screen Shot "*; do
  if [[ -f "$shot" ]]; then cp "$shot" .; fi
done
exit "$status"
