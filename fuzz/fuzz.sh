#!/bin/bash
# Runs every fuzz target of a fuzz build (`make fuzz`) for a number of seconds
# and prints, per target, the executions and the findings (crashes, hangs,
# leaks, broken properties). Exit status 1 when any target found something.
#
#   fuzz/fuzz.sh <fuzz build> <seconds> <parallel targets> <device captures>
#
# Each target starts from its generated seeds, the test fixtures and the real
# device captures; its corpus grows from run to run in <build>/fuzzlauf/.
# A finding is kept in <build>/fuzzlauf/funde/<target>/ with the log beside it.
# FUZZ_TARGETS (names without "fuzz_") limits the run to some targets.
set -u

build=$1
sekunden=$2
parallel=$3
geraete=$4
quelle=$(cd "$(dirname "$0")/.." && pwd)
arbeit=$build/fuzzlauf
# A hang is an input that takes longer than this (seconds); generous, since
# the run shares the machine at low priority.
zeitlimit=${FUZZ_TIMEOUT:-25}

mkdir -p "$arbeit"
rm -rf "$arbeit/saatgut"
"$build/fuzz/fuzz_saatgut" "$arbeit/saatgut" "$geraete" || exit 1

ziel() {
    local name=$1
    local korpus=$arbeit/korpus/$name
    local funde=$arbeit/funde/$name
    local log=$arbeit/$name.log
    mkdir -p "$korpus"
    rm -rf "$funde"
    mkdir -p "$funde"
    cp "$arbeit/saatgut/$name"/* "$korpus/" 2>/dev/null
    find "$quelle/tests/data" -type f | while read -r f; do
        cp "$f" "$korpus/testdata-$(echo "${f#"$quelle"/tests/data/}" | tr / -)"
    done
    [ -d "$geraete" ] && find "$geraete" -maxdepth 1 -name '*.txt' -exec cp {} "$korpus/" \;

    QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$quelle/fuzz/lsan.supp:print_suppressions=0 \
    "$build/fuzz/fuzz_$name" -max_total_time="$sekunden" -timeout="$zeitlimit" -rss_limit_mb=2560 \
        -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$funde/" "$korpus" >"$log" 2>&1
    local status=$?

    local ausfuehrungen
    ausfuehrungen=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | awk '{print $2}')
    # A run that stopped at a finding prints no final statistics: its last status line counts.
    [ -n "$ausfuehrungen" ] || ausfuehrungen=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
    local anzahl
    # libFuzzer's "slow-unit" files only note an input that took long on a busy
    # machine; a real hang exceeds the time-out and leaves a "timeout" file.
    anzahl=$(find "$funde" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
    if [ "$anzahl" -eq 0 ] && [ "$status" -ne 0 ]; then
        anzahl=1 # it died without leaving an input behind
    fi
    printf '%-16s %12s executions %4d findings\n' "$name" "${ausfuehrungen:-0}" "$anzahl" >"$arbeit/$name.ergebnis"
    if [ "$anzahl" -ne 0 ]; then
        cp "$log" "$funde/" 2>/dev/null
        grep -m3 -E 'ERROR: |runtime error|property violated|SUMMARY' "$log" | sed 's/^/    /' >>"$arbeit/$name.ergebnis"
    fi
}
export -f ziel
export arbeit build sekunden zeitlimit quelle geraete

namen=$(find "$build/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x ! -name fuzz_saatgut -printf '%f\n' |
    sed 's/^fuzz_//' | sort)
# FUZZ_TARGETS="a b" runs only those, for example to check a fix.
[ -z "${FUZZ_TARGETS:-}" ] || namen=$(echo "$FUZZ_TARGETS" | tr ' ' '\n')
[ -n "$namen" ] || { echo "no fuzz targets in $build/fuzz" >&2; exit 1; }
echo "Fuzzing $(echo "$namen" | wc -l) targets for $sekunden s each ($parallel at a time)..."
echo "$namen" | xargs -P "$parallel" -I{} bash -c 'ziel {}'

fehler=0
echo
for name in $namen; do
    cat "$arbeit/$name.ergebnis"
    grep -q ' 0 findings' "$arbeit/$name.ergebnis" || fehler=1
done
[ "$fehler" -eq 0 ] || echo "Findings: see $arbeit/funde/" >&2
exit $fehler
