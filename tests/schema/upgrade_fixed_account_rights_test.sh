#!/usr/bin/env bash
# schema/upgrade/fixed_account_rights.sql takes the role from the fixed account of a
# database where it held it, leaves the account what the start and the login read, gives
# it the same rights a fresh database of the schema gives, and may run a second time.
set -u
scripts=$1 root=$2 repo=$3
source "$scripts/fbconfig"
old=$root/db/upgrade_fixed_old.fdb fresh=$root/db/upgrade_fixed_fresh.fdb
dsn() { echo "localhost/$(<"$root/port"):$1"; }
isql() { env -u FIREBIRD isql-fb -q -b -ch UTF8 -user SYSDBA -password "$FB_SYSDBA_PASSWORD" "$@"; }
# As the program connects before a login: the fixed account asking for the role.
as_fixed() { env -u FIREBIRD isql-fb -q -b -ch UTF8 -user "$FB_OST_USER" -password "$FB_OST_PASSWORD" -role OSTUSER "$@"; }
failures=0 passed=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { if "$@" >/dev/null 2>&1; then passed=$((passed + 1)); else fail "${FUNCNAME[1]:-}: $*"; fi; }
refused() { ! "$@"; }
reads() { printf '%s;\n' "$2" | as_fixed "$(dsn "$1")"; }

mkdir -p "$root/db"
"$scripts/fbdb" create --replace --root "$root" --database "$fresh" >/dev/null || exit 1
"$scripts/fbdb" create --replace --root "$root" --database "$old" >/dev/null || exit 1
# A database as older versions made it: the fixed account holds the role, and no more.
isql "$(dsn "$old")" <<'SQL' || { echo "FAIL: the database of an older version"; exit 1; }
revoke select on FEIERTAGE from user OST;
revoke select on ZO$SC_EVENTTYPE from user OST;
revoke execute on procedure GET_UPDATENOW from user OST;
revoke select on ZO$UPDATENOW from procedure GET_UPDATENOW;
grant OSTUSER to OST;
commit;
SQL
check reads "$old" "select count(*) from PERSON"

check isql "$(dsn "$old")" -i "$repo/schema/upgrade/fixed_account_rights.sql"
check isql "$(dsn "$old")" -i "$repo/schema/upgrade/fixed_account_rights.sql"
for db in "$old" "$fresh"; do
  check refused reads "$db" "select count(*) from PERSON"
  check refused reads "$db" "select count(*) from SCHEDULEREVENT"
  check refused reads "$db" "update ZO\$UPDATENOW set UPDATENOW = 2"
  check reads "$db" "select count(*) from FEIERTAGE"
  check reads "$db" "select count(*) from ZO\$SC_EVENTTYPE"
  check reads "$db" "execute procedure GET_UPDATENOW"
done
rights() {
  isql "$(dsn "$1")" <<'SQL'
set list on;
select trim(rdb$user) as WHO, trim(rdb$privilege) as WHAT, trim(rdb$relation_name) as ON_
  from rdb$user_privileges where rdb$user in ('OST', 'GET_UPDATENOW')
  order by 1, 2, 3;
SQL
}
if ! diff <(rights "$fresh") <(rights "$old") >"$root/upgrade_fixed.diff"; then
  cat "$root/upgrade_fixed.diff"; fail "the fixed account's rights differ from a fresh database's"
else
  passed=$((passed + 1))
fi
echo "$passed passed, $failures failed"
exit $failures
