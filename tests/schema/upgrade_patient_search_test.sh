#!/usr/bin/env bash
# schema/upgrade/patient_search.sql gives a database without the patient search's
# indexes the same indexes on PERSON as a fresh database of the schema has, keeps the
# persons, and may run a second time.
set -u
scripts=$1 root=$2 repo=$3
source "$scripts/fbconfig"
old=$root/db/upgrade_search_old.fdb fresh=$root/db/upgrade_search_fresh.fdb
dsn() { echo "localhost/$(<"$root/port"):$1"; }
isql() { env -u FIREBIRD isql-fb -q -b -ch UTF8 -user SYSDBA -password "$FB_SYSDBA_PASSWORD" "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$root/db"
"$scripts/fbdb" create --replace --root "$root" --database "$fresh" >/dev/null || exit 1
"$scripts/fbdb" create --replace --root "$root" --database "$old" >/dev/null || exit 1
isql "$(dsn "$old")" <<'SQL' || { echo "FAIL: a database without the indexes"; exit 1; }
drop index PERSON_NAME_UPPER;
drop index PERSON_PATIENT_ID_UPPER;
insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME) values (1, 'p-7', 'Öztürk', 'Ayşe');
commit;
SQL

indexes() {
  isql "$(dsn "$1")" <<'SQL'
set list on;
select trim(rdb$index_name) as NAME, rdb$unique_flag as UNIQ, rdb$index_type as KIND,
       rdb$index_inactive as INACTIVE, rdb$expression_source as EXPR
  from rdb$indices where rdb$relation_name = 'PERSON' order by rdb$index_name;
SQL
}
indexes "$old" | grep -q PERSON_PATIENT_ID_UPPER && fail "the index is there before the upgrade"
isql "$(dsn "$old")" < "$repo/schema/upgrade/patient_search.sql" || fail "the upgrade script"
isql "$(dsn "$old")" < "$repo/schema/upgrade/patient_search.sql" || fail "the upgrade script, again"
indexes "$fresh" | grep -q PERSON_PATIENT_ID_UPPER || fail "the description of a fresh database"
if ! diff <(indexes "$fresh") <(indexes "$old") >"$root/upgrade_search.diff"; then
  cat "$root/upgrade_search.diff"; fail "the upgraded database's indexes differ from a fresh one's"
fi
found=$(echo "set list on; select count(*) as N from PERSON where upper(PATIENT_ID) starting with 'P-' and upper(NAME) starting with 'ÖZ';" \
  | isql "$(dsn "$old")" | awk '/^N/ {print $2}')
[[ $found == 1 ]] || fail "the person through the new indexes: '$found'"
echo "$((5 - failures)) passed, $failures failed"
exit $failures
