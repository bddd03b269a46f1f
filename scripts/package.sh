#!/usr/bin/env bash
# Builds the Debian package of Pelgor from the release build (installing
# what is missing) and prints its path. With --check, then checks the
# package (scripts/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
    --check) check=true ;;
    "") ;;
    *)
        echo "Использование: bash scripts/package.sh [--check]" >&2
        exit 64
        ;;
esac

bash scripts/install-packages.sh packaging
cmake --preset release
cmake --build --preset release
rm -f build/package/pelgor_*.deb
cpack --config build/release/CPackConfig.cmake -B build/package >/dev/null
package=$(ls build/package/pelgor_*.deb)
echo "$package"

if $check; then
    bash scripts/check-package.sh "$package"
fi
