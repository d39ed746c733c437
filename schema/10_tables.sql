/* Tables and generators of the scheduler and the shared tables it reads.
   Flags are SMALLINT 0/1; times are naive wall-clock values. */

/* ---- Calendars, groups and staff ---- */

create generator GEN_GROUP_GR_GROUPID;
create generator PERSONAL_ID_GEN;
create generator SC_RESOURCE_ID_GEN;
/* Staff calendar ids start far above anything PERSONAL_ID_GEN hands out, so a
   staff calendar and an object calendar never get the same id. Triggers refuse
   a collision anyway. */
set generator SC_RESOURCE_ID_GEN to 1000000;

create table ZO$TP_GROUP_TYPE (
  ZO$TP_GR_TYPEID integer not null primary key,
  GR_TYPENAME varchar(50)
);

/* Names and titles that the windows ask for are refused by the server when missing
   or blank: the windows show their message when a save fails, so a row without
   one never reaches the lists. */
create table ZO$SC_GROUP (
  GR_GROUPID integer not null primary key,
  GR_GROUPTITLE varchar(100) not null,
  GR_TYPE integer default 0 not null,
  constraint GROUP_NEEDS_TITLE check (trim(GR_GROUPTITLE) <> '')
);

create table PERSONAL (
  PERSONAL_ID integer not null primary key,
  USERNAME varchar(10),
  NACHNAME varchar(30),
  VORNAME varchar(30),
  TITEL varchar(6),
  NAME varchar(62),
  AKTIV smallint default 0,
  LOGIN smallint default 0,
  F_ADMIN smallint default 0,
  F_ARZT smallint default 0,
  F_ANMELDUNG smallint default 0,
  F_LABOR smallint default 0,
  F_DOKU smallint default 0,
  F_OP smallint default 0,
  SP_LM_SICHTBAR smallint default 0,
  SHOWQMINLISTEN smallint default 0,
  TRAYICON smallint default 0,
  FUNKTION_ID integer,
  FUNKTION_ID_TEXT varchar(128),
  EXEVERSION varchar(16)
);
create unique index PERSONAL_USERNAME_UQ on PERSONAL computed by (upper(USERNAME));

/* Every calendar has a name and belongs to a group; a group that calendars still
   use cannot be deleted. */
create table OBJECT (
  OB_OBJECTID integer not null primary key,
  OB_OBJECTNAME varchar(50) not null,
  OB_GROUPID integer not null,
  COLOR integer,
  OB_OBJECTACTIVE smallint default 1,
  constraint OBJECT_NEEDS_NAME check (trim(OB_OBJECTNAME) <> ''),
  constraint OBJECT_IN_GROUP foreign key (OB_GROUPID) references ZO$SC_GROUP (GR_GROUPID)
);

create table SC_RESOURCE_STAFF (
  SC_RESOURCE_STAFF_ID integer not null primary key,
  SC_RESOURCE_STAFF_NAME varchar(50) not null,
  SC_RESOURCE_STAFF_ACTIVE smallint default 1,
  SC_RESOURCE_STAFF_GROUPID integer not null,
  SC_RESOURCE_STAFF_COLOR integer,
  SC_RESOURCE_STAFF_USERID integer,
  constraint STAFF_CALENDAR_NEEDS_NAME check (trim(SC_RESOURCE_STAFF_NAME) <> ''),
  constraint STAFF_CALENDAR_IN_GROUP foreign key (SC_RESOURCE_STAFF_GROUPID)
    references ZO$SC_GROUP (GR_GROUPID)
);

create table RESOURCE_USER (
  USERNAME varchar(10) not null,
  RESOURCE_ID integer not null,
  POS integer,
  SICHTBAR integer default 1,
  constraint PK_RESOURCE_USER primary key (USERNAME, RESOURCE_ID)
);

/* ---- Patients and the shared product's reference tables ---- */

create generator GEN_PERSON_ID;

create table PERSON (
  PERSON_ID integer not null primary key,
  PATIENT_ID varchar(64),
  PARTNER_ID integer,
  NAME varchar(102),
  NACHNAME varchar(50),
  VORNAME varchar(50),
  TITEL varchar(20),
  GEBURTSNAME varchar(50),
  NAME_GEBURT varchar(50),
  GESCHLECHT varchar(1),
  GEBURTSDATUM date,
  STRASSE varchar(50),
  HAUS varchar(20),
  HAUSNR varchar(20),
  PLZ varchar(10),
  ORT varchar(50),
  LAND varchar(50),
  TEL_PRIVAT varchar(50),
  MOBIL_PRIVAT varchar(50),
  TEL_BERUF varchar(50),
  FAX_PRIVAT varchar(50),
  MOBIL_BERUF varchar(50),
  FAX_BERUF varchar(50),
  EMAIL varchar(100),
  KRANKENKASSE varchar(100),
  KV_NR varchar(20),
  KIK_ID varchar(20),
  VERSICHERTEN_ID varchar(20),
  KV_VERSICHERUNGS_NR varchar(30),
  KV_LAND varchar(50),
  KV_STATUS varchar(20),
  KV_FAMILIENSTAND varchar(10),
  KV_DT_EINLESEN date,
  KV_GUELTIG_BIS date,
  ABRECHNUNGSART varchar(10),
  BV_BLZ varchar(20),
  BV_BANK varchar(100),
  BV_KONTONUMMER varchar(40),
  ZUWEISER_1_ID integer,
  ZUWEISER_2_ID integer,
  ZUWEISER_3_ID integer,
  Z1_BENACHRICHTIGUNG smallint default 0,
  Z2_BENACHRICHTIGUNG smallint default 0,
  Z3_BENACHRICHTIGUNG smallint default 0,
  INFORMATION_FROM_ID integer,
  INFORMATION_FROM_NOTE varchar(500),
  BERUF varchar(100),
  BERUFSZUSATZ varchar(100),
  ARBEITGEBER varchar(100),
  ARBEITGEBERNOTES varchar(500),
  NOTE varchar(2000),
  BILD_PFAD varchar(255),
  PERS_NR varchar(30),
  DIR_DDR_CODE varchar(30),
  DIR_PAT_ID varchar(30),
  ANONYM_ID varchar(30),
  BLUTGRUPPE varchar(10),
  AUGENFARBE varchar(20),
  HAARFARBE varchar(20),
  HAUTFARBE varchar(20),
  TYP varchar(20),
  GROESSE varchar(10),
  NATIONALITAET varchar(50),
  SPENDER smallint default 0,
  LEIHMUTTER smallint default 0,
  UNCHECK smallint default 0,
  ACTIV smallint default 1,
  VIP smallint default 0,
  DT_CREATE timestamp,
  DT_CHANGE timestamp,
  constraint PERSON_PATIENT_ID_UQ unique (PATIENT_ID)
);
/* The patient search finds names and patient numbers from their beginning, in capitals. */
create index PERSON_NAME_UPPER on PERSON computed by (upper(NAME));
create index PERSON_PATIENT_ID_UPPER on PERSON computed by (upper(PATIENT_ID));
/* The next numeric patient id: the value ASINTEGER reads from PATIENT_ID, largest first. */
create descending index PERSON_PATIENT_ID_NUMBER on PERSON computed by
  (case when trim(PATIENT_ID) similar to '[0-9]{1,9}' then cast(trim(PATIENT_ID) as integer) end);

create table ZUWEISER (
  ZUWEISER_ID integer not null primary key,
  STATUS varchar(20),
  TITEL varchar(20),
  NACHNAME varchar(50),
  VORNAME varchar(50),
  TEL_BERUF varchar(50)
);

create table ZO$FAMILIENSTAND (
  ID integer not null primary key,
  KEYVALUE varchar(10),
  NAME varchar(50)
);

create table ZO$ABRECHNUNGSART (
  ID integer not null primary key,
  KEYVALUE varchar(10),
  NAME varchar(50)
);

create table ZO$INFORMATION_FROM (
  ID integer not null primary key,
  KEYFIELD integer,
  NAME varchar(100)
);

create table ZO$STANDARD_TEXTE (
  KEYFIELD integer not null primary key,
  NAME varchar(100)
);

create table ZO$AUTO_PATID_REGELN (
  KEYFIELD integer not null primary key,
  NAME varchar(100)
);

/* Stand-in for the patient data of the documentation product; the scheduler
   only asks whether a patient has any. */
create table OSTRANA_PATIENT_DATA (
  OD_ID integer not null primary key,
  OD_PERSONID integer not null,
  OD_KIND varchar(50),
  OD_DATE timestamp
);
create index OSTRANA_PATIENT_DATA_PERSON on OSTRANA_PATIENT_DATA (OD_PERSONID);

/* ---- Treatments ---- */

create generator SC_TREATMENT_ID_GEN;
create generator SC_TREATMENTS_HAS_RES_ID_GEN;

create table ZO$SC_DICOM_SHORTCUTS (
  DI_DICOMSHORTCUT varchar(5) not null primary key,
  DI_DICOMTITLE varchar(100)
);

create table SC_TREATMENTS (
  TR_TREATMENTID integer not null primary key,
  TR_TREATMENTTITLE varchar(100) not null,
  TR_TREATMENTDURATION time,
  TR_TREATMENTNOTE varchar(500),
  TR_TREATMENTCOLOR integer,
  TERMINGRUPPE_ID integer,
  TR_DICOM varchar(5),
  constraint TREATMENT_NEEDS_TITLE check (trim(TR_TREATMENTTITLE) <> '')
);

create table SC_TREATMENTS_HAS_RESOURCES (
  THR_ID integer not null primary key,
  THR_TREATMENTID integer not null references SC_TREATMENTS (TR_TREATMENTID) on delete cascade,
  THR_RESOURCEID integer,
  BEGINN integer default 0,
  DAUER integer default 0
);

/* ---- Appointments ---- */

create generator GEN_SCHEDULEREVENT_ID;
create generator GEN_LINKED_TO_RESOURCE_ID;
/* Numbers every write of a calendar row (and its appointment, patient link or
   patient) in order, so a workstation can fetch only what changed since it last
   looked. */
create generator CHANGE_NO_GEN;

create table ZO$SC_EVENTTYPE (
  ET_EVENTTYPEID integer not null primary key,
  BEZEICHNUNG varchar(50)
);

create table ZO$TP_STATUS (
  ST_STATUSID integer not null primary key,
  ST_STATUSTITLE varchar(50)
);

create table SCHEDULEREVENT (
  SC_EVENTID integer not null primary key,
  SC_EVENTSTART timestamp,
  SC_EVENTFINISH timestamp,
  SC_EVENTTYPE integer default 0,
  SC_EVENTOPTIONS integer default 2,
  SC_EVENTSUBJECT varchar(100),
  SC_EVENTTITLE varchar(500),
  SC_EVENTNOTE varchar(500),
  SC_LABELCOLOR integer,
  SC_EVENTSTATE integer default 0,
  SC_STATUSID integer default 0,
  SC_PATIENTEVENT smallint default 0,
  SC_USERID integer,
  SC_TYPE integer default 0,
  SC_PARENTID integer,
  SC_RECURRENCEINDEX integer,
  SC_RECURRENCEINFO blob sub_type text,
  SC_RESOURCESNAMES varchar(128)
);
create index SCHEDULEREVENT_START on SCHEDULEREVENT (SC_EVENTSTART);
create index SCHEDULEREVENT_USER on SCHEDULEREVENT (SC_USERID);

create table LINKED_TO_RESOURCE (
  LINKED_TO_RESOURCE_ID integer not null primary key,
  LT_EVENTID integer not null references SCHEDULEREVENT (SC_EVENTID) on delete cascade,
  LT_RESOURCEID integer not null,
  BEGINN timestamp,
  ENDE timestamp,
  CHANGE_NO bigint
);
create index LINKED_TO_RESOURCE_RES_BEGINN on LINKED_TO_RESOURCE (LT_RESOURCEID, BEGINN);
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

create table PATIENT_HAS_EVENT (
  PH_EVENTID integer not null primary key references SCHEDULEREVENT (SC_EVENTID) on delete cascade,
  PH_PATIENTID integer,
  PH_TREATMENTID integer
);
create index PATIENT_HAS_EVENT_PATIENT on PATIENT_HAS_EVENT (PH_PATIENTID);

/* ---- Working time and holidays ---- */

create generator RESOURCE_WORKTIME_ID_GEN;
create generator FEIERTAGE_ID_GEN;

create table RESOURCE_WORKTIME (
  RESOURCE_WORKTIME_ID integer not null primary key,
  RESOURCE_ID integer default 0 not null,
  MO_BEGINN time, MO_ENDE time,
  DI_BEGINN time, DI_ENDE time,
  MI_BEGINN time, MI_ENDE time,
  DO_BEGINN time, DO_ENDE time,
  FR_BEGINN time, FR_ENDE time,
  SA_BEGINN time, SA_ENDE time,
  SO_BEGINN time, SO_ENDE time,
  FE_BEGINN time, FE_ENDE time,
  GE_BEGINN time, GE_ENDE time,
  UN_BEGINN time, UN_ENDE time,
  TERMINARTEN varchar(20),
  /* Most appointments at once in the window's time of day. The booking check takes
     the limit as it stands, there is no "no limit": at 0 (or NULL) a booking passes
     only into a slot where nothing else is booked. A calendar keeps one limit per
     time of day for all kinds of day, the smallest positive one of its windows there.
     The settings window asks for at least 1; stored rows keep whatever they hold. */
  MAXTERMINE integer default 0
);
create index RESOURCE_WORKTIME_RESOURCE on RESOURCE_WORKTIME (RESOURCE_ID);

create table FEIERTAGE (
  FEIERTAGE_ID integer not null primary key,
  DATUM date,
  BEZEICHNUNG varchar(100)
);

/* ---- Waiting room, appointment requests, day information ---- */

create generator GEN_WAITINGLIST_ID;
create generator GEN_DAYINFO_ID;

create table WAITINGROOM (
  WAI_PATIENTID integer,
  WAI_EVENTID integer not null primary key references SCHEDULEREVENT (SC_EVENTID) on delete cascade,
  WAI_FULLNAME varchar(80),
  WAI_START timestamp,
  WAI_EVENTSTART timestamp,
  WAI_TREATMENTTITLE varchar(80)
);

/* A request always names its patient; 0 is the program's "no patient". */
create table WAITINGLIST (
  WA_WAITINGID integer not null primary key,
  WA_PATIENTID integer not null,
  WA_WAITINGDATE timestamp,
  WA_TIME integer,
  WA_DURATION integer,
  WA_RESOURCEID integer,
  WA_RESOURCEID2 integer,
  WA_RESOURCEID3 integer,
  WA_WAITINGTITLE varchar(80),
  WA_WAITINGNOTE varchar(500),
  WA_TREATMENTID integer,
  WA_LINKEDEVENT integer,
  constraint REQUEST_NEEDS_PATIENT check (WA_PATIENTID > 0)
);
create index WAITINGLIST_PATIENT on WAITINGLIST (WA_PATIENTID);

create table ZO$TAGESZEIT (
  ID integer not null primary key,
  KEYVALUE integer,
  NAME varchar(50)
);

create table DAYINFO (
  DA_ID integer not null primary key,
  DA_DATE date,
  DA_TEXT varchar(500)
);

/* ---- Colours, settings, system information, maintenance ---- */

create generator ZO$USER_COLORS_ID_GEN;

create table ZO$USER_COLORS (
  ID integer not null primary key,
  KEYFIELD integer,
  FARBE integer,
  LUMINANZ double precision,
  NAME varchar(50),
  constraint USER_COLORS_FARBE_UQ unique (FARBE)
);

create table ZO$SC_SCHEDULER_SETTINGS (
  SS_TYPE integer default 0 not null,
  SS_TIMESCALE integer,
  SS_SHOWWORKTIMEONLY integer,
  SS_WAITINGLIMIT integer,
  SS_REFRESHON integer,
  SS_REFRESHINTERVAL integer
);

create table ZO$SYSTEMINFO (
  ID integer default 1 not null primary key,
  PATH_ABLAGE varchar(512),
  HILFEPFAD varchar(255),
  ZENTRUM_NAME varchar(256),
  LANGUAGE_CODE varchar(10),
  AUTO_PATID smallint default 0,
  AUTO_PATID_REGEL integer,
  USER_COLORS smallint default 0,
  DB_VERSION varchar(20),
  /* How server passwords are derived: 0 (or NULL) the original derivation, 1 PBKDF2. */
  PASSWORD_SCHEME smallint default 0
);

/* One row; an administrator sets UPDATENOW with scripts/maintenance-flag while
   a backup (2) or an update (any other non-zero value) runs. */
create table ZO$UPDATENOW (
  ID smallint default 1 not null primary key check (ID = 1),
  UPDATENOW integer default 0 not null
);

commit;
