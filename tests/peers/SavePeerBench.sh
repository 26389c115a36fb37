#!/usr/bin/env bash
# Times the save payloads beside Mono's binary formatter doing the same payloads: runs
# bench/savedata_bench (medians of five repetitions), has it write its payloads, lets the peer
# (tests/peers/SavePeer.cs) time writing and reading those very payloads in memory (median of three
# runs), and prints one table with the ratio Mono ÷ ours (above 1: ours is faster).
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
  --benchmark_out="$work/ours.json" --benchmark_out_format=json >/dev/null
echo "SavePeerBench: timing Mono" >&2
for payload in store player stats achievements scores; do
  for mode in plain encrypted; do
    keyArgs=()
    [ "$mode" = encrypted ] && keyArgs=(--key "$key")
    for run in 1 2 3; do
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
    if b.get("aggregate_name") != "median":
        continue
    name, payload, mode = b["run_name"].split("/")
    ours[(name, payloads[int(payload)], "encrypted" if mode == "1" else "plain")] = b["cpu_time"]
print("| payload | mode | write ours | write Mono | ratio | read ours | read Mono | ratio |")
print("|---|---|---|---|---|---|---|---|")
for p in payloads:
    for mode in ["plain", "encrypted"]:
        runs = [json.load(open(f"{work}/mono-{p}-{mode}-{r}.json")) for r in (1, 2, 3)]
        mw = statistics.median(r["write_ns"] for r in runs)
        mr = statistics.median(r["read_ns"] for r in runs)
        ow, orr = ours[("BM_SaveWrite", p, mode)], ours[("BM_SaveRead", p, mode)]
        fmt = lambda ns: f"{ns / 1000:.1f} µs"
        print(f"| {p} | {mode} | {fmt(ow)} | {fmt(mw)} | {mw / ow:.1f} | {fmt(orr)} | {fmt(mr)} | {mr / orr:.1f} |")
PY
