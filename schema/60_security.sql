/* The role every account of the program works with: all it needs on every
   table, view, procedure, function, generator and exception of the schema. */

create role OSTUSER;
commit;

set term ^ ;
execute block
as
declare object_name varchar(63);
begin
  for select trim(rdb$relation_name) from rdb$relations
      where coalesce(rdb$system_flag, 0) = 0 into object_name
  do
    execute statement 'grant select, insert, update, delete, references on "' || object_name || '" to OSTUSER';
  for select trim(rdb$procedure_name) from rdb$procedures
      where coalesce(rdb$system_flag, 0) = 0 into object_name
  do
    execute statement 'grant execute on procedure "' || object_name || '" to OSTUSER';
  for select trim(rdb$function_name) from rdb$functions
      where coalesce(rdb$system_flag, 0) = 0 into object_name
  do
    execute statement 'grant execute on function "' || object_name || '" to OSTUSER';
  for select trim(rdb$generator_name) from rdb$generators
      where coalesce(rdb$system_flag, 0) = 0 into object_name
  do
    execute statement 'grant usage on generator "' || object_name || '" to OSTUSER';
  for select trim(rdb$exception_name) from rdb$exceptions
      where coalesce(rdb$system_flag, 0) = 0 into object_name
  do
    execute statement 'grant usage on exception "' || object_name || '" to OSTUSER';
end^
set term ; ^
commit;

/* The fixed account OST, which every workstation connects with before anybody logs
   in, and whose password every workstation holds: it gets what the start and the
   login read and nothing else, directly and not through OSTUSER, which reads
   patients. The maintenance flag and the password scheme it may read, through their
   procedures, not set. */
grant select on FEIERTAGE to user OST;
grant select on ZO$SC_EVENTTYPE to user OST;
grant select on ZO$UPDATENOW to procedure GET_UPDATENOW;
grant execute on procedure GET_UPDATENOW to user OST;
grant select on ZO$SYSTEMINFO to procedure GET_PASSWORD_SCHEME;
grant execute on procedure GET_PASSWORD_SCHEME to user OST;
commit;
