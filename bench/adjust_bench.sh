#!/usr/bin/env bash
# Times the least-squares adjustment as a user's batch run sees it:
# `pelgor-cli adjust` beside `pelgor-cli compute` in the same run, on the
# traverses of the computation benchmark (1,000, 10,000 and 100,000
# stations, a 1,000,000-point catalogue whose control points stand at its
# end), with peak memory from /usr/bin/time -v. The pure adjustment alone is
# timed by build/bench/bench/adjustment_bench (cmake --preset bench).
#
# Usage: bench/adjust_bench.sh [BUILD_DIR]   (default: build-release)
set -euo pipefail
cd "$(dirname "$0")/.."

. bench/release_cli.sh "${1:-build-release}"

label_width=44
table_head "pelgor-cli on"
for k in 1000 10000 100000; do
    mkdir "$work/$k"
    bash bench/compute_bench.sh --generate "$work/$k" "$k"
    # The first run brings the typed catalogue into its normal layout.
    "$cli" normalize-catalogue "$work/$k" >/dev/null 2>&1
    timed "compute, $k stations" compute "$work/$k"
    timed "adjust,  $k stations" adjust "$work/$k"
    timed "adjust --json, $k stations" adjust "$work/$k" --json "$work/$k/mnk.json"
    rm -rf "${work:?}/$k"
done
