#!/usr/bin/env bash
# compare_roads_finds_differences.sh: scripts/compare_roads.sh over two
# builds whose programs are small stand-ins (each picture a script asks for
# is two pixels, and it saves a record): one build against itself shows no
# difference, though every run records the folder it ran in and the
# calendar time; against a build whose program draws one pixel otherwise
# and saves another record, both differences are listed with their road,
# the picture's with a picture of both.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# make_build FOLDER PIXEL RECORD: a build whose program writes each
# screenshot the script names as a TGA of a black pixel and a pixel of the
# colour PIXEL (three bytes, blue first, as printf escapes), and the line
# RECORD into "Records.dat" in its current folder and in its home.
make_build() {
  mkdir -p "$1/game"
  # shellcheck disable=SC2016 # the generator's own argument
  printf '#!/bin/sh\nmkdir -p "$1/Data"\n' >"$1/vp_content"
  cat >"$1/game/vantrell" <<PROGRAM
#!/bin/bash
sed -n 's/^screenshot "\\(.*\\)"\$/\\1/p' "\$VP_AUTOPILOT" | while read -r shot; do
  printf '\\0\\0\\2\\0\\0\\0\\0\\0\\0\\0\\0\\0\\2\\0\\1\\0\\30\\40\\0\\0\\0$2' >"\$shot"
done
for folder in . "\$HOME"; do
  printf '%s\\nInstallPath=%s\\nStart Time=%s\\n' "$3" "\$PWD" "\$RANDOM\$\$" >"\$folder/Records.dat"
done
PROGRAM
  chmod 755 "$1/vp_content" "$1/game/vantrell"
}
make_build "$work/before" '\377\0\0' "Best=10"
make_build "$work/after" '\0\0\377' "Best=12"

roads='^(fixture/menu_shot|home/plain)$'
failed=0
status=0
same="$("$root/scripts/compare_roads.sh" --only "$roads" --out "$work/same" "$work/before" "$work/before" 2>&1)" ||
  status=$?
if [[ $status != 0 ]] || ! grep -q "^compare_roads.sh: 2 roads on .*: no difference$" <<<"$same"; then
  echo "FAILED: one build against itself ended with $status and said:"
  echo "$same"
  failed=1
fi

status=0
planted="$("$root/scripts/compare_roads.sh" --only "$roads" --out "$work/planted" "$work/before" "$work/after" 2>&1)" ||
  status=$?
expected=(
  'fixture/menu_shot: the picture "program/Menu Shot.tga" differs'
  '    1 pixels differ in (1,0)-(1,0)'
  "    before, after and where they differ: $work/planted/differences/fixture/menu_shot/program/Menu Shot.tga.png"
  'fixture/menu_shot: the text "program/Records.dat" differs'
  '    -Best=10'
  '    +Best=12'
  'home/plain: the picture "shots/Again Players.tga" differs'
  'home/plain: the text "home/Records.dat" differs'
)
for line in "${expected[@]}"; do
  if ! grep -q -x -F -- "$line" <<<"$planted"; then
    echo "FAILED: the planted differences are listed without the line \"$line\""
    failed=1
  fi
done
if [[ $status != 1 ]] || ! grep -q "differences (list in $work/planted/differences.txt)$" <<<"$planted"; then
  echo "FAILED: the planted differences ended with $status, not 1, or without their count"
  failed=1
fi
if grep -q "InstallPath\|Start Time" <<<"$planted"; then
  echo "FAILED: the run's folder or the calendar time is listed as a difference"
  failed=1
fi
# The picture of both: the two pictures and where they differ, side by side.
pair="$work/planted/differences/fixture/menu_shot/program/Menu Shot.tga.png"
if [[ "$(head -c 8 "$pair" 2>/dev/null | od -A n -t x1 | tr -d ' ')" != 89504e470d0a1a0a ]]; then
  echo "FAILED: no PNG picture of both at $pair"
  failed=1
elif [[ "$(od -A n -t u1 -j 16 -N 8 "$pair" | tr -s ' ')" != " 0 0 0 22 0 0 0 1" ]]; then
  echo "FAILED: the picture of both is not three pictures of 2 x 1 with 8 pixels between them"
  failed=1
fi
if ((failed)); then echo "$planted"; fi
exit "$failed"
