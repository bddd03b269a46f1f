#!/usr/bin/env bash
# Times the two normalizations as a user's batch run sees them: the whole
# pelgor-cli process on a 1,000,000-point typed catalogue and on a
# 100,000-station typed sheet, with peak memory from /usr/bin/time -v.
#
# Usage: bench/normalize_bench.sh [BUILD_DIR]   (default: build-release)
#        bench/normalize_bench.sh --generate DIR   (only writes the two files)
# The build directory is configured as a Release build and pelgor-cli built
# in it when needed.
set -euo pipefail
cd "$(dirname "$0")/.."

# A typed catalogue: a wrong count line, ragged blanks, decimal commas, empty
# and blank lines, names longer than 8 characters, up to 5 decimals.
generate_catalogue() {
awk 'BEGIN {
    srand(42);
    printf "0\r\n";
    for (i = 1; i <= 1000000; i++) {
        if (i % 9 == 0) printf (i % 2 ? "\r\n" : "   \r\n");
        name = (i % 50 == 0) ? sprintf("LongName%d", i) : sprintf("P%d", i);
        x = sprintf("%.*f", 2 + i % 4, 5000000 + rand() * 2000000);
        y = sprintf("%.*f", 2 + i % 4, 300000 + rand() * 800000);
        h = sprintf("%.*f", 1 + i % 3, 100 + rand() * 300);
        if (i % 2) { sub(/\./, ",", x); sub(/\./, ",", h) }
        printf "%*s%s%*s%s%*s%s%*s%s%*s\r\n", i % 3, "", name, 1 + i % 4, "", x,
               1 + i % 3, "", y, 1 + i % 2, "", h, i % 5 == 0 ? 2 : 0, "";
    }
}' > "$1/Obcat.txt"
}

# A typed sheet of 100,000 stations: 2k + 5 lines with ragged blanks,
# decimal commas and empty lines.
generate_sheet() {
awk 'BEGIN {
    srand(7);
    k = 100000;
    printf "pp2222\r\n  pp1111    56 25 48,1\r\n";
    printf "%*s%.3f\r\n", 20, "", 50 + rand() * 100;
    for (i = 1; i <= k; i++) {
        if (i % 7 == 0) printf "\r\n";
        printf "T%d%*s%d %d %.1f\r\n", i, 1 + i % 6, "", int(rand() * 360), int(rand() * 60),
               rand() * 60;
        d = sprintf("%.3f", 20 + rand() * 200);
        if (i % 2) sub(/\./, ",", d);
        printf "%*s%s\r\n", i % 25, "", d;
    }
    printf "pp5555       219 53 24\r\npp4444\r\n";
}' > "$1/Thdat.txt"
}

if [ "${1:-}" = "--generate" ]; then
    generate_catalogue "$2"
    generate_sheet "$2"
    exit 0
fi

. bench/release_cli.sh "${1:-build-release}"
generate_catalogue "$work"
generate_sheet "$work"

run() {
    local label=$1 command=$2 file=$3
    local size
    size=$(stat -c %s "$work/$file")
    measure_cli "$command" "$work"
    printf '%-42s %6.1f MB  wall %s  user %s s  system %s s  peak %6.1f MB\n' "$label" \
        "$(echo "$size / 1048576" | bc -l)" "$wall" "$user" "$system" "$(echo "$peak / 1024" | bc -l)"
}

echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores"
run "normalize-catalogue, 1,000,000 points" normalize-catalogue Obcat.txt
run "normalize-catalogue again (normal layout)" normalize-catalogue Obcat.txt
run "normalize-sheet, 100,000 stations" normalize-sheet Thdat.txt
run "normalize-sheet again (normal layout)" normalize-sheet Thdat.txt
