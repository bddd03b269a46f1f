#!/usr/bin/env bash
# Times `pelgor-cli network` as a user's batch run sees it, on generated
# systems (bench/generate_network.py): 100 sheets with 60 nodal points and
# 8,000 stations, and 700 sheets with 400 nodal points and 84,000 stations,
# each with the listing (every point's ellipse), the JSON and the CSV, then
# once more with the DXF as well; peak memory from /usr/bin/time -v. The aim:
# the run with the DXF within twice the run without it (the ratio row, of the
# wall times and of the CPU times, user + system). First the process's own
# start (`pelgor-cli --version`, the mean of 50 runs): the program as the
# package installs it, built with the window's library, where pelgor-cli
# still loads no drawing library (it hands `pdf` and `sketch` over).
# The 8,000-station system aims at 0.13 s, 150 times faster than a general
# least-squares package's 20 s.
#
# Usage: bench/network_bench.sh [BUILD_DIR]   (default: build-release-app)
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/release_cli.sh "${1:-build-release-app}" ON

start_runs=50
start_time=$({ TIMEFORMAT=%R; time for ((i = 0; i < start_runs; ++i)); do
    "$cli" --version >/dev/null
done; } 2>&1)
printf 'the start of pelgor-cli (--version), mean of %d runs: %.1f ms; libraries: %d\n\n' \
    "$start_runs" "$(echo "$start_time * 1000 / $start_runs" | bc -l)" \
    "$(ldd "$cli" | wc -l)"

# "m:ss.ss" of /usr/bin/time as seconds.
seconds() {
    echo "$1" | awk -F: '{ print $1 * 60 + $2 }'
}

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
    plain_wall=$(seconds "$wall")
    plain_cpu=$(echo "$user + $system" | bc -l)
    measure_cli network "$folder" "${names[@]}" --csv --dxf --json "$folder/net.json"
    printf '%-52s %9s %7s %7s %6d\n' "  the same with --dxf" "$wall" "$user" "$system" \
        $((peak / 1024))
    printf '%-52s %9.2f %15.2f\n' "  with --dxf / without (wall, CPU; aim <= 2)" \
        "$(echo "$(seconds "$wall") / $plain_wall" | bc -l)" \
        "$(echo "($user + $system) / $plain_cpu" | bc -l)"
    rm -rf "${folder:?}"
done
