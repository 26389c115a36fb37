#!/usr/bin/env bash
# The render record and the drawn frame follow the stored quality level. Headless, --dump-render
# shows the run camera at the level's render scale with its skybox drawn by the opaque pass and
# the interface camera at native scale into the output surface; LOW generates no grading lookup
# texture and no shadow cascades. In an offscreen window the running back casts a shadow at HIGH
# and none at LOW, while the interface's labels, drawn at native scale, match between the two.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# A data folder whose stored quality level is $2.
prepare() {
  "$game" --headless --frames 120 --data-dir "$1" --log-level error > /dev/null
  python3 - "$1/prefs.sqlite3" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value = ? WHERE key = 'prefs_key_quality_level'", (int(sys.argv[2]),))
db.commit()
PY
}

"$game" --headless --frames 120 --data-dir "$work/fresh" --dump-render --log-level error | tail -n 1 > "$work/fresh.json"
prepare "$work/low" 0
"$game" --headless --frames 120 --data-dir "$work/low" --dump-render --log-level error | tail -n 1 > "$work/low.json"
python3 - "$work/fresh.json" "$work/low.json" <<'PY' || fail "the render record does not follow the quality level"
import json, sys

def cameras(path):
    summary = json.loads(open(path).read())
    return summary, {c["name"]: c for c in summary["render"]["cameras"]}

def passes(camera):
    return [p["name"] for p in camera["passes"]]

fresh, cams = cameras(sys.argv[1])
assert fresh["quality"] == "MEDIUM", fresh["quality"]
run, ui = cams["RunCamera"], cams["UICamera"]
assert run["render_scale"] == 1 and run["target"] == "intermediate" and run["resolved"], run
assert run["skybox"] == "opaque pass" and "DrawSkybox" not in passes(run), run
assert "ColourGradingLut" in passes(run) and run["post_keywords"] == [], run
assert len(run["cascades"]) == 1 and all(len(m) == 16 for m in run["cascades"][0].values()), run["cascades"]
orders = [p["order"] for p in run["passes"]]
assert orders == sorted(orders), orders
assert ui["overlay"] and ui["render_scale"] == 1 and ui["target"] == "output surface" and not ui["resolved"], ui

low, cams = cameras(sys.argv[2])
assert low["quality"] == "LOW" and low["target_fps"] == 30, (low["quality"], low["target_fps"])
run, ui = cams["RunCamera"], cams["UICamera"]
assert run["render_scale"] == 0.7 and run["resolved"], run
assert "ColourGradingLut" not in passes(run) and run["post_keywords"] == ["_DISABLE_COLOR_GRADING"], run
assert run["cascades"] == [] and "MainLightShadows" not in passes(run), run
assert ui["render_scale"] == 1 and ui["target"] == "output surface" and "CopyDepth" not in passes(ui), ui
PY

source "$RB_SOURCE_DIR/tests/e2e/offscreen_window.bash"

# Frame 340 of a run past the tutorial, so the run page and the run-start banner are up over it: the
# running back is on his way in the lower half of the frame. The back key first closes the daily
# challenges on the title.
"$game" --headless --offline --clock 2026-12-26T10:00:00Z --frames 3600 --data-dir "$work/veteran" \
  --input "$RB_SOURCE_DIR/tests/e2e/banked_gems_tutorial.txt" --log-level error > /dev/null
input="$work/tap.input"
printf '60 back\n120 tap 0.5 0.5\n' > "$input"
for level in 0 2; do
  cp -r "$work/veteran" "$work/shot$level"
  python3 - "$work/shot$level/prefs.sqlite3" "$level" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value = ? WHERE key = 'prefs_key_quality_level'", (int(sys.argv[2]),))
db.commit()
PY
  if ! "$game" --frames 340 --clock 2026-12-26T10:00:00Z --offline --input "$input" --log-level error \
       --data-dir "$work/shot$level" --dump-scene --screenshot "$work/shot$level.png" > "$work/shot$level.txt" 2> "$work/shot$level.err"; then
    cat "$work/shot$level.err"
    fail "the windowed run at level $level failed"
  fi
done

PYTHONPATH="$RB_SOURCE_DIR/tests/e2e" python3 - "$work/shot2.png" "$work/shot0.png" "$work/shot2.txt" <<'PY'
import json, sys
from png_pixels import read_png

width, height, high = read_png(sys.argv[1])
w0, h0, low = read_png(sys.argv[2])
assert (width, height) == (w0, h0), "the two frames differ in size"
lum = lambda p: 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]

def pixels(box):
    """(x, y) of box (left, top, right, bottom as fractions of the frame)."""
    x0, y0, x1, y1 = int(box[0] * width), int(box[1] * height), int(box[2] * width), int(box[3] * height)
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1)]

def darker_at_high(box):
    """The share of the box's pixels that HIGH draws clearly darker than LOW."""
    place = pixels(box)
    return sum(1 for x, y in place if lum(high[y][x]) < 0.8 * lum(low[y][x])) / len(place)

def mean(rows, box):
    place = pixels(box)
    return sum(lum(rows[y][x]) for x, y in place) / len(place)

# The sun throws the running back's shadow onto the field to his left.
shadow, field = (0.15, 0.65, 0.27, 0.76), (0.6, 0.64, 0.8, 0.78)
got = darker_at_high(shadow)
assert got >= 0.3, "no shadow beside the running back at HIGH: %.2f of the place darker than at LOW" % got
assert darker_at_high(field) < 0.05, "HIGH darkens the open field too: not a shadow"
ratio = mean(low, shadow) / mean(low, field)
assert ratio > 0.85, "a shadow beside the running back at LOW: %.2f of the open field's brightness" % ratio

# Every label drawn in the frame (hidden pages' labels are not): its bright text pixels are the same at
# both levels.
summary = json.loads(open(sys.argv[3]).read().strip().splitlines()[-1])
boxes = set()
def walk(node, active):
    active = active and node["active"]
    if active and node.get("text") and "box" in node:
        boxes.add(tuple(node["box"]))
    for child in node["children"]:
        walk(child, active)
for scene in summary["scene"]:
    for root in scene["objects"]:
        walk(root, True)
checked = 0
for left, bottom, right, top in sorted(boxes):
    place = pixels((max(0, left), max(0, 1 - top), min(1, right), min(1, 1 - bottom)))
    if not place:
        continue
    # The labels are white: a pixel light in every channel, where the field's colours are not.
    white = lambda p: min(p) > 170
    text = [(x, y) for x, y in place if white(high[y][x]) or white(low[y][x])]
    if len(text) < 50:
        continue
    both = sum(1 for x, y in text if white(high[y][x]) and white(low[y][x]))
    assert both >= 0.95 * len(text), "a label differs between HIGH and LOW at %s: %d of %d" % ((left, bottom, right, top), both, len(text))
    diff = sum(abs(high[y][x][i] - low[y][x][i]) for x, y in text for i in range(3)) / (3 * len(text))
    assert diff < 12, "a label's colours differ between HIGH and LOW at %s: %.1f" % ((left, bottom, right, top), diff)
    checked += 1
assert checked >= 3, "too few labels on screen to compare: %d" % checked
PY
echo "render quality: ok"
