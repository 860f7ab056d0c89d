#!/usr/bin/env bash
# Builds a libFuzzer target and runs it on one core.
# The corpus, and each input that fails, stay in build-fuzz/TARGET/; build-fuzz/bin/fuzz-TARGET FILE replays one.
# usage: tools/fuzz/run.sh tsql|json [SECONDS [LIBFUZZER OPTION...]]
set -euo pipefail
cd "$(dirname "$0")/../.."

target=${1:?usage: tools/fuzz/run.sh tsql|json [SECONDS [LIBFUZZER OPTION...]]}
tools/install-packages.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz-$target"

results=build-fuzz/$target
mkdir -p "$results/corpus"
split --lines=1 "tools/fuzz/$target.seeds" "$results/corpus/seed-"
# The words of the seeds, so that a mutation can put in a whole keyword.
grep -oE '[A-Za-z_@]{2,}' "tools/fuzz/$target.seeds" | sort -u | sed 's/.*/"&"/' >"$results/words"

exec "build-fuzz/bin/fuzz-$target" -max_total_time="${2:-600}" -timeout=10 -max_len=2048 -print_final_stats=1 \
    -dict="$results/words" -artifact_prefix="$results/" "${@:3}" "$results/corpus"
