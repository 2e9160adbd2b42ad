#!/usr/bin/env bash
# build.sh NAME [cmake options...]: configures and builds build/NAME (a
# NAME holding a slash is the build folder itself, wherever it is) with
# VP_JOBS compilers at once (default: one per core); VP_BUILD_TARGET names
# the one target to build instead of all.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=build_folder.sh
source "$root/scripts/build_folder.sh"
name="$1"; shift
build_dir="$(build_folder "$name")"
cmake -S "$root" -B "$build_dir" -G Ninja "$@" >/dev/null
cmake --build "$build_dir" --parallel "${VP_JOBS:-$(nproc)}" ${VP_BUILD_TARGET:+--target "$VP_BUILD_TARGET"}
