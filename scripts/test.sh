#!/usr/bin/env bash
# Builds Pelgor with its tests (installing what is missing) and runs every
# test: a short run of each fuzz target (about a minute in all), then the
# test programs. A source that clang-format would change fails it first. With --sanitize, builds and runs the test programs under
# AddressSanitizer and UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=test
if [ "${1:-}" = "--sanitize" ]; then
    preset=sanitize
fi

bash scripts/install-packages.sh
bash scripts/check-format.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
if [ "$preset" = test ]; then
    PELGOR_FUZZ_BUILD="$PWD/build/fuzz" sh fuzz/short_run.sh
fi
ctest --preset "$preset"
