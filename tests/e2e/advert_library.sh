#!/usr/bin/env bash
# The game opens the advert library beside it: a headless run tells it preInit, hands it the
# packaged "ads" set (with the device file's overrides laid over it when the library reads them),
# initialises it once the consent platform has loaded, and kills it last. A copy of the game without
# the library beside it runs on, with the engine's log naming the missing file.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '{"ads": {"locations": {"FreeGemsPopup": {"reward": 40}}}}\n' > "$work/device.json"
"$game" --headless --frames 120 --data-dir "$work/data" --offline --device "$work/device.json" --log-level error \
  > /dev/null || fail "the headless run failed"
python3 - "$work/data/device/ads.jsonl" <<'PY'
import json, sys
calls = [json.loads(line) for line in open(sys.argv[1])]
names = [c["call"] for c in calls]
assert names[0] == "preInit" and calls[0]["args"] == ["AdFrameworkManager"], calls[0]
assert "setNewData" in names, names
data = next(c for c in calls if c["call"] == "setNewData")["args"][0]
assert data["locations"]["FreeGemsPopup"]["reward"] == 25, "the record holds the data set as pushed"
assert names[-1] == "kill", names
assert names.count("init") == 1, "the consent platform loads once without the GDPR: one init"
PY

mkdir "$work/copy"
cp "$game" "$work/copy/runningback"
cp -r "$(dirname "$game")/content" "$work/copy/content"
"$work/copy/runningback" --headless --frames 60 --data-dir "$work/copy-data" --offline > /dev/null 2> "$work/missing.err" \
  || { tail -5 "$work/missing.err"; fail "the run without the library failed"; }
grep -q "$work/copy/libadframework.so" "$work/missing.err" || { tail -5 "$work/missing.err"; fail "the log does not name the library"; }
echo "advert library: ok"
