# Sourced by the benchmark scripts: builds pelgor-cli as a Release build in
# the build directory given (default build-release; with the window's
# library when the second argument is ON, and so the drawing program that
# pelgor-cli hands `sketch` and `pdf` over to), sets $cli to it, and
# $work to a scratch folder removed on exit; measure_cli times one run.
build=${1:-build-release}
with_app=${2:-OFF}
if [ ! -x "$build/src/cli/pelgor-cli" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DPELGOR_BUILD_APP="$with_app" -DPELGOR_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target pelgor-cli >/dev/null
cli="$build/src/cli/pelgor-cli"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs pelgor-cli with the arguments given under /usr/bin/time -v, its output
# dropped, and sets $wall, $user, $system (seconds) and $peak (kB). A failed
# command stops the benchmark with its messages.
measure_cli() {
    /usr/bin/time -v "$cli" "$@" >/dev/null 2>"$work/time.txt" || {
        cat "$work/time.txt"
        exit 1
    }
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
    user=$(sed -n 's/.*User time (seconds): //p' "$work/time.txt")
    system=$(sed -n 's/.*System time (seconds): //p' "$work/time.txt")
    peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
}

# The table of a benchmark: `table_head TITLE` prints the column titles,
# `timed LABEL ARGS...` runs `pelgor-cli ARGS...` once and prints its row.
# The label column is $label_width wide (default 48).
table_head() {
    printf '%-*s %9s %7s %7s %6s\n' "${label_width:-48}" "$1" "wall" "user s" "sys s" "MB"
}

timed() {
    local label=$1
    shift
    measure_cli "$@"
    printf '%-*s %9s %7s %7s %6d\n' "${label_width:-48}" "$label" "$wall" "$user" "$system" \
        $((peak / 1024))
}
