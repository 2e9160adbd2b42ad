# Sourced by the soak script's tests. soak_over PROGRAM SECONDS: runs
# scripts/soak.sh for SECONDS from the seed 7 over a build folder in $work
# whose program is PROGRAM and whose content generator makes nothing;
# sets report (what it printed, printed too) and status (its exit status).
soak_over() {
  mkdir -p "$work/build/game"
  cp "$1" "$work/build/game/vantrell"
  printf '#!/bin/sh\n' >"$work/build/vp_content"
  chmod +x "$work/build/game/vantrell" "$work/build/vp_content"
  status=0
  report="$(VP_BUILD="$work/build" VP_SOAK_OUT="$work/out" "$root/scripts/soak.sh" "$2" 7)" || status=$?
  echo "$report"
}
