#!/usr/bin/env bash
# Installs what is missing, builds the game in build/release (optimised,
# with debug information, without tests and benchmarks) and generates its
# data into the program folder there, build/release/game/: what
# scripts/run.sh starts, scripts/install.sh installs and scripts/package.sh
# packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install_dependencies.sh"
"$root/scripts/build.sh" release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVP_BUILD_TESTS=OFF -DVP_BUILD_BENCH=OFF
"$root/build/release/vp_content" "$root/build/release/game" >/dev/null
