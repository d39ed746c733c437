#!/usr/bin/env bash
# schema/upgrade/patient_id_number.sql gives a database without the index on the numeric
# patient id the same indexes on PERSON as a fresh database of the schema has, keeps the
# persons, may run a second time, and the next numeric id is then read through the index.
set -u
scripts=$1 root=$2 repo=$3
source "$scripts/fbconfig"
old=$root/db/upgrade_patid_old.fdb fresh=$root/db/upgrade_patid_fresh.fdb
dsn() { echo "localhost/$(<"$root/port"):$1"; }
isql() { env -u FIREBIRD isql-fb -q -b -ch UTF8 -user SYSDBA -password "$FB_SYSDBA_PASSWORD" "$@"; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The program's rule-4 statement (patients/PatientIdRules.cpp, LargestNumericIdSql).
number="case when trim(PATIENT_ID) similar to '[0-9]{1,9}' then cast(trim(PATIENT_ID) as integer) end"
largest="select first 1 $number as PIT from PERSON where $number is not null order by $number desc"

mkdir -p "$root/db"
"$scripts/fbdb" create --replace --root "$root" --database "$fresh" >/dev/null || exit 1
"$scripts/fbdb" create --replace --root "$root" --database "$old" >/dev/null || exit 1
isql "$(dsn "$old")" <<'SQL' || { echo "FAIL: a database without the index"; exit 1; }
drop index PERSON_PATIENT_ID_NUMBER;
insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME) values (1, ' 41 ', 'Meier', 'Anna');
insert into PERSON (PERSON_ID, PATIENT_ID, NACHNAME, VORNAME) values (2, 'MA99', 'Meier', 'Max');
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
plan() { printf 'set planonly;\n%s;\n' "$largest" | isql "$(dsn "$1")"; }

indexes "$old" | grep -q PERSON_PATIENT_ID_NUMBER && fail "the index is there before the upgrade"
isql "$(dsn "$old")" < "$repo/schema/upgrade/patient_id_number.sql" || fail "the upgrade script"
isql "$(dsn "$old")" < "$repo/schema/upgrade/patient_id_number.sql" || fail "the upgrade script, again"
indexes "$fresh" | grep -q PERSON_PATIENT_ID_NUMBER || fail "the description of a fresh database"
if ! diff <(indexes "$fresh") <(indexes "$old") >"$root/upgrade_patid.diff"; then
  cat "$root/upgrade_patid.diff"; fail "the upgraded database's indexes differ from a fresh one's"
fi
for db in "$fresh" "$old"; do
  plan "$db" | grep -q 'PERSON ORDER PERSON_PATIENT_ID_NUMBER' ||
    { plan "$db"; fail "the largest id of $(basename "$db") is not read through the index"; }
done
found=$(printf 'set list on;\n%s;\n' "$largest" | isql "$(dsn "$old")" | awk '/^PIT/ {print $2}')
[[ $found == 41 ]] || fail "the largest numeric id after the upgrade: '$found'"
echo "$((7 - failures)) passed, $failures failed"
exit $failures
