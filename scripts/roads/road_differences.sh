# shellcheck shell=bash
# shellcheck disable=SC2154 # root, work, out and the builds are compare_roads.sh's
# Sourced by compare_roads.sh. compare_road NAME prints every difference
# between what the road left on the two sides ($out/before/NAME and
# $out/after/NAME), a line each that starts with the road's name, and
# below it, indented, what differs: a picture's pixels and the picture of
# both it wrote, a text file's lines, another file's first bytes that
# differ, the program's last words where it ended otherwise.

is_picture() {
  [[ "${1,,}" == *.tga ]]
}

# first_bytes_that_differ BEFORE AFTER: the sizes, and the sixteen bytes
# around the first that differs on each side.
first_bytes_that_differ() {
  local at
  at="$(cmp "$1" "$2" 2>/dev/null | sed -n 's/.* byte \([0-9]*\),.*/\1/p')"
  echo "    $(stat -c %s "$1") bytes before, $(stat -c %s "$2") after; first difference at byte ${at:-the end of one}"
  if [[ -n "$at" ]]; then
    local from=$(((at - 1) / 16 * 16))
    echo "    before: $(od -A d -t x1 -j "$from" -N 16 "$1" | head -1)"
    echo "    after:  $(od -A d -t x1 -j "$from" -N 16 "$2" | head -1)"
  fi
}

# normalized_text FILE SIDE: the text with what differs between any two
# runs masked: the folder the side runs in (the program records where it
# is installed, and each side runs from a folder of its own), and the
# calendar times the records keep of when a game started and ended (the
# fake clock paces the game, not the calendar).
normalized_text() {
  sed -e "s|$work/$2/|<run folder>/|g" -e 's/\(Start\|End\) Time=[0-9]*/\1 Time=<when>/g' "$1"
}

compare_road() {
  local name="$1" before="$out/before/$1" after="$out/after/$1" ended_before ended_after
  ended_before="$(<"$before/exit")"
  ended_after="$(<"$after/exit")"
  if [[ "$ended_before" != "$ended_after" ]]; then
    echo "$name: the program ended with $ended_before before, $ended_after after"
    echo "    before: $(grep -v '^[[:space:]]*$' "$before/stderr" 2>/dev/null | tail -2 | paste -sd '|' -)"
    echo "    after:  $(grep -v '^[[:space:]]*$' "$after/stderr" 2>/dev/null | tail -2 | paste -sd '|' -)"
  fi
  local file
  while IFS= read -r -d '' file; do
    local b="$before/left/$file" a="$after/left/$file"
    if [[ ! -f "$a" ]]; then
      echo "$name: \"$file\" was left before, not after"
    elif [[ ! -f "$b" ]]; then
      echo "$name: \"$file\" was left after, not before"
    elif ! cmp -s "$b" "$a"; then
      if ! is_picture "$file" && grep -Iq . "$b" && grep -Iq . "$a"; then
        if ! cmp -s <(normalized_text "$b" before) <(normalized_text "$a" after); then
          echo "$name: the text \"$file\" differs"
          diff -u <(normalized_text "$b" before) <(normalized_text "$a" after) | tail -n +3 | grep '^[-+]' |
            head -12 | sed 's/^/    /' || true
        fi
      elif is_picture "$file"; then
        local pair="$out/differences/$name/$file.png"
        mkdir -p "$(dirname "$pair")"
        echo "$name: the picture \"$file\" differs"
        echo "    $(python3 "$root/scripts/roads/picture_pair.py" "$b" "$a" "$pair" | paste -sd ' ' -)"
        if [[ -f "$pair" ]]; then echo "    before, after and where they differ: $pair"; fi
      else
        echo "$name: the file \"$file\" differs"
        first_bytes_that_differ "$b" "$a"
      fi
    fi
  done < <({ (cd "$before/left" 2>/dev/null && find . -type f -printf '%P\0'); (cd "$after/left" 2>/dev/null &&
    find . -type f -printf '%P\0'); } | sort -z -u)
}
