/* Keys, display names and derived columns that the database maintains. */

create exception E_CALENDAR_ID_IN_USE 'Calendar id @1 is already used by another calendar';
create exception E_PATIENT_HAS_APPOINTMENTS 'Patient @1 still has appointments and cannot be deleted';

set term ^ ;

/* ---- Keys assigned when a row is inserted without one ---- */

create trigger LINKED_TO_RESOURCE_BI for LINKED_TO_RESOURCE
active before insert position 0
as
begin
  if (new.LINKED_TO_RESOURCE_ID is null) then
    new.LINKED_TO_RESOURCE_ID = next value for GEN_LINKED_TO_RESOURCE_ID;
end^

create trigger DAYINFO_BI for DAYINFO
active before insert position 0
as
begin
  if (new.DA_ID is null) then
    new.DA_ID = next value for GEN_DAYINFO_ID;
end^

/* ---- Calendar ids are unique across staff and object calendars ---- */

create trigger OBJECT_BIU for OBJECT
active before insert or update position 0
as
begin
  if (new.OB_OBJECTID is null) then
    new.OB_OBJECTID = next value for PERSONAL_ID_GEN;
  if (exists(select 1 from SC_RESOURCE_STAFF where SC_RESOURCE_STAFF_ID = new.OB_OBJECTID)) then
    exception E_CALENDAR_ID_IN_USE using (new.OB_OBJECTID);
end^

create trigger SC_RESOURCE_STAFF_BIU for SC_RESOURCE_STAFF
active before insert or update position 0
as
begin
  if (new.SC_RESOURCE_STAFF_ID is null) then
    new.SC_RESOURCE_STAFF_ID = next value for SC_RESOURCE_ID_GEN;
  if (exists(select 1 from OBJECT where OB_OBJECTID = new.SC_RESOURCE_STAFF_ID)) then
    exception E_CALENDAR_ID_IN_USE using (new.SC_RESOURCE_STAFF_ID);
end^

/* ---- Display names ---- */

create trigger PERSON_BIU for PERSON
active before insert or update position 0
as
begin
  if (new.PERSON_ID is null) then
    new.PERSON_ID = next value for GEN_PERSON_ID;
  new.NAME = trim(coalesce(new.NACHNAME, '')) ||
             iif(coalesce(trim(new.VORNAME), '') = '', '', ', ' || trim(new.VORNAME));
  if (inserting) then
    new.DT_CREATE = localtimestamp;
  else
    new.DT_CREATE = coalesce(new.DT_CREATE, old.DT_CREATE);
  new.DT_CHANGE = localtimestamp;
end^

create trigger PERSONAL_BIU for PERSONAL
active before insert or update position 0
as
begin
  if (new.PERSONAL_ID is null) then
    new.PERSONAL_ID = next value for PERSONAL_ID_GEN;
  new.NAME = trim(coalesce(new.NACHNAME, '')) ||
             iif(coalesce(trim(new.VORNAME), '') = '', '', ', ' || trim(new.VORNAME));
end^

/* ---- An appointment's start, finish and calendar names follow its calendar rows ----
   Lists that read SCHEDULEREVENT directly rely on these columns. */

create procedure SC_REFRESH_EVENT_SUMMARY (EID integer)
as
declare first_start timestamp;
declare last_finish timestamp;
declare names varchar(2000) = '';
declare calendar_name varchar(100);
begin
  if (not exists(select 1 from LINKED_TO_RESOURCE where LT_EVENTID = :EID)) then
    exit;
  select min(BEGINN), max(ENDE) from LINKED_TO_RESOURCE where LT_EVENTID = :EID
    into first_start, last_finish;
  for select c.CAL_NAME
      from LINKED_TO_RESOURCE lt
      join (select SC_RESOURCE_STAFF_ID as CAL_ID, SC_RESOURCE_STAFF_NAME as CAL_NAME,
                   coalesce(g.GR_TYPE, 1) as CAL_KIND
            from SC_RESOURCE_STAFF left join ZO$SC_GROUP g on g.GR_GROUPID = SC_RESOURCE_STAFF_GROUPID
            union all
            select OB_OBJECTID, OB_OBJECTNAME, coalesce(g.GR_TYPE, 0)
            from OBJECT left join ZO$SC_GROUP g on g.GR_GROUPID = OB_GROUPID) c
        on c.CAL_ID = lt.LT_RESOURCEID
      where lt.LT_EVENTID = :EID
      order by c.CAL_KIND desc, c.CAL_NAME
      into calendar_name
  do
    names = iif(names = '', coalesce(calendar_name, ''), names || ', ' || coalesce(calendar_name, ''));
  update SCHEDULEREVENT
     set SC_EVENTSTART = :first_start,
         SC_EVENTFINISH = :last_finish,
         SC_RESOURCESNAMES = substring(:names from 1 for 128)
   where SC_EVENTID = :EID;
end^

create trigger LINKED_TO_RESOURCE_AIUD for LINKED_TO_RESOURCE
active after insert or update or delete position 0
as
begin
  /* A new change number alone changes nothing the summary is made of. */
  if (updating and new.LT_EVENTID = old.LT_EVENTID
      and new.LT_RESOURCEID is not distinct from old.LT_RESOURCEID
      and new.BEGINN is not distinct from old.BEGINN
      and new.ENDE is not distinct from old.ENDE) then
    exit;
  if (inserting or updating) then
    execute procedure SC_REFRESH_EVENT_SUMMARY new.LT_EVENTID;
  if (deleting or (updating and new.LT_EVENTID <> old.LT_EVENTID)) then
    execute procedure SC_REFRESH_EVENT_SUMMARY old.LT_EVENTID;
end^

/* ---- Change numbers: every write that alters what a workstation shows of a calendar
   row gives that row a new number, whichever program writes. A workstation fetches
   the rows numbered above what it has seen, and the deletion records likewise. ---- */

create trigger LINKED_TO_RESOURCE_BIU_CHANGE for LINKED_TO_RESOURCE
active before insert or update position 1
as
begin
  new.CHANGE_NO = next value for CHANGE_NO_GEN;
end^

create trigger LINKED_TO_RESOURCE_AD_CHANGE for LINKED_TO_RESOURCE
active after delete position 1
as
begin
  insert into LINKED_TO_RESOURCE_GONE (LINKED_TO_RESOURCE_ID, CHANGE_NO)
    values (old.LINKED_TO_RESOURCE_ID, next value for CHANGE_NO_GEN);
end^

/* The columns the calendar rows show of their appointment. Start, finish and the
   calendar names follow the calendar rows (SC_REFRESH_EVENT_SUMMARY) and are left
   out, or renumbering the rows would refresh the summary again without end. */
create trigger SCHEDULEREVENT_AIUD_CHANGE for SCHEDULEREVENT
active after insert or update or delete position 1
as
begin
  if (updating and new.SC_EVENTID = old.SC_EVENTID
      and new.SC_EVENTTYPE is not distinct from old.SC_EVENTTYPE
      and new.SC_EVENTOPTIONS is not distinct from old.SC_EVENTOPTIONS
      and new.SC_EVENTSUBJECT is not distinct from old.SC_EVENTSUBJECT
      and new.SC_EVENTTITLE is not distinct from old.SC_EVENTTITLE
      and new.SC_EVENTNOTE is not distinct from old.SC_EVENTNOTE
      and new.SC_LABELCOLOR is not distinct from old.SC_LABELCOLOR
      and new.SC_EVENTSTATE is not distinct from old.SC_EVENTSTATE
      and new.SC_STATUSID is not distinct from old.SC_STATUSID
      and new.SC_PATIENTEVENT is not distinct from old.SC_PATIENTEVENT
      and new.SC_PARENTID is not distinct from old.SC_PARENTID
      and new.SC_RECURRENCEINDEX is not distinct from old.SC_RECURRENCEINDEX
      and new.SC_RECURRENCEINFO is not distinct from old.SC_RECURRENCEINFO) then
    exit;
  if (inserting or updating) then
    update LINKED_TO_RESOURCE set CHANGE_NO = null where LT_EVENTID = new.SC_EVENTID;
  if (deleting or (updating and new.SC_EVENTID <> old.SC_EVENTID)) then
    update LINKED_TO_RESOURCE set CHANGE_NO = null where LT_EVENTID = old.SC_EVENTID;
end^

create trigger PATIENT_HAS_EVENT_AIUD_CHANGE for PATIENT_HAS_EVENT
active after insert or update or delete position 1
as
begin
  if (inserting or updating) then
    update LINKED_TO_RESOURCE set CHANGE_NO = null where LT_EVENTID = new.PH_EVENTID;
  if (deleting or (updating and new.PH_EVENTID <> old.PH_EVENTID)) then
    update LINKED_TO_RESOURCE set CHANGE_NO = null where LT_EVENTID = old.PH_EVENTID;
end^

/* Captions carry the patient number; the name is there for lists that show it. */
create trigger PERSON_AU_CHANGE for PERSON
active after update position 1
as
begin
  if (new.PATIENT_ID is distinct from old.PATIENT_ID
      or new.NACHNAME is distinct from old.NACHNAME
      or new.VORNAME is distinct from old.VORNAME
      or new.PERSON_ID <> old.PERSON_ID) then
    update LINKED_TO_RESOURCE set CHANGE_NO = null
     where LT_EVENTID in (select PH_EVENTID from PATIENT_HAS_EVENT
                          where PH_PATIENTID = new.PERSON_ID or PH_PATIENTID = old.PERSON_ID);
end^

set term ; ^
commit;
