/* Stored procedures the program executes or selects from. */

set term ^ ;

/* 0 = normal operation, 2 = a backup runs, any other value = an update runs. */
create procedure GET_UPDATENOW returns (UPDATENOW integer)
as
begin
  UPDATENOW = 0;
  select first 1 UPDATENOW from ZO$UPDATENOW into UPDATENOW;
  UPDATENOW = coalesce(UPDATENOW, 0);
end^

/* The clinic's derivation of server passwords, which the login needs before anybody
   has logged in. */
create procedure GET_PASSWORD_SCHEME returns (SCHEME integer)
as
begin
  SCHEME = 0;
  select first 1 PASSWORD_SCHEME from ZO$SYSTEMINFO into SCHEME;
  SCHEME = coalesce(SCHEME, 0);
end^

/* Sets the patient-flow status; status 1 puts the appointment into the waiting
   room (once), any other status takes it out. */
create procedure UPDATE_EVENTSTATUS (STATUSID integer, EID integer)
as
begin
  update SCHEDULEREVENT set SC_STATUSID = :STATUSID where SC_EVENTID = :EID;
  if (STATUSID = 1) then
  begin
    if (not exists(select 1 from WAITINGROOM where WAI_EVENTID = :EID)) then
      insert into WAITINGROOM (WAI_PATIENTID, WAI_EVENTID, WAI_FULLNAME, WAI_START,
                               WAI_EVENTSTART, WAI_TREATMENTTITLE)
      select ph.PH_PATIENTID, e.SC_EVENTID,
             substring(coalesce(p.NAME, e.SC_EVENTTITLE) from 1 for 80),
             localtimestamp, e.SC_EVENTSTART,
             substring(t.TR_TREATMENTTITLE from 1 for 80)
      from SCHEDULEREVENT e
      left join PATIENT_HAS_EVENT ph on ph.PH_EVENTID = e.SC_EVENTID
      left join PERSON p on p.PERSON_ID = ph.PH_PATIENTID
      left join SC_TREATMENTS t on t.TR_TREATMENTID = ph.PH_TREATMENTID
      where e.SC_EVENTID = :EID;
  end
  else
    delete from WAITINGROOM where WAI_EVENTID = :EID;
end^

/* Removes waiting-room rows whose appointment is gone, no longer waiting, or
   that were entered before today. Also clears the deletion records of calendar rows
   older than a day (every workstation has long seen them) and remembers the highest
   number cleared, so a workstation that looked before that reloads everything. */
create procedure CLEAR_WAITINGROOM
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

create procedure DELETE_WAITINGROOM (EID integer)
as
begin
  delete from WAITINGROOM where WAI_EVENTID = :EID;
end^

/* The calendar rows, the patient link and the waiting-room row go with the
   appointment through their foreign keys. */
create procedure DELETE_EVENT (EID integer)
as
begin
  delete from SCHEDULEREVENT where SC_EVENTID = :EID;
end^

/* Writes the row that an unfiltered select returns first; the standard row
   (SS_TYPE = 1) is never changed. */
create procedure UPDATE_SCHEDULER_SETTINGS (TIMESCALE integer, SHOWWORKTIMEONLY integer,
    WAITINGLIMIT integer, REFRESHON integer, REFRESHINTERVAL integer)
as
begin
  update ZO$SC_SCHEDULER_SETTINGS
     set SS_TIMESCALE = :TIMESCALE, SS_SHOWWORKTIMEONLY = :SHOWWORKTIMEONLY,
         SS_WAITINGLIMIT = :WAITINGLIMIT, SS_REFRESHON = :REFRESHON,
         SS_REFRESHINTERVAL = :REFRESHINTERVAL
   where SS_TYPE is distinct from 1;
  if (row_count = 0) then
  begin
    /* Put the current row back in front of the standard row. */
    insert into ZO$SC_SCHEDULER_SETTINGS (SS_TYPE, SS_TIMESCALE, SS_SHOWWORKTIMEONLY,
        SS_WAITINGLIMIT, SS_REFRESHON, SS_REFRESHINTERVAL)
      values (0, :TIMESCALE, :SHOWWORKTIMEONLY, :WAITINGLIMIT, :REFRESHON, :REFRESHINTERVAL);
    insert into ZO$SC_SCHEDULER_SETTINGS (SS_TYPE, SS_TIMESCALE, SS_SHOWWORKTIMEONLY,
        SS_WAITINGLIMIT, SS_REFRESHON, SS_REFRESHINTERVAL)
      select 2, SS_TIMESCALE, SS_SHOWWORKTIMEONLY, SS_WAITINGLIMIT, SS_REFRESHON, SS_REFRESHINTERVAL
      from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE = 1;
    delete from ZO$SC_SCHEDULER_SETTINGS where SS_TYPE = 1;
    update ZO$SC_SCHEDULER_SETTINGS set SS_TYPE = 1 where SS_TYPE = 2;
  end
end^

create procedure SC_CHECK_PATIENTEVENTS_EXISTS (PERSON_ID integer) returns (EXIST smallint)
as
begin
  EXIST = iif(exists(select 1 from PATIENT_HAS_EVENT where PH_PATIENTID = :PERSON_ID), 1, 0);
end^

create procedure SC_CHECK_ZOR_EXISTS (PERSON_ID integer) returns (EXIST smallint)
as
begin
  EXIST = iif(exists(select 1 from OSTRANA_PATIENT_DATA where OD_PERSONID = :PERSON_ID), 1, 0);
end^

/* Deletes a patient with the appointment requests; refuses while appointments
   still name the patient, so no appointment is left pointing nowhere. */
create procedure SC_DELETE_PATIENT (PERSON_ID integer)
as
begin
  if (exists(select 1 from PATIENT_HAS_EVENT where PH_PATIENTID = :PERSON_ID)) then
    exception E_PATIENT_HAS_APPOINTMENTS using (:PERSON_ID);
  delete from WAITINGLIST where WA_PATIENTID = :PERSON_ID;
  update PERSON set PARTNER_ID = null where PARTNER_ID = :PERSON_ID;
  delete from PERSON where PERSON_ID = :PERSON_ID;
end^

/* How often the user is referred to: calendars owned and appointments entered. */
create procedure GET_QM_USAGE (PERSONAL_ID integer) returns (NUM_USE integer)
as
begin
  NUM_USE = (select count(*) from SC_RESOURCE_STAFF where SC_RESOURCE_STAFF_USERID = :PERSONAL_ID)
          + (select count(*) from SCHEDULEREVENT where SC_USERID = :PERSONAL_ID);
end^

/* The numeric value of a patient number made of digits only (surrounding
   blanks allowed); NULL for anything else, so such numbers sort last in
   "order by ... desc". */
create procedure ASINTEGER (VAL varchar(64)) returns (RES integer)
as
declare s varchar(64);
begin
  RES = null;
  s = trim(VAL);
  if (s similar to '[0-9]{1,9}') then
    RES = cast(s as integer);
  suspend;
end^

set term ; ^
commit;
