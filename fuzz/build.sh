#!/bin/sh
# Builds the fuzz targets with clang into build-fuzz (or $PELGOR_FUZZ_BUILD).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELGOR_FUZZ_BUILD:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DPELGOR_BUILD_FUZZ=ON -DPELGOR_BUILD_APP=OFF \
    -DPELGOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$build"
