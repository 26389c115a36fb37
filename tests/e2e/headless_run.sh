#!/usr/bin/env bash
# The headless app runs a short session, ends with one JSON line holding the frame count and the
# scene tree with the framework root and the application object, and refuses bad set-ups clearly.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

out="$("$game" --headless --frames 180 --data-dir "$work/data" --dump-scene --log-level error)"
# The summary goes through a file: a scene dump is longer than one argument may be.
printf '%s\n' "$out" | tail -n 1 > "$work/summary.json"
python3 - "$work/summary.json" <<'PY'
import json, sys
summary = json.loads(open(sys.argv[1]).read())
assert summary["frames"] == 180, summary["frames"]
assert summary["sim_ms_per_frame"] >= 0
names = []
def walk(node):
    names.append((node["name"], node["components"]))
    for child in node["children"]:
        walk(child)
for scene in summary["scene"]:
    for obj in scene["objects"]:
        walk(obj)
assert any("KelvaneManager" in comps for _, comps in names), names
assert any(name == "VurnApp" and "VurnApp" in comps for name, comps in names), names
assert not any(s["scene"] == "Loading" for s in summary["scene"]), "the loading scene was not unloaded"
PY

# A malformed input file stops the run before it starts, naming the file and the line.
printf '10 tap 0.5\n' > "$work/bad.txt"
if "$game" --headless --frames 10 --data-dir "$work/data" --input "$work/bad.txt" 2> "$work/err.txt"; then
  echo "a malformed input file was accepted"; exit 1
fi
grep -q "bad.txt:1: tap takes X and Y" "$work/err.txt"

# An unusable data folder and a bad flag fail with a message.
touch "$work/file"
if "$game" --headless --frames 10 --data-dir "$work/file/sub" 2> "$work/err2.txt"; then
  echo "an unusable data folder was accepted"; exit 1
fi
grep -q "data folder" "$work/err2.txt"
if "$game" --frames nope 2> "$work/err3.txt"; then echo "a bad flag was accepted"; exit 1; fi
grep -q -- "--frames" "$work/err3.txt"
echo "headless run: ok"
