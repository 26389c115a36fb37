#!/usr/bin/env bash
# A scripted rewarded video from a fresh data folder: "600 video FREE_GEMS_POPUP" with the device
# file taking the location's video away shows the "video unavailable" alert and changes nothing;
# with the packaged "ads" set the location's reward is paid once (when the library was started,
# which takes the consent hub's signal) as the video ends, five seconds after it starts, so the
# launch runs on past frame 900.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

printf '600 video FREE_GEMS_POPUP\n' > "$work/input.txt"
printf '{"ads": {"locations": {"FreeGemsPopup": {"video": false}}}}\n' > "$work/no-video.json"
printf '{}\n' > "$work/default.json"
launch() {  # data folder, device file
  "$game" --headless --offline --clock 2026-12-26T10:00:00Z --frames 1200 --data-dir "$1" --input "$work/input.txt" \
    --device "$2" --log-level error | tail -n 1
}
none="$(launch "$work/none" "$work/no-video.json")" || fail "the run without a video failed"
plain="$(launch "$work/plain" "$work/default.json")" || fail "the run with the packaged set failed"
python3 - "$none" "$plain" "$work/plain/device/ads.jsonl" <<'PY'
import json, sys
none, plain = json.loads(sys.argv[1]), json.loads(sys.argv[2])
calls = [json.loads(line)["call"] for line in open(sys.argv[3])]
videos = lambda s: [a for a in s["adverts"] if a["kind"] == "video"]

assert "Video Unavailable" in none["alerts"], none["alerts"]
assert videos(none) == [{"kind": "video", "location": "FreeGemsPopup", "shown": False, "reward": 0}], none["adverts"]
assert none["gems"] == plain["gems"] - (25 if "init" in calls else 0), (none["gems"], plain["gems"])

if "init" in calls:
    assert videos(plain) == [{"kind": "video", "location": "FreeGemsPopup", "shown": True, "reward": 25}], plain
    assert plain["alerts"] == [], plain["alerts"]
    print(f"video placements: ok (no video: alert, {none['gems']} gems; watched: {plain['gems']} gems)")
else:
    assert "Video Unavailable" in plain["alerts"], plain["alerts"]
    print("video placements: ok (no video: alert, nothing paid); the paid video needs the library started, "
          "which no consent signal does in this build")
PY
