#!/usr/bin/env bash
# soak_crash_stack.sh COMPILER: scripts/soak.sh over a program that dies of
# a bad pointer with no sanitizer to tell where: the soak's report names the
# function it died in, from the stack of its core, and keeps every thread's
# stack in the run's standard error. Skipped (77) where the kernel sends
# cores elsewhere than the crashed program's folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=soak_over.sh
source "$root/tests/scripts/soak_over.sh"
compiler="$1"
if [[ "$(cat /proc/sys/kernel/core_pattern)" == *[/\|]* ]]; then
  echo "cores go to $(cat /proc/sys/kernel/core_pattern), not to the program's folder"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/crash.cpp" <<'PROGRAM'
__attribute__((noinline)) void WriteThroughNull(int* volatile target)
{
    *target = 1;
}
int main()
{
    WriteThroughNull(nullptr);
}
PROGRAM
"$compiler" -g -O0 -o "$work/crash" "$work/crash.cpp"
soak_over "$work/crash" 3
failed=0
expect() {
  if ! grep -q -E "$2" <<<"$1"; then
    echo "FAILED: no line matching '$2'"
    failed=1
  fi
}
[[ $status == 1 ]] || { echo "FAILED: soak.sh exited with $status, not 1"; failed=1; }
expect "$report" "^soak.sh: seed 7 after [0-9]+ s: crash: signal 11$"
expect "$report" "^  at WriteThroughNull .*crash.cpp:3<main .*crash.cpp:7$"
expect "$(cat "$work/out/seed-7.stderr")" "^Thread 1 .*"
expect "$(cat "$work/out/seed-7.stderr")" "^#0 .*WriteThroughNull \(target=0x0\) at .*crash.cpp:3$"
exit "$failed"
