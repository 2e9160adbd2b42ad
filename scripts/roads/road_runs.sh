# shellcheck shell=bash
# shellcheck disable=SC2154 # root, work, out and the builds are compare_roads.sh's
# Sourced by compare_roads.sh: how one road runs on one side. Each side's
# program folder is generated afresh by its own build's content generator
# ($work/SIDE/game: never the build's own folder, which may be another
# person's and read-only) and laid out once more as an install
# ($work/SIDE/prefix). A run leaves in $out/SIDE/ROAD/: "exit" (how each
# start ended), "stderr", and "left/", the files the run made or changed:
# those of the program folder, and every file of the private home, but for
# caches (pictures converted again from the data) and runtime files.

# The environment of every start: nothing of the caller's but its PATH and
# the sanitizers' options, the same locale on every machine.
program_environment=(PATH="$PATH" LANG=C.UTF-8 SDL_AUDIODRIVER=dummy VP_NO_MESSAGE_BOXES=1 VP_FAKE_CLOCK=1
  ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}")
# A start that hangs is ended after this long, its status 124.
road_timeout="${VP_ROADS_TIMEOUT:-600}"

# prepare_side SIDE BUILD: the side's program folder and its install.
prepare_side() {
  local game="$work/$1/game" prefix="$work/$1/prefix" entry
  mkdir -p "$game"
  "$2/vp_content" "$game" >/dev/null
  # What the build puts beside the generated data: the program.
  for entry in "$2/game"/*; do
    if [[ ! -e "$game/$(basename "$entry")" ]]; then cp -a "$entry" "$game/"; fi
  done
  # As a package installs it: the program in <prefix>/games, its data in
  # <prefix>/share/games/vantrell-pellucine, which no one may write.
  mkdir -p "$prefix/games" "$prefix/share/games/vantrell-pellucine"
  cp -a "$game/vantrell" "$prefix/games/"
  find "$game" -mindepth 1 -maxdepth 1 ! -name vantrell -exec cp -a -t "$prefix/share/games/vantrell-pellucine" {} +
  chmod -R a-w "$prefix"
}

# keep_left FOLDER DEST MARK: the files of FOLDER newer than MARK, but for
# caches and runtime files, copied into DEST keeping their paths.
keep_left() {
  mkdir -p "$2"
  if [[ ! -d "$1" ]]; then return; fi
  (cd "$1" && find . -type f -newer "$3" -not -path "./Data/Cache/*" -not -path "./.cache/*" \
    -not -path "./.runtime/*" -print0 | xargs -0 -r cp -a --parents -t "$2")
}

# program_road SIDE FOLDER KEPT SCRIPT [FILES] [X]: the script run from a
# copy of the program folder (over FILES, a folder laid out as the program
# folder, when given), headless, or on the X display X.
program_road() {
  local side="$1" folder="$2" kept="$3" script="$4" files="${5:-}" display="${6:-}"
  local program="$folder/program" home="$folder/home"
  mkdir -p "$program" "$home" "$folder/runtime"
  chmod 700 "$folder/runtime"
  cp -a "$work/$side/game/." "$program/"
  if [[ -n "$files" ]]; then cp -a "$files/." "$program/"; fi
  cp "$script" "$folder/script.txt"
  local video=(SDL_VIDEODRIVER=dummy)
  if [[ -n "$display" ]]; then
    video=(SDL_VIDEODRIVER=x11 DISPLAY="$display")
  else
    # No screen to read: a script's wait for its capture is over at once.
    touch "$program/captured"
  fi
  touch "$folder/mark"
  local status=0
  (cd "$program" && exec env -i "${program_environment[@]}" "${video[@]}" HOME="$home" \
    XDG_RUNTIME_DIR="$folder/runtime" VP_AUTOPILOT="$folder/script.txt" \
    timeout -k 10 "$road_timeout" ./vantrell) >/dev/null 2>"$kept/stderr" || status=$?
  echo "$status" >"$kept/exit"
  keep_left "$program" "$kept/left/program" "$folder/mark"
  keep_left "$home" "$kept/left/home" "$folder/mark"
}

# The installed program's player: uid 65534 when run as root (who may write
# anywhere, so would never meet the read-only install), else the caller.
as_player=()
if ((EUID == 0)); then as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups); fi

# installed_start SIDE FOLDER KEPT SCRIPT ENVIRONMENT...: one start of the
# installed program as the player, in the real home folder; answers its
# exit status.
installed_start() {
  local side="$1" folder="$2" kept="$3" script="$4"
  shift 4
  local status=0
  (cd "$folder/home" && exec "${as_player[@]}" env -i "${program_environment[@]}" SDL_VIDEODRIVER=dummy \
    XDG_RUNTIME_DIR="$folder/runtime" VP_AUTOPILOT="$script" "$@" \
    timeout -k 10 "$road_timeout" "$work/$side/prefix/games/vantrell") >/dev/null 2>>"$kept/stderr" || status=$?
  echo "$status"
}

# home_road SIDE FOLDER KEPT SPELLING: the install started twice, the
# second time with the home (or the data folder) reached as SPELLING says.
home_road() {
  local side="$1" folder="$2" kept="$3" spelling="$4"
  local home="$folder/home"
  mkdir -p "$home" "$folder/runtime" "$folder/elsewhere" "$folder/shots"
  chmod 700 "$folder/runtime"
  # The scripts' pictures go to a folder of the road's: the installed
  # program's current folder is its read-only game folder.
  local script
  for script in home_first.txt home_again.txt; do
    sed "s|\"@SHOTS@/|\"$folder/shots/|" "$root/scripts/roads/$script" >"$folder/$script"
  done
  chmod 755 "$folder"
  chmod 644 "$folder"/*.txt
  if ((EUID == 0)); then chown -R 65534:65534 "$home" "$folder/runtime" "$folder/elsewhere" "$folder/shots"; fi
  touch "$folder/mark"
  local first=(HOME="$home") again
  case "$spelling" in
    plain) again=(HOME="$home") ;;
    double-slash) again=(HOME="${home//\//\/\/}") ;;
    trailing-slash) again=(HOME="$home/") ;;
    symlink)
      ln -s home "$folder/link"
      again=(HOME="$folder/link")
      ;;
    moved-data)
      first+=(XDG_DATA_HOME="$folder/elsewhere/data")
      again=("${first[@]}")
      ;;
    copied) again=(HOME="$folder/copy") ;;
  esac
  local status_first status_again
  status_first="$(installed_start "$side" "$folder" "$kept" "$folder/home_first.txt" "${first[@]}")"
  if [[ "$spelling" == copied ]]; then cp -a "$home" "$folder/copy"; fi
  status_again="$(installed_start "$side" "$folder" "$kept" "$folder/home_again.txt" "${again[@]}")"
  echo "first start $status_first, second start $status_again" >"$kept/exit"
  keep_left "$home" "$kept/left/home" "$folder/mark"
  keep_left "$folder/copy" "$kept/left/copy" "$folder/mark"
  keep_left "$folder/elsewhere" "$kept/left/elsewhere" "$folder/mark"
  keep_left "$folder/shots" "$kept/left/shots" "$folder/mark"
}

# await_file FILE PID: true once FILE is there, false when the process
# ended first or a minute went by.
await_file() {
  local tick
  for ((tick = 0; tick < 3000; tick++)); do
    if [[ -e "$1" ]]; then return 0; fi
    if ! kill -0 "$2" 2>/dev/null; then return 1; fi
    sleep 0.02
  done
  return 1
}

# layout_road SIDE FOLDER KEPT LAYOUT SCRIPT STEPS: the script run on an X
# server of the road's own; STEPS, "AWAITED:KEYS:WRITTEN" separated by ";":
# once the run wrote AWAITED, the layout is set (as a person switches it
# while the program runs) and xdotool sends KEYS, then WRITTEN is made for
# the script to go on.
layout_road() {
  local side="$1" folder="$2" kept="$3" layout="$4" script="$5" steps="$6"
  mkdir -p "$folder"
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >"$folder/display" 2>"$folder/xvfb.log" &
  echo $! >"$folder/xvfb.pid"
  local tick display=""
  for ((tick = 0; tick < 300; tick++)); do
    sleep 0.1
    display="$(sed -n 's/^\([0-9]\+\)$/:\1/p' "$folder/display")"
    if [[ -n "$display" ]]; then break; fi
  done
  if [[ -z "$display" ]]; then
    echo "no X server started" >"$kept/exit"
    return
  fi
  program_road "$side" "$folder" "$kept" "$script" "" "$display" &
  local run=$! step awaited keys written
  IFS=';' read -r -a step_list <<<"$steps"
  for step in "${step_list[@]}"; do
    IFS=":" read -r awaited keys written <<<"$step"
    if ! await_file "$folder/program/$awaited" "$run"; then break; fi
    setxkbmap -display "$display" "$layout"
    # shellcheck disable=SC2086 # the keys are xdotool's words
    DISPLAY="$display" xdotool $keys
    touch "$folder/program/$written"
  done
  wait "$run" || true
  kill "$(cat "$folder/xvfb.pid")" 2>/dev/null || true
  wait "$(cat "$folder/xvfb.pid")" 2>/dev/null || true
  rm -f "$folder/xvfb.pid"
}

# run_road SIDE "NAME|KIND|ARGUMENTS...": the road on that side.
run_road() {
  local side="$1" fields
  IFS='|' read -r -a fields <<<"$2"
  local name="${fields[0]}" kind="${fields[1]}"
  local folder="$work/$side/$name" kept="$out/$side/$name"
  mkdir -p "$folder" "$kept/left"
  # A run that breaks off says so, and differs from one that ended.
  echo "the road's run broke off" >"$kept/exit"
  case "$kind" in
    program) program_road "$side" "$folder" "$kept" "${fields[2]}" "${fields[3]:-}" ;;
    installed) home_road "$side" "$folder" "$kept" "${fields[2]}" ;;
    x) layout_road "$side" "$folder" "$kept" "${fields[2]}" "${fields[3]}" "${fields[4]}" ;;
  esac
  chmod -R u+w "$folder" 2>/dev/null || true
  rm -rf "$folder"
}
