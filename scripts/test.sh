#!/usr/bin/env bash
# Builds Pelgor with its tests (installing what is missing) and runs every
# test. With --sanitize, builds and runs them under AddressSanitizer and
# UndefinedBehaviorSanitizer instead.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=test
if [ "${1:-}" = "--sanitize" ]; then
    preset=sanitize
fi

bash scripts/install-packages.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
