#!/usr/bin/env bash
# The promotion videos of headless runs. Offline from the first start, the package's catalogue lists
# the maker's other games by priority (never this one) and the title plays them in turn; a device
# with one of them installed leaves it out. A content network with a new catalogue and one new video
# adds that game in its place in the order, fetching only what changed.
set -euo pipefail
game="$1"
src="${RB_SOURCE_DIR:?RB_SOURCE_DIR names the source tree}"
. "$src/tests/e2e/lib/https_peer.sh"
fail() { echo "FAIL: $*"; exit 1; }
package="$(dirname "$game")/content"

run() {  # name, frames, extra arguments...
  local name="$1" frames="$2"
  shift 2
  "$game" --headless --clock 2026-12-26T10:00:00Z --frames "$frames" --data-dir "$name" --log-level info "$@" \
    2> "$name.err" | tail -n 1 > "$name.json" || fail "the run $name failed: $(tail -n 5 "$name.err")"
}
run offline 1200 --offline
printf '{"installed": ["com.vurn.hoopdash"]}\n' > installed.device
run installed 1200 --offline --device installed.device

# The network's catalogue puts a new game first; its video is a copy of a packaged one.
start_https_peer
python3 - "$package" <<'PY'
import json, os, shutil, sys, zlib
package = sys.argv[1]
def crc(data):
    c = zlib.crc32(data)
    return c - 2**32 if c >= 2**31 else c
folder = os.path.join("www", "res", "CrossPromo", "runningback")
os.makedirs(folder, exist_ok=True)
catalog = json.loads(open(os.path.join(package, "EmbeddedRemoteData_Catalog.json.dat")).read())
catalog["catalog"].append({"iosBundleID": "com.vurn.netsmash", "androidBundleID": "com.vurn.netsmash",
                           "video": "xpro_netsmash.mp4", "iosID": "1000000005", "tags": ["sports"],
                           "urlSchemes": ["netsmash"], "priority": "5", "gameName": "Net Smash"})
text = json.dumps(catalog).encode()
open(os.path.join(folder, "Catalog.json"), "wb").write(text)
crcs = {"Catalog.json": crc(text)}
for game in ("runningback", "puckrush", "hoopdash", "aceserve"):
    name = f"xpro_{game}.mp4"
    crcs[name] = crc(open(os.path.join(package, "EmbeddedRemoteData_" + name), "rb").read())
shutil.copy(os.path.join(package, "EmbeddedRemoteData_xpro_puckrush.mp4"), os.path.join(folder, "xpro_netsmash.mp4"))
crcs["xpro_netsmash.mp4"] = crc(open(os.path.join(folder, "xpro_netsmash.mp4"), "rb").read())
open(os.path.join(folder, "crc.json"), "w").write(json.dumps({"crcs": crcs}))
PY
run networked 6000 --cdn "$root" --ca-file ca.pem

python3 - <<'PY'
import json
def promo(name):
    return json.loads(open(name + ".json").read())["crosspromo"]
others = ["xpro_puckrush.mp4", "xpro_hoopdash.mp4", "xpro_aceserve.mp4"]
offline = promo("offline")
assert offline["available"] == others, offline
assert offline["playing"] in others and offline["plays"] >= 2, offline
installed = promo("installed")
assert installed["available"] == ["xpro_puckrush.mp4", "xpro_aceserve.mp4"], installed
networked = promo("networked")
assert networked["available"] == ["xpro_netsmash.mp4"] + others, networked
fetched = [line.split()[1].split("?")[0] for line in open("www/requests.log") if "/res/CrossPromo/" in line]
assets = sorted({path.rsplit("/", 1)[1] for path in fetched} - {"crc.json"})
assert assets == ["Catalog.json", "xpro_netsmash.mp4"], fetched
PY
grep -q "Playing Video player at location: TitleScreen" offline.err || fail "the title never played a video"
echo "cross-promotion: ok"
