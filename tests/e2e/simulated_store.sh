#!/usr/bin/env bash
# The store starts purchasing on the simulated app store in a fresh data folder, online or with
# --offline; in mode unavailable its services never start; a device file that is missing or not an
# object stops the run before its first frame, naming the file and the fault.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

record() { cat "$work/$1/device/purchasing.jsonl"; }

for flags in "" "--offline"; do
  rm -rf "$work/plain"
  "$game" --headless --frames 200 --data-dir "$work/plain" $flags > /dev/null
  calls="$(record plain)"
  grep -qF '"call":"Services.Initialize","args":["production"]' <<< "$calls" || { echo "no services start ($flags): $calls"; exit 1; }
  grep -qF '"call":"Initialize"' <<< "$calls" || { echo "purchasing not initialised ($flags): $calls"; exit 1; }
done

printf '{"purchasing": {"mode": "unavailable", "frames": 5}, "torch": {}}' > "$work/unavailable.json"
"$game" --headless --frames 200 --data-dir "$work/unavailable" --device "$work/unavailable.json" \
  > /dev/null 2> "$work/err.txt"
if grep -qF '"call":"Initialize"' <<< "$(record unavailable)"; then echo "purchasing started in mode unavailable"; exit 1; fi
grep -qF 'unknown key "torch" ignored' "$work/err.txt" || { echo "unknown key not logged:"; cat "$work/err.txt"; exit 1; }

printf '{"purchasing": {"mode": "sometimes"}}' > "$work/badvalue.json"
"$game" --headless --frames 10 --data-dir "$work/badvalue" --device "$work/badvalue.json" > /dev/null 2> "$work/err.txt"
grep -qF '"purchasing": "mode" must be' "$work/err.txt" || { echo "bad value not logged:"; cat "$work/err.txt"; exit 1; }

printf '[1, 2]' > "$work/list.json"
for entry in "$work/nowhere.json|cannot be read" "$work/list.json|is not one JSON object"; do
  IFS='|' read -r file expected <<< "$entry"
  status=0
  "$game" --headless --frames 10 --data-dir "$work/data" --device "$file" > "$work/out.txt" 2> "$work/err.txt" || status=$?
  if [ "$status" -eq 0 ]; then echo "$file: the run started"; exit 1; fi
  grep -qF -- "--device $file: $expected" "$work/err.txt" || { echo "$file: expected \"$expected\" in:"; cat "$work/err.txt"; exit 1; }
  if [ -s "$work/out.txt" ]; then echo "$file: frames ran"; exit 1; fi
done
echo "simulated store: ok"
