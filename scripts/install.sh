#!/usr/bin/env bash
# install.sh [PREFIX]: installs what is missing, builds the game (in
# build/release, as scripts/run.sh does), generates its data and installs it
# under PREFIX (default /usr/local): the program in PREFIX/games, stripped,
# the data in PREFIX/share/games/vantrell-pellucine, with a desktop entry,
# icons, AppStream metainfo, a man page and PREFIX/share/doc/
# vantrell-pellucine. The debug information stays in build/release/debug.
# Uninstall by removing the files listed in build/release/install_manifest.txt.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${1:-/usr/local}"
"$root/scripts/build_release.sh"
cmake --install "$root/build/release" --prefix "$prefix"
