#!/usr/bin/env bash
# The interface as the desktop player draws it without a display (SDL's offscreen video driver with
# Mesa's software OpenGL): ten frames in, the loading screen's bar shows its first tenth filled in
# the bar's colour over a darker track; at frame 600 the title's labels are readable, each one's
# box (from the scene dump of the same run) holding light text pixels over a darker ground.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

source "$RB_SOURCE_DIR/tests/e2e/offscreen_window.bash"

shoot() {  # frames
  if ! "$game" --frames "$1" --clock 2026-12-26T10:00:00Z --offline --data-dir "$work/data.$1" --log-level error \
      --dump-scene --screenshot "$work/shot.$1.png" > "$work/run.$1.txt" 2> "$work/run.$1.err"; then
    cat "$work/run.$1.err"
    fail "the $1-frame run failed"
  fi
  if grep -q "running headless" "$work/run.$1.err"; then
    fail "no offscreen OpenGL window: $(grep 'running headless' "$work/run.$1.err") (install libegl-mesa0 and libgl1-mesa-dri)"
  fi
}
shoot 10
shoot 600

PYTHONPATH="$RB_SOURCE_DIR/tests/e2e" python3 - "$work" <<'PY'
import json, sys
from png_pixels import read_png, share
from scene_dump import nodes
work = sys.argv[1]

def summary(frames):
    return json.loads(open(f"{work}/run.{frames}.txt").read().strip().splitlines()[-1])

def box(summary, scene, suffix):
    found = [n["box"] for path, n, _ in nodes(summary, scene) if path.endswith(suffix)]
    assert len(found) == 1, "%s: %d objects end in %s" % (scene, len(found), suffix)
    return found[0]

bar_colour = lambda p: p[0] > 180 and p[1] > 120 and p[2] < 110 and p[0] > p[2] + 100  # the fill's warm yellow
light = lambda p: min(p) > 190

loading = summary(10)
assert [s["scene"] for s in loading["scene"]] == ["Loading"], "not on the loading screen at frame 10"
shot = read_png(f"{work}/shot.10.png")
fill = box(loading, "Loading", "/ProgressBar/Fill")
track = box(loading, "Loading", "/ProgressBar")
assert abs((fill[2] - fill[0]) / (track[2] - track[0]) - 0.1) < 0.02, "the bar is not at its first tenth: %s of %s" % (fill, track)
assert share(shot, fill, bar_colour) > 0.8, "the bar's fill is not drawn in %s" % fill
rest = [fill[2] + 0.01, track[1], track[2], track[3]]
assert share(shot, rest, bar_colour) < 0.02, "the bar's colour runs past its fill into %s" % rest
assert share(shot, [0, 0, 1, 0.2], bar_colour) < 0.01, "the bar's colour where no bar is"

title = summary(600)
assert title["pages"] == ["TITLE_SCREEN", "GEM_SCREEN", "STARBAR_SCREEN"], title["pages"]
shot = read_png(f"{work}/shot.600.png")
labels = [(path, n) for path, n, active in nodes(title, "Main")
          if active and "/TITLE_SCREEN/" in path and "Label" in n["components"]]
assert {n["text"] for _, n in labels} >= {"Running Back", "Settings", "Credits"}, [n["text"] for _, n in labels]
for path, n in labels:
    ink = share(shot, n["box"], light)
    # Text covers part of its box, never all of it: the rest is the ground it is read against.
    assert 0.004 < ink < 0.5, "%s (%r): %.3f of %s in the text's colour" % (path, n["text"], ink, n["box"])
    ground = share(shot, n["box"], lambda p: min(p) < 150)
    assert ground > 0.4, "%s (%r): too little darker ground (%.2f) to read the text against" % (path, n["text"], ground)
PY
echo "desktop interface: ok"
