#!/usr/bin/env bash
# A run that cannot start says so: a missing or unreadable secrets file and each kind of malformed
# build-settings line stop the app before its first frame, naming the file (and line), with a
# non-zero exit status.
set -euo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

good="$(dirname "$game")/content/build-settings.txt"
mkdir -p "$work/secrets-folder"
printf 'gameanalytics.gamekey=abc\nno equals sign here\n' > "$work/secrets-bad.txt"

# name | settings text ("" = the build's own) | RB_SECRETS_FILE ("" = unset) | expected message
cases=(
  "missing secrets file||$work/nowhere.txt|$work/nowhere.txt cannot be opened"
  "secrets folder||$work/secrets-folder|$work/secrets-folder is a folder"
  "secrets line without =||$work/secrets-bad.txt|$work/secrets-bad.txt line 2: expected name=value"
  "settings line without =|[settings]\nfbinit.call True\n||build-settings.txt line 2: expected name=value in a section"
  "unknown section|[identity]\nbuildYear=2026\n[extras]\n||build-settings.txt line 3: unknown section [extras]"
  "non-numeric version|# build\n[identity]\np4Version=1.2.3\n||build-settings.txt line 3: p4Version is not a number"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name settings secrets expected <<< "$entry"
  content="$work/content-${name// /-}"
  mkdir -p "$content"
  if [ -n "$settings" ]; then printf "$settings" > "$content/build-settings.txt"; else cp "$good" "$content/"; fi
  status=0
  if [ -n "$secrets" ]; then
    RB_SECRETS_FILE="$secrets" "$game" --headless --frames 10 --data-dir "$work/data" --content "$content" \
      > "$work/out.txt" 2> "$work/err.txt" || status=$?
  else
    env -u RB_SECRETS_FILE "$game" --headless --frames 10 --data-dir "$work/data" --content "$content" \
      > "$work/out.txt" 2> "$work/err.txt" || status=$?
  fi
  if [ "$status" -eq 0 ]; then echo "$name: the run started (exit 0)"; cat "$work/err.txt"; exit 1; fi
  if ! grep -qF -- "$expected" "$work/err.txt"; then
    echo "$name: expected \"$expected\" in:"; cat "$work/err.txt"; exit 1
  fi
  if [ -s "$work/out.txt" ]; then echo "$name: frames ran:"; cat "$work/out.txt"; exit 1; fi
done
echo "start-up errors: ok"
