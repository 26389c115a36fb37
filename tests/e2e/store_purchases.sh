#!/usr/bin/env bash
# The store on the simulated app store, headless on fresh data folders: a plain run ends with the
# starting gems and the store initialised (online and offline); a gem pack bought at frame 600 pays
# out once and the store file, read by the save files' Mono peer, owns it once with nothing pending;
# in mode defer two purchases end deferred and both packs arrive in the next plain run; in mode
# unavailable a purchase is refused; the advert removal comes back through a restore after the save
# files are deleted.
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for tool in mcs mono python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "store_purchases: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done

run() {  # data folder, frames, input file, extra flags...
  local data="$1" frames="$2" input="$3"
  shift 3
  "$game" --headless --clock 2026-12-26T10:00:00Z --frames "$frames" --data-dir "$work/$data" --input "$input" \
    --log-level error "$@" | tail -n 1
}
printf '60 tap 0.5 0.5\n' > "$work/idle.txt"
printf '600 purchase kvr_smallgems\n' > "$work/small.txt"
printf '600 purchase kvr_smallgems\n900 purchase kvr_mediumgems\n' > "$work/two.txt"
printf '600 purchase kvr_noads\n' > "$work/noads.txt"
printf '600 restore\n' > "$work/restore.txt"
printf '{"purchasing": {"mode": "defer"}}\n' > "$work/defer.json"
printf '{"purchasing": {"mode": "unavailable"}}\n' > "$work/unavailable.json"

plain="$(run plain 600 "$work/idle.txt")"
offline="$(run offline 600 "$work/idle.txt" --offline)"
bought="$(run bought 1200 "$work/small.txt" --offline)"
deferred="$(run deferred 1500 "$work/two.txt" --offline --device "$work/defer.json")"
arrived="$(run deferred 600 "$work/idle.txt" --offline)"
refused="$(run refused 1200 "$work/small.txt" --offline --device "$work/unavailable.json")"
run noads 1200 "$work/noads.txt" --offline >/dev/null
rm -f "$work"/noads/vnsvg01_*.vng
restored="$(run noads 1200 "$work/restore.txt" --offline)"

mcs -nologo -out:"$work/RunningBack.exe" "$root/tests/peers/SavePeer.cs"
key="$(python3 "$here/store_key.py" "$(sed -n 's/^appIdentifier=//p' "$root/content/build-settings.txt")")"
mono "$work/RunningBack.exe" read store "$work/bought/vnsvg01_VurnStore.vng" "$work/store.txt" --key "$key"

python3 - "$work/store.txt" "$plain" "$offline" "$bought" "$deferred" "$arrived" "$refused" "$restored" <<'PY'
import json, sys
store_dump = open(sys.argv[1]).read()
plain, offline, bought, deferred, arrived, refused, restored = (json.loads(s) for s in sys.argv[2:9])
for name, run in (("plain", plain), ("offline", offline)):
    assert run["gems"] == 10, (name, run)
    assert run["store"]["initialised"] is True, (name, run["store"])
assert bought["gems"] == 160, bought
assert [p["result"] for p in bought["purchases"]] == ["completed"], bought["purchases"]
assert bought["store"]["pending"] == [], bought["store"]
members = dict(line.split("=", 1) for line in store_dump.splitlines() if "=" in line)
inventory = members["m_VurnStoreInventory"]
assert inventory.count("kvr_smallgems:1") == 1, inventory
assert members["m_VurnStorePendingPurchases"] == "[]", members["m_VurnStorePendingPurchases"]
assert [p["result"] for p in deferred["purchases"]] == ["deferred", "deferred"], deferred["purchases"]
assert deferred["gems"] == 10, deferred
assert arrived["gems"] == 10 + 150 + 425, arrived
assert [p["result"] for p in refused["purchases"]] == ["refused"], refused["purchases"]
assert refused["store"]["initialised"] is False, refused["store"]
assert "kvr_noads" in restored["store"]["owned"], restored["store"]
assert any(p["id"] == "kvr_noads" and p["restored"] for p in restored["purchases"]), restored["purchases"]
print("store purchases: ok")
PY
