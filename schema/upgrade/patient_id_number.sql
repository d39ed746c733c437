/* Gives a clinic's database the index through which a new patient's numeric id (rule 4
   of the automatic patient ids) is found without reading every person:
   PERSON_PATIENT_ID_NUMBER, descending, on the value ASINTEGER reads from PATIENT_ID.
   Run it as SYSDBA (or the owner of PERSON), e.g.

     isql-fb -user SYSDBA -password ... -i patient_id_number.sql dbserver/3050:ART

   An index the database has already is left as it is, so the script may run again.
   Building the index reads the table once; on a large one, run it while nobody
   works. */

set bail on;
set term ^ ;

execute block as
begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'PERSON_PATIENT_ID_NUMBER')) then
    execute statement
      'create descending index PERSON_PATIENT_ID_NUMBER on PERSON computed by
  (case when trim(PATIENT_ID) similar to ''[0-9]{1,9}'' then cast(trim(PATIENT_ID) as integer) end)';
end^

set term ; ^
commit;
