#!/bin/sh
# Builds the fuzz targets and runs each for SECONDS (default 60). New inputs
# gather in the build folder; the seeds in fuzz/corpus stay as they are. An
# input that breaks a property or crashes is kept as
# build-fuzz/artifacts/<target>/crash-* and makes the script fail.
set -u
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${PELGOR_FUZZ_BUILD:-$root/build-fuzz}
export PELGOR_FUZZ_BUILD="$build"
"$root/fuzz/build.sh" || { echo "Fuzzing: the targets did not build"; exit 2; }

targets="catalogue_normalization catalogue_maintenance sheet_normalization computation lookup_and_reading
    gsi_import rw5_reader sdr_reader nikon_raw_reader m5_reader"
failed=""
for target in $targets; do
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    log="$build/$target.log"
    if "$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -max_len=8192 -timeout=20 \
        -rss_limit_mb=4096 -artifact_prefix="$artifacts/" -print_final_stats=1 \
        "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
        echo "$target: ${runs:-?} inputs in ${seconds} s, no finding"
    else
        echo "$target: FINDING, see $log and $artifacts"
        grep -m1 -E 'PROPERTY BROKEN|ERROR: ' "$log"
        failed="$failed $target"
    fi
done
if [ -n "$failed" ]; then
    echo "Fuzzing FAILED:$failed"
    exit 1
fi
echo "Fuzzing passed: $(echo $targets | wc -w) targets, ${seconds} s each, no finding"
