#!/usr/bin/env bash
# The title's promotion panel as the desktop player draws it without a display (SDL's offscreen
# driver with Mesa's software OpenGL): on a first start offline, the panel shows the first promoted
# game's placeholder video, in that game's colour, and after its two plays the next game's.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
source "$here/offscreen_window.bash"

if ! "$game" --frames 360 --offline --clock 2026-12-26T15:00:00Z --log-level warning --data-dir "$work/data" \
    --shot "120:$work/first" --shot "360:$work/next" > "$work/window.txt" 2> "$work/window.err"; then
  cat "$work/window.err"
  fail "the windowed run failed"
fi
if grep -q "running headless" "$work/window.err"; then
  fail "no offscreen OpenGL window: $(grep "running headless" "$work/window.err")"
fi

PYTHONPATH="$here" python3 - "$work" "$here/../../content/crosspromo/videos.txt" <<'PY'
import sys
from png_pixels import read_png
from scene_dump import find, load
work, listing = sys.argv[1], sys.argv[2]
colours = {}
for line in open(listing):
    words = line.split()
    if len(words) == 2 and not words[0].startswith("#"):
        colours[words[0]] = tuple(int(words[1][i:i + 2], 16) for i in (0, 2, 4))

def panel(name):
    """What plays, and the colour in a corner of the panel's picture, away from the moving shape."""
    summary = load(f"{work}/{name}.json")
    assert "TITLE_SCREEN" in summary["pages"], summary["pages"]
    box = find(summary, "/TITLE_SCREEN/Content/CrossPromo/Body/Video")["box"]
    width, height, rows = read_png(f"{work}/{name}.png")
    x = int((box[0] + 0.03 * (box[2] - box[0])) * width)
    y = int((1 - box[3] + 0.05 * (box[3] - box[1])) * height)
    return summary["crosspromo"], rows[y][x]

def near(pixel, colour):
    return all(abs(a - b) <= 24 for a, b in zip(pixel, colour))

promo, pixel = panel("first")
first = promo["available"][0]
assert promo["playing"] == first and promo["plays"] == 1, promo
assert near(pixel, colours[first]), (first, pixel, colours[first])
promo, pixel = panel("next")
second = promo["available"][1]
assert promo["playing"] == second and promo["plays"] == 2, promo
assert near(pixel, colours[second]), (second, pixel, colours[second])
PY
echo "cross-promotion panel: ok"
