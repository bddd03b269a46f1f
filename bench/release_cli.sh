# Sourced by the benchmark scripts: builds pelgor-cli as a Release build in
# the build directory given (default build-release), sets $cli to it, and
# $work to a scratch folder removed on exit.
build=${1:-build-release}
if [ ! -x "$build/src/cli/pelgor-cli" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPELGOR_BUILD_APP=OFF -DPELGOR_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pelgor-cli >/dev/null
cli="$build/src/cli/pelgor-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
