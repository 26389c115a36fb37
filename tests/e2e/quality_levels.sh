#!/usr/bin/env bash
# The quality level a launch applies, as the summary reports it: MEDIUM at 60 fps on a fresh data
# folder, the stored level otherwise (LOW runs at 30, its world at 0.7 under a native-scale
# interface, ungraded), an out-of-range stored level clamped.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
  "$game" --headless --frames 120 --data-dir "$work/data" --dump-render --log-level error | tail -n 1
}
check() {
  python3 - "$1" "$2" "$3" <<'PY'
import json, sys
summary = json.loads(sys.argv[1])
assert summary["quality"] == sys.argv[2], summary.get("quality")
assert summary["target_fps"] == int(sys.argv[3]), summary.get("target_fps")
cameras = {c["name"]: c for c in summary["render"]["cameras"]}
run, ui = cameras["RunCamera"], cameras["UICamera"]
low = sys.argv[2] == "LOW"
assert run["render_scale"] == (0.7 if low else 1.0), run["render_scale"]
assert ui["render_scale"] == 1.0 and ui["target"] == "output surface", ui
grading = any(p["name"] == "ColourGradingLut" for p in run["passes"])
assert grading != low, run["passes"]
assert len(run["cascades"]) == {"LOW": 0, "MEDIUM": 1, "HIGH": 2}[sys.argv[2]], run["cascades"]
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
