#!/usr/bin/env bash
# The quality level a launch applies, as the summary reports it: MEDIUM at 60 fps on a fresh data
# folder, the stored level otherwise (LOW runs at 30), an out-of-range stored level clamped.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
  "$game" --headless --frames 120 --data-dir "$work/data" --log-level error | tail -n 1
}
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
summary = json.loads(sys.argv[1])
assert summary["quality"] == sys.argv[2], summary.get("quality")
assert summary["target_fps"] == int(sys.argv[3]), summary.get("target_fps")
PY
}
store() {
  python3 - "$work/data/prefs.sqlite3" "$1" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE prefs SET value = ? WHERE key = 'prefs_key_quality_level'", (int(sys.argv[2]),))
db.commit()
PY
}

check "$(run)" MEDIUM 60
store 0
check "$(run)" LOW 30
store 7
check "$(run)" HIGH 60
echo "quality levels: ok"
