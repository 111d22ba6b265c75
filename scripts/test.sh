#!/usr/bin/env bash
# Builds everything and runs every test: the native core under ASan and UBSan, the ThreadSanitizer build,
# the fuzzers, Zelo.exe with the virtual card and the Windows tests under Wine, and Zelo.exe once more
# with clang.
# Installs whatever Debian packages are missing first (as root). Exits non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh || exit 1

jobs=$(nproc 2>/dev/null || echo 2)
status=0

configure() {
  cmake --preset "$1" >"build-$1.configure.log" 2>&1 || { cat "build-$1.configure.log"; return 1; }
  rm -f "build-$1.configure.log"
}

build() { configure "$1" && cmake --build --preset "$1" -j "$jobs"; }

for preset in native tsan; do
  echo "=== $preset ==="
  if build "$preset"; then ctest --preset "$preset" || status=1; else status=1; fi
done

# The fuzzers keep the processor busy for minutes, while the Wine tests mostly wait on the program, the
# tuner and the clock: the fuzzers run beside them at the lowest priority, and their report follows.
echo "=== fuzz (built now, run beside win32) ==="
fuzz_log=build/fuzz/ctest-fuzz.log
fuzz_pid=
if build fuzz; then
  nice -n 19 ctest --preset fuzz >"$fuzz_log" 2>&1 &
  fuzz_pid=$!
else
  status=1
fi

echo "=== win32 ==="
if build win32; then ctest --preset win32 || status=1; else status=1; fi

# The second compiler: the program alone, warnings as errors; its tests are the win32 preset's.
echo "=== win32-clang ==="
build win32-clang || status=1

if [ -n "$fuzz_pid" ]; then
  echo "=== fuzz ==="
  wait "$fuzz_pid" || status=1
  cat "$fuzz_log"
fi
[ $status -eq 0 ] && echo "All tests passed." || echo "Some tests FAILED." >&2
exit $status
