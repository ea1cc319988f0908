#!/usr/bin/env bash
# Soak, two kinds.
#
#   tools/soak.sh [MINUTES per hole (20)] [HOURS on hole 1 (2)]
# plays every hole of the build headless with scripted shots (the stick turned a little
# differently each time, shots of varying power every 8 s) for MINUTES of game time each, one
# process per hole, then hole 1 for HOURS in one process; prints, per run, the game time, the
# wall time, the peak memory, the scene loads, the preference writes, the error lines, and the
# script's own misses (a shot scripted after the hole ended finds no stick: "no UI object").
#
#   tools/soak.sh bot [HOURS (10)] [SEED ...(1)]
# lets the bot play round after round of the course from the menu (PLAY, level 1, hole 1 to
# the last card, back to the menu) for HOURS of game time, one process per seed, the seeds at
# once (give at most three: each takes a core); samples the process's resident memory every
# 2 s of wall time, and again each time the menu loads; prints, per seed, the game and wall
# time, the peak memory, the mean memory of the first and the last quarter of the samples and
# of the menu loads (the same moment of every round), the rounds, the holes finished and lost
# (a game over), the scene loads, the preference writes, the longest game time spent in one
# scene (a stuck bot shows there) and the lines on standard error (warnings and errors),
# which are kept in SOAK_KEEP (default: the current folder) as soak-SEED.err when there are any.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
[ -n "${SOAK_DEBUG:-}" ] || trap 'rm -rf "$work"' EXIT

bot_soak() {
  local hours="${1:-10}"
  shift || true
  local seeds=("${@:-1}")
  local seconds pids=() seed
  seconds="$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 }')"
  for seed in "${seeds[@]}"; do
    mkdir -p "$work/$seed"
    # The trace is counted as it comes rather than kept: hours of it run to gigabytes.
    "$root/build/minigolf" --headless --autoplay --scene 0 --seed "$seed" --seconds "$seconds" --trace \
      --data-dir "$work/$seed/data" --stats "$work/$seed/stats.json" \
      > >(awk -v pidfile="$work/$seed/pid" -v menus="$work/$seed/menu-rss" '
               / SCENE / { scenes++; frame = substr($1, 2) + 0; if (frame - last > gap) gap = frame - last; last = frame }
               / PREF / { prefs++ } /LOG info Autoplay: round [0-9]+ over/ { rounds++ }
               /LOG info Autoplay: [^:]*: game over after/ { lost++ }
               /^F[0-9]+ / { end = substr($1, 2) + 0 }
               / SCENE 0 / {  # back on the menu after each round: the memory there, round by round
                 if (pid == "") { getline pid < pidfile; close(pidfile) }
                 status = "/proc/" pid "/status"
                 while (pid != "" && (getline line < status) > 0)
                   if (line ~ /^VmRSS:/ && rounds > 0) { split(line, f, " "); print rounds, f[2] > menus }
                 close(status) }
               /LOG info Autoplay: hole[^:]*: [0-9]+ strokes/ { holes++ }
               END { if (end - last > gap) gap = end - last
                     printf "%d %d %d %d %d %d\n", scenes, prefs, rounds, holes, lost, gap / 60 > "'"$work/$seed/counts.tmp"'"
                     system("mv '"$work/$seed/counts.tmp $work/$seed/counts"'") }') \
      2> "$work/$seed/err" &
    pids+=($!)
    echo "$!" > "$work/$seed/pid"
  done
  local start=$SECONDS alive=1
  while [ "$alive" = 1 ]; do
    alive=0
    for seed in "${seeds[@]}"; do
      local status="/proc/$(cat "$work/$seed/pid")/status"
      if [ -r "$status" ]; then
        alive=1
        awk -v t=$((SECONDS - start)) '/^VmRSS:/ { print t, $2 }' "$status" >> "$work/$seed/rss" 2>/dev/null || true
      fi
    done
    [ "$alive" = 1 ] && sleep 2
  done
  for pid in "${pids[@]}"; do wait "$pid" || true; done
  echo "seed game-time    wall   peak-RSS  first-q RSS  last-q RSS  menu first-q  menu last-q  rounds  holes  lost  scenes   prefs  longest-scene  errors"
  for seed in "${seeds[@]}"; do
    while [ ! -f "$work/$seed/counts" ]; do sleep 0.2; done
    local scenes prefs rounds holes lost gap wall peak quarters menu errors
    read -r scenes prefs rounds holes lost gap < "$work/$seed/counts"
    wall="$(tail -n 1 "$work/$seed/rss" | cut -d' ' -f1)"
    peak="$(grep -o '"peakRssKiB": *[0-9]*' "$work/$seed/stats.json" | grep -o '[0-9]*$' || echo 0)"
    quarters="$(awk '{ v[NR] = $2 } END { q = int(NR / 4); if (q < 1) q = 1
                     for (i = 1; i <= q; i++) a += v[i]; for (i = NR - q + 1; i <= NR; i++) b += v[i]
                     printf "%d %d", a / q, b / q }' "$work/$seed/rss")"
    # The same moment of every round (the menu loading), so the scene in memory is the same.
    menu="$(awk '{ v[NR] = $2 } END { q = int(NR / 4); if (q < 1) q = 1
                 for (i = 1; i <= q; i++) a += v[i]; for (i = NR - q + 1; i <= NR; i++) b += v[i]
                 printf "%d %d", a / q, b / q }' "$work/$seed/menu-rss" 2>/dev/null || echo "0 0")"
    errors="$(wc -l < "$work/$seed/err")"
    [ "$errors" -gt 0 ] && cp "$work/$seed/err" "${SOAK_KEEP:-.}/soak-$seed.err"
    printf "%4s %7s h %6d s %8d KB %9d KB %9d KB %10d KB %10d KB %7d %6d %5d %7d %7d %12d s %7d\n" "$seed" \
      "$hours" "$wall" "$peak" ${quarters} ${menu} "$rounds" "$holes" "$lost" "$scenes" "$prefs" "$gap" "$errors"
  done
}

if [ "${1:-}" = bot ]; then
  shift
  bot_soak "$@"
  exit 0
fi

minutes="${1:-20}"
hours="${2:-2}"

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
