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
for preset in native tsan fuzz win32; do
  echo "=== $preset ==="
  if cmake --preset "$preset" >"build-$preset.configure.log" 2>&1 || { cat "build-$preset.configure.log"; false; }; then
    rm -f "build-$preset.configure.log"
    if cmake --build --preset "$preset" -j "$jobs"; then
      ctest --preset "$preset" || status=1
    else
      status=1
    fi
  else
    status=1
  fi
done
# The second compiler: the program alone, warnings as errors; its tests are the win32 preset's.
echo "=== win32-clang ==="
if cmake --preset win32-clang >build-win32-clang.configure.log 2>&1 || { cat build-win32-clang.configure.log; false; }; then
  rm -f build-win32-clang.configure.log
  cmake --build --preset win32-clang -j "$jobs" || status=1
else
  status=1
fi
[ $status -eq 0 ] && echo "All tests passed." || echo "Some tests FAILED." >&2
exit $status
