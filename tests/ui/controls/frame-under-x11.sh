#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the controls preview on a real X display with the X test extension, as a person's mouse
# would: the frameless skinned window moves by its caption, resizes by its edges and corners,
# maximises and restores by its caption button and by a double-click on the caption, keeps its
# cut corners, and closes by its close button, exiting with 0 and writing nothing to its error
# output (a crash or a sanitizer report fails the test).
#   frame-under-x11.sh <controls-preview>
set -euo pipefail

if [ -z "${ZEMRA_UNDER_XVFB:-}" ]; then
    export ZEMRA_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

preview=$1
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
# A runtime folder of its own, so that Qt has nothing to remark on.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$preview" >"$work/out" 2>"$work/err" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/err" ]; then
        echo "--- the preview's error output:" >&2
        cat "$work/err" >&2
    fi
    exit 1
}

window=$(xdotool search --sync --name "控件预览" | head -1)
[ -n "$window" ] || fail "the preview window never appeared"

geometry() { xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
# Waits up to three seconds for the window's geometry to become "X=.. Y=.. WIDTH=.. HEIGHT=..".
expect_geometry() {
    local want="X=$1 Y=$2 WIDTH=$3 HEIGHT=$4 "
    for _ in $(seq 30); do
        [ "$(geometry)" = "$want" ] && return 0
        sleep 0.1
    done
    fail "$5: geometry $(geometry), expected $want"
}
load() { eval "$(xdotool getwindowgeometry --shell "$window")"; }
drag() {  # from-x from-y to-x to-y, in screen coordinates
    xdotool mousemove "$1" "$2" mousedown 1 sleep 0.1 \
        mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 )) sleep 0.1 \
        mousemove "$3" "$4" sleep 0.1 mouseup 1
}
pixel() { convert "$work/root.png" -format '%[pixel:p{'"$1,$2"'}]' info:; }

sleep 0.5
load
x0=$X; y0=$Y; w0=$WIDTH; h0=$HEIGHT

drag $((X + 200)) $((Y + 15)) $((X + 250)) $((Y + 55))
expect_geometry $((x0 + 50)) $((y0 + 40)) "$w0" "$h0" "caption drag"
load

# Edges and corners; the corner points sit inside the rounded outline and off the caption
# buttons.
drag $((X + WIDTH - 2)) $((Y + 200)) $((X + WIDTH + 28)) $((Y + 200))
expect_geometry "$X" "$Y" $((WIDTH + 30)) "$HEIGHT" "right edge"
load
drag $((X + 1)) $((Y + 200)) $((X - 19)) $((Y + 200))
expect_geometry $((X - 20)) "$Y" $((WIDTH + 20)) "$HEIGHT" "left edge"
load
drag $((X + 200)) $((Y + 1)) $((X + 200)) $((Y - 9))
expect_geometry "$X" $((Y - 10)) "$WIDTH" $((HEIGHT + 10)) "top edge"
load
drag $((X + 200)) $((Y + HEIGHT - 2)) $((X + 200)) $((Y + HEIGHT + 13))
expect_geometry "$X" "$Y" "$WIDTH" $((HEIGHT + 15)) "bottom edge"
load
drag $((X + 3)) $((Y + 4)) $((X - 7)) $((Y - 6))
expect_geometry $((X - 10)) $((Y - 10)) $((WIDTH + 10)) $((HEIGHT + 10)) "top-left corner"
load
drag $((X + WIDTH - 1)) $((Y + 8)) $((X + WIDTH + 9)) $((Y - 2))
expect_geometry "$X" $((Y - 10)) $((WIDTH + 10)) $((HEIGHT + 10)) "top-right corner"
load
drag $((X + 3)) $((Y + HEIGHT - 4)) $((X - 7)) $((Y + HEIGHT + 6))
expect_geometry $((X - 10)) "$Y" $((WIDTH + 10)) $((HEIGHT + 10)) "bottom-left corner"
load
drag $((X + WIDTH - 4)) $((Y + HEIGHT - 4)) $((X + WIDTH - 44)) $((Y + HEIGHT - 24))
expect_geometry "$X" "$Y" $((WIDTH - 40)) $((HEIGHT - 20)) "bottom-right corner"
load
xn=$X; yn=$Y; wn=$WIDTH; hn=$HEIGHT

# The window keeps its shape: its corner pixel shows the (black) root, the caption does not.
import -window root "$work/root.png"
[ "$(pixel "$X" "$Y")" = "srgb(0,0,0)" ] || fail "the top-left corner is not cut"
[ "$(pixel $((X + 100)) $((Y + 10)))" != "srgb(0,0,0)" ] || fail "the caption is not drawn"

xdotool mousemove $((X + 200)) $((Y + 15)) click --repeat 2 --delay 80 1
expect_geometry 0 0 1024 768 "double-click maximises"
xdotool mousemove 200 15 click --repeat 2 --delay 80 1
expect_geometry "$xn" "$yn" "$wn" "$hn" "double-click restores"

# Maximise and restore share the caption button place 50 pixels from the right edge.
xdotool mousemove $((xn + wn - 50)) $((yn + 16)) click 1
expect_geometry 0 0 1024 768 "the maximise button"
import -window root "$work/root.png"
[ "$(pixel 0 0)" = "srgb(0,0,0)" ] || fail "the maximised window is not shaped"
xdotool mousemove $((1024 - 50)) 16 click 1
expect_geometry "$xn" "$yn" "$wn" "$hn" "the restore button"

xdotool mousemove $((xn + wn - 22)) $((yn + 16)) click 1
for _ in $(seq 100); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && fail "the close button did not close the window"
status=0
wait $pid || status=$?
[ "$status" -eq 0 ] || fail "the preview exited with status $status"
[ ! -s "$work/err" ] || fail "the preview wrote to its error output"
echo "PASS"
