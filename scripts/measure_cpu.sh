#!/usr/bin/env bash
# measure_cpu.sh [SECONDS]: what the game costs the machine at rest and in
# play, beside its peer lbreakout2, on one X server in one run. Each program
# runs alone on a private Xvfb through SDL's x11 driver (sound to the dummy
# driver), the pointer over its window so that it has the focus, and is
# measured for SECONDS (default 30) from the processor time its threads
# took (/proc/<pid>/stat, user and system) over the wall time:
#   - menu: the main menu left alone after start-up;
#   - play: ours played by the autopilot following the ball (a paced run:
#     the fake clock's step a pass, passes one step apart on the system's
#     clock, as a player's game runs); lbreakout2's first level, its paddle
#     swept across by xdotool and a ball on the paddle launched every two
#     seconds.
# First, each program is started a few times and the time from its launch
# to its first picture on the screen taken (scripts/x_watch.py).
# Prints for each the CPU % of one core of the whole process and of its
# main thread, the main thread's wakeups (voluntary context switches) a
# second, the X server's CPU % over the same time and the pixels a second
# the program drew into its window there (scripts/x_watch.py), and the
# sums of program and server for both. The screen is VP_SCREEN (default
# 1024x768; ours covers it full screen, the peer keeps its window). Uses the
# release program folder (build/release/game, or build/$VP_BUILD/game, as
# scripts/autopilot.sh). The machine's other load shows in the figures:
# measure on a quiet machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
# Start-up to a settled main menu; the peer starts in a second or two.
settle="${VP_SETTLE_SECONDS:-15}"
peer=/usr/games/lbreakout2
build_dir="$root/build/${VP_BUILD:-release}"
for tool in Xvfb xdotool "$peer"; do
  if ! command -v "$tool" >/dev/null; then
    echo "measure_cpu.sh: $tool is missing (scripts/install_dependencies.sh installs it)" >&2
    exit 2
  fi
done
if [[ ! -x "$build_dir/game/vantrell" || ! -x "$build_dir/vp_content" ]]; then
  echo "measure_cpu.sh: build the program and the content generator in $build_dir first" >&2
  exit 2
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=":$((300 + $$ % 500))"
while [[ -e "/tmp/.X11-unix/X${display#:}" || -e "/tmp/.X${display#:}-lock" ]]; do
  display=":$((${display#:} + 1))"
done
# No reset when the last client leaves: a program started just then could
# not connect while the server starts over.
Xvfb "$display" -screen 0 "${VP_SCREEN:-1024x768}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
pids+=("$server")
for _ in $(seq 100); do
  [[ -e "/tmp/.X11-unix/X${display#:}" ]] && break
  sleep 0.1
done
export DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

"$build_dir/vp_content" "$work/game" >/dev/null
cp "$build_dir/game/vantrell" "$work/game/vantrell"

# CPU % of one core of a process and of its main thread alone, and the
# main thread's wakeups a second, over the given seconds: from the ticks
# (fields 14 and 15 of /proc/<pid>/stat, the whole process; of
# /proc/<pid>/task/<pid>/stat, its main thread) and the voluntary context
# switches. What the process takes beyond its main thread is its helpers':
# sound.
measure() {
  local pid="$1" span="$2"
  local ticks0 ticks1 main0 main1 switches0 switches1 server0 server1 window drawn
  if [[ ! -e "/proc/$pid/stat" ]]; then
    echo "measure_cpu.sh: the program ended before it was measured" >&2
    exit 1
  fi
  window="$(window_of "$pid")"
  python3 "$root/scripts/x_watch.py" pixels "$span" "${window:-0}" >"$work/drawn.txt" &
  drawn=$!
  ticks0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  main0=$(awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat")
  switches0=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$pid/status")
  server0=$(awk '{print $14 + $15}' "/proc/$server/stat")
  sleep "$span"
  ticks1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  main1=$(awk '{print $14 + $15}' "/proc/$pid/task/$pid/stat")
  switches1=$(awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$pid/task/$pid/status")
  server1=$(awk '{print $14 + $15}' "/proc/$server/stat")
  wait "$drawn" || true
  awk -v t="$((ticks1 - ticks0))" -v m="$((main1 - main0))" -v hz="$(getconf CLK_TCK)" -v s="$span" \
    -v w="$((switches1 - switches0))" -v x="$((server1 - server0))" -v p="$(cut -d' ' -f1 "$work/drawn.txt")" \
    'BEGIN {printf "%.1f %.1f %.0f %.1f %.0f\n", 100 * t / hz / s, 100 * m / hz / s, w / s, 100 * x / hz / s, p}'
}

# Starts a program in the background in a folder; its pid in $started.
start() {
  local folder="$1"
  shift
  (cd "$folder" && exec env "$@" >output.log 2>&1) &
  started=$!
  pids+=("$started")
}

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# The window of a process, once it has one.
window_of() {
  local window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 || true)"
    [[ -n "$window" ]] && break
    sleep 0.2
  done
  echo "$window"
}

point_at() {
  local window
  window="$(window_of "$1")"
  if [[ -n "$window" ]]; then xdotool mousemove --window "$window" "$2" "$3"; fi
}

fresh_game_folder() {
  local folder="$work/$1"
  cp -a "$work/game" "$folder"
  mkdir -p "$folder/.runtime" "$folder/.config"
  echo "$folder"
}

game_env() {
  echo "XDG_RUNTIME_DIR=$1/.runtime XDG_CONFIG_HOME=$1/.config VP_NO_MESSAGE_BOXES=1"
}

# The median of the seconds from launch to the first picture on the screen
# (not black) over VP_FIRST_PICTURE_RUNS starts (default 5), each
# program in its folder with its environment.
first_picture() {
  local folder="$1"
  shift
  local times=()
  for _ in $(seq "${VP_FIRST_PICTURE_RUNS:-5}"); do
    times+=("$(cd "$folder" && env "$@" python3 "$root/scripts/x_watch.py" first-picture -- "${command[@]}")")
  done
  printf "%s\n" "${times[@]}" | sort -n | awk '{t[NR] = $1} END {print t[int((NR + 1) / 2)]}'
}

results=()

# The first picture, each program started anew until it shows one.
folder="$(fresh_game_folder first)"
command=(./vantrell)
# shellcheck disable=SC2046
ours_first="$(first_picture "$folder" $(game_env "$folder"))"
mkdir -p "$work/peer"
command=("$peer")
peer_first="$(first_picture "$work/peer" HOME="$work/peer")"

# Ours at the menu, on the system's clock.
folder="$(fresh_game_folder menu)"
# shellcheck disable=SC2046
start "$folder" $(game_env "$folder") ./vantrell
game="$started"
sleep "$settle"
point_at "$game" 400 300
sleep 1
results+=("vantrell menu $(measure "$game" "$seconds")")
stop "$game"

# The peer at its menu, its settings in a home of its own.
start "$work/peer" HOME="$work/peer" "$peer"
lbreakout="$started"
sleep 5
point_at "$lbreakout" 560 460
sleep 1
results+=("lbreakout2 menu $(measure "$lbreakout" "$seconds")")

# The peer in play: "Local Game", "Start Original Set", the level's title
# left to pass, the ball launched.
window="$(window_of "$lbreakout")"
xdotool mousemove --window "$window" 136 270 click 1
sleep 1
xdotool mousemove --window "$window" 136 279 click 1
sleep 8
(
  x=40
  step=20
  while true; do
    for _ in $(seq 20); do
      xdotool mousemove --window "$window" "$x" 440
      x=$((x + step))
      if ((x > 420 || x < 40)); then step=$((-step)); fi
      sleep 0.1
    done
    # Held a moment: the peer reads the button's state, not its events.
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
  done
) &
player=$!
pids+=("$player")
sleep 1
results+=("lbreakout2 play $(measure "$lbreakout" "$seconds")")
stop "$player"
stop "$lbreakout"

# Ours in play: the autopilot follows the ball until the measure ends.
passes=$(((seconds + settle) * 60 * 2))
cat >"$work/play.txt" <<EOF
wait-until state 1 3600
wait 30
click-window "Play Game"
wait-until window "Select Player" 600
wait 5
click-window "Anonymous Guest"
wait-until window "New Game Options" 600
wait 5
click-window "1"
wait-until state 0 600
tutorials dismiss
follow-ball on
wait 120
screenshot "playing.tga"
wait $passes
quit
EOF
folder="$(fresh_game_folder play)"
# shellcheck disable=SC2046
start "$folder" $(game_env "$folder") VP_FAKE_CLOCK=1 VP_PACED=1 VP_AUTOPILOT="$work/play.txt" ./vantrell
game="$started"
point_at "$game" 400 300
for _ in $(seq 600); do
  [[ -e "$folder/playing.tga" ]] && break
  sleep 0.1
done
if [[ ! -e "$folder/playing.tga" ]]; then
  echo "measure_cpu.sh: the scripted game did not reach play" >&2
  exit 1
fi
results+=("vantrell play $(measure "$game" "$seconds")")
stop "$game"

echo "screen ${VP_SCREEN:-1024x768}"
echo "first picture after launch (median): vantrell $ours_first s, lbreakout2 $peer_first s"
printf "%-11s %-5s %7s %12s %11s %10s %13s\n" program scene "CPU %" "main thread" "wakeups/s" "X CPU %" "X pixels/s"
for line in "${results[@]}"; do
  # shellcheck disable=SC2086
  printf "%-11s %-5s %7s %12s %11s %10s %13s\n" $line
done
for scene in menu play; do
  ours="$(printf "%s\n" "${results[@]}" | awk -v s="$scene" '$1 == "vantrell" && $2 == s {print $3 + $6}')"
  theirs="$(printf "%s\n" "${results[@]}" | awk -v s="$scene" '$1 == "lbreakout2" && $2 == s {print $3 + $6}')"
  awk -v s="$scene" -v o="$ours" -v t="$theirs" \
    'BEGIN {printf "%s, program + X server: vantrell %.1f %%, lbreakout2 %.1f %%\n", s, o, t}'
done
