#!/usr/bin/env bash
# Times the import of a traverse of 100,000 setups written in each raw
# format pelgor-cli reads besides GSI (bench/gsi_import_bench.sh times GSI):
# Carlson/SurvCE RW5, Sokkia SDR33, Nikon RAW and Trimble M5, with peak
# memory from /usr/bin/time -v. Every setup reads its back and forward
# neighbours in face I with slope distances; the ends are oriented on A0
# and B0. The import must stay within 200 MB and linear in the readings
# whatever the format.
#
# Usage: bench/raw_import_bench.sh [BUILD_DIR]   (default: build-release)
#        bench/raw_import_bench.sh --generate DIR [SETUPS]   (only writes the files)
set -euo pipefail
cd "$(dirname "$0")/.."

# generate FORMAT SETUPS FILE: the traverse T1 … TSETUPS in FORMAT (rw5,
# sdr, raw, m5); the angle at each setup turns by up to 4′ from 180°.
generate() {
awk -v format="$1" -v setups="$2" '
function left(s, width) { return sprintf("%-" width "s", s) }
function right(s, width) { return sprintf("%" width "s", s) }
function m5(kind, block, values) {
    printf "For M5|Adr %05d|%s %s|%s \r\n", ++address % 100000, left(kind, 3), left(block, 27), values
}
function m5value(type, value, unit) { return left(type, 2) " " right(value, 14) " " left(unit, 4) "|" }
function m5empty() { return m5value("", "", "") }
function reading(station, target, distance, minutes) {
    if (format == "rw5")
        printf "%s,OP%s,FP%s,AR%s,ZE90.0000,SD%.3f\r\n", minutes < 0 ? "BD" : "FD", station,
               target, minutes < 0 ? "0.0000" : sprintf("180.%02d00", minutes), distance
    else if (format == "raw")
        printf "F1,%s,1.300,%.3f,%s,90.0000,09:00:00\r\n", target, distance,
               minutes < 0 ? "0.0000" : sprintf("180.%02d00", minutes)
    else if (format == "sdr")
        printf "09F1%s%s%s%s%s\r\n", right(station, 16), right(target, 16),
               left(sprintf("%.3f", distance), 16), left("90", 16),
               left(minutes < 0 ? "0" : sprintf("%.10f", 180 + minutes / 60), 16)
    else
        m5("PI1", left("", 15) right(target, 12),
           m5value("SD", sprintf("%.3f", distance), "m") \
           m5value("Hz", minutes < 0 ? "0.0000" : sprintf("180.%02d00", minutes), "DMS") \
           m5value("V1", "90.0000", "DMS"))
}
function setup(station, back) {
    if (format == "rw5")
        printf "OC,OP%s\r\nBK,OP%s,BP%s,BS0.0000,BC0.0000\r\nLS,HI1.550,HR1.300\r\n", station,
               station, back
    else if (format == "raw")
        printf "ST,%s,,%s,,1.550,0.0000,0.0000\r\n", station, back
    else if (format == "sdr")
        printf "02TP%s%s%s%s%s\r\n", right(station, 16), left("0", 16), left("0", 16),
               left("0", 16), left("1.550", 16)
    else {
        m5("TI", "INPUT", m5value("th", "1.300", "m") m5value("ih", "1.550", "m") m5empty())
        m5("PI1", left("S", 15) right(station, 12), m5empty() m5empty() m5empty())
    }
}
BEGIN {
    srand(11)
    if (format == "rw5") printf "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n"
    if (format == "raw")
        printf "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\nCO,Angle Units: DDDMMSS\r\nCO,Zero VA: Zenith\r\n"
    if (format == "sdr")
        printf "00NM%s    %s111111\r\n", left("SDR33 V04-04.02", 16), left("18-DEC-26 09:00", 16)
    for (i = 1; i <= setups; i++) {
        back = i == 1 ? "A0" : "T" (i - 1)
        ahead = i == setups ? "B0" : "T" (i + 1)
        setup("T" i, back)
        reading("T" i, back, 100 + (i - 1) % 97 / 1000, -1)
        reading("T" i, ahead, 100 + i % 97 / 1000, int(rand() * 4))
    }
}' > "$3"
}

formats="rw5 sdr raw m5"
if [ "${1:-}" = "--generate" ]; then
    for format in $formats; do
        generate "$format" "${3:-100000}" "$2/traverse.$format"
    done
    exit 0
fi

. bench/release_cli.sh "${1:-build-release}"
for format in $formats; do
    generate "$format" 100000 "$work/traverse.$format"
done
mkdir "$work/folder"

echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores"
label_width=52
table_head "import"
for format in $formats; do
    size=$(stat -c %s "$work/traverse.$format")
    timed "traverse.$format ($((size / 1048576)) MB)" import "$work/folder" \
        "$work/traverse.$format" --yes
done
