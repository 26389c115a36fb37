#!/usr/bin/env bash
# On a fresh data folder the tutorial's pop-ups freeze the run: the first (how to play) holds the
# distance still with FTUE_POPUP_SCREEN among the pages until its button is tapped; the first
# swipe pop-up (swipe right) holds it through a leftward swipe and lets go on a rightward one.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {  # name, frames, input lines...
  local name="$1" frames="$2"
  shift 2
  printf '%s\n' "$@" > "$work/$name.txt"
  "$game" --headless --frames "$frames" --clock 2026-12-26T10:00:00Z --offline --data-dir "$work/$name" \
    --input "$work/$name.txt" --log-level error | tail -n 1
}
start=("60 tap 0.5 0.5")
answered=("60 tap 0.5 0.5" "300 tap 0.5 0.5")
held_a="$(run held_a 290 "${start[@]}")"
held_b="$(run held_b 600 "${start[@]}")"
released="$(run released 700 "${answered[@]}")"
swipe_a="$(run swipe_a 780 "${answered[@]}")"
swipe_b="$(run swipe_b 900 "${answered[@]}" "790 swipe left")"
swiped="$(run swiped 900 "${answered[@]}" "790 swipe right")"

python3 - "$held_a" "$held_b" "$released" "$swipe_a" "$swipe_b" "$swiped" <<'PY'
import json, sys
held_a, held_b, released, swipe_a, swipe_b, swiped = (json.loads(s) for s in sys.argv[1:7])
for s in (held_a, held_b, swipe_a, swipe_b):
    assert "FTUE_POPUP_SCREEN" in s["pages"], s["pages"]
    assert s["states"][-1] == "PLAYING", s["states"]
assert held_a["distance"] > 0, held_a
assert held_a["distance"] == held_b["distance"], (held_a["distance"], held_b["distance"])
assert "FTUE_POPUP_SCREEN" not in released["pages"], released["pages"]
assert released["distance"] > held_b["distance"], (released["distance"], held_b["distance"])
# The swipe pop-up: a wrong-way swipe leaves the run frozen where it stopped, the right one frees it.
assert swipe_a["distance"] > released["distance"], (swipe_a["distance"], released["distance"])
assert swipe_b["distance"] == swipe_a["distance"], (swipe_a["distance"], swipe_b["distance"])
assert "FTUE_POPUP_SCREEN" not in swiped["pages"], swiped["pages"]
assert swiped["distance"] > swipe_a["distance"], (swiped["distance"], swipe_a["distance"])
PY
echo "tutorial pop-ups: ok"
