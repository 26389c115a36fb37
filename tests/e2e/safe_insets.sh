#!/usr/bin/env bash
# A notch reported by the activity (--safe-insets, in pixels of the 1080 x 1920 screen) moves the
# boxes kept clear of it, and only those: against a run without insets with the same clock, input
# and frame count, every rectangle under an active safe-region helper that keeps to the top edge
# comes down by 150/1920 of the screen, on the title and in a run, and every other box stays put.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Frame 700 is on the title; the tap at 720 starts a run, under way by frame 1000.
printf '720 tap 0.5 0.5\n' > "$work/input.txt"

dump() {  # name, frames, extra flags...
  local name="$1" frames="$2"
  shift 2
  "$game" --headless --frames "$frames" --clock 2026-12-26T10:00:00Z --offline --data-dir "$work/$name" \
    --input "$work/input.txt" --log-level error --dump-scene "$@" | tail -n 1 > "$work/$name.json"
}
dump title 700
dump title.notch 700 --safe-insets 150,0,0,0
dump run 1000
dump run.notch 1000 --safe-insets 150,0,0,0

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
shift = 150 / 1920
tolerance = 2e-4  # the dump rounds fractions to four places

def boxes(path):
    """Each rectangle's box by its path, with whether an active safe-region helper holds it."""
    out = {}
    def walk(node, path, active, held):
        path += "/" + node["name"]
        active = active and node["active"]
        held = held or (active and "cSafeRegionHelper" in node["components"])
        if "box" in node:
            out[path] = (node["box"], held)
        for child in node["children"]:
            walk(child, path, active, held)
    for scene in json.load(open(path))["scene"]:
        for root in scene["objects"]:
            walk(root, scene["scene"], True, False)
    return out

for moment, least in (("title", {"GEM_SCREEN", "STARBAR_SCREEN"}), ("run", {"GEM_SCREEN", "STARBAR_SCREEN"})):
    plain, notch = boxes(f"{work}/{moment}.json"), boxes(f"{work}/{moment}.notch.json")
    assert plain.keys() == notch.keys(), f"{moment}: the insets changed the scene's objects"
    moved = set()
    for path, (box, held) in plain.items():
        other = notch[path][0]
        if held:
            expected = [box[0], box[1] - shift, box[2], box[3] - shift]
            assert all(abs(a - b) <= tolerance for a, b in zip(other, expected)), \
                f"{moment}: {path} at {other} with the notch, expected {expected} (without it {box})"
            moved.add(path.split("/")[2])
        else:
            assert other == box, f"{moment}: {path} moved from {box} to {other}, though no safe region holds it"
    assert least <= moved, f"{moment}: the top bars kept clear of the notch are {sorted(moved)}"
PY
echo "safe insets: ok"
