#!/usr/bin/env bash
# Gems collected in a run are banked and kept: after the tutorial launch, a second launch plays a run
# that picks up gems and ends above the starting balance; a third launch on the same data folder
# starts with that balance.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

launch() {  # clock, frames, input file
  "$game" --headless --offline --clock "$1" --frames "$2" --data-dir "$work/data" --input "$3" \
    --log-level error | tail -n 1
}
printf '60 tap 0.5 0.5\n' > "$work/idle.txt"
tutorial="$(launch 2026-12-26T10:00:00Z 3600 "$here/banked_gems_tutorial.txt")"
run="$(launch 2026-12-26T14:36:00Z 3600 "$here/banked_gems_run.txt")"
next="$(launch 2026-12-26T15:00:00Z 30 "$work/idle.txt")"
python3 - "$tutorial" "$run" "$next" <<'PY'
import json, sys
tutorial, run, after = (json.loads(s) for s in sys.argv[1:4])
start = tutorial["gems"]
assert start > 0, tutorial  # the starting grant
assert "CONTINUE_SCREEN" in run["states"], run
assert run["gems"] > start, (start, run)
assert after["gems"] == run["gems"], (run, after)
print(f"banked gems: ok ({start} at start, {run['gems']} after the run, kept at the next launch)")
PY
