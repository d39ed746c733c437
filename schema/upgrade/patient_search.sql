/* Gives a clinic's database the indexes through which the patient search of the
   scheduler window finds names and patient numbers without reading every person:
   PERSON_NAME_UPPER and PERSON_PATIENT_ID_UPPER, on the columns in capitals. Run it as
   SYSDBA (or the owner of PERSON), e.g.

     isql-fb -user SYSDBA -password ... -i patient_search.sql dbserver/3050:ART

   An index the database has already is left as it is, so the script may run again.
   Building the indexes reads the table once; on a large one, run it while nobody
   works. */

set bail on;
set term ^ ;

execute block as
begin
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'PERSON_NAME_UPPER')) then
    execute statement 'create index PERSON_NAME_UPPER on PERSON computed by (upper(NAME))';
  if (not exists(select 1 from RDB$INDICES where RDB$INDEX_NAME = 'PERSON_PATIENT_ID_UPPER')) then
    execute statement
      'create index PERSON_PATIENT_ID_UPPER on PERSON computed by (upper(PATIENT_ID))';
end^

set term ; ^
commit;
