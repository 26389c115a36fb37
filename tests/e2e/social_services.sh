#!/usr/bin/env bash
# The social objects of a headless run of 900 frames. A device whose game services sign a player in
# silently: the summary's "social" shows the services signed in and counts `Me` (carrying the
# game-services identity), the agent was made on the registry's child "GameServicesManager" and
# its calls are recorded; a device without a player stays signed out with only `Me` known. No id
# or name of the player reaches the summary. A device also logged in to the social network, whose
# graph host is a real HTTPS server here, counts the installed friends, pays the login reward of 100
# gems once, and a second run on the same data pays nothing; the token never reaches a request line,
# the log or the summary.
set -euo pipefail
game="$1"
src="${RB_SOURCE_DIR:?RB_SOURCE_DIR names the source tree}"
. "$src/tests/e2e/lib/https_peer.sh"
start_https_peer
fail() { echo "FAIL: $*"; exit 1; }

network=--offline
run() {  # name, device file contents[, data folder]
  printf '%s\n' "$2" > "$work/$1.json"
  "$game" --headless --clock 2026-12-26T10:00:00Z --frames 900 --data-dir "$work/${3:-$1}" $network \
    --ca-file "$work/ca.pem" --device "$work/$1.json" --log-level info 2> "$work/$1.err" \
    | tail -n 1 > "$work/$1.summary.json" || fail "the run $1 failed: $(tail -n 5 "$work/$1.err")"
}
player='"gameservices": {"player": {"id": "g-4711", "name": "Quarterback Ann"}}'
run signed_in "{$player}"
run signed_out '{}'

# The graph: the player and three friends, two of whom play.
mkdir -p www/me
cat > www/me/_ <<'JSON'
{"id": "1001", "first_name": "Sam", "last_name": "Ray",
 "friends": {"data": [{"id": "2002", "first_name": "Ann", "last_name": "Lee", "installed": true},
                      {"id": "3003", "first_name": "Bo", "last_name": "Lee", "installed": true},
                      {"id": "4004", "first_name": "Cy", "last_name": "Lee", "installed": false}]}}
JSON
account='"social": {"account": {"user_id": "1001", "token": "EAAGe2e-secret-token", "permissions": ["public_profile", "user_friends"]}, "logged_in": true, "graph_host": "'"$root"'"}'
# The graph host is reached over the network; the content network's host never resolves.
network=
run networked "{$player, $account}"
run networked_again "{$player, $account}" networked

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]

def summary(name):
    return json.loads(open(f"{work}/{name}.summary.json").read())

def calls(name):
    with open(f"{work}/{name}/device/gameservices.jsonl") as f:
        return [json.loads(line)["call"] for line in f if line.strip()]

signed_in = summary("signed_in")
social = signed_in["social"]
assert social["game_services"] is True, social
assert social["players"] == 1, social  # Me, with the game-services identity attached
assert social["network"] == "logged_out", social
assert isinstance(social["my_best"], int) and social["friends_best"] == [], social
text = json.dumps(signed_in)
assert "g-4711" not in text and "Quarterback Ann" not in text, "the summary names the player"
assert calls("signed_in")[0] == "initialise", calls("signed_in")

signed_out = summary("signed_out")["social"]
assert signed_out == {"players": 1, "network": "logged_out", "game_services": False, "my_best": 0,
                      "friends_best": []}, signed_out
assert calls("signed_out")[0] == "initialise", calls("signed_out")

networked = summary("networked")
social = networked["social"]
assert social["network"] == "logged_in" and social["game_services"] is True, social
assert social["players"] == 3, social  # Me and the two friends who play
assert networked["gems"] == signed_in["gems"] + 100, (networked["gems"], signed_in["gems"])
again = summary("networked_again")
assert again["social"]["network"] == "logged_in", again["social"]
assert again["gems"] == networked["gems"], "the login reward was paid twice"
text = json.dumps(networked)
assert "1001" not in text and "Sam" not in text and "Ann" not in text, "the summary names a person"
PY

grep -q "GET /me?" www/requests.log || fail "the profile was never asked for"
grep -q "Authorization: Bearer EAAGe2e-secret-token" www/headers.log || fail "the graph requests carry no token"
for f in www/requests.log networked.err networked/device/social.jsonl networked.summary.json; do
  [ -f "$f" ] || fail "$f is missing"
  if grep -q "EAAGe2e-secret-token" "$f"; then fail "the token is in $f"; fi
done

grep -q "SocialPlayerManager already initialised" "$work/signed_in.err" && fail "a second registry woke"
grep -q "no default picture" "$work/signed_in.err" && fail "the default picture did not load"
echo "social services: ok"
