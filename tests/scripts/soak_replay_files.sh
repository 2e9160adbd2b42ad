#!/usr/bin/env bash
# soak_replay_files.sh: scripts/soak.sh over a program whose first run saves
# a round into the game's data, as the editor does, and a player's record,
# and whose second run fails: the failed run's files, what its replay starts
# from, hold both, so that the replay meets the round the failure met.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=soak_over.sh
source "$root/tests/scripts/soak_over.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/build/game/Data/Resources/Rounds"
cat >"$work/program" <<'PROGRAM'
#!/bin/sh
if [ ! -e "Data/Resources/Rounds/Edited Round" ]; then
  echo "bricks" >"Data/Resources/Rounds/Edited Round"
  echo "scores" >"Records.dat"
  exit 0
fi
exit 3
PROGRAM
soak_over "$work/program" 4
failed=0
[[ $status == 1 ]] || { echo "FAILED: soak.sh exited with $status, not 1"; failed=1; }
if ! grep -q -E "^soak.sh: seed 8 after [0-9]+ s: exit status 3$" <<<"$report"; then
  echo "FAILED: the second run's failure is not reported"
  failed=1
fi
for file in "Data/Resources/Rounds/Edited Round" "Records.dat"; do
  if [[ ! -f "$work/out/seed-8.files/$file" ]]; then
    echo "FAILED: the failed run's files lack \"$file\""
    failed=1
  fi
done
exit "$failed"
