/* Takes the role OSTUSER, which reads and writes patients and appointments, from the
   fixed account OST, whose password every workstation holds and which connects before
   anybody logs in, and gives it directly what the start and the login read: the
   holidays, the appointment type names and the maintenance flag (through GET_UPDATENOW,
   which may read it; the account cannot set it). Databases created by this version
   are made so. Run it once, as SYSDBA, e.g.

     isql-fb -user SYSDBA -password ... -i fixed_account_rights.sql dbserver/3050:ART

   Workstations of this version and older ones keep working: they ask for the role at
   the fixed connection but read nothing else through it before the login, and a
   logged-in user works through the role as before. Running it again does no harm. */

set bail on;

grant select on FEIERTAGE to user OST;
grant select on ZO$SC_EVENTTYPE to user OST;
grant select on ZO$UPDATENOW to procedure GET_UPDATENOW;
grant execute on procedure GET_UPDATENOW to user OST;
revoke OSTUSER from user OST;
commit;
