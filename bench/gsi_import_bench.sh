#!/usr/bin/env bash
# Times the GSI import as a batch run sees it: the whole pelgor-cli process
# on a traverse of 100,000 setups (GSI-16, one set in both faces: about
# 60 MB) and on a short traverse with 60,000 and 240,000 side shots at one
# setup, with peak memory from /usr/bin/time -v. The import must stay within
# 200 MB at 100,000 setups and grow linearly in the readings, also at one
# setup (four times the side shots, about four times the time).
#
# Usage: bench/gsi_import_bench.sh [BUILD_DIR]   (default: build-release)
#        bench/gsi_import_bench.sh --generate DIR   (only writes the files)
set -euo pipefail
cd "$(dirname "$0")/.."

# generate_gsi SETUPS SIDE_SHOTS FILE: a straight traverse T1 … TSETUPS
# oriented on A0 and B0, every setup reading its neighbours in both faces
# with slope distances; the middle setup also reads SIDE_SHOTS points.
generate_gsi() {
awk -v setups="$1" -v shots="$2" 'function pad(s) { return substr("0000000000000000" s, length(s) + 1) }
function word(index_, info, data) { return index_ info "+" pad(data) " " }
function reading(target, hz, v, distance,   line) {
    line = "*" word("11", sprintf("%04d", ++block % 10000), target) word("21", ".322", hz) \
           word("22", ".322", v)
    if (distance != "") line = line word("31", "..06", distance)
    printf "%s%s\r\n", line, word("87", "..16", "13000")
}
BEGIN {
    srand(11);
    for (i = 1; i <= setups; i++) {
        printf "*%s%s%s\r\n", word("41", sprintf("%04d", ++block % 10000), "1"),
               word("42", "....", "T" i), word("43", "....", "1550")
        back = i == 1 ? "A0" : "T" (i - 1)
        ahead = i == setups ? "B0" : "T" (i + 1)
        backDistance = i == 1 ? "" : 1000000 + (i - 1) % 97
        aheadDistance = i == setups ? "" : 1000000 + i % 97
        turn = int(rand() * 4000)
        reading(back, 1000000, 10000000, backDistance)
        reading(ahead, 21000000 + turn, 9999000, aheadDistance)
        reading(ahead, 1000000 + turn, 30001000, aheadDistance)
        reading(back, 21000000, 30000000, backDistance)
        if (i == int((setups + 1) / 2))
            for (k = 1; k <= shots; k++)
                reading("P" k, int(rand() * 40000000), 9900000, 100000 + k % 5000)
    }
}' > "$3"
}

if [ "${1:-}" = "--generate" ]; then
    generate_gsi 100000 0 "$2/traverse.gsi"
    generate_gsi 3 60000 "$2/shots60k.gsi"
    generate_gsi 3 240000 "$2/shots240k.gsi"
    exit 0
fi

. bench/release_cli.sh "${1:-build-release}"
generate_gsi 100000 0 "$work/traverse.gsi"
generate_gsi 3 60000 "$work/shots60k.gsi"
generate_gsi 3 240000 "$work/shots240k.gsi"
mkdir "$work/folder"

echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores"
label_width=52
table_head "import-gsi"
for file in traverse shots60k shots240k; do
    size=$(stat -c %s "$work/$file.gsi")
    timed "$file.gsi ($((size / 1048576)) MB)" import-gsi "$work/folder" "$work/$file.gsi" --yes
done
