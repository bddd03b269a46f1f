#!/usr/bin/env bash
# Times the computation as a user's batch run sees it: the whole
# `pelgor-cli compute` process (three rounds of both normalizations and the
# three walks) on a traverse of 1,000, 10,000 and 100,000 stations with a
# 1,000,000-point catalogue whose control points stand at its end, and on
# the test example; peak memory from /usr/bin/time -v.
#
# Usage: bench/compute_bench.sh [BUILD_DIR]        (default: build-release)
#        bench/compute_bench.sh --generate DIR K   (only writes the two files)
# The build directory is configured as a Release build and pelgor-cli built
# in it when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

# A catalogue of 1,000,000 points in single-blank typed lines; the four
# control points of the traverse are its last lines, so every lookup reads
# the whole file.
generate_catalogue() {
awk -v ex="$2" -v ey="$3" -v qx="$4" -v qy="$5" 'BEGIN {
    srand(42);
    n = 1000000;
    printf "%d\r\n", n;
    for (i = 1; i <= n - 4; i++) {
        printf "P%d %.3f %.3f %.3f\r\n", i, 5000000 + rand() * 2000000,
               300000 + rand() * 800000, 100 + rand() * 300;
    }
    printf "pp2222 6000000.000 500000.000 200.000\r\n";
    printf "pp1111 6000100.000 500000.000 210.000\r\n";
    printf "pp5555 %.3f %.3f 220.000\r\n", ex, ey;
    printf "pp4444 %.3f %.3f 230.000\r\n", qx, qy;
}' > "$1/Obcat.txt"
}

# A traverse of K stations that wanders at random from pp1111 (orientation
# pp2222) and closes on pp5555 (orientation pp4444); angles are typed to a
# tenth of a second and distances to the millimetre, which leaves a small
# misclosure. Prints the coordinates of pp5555 and pp4444.
generate_sheet() {
awk -v k="$2" 'function deg(r) { return r * 180 / pi }
function dms(a,   d, m, s) {
    d = int(a); m = int((a - d) * 60); s = ((a - d) * 60 - m) * 60;
    return sprintf("%d %d %.1f", d, m, s);
}
BEGIN {
    pi = atan2(0, -1);
    srand(7);
    x = 6000100; y = 500000; back = 180;  # from pp1111 back to pp2222
    printf "pp2222\r\n";
    for (i = 0; i <= k + 1; i++) {
        dir = (i <= k) ? rand() * 360 : 33.3;  # the last: towards pp4444
        angle = dir - back; if (angle < 0) angle += 360;
        name = (i == 0) ? "pp1111" : (i <= k) ? "T" i : "pp5555";
        printf "%s  %s\r\n", name, dms(angle);
        if (i <= k) {
            s = 50 + rand() * 100;
            printf "  %.3f\r\n", s;
            x += s * cos(dir * pi / 180); y += s * sin(dir * pi / 180);
            back = dir + 180; if (back >= 360) back -= 360;
        }
    }
    printf "pp4444\r\n";
    printf "%.3f %.3f %.3f %.3f\n", x, y, x + 100 * cos(33.3 * pi / 180),
           y + 100 * sin(33.3 * pi / 180) > "/dev/stderr";
}' > "$1/Thdat.txt" 2> "$1/ends.txt"
}

generate() {
    generate_sheet "$1" "$2"
    read -r ex ey qx qy < "$1/ends.txt"
    rm "$1/ends.txt"
    generate_catalogue "$1" "$ex" "$ey" "$qx" "$qy"
}

if [ "${1:-}" = "--generate" ]; then
    generate "$2" "$3"
    exit 0
fi

. bench/release_cli.sh "${1:-build-release}"

# One timed run of `pelgor-cli ARGS...`; prints wall time and peak memory.
table_head "pelgor-cli compute on"
mkdir "$work/example"
"$cli" example "$work/example" --yes >/dev/null 2>&1
timed "test example (7 stations, 7 points)" compute "$work/example"

for k in 1000 10000 100000; do
    mkdir "$work/$k"
    generate "$work/$k" "$k"
    # The first run also brings the typed catalogue into its normal layout;
    # the second is the steady state of a batch that computes again.
    cp "$work/$k/Obcat.txt" "$work/$k/Obcat.typed"
    cp "$work/$k/Thdat.txt" "$work/$k/Thdat.typed"
    timed "$k stations, 1,000,000 points (typed)" compute "$work/$k"
    timed "$k stations, 1,000,000 points (normalized)" compute "$work/$k"
    if [ "$k" = 100000 ]; then
        # The computation against one normalization of the same typed
        # catalogue, measured side by side three times as the machine's
        # speed drifts.
        for round in 1 2 3; do
            cp "$work/$k/Obcat.typed" "$work/$k/Obcat.txt"
            measure_cli normalize-catalogue "$work/$k"
            normalization=$wall
            cp "$work/$k/Obcat.typed" "$work/$k/Obcat.txt"
            cp "$work/$k/Thdat.typed" "$work/$k/Thdat.txt"
            timed "  typed, round $round: compute" compute "$work/$k"
            computation=$wall
            printf '  typed, round %d: normalize-catalogue %s, ratio %s\n' "$round" \
                "$normalization" "$(awk -v c="${computation#0:}" -v n="${normalization#0:}" \
                'BEGIN { printf "%.2f", c / n }')"
        done
        timed "  of which: normalize-sheet, once" normalize-sheet "$work/$k"
    fi
    rm -rf "${work:?}/$k"
done
