#!/usr/bin/env bash
# package.sh [BUILD [OUTPUT]]: makes the Debian package of the game,
# vantrell-pellucine_<version>_<architecture>.deb, in OUTPUT (default: the
# build folder's "package/") and prints its path. Without BUILD it builds
# build/release and generates its data first, as scripts/install.sh does;
# a BUILD named (build/NAME, or a folder holding a slash) is packaged as it
# stands, with no build step: its data generated in BUILD/game, or in the
# folder VP_INSTALL_GAME_FOLDER names. The package holds what
# "cmake --install" lays out under /usr (cmake/Package.cmake); install it
# with "dpkg -i", remove it with "dpkg -r" or "dpkg -P".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=build_folder.sh
source "$root/scripts/build_folder.sh"
if (($# == 0)); then
  "$root/scripts/build_release.sh"
  build="$root/build/release"
else
  build="$(build_folder "$1")"
fi
output="${2:-$build/package}"
mkdir -p "$output"
cpack --config "$build/CPackConfig.cmake" -B "$output" >"$output/cpack.log" 2>&1 || {
  cat "$output/cpack.log" >&2
  exit 1
}
# CPack's staging folder is no part of what it makes.
rm -rf "$output/_CPack_Packages"
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$output/cpack.log"
