#!/usr/bin/env bash
# One game everywhere: the bot plays each level with the same seed in the
# desktop runner and in the runner built for node, and the two event logs
# must be the same byte for byte. Usage: tests/web/same-games.sh [LEVELS]
# (default 1-230; a list like 1,5,20-25). Prints a line per level that
# differs and "N passed, N failed".
set -euo pipefail
cd "$(dirname "$0")/../.."
native=build/src/hatchpop
web=build-web/hatchpop-headless.js
levels=${1:-1-230}
seed=${HATCHPOP_SAME_GAMES_SEED:-7}
jobs=${HATCHPOP_WEB_JOBS:-$(nproc)}
[[ -x $native ]] || { echo "no $native: build the desktop game first" >&2; exit 2; }
[[ -f $web ]] || { echo "no $web: run scripts/web-build.sh first" >&2; exit 2; }

expand() {
  local part a b
  IFS=, read -ra parts <<< "$1"
  for part in "${parts[@]}"; do
    if [[ $part == *-* ]]; then
      a=${part%-*}; b=${part#*-}
      seq "$a" "$b"
    else
      echo "$part"
    fi
  done
}

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export native web seed out
play() {
  local level=$1 args
  args=(--headless --data assets/mapdata --level "$level" --seed "$seed" --bot)
  "$native" "${args[@]}" --events "$out/native-$level.jsonl" > /dev/null 2>&1 || true
  node --no-experimental-fetch --stack-size=4000 "$web" "${args[@]}" \
    --events "$out/web-$level.jsonl" > /dev/null 2>&1 || true
  if [[ -s $out/native-$level.jsonl ]] && cmp -s "$out/native-$level.jsonl" "$out/web-$level.jsonl"; then
    echo "same $level"
  else
    echo "differs $level"
  fi
}
export -f play
expand "$levels" | xargs -P "$jobs" -I{} bash -c 'play {}' > "$out/results"
passed=$(grep -c '^same ' "$out/results" || true)
failed=$(grep -c '^differs ' "$out/results" || true)
for level in $(grep '^differs ' "$out/results" | cut -d' ' -f2 | sort -n); do
  echo "level $level: the events differ"
  diff <(head -c 200000 "$out/native-$level.jsonl") <(head -c 200000 "$out/web-$level.jsonl") | head -4 || true
done
echo "same games: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
