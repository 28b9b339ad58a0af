#!/usr/bin/env bash
# Builds the level-loader and tutorial-list fuzzers, and the fuzzer that
# plays what they accept with the bot, with clang (libFuzzer, address and
# undefined-behaviour sanitizers) in build-fuzz/ and runs each for SECONDS
# (default 60), one after the other, from a corpus seeded with the shipped
# level files, the tutorial list and the test fixtures. The corpus grows in
# build-fuzz/corpus/ across runs; an input that breaks something is written
# to build-fuzz/findings/ and the script fails.
#
#     scripts/fuzz.sh            # about a minute each, as CI runs it
#     scripts/fuzz.sh 3600       # an hour each
#     FUZZ_RUNS=1000000 scripts/fuzz.sh 0   # a million inputs each, however long
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
runs="${FUZZ_RUNS:--1}"
build=build-fuzz

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

# Seeds: what the game ships and what the tests feed the loader.
seed() {  # seed TARGET FILE...
    local dir="$build/seeds/$1"
    shift
    rm -rf "$dir" && mkdir -p "$dir"
    local n=0 f
    for f in "$@"; do cp "$f" "$dir/seed-$((n++)).json"; done
}
mapfile -t levels < <(find assets/mapdata tests/data -name 'Level_*.json' | sort)
mapfile -t tutorials < <(find assets/mapdata tests/data -name 'TutorialList.json' | sort)
mapfile -t refused < <(find tests/data/leveldata/bad tests/data/leveldata/fuzz -name '*.json' | sort)
seed level_fuzzer "${levels[@]}" "${refused[@]}"
seed tutorial_fuzzer "${tutorials[@]}" "${refused[@]}"
# The player's seeds: each level file, a NUL byte, the shipped tutorial list.
dir="$build/seeds/play_fuzzer"
rm -rf "$dir" && mkdir -p "$dir"
n=0
for f in "${levels[@]}"; do
    { cat "$f"; printf '\0'; cat assets/mapdata/TutorialList.json; } > "$dir/seed-$((n++)).json"
done

status=0
for target in level_fuzzer tutorial_fuzzer play_fuzzer; do
    corpus="$build/corpus/$target"
    findings="$build/findings/$target"
    mkdir -p "$corpus" "$findings"
    dict=fuzz/${target%_fuzzer}.dict
    # A played level takes a while under the sanitizers, and a whole game
    # screen more memory than one file's parse.
    timeout=1 rss=1024
    if [ "$target" = play_fuzzer ]; then dict=fuzz/level.dict timeout=60 rss=2048; fi
    echo "== $target: ${seconds}s (runs: $runs)"
    # -timeout: one input taking a second is a hang; the memory limits catch
    # an allocation out of proportion to an input of at most 256 KiB.
    if ! "$build/$target" "$corpus" "$build/seeds/$target" \
            -dict="$dict" -max_total_time="$seconds" -runs="$runs" \
            -max_len=262144 -timeout="$timeout" -rss_limit_mb="$rss" -malloc_limit_mb=256 \
            -artifact_prefix="$findings/" -print_final_stats=1 \
            2> "$build/$target.log"; then
        status=1
        tail -n 40 "$build/$target.log" >&2
        echo "$target found a fault; the input is in $findings/" >&2
    fi
    grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)" \
        "$build/$target.log" || true
done
exit "$status"
