#!/usr/bin/env bash
# The free gift over three launches on one fresh data folder: the first gift fills the star meter at
# once; 100 seconds later nothing is ready and the wait is the first step less those seconds; past
# the first step the second gift tops the starting gems up to between 100 and 105.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

launch() {  # clock
  "$game" --headless --offline --clock "$1" --frames 660 --data-dir "$work/data" --input "$work/gift.txt" \
    --log-level error | tail -n 1
}
printf '600 gift\n' > "$work/gift.txt"
first="$(launch 2026-12-26T10:00:00Z)"
early="$(launch 2026-12-26T10:01:40Z)"
later="$(launch 2026-12-26T11:00:00Z)"
python3 - "$first" "$early" "$later" <<'PY'
import json, sys
first, early, later = (json.loads(s) for s in sys.argv[1:4])
gift = first["free_gift"]
assert first["stars"] == 85, first["stars"]
assert gift["ready"] is False and gift["received"] == 1, gift
step = gift["seconds_left"]
assert step > 0, gift

gift = early["free_gift"]
assert early["stars"] == first["stars"] and early["gems"] == first["gems"], (first, early)
assert gift["received"] == 1 and gift["ready"] is False, gift
# Both launches collect at the same frame, so only whole-second rounding is between them.
assert abs(gift["seconds_left"] - (step - 100)) <= 2, (step, gift)

gift = later["free_gift"]
paid = later["gems"] - early["gems"]
assert early["gems"] == 10, early["gems"]
assert 90 <= paid <= 95, paid
assert gift["received"] == 2 and gift["ready"] is False, gift
print(f"free gift: ok (stars filled, {early['free_gift']['seconds_left']} s left of {step}, then {paid} gems)")
PY
