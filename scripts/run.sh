#!/usr/bin/env bash
# Builds Pelgor (installing what is missing) and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-packages.sh
cmake --preset release
cmake --build --preset release

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: starting Pelgor on a virtual screen (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1600x900x24" build/release/src/app/pelgor
fi
exec build/release/src/app/pelgor
