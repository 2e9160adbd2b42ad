# shellcheck shell=bash
# Sourced by the scripts that run the program.
#
# with_program_folder BUILD COMMAND...: runs COMMAND while the program
# folder of the build (BUILD/game) is generated and held. The folder is
# generated again only when the generator or the manual it joins changed
# since the last run made it: generating takes over a minute in a sanitizer
# build. Runs at once take turns at making and reading it; the programs
# themselves run side by side.
with_program_folder() {
  local build_dir="$1" stamp="$1/autopilot-content.stamp" manual
  shift
  manual="$(cd "$(dirname "${BASH_SOURCE[0]}")/../content/manual" && pwd)"
  (
    flock 9
    if [[ ! -f "$stamp" || "$build_dir/vp_content" -nt "$stamp" ]] ||
      [[ -n "$(find "$manual" -newer "$stamp" -print -quit)" ]]; then
      "$build_dir/vp_content" "$build_dir/game" >/dev/null
      touch "$stamp"
    fi
    "$@"
  ) 9>"$build_dir/autopilot.lock"
}

# copy_program_folder BUILD DEST copies the program folder of the build into
# DEST, as it ships: without the conversions a run or the generator left in
# it, so that each run converts its pictures as the first run does.
copy_program_folder() {
  with_program_folder "$1" cp -a "$1/game/." "$2/"
  rm -rf "$2/Data/Cache"
}
