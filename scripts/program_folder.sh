# shellcheck shell=bash
# Sourced by the scripts that run the program: copy_program_folder BUILD
# DEST copies the program folder of the build (BUILD/game) into DEST, as it
# ships: without the conversions a run or the generator left in it, so that
# each run converts its pictures as the first run does.
copy_program_folder() {
  local build_dir="$1" destination="$2"
  # The program folder is generated again only when the generator or the
  # manual it joins changed since the last run made it: generating takes
  # over a minute in a sanitizer build. Runs at once take turns at making
  # and copying it; the programs themselves run side by side.
  local stamp="$build_dir/autopilot-content.stamp" manual
  manual="$(cd "$(dirname "${BASH_SOURCE[0]}")/../content/manual" && pwd)"
  (
    flock 9
    if [[ ! -f "$stamp" || "$build_dir/vp_content" -nt "$stamp" ]] ||
      [[ -n "$(find "$manual" -newer "$stamp" -print -quit)" ]]; then
      "$build_dir/vp_content" "$build_dir/game" >/dev/null
      touch "$stamp"
    fi
    cp -a "$build_dir/game/." "$destination/"
  ) 9>"$build_dir/autopilot.lock"
  rm -rf "$destination/Data/Cache"
}
