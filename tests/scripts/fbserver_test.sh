#!/usr/bin/env bash
# The private server's commands: start twice, status, stale pid file, port in use, stop.
set -u
scripts=$1
root=$(mktemp -d)
blocker_pid=""
failures=0
checks=0
cleanup() {
  "$scripts/fbserver" stop --root "$root" >/dev/null 2>&1
  "$scripts/fbserver" stop --root "$root/second" >/dev/null 2>&1
  rm -rf "$root"
}
trap cleanup EXIT

check() { # check "what" expected-exit-code command...
  local what=$1 expected=$2; shift 2
  checks=$((checks + 1))
  local output; output=$("$@" 2>&1); local rc=$?
  if [[ $rc -ne $expected ]]; then
    echo "FAIL: $what (exit $rc, expected $expected): $output"; failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
  last_output=$output
}
expect_text() {
  if [[ $last_output != *"$1"* ]]; then
    echo "FAIL: output lacks '$1': $last_output"; failures=$((failures + 1))
  fi
}

check "start" 0 "$scripts/fbserver" start --root "$root" --port auto
port=$(<"$root/port")
check "second start succeeds" 0 "$scripts/fbserver" start --root "$root"
expect_text "already running"
check "status" 0 "$scripts/fbserver" status --root "$root"
expect_text "port $port"

check "another root on the same port fails" 1 "$scripts/fbserver" start --root "$root/second" --port "$port"
expect_text "port $port is in use"

pid=$(<"$root/firebird.pid")
kill -KILL "$pid"; sleep 0.5
check "status sees the stale pid file" 3 "$scripts/fbserver" status --root "$root"
expect_text "stale"
check "start after a crash" 0 "$scripts/fbserver" start --root "$root"
expect_text "stale pid file"

started=$(date +%s)
check "stop" 0 "$scripts/fbserver" stop --root "$root"
[[ $(( $(date +%s) - started )) -le 6 ]] || { echo "FAIL: stop took too long"; failures=$((failures + 1)); }
check "status after stop" 3 "$scripts/fbserver" status --root "$root"
check "stop when stopped" 0 "$scripts/fbserver" stop --root "$root"

check "unwritable root fails" 1 "$scripts/fbserver" init --root /proc/kestova-no-such-dir
expect_text "no write permission"

echo "$((checks - failures)) passed, $failures failed"
[[ $failures -eq 0 ]]
