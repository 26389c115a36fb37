#!/usr/bin/env bash
# Times the save payloads beside Mono's binary formatter doing the same payloads, both sides in
# wall time per operation over five runs: bench/savedata_bench's real time of five repetitions and
# the peer's (tests/peers/SavePeer.cs) stopwatch over five runs of 5000 iterations after a warm-up,
# on the very payloads ours wrote. Prints one table, medians with the spread (lowest-highest), and
# the ratio of the medians Mono ÷ ours (above 1: ours is faster).
# Usage: tests/peers/SavePeerBench.sh [BUILD_DIR]   (a Release build that has built savedata_bench)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/bench}"
bench="$build/bench/savedata_bench"
if [ ! -x "$bench" ]; then
  echo "SavePeerBench: $bench is missing; build the savedata_bench target in a Release build first" >&2
  exit 1
fi
for tool in mcs mono python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "SavePeerBench: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench" --write-payloads "$work/payloads"
mcs -nologo -out:"$work/RunningBack.exe" "$root/tests/peers/SavePeer.cs"
key="$(cat "$work/payloads/key.txt")"

echo "SavePeerBench: timing ours" >&2
"$bench" --benchmark_filter='BM_Save(Write|Read)' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_report_aggregates_only=false --benchmark_out="$work/ours.json" --benchmark_out_format=json >/dev/null
echo "SavePeerBench: timing Mono" >&2
for payload in store player stats achievements scores; do
  for mode in plain encrypted; do
    keyArgs=()
    [ "$mode" = encrypted ] && keyArgs=(--key "$key")
    for run in 1 2 3 4 5; do
      mono "$work/RunningBack.exe" bench "$payload" "$work/payloads/$payload.$mode" 5000 "${keyArgs[@]}" \
        >"$work/mono-$payload-$mode-$run.json"
    done
  done
done

python3 - "$work" <<'PY'
import json, statistics, sys
work = sys.argv[1]
payloads = ["store", "player", "stats", "achievements", "scores"]
ours = {}
for b in json.load(open(f"{work}/ours.json"))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name, payload, mode = b["run_name"].split("/")
    ours.setdefault((name, payloads[int(payload)], "encrypted" if mode == "1" else "plain"), []).append(b["real_time"])
fmt = lambda ns: f"{ns / 1000:.1f}"
spread = lambda xs: f"{fmt(statistics.median(xs))} µs ({fmt(min(xs))}-{fmt(max(xs))})"
print("| payload | mode | write ours | write Mono | ratio | read ours | read Mono | ratio |")
print("|---|---|---|---|---|---|---|---|")
for p in payloads:
    for mode in ["plain", "encrypted"]:
        runs = [json.load(open(f"{work}/mono-{p}-{mode}-{r}.json")) for r in (1, 2, 3, 4, 5)]
        mw = [r["write_ns"] for r in runs]
        mr = [r["read_ns"] for r in runs]
        ow, orr = ours[("BM_SaveWrite", p, mode)], ours[("BM_SaveRead", p, mode)]
        ratio = lambda mono, us: f"{statistics.median(mono) / statistics.median(us):.1f}"
        print(f"| {p} | {mode} | {spread(ow)} | {spread(mw)} | {ratio(mw, ow)} | {spread(orr)} | {spread(mr)} | {ratio(mr, orr)} |")
PY
