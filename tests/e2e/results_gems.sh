#!/usr/bin/env bash
# The gem counter shows what the dealer holds: on a data folder past the tutorial, a run that picks
# up gems ends (the continue countdown left to run out) on the results page, where the counter's
# number, read from the scene dump, is the balance the run ends with, above the one it started from.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

launch() {  # clock, frames, input file, extra flags...
  local clock="$1" frames="$2" input="$3"
  shift 3
  "$game" --headless --offline --clock "$clock" --frames "$frames" --data-dir "$work/data" --input "$input" \
    --log-level error "$@" | tail -n 1
}
# The run's swipes up to the tackle that ends it, then the back key once the daily challenges that
# the run's distance moved on have offered their way back; nothing after.
awk '!/^#/ && $1 < 1310' "$here/banked_gems_run.txt" > "$work/run.txt"
echo "1810 back" >> "$work/run.txt"
launch 2026-12-26T10:00:00Z 3600 "$here/banked_gems_tutorial.txt" > "$work/tutorial.json"
launch 2026-12-26T14:36:00Z 2160 "$work/run.txt" --dump-scene > "$work/results.json"

# The summaries go through files: a scene dump is longer than one argument may be.
python3 - "$work/tutorial.json" "$work/results.json" <<'PY'
import json, sys
tutorial, results = (json.loads(open(p).read()) for p in sys.argv[1:3])

def walk(node, active):
    active = active and node["active"]
    yield node, active
    for child in node["children"]:
        yield from walk(child, active)

assert results["states"][-1] == "LEVEL_COMPLETE", results["states"]
assert "RESULTS_SCREEN" in results["pages"] and "GEM_SCREEN" in results["pages"], results["pages"]
assert results["gems"] > tutorial["gems"], ("no gems picked up", tutorial["gems"], results["gems"])

main = next(s["objects"] for s in results["scene"] if s["scene"] == "Main")
counters = [(n, up) for root in main for n, up in walk(root, True) if "cGemDisplay" in n["components"]]
assert len(counters) == 1, "%d gem counters" % len(counters)
counter, up = counters[0]
assert up, "the gem counter is not shown over the results"
numbers = [n["text"] for n, shown in walk(counter, up) if shown and n["name"] == "Value" and "text" in n]
assert numbers == [str(results["gems"])], "the counter shows %s, the dealer holds %d" % (numbers, results["gems"])
print("results gems: ok (%d at the start, %d on the counter and in the dealer)" % (tutorial["gems"], results["gems"]))
PY
