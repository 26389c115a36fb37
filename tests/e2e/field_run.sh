#!/usr/bin/env bash
# A tap on the title starts a run: the summary holds the title, level start and play states and a
# distance run; the same clock and input give the same run twice. A fresh player's tutorial pop-ups
# hold the run until answered: the how-to-play panel's button at frame 300, then the swipes they ask for.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/input.txt" <<'INPUT'
60 tap 0.5 0.5
300 tap 0.5 0.5
400 swipe right
520 swipe left
640 swipe up
790 swipe right
1020 swipe right
1250 swipe left
1480 swipe left
1710 swipe up
INPUT

run() {
  "$game" --headless --frames 3600 --clock 2026-12-26T10:00:00Z --offline --data-dir "$work/$1" \
    --input "$work/input.txt" --log-level error | tail -n 1
}
first="$(run data1)"
second="$(run data2)"
python3 - "$first" "$second" <<'PY'
import json, sys
a, b = (json.loads(s) for s in sys.argv[1:3])
for state in ("TITLE_SCREEN", "LEVEL_STARTING", "PLAYING"):
    assert state in a["states"], a["states"]
assert a["distance"] > 0, a
assert (a["states"], a["distance"]) == (b["states"], b["distance"]), (a, b)
PY
echo "field run: ok"
