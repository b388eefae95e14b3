#!/usr/bin/env bash
# Measures the online catalogue's whole-process figures on a signed 5,000-mod index in the
# app's cache (made here with bench/make_online_index.cmake; the server it names is down, so
# the fetch fails at once and the cached mods stay), each against the offline app in the same
# run: the window's first presented frame (runs taken in turn, offline and online), and the
# peak resident memory, headless and in the window, once every online entry is in the
# catalogue and its templates. The main thread's merge time and the 100 MB download against
# curl are benchmarks: build/release/bench/online_catalogue_bench and download_bench.
#
#   tools/measure_online.sh [path/to/larkspur] [runs]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-build/release/larkspur}
runs=${2:-7}
[ -x "$bin" ] || { echo "no program at $bin (build it first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "no /usr/bin/time (apt-get install time)" >&2; exit 2; }
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cmake -DTOOL="$here/tools/publish_catalogue.py" -DOUT="$work/online" -DMODS=5000 \
    -P "$here/bench/make_online_index.cmake"
online=(--catalogue-url https://127.0.0.1:9/index.json
        --catalogue-key "$work/online/catalogue.pub")
# A fresh data folder for each run; the online one with the index in its cache/.
fresh() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
    if [ "$1" = online ]; then cp -r "$work/online/data/cache" "$work/data/cache"; fi
}
args() { if [ "$1" = online ]; then echo "${online[@]}"; fi; }
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Headless: `catalogue wait` returns once every online entry has joined the templates.
printf '%s\n' 'catalogue wait' > "$work/settle.larkspur"
for mode in offline online; do
    for i in $(seq "$runs"); do
        fresh "$mode"
        # shellcheck disable=SC2046
        /usr/bin/time -f '%M' -a -o "$work/peak-$mode" "$bin" --headless \
            --script "$work/settle.larkspur" --data-dir "$work/data" $(args "$mode")
    done
    echo "headless, $mode, peak resident memory: $(($(median < "$work/peak-$mode") / 1024)) MB"
done

if [ -z "${DISPLAY:-}" ]; then
    command -v Xvfb >/dev/null || { echo "no display and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$work/display")"
fi
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The window's first presented frame: it prints the wall clock (ms) then and exits there.
for i in $(seq "$runs"); do
    for mode in offline online; do
        fresh "$mode"
        start=$(date +%s%3N)
        # shellcheck disable=SC2046
        LARKSPUR_FIRST_FRAME=exit "$bin" --data-dir "$work/data" $(args "$mode") \
            2>"$work/err" || true
        shown=$(sed -n 's/.*first frame presented at \([0-9]*\) ms.*/\1/p' "$work/err")
        [ -n "$shown" ] || { cat "$work/err" >&2; exit 1; }
        echo $((shown - start)) >> "$work/first-$mode"
    done
done
for mode in offline online; do
    echo "window, $mode, first presented frame: $(median < "$work/first-$mode") ms (median)"
done

# The window's peak once the 5,000 entries have joined the templates, 8 a frame (some 11 s).
for mode in offline online; do
    fresh "$mode"
    # shellcheck disable=SC2046
    "$bin" --data-dir "$work/data" --ads-fill appopen=off $(args "$mode") 2>"$work/err" &
    app_pid=$!
    sleep 20
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$app_pid/status")
    kill "$app_pid"; wait "$app_pid" 2>/dev/null || true; app_pid=""
    echo "window, $mode, peak resident memory after 20 s: $((hwm / 1024)) MB"
done
