#!/usr/bin/env bash
# The social objects of a headless run of 900 frames. A device whose game services sign a player in
# silently: the summary's "social" shows the services signed in and counts `Me` (carrying the
# game-services identity), the agent was made on the registry's child "GameServicesManager" and
# its calls are recorded; a device without a player stays signed out with only `Me` known. No id
# or name of the player reaches the summary.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

run() {  # name, device file contents
  printf '%s\n' "$2" > "$work/$1.json"
  "$game" --headless --clock 2026-12-26T10:00:00Z --frames 900 --data-dir "$work/$1" --offline \
    --device "$work/$1.json" --log-level warning 2> "$work/$1.err" | tail -n 1 > "$work/$1.summary.json" \
    || fail "the run $1 failed: $(tail -n 5 "$work/$1.err")"
}
run signed_in '{"gameservices": {"player": {"id": "g-4711", "name": "Quarterback Ann"}}}'
run signed_out '{}'
# The social-network half (a fake graph host, an account already logged in, the login reward) joins
# here: a third device naming that host and account.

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
PY

grep -q "SocialPlayerManager already initialised" "$work/signed_in.err" && fail "a second registry woke"
grep -q "no default picture" "$work/signed_in.err" && fail "the default picture did not load"
echo "social services: ok"
