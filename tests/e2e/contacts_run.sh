#!/usr/bin/env bash
# One tap on the title starts a run that nobody steers beyond the tutorial's pop-ups: the tutorial
# plays through, the field fills with defenders and one of them tackles the player, so the run ends
# in the dying state or later with some distance run. The same clock and input give the same summary again.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The tutorial's pop-ups hold the run until answered: the how-to-play panel's button (at the middle
# of the screen), then two swipes right, two left and one up.
cat > "$work/input.txt" <<'INPUT'
120 tap 0.5 0.5
360 tap 0.5 0.5
850 swipe right
1080 swipe right
1310 swipe left
1540 swipe left
1770 swipe up
INPUT

run() {
  "$game" --headless --frames 5400 --clock 2026-03-14T09:30:00Z --offline --data-dir "$work/$1" \
    --input "$work/input.txt" --log-level error | tail -n 1
}
first="$(run data1)"
second="$(run data2)"
python3 - "$first" "$second" <<'PY'
import json, sys
a, b = (json.loads(s) for s in sys.argv[1:3])
states = a["states"]
assert "PLAYING" in states, states
assert "DYING" in states[states.index("PLAYING"):], states
assert a["distance"] > 0, a
# Everything but the measured cost per frame repeats.
for s in (a, b):
    s.pop("sim_ms_per_frame")
assert a == b, (a, b)
PY
echo "contacts run: ok"
