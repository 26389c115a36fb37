#!/usr/bin/env bash
# The collection pages as the desktop player draws them without a display (SDL's offscreen video
# driver with Mesa's software OpenGL), reached as a player reaches them, each tap aimed at the box
# that the scene dump gives its button. Past the tutorial, the back key closes the daily challenges
# that the title opens with; with a gem pack bought, the title's capsule button opens the capsule
# machine with its labels; its "Open" draws a runner, whose won page leads on to the stadium list
# with its stadiums' labels; back on the title, the character button opens the carousel with
# coloured figures inside its box, and a swipe brings up another character's name.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

source "$here/offscreen_window.bash"

common=(--offline --clock 2026-12-26T15:00:00Z --log-level error)
if ! "$game" --headless --frames 3600 "${common[@]}" --data-dir "$work/past" --input "$here/banked_gems_tutorial.txt" \
    > /dev/null 2> "$work/tutorial.err"; then
  cat "$work/tutorial.err"
  fail "the tutorial run failed"
fi

# The session is played headless from a copy of the folder past the tutorial, one step further each
# time, so that the next tap can be aimed at what that step put on the screen.
input="$work/input.txt"
printf '60 back\n100 purchase kvr_smallgems\n' > "$input"
upto() {  # frame, shot name
  rm -rf "$work/try"
  cp -r "$work/past" "$work/try"
  if ! "$game" --headless --frames "$1" "${common[@]}" --data-dir "$work/try" --input "$input" --shot "$1:$work/$2" \
      > /dev/null 2> "$work/$2.err"; then
    cat "$work/$2.err"
    fail "the headless run to frame $1 failed"
  fi
}
aim() {  # frame, shot name, the end of the button's path
  echo "$1 tap $(python3 "$here/scene_dump.py" "$work/$2.json" "$3")" >> "$input" || fail "no $3 to tap at frame $1"
}
upto 140 title
aim 150 title /TITLE_SCREEN/Content/PremiumGatcha
upto 300 capsule
aim 310 capsule /PREMIUM_GACHA_SCREEN/Content/Pay
upto 500 won
aim 510 won /CHARACTER_WON_SCREEN/Content/Leave
upto 700 stadiums
aim 710 stadiums /STADIUM_SELECT_SCREEN/Content/Leave
upto 900 home
aim 910 home /TITLE_SCREEN/Content/CharacterSelect
echo "1110 swipe left" >> "$input"

# The whole session in the window, with a shot of each page.
if ! "$game" --frames 1250 "${common[@]}" --data-dir "$work/past" --input "$input" --shot "300:$work/capsule" \
    --shot "700:$work/stadiums" --shot "1100:$work/characters" --shot "1250:$work/swiped" \
    > "$work/window.txt" 2> "$work/window.err"; then
  cat "$work/window.err"
  fail "the windowed run failed"
fi
if grep -q "running headless" "$work/window.err"; then
  fail "no offscreen OpenGL window: $(grep 'running headless' "$work/window.err") (install libegl-mesa0 and libgl1-mesa-dri)"
fi

PYTHONPATH="$here" python3 - "$work" <<'PY'
import sys
from png_pixels import read_png, share
from scene_dump import find, load, nodes
work = sys.argv[1]

light = lambda p: min(p) > 190
# Skin, jerseys and hair: saturated colour, none of the page's dark backdrop.
colour = lambda p: max(p) - min(p) > 60 and max(p) > 90

def shot(name, page):
    summary = load(f"{work}/{name}.json")
    assert page in summary["pages"], "%s: %s is not up: %s" % (name, page, summary["pages"])
    return summary, read_png(f"{work}/{name}.png")

def readable(summary, image, node, what):
    """Light text over a darker ground, in the label's box."""
    ink = share(image, node["box"], light)
    assert 0.004 < ink < 0.5, "%s (%r): %.3f of %s in the text's colour" % (what, node["text"], ink, node["box"])

def inside(box, within):
    return box[0] >= within[0] and box[1] >= within[1] and box[2] <= within[2] and box[3] <= within[3]

summary, image = shot("capsule", "PREMIUM_GACHA_SCREEN")
for suffix in ("/PREMIUM_GACHA_SCREEN/Content/Title", "/PREMIUM_GACHA_SCREEN/Content/Price",
               "/PREMIUM_GACHA_SCREEN/Content/Pay/Caption"):
    label = find(summary, suffix)
    assert label["text"], "%s is empty" % suffix
    readable(summary, image, label, suffix)

summary, image = shot("stadiums", "STADIUM_SELECT_SCREEN")
view = find(summary, "/STADIUM_SELECT_SCREEN/Content/List")["box"]
labels = [(path, n) for path, n, up in nodes(summary) if up and "/StadiumContent/" in path and n.get("text")
          and inside(n["box"], view)]
assert any(path.endswith("/Name") for path, _ in labels), "no stadium's name in the list's view: %s" % labels
assert len(labels) >= 2, "a stadium's name without its state: %s" % [n["text"] for _, n in labels]
for path, n in labels:
    readable(summary, image, n, path)

def figures(summary, image, box):
    """The share of the box's pixels in a figure's colours, leaving out what the page draws over it."""
    page = "/CHARACTER_SELECT_SCREEN/Content/"
    drawn = [n["box"] for path, n, up in nodes(summary) if up and page in path and not path.endswith("/Backdrop")
             and ("Image" in n["components"] or "Label" in n["components"]) and n["box"] != box]
    width, height, rows = image
    seen = hits = 0
    for y in range(round((1 - box[3]) * height), round((1 - box[1]) * height)):
        for x in range(round(box[0] * width), round(box[2] * width)):
            u, v = (x + 0.5) / width, 1 - (y + 0.5) / height
            if any(b[0] <= u <= b[2] and b[1] <= v <= b[3] for b in drawn):
                continue
            seen += 1
            hits += colour(rows[y][x])
    return hits / max(seen, 1)

summary, image = shot("characters", "CHARACTER_SELECT_SCREEN")
carousel = find(summary, "/CHARACTER_SELECT_SCREEN/Content/Carousel")["box"]
coloured = figures(summary, image, carousel)
assert coloured > 0.02, "no coloured figures in the carousel's box %s: %.3f" % (carousel, coloured)
name = find(summary, "/CHARACTER_SELECT_SCREEN/Content/Name")
assert name["text"], "no character's name"
readable(summary, image, name, "the character's name")

after, image = shot("swiped", "CHARACTER_SELECT_SCREEN")
swiped = find(after, "/CHARACTER_SELECT_SCREEN/Content/Name")
assert swiped["text"] and swiped["text"] != name["text"], "the swipe left the name at %r" % name["text"]
readable(after, image, swiped, "the next character's name")
print("collection pages: ok (%s, then %s)" % (name["text"], swiped["text"]))
PY
echo "collection pages: ok"
