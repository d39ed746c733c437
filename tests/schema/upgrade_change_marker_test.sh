#!/usr/bin/env bash
# schema/upgrade/change_marker.sql brings a database of the schema as it stood before
# change numbers to what a fresh database of today's schema holds: the same columns,
# view, triggers, procedure and privileges, and every calendar row numbered.
set -u
scripts=$1 root=$2 repo=$3
base=7314236 # the last schema without change numbers
source "$scripts/fbconfig"
git -C "$repo" cat-file -e "$base:schema/10_tables.sql" 2>/dev/null \
  || { echo "SKIP: the earlier schema ($base) is not in this repository"; exit 77; }
old=$root/db/upgrade_old.fdb fresh=$root/db/upgrade_fresh.fdb
dsn() { echo "localhost/$(<"$root/port"):$1"; }
isql() { env -u FIREBIRD isql-fb -q -b -ch UTF8 -user SYSDBA -password "$FB_SYSDBA_PASSWORD" "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$root/db"
echo "drop database;" | isql "$(dsn "$old")" >/dev/null 2>&1; rm -f "$old"
{
  echo "create database '$(dsn "$old")' page_size 16384 default character set UTF8;"
  for file in $(git -C "$repo" ls-tree --name-only "$base" schema/ | grep -E '/[0-9]+_[^/]*\.sql$'); do
    git -C "$repo" show "$base:$file"
  done
  echo "insert into SCHEDULEREVENT (SC_EVENTID, SC_EVENTTITLE) values (1, 'Alt');"
  echo "insert into LINKED_TO_RESOURCE (LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, BEGINN, ENDE)"
  echo "  values (1, 1, 101, '2026-12-14 09:00', '2026-12-14 09:30');"
  echo "commit;"
} | isql >/dev/null || { echo "FAIL: the earlier schema"; exit 1; }
isql "$(dsn "$old")" < "$repo/schema/upgrade/change_marker.sql" || fail "the upgrade script"
"$scripts/fbdb" create --replace --root "$root" --database "$fresh" >/dev/null || exit 1

# What the change numbers consist of, as the server describes it.
describe() {
  isql "$(dsn "$1")" <<'SQL'
set list on;
select trim(rdb$relation_name) || '.' || trim(rdb$field_name) || ' @' || rdb$field_position
  from rdb$relation_fields
 where rdb$relation_name in ('LINKED_TO_RESOURCE', 'LINKED_TO_RESOURCE_GONE', 'CHANGE_MARKER', 'EVENT_VIEW')
 order by rdb$relation_name, rdb$field_position;
select trim(rdb$index_name) || ' ' || trim(rdb$relation_name) from rdb$indices
 where rdb$index_name in ('LINKED_TO_RESOURCE_CHANGE_NO', 'LT_GONE_CHANGE_NO');
select trim(rdb$trigger_name) || ' ' || rdb$trigger_type || ' ' || rdb$trigger_sequence || ' ' ||
       rdb$trigger_inactive, rdb$trigger_source
  from rdb$triggers where coalesce(rdb$system_flag, 0) = 0 order by rdb$trigger_name;
select rdb$procedure_source from rdb$procedures where rdb$procedure_name = 'CLEAR_WAITINGROOM';
select rdb$view_source from rdb$relations where rdb$relation_name = 'EVENT_VIEW';
select distinct trim(rdb$relation_name) || ' ' || trim(rdb$privilege) from rdb$user_privileges
 where rdb$user = 'OSTUSER'
   and rdb$relation_name in ('LINKED_TO_RESOURCE_GONE', 'CHANGE_MARKER', 'CHANGE_NO_GEN', 'EVENT_VIEW')
 order by 1;
select ID, CLEARED_UP_TO from CHANGE_MARKER;
SQL
}
describe "$fresh" | grep -q 'LINKED_TO_RESOURCE_BIU_CHANGE' || fail "the description of a fresh database"
if ! diff <(describe "$fresh") <(describe "$old") >"$root/upgrade.diff"; then
  cat "$root/upgrade.diff"; fail "the upgraded database differs from a fresh one"
fi
unnumbered=$(echo "set list on; select count(*) as N from LINKED_TO_RESOURCE where CHANGE_NO is null;" \
  | isql "$(dsn "$old")" | awk '/^N/ {print $2}')
[[ $unnumbered == 0 ]] || fail "calendar rows without a number: '$unnumbered'"
echo "set list on; delete from SCHEDULEREVENT; select count(*) as N from LINKED_TO_RESOURCE_GONE;" \
  | isql "$(dsn "$old")" | grep -q 'N *1$' || fail "no deletion record after the upgrade"
echo "$((4 - failures)) passed, $failures failed"
exit $failures
