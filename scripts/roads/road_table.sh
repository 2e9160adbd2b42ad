# shellcheck shell=bash
# shellcheck disable=SC2154 # root, work, out, only and the builds are compare_roads.sh's
# Sourced by compare_roads.sh. road_table prints the roads, one a line:
# "NAME|program|SCRIPT|FILES", "NAME|installed|SPELLING" or
# "NAME|x|LAYOUT|SCRIPT|STEPS" (road_runs.sh says what each runs).
# $before_build and $after_build are the two builds; the fixtures' roads
# are looked into only where their names match --only ($only).

road_scripts="$root/scripts/roads"

# The folders of the roads the tests kept (scripts/autopilot.sh keeps each
# run's script and the files it started over where VP_KEEP_ROAD says, and
# the tests say <build>/test-out/roads/<test>): AFTER's, and those only
# BEFORE's last test run kept.
roads_kept_by_tests() {
  local build road
  for build in "$after_build" "$before_build"; do
    for road in "$build"/test-out/roads/*/; do
      road="${road%/}"
      if [[ -f "$road/script.txt" ]]; then echo "${road##*/}|$road/"; fi
    done
  done | sort -t '|' -k1,1 -u -s
}

# Whether the script waits for a test to act: for a file that no program
# writes, a bare word a test leaves once it did its part ("tapped",
# "freed"), not a file the program saves (those have an extension or a
# folder), nor "captured", which the comparison leaves as the headless
# autopilot does. Such a script cannot be played alone: it waits out its
# time.
waits_for_a_test() {
  local awaited
  while IFS= read -r awaited; do
    if [[ "$awaited" != captured && "$awaited" != *[./]* ]]; then return 0; fi
  done < <(sed -n 's/^[[:space:]]*wait-until[[:space:]]\+file[[:space:]]*"\([^"]*\)".*/\1/p' "$1")
  return 1
}

road_table() {
  local script name road kept
  kept="$(roads_kept_by_tests)"
  if [[ -z "$kept" ]]; then
    echo "compare_roads.sh: no build holds the roads its tests ran (test-out/roads/): run the" \
      "end-to-end tests of either first (ctest -L e2e) to compare those too" >&2
  fi
  # A script a test ran is played as the test played it, over its files,
  # and not a second time alone.
  local -A tested=()
  while IFS='|' read -r name road; do
    if [[ -n "$name" ]]; then
      echo "test/$name|program|${road}script.txt|$([[ -d "${road}files" ]] && echo "${road}files")"
      tested["$(cksum <"${road}script.txt")"]=1
    fi
  done <<<"$kept"
  # The x11 scripts wait for a test's keys on a real X server.
  for script in "$root"/tests/fixtures/autopilot/*.txt; do
    name="${script##*/}"
    name="${name%.txt}"
    if [[ "fixture/$name" =~ $only && "$name" != *_x11 && -z "${tested["$(cksum <"$script")"]:-}" ]] && ! waits_for_a_test "$script"; then
      echo "fixture/$name|program|$script|"
    fi
  done
  echo "click/front-end-windows|program|$road_scripts/front_end_windows.txt|"
  for name in plain double-slash trailing-slash symlink copied moved-data; do
    echo "home/$name|installed|$name"
  done
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v setxkbmap >/dev/null; then
    echo "compare_roads.sh: the keyboard layouts' roads are left out: they need Xvfb, xdotool and setxkbmap" \
      "(scripts/install_dependencies.sh installs them)" >&2
    return
  fi
  # Keys go by X key code, the place on the keyboard, so that the layout
  # alone decides what they type: 108 the right Alt (AltGr), 10 to 19 the
  # row of digits, 24 "Q", 26 "E", 38 "A", 47 and 48 the two keys right of
  # "L", 51 the one left of Enter, 61 the one left of the right Shift. The
  # signs: "@" is AltGr+Q and "#" its own key on a German keyboard, "!"
  # its own key and "@" AltGr+0 on a French one.
  echo "layout/es-name|x|es|$road_scripts/layout_name.txt|open.txt:key End keydown 108 key 11 key 26 keyup 108 key 48 key 38:typed"
  echo "layout/de-name|x|de|$road_scripts/layout_name.txt|open.txt:key End keydown 108 key 24 key 16 keyup 108:typed"
  echo "layout/es-shoot|x|es|$road_scripts/layout_shoot.txt|open.txt:key 47:pressed"
  echo "layout/de-signs|x|de|$road_scripts/layout_signs.txt|shoot.txt:keydown 108 key 24 keyup 108:shoot-pressed;timeout.txt:key 51:timeout-pressed"
  echo "layout/fr-signs|x|fr|$road_scripts/layout_signs.txt|shoot.txt:key 61:shoot-pressed;timeout.txt:keydown 108 key 19 keyup 108:timeout-pressed"
}
