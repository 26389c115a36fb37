#!/usr/bin/env bash
# The loop a player repeats, end to end on a data folder past the tutorial: one tap on the field
# starts a run that ends in a tackle, the continue countdown runs out by itself and the results
# count the distance up to "<size=55>" + 12 spaces + "<size=200>" + distance + "<size=55>yds"; a
# tap on the retry button starts the next run. Then, in SDL's offscreen window, the title, a run
# with the on-fire meter slid in, the continue page and the results page each show their labels:
# text pixels inside the boxes the scene dump gives for them.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

run() {  # data folder (a fresh copy of the veteran's), frames, input, extra flags...
  local data="$1" frames="$2" input="$3"
  shift 3
  rm -rf "${work:?}/$data"
  cp -r "$work/veteran" "$work/$data"
  if ! "$game" --offline --clock 2026-12-26T14:36:00Z --frames "$frames" --data-dir "$work/$data" --input "$input" \
      --log-level error --dump-scene "$@" > "$work/$data.txt" 2> "$work/$data.err"; then
    cat "$work/$data.err"
    fail "the $data run failed"
  fi
}

# Past the tutorial: the first launch answers each pop-up as it comes.
"$game" --headless --offline --clock 2026-12-26T10:00:00Z --frames 3600 --data-dir "$work/veteran" \
  --input "$here/banked_gems_tutorial.txt" --log-level error > /dev/null 2> "$work/tutorial.err" \
  || { cat "$work/tutorial.err"; fail "the tutorial run failed"; }

# A player past the tutorial runs meets the daily challenges on the title: the back key closes them.
printf '60 back\n120 tap 0.5 0.5\n' > "$work/tap.input"
run loop 7200 "$work/tap.input" --headless

# The retry button's centre, from the loop's dump (boxes are [left, bottom, right, top] fractions).
retry="$(python3 - "$work/loop.txt" <<'PY'
import json, sys
dump = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
def walk(node, path):
    path = path + "/" + node["name"]
    yield path, node
    for child in node["children"]:
        yield from walk(child, path)
boxes = [n["box"] for s in dump["scene"] for root in s["objects"] for path, n in walk(root, s["scene"])
         if path.endswith("/RESULTS_SCREEN/Content/Retry")]
assert len(boxes) == 1, boxes
b = boxes[0]
print("%.4f %.4f" % ((b[0] + b[2]) / 2, (b[1] + b[3]) / 2))
PY
)"
printf '60 back\n120 tap 0.5 0.5\n6060 tap %s\n' "$retry" > "$work/retry.input"
run retry 7200 "$work/retry.input" --headless

python3 - "$work/loop.txt" "$work/retry.txt" <<'PY'
import json, sys
loop, retry = (json.loads(open(p).read().strip().splitlines()[-1]) for p in sys.argv[1:3])
assert loop["states"] == ["TITLE_SCREEN", "DAILY_CHALLENGE_CONTINUE", "TITLE_SCREEN", "LEVEL_STARTING", "PLAYING",
                          "DYING", "CONTINUE_SCREEN", "LEVEL_COMPLETE"], loop["states"]
assert "RESULTS_SCREEN" in loop["pages"], loop["pages"]
def walk(node, path):
    path = path + "/" + node["name"]
    yield path, node
    for child in node["children"]:
        yield from walk(child, path)
score = [n["text"] for s in loop["scene"] for root in s["objects"] for path, n in walk(root, s["scene"])
         if path.endswith("/RESULTS_SCREEN/Content/Score")]
assert loop["distance"] > 0, loop
assert score == ["<size=55>" + " " * 12 + "<size=200>" + str(loop["distance"]) + "<size=55>yds"], score

states = retry["states"]
assert states[:len(loop["states"])] == loop["states"], states
after = states[len(loop["states"]):]
assert "LEVEL_RETRY" in after and "PLAYING" in after[after.index("LEVEL_RETRY"):], states
print("run loop: %d yds, retried through %s" % (loop["distance"], " ".join(after)))
PY

# The windowed runs: the swipes of a run that knocks defenders out, so the meter slides in.
source "$here/offscreen_window.bash"
windowed() {  # name, frames, input
  run "$1" "$2" "$3" --screenshot "$work/$1.png"
  if grep -q "running headless" "$work/$1.err"; then
    fail "no offscreen OpenGL window: $(grep 'running headless' "$work/$1.err") (install libegl-mesa0 and libgl1-mesa-dri)"
  fi
}
printf '60 back\n1000 back\n' > "$work/none.input"
windowed title 600 "$work/none.input"
windowed meter 960 "$here/banked_gems_run.txt"
windowed continue 1460 "$here/banked_gems_run.txt"
# That run reaches a challenge's target, so the challenges page comes before the results: the back
# key closes it.
{ cat "$here/banked_gems_run.txt"; printf '1860 back\n'; } > "$work/results.input"
windowed results 1960 "$work/results.input"

PYTHONPATH="$here" python3 - "$work" <<'PY'
import json, sys
from png_pixels import read_png, share
work = sys.argv[1]

light = lambda p: min(p) > 190
dark = lambda p: min(p) < 150

def labels(name, page):
    """The page's labels that are up and hold text, as (path, node)."""
    dump = json.loads(open(f"{work}/{name}.txt").read().strip().splitlines()[-1])
    assert page in dump["pages"], (name, dump["pages"])
    found = []
    def walk(node, path, active):
        path, active = path + "/" + node["name"], active and node["active"]
        if active and f"/{page}/" in path and "Label" in node["components"] and node["text"].strip():
            found.append((path, node))
        for child in node["children"]:
            walk(child, path, active)
    for s in dump["scene"]:
        for root in s["objects"]:
            walk(root, s["scene"], True)
    return found

# (screenshot, page, labels that must be among those checked)
shots = [
    ("title", "TITLE_SCREEN", {"Running Back"}),
    ("meter", "GAMEPLAY_SCREEN", {"FIRE"}),
    ("continue", "CONTINUE_SCREEN", {"Video"}),
    ("results", "RESULTS_SCREEN", {"yds"}),
]
for name, page, expected in shots:
    image = read_png(f"{work}/{name}.png")
    checked = set()
    for path, n in labels(name, page):
        box = n["box"]
        if box[0] < 0 or box[2] > 1:
            continue  # off screen, as the meter is until it slides in
        checked.add(n["text"])
        ink = share(image, box, light)
        # Text covers part of its box, never all of it: the rest is the ground it is read against.
        assert 0.002 < ink < 0.6, "%s %s (%r): %.3f of %s in the text's colour" % (name, path, n["text"], ink, box)
        assert share(image, box, dark) > 0.3, "%s %s (%r): no darker ground to read it against" % (name, path, n["text"])
    for want in expected:
        assert any(want in t for t in checked), "%s: no %r on screen among %s" % (name, want, checked)
PY
echo "run loop: ok"
