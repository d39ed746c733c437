#!/usr/bin/env bash
# Kills a private server under an open connection: the program must show the
# lost-connection message, and only that one, and end (exit code 1) within seconds,
# without a crash.
set -u
scripts=$1 program=$2
root=$(mktemp -d)
trap '"$scripts/fbserver" stop --root "$root" >/dev/null 2>&1; rm -rf "$root"' EXIT
"$scripts/fbserver" start --root "$root" --port auto >/dev/null || exit 1
"$scripts/fbdb" create --root "$root" >/dev/null || exit 1
printf '[Torvane]\nServer=localhost/%s\nDBAlias=ART\nCHARSET=UTF8\n' "$(<"$root/port")" > "$root/Mirtal.INI"

output=$(timeout 30 "$program" "$root/Mirtal.INI" "$root/firebird.pid" 2>&1)
rc=$?
echo "$output"
message="Connection to server interrupted. Application will be terminated.."
failures=0
[[ $rc -eq 1 ]] || { echo "FAIL: exit code $rc, expected 1 (124 = hang)"; failures=1; }
[[ $output == *"connected"* ]] || { echo "FAIL: never connected"; failures=1; }
[[ $output == *"handler ended by the lost connection"* ]] \
  || { echo "FAIL: the handler did not end with the lost-connection error"; failures=1; }
shown=$(grep -c '^shown: ' <<<"$output")
[[ $shown -eq 1 ]] || { echo "FAIL: $shown messages shown, expected exactly one"; failures=1; }
grep -qxF "shown: $message" <<<"$output" \
  || { echo "FAIL: the lost-connection message was not shown"; failures=1; }
echo "$((1 - failures)) passed, $failures failed"
exit $failures
