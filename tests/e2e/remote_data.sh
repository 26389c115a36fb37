#!/usr/bin/env bash
# The game fetches its remote data from a content network named with --cdn: against a real HTTPS
# server on 127.0.0.1 (a throwaway CA made here), a headless run leaves the downloaded sets' cached
# copies in the data folder and their checksums in the preferences, takes the download roots from
# the "config" set, and a second run finds nothing changed. Without a network it plays on the
# copies inside its package.
set -euo pipefail
game="$1"
src="${RB_SOURCE_DIR:?RB_SOURCE_DIR names the source tree}"
. "$src/tests/e2e/lib/https_peer.sh"
start_https_peer

# The host's layout: runningback/android/ holds the manifest and one file per set; the asset set's
# files lie in remote_data/files/.
python3 - "$root" <<'PY'
import json, os, sys, zlib
root = sys.argv[1]
base = os.path.join("www", "runningback", "android")
os.makedirs(os.path.join(base, "remote_data", "files"), exist_ok=True)
def crc(text):
    c = zlib.crc32(text.encode())
    return c - 2**32 if c >= 2**31 else c
sets = {
    "config.json": json.dumps({"config": {"cdn": [root], "misc": {"v": 1, "kmin": 0}}}),
    "tweakables.xml": "<tweakables><initialGems>25</initialGems><gemSpawnChance>60</gemSpawnChance></tweakables>",
    "remote_data.json": json.dumps({"crcs": {".hidden": 1, "Speed.json": crc('{"speed":5}')}}),
}
for name, text in sets.items():
    open(os.path.join(base, name), "w").write(text)
open(os.path.join(base, "remote_data", "files", "Speed.json"), "w").write('{"speed":5}')
manifest = {"crcs": {name.rsplit(".", 1)[0]: crc(text) for name, text in sets.items()}}
open(os.path.join(base, "crc.json"), "w").write(json.dumps(manifest))
json.dump({name.rsplit(".", 1)[0]: text for name, text in sets.items()}, open("served.json", "w"))
PY

# Enough frames for the downloads, which run by the clock while a headless frame takes some tens of
# microseconds.
run() { "$game" --headless --cdn "$root" --ca-file ca.pem --frames 20000 --data-dir data --log-level error > /dev/null; }
run

python3 - "$root" <<'PY'
import json, sqlite3, sys, zlib
root = sys.argv[1]
served = json.load(open("served.json"))
def crc(text):
    c = zlib.crc32(text.encode())
    return str(c - 2**32 if c >= 2**31 else c)
def cached(name):
    data = open("data/" + name, "rb").read()
    count, shift, at = 0, 0, 0
    while True:
        byte = data[at]; at += 1
        count |= (byte & 0x7F) << shift; shift += 7
        if not byte & 0x80: break
    return data[at:at + count].decode()
prefs = dict((k, v) for k, v in sqlite3.connect("data/prefs.sqlite3").execute("select key, value from prefs"))
assert cached("vnconf01.dat") == served["config"], cached("vnconf01.dat")
assert cached("vnrd001.dat") == served["remote_data"]
assert "<initialGems>25</initialGems>" in cached("vndl001.dat"), cached("vndl001.dat")
for name in ("config", "tweakables", "remote_data"):
    assert prefs.get("m_Prefs_" + name) == crc(served[name]), (name, prefs.get("m_Prefs_" + name))
assert prefs.get("main_cdns") == json.dumps([root], separators=(",", ":")), prefs.get("main_cdns")
assert prefs.get("crc_config_v_key") == 1, prefs.get("crc_config_v_key")
manifest = open("data/remote_data_manifest .dat", "rb").read()
assert len(manifest) >= 32 and len(manifest) % 16 == 0, len(manifest)  # the encrypted asset manifest
log = open("www/requests.log").read()
assert log.count("/runningback/android/remote_data/files/Speed.json") == 1, log
assert ".hidden" not in log, log
assert log.count("/runningback/android/config.json") == 1, log
PY

# A second run finds every set unchanged: it asks for the manifest only.
mv www/requests.log first-requests.log
run
python3 - <<'PY'
log = open("www/requests.log").read().splitlines()
assert log and all("/crc.json" in line for line in log), log
PY

# Offline, a fresh install plays on the embedded copies: their checksums are the plain sources'.
"$game" --headless --offline --frames 60 --data-dir fresh --log-level error > /dev/null
python3 - "$src" <<'PY'
import sqlite3, sys, zlib
src = sys.argv[1]
prefs = dict((k, v) for k, v in sqlite3.connect("fresh/prefs.sqlite3").execute("select key, value from prefs"))
c = zlib.crc32(open(src + "/content/remote-data/tweakables.xml", "rb").read())
assert prefs.get("m_Prefs_tweakables") == str(c - 2**32 if c >= 2**31 else c), prefs.get("m_Prefs_tweakables")
PY
# A root is a host with an optional port and path; a scheme or a query is refused before anything runs.
if "$game" --headless --frames 1 --cdn "https://$root" --data-dir fresh 2> err.txt; then echo "a root with a scheme was accepted"; exit 1; fi
grep -q -- "--cdn needs a host" err.txt
echo "remote data: ok"
