#!/usr/bin/env bash
# Soak: plays every hole of the build headless with scripted shots (the stick turned a little
# differently each time, shots of varying power every 8 s) for MINUTES of game time each, one
# process per hole, then hole 1 for HOURS in one process; prints, per run, the game time, the
# wall time, the peak memory, the scene loads, the preference writes, the error lines, and the
# script's own misses (a shot scripted after the hole ended finds no stick: "no UI object").
#   tools/soak.sh [MINUTES per hole (20)] [HOURS on hole 1 (2)]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-20}"
hours="${2:-2}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

script() {  # seconds of game time -> a script of shots
  awk -v end="$1" 'BEGIN {
    print "0.3 click HUD/IntroPanel/StartButton"
    split("-18 -10 5 12 -25 0 8", dx, " ")
    for (t = 1.5; t < end; t += 8) {
      printf "%.2f drag HUD/PlayPanel/Stick %d 0\n", t, dx[i % 7 + 1]
      printf "%.2f release HUD/PlayPanel/Stick\n", t + 0.5
      printf "%.2f mouse_down 1\n%.2f mouse_up 1\n", t + 0.7, t + 0.9 + 0.1 * (i % 4)
      i++
    }
  }'
}

run() {  # scene seconds
  local scene="$1" seconds="$2"
  script "$seconds" > "$work/in.txt"
  rm -rf "$work/data"
  /usr/bin/time -f "%e %M" -o "$work/time" "$root/build/minigolf" --headless --scene "$scene" --seed "$scene" \
    --seconds "$seconds" --trace --data-dir "$work/data" --input "$work/in.txt" > "$work/trace" 2> "$work/err" || true
  read -r wall rss < "$work/time"
  printf "%5s %8.0f s %7.1f s %7d KB %6d %6d %6d %6d\n" "$scene" "$seconds" "$wall" "$rss" \
    "$(grep -c ' SCENE ' "$work/trace" || true)" "$(grep -c ' PREF ' "$work/trace" || true)" \
    "$(grep -vc ': no UI object at ' "$work/err" || true)" "$(grep -c ': no UI object at ' "$work/err" || true)"
}

holes="$(($(grep -o '"scenes/[^"]*"' "$root/content/build.json" | wc -l) - 1))"
echo "scene game-time    wall    peak-RSS  scenes  prefs errors misses"
for scene in $(seq 1 "$holes"); do run "$scene" "$((minutes * 60))"; done
run 1 "$((hours * 3600))"
