#!/usr/bin/env bash
# The desktop player renders a scripted run without a display (SDL's offscreen video driver with
# Mesa's software OpenGL), writes its last frame as a PNG that shows the lit field under a sky
# rather than a blank or single-colour frame, and ends with the same summary as the headless
# runner for the same clock, input and frame count.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

if ! "$game" --has-window; then
  fail "$game was built without the desktop player: install libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libgl-dev libegl1 libegl-mesa0 libgl1-mesa-dri libstb-dev and configure again"
fi
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Mesa's software rasteriser keeps one buffer until the process ends; the leak checker is told so.
printf 'leak:swrast_dri.so\nleak:libgallium\n' > "$work/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp"

args=(--frames 300 --clock 2026-12-26T10:00:00Z --input "$RB_SOURCE_DIR/content/demo-input.txt" --dump-scene --log-level error)
if ! "$game" "${args[@]}" --data-dir "$work/window" --screenshot "$work/shot.png" > "$work/window.txt" 2> "$work/window.err"; then
  cat "$work/window.err"
  fail "the windowed run failed"
fi
if grep -q "running headless" "$work/window.err"; then
  fail "no offscreen OpenGL window: $(grep 'running headless' "$work/window.err") (install libegl-mesa0 and libgl1-mesa-dri)"
fi
if ! "$game" --headless "${args[@]}" --data-dir "$work/headless" > "$work/headless.txt" 2> "$work/headless.err"; then
  cat "$work/headless.err"
  fail "the headless run failed"
fi

python3 - "$work/window.txt" "$work/headless.txt" "$work/shot.png" <<'PY'
import json, struct, sys, zlib

def summary(path):
    line = open(path).read().strip().splitlines()[-1]
    s = json.loads(line)
    s.pop("sim_ms_per_frame")  # wall time, not the simulation
    return s

window, headless = summary(sys.argv[1]), summary(sys.argv[2])
assert window == headless, "the window changed the simulation:\n%s\n%s" % (window, headless)
assert window["frames"] == 300, window["frames"]

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 2), "expected 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 3, [], bytearray(width * 3)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        prev = line
    return width, height, rows

width, height, rows = read_png(sys.argv[3])
assert width > 100 and height > width, "not a portrait frame: %dx%d" % (width, height)

def share(y0, y1, test):
    pixels = [p for row in rows[int(y0 * height):int(y1 * height)] for p in row]
    return sum(1 for p in pixels if test(p)) / len(pixels)

counts = {}
for row in rows:
    for p in row:
        key = (p[0] // 16, p[1] // 16, p[2] // 16)
        counts[key] = counts.get(key, 0) + 1
assert len(counts) >= 8, "too few colours: %d" % len(counts)
assert max(counts.values()) < 0.6 * width * height, "one colour fills the frame"
green = lambda p: p[1] > p[0] + 30 and p[1] > p[2] + 30
sky = lambda p: p[2] > p[0] + 40 and p[2] > 150
assert share(0.8, 1.0, green) > 0.3, "no field at the bottom of the frame"
assert share(0.0, 0.2, sky) > 0.3, "no sky at the top of the frame"
PY
echo "desktop render: ok"
