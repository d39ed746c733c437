/* Brings a clinic's database made before calendar rows carried change numbers up to
   date, so that workstations reload only what changed. Run it once, as SYSDBA, while
   no workstation is working (the maintenance flag), e.g.

     isql-fb -user SYSDBA -password ... -i change_marker.sql dbserver/3050:ART

   It adds the generator CHANGE_NO_GEN, the column LINKED_TO_RESOURCE.CHANGE_NO with
   its index, the tables LINKED_TO_RESOURCE_GONE and CHANGE_MARKER, the column
   CHANGE_NO at the end of EVENT_VIEW, the triggers that number every write, and the
   clearing of old deletion records in CLEAR_WAITINGROOM; it numbers the calendar rows
   there are and grants the new objects to OSTUSER. */

set bail on;

create generator CHANGE_NO_GEN;
alter table LINKED_TO_RESOURCE add CHANGE_NO bigint;
create index LINKED_TO_RESOURCE_CHANGE_NO on LINKED_TO_RESOURCE (CHANGE_NO);

/* A deleted calendar row, numbered like a write, so that workstations drop it too.
   Rows older than a day are cleared by CLEAR_WAITINGROOM. */
create table LINKED_TO_RESOURCE_GONE (
  LINKED_TO_RESOURCE_ID integer not null,
  CHANGE_NO bigint not null,
  GONE_AT timestamp default current_timestamp
);
create index LT_GONE_CHANGE_NO on LINKED_TO_RESOURCE_GONE (CHANGE_NO);

/* One row: the highest change number whose deletion record has been cleared. A
   workstation that last looked below it must reload everything. */
create table CHANGE_MARKER (
  ID integer not null primary key,
  CLEARED_UP_TO bigint default 0
);

insert into CHANGE_MARKER (ID, CLEARED_UP_TO) values (1, 0);
commit;

/* One row per calendar row of an appointment. Start and finish are the calendar
   row's own, so each calendar shows the appointment at its own times. */
create or alter view EVENT_VIEW (LINKED_TO_RESOURCE_ID, SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH,
    SC_EVENTTYPE, SC_EVENTOPTIONS, LT_RESOURCEID, SC_EVENTSUBJECT, SC_EVENTTITLE,
    SC_LABELCOLOR, SC_EVENTSTATE, SC_STATUSID, SC_PATIENTEVENT, SC_EVENTNOTE, SC_PARENTID,
    SC_RECURRENCEINDEX, SC_RECURRENCEINFO, PH_PATIENTID, PH_TREATMENTID, CHANGE_NO) as
  select lt.LINKED_TO_RESOURCE_ID, e.SC_EVENTID, lt.BEGINN, lt.ENDE,
         e.SC_EVENTTYPE, e.SC_EVENTOPTIONS, lt.LT_RESOURCEID, e.SC_EVENTSUBJECT, e.SC_EVENTTITLE,
         e.SC_LABELCOLOR, e.SC_EVENTSTATE, e.SC_STATUSID, e.SC_PATIENTEVENT, e.SC_EVENTNOTE,
         e.SC_PARENTID, e.SC_RECURRENCEINDEX, e.SC_RECURRENCEINFO, ph.PH_PATIENTID, ph.PH_TREATMENTID,
         lt.CHANGE_NO
  from LINKED_TO_RESOURCE lt
  join SCHEDULEREVENT e on e.SC_EVENTID = lt.LT_EVENTID
  left join PATIENT_HAS_EVENT ph on ph.PH_EVENTID = e.SC_EVENTID;

commit;

set term ^ ;

create or alter trigger LINKED_TO_RESOURCE_AIUD for LINKED_TO_RESOURCE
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


/* Removes waiting-room rows whose appointment is gone, no longer waiting, or
   that were entered before today. Also clears the deletion records of calendar rows
   older than a day (every workstation has long seen them) and remembers the highest
   number cleared, so a workstation that looked before that reloads everything. */
create or alter procedure CLEAR_WAITINGROOM
as
declare cleared bigint;
begin
  delete from WAITINGROOM w
  where w.WAI_START < current_date
     or not exists(select 1 from SCHEDULEREVENT e
                   where e.SC_EVENTID = w.WAI_EVENTID and e.SC_STATUSID = 1);
  begin
    select max(CHANGE_NO) from LINKED_TO_RESOURCE_GONE
     where GONE_AT < dateadd(-1 day to current_timestamp)
      into cleared;
    if (cleared is not null) then
    begin
      delete from LINKED_TO_RESOURCE_GONE where CHANGE_NO <= :cleared;
      update CHANGE_MARKER set CLEARED_UP_TO = :cleared
       where ID = 1 and coalesce(CLEARED_UP_TO, 0) < :cleared;
    end
    /* Another workstation clearing at the same moment does the same work. */
    when gdscode lock_conflict, gdscode update_conflict, gdscode deadlock do
    begin
    end
  end
end^


set term ; ^
commit;

/* Every calendar row there is gets its first number. */
update LINKED_TO_RESOURCE set CHANGE_NO = null;
commit;

grant select, insert, update, delete, references on LINKED_TO_RESOURCE_GONE to OSTUSER;
grant select, insert, update, delete, references on CHANGE_MARKER to OSTUSER;
grant usage on generator CHANGE_NO_GEN to OSTUSER;
commit;
