#!/usr/bin/env bash
# Measures the windowed app: the time from process start to the first presented frame of the
# loading screen (median of several runs), the CPU it uses while idle with the main menu up,
# its resident memory, the main thread's CPU for a wheel notch over the mod list, and the idle
# CPU with the caret blinking in the mod list's search field.
# Runs on the current display, or on a private Xvfb when there is none.
#
#   tools/measure_window.sh [path/to/larkspur] [runs] [app options...]
#
# App options go to every run, e.g. `--assets DIR` for a catalogue grown with
# tools/grow_catalogue.py.
set -euo pipefail

bin=${1:-build/release/larkspur}
runs=${2:-7}
shift $(($# < 2 ? $# : 2))
extra=("$@")
idle_seconds=10
[ -x "$bin" ] || { echo "no program at $bin (build it first)" >&2; exit 2; }

xvfb_pid=""
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
work=$(mktemp -d)
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "no display and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

echo "display $DISPLAY, $runs runs"

# 1. First presented frame: the program prints the wall clock (ms) when it presents its first
# frame and exits there (LARKSPUR_FIRST_FRAME=exit); the start is taken just before exec.
times=()
for i in $(seq "$runs"); do
    rm -rf "$work/data"
    start=$(date +%s%3N)
    LARKSPUR_FIRST_FRAME=exit "$bin" --data-dir "$work/data" "${extra[@]}" 2>"$work/err" || true
    shown=$(sed -n 's/.*first frame presented at \([0-9]*\) ms.*/\1/p' "$work/err")
    [ -n "$shown" ] || { cat "$work/err" >&2; exit 1; }
    times+=($((shown - start)))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")
echo "first frame (ms): $(echo $sorted | tr '\n' ' ')-> median $median"

# 2. Idle with the main menu up: no app-open or interstitial ad, so that nothing moves once the loading
# screen is gone (8 s); then CPU time over $idle_seconds s and the resident set.
rm -rf "$work/data"
"$bin" --data-dir "$work/data" --ads-fill appopen=off --ads-fill interstitial=off "${extra[@]}" 2>"$work/err" &
app_pid=$!
sleep 9
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
before=$(cpu)
sleep "$idle_seconds"
after=$(cpu)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$app_pid/status")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")
awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$idle_seconds" \
    'BEGIN { printf "idle CPU: %.2f%% of one core\n", (a - b) / t / s * 100 }'
echo "resident memory: $((rss / 1024)) MB now, $((hwm / 1024)) MB at most"

# 3. The wheel over the mod list: real clicks (window coordinates of the 450x800 window at
# scale 1) open it; then $notches notches, 40 ms apart (one frame each), down and up in turns
# of ten, so that a short list is not stopped at its end. The figure is the main thread's
# CPU time (the process's first task) per notch, less what it uses idle in as long.
# 4. Idle with the caret blinking: a click focuses the list's search field, which then holds
# "sky".
main_cpu() { awk '{print $14 + $15}' "/proc/$app_pid/task/$app_pid/stat"; }
notches=200
if command -v xdotool >/dev/null; then
    window=$(xdotool search --pid "$app_pid" | tail -1)
    xdotool mousemove --window "$window" 225 233 click 1
    sleep 2
    xdotool mousemove --window "$window" 225 560
    idle_before=$(main_cpu); sleep 4; idle_after=$(main_cpu)
    before=$(main_cpu); start=$(date +%s%3N)
    for _ in $(seq $((notches / 20))); do
        xdotool click --repeat 10 --delay 40 5 click --repeat 10 --delay 40 4
    done
    after=$(main_cpu); took=$(($(date +%s%3N) - start))
    awk -v b="$before" -v a="$after" -v ib="$idle_before" -v ia="$idle_after" -v t="$ticks" \
        -v n="$notches" -v ms="$took" 'BEGIN {
            idle = (ia - ib) / t * 1000 / 4000 * ms;
            printf "wheel notch over the mod list, main thread: %.2f ms CPU a notch\n",
                   ((a - b) / t * 1000 - idle) / n }'
    xdotool mousemove --window "$window" 139 104 click 1 type --delay 50 sky
    sleep 2
    before=$(cpu)
    sleep "$idle_seconds"
    after=$(cpu)
    awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$idle_seconds" \
        'BEGIN { printf "idle CPU, caret blinking in the search field: %.2f%% of one core\n", (a - b) / t / s * 100 }'
fi
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
