#!/usr/bin/env bash
# Hostile free-gift values from the content network: a "tweakables" set served over real HTTPS (a
# throwaway CA made here) with negative, oversized, non-numeric and non-finite gift keys. The run
# ends normally, each refused key is logged, the one good key is taken, and the gift collected late
# in the run waits the first step of the ladder on the scene object.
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
hostile = {
    "freeGiftInterval_0": "-300",
    "freeGiftInterval_1": "99999999999",
    "freeGiftInterval_2": "soon",
    "freeGiftItem_Stars_0": "1e39|1|2",
    "freeGiftItem_Stars_1": "1|2",
    "freeGiftItem_Gems_0": "nan|1|2",
    "freeGiftItem_Gems_1": "1|-50|-10",
    "freeGiftItem_Gems_2": "1|20|2147483648",
}
good = {"freeGiftItem_Gems_3": "2|20|30"}
body = "".join(f"<{k}>{v}</{k}>" for k, v in {**hostile, **good}.items())
sets = {
    "config.json": json.dumps({"config": {"cdn": [root], "misc": {"v": 1, "kmin": 0}}}),
    "tweakables.xml": f"<tweakables>{body}</tweakables>",
}
for name, text in sets.items():
    open(os.path.join(base, name), "w").write(text)
manifest = {"crcs": {name.rsplit(".", 1)[0]: crc(text) for name, text in sets.items()}}
open(os.path.join(base, "crc.json"), "w").write(json.dumps(manifest))
json.dump(sorted(hostile), open("hostile.json", "w"))
PY

# The downloads run by the clock while a headless frame takes some tens of microseconds, so the gift
# is collected late in a long run.
printf '19000 gift\n' > gift.txt
"$game" --headless --cdn "$root" --ca-file ca.pem --clock 2026-12-26T10:00:00Z --frames 20000 --data-dir data \
  --input gift.txt --log-level warning > out.txt 2> err.txt
python3 - <<'PY'
import json
hostile = json.load(open("hostile.json"))
log = open("out.txt").read() + open("err.txt").read()
summary = json.loads(open("out.txt").read().strip().splitlines()[-1])
assert "/runningback/android/tweakables.xml" in open("www/requests.log").read(), "the set was not fetched"
for key in hostile:
    assert f'"{key}" is malformed' in log, (key, log[-4000:])
gift = summary["free_gift"]
assert gift["received"] == 1 and gift["ready"] is False, gift
# 1000 frames after the gift, at 60 a second: the first step of 300 seconds, less about 17.
assert 270 <= gift["seconds_left"] <= 290, gift
print(f"hostile gift values: ok ({len(hostile)} keys refused and logged, {gift['seconds_left']} s to the next gift)")
PY
