/* Lets a clinic's database made before the strong password derivation hold the
   clinic's choice: adds ZO$SYSTEMINFO.PASSWORD_SCHEME (0, the original derivation, as
   before) and the procedure GET_PASSWORD_SCHEME, which the login reads through the
   fixed account. Run it once, as SYSDBA, e.g.

     isql-fb -user SYSDBA -password ... -i password_scheme.sql dbserver/3050:ART

   Nothing changes for anybody until the scheme is switched on (see the README). */

set bail on;

alter table ZO$SYSTEMINFO add PASSWORD_SCHEME smallint default 0;
commit;

set term ^ ;
create procedure GET_PASSWORD_SCHEME returns (SCHEME integer)
as
begin
  SCHEME = 0;
  select first 1 PASSWORD_SCHEME from ZO$SYSTEMINFO into SCHEME;
  SCHEME = coalesce(SCHEME, 0);
end^
set term ; ^
commit;

grant select on ZO$SYSTEMINFO to procedure GET_PASSWORD_SCHEME;
grant execute on procedure GET_PASSWORD_SCHEME to user OST;
grant execute on procedure GET_PASSWORD_SCHEME to OSTUSER;
commit;
