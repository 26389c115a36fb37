#!/usr/bin/env bash
# The outside services as consent allows them, headless with the GDPR applying. A player who
# rejects: the summary's "services" says the platform loaded with consent refused and analytics
# off while adverts are up; the advert library hears preInit, one init without the install id,
# its reward callbacks and reachability, in that order, and kill last; the analytics service gets
# no design, business or resource event. A player who accepts and sends the game to the
# background at frame 6042: the init carries the "vnuid.txt" id, analytics is on with its
# dimension set, and "PLAY_TIME" holds the 100 whole seconds played.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {  # answer, frames, input file
  printf '{"consent": {"gdpr": true, "answer": "%s"}}\n' "$1" > "$work/$1.json"
  "$game" --headless --clock 2026-12-26T10:00:00Z --frames "$2" --data-dir "$work/$1" --offline \
    --device "$work/$1.json" --input "$3" --log-level error 2> "$work/$1.err" | tail -n 1 > "$work/$1.summary.json" \
    || fail "the run with answer $1 failed"
}
printf '60 tap 0.5 0.5\n' > "$work/idle.txt"
printf '6042 pause\n' > "$work/pause.txt"
run reject 600 "$work/idle.txt"
run accept 6100 "$work/pause.txt"

python3 - "$work" <<'PY'
import json, sqlite3, sys
work = sys.argv[1]

def record(data, stand_in):
    with open(f"{work}/{data}/device/{stand_in}.jsonl") as f:
        return [json.loads(line) for line in f]

def services(data):
    with open(f"{work}/{data}.summary.json") as f:
        return json.load(f)["services"]

reject = services("reject")
assert reject["signal"] == "loaded" and reject["gdpr"] is True, reject
assert reject["analytics_consent"] is False and reject["analytics"] is False, reject
assert reject["adverts"] is True, reject
ads = record("reject", "ads")
names = [c["call"] for c in ads]
expected = ["preInit", "init", "setRewardCallbacks", "setListenToReachability"]
assert [n for n in names if n in expected] == expected, names
init = ads[names.index("init")]["args"]
assert len(init) == 3 and init[2] is None, f"no install id without purpose 1: {init}"
reach = ads[names.index("setListenToReachability")]["args"]
assert reach == [1], reach
assert names[-1] == "kill", names
sent = [c["call"] for c in record("reject", "analytics")]
for kind in ("design", "business", "resource"):
    assert kind not in sent, f"a {kind} event left with consent refused: {sent}"

accept = services("accept")
assert accept["signal"] == "loaded" and accept["analytics_consent"] is True and accept["analytics"] is True, accept
with open(f"{work}/accept/vnuid.txt") as f:
    uuid = f.readline().strip()
ads = record("accept", "ads")
inits = [c["args"] for c in ads if c["call"] == "init"]
assert len(inits) == 1 and inits[0][-1] == uuid, (inits, uuid)
dimensions = [c["args"] for c in record("accept", "analytics") if c["call"] == "setCustomDimension01"]
assert len(dimensions) == 1 and dimensions[0][0] in ("New", "Updated"), dimensions
db = sqlite3.connect(f"{work}/accept/prefs.sqlite3")
row = db.execute("SELECT value FROM prefs WHERE key = 'PLAY_TIME'").fetchone()
assert row is not None and str(row[0]) == "100", row
PY
echo "consent services: ok"
