#!/usr/bin/env bash
# install.sh [PREFIX]: installs what is missing, builds the game (in
# build/release, as scripts/run.sh does), generates its data and installs it
# under PREFIX (default /usr/local): the program in PREFIX/games, the data
# in PREFIX/share/games/vantrell-pellucine, with a desktop entry, icons,
# AppStream metainfo and a man page. Uninstall by removing the files listed
# in build/release/install_manifest.txt.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
prefix="${1:-/usr/local}"
"$root/scripts/install_dependencies.sh"
"$root/scripts/build.sh" release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF
"$root/build/release/vp_content" "$root/build/release/game" >/dev/null
cmake --install "$root/build/release" --prefix "$prefix"
