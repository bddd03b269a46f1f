#!/usr/bin/env bash
# Times what pelgor-cli writes beside the computation at scale, as a user's
# batch run sees it: `export` with and without `--adjusted` (the error
# ellipses in the CSV and the DXF) and `sketch` as PNG and as SVG, on the
# traverses of the computation benchmark (1,000, 10,000 and 100,000 stations,
# a 1,000,000-point catalogue), then `delete-point` on a catalogue of
# 10,000,000 points; peak memory from /usr/bin/time -v. The aim: `export
# --adjusted` and `sketch` within three times `export`, under 400 MB.
#
# Usage: bench/export_bench.sh [BUILD_DIR]   (default: build-release-app,
#        a Release build with the window's library, which `sketch` needs)
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/release_cli.sh "${1:-build-release-app}" ON

table_head "pelgor-cli on"
for k in 1000 10000 100000; do
    folder="$work/$k"
    mkdir "$folder"
    bash bench/compute_bench.sh --generate "$folder" "$k"
    "$cli" normalize-catalogue "$folder" >/dev/null 2>&1
    "$cli" compute "$folder" >/dev/null 2>&1
    timed "export, $k stations" export "$folder"
    timed "export --adjusted, $k stations" export "$folder" --adjusted
    timed "sketch --png, $k stations" sketch "$folder" --png "$work/sketch.png"
    timed "sketch --svg, $k stations" sketch "$folder" --svg "$work/sketch.svg"
    printf '%-48s %s / %s MB\n' "  Pelgor.dxf with ellipses / the SVG" \
        $(($(stat -c %s "$folder/Pelgor.dxf") / 1048576)) \
        $(($(stat -c %s "$work/sketch.svg") / 1048576))
    rm -rf "${folder:?}"
done

# delete-point holds one copy of the catalogue's text at a time.
folder="$work/catalogue"
mkdir "$folder"
awk 'BEGIN {
    srand(42);
    n = 10000000;
    printf "%d\r\n", n;
    for (i = 1; i <= n; i++) {
        printf "P%d %.3f %.3f %.3f\r\n", i, 5000000 + rand() * 2000000,
               300000 + rand() * 800000, 100 + rand() * 300;
    }
}' >"$folder/Obcat.txt"
"$cli" normalize-catalogue "$folder" >/dev/null 2>&1
timed "delete-point, 10,000,000 points" delete-point "$folder" P5000000
