#!/usr/bin/env bash
# The cloud score sync of a headless run of 900 frames against its real peer: a document database
# (pouchdb-server in memory) behind the login service and HTTPS front of tests/peers, found through
# the preferences "PREFS_DBACCESS" and "PREFS_DBLOGIN", with the social network's graph on a second
# HTTPS server. An account already logged in reads its two playing friends' stored bests into the
# summary's "social" and leaves its own document in the database.
set -euo pipefail
game="$1"
src="${RB_SOURCE_DIR:?RB_SOURCE_DIR names the source tree}"
. "$src/tests/e2e/lib/https_peer.sh"
fail() { echo "FAIL: $*"; exit 1; }
pouchdb="$(dirname "$game")/tests/peers/pouchdb/node_modules/pouchdb-server/bin/pouchdb-server"
command -v node > /dev/null || fail "node is missing (scripts/install-deps installs it)"
[ -f "$pouchdb" ] || fail "pouchdb-server is missing at $pouchdb: build the pouchdb_peer target"

start_https_peer
mkdir -p sync www/me
# The sync peer serves until its standard input closes: a pipe held open by this script.
mkfifo sync/stdin
node "$src/tests/peers/sync_peer.js" "$PWD/sync" "$pouchdb" < sync/stdin > sync/ports.txt 2> sync/peer.err &
sync_pid=$!
exec 3> sync/stdin
stop_sync() { exec 3>&- || true; wait "$sync_pid" 2>/dev/null || true; cleanup; }
trap stop_sync EXIT
for _ in $(seq 300); do [ -s sync/ports.txt ] && break; sleep 0.1; done
read -r front database < sync/ports.txt || fail "the sync peer did not start: $(cat sync/peer.err)"

# The friends' stored bests, written straight into the database.
python3 - "$database" <<'PY'
import json, sys, urllib.request
for user, best in (("2002", 700), ("3003", 250)):
    request = urllib.request.Request(f"http://127.0.0.1:{sys.argv[1]}/tessilrunningback_scores/{user}",
                                     data=json.dumps({"highscore": best}).encode(), method="PUT",
                                     headers={"Content-Type": "application/json"})
    urllib.request.urlopen(request).read()
PY

cat > www/me/_ <<'JSON'
{"id": "1001", "first_name": "Sam", "last_name": "Ray",
 "friends": {"data": [{"id": "2002", "first_name": "Ann", "last_name": "Lee", "installed": true},
                      {"id": "3003", "first_name": "Bo", "last_name": "Lee", "installed": true}]}}
JSON
cat ca.pem sync/ca.pem > cas.pem
printf '{"social": {"account": {"user_id": "1001", "token": "token-1001", "permissions": ["public_profile", "user_friends"]}, "logged_in": true, "graph_host": "%s"}}\n' "$root" > device.json

# The sync's addresses, as an earlier run would have stored them.
python3 - "$front" <<'PY'
import os, sqlite3, sys
front = sys.argv[1]
os.makedirs("data", exist_ok=True)
db = sqlite3.connect("data/prefs.sqlite3")
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
           "type TEXT NOT NULL CHECK(type IN ('int','string')), value)")
db.executemany("INSERT INTO prefs(key, type, value) VALUES(?, 'string', ?)",
               [("PREFS_DBACCESS", f"127.0.0.1:{front}/v2/login.php"), ("PREFS_DBLOGIN", f"127.0.0.1:{front}")])
db.commit()
PY

"$game" --headless --clock 2026-12-26T10:00:00Z --frames 900 --data-dir data --ca-file cas.pem \
  --device device.json --log-level info 2> run.err | tail -n 1 > summary.json || fail "the run failed: $(tail -n 5 run.err)"

python3 - "$database" <<'PY'
import json, sys, urllib.request
database = sys.argv[1]
social = json.loads(open("summary.json").read())["social"]
assert social["network"] == "logged_in" and social["players"] == 3, social
assert social["friends_best"] == [700, 250], social
with urllib.request.urlopen(f"http://127.0.0.1:{database}/tessilrunningback_scores/1001") as answer:
    mine = json.loads(answer.read())
assert "highscore" in mine, mine
PY
if grep -q "token-1001" run.err; then fail "the token is in the log"; fi
echo "social sync: ok"
