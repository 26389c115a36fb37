#!/usr/bin/env bash
# The locker table as the desktop player draws it without a display (SDL's offscreen video driver
# with Mesa's software OpenGL). A player past the tutorial whose star meter is one star short of
# full (the store file written by the save files' Mono peer) plays a run that picks up a star; the
# results' back button, tapped on the box the scene dump gives it, leads through the title to the
# locker table: its six cards dealt, its header and its back button readable.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }
for tool in mcs mono python3; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is missing (scripts/install-deps)"
done

source "$here/offscreen_window.bash"

if ! "$game" --headless --frames 3600 --offline --clock 2026-12-26T10:00:00Z --log-level error --data-dir "$work/past" \
    --input "$here/banked_gems_tutorial.txt" > /dev/null 2> "$work/tutorial.err"; then
  cat "$work/tutorial.err"
  fail "the tutorial run failed"
fi

limit="$(sed -n 's:.*<maxStarCount>\([0-9]*\)</maxStarCount>.*:\1:p' "$root/content/remote-data/tweakables.xml")"
[ -n "$limit" ] || fail "no maxStarCount in the tuning"
mcs -nologo -out:"$work/RunningBack.exe" "$root/tests/peers/SavePeer.cs"
key="$(python3 "$here/store_key.py" "$(sed -n 's/^appIdentifier=//p' "$root/content/build-settings.txt")")"
store="$work/past/vnsvg01_VurnStore.vng"
mono "$work/RunningBack.exe" read store "$store" "$work/store.txt" --key "$key"
grep -q 'currency_stars:0[,}]' "$work/store.txt" || fail "the store does not start without stars: $(cat "$work/store.txt")"
sed -i "s/currency_stars:0\([,}]\)/currency_stars:$((limit - 1))\1/" "$work/store.txt"
mono "$work/RunningBack.exe" write store "$work/store.txt" "$store" --key "$key"

# The run's swipes up to the tackle that ends it, the back key once the daily challenges that the
# run's distance moved on have offered their way back, then a tap on the results' back button.
common=(--offline --clock 2026-12-26T14:36:00Z --log-level error --input "$work/input.txt")
awk '!/^#/ && $1 < 1310' "$here/banked_gems_run.txt" > "$work/input.txt"
echo "1810 back" >> "$work/input.txt"
cp -r "$work/past" "$work/try"
if ! "$game" --headless --frames 2060 "${common[@]}" --data-dir "$work/try" --shot "2060:$work/results" \
    > /dev/null 2> "$work/results.err"; then
  cat "$work/results.err"
  fail "the headless run to the results failed"
fi
echo "2070 tap $(python3 "$here/scene_dump.py" "$work/results.json" /RESULTS_SCREEN/Content/Home)" >> "$work/input.txt" ||
  fail "no back button on the results"

if ! "$game" --frames 2360 "${common[@]}" --data-dir "$work/past" --shot "2360:$work/locker" \
    > /dev/null 2> "$work/window.err"; then
  cat "$work/window.err"
  fail "the windowed run failed"
fi
if grep -q "running headless" "$work/window.err"; then
  fail "no offscreen OpenGL window: $(grep 'running headless' "$work/window.err") (install libegl-mesa0 and libgl1-mesa-dri)"
fi

PYTHONPATH="$here" python3 - "$work" "$limit" <<'PY'
import sys
from png_pixels import read_png, share
from scene_dump import find, load, nodes
work, limit = sys.argv[1], int(sys.argv[2])

results = load(f"{work}/results.json")
assert results["stars"] == limit, "the run did not fill the meter: %d of %d" % (results["stars"], limit)
summary = load(f"{work}/locker.json")
assert "LOCKER_SCREEN" in summary["pages"], summary["pages"]
image = read_png(f"{work}/locker.png")

cards = [path for path, n, up in nodes(summary) if up and path.endswith(tuple("/LockerHolder/Locker%d" % i
                                                                               for i in range(1, 7)))]
assert len(cards) == 6, "not six cards on the table: %s" % cards
light = lambda p: min(p) > 190
for suffix in ("/LOCKER_SCREEN/Content/Header", "/LOCKER_SCREEN/Content/Leave/Caption"):
    label = find(summary, suffix)
    ink = share(image, label["box"], light)
    assert label["text"] and 0.004 < ink < 0.5, "%s (%r): %.3f of %s in the text's colour" % (
        suffix, label["text"], ink, label["box"])
print("locker table: ok (%r)" % find(summary, "/LOCKER_SCREEN/Content/Header")["text"])
PY
echo "locker table: ok"
