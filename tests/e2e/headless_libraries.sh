#!/usr/bin/env bash
# A headless run maps no window, OpenGL, sound, codec or font library: the dynamic loader's own
# record of every library it loads (LD_DEBUG=libs) names none of them, while opening the desktop
# module does load them, so the check would see them if a headless run took them in. Without the
# module beside the executable, a windowed start fails with an error naming the module.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

unwanted='libSDL2|libGL|libEGL|libGLX|libOpenGL|libgbm|libdrm|swrast|gallium|libvorbis|libogg|libFLAC|libmpg123|libopus|libmodplug|libxmp|libfluidsynth|libfreetype|libharfbuzz|libpng|libasound|libpulse|libX11|libwayland'
loaded() { grep -oE 'calling init: [^ ]+' "$1" | sed 's/calling init: //' | sort -u; }

LD_DEBUG=libs "$game" --headless --frames 15 --data-dir "$work/data" --offline --log-level error > /dev/null 2> "$work/headless.log" \
  || { cat "$work/headless.log" | tail -20; fail "the headless run failed"; }
loaded "$work/headless.log" > "$work/headless.txt"
[ -s "$work/headless.txt" ] || fail "LD_DEBUG listed no library at all"
if grep -E "$unwanted" "$work/headless.txt"; then fail "a headless run mapped the libraries above"; fi

if "$game" --has-window 2> /dev/null; then
  LD_DEBUG=libs "$game" --has-window > /dev/null 2> "$work/module.log"
  # Through a file: grep -q leaving a pipe early would fail the pipeline under pipefail.
  loaded "$work/module.log" > "$work/module.txt"
  grep -qE 'libSDL2' "$work/module.txt" || fail "loading the desktop module did not show SDL2 loading"

  # The module is looked for beside the executable only; a copy of the executable without it says so.
  cp "$game" "$work/runningback"
  if "$work/runningback" --frames 5 --data-dir "$work/copy" --offline 2> "$work/missing.err"; then
    fail "a windowed start without the desktop module succeeded"
  fi
  grep -q "librunningback-desktop.so" "$work/missing.err" || { cat "$work/missing.err"; fail "the error does not name the module"; }
fi
echo "headless libraries: ok"
