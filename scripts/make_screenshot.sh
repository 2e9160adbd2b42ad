#!/usr/bin/env bash
# make_screenshot.sh: remakes docs/screenshot.png, the README's picture,
# from a headless scripted game (docs/screenshot/readme_shot.txt) played by
# the release build (scripts/run.sh builds it; VP_BUILD names another),
# shrunk to half size.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$root/scripts/autopilot.sh" "$root/docs/screenshot/readme_shot.txt" --headless)
python3 "$root/docs/screenshot/tga_to_png.py" "$work/Screenshot.TGA" "$root/docs/screenshot.png" 2
echo "docs/screenshot.png remade"
