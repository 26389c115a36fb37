#!/usr/bin/env bash
# A "tweakables" set with hostile daily-challenge rows, downloaded from a real HTTPS server on
# 127.0.0.1 (a throwaway CA made here): the run that downloads it and the next one, which starts on
# its cached copy, both end normally with each skipped row logged.
set -euo pipefail
game="$1"
src="${RB_SOURCE_DIR:?RB_SOURCE_DIR names the source tree}"
. "$src/tests/e2e/lib/https_peer.sh"
start_https_peer

python3 - "$root" <<'PY'
import json, os, sys, zlib
root = sys.argv[1]
base = os.path.join("www", "runningback", "android")
os.makedirs(base, exist_ok=True)
def crc(text):
    c = zlib.crc32(text.encode())
    return c - 2**32 if c >= 2**31 else c
rows = "|".join([
    "-1,11,3,false,false",           # index below 0
    "999,11,3,false,false",          # past the end
    "0,26,3,true,false",             # a type past the list
    "0,6,3,true,false",              # a type that never counts
    "0,11,0,true,false",             # target 0
    "0,11,-2147483648,true,false",   # target far below
    "1,99999999999,3,true,false",    # past 32 bits: the reading stops here
    "2,11,1,true,false",
])
sets = {
    "config.json": json.dumps({"config": {"cdn": [root], "misc": {"v": 1, "kmin": 0}}}),
    "tweakables.xml": "<tweakables><dailyChallenges>" + rows + "</dailyChallenges></tweakables>",
}
for name, text in sets.items():
    open(os.path.join(base, name), "w").write(text)
manifest = {"crcs": {name.rsplit(".", 1)[0]: crc(text) for name, text in sets.items()}}
open(os.path.join(base, "crc.json"), "w").write(json.dumps(manifest))
PY

# The first run downloads the set; the second starts on its cached copy.
"$game" --headless --cdn "$root" --ca-file ca.pem --frames 20000 --data-dir data --log-level warning \
  > first.json 2> first.log
"$game" --headless --cdn "$root" --ca-file ca.pem --frames 600 --data-dir data --log-level warning \
  > second.json 2> second.log
python3 - <<'PY'
import json
for name in ("first", "second"):
    log = open(name + ".log").read()
    # Seven lines each time the set is read: at the start from the cached copy and after a download.
    rows, skipped, stops = log.count("dailyChallenges: row"), log.count("skipped"), log.count("are not read")
    assert rows >= 7 and rows == 7 * stops and skipped == 6 * stops, (name, log)
    summary = json.loads(open(name + ".json").read().strip().splitlines()[-1])
    assert summary["challenges"] == [], summary["challenges"]
PY
echo "hostile challenges: ok"
