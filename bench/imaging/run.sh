#!/usr/bin/env bash
# Runs the imaging benchmarks and prints our figures beside those of established tools, all
# measured in this run on the same frames:
#   1. the per-frame pipeline (gray + mirror + wash + an animated 640×480 scene with alpha) on
#      frames that are not in the caches, ours against GStreamer's own elements, on one core;
#   2. the emoticon (four 640×480 shots → 320×240 → watermark → palette → GIF): our time, file
#      size and PSNR against ImageMagick's and ffmpeg's GIF encoders fed the same scaled frames.
# Usage: bench/imaging/run.sh [build-dir]   (default: build, configured with the default preset)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
if [ ! -d "$build" ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target imaging_bench >/dev/null
bench=$(realpath "$build/bench/imaging_bench")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"
pin=""
if command -v taskset >/dev/null; then
  pin="taskset -c 0"
fi
runs=5

echo "== Frame pipeline (one core, frames not in cache)"
$pin "$bench" pipeline 2>/dev/null | awk '{
  printf "%-10s ours %s ms   GStreamer %s ms   one memory pass %s ms   ours is %sx faster\n",
         $2, substr($5, 9), substr($6, 14), substr($4, 16), substr($7, 9) }'

echo
echo "== Emoticon: 4 × 640×480 → 320×240, watermark, 256 colours, looping GIF"
ours_ms=$($pin "$bench" emoticon "$work" 9 2>/dev/null | sed -n 's/.*ours_ms=//p')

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

cd "$work"
refs=(ref0.png ref1.png ref2.png ref3.png)
im_ms=$(median_ms $pin convert -delay 20 -loop 0 "${refs[@]}" -dither FloydSteinberg -colors 256 im.gif)
ff_ms=$(median_ms $pin ffmpeg -v error -y -framerate 5 -i ref%d.png \
  -vf "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse" -loop 0 ff.gif)

report() {  # name, milliseconds, gif
  local line
  line=$("$bench" psnr "$3" "$work" 2>/dev/null)
  local bytes psnr frames size loops delays
  bytes=$(sed -n 's/.*bytes=\([0-9]*\).*/\1/p' <<<"$line")
  psnr=$(sed -n 's/.*psnr_db=\([0-9.]*\).*/\1/p' <<<"$line")
  frames=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' <<<"$line")
  size=$(sed -n 's/.*size=\([0-9x]*\).*/\1/p' <<<"$line")
  loops=$(sed -n 's/.*loops=\([0-9]\).*/\1/p' <<<"$line")
  delays=$(sed -n 's/.*delays=\([0-9,]*\).*/\1/p' <<<"$line")
  printf "%-12s %8s ms %9s bytes %7s dB   %s frames of %s, loops=%s, delays %s cs\n" \
    "$1" "$2" "$bytes" "$psnr" "$frames" "$size" "$loops" "$delays"
  eval "${1}_bytes=$bytes ${1}_psnr=$psnr"
}
report ours "$ours_ms" ours.gif
report imagemagick "$im_ms" im.gif
report ffmpeg "$ff_ms" ff.gif

awk -v o="$ours_ms" -v i="$im_ms" -v f="$ff_ms" \
    -v ob="$ours_bytes" -v ib="$imagemagick_bytes" -v fb="$ffmpeg_bytes" \
    -v op="$ours_psnr" -v ip="$imagemagick_psnr" -v fp="$ffmpeg_psnr" 'BEGIN {
  printf "speed: %.1fx ImageMagick, %.1fx ffmpeg\n", i / o, f / o
  printf "size:  %.2f of ImageMagick, %.2f of ffmpeg\n", ob / ib, ob / fb
  best = ip > fp ? ip : fp
  printf "PSNR:  %+.2f dB against the better of them\n", op - best
}'
