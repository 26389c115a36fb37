#!/usr/bin/env bash
# Local notifications of a headless run paused at frame 120: with the game's permission granted in
# the preferences, device/notifications.json holds the three channels and the scheduled
# notifications, those on "General" inside 09:00-21:00 local after the pause, every token replaced;
# a resume at frame 180 cancels them all; without the permission nothing is scheduled and the
# reason is logged.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '120 pause\n' > "$work/pause.txt"
printf '120 pause\n180 resume\n' > "$work/resume.txt"

grant() {  # data folder
  mkdir -p "$work/$1"
  python3 - "$work/$1/prefs.sqlite3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
           "type TEXT NOT NULL CHECK(type IN ('int','string')), value)")
db.execute("INSERT INTO prefs(key, type, value) VALUES('LocalNotificationPermissions', 'int', 1)")
db.commit()
PY
}
run() {  # data folder, input
  TZ=UTC "$game" --headless --clock 2026-03-02T23:00:00 --offline --input "$2" --frames 300 \
    --data-dir "$work/$1" --log-level info 2>"$work/$1.log" | tail -n 1
}

grant granted
run granted "$work/pause.txt" > "$work/granted.json"
python3 - "$work/granted/device/notifications.json" "$work/granted.json" <<'PY'
import datetime, json, sys
state = json.load(open(sys.argv[1]))
summary = json.loads(open(sys.argv[2]).read())
assert [c["id"] for c in state["channels"]] == ["General", "FreeGift", "DailyChallenge"], state["channels"]
assert all(c["name"] and c["description"] for c in state["channels"]), state["channels"]
scheduled = state["scheduled"]
general = [n for n in scheduled if n["channel"] == "General"]
assert len(general) >= 2, scheduled
paused = datetime.datetime(2026, 3, 2, 23, 0, 2, tzinfo=datetime.timezone.utc)
for n in general:
    fires = datetime.datetime.fromisoformat(n["fire_time"])
    assert fires > paused, n
    assert 9 <= fires.hour < 21, n
for n in scheduled:
    assert "[GAMENAME]" not in n["title"] + n["text"], n
    assert n["small_icon"] == "notification_small" and n["auto_cancel"], n
assert summary["notifications"] == {"status": "GRANTED", "scheduled": len(scheduled)}, summary["notifications"]
PY

grant resumed
run resumed "$work/resume.txt" > /dev/null
python3 -c 'import json, sys; s = json.load(open(sys.argv[1])); assert s["scheduled"] == [], s' \
  "$work/resumed/device/notifications.json"

run fresh "$work/pause.txt" > "$work/fresh.json"
python3 - "$work/fresh/device/notifications.json" "$work/fresh.json" <<'PY'
import json, sys
assert json.load(open(sys.argv[1]))["scheduled"] == []
assert json.loads(open(sys.argv[2]).read())["notifications"] == {"status": "NOT_REQUESTED", "scheduled": 0}
PY
grep -q "Can't schedule notifications as permissions have not been set" "$work/fresh.log"
echo "notifications: ok"
