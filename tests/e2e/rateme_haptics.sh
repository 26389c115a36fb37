#!/usr/bin/env bash
# A run that ends in a tackle vibrates for the tackle (80 ms) on a phone with a vibrator and never on
# one without; the in-app review class is connected to its monitor at start and disconnected when the
# run ends; each start counts one rate-me session in the preferences.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The tutorial's pop-ups hold the run until answered (as in the contacts run).
cat > "$work/input.txt" <<'INPUT'
120 tap 0.5 0.5
360 tap 0.5 0.5
850 swipe right
1080 swipe right
1310 swipe left
1540 swipe left
1770 swipe up
INPUT
# The second launch is past the tutorial run, so the title opens on the daily challenges: the back
# key closes them first and the same gestures follow that much later.
{ echo "60 back"; awk '{ $1 += 60; print }' "$work/input.txt"; } > "$work/second.txt"
echo '{"vibrator": false}' > "$work/novibrator.json"

run() {
  local data="$1" input="$2"
  shift 2
  "$game" --headless --frames 5400 --clock 2026-03-14T09:30:00Z --offline --data-dir "$work/$data" \
    --input "$work/$input" --log-level error "$@" | tail -n 1 > "$work/$data.summary"
}
run phone input.txt
run phone second.txt
run bare input.txt --device "$work/novibrator.json"

python3 - "$work" <<'PY'
import json, sqlite3, sys
work = sys.argv[1]

def lines(data, name):
    with open(f"{work}/{data}/device/{name}.jsonl") as f:
        return [json.loads(l) for l in f]

summary = json.load(open(f"{work}/phone.summary"))
assert "DYING" in summary["states"], summary["states"]
vibrations = [l["args"] for l in lines("phone", "vibrator") if l["call"] == "vibrate"]
assert [80] in vibrations, vibrations

bare = lines("bare", "vibrator")
assert not [l for l in bare if l["call"] == "vibrate"], bare
assert [l["call"] for l in bare][:2] == ["getSystemService", "hasVibrator"], bare

review = lines("phone", "review")
connects = [l for l in review if l["call"] == "connect"]
assert connects and connects[0]["args"] == ["InAppReviewMonitor", "ReviewCallback"], review
# Two runs: each connects first and disconnects last.
assert [l["call"] for l in review] == ["connect", "disconnect"] * 2, review

db = sqlite3.connect(f"{work}/phone/prefs.sqlite3")
value = db.execute("SELECT value FROM prefs WHERE key = 'RateMe_SessionsStarted'").fetchone()
assert value is not None and int(value[0]) == 2, value
PY
echo "rate-me and haptics run: ok"
