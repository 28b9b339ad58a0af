#!/usr/bin/env bash
# What the window game costs: starts it under Xvfb with sound off, drives it
# with xdotool and prints, for each phase and renderer, the CPU it used (from
# /proc, over the phase), its peak and steady resident memory, its threads
# and, a second, the ticks it ran and the frames it showed (from its
# --frame-stats file; a tick that changed nothing on screen shows no frame):
# fps_5s is the first five seconds alone (the cascade itself), max_ms the
# longest frame's work and slow the frames over 16 ms.
#
#   scripts/measure-window.sh [--binary PATH] [--seconds N] [--runs N]
#                             [--renderers "default software gpu"]
#                             [--phases "idle aim cascade map"]
#
# Renderers: default (what the game picks), software (--software), gpu (--gpu:
# the GPU renderer even where its driver rasterizes on the CPU); the first
# two unless told.
# Phases (each in a freshly started game, after its opening has settled):
#   idle     level 1, nothing touched: a new player reading its first lesson
#            (every phase runs on a fresh store of its own, so the same
#            lessons show; the first press both answers the lesson and plays)
#   aim      the button held in the aiming area, swept left and right
#   cascade  one shot straight up on level 1: the group round the baby pops,
#            the rest falls, the remaining shots fly up, the win popup opens
#   map      the level map (--scene LevelSelect) dragged up and down; skipped
#            when the game has no such screen
# With --runs N the whole table is measured N times, renderers and phases
# interleaved, and a median line follows each phase. The machine's load
# (uptime) is printed with every line: others may be building here.
#
# Needs Xvfb and xdotool (HATCHPOP_WITH_XVFB=1 scripts/install-deps.sh
# installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

binary=build/src/hatchpop
seconds=20
runs=1
renderers="default software"
phases="idle aim cascade map"
while [[ $# -gt 0 ]]; do
  case "$1" in
    --binary) binary=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --renderers) renderers=$2; shift 2 ;;
    --phases) phases=$2; shift 2 ;;
    -h|--help) sed -n '2,28p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "measure-window: unknown argument $1" >&2; exit 2 ;;
  esac
done
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "measure-window: $tool is missing" >&2; exit 1; }
done
[[ -x "$binary" ]] || { echo "measure-window: no game at $binary (build it first)" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# An X server of our own on the first free display.
display=70
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export SDL_AUDIODRIVER=dummy  # sound off
ticks_per_second=$(getconf CLK_TCK)

# The window's place on the X screen, so clicks land on window pixels.
window=""
win_x=0
win_y=0
find_window() {
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -1) || true
    [[ -n "$window" ]] && break
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [[ -n "$window" ]] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  win_x=$X
  win_y=$Y
}
at() { xdotool mousemove "$((win_x + $1))" "$((win_y + $2))"; }

# Drivers: each runs for the phase, in the background. The window is the
# default 450x800: the loaded bubble is at (225, 664), the aiming area spans
# the screen above y = 632.
drive_idle() { :; }
drive_aim() {
  at 225 400
  xdotool mousedown 1
  local end=$((SECONDS + seconds)) x=40 step=6
  while [[ $SECONDS -lt $end ]]; do
    at "$x" 400
    x=$((x + step))
    if [[ $x -ge 410 || $x -le 40 ]]; then step=$((-step)); fi
    sleep 0.016
  done
}
drive_cascade() {
  at 225 300
  xdotool click 1
}
drive_map() {
  local end=$((SECONDS + seconds))
  while [[ $SECONDS -lt $end ]]; do
    at 225 650
    xdotool mousedown 1
    for y in $(seq 640 -20 150); do at 225 "$y"; sleep 0.016; done
    xdotool mouseup 1
    sleep 1
    at 225 150
    xdotool mousedown 1
    for y in $(seq 160 20 650); do at 225 "$y"; sleep 0.016; done
    xdotool mouseup 1
    sleep 1
  done
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
status_kb() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }

# One phase in one renderer; prints a result line or "skipped".
measure() {
  local renderer=$1 phase=$2
  # A fresh player's store each time: the same lessons show, and the
  # player's own store is never touched.
  rm -f "$work"/prefs.sqlite3*
  local args=(--level 1 --seed 1 --prefs "$work/prefs.sqlite3" --frame-stats "$work/frames")
  [[ $phase == map ]] && args=(--scene LevelSelect --seed 1 --prefs "$work/prefs.sqlite3"
                               --frame-stats "$work/frames")
  [[ $renderer == software ]] && args+=(--software)
  [[ $renderer == gpu ]] && args+=(--gpu)
  rm -f "$work/frames"
  "$binary" "${args[@]}" >"$work/game.log" 2>&1 &
  game_pid=$!
  if ! find_window; then
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    echo "skipped ($(head -c 120 "$work/game.log" | tr '\n' ' '))"
    return
  fi
  sleep 4  # the opening pan and the first pictures
  local lines0 cpu0 threads=0 rss_sum=0 rss_n=0 rss
  lines0=$(wc -l <"$work/frames")
  cpu0=$(cpu_ticks "$game_pid")
  "drive_$phase" &
  local driver=$!
  for _ in $(seq "$seconds"); do
    sleep 1
    rss=$(status_kb "$game_pid" VmRSS)
    rss_sum=$((rss_sum + rss))
    rss_n=$((rss_n + 1))
    local t
    t=$(status_kb "$game_pid" Threads)
    [[ $t -gt $threads ]] && threads=$t
  done
  local cpu1 peak lines1
  cpu1=$(cpu_ticks "$game_pid")
  peak=$(status_kb "$game_pid" VmHWM)
  lines1=$(wc -l <"$work/frames")
  wait "$driver" 2>/dev/null || true
  xdotool mouseup 1 2>/dev/null || true
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  # The frame lines written during the phase: frames a second, the longest
  # frame's work, frames over 16 ms; the cascade also over its first 5 s.
  sed -n "$((lines0 + 1)),${lines1}p" "$work/frames" | awk \
    -v cpu=$((cpu1 - cpu0)) -v hz="$ticks_per_second" -v s="$seconds" \
    -v peak="$peak" -v rss="$((rss_sum / rss_n))" -v threads="$threads" '
    { n++; t += $2; f += $3; if ($4 > mx) mx = $4; slow += $5; if (n <= 5) f5 += $3 }
    END {
      printf "%6.1f %8.1f %9.1f %7d %6.1f %6.1f %6.1f %7.2f %5d\n", 100 * cpu / hz / s,
             peak / 1024, rss / 1024, threads, (n ? t / n : 0), (n ? f / n : 0),
             (n >= 5 ? f5 / 5 : 0), mx, slow
    }'
}

printf '%-9s %-8s %6s %8s %9s %7s %6s %6s %6s %7s %5s  %s\n' renderer phase 'cpu%' peak_MB \
  steady_MB threads ticks fps fps_5s max_ms slow load
declare -A results
for run in $(seq "$runs"); do
  for phase in $phases; do
    # Renderers take turns, in the other order on every other run.
    order=$renderers
    if ((run % 2 == 0)); then order=$(echo "$renderers" | tr ' ' '\n' | tac | tr '\n' ' '); fi
    for renderer in $order; do
      load=$(uptime | sed 's/.*load average: //')
      line=$(measure "$renderer" "$phase")
      printf '%-9s %-8s %s  %s\n' "$renderer" "$phase" "$line" "$load"
      [[ $line == skipped* ]] || results[$renderer.$phase]+="$line"$'\n'
    done
  done
done
if ((runs > 1)); then
  echo "medians of $runs runs:"
  for phase in $phases; do
    for renderer in $renderers; do
      [[ -n "${results[$renderer.$phase]:-}" ]] || continue
      printf '%-9s %-8s ' "$renderer" "$phase"
      printf '%s' "${results[$renderer.$phase]}" | awk '
        { for (i = 1; i <= NF; i++) v[i, NR] = $i; nf = NF }
        END {
          for (i = 1; i <= nf; i++) {
            for (a = 1; a <= NR; a++) col[a] = v[i, a]
            for (a = 1; a <= NR; a++) for (b = a + 1; b <= NR; b++)
              if (col[b] + 0 < col[a] + 0) { t = col[a]; col[a] = col[b]; col[b] = t }
            printf "%s ", (NR % 2) ? col[(NR + 1) / 2] : (col[NR / 2] + col[NR / 2 + 1]) / 2
          }
          print ""
        }'
    done
  done
fi
