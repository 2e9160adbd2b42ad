#!/usr/bin/env bash
# Installs what is missing, builds the game, generates its starter content
# into its program folder in the build tree (build/release/game/) and
# starts it there. Arguments go to the program ("/exit" starts it, loads
# its resources and ends with 0).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build_release.sh"
exec "$root/build/release/game/vantrell" "$@"
