#!/usr/bin/env bash
# Times `pelgor-cli network` as a user's batch run sees it, on generated
# systems (bench/generate_network.py): 100 sheets with 60 nodal points and
# 8,000 stations, and 700 sheets with 400 nodal points and 84,000 stations,
# each with the listing (every point's ellipse), the JSON and the CSV, then
# once more with the DXF as well; peak memory from /usr/bin/time -v.
#
# Usage: bench/network_bench.sh [BUILD_DIR]   (default: build-release)
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/release_cli.sh "${1:-build-release}"

printf '%-52s %9s %7s %7s %6s\n' "pelgor-cli network on" "wall" "user s" "sys s" "MB"
# rows columns sheets stations-per-sheet
for system in "6 10 100 80" "20 20 700 120"; do
    read -r rows columns sheets stations <<<"$system"
    folder="$work/$sheets"
    mkdir "$folder"
    mapfile -t names < <(python3 bench/generate_network.py "$folder" "$rows" "$columns" \
        "$sheets" "$stations")
    label="$sheets sheets, $((rows * columns)) nodes, $((sheets * stations)) stations"
    measure_cli network "$folder" "${names[@]}" --csv --json "$folder/net.json"
    printf '%-52s %9s %7s %7s %6d\n' "$label" "$wall" "$user" "$system" $((peak / 1024))
    measure_cli network "$folder" "${names[@]}" --csv --dxf --json "$folder/net.json"
    printf '%-52s %9s %7s %7s %6d\n' "  the same with --dxf" "$wall" "$user" "$system" \
        $((peak / 1024))
    rm -rf "${folder:?}"
done
