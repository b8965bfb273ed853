#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the imaging benchmarks and prints our figures beside those of established tools, all
# measured in this run on the same frames:
#   1. the per-frame pipeline (gray + mirror + wash + an animated 640×480 scene with alpha) on
#      frames that are not in the caches, ours against GStreamer's own elements, on one core;
#   2. the emoticon (four 640×480 shots → 320×240 → watermark → palette → GIF) on five frame sets
#      made by our own generators (synthetic, portrait, fractal, noisy, dark): per set, the time
#      of the palette and GIF stage on the four scaled frames (median, in process), the file size,
#      the mean PSNR and the pixels more than 15 % off, for ours, for libimagequant with one
#      palette shared by the four frames (speeds 1, 4 and 8, written by the same GIF writer) and
#      for ImageMagick's and ffmpeg's GIF encoders (whole processes); and the time of the whole
#      emoticon through the image library. "cpu ms" is the thread's processor time, which stays
#      honest when other work shares the machine; "ms" is the wall time.
# Usage: bench/imaging/run.sh [build-dir] [sets...]
#        (default: build, configured with the default preset; all sets)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
shift || true
sets=("$@")
if [ ${#sets[@]} -eq 0 ]; then
  sets=(synthetic portrait fractal noisy dark)
fi
if [ ! -d "$build" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target imaging_bench >/dev/null
bench=$(realpath "$build/bench/imaging_bench")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" OMP_NUM_THREADS=1
pin=""
if command -v taskset >/dev/null; then
  pin="taskset -c 0"
fi
runs=5

echo "== Frame pipeline (one core, frames not in cache)"
$pin "$bench" pipeline 2>/dev/null | awk '{
  printf "%-10s ours %s ms   GStreamer %s ms   one memory pass %s ms   ours is %sx faster\n",
         $2, substr($5, 9), substr($6, 14), substr($4, 16), substr($7, 9) }'


# Median wall time of a command over $runs runs, in milliseconds.
median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# The value of key=value in a line of the benchmark's output.
field() { sed -n "s/.*[ ]$1=\([^ ]*\).*/\1/p" <<<"$2"; }

for set in "${sets[@]}"; do
  dir="$work/$set"
  times=$($pin "$bench" gifset "$set" "$dir" 7 2>/dev/null)
  im_ms=$(cd "$dir" && median_ms $pin convert -delay 20 -loop 0 ref0.png ref1.png ref2.png ref3.png \
    -dither FloydSteinberg -colors 256 im.gif)
  ff_ms=$(cd "$dir" && median_ms $pin ffmpeg -v error -y -framerate 5 -i ref%d.png \
    -vf "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse" -loop 0 ff.gif)
  echo
  echo "== Emoticon, set \"$set\": 4 × 640×480 → 320×240, watermark, palette, looping GIF"
  printf "%-16s %8s %8s %9s %8s %11s   %s\n" encoder ms "cpu ms" bytes "PSNR dB" "far-off px" file
  row() {  # name, ms, cpu ms, gif
    local line
    line=$("$bench" psnr "$dir/$4" "$dir" 2>/dev/null)
    printf "%-16s %8s %8s %9s %8s %11s   %s frames of %s, loops=%s, delays %s cs\n" "$1" "$2" "$3" \
      "$(field bytes "$line")" "$(field psnr_db "$line")" "$(field faroff "$line")" \
      "$(field frames "$line")" "$(field size "$line")" "$(field loops "$line")" \
      "$(field delays "$line")"
  }
  row ours "$(field ours_ms "$times")" "$(field ours_cpu "$times")" ours.gif
  for speed in 1 4 8; do
    row "libimagequant $speed" "$(field liq${speed}_ms "$times")" "$(field liq${speed}_cpu "$times")" \
      liq$speed.gif
  done
  row imagemagick "$im_ms" - im.gif
  row ffmpeg "$ff_ms" - ff.gif
  ours=$("$bench" psnr "$dir/ours.gif" "$dir" 2>/dev/null)
  liq=$("$bench" psnr "$dir/liq4.gif" "$dir" 2>/dev/null)
  awk -v t="$(field ours_ms "$times")" -v lt="$(field liq4_ms "$times")" \
      -v c="$(field ours_cpu "$times")" -v lc="$(field liq4_cpu "$times")" \
      -v b="$(field bytes "$ours")" -v lb="$(field bytes "$liq")" \
      -v p="$(field psnr_db "$ours")" -v lp="$(field psnr_db "$liq")" \
      -v f="$(field faroff "$ours")" -v lf="$(field faroff "$liq")" 'BEGIN {
    printf "ours against libimagequant 4: time %.2f (cpu %.2f), bytes %.3f, PSNR %+.2f dB, far-off %d vs %d\n",
           t / lt, c / lc, b / lb, p - lp, f, lf
  }'
  echo "whole emoticon through the image library: $(field whole_ms "$times") ms" \
       "(cpu $(field whole_cpu "$times") ms)"
done
