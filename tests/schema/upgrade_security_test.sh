#!/usr/bin/env bash
# schema/upgrade/password_scheme.sql and fixed_account_rights.sql bring a database of an
# older version, where the fixed account held the role, to what a fresh database of the
# schema gives: the password scheme (the original one) readable before a login, the
# fixed account without the role but with what the start and the login read. The rights
# script may run a second time.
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
# A database as older versions made it: no password scheme; the fixed account holds the
# role, and no more.
isql "$(dsn "$old")" <<'SQL' || { echo "FAIL: the database of an older version"; exit 1; }
drop procedure GET_PASSWORD_SCHEME;
alter table ZO$SYSTEMINFO drop PASSWORD_SCHEME;
revoke select on FEIERTAGE from user OST;
revoke select on ZO$SC_EVENTTYPE from user OST;
revoke execute on procedure GET_UPDATENOW from user OST;
revoke select on ZO$UPDATENOW from procedure GET_UPDATENOW;
grant OSTUSER to OST;
commit;
SQL
check reads "$old" "select count(*) from PERSON"

check refused reads "$old" "execute procedure GET_PASSWORD_SCHEME"
check isql "$(dsn "$old")" -i "$repo/schema/upgrade/password_scheme.sql"
check isql "$(dsn "$old")" -i "$repo/schema/upgrade/fixed_account_rights.sql"
check isql "$(dsn "$old")" -i "$repo/schema/upgrade/fixed_account_rights.sql"
for db in "$old" "$fresh"; do
  check refused reads "$db" "select count(*) from PERSON"
  check refused reads "$db" "select count(*) from SCHEDULEREVENT"
  check refused reads "$db" "update ZO\$UPDATENOW set UPDATENOW = 2"
  check reads "$db" "select count(*) from FEIERTAGE"
  check reads "$db" "select count(*) from ZO\$SC_EVENTTYPE"
  check reads "$db" "execute procedure GET_UPDATENOW"
  [[ $(printf 'set list on;\nexecute procedure GET_PASSWORD_SCHEME;\n' | as_fixed "$(dsn "$db")") =~ SCHEME[[:space:]]+0 ]] &&
    passed=$((passed + 1)) || fail "the password scheme of $(basename "$db") is not the original one"
done
rights() {
  isql "$(dsn "$1")" <<'SQL'
set list on;
select trim(rdb$user) as WHO, trim(rdb$privilege) as WHAT, trim(rdb$relation_name) as ON_
  from rdb$user_privileges
  where rdb$user in ('OST', 'GET_UPDATENOW', 'GET_PASSWORD_SCHEME')
     or (rdb$user = 'OSTUSER' and rdb$relation_name = 'GET_PASSWORD_SCHEME')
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
