#!/usr/bin/env bash
# The demo clinic loads into a fresh database of the schema, and a demo user logs in
# with the server password derived from the README's password.
set -u
scripts=$1 generator=$2 root=$3
db=$root/db/demo_database.fdb
failures=0
"$scripts/fbdb" create --replace --root "$root" --database "$db" >/dev/null || exit 1
"$generator" --today 2026-12-10 --now 10:30 --storage "$root/storage" \
  | "$scripts/fbdb" sql --root "$root" --database "$db" >/dev/null || { echo "FAIL: loading"; exit 1; }

# weber / weber123 in the README; the server knows the derived password.
answer=$(printf 'select (select count(*) from SCHEDULER_RESOURCES_VIEW) || %s || (select count(*) from WAITINGROOM) || %s || (select count(*) from PERSON where NAME similar to %s) from rdb$database;\n' \
  "'/'" "'/'" "'%[А-Яа-я]%'" \
  | env -u FIREBIRD isql-fb -q -ch UTF8 -user weber -password 83274586 -role OSTUSER \
      "localhost/$(<"$root/port"):$db" 2>&1)
echo "$answer"
calendars=$(grep -oE '[0-9]+/[0-9]+/[0-9]+' <<<"$answer")
IFS=/ read -r n_calendars n_waiting n_cyrillic <<<"$calendars"
[[ ${n_calendars:-0} -ge 12 ]] || { echo "FAIL: calendars '$n_calendars'"; failures=$((failures + 1)); }
[[ ${n_waiting:-0} -ge 1 ]] || { echo "FAIL: waiting room '$n_waiting'"; failures=$((failures + 1)); }
[[ ${n_cyrillic:-0} -ge 10 ]] || { echo "FAIL: Cyrillic names '$n_cyrillic'"; failures=$((failures + 1)); }
echo "$((3 - failures)) passed, $failures failed"
exit $failures
