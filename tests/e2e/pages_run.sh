#!/usr/bin/env bash
# The interface after start: no loading scene left, the canvas "UI" holding every page in list order
# with a page's content up exactly when its id is in "pages" (the title with the gem counter and the
# star meter), the launch counted once per start; a tap on the settings button opens its page, a tap
# on its sound toggle switches the sounds off, the back key closes it, and the back key on the bare
# title sends the game to the background.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The title's settings button sits 260 x 220 canvas units from the bottom-left of 1080 x 1920.
cat > "$work/input.txt" <<'INPUT'
300 tap 0.2407 0.1146
400 back
500 back
INPUT
# The sound toggle sits at 70 % across, 45 % up the settings page.
cat > "$work/toggle.txt" <<'INPUT'
300 tap 0.2407 0.1146
400 tap 0.7 0.45
INPUT

run() {  # data folder, frames, extra flags...
  local data="$1" frames="$2"
  shift 2
  "$game" --headless --frames "$frames" --clock 2026-12-26T10:00:00Z --offline --data-dir "$work/$data" \
    --log-level info "$@" 2>>"$work/$data.log" | tail -n 1
}
sessions() {
  python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(
    "select value from prefs where key = ?", ("LS_SESSION_COUNT",)).fetchone()[0])' "$work/$1/prefs.sqlite3"
}

run plain 600 --dump-scene > "$work/first.json"
count1="$(sessions plain)"
run plain 60 > /dev/null
count2="$(sessions plain)"
run tapped 350 --input "$work/input.txt" > "$work/opened.json"
run tapped2 450 --input "$work/input.txt" > "$work/closed.json"
run tapped3 560 --input "$work/input.txt" > /dev/null
run toggled 460 --input "$work/toggle.txt" --dump-scene > "$work/toggled.json"

# The summaries go through files: a scene dump is longer than one argument may be.
python3 - "$work/first.json" "$work/opened.json" "$work/closed.json" "$count1" "$count2" "$work/toggled.json" <<'PY'
import json, sys
first, opened, closed = (json.loads(open(p).read()) for p in sys.argv[1:4])
toggled = json.loads(open(sys.argv[6]).read())
assert (sys.argv[4], sys.argv[5]) == ("1", "2"), sys.argv[4:6]

def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)

scenes = {s["scene"]: s["objects"] for s in first["scene"]}
assert "Loading" not in scenes, list(scenes)
names = [n["name"] for objects in scenes.values() for root in objects for n in walk(root)]
assert not any(n.startswith("Loading") for n in names), "a loading object is left"

holder = next(o for o in scenes["Main"] if o["name"] == "UI")
pages = [c["name"] for c in holder["children"]]
expected = ["TITLE_SCREEN", "TITLE_TUTORIAL_SCREEN", "GAMEPLAY_SCREEN", "FTUE_POPUP_SCREEN", "CONTINUE_SCREEN",
            "RESULTS_SCREEN", "PREMIUM_GACHA_SCREEN", "CHARACTER_SELECT_SCREEN", "CHARACTER_WON_SCREEN",
            "STADIUM_SELECT_SCREEN", "SET_UNLOCKED_SCREEN", "LOCKER_SCREEN", "DAILY_CHALLENGE_SCREEN",
            "DAILY_CHALLENGE_NOTIFICATION_SCREEN",
            "FREE_GIFT_SCREEN", "FREE_GEMS", "RATE_ME_SCREEN", "ALLOW_NOTIFICATIONS_SCREEN", "DISABLE_ADS_SCREEN",
            "REMOVE_ADS_PURCHASE_SCREEN", "SETTINGS_SCREEN", "SETTINGS_SCREEN_ANDROID", "CREDITS_SCREEN",
            "GEM_SHOP_SCREEN", "PURCHASE_IN_PROGRESS_SCREEN", "VIDEO_LOADING_SCREEN", "DEBUG_MENU_SCREEN",
            "TRANSITION_SCREEN", "GEM_SCREEN", "STARBAR_SCREEN", "FRAMERATE_OVERLAY_SCREEN"]
assert pages == expected, pages
assert all("cPage" in c["components"] for c in holder["children"])
assert first["pages"] == ["TITLE_SCREEN", "GEM_SCREEN", "STARBAR_SCREEN"], first["pages"]
up = [c["name"] for c in holder["children"] if c["children"][0]["active"]]
assert up == first["pages"], up

assert opened["pages"] == ["SETTINGS_SCREEN_ANDROID"], opened["pages"]
assert "SETTINGS_SCREEN_ANDROID" not in closed["pages"] and "TITLE_SCREEN" in closed["pages"], closed["pages"]

def lamps(dump, row):
    holder = next(o for s in dump["scene"] if s["scene"] == "Main" for o in s["objects"] if o["name"] == "UI")
    page = next(c for c in holder["children"] if c["name"] == "SETTINGS_SCREEN_ANDROID")
    button = next(n for n in walk(page) if n["name"] == row)
    return {c["name"]: c["active"] for c in button["children"] if c["name"].startswith("Toggle")}

assert toggled["pages"] == ["SETTINGS_SCREEN_ANDROID"], toggled["pages"]
# The "on" lamp marks the setting that disables the sounds.
assert lamps(toggled, "Sound") == {"ToggleOn": True, "ToggleOff": False}, lamps(toggled, "Sound")
assert lamps(toggled, "Music") == {"ToggleOn": False, "ToggleOff": True}, lamps(toggled, "Music")
PY
fail() { echo "pages run: $1" >&2; exit 1; }
if grep -q "doesn't exist in the scene!" "$work"/*.log; then fail "a page is missing from the scene"; fi
grep -q "moveTaskToBack" "$work/tapped3.log" || fail "the back key on the bare title did not reach the activity"
if grep -q "moveTaskToBack" "$work/tapped2.log"; then fail "the back key over the settings page left the game"; fi
echo "pages run: ok"
