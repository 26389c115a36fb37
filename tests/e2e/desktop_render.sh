#!/usr/bin/env bash
# The desktop player renders a scripted run without a display (SDL's offscreen video driver with
# Mesa's software OpenGL) and writes its last frame as a PNG that shows, each at its place, the
# field, the running back in his jersey and a defender in the opponents' red ahead of him, under a
# sky; and it ends with the same summary as the headless runner for the same clock, input and
# frame count. A fresh player gets the tutorial's training dummies instead of defenders, so a first
# headless run plays the tutorial through to a tackle and both rendered runs start from its save.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

source "$RB_SOURCE_DIR/tests/e2e/offscreen_window.bash"

input="$RB_SOURCE_DIR/tests/e2e/desktop_render_input.txt"
common=(--clock 2026-12-26T10:00:00Z --offline --input "$input" --log-level error)

if ! "$game" --headless --frames 3000 "${common[@]}" --data-dir "$work/veteran" > "$work/tutorial.txt" 2> "$work/tutorial.err"; then
  cat "$work/tutorial.err"
  fail "the tutorial run failed"
fi
python3 - "$work/tutorial.txt" <<'PY' || fail "the tutorial run did not end in a tackle after the tutorial"
import json, sys
states = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])["states"]
assert "DYING" in states, states
PY
cp -r "$work/veteran" "$work/window"
cp -r "$work/veteran" "$work/headless"

# Past the tutorial runs the title first shows the daily challenges: the back key closes them, and
# the same run follows one second later.
{ printf '60 back\n'; awk '/^#/ {next} {$1 = $1 + 60; print}' "$input"; } > "$work/veteran.input"
veteran=(--clock 2026-12-26T10:00:00Z --offline --input "$work/veteran.input" --log-level error)

# Frame 460: the running back is on his way, the first defender a few yards ahead in his lane.
args=(--frames 460 "${veteran[@]}" --dump-scene)
if ! "$game" "${args[@]}" --data-dir "$work/window" --screenshot "$work/shot.png" > "$work/window.txt" 2> "$work/window.err"; then
  cat "$work/window.err"
  fail "the windowed run failed"
fi
if grep -q "running headless" "$work/window.err"; then
  fail "no offscreen OpenGL window: $(grep 'running headless' "$work/window.err") (install libegl-mesa0 and libgl1-mesa-dri)"
fi
if ! "$game" --headless "${args[@]}" --data-dir "$work/headless" > "$work/headless.txt" 2> "$work/headless.err"; then
  cat "$work/headless.err"
  fail "the headless run failed"
fi

PYTHONPATH="$RB_SOURCE_DIR/tests/e2e" python3 - "$work/window.txt" "$work/headless.txt" "$work/shot.png" <<'PY'
import json, sys
from png_pixels import read_png

def without_boxes(node):
    """The scene without the rectangles' screen boxes, which follow the window's shape, not the simulation."""
    if isinstance(node, dict):
        return {k: without_boxes(v) for k, v in node.items() if k != "box"}
    if isinstance(node, list):
        return [without_boxes(v) for v in node]
    return node

def summary(path):
    line = open(path).read().strip().splitlines()[-1]
    s = json.loads(line)
    s.pop("sim_ms_per_frame")  # wall time, not the simulation
    return without_boxes(s)

window, headless = summary(sys.argv[1]), summary(sys.argv[2])
assert window == headless, "the window changed the simulation:\n%s\n%s" % (window, headless)
assert window["frames"] == 460, window["frames"]
assert window["states"][-1] == "PLAYING", "the run is not under way in the last frame: %s" % window["states"]

width, height, rows = read_png(sys.argv[3])
assert width > 100 and height > width, "not a portrait frame: %dx%d" % (width, height)

def share(box, test):
    """The share of the pixels in box (left, top, right, bottom, as fractions of the frame) that pass test."""
    x0, y0, x1, y1 = int(box[0] * width), int(box[1] * height), int(box[2] * width), int(box[3] * height)
    pixels = [p for row in rows[y0:y1] for p in row[x0:x1]]
    return sum(1 for p in pixels if test(p)) / len(pixels)

counts = {}
for row in rows:
    for p in row:
        key = (p[0] // 16, p[1] // 16, p[2] // 16)
        counts[key] = counts.get(key, 0) + 1
assert len(counts) >= 8, "too few colours: %d" % len(counts)
assert max(counts.values()) < 0.6 * width * height, "one colour fills the frame"

green = lambda p: p[1] > p[0] + 30 and p[1] > p[2] + 30
sky = lambda p: p[2] > p[0] + 40 and p[2] > 150
# The player's team wears cool colours, the opponents red, so neither reads as the other.
jersey = lambda p: p[2] > 60 and p[2] > p[0] + 30 and p[2] > p[1] + 30
red = lambda p: p[0] > 90 and p[0] > 2.5 * p[1] and p[0] > 2.5 * p[2]

# (what, where as left, top, right, bottom fractions, its colour, the least share of the place in it)
places = [
    ("the field at the bottom", (0.0, 0.8, 1.0, 1.0), green, 0.3),
    ("the sky at the top", (0.0, 0.0, 1.0, 0.2), sky, 0.3),
    ("the running back's jersey left of centre in the lower half", (0.27, 0.56, 0.43, 0.72), jersey, 0.5),
    ("a defender in red ahead of him", (0.39, 0.36, 0.47, 0.44), red, 0.4),
]
for what, box, colour, least in places:
    got = share(box, colour)
    assert got >= least, "missing %s: %.2f of %s in its colour, expected at least %.2f" % (what, got, box, least)
# Each figure reads as its own side: no opponents' red on the runner, no jersey on the defender.
assert share(places[2][1], red) < 0.05, "red on the running back"
assert share(places[3][1], jersey) < 0.05, "the running back's colours on the defender"
PY
echo "desktop render: ok"
