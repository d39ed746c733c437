#!/usr/bin/env bash
# The program against a private server that fails under it: killed during the login,
# a save, a reload, the waiting-room timer; stopped and started again while the program
# idles; a read-only database; and a signal while the login is shown. Each run must end
# within its time limit with the expected code and messages, and never reconnect; after
# a save was cut off, no appointment may lack a calendar row.
set -u
scripts=$1 program=$2 repo=$3
root=$(mktemp -d)
trap '"$scripts/fbserver" stop --root "$root" >/dev/null 2>&1; rm -rf "$root"' EXIT
export KESTOVA_REPO=$repo KESTOVA_TEST_SERVER_ROOT=$root QT_QPA_PLATFORM=offscreen
lost="Connection to server interrupted. Application will be terminated.."
failures=0 passes=0
fail() { echo "FAIL [$mode]: $*"; failures=$((failures + 1)); }

start_server() { "$scripts/fbserver" start --root "$root" --port "$(<"$root/port")" >/dev/null; }
sql() { "$scripts/fbdb" sql --root "$root" 2>&1; }

"$scripts/fbserver" start --root "$root" --port auto >/dev/null || exit 1
"$scripts/fbdb" create --root "$root" >/dev/null || exit 1
printf '[Torvane]\nServer=localhost/%s\nDBAlias=ART\nCHARSET=UTF8\n' "$(<"$root/port")" > "$root/Mirtal.INI"
"$program" setup "$root/Mirtal.INI" "$root" || { echo "setup failed"; exit 1; }

# Starts the program in the background; output in $root/out.
launch() {
  rm -f "$root/ready" "$root/go" "$root/out"
  "$program" "$mode" "$root/Mirtal.INI" "$root" > "$root/out" 2>&1 &
  pid=$!
}
wait_ready() {
  local i
  for i in $(seq 1 600); do [[ -f $root/ready ]] && return 0; sleep 0.1; done
  fail "never got ready"; kill -KILL "$pid" 2>/dev/null; return 1
}
# Waits at most 60 s for the program; rc 124 when it hung.
finish() {
  local i
  for i in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; wait "$pid"; rc=124; else wait "$pid"; rc=$?; fi
  out=$(<"$root/out")
}
expect_lost_once() {
  [[ $rc -eq 1 ]] || fail "exit code $rc, expected 1 (124 = hang)"
  local shown; shown=$(grep -c '^shown: ' <<<"$out")
  [[ $shown -eq 1 ]] || fail "$shown messages shown, expected exactly one"
  grep -qxF "shown: $lost" <<<"$out" || fail "the lost-connection message was not shown"
  grep -q '^reconnected' <<<"$out" && fail "a call after the loss connected again"
}
# Counts the run as passed, or shows what the program printed.
report() {
  if [[ $failures -eq $1 ]]; then passes=$((passes + 1)); else echo "$out" | sed 's/^/    /'; fi
}

# Killed while the login is shown.
mode=login-kill; before=$failures
launch; finish; expect_lost_once; report "$before"
start_server

# Killed while the program waits, then one of its timers or a reload reaches for it.
for mode in idle reload waitingroom; do
  before=$failures
  launch; wait_ready && { kill -KILL "$(<"$root/firebird.pid")"; sleep 1; touch "$root/go"; }
  finish; expect_lost_once; report "$before"
  start_server
done

# Stopped and started again while the program idles: the old link is gone all the same.
mode=idle; before=$failures
launch; wait_ready && { "$scripts/fbserver" stop --root "$root" >/dev/null; start_server; touch "$root/go"; }
finish; expect_lost_once; report "$before"

# Killed at a moment the program does not choose while it saves one appointment after
# another: whatever was cut off is gone entirely.
mode=save
for attempt in 1 2 3; do
  before=$failures
  launch; wait_ready && { sleep "0.$((RANDOM % 9 + 1))"; kill -KILL "$(<"$root/firebird.pid")"; }
  finish; expect_lost_once; report "$before"
  start_server
  half=$(printf 'select count(*) from SCHEDULEREVENT e where (select count(*) from LINKED_TO_RESOURCE l where l.LT_EVENTID = e.SC_EVENTID) <> 2;\n' | sql | tr -dc '0-9\n' | grep -v '^$' | tail -n 1)
  [[ $half == 0 ]] || fail "attempt $attempt: $half appointments half written"
done

# A read-only database: the server's refusal is reported and the program goes on.
mode=readonly; before=$failures
# shellcheck source=/dev/null
source "$scripts/fbconfig"
env -u FIREBIRD gfix -user SYSDBA -password "$FB_SYSDBA_PASSWORD" -mode read_only \
  "localhost/$(<"$root/port"):ART" || fail "gfix could not make the database read-only"
launch; touch "$root/go"; finish
[[ $rc -eq 0 ]] || fail "exit code $rc, expected 0"
grep -q '^shown: .*read-only' <<<"$out" || fail "the read-only refusal was not shown"
grep -q '^the program goes on' <<<"$out" || fail "the program did not go on"
report "$before"

# A signal while the login is shown ends the program at once, without a message.
for signal in TERM INT; do
  mode=login-wait; before=$failures
  launch; wait_ready && kill -"$signal" "$pid"
  finish
  expected=$((128 + $(kill -l "$signal")))
  [[ $rc -eq $expected ]] || fail "SIG$signal: exit code $rc, expected $expected"
  grep -q '^shown: ' <<<"$out" && fail "SIG$signal: a message was shown"
  report "$before"
done

echo "$passes runs passed, $failures failures"
exit $((failures > 0))
