#!/usr/bin/env bash
# Takes the screenshots of docs/screens/ from the real window under Xvfb:
# each screen reached the way a player reaches it, with a script of presses
# (or the playtesting bot), on a store of its own.
#
#     scripts/screenshots.sh [BUILD_DIR [OUT_DIR]]   # default: build docs/screens
#
# With OUT_DIR (to compare a change before and after) it also takes the
# screens of a few later levels and the privacy popup of a new player.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
game="$build/src/hatchpop"
out="${2:-docs/screens}"
more="${2:+yes}"
work="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1024x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY="$display" SDL_AUDIODRIVER=dummy
mkdir -p "$out"

# shot NAME SECONDS [ARGS...]: the window's last frame at SECONDS of game time.
shot() {
    local name=$1 seconds=$2
    shift 2
    "$game" --quit-after "$seconds" --screenshot "$out/$name.png" "$@" >/dev/null
    echo "$out/$name.png"
}
script() {  # script NAME LINES...: a script file of the given commands
    local file="$work/$1.jsonl"
    shift
    printf '%s\n' "$@" >"$file"
    echo "$file"
}

# A player who has won the first five levels (the bot plays them headless).
played="$work/played.sqlite3"
for level in 1 2 3 4 5; do
    "$game" --headless --bot --level "$level" --prefs "$played" >/dev/null
done
"$game" --headless --scene HomeScene --prefs "$played" \
    --script "$(script accept '{"press": "BtnPolicyAccept"}')" >/dev/null

fresh() { rm -f "$work/fresh.sqlite3"*; echo "$work/fresh.sqlite3"; }

shot home 3 --prefs "$(fresh)" --scene HomeScene --script "$(script home '{"press": "BtnPolicyAccept"}')"
cp "$played" "$work/map.sqlite3"
shot map 4 --prefs "$work/map.sqlite3" --scene LevelSelect
cp "$played" "$work/dialog.sqlite3"
shot dialog 5 --prefs "$work/dialog.sqlite3" --scene LevelSelect \
    --script "$(script dialog '{"press": "Level6"}')"
shot lesson 4 --prefs "$(fresh)" --level 1
shot level 12 --prefs "$(fresh)" --level 20
shot pause 12 --prefs "$(fresh)" --level 20 --script "$(script pause '{"wait": 7}' '{"press": "BtnPause"}')"
shot win 25 --prefs "$(fresh)" --level 3 --bot
lose=()
for i in $(seq 22); do lose+=('{"shoot": 163}'); done
shot lose 45 --prefs "$(fresh)" --level 1 --script "$(script lose "${lose[@]}" '{"decline": true}')"

if [ -n "$more" ]; then
    shot privacy 3 --prefs "$(fresh)" --scene HomeScene
    shot privacy_text 4 --prefs "$(fresh)" --scene HomeScene \
        --script "$(script read '{"press": "BtnPolicyRead"}')"
    for level in 5 22 60 200; do
        shot "level$level" 12 --prefs "$(fresh)" --level "$level"
    done
    shot level200_play 20 --prefs "$(fresh)" --level 200 --bot
fi
