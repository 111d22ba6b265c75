#!/usr/bin/env bash
# Builds everything and runs every test: the native core under ASan and UBSan, the ThreadSanitizer build,
# the fuzzers, and Zelo.exe with the virtual card and the Windows tests under Wine.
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
[ $status -eq 0 ] && echo "All tests passed." || echo "Some tests FAILED." >&2
exit $status
