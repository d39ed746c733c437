-- TVELLogin GET_UPDATENOW (also TDM SPUpdateNow) execute
EXECUTE PROCEDURE GET_UPDATENOW 
;;
-- TMain FDS_Personal select
SELECT PERSONAL_ID, USERNAME, NACHNAME, VORNAME, AKTIV, F_ARZT, F_ANMELDUNG, F_LABOR, F_DOKU, F_OP, NAME, LOGIN, F_ADMIN, TITEL, FUNKTION_ID_TEXT, FUNKTION_ID FROM PERSONAL WHERE USERNAME = :USERNAME
;;
-- TDM dtResources select (also TVELScheduler FDS_Resources, TVELArbeitszeit FDS_Resources)
SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUPID, SR_GROUP, color, GR_TYPE FROM SCHEDULER_RESOURCES_VIEW Left Join ZO$SC_GROUP on GR_GROUPID = SR_GROUPID ORDER BY GR_TYPE DESC, SR_GROUPID, SR_RESOURCEID
;;
-- TDM dtTreatment select (also TVELEventRequestFM dtTreatment)
SELECT * FROM SC_TREATMENTS ORDER BY TR_TREATMENTID
;;
-- TDM dtWaitingroom select (default query)
SELECT WAI_PATIENTID, WAI_EVENTID, WAI_FULLNAME, WAI_START, WAI_EVENTSTART, WAI_TREATMENTTITLE FROM WAITINGROOM ORDER BY WAI_START
;;
-- TDM QRY_GetResourcesForWaitingroom
select LT.LT_RESOURCEID, SR.SR_RESOURCENAME, coalesce(SR.sr_groupid, 1) AS GROUPID, coalesce(GR.GR_TYPE, 0) AS GTYPE from LINKED_TO_RESOURCE LT, SCHEDULER_RESOURCES_VIEW SR LEFT JOIN ZO$SC_GROUP GR ON GR.gr_groupid = SR.sr_groupid where LT.LT_RESOURCEID = SR.SR_RESOURCEID and LT_EVENTID = :eID ORDER BY GTYPE DESC, GROUPID
;;
-- TDM dtResourcesForEvent select
SELECT * FROM LINKED_TO_RESOURCE where LT_EVENTID=:EVENTID
;;
-- TDM dtSchedulerSetting select
SELECT * FROM ZO$SC_SCHEDULER_SETTINGS
;;
-- TDM dtSettingsEvents select
SELECT SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTYPE, SC_EVENTOPTIONS, LT_RESOURCEID, SC_EVENTTITLE, SC_LABELCOLOR, SC_EVENTSTATE FROM EVENT_VIEW
;;
-- TDM dtSettingsStaffGroup select
SELECT * FROM ZO$SC_GROUP WHERE GR_TYPE = 1
;;
-- TDM dtSettingsObjectGroup select
SELECT * FROM ZO$SC_GROUP WHERE GR_TYPE = 0
;;
-- TDM dtResourcesColor select
SELECT SR.SR_RESOURCEID, SR.SR_RESOURCENAME, SR.SR_GROUPID, SR.SR_GROUP, G.GR_TYPE FROM SCHEDULER_RESOURCES_VIEW SR, ZO$SC_GROUP G WHERE SR.SR_GROUPID = G.GR_GROUPID ORDER BY GR_TYPE DESC
;;
-- TDM FDS_SystemInfo select
select * from ZO$SYSTEMINFO
;;
-- TDM FDS_Feiertage select (also TVELArbeitszeit FDS_Feiertage)
select * from feiertage
;;
-- TDM FDS_Feiertage insert (described)
INSERT INTO FEIERTAGE( FEIERTAGE_ID, DATUM, BEZEICHNUNG ) VALUES( :FEIERTAGE_ID, :DATUM, :BEZEICHNUNG )
;;
-- TDM FDS_Feiertage update (described)
UPDATE FEIERTAGE SET DATUM = :DATUM, BEZEICHNUNG = :BEZEICHNUNG WHERE FEIERTAGE_ID = :OLD_FEIERTAGE_ID
;;
-- TDM FDS_Feiertage delete (described)
DELETE FROM FEIERTAGE WHERE FEIERTAGE_ID = :OLD_FEIERTAGE_ID
;;
-- TDM FDS_Feiertage refresh (described)
SELECT FEIERTAGE_ID, DATUM, BEZEICHNUNG FROM FEIERTAGE WHERE FEIERTAGE_ID = :OLD_FEIERTAGE_ID
;;
-- TDM spUpdateEvtStatus execute
EXECUTE PROCEDURE UPDATE_EVENTSTATUS (?STATUSID, ?EID)
;;
-- TDM spClearWaitingroom execute
EXECUTE PROCEDURE CLEAR_WAITINGROOM
;;
-- TDM dtEvent select
SELECT LINKED_TO_RESOURCE_ID, SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTYPE, SC_EVENTOPTIONS, LT_RESOURCEID, SC_EVENTSUBJECT, coalesce(person.patient_id|| ' - ','') || SC_EVENTTITLE as SC_EVENTTITLE, SC_LABELCOLOR, SC_EVENTSTATE, SC_STATUSID, SC_PATIENTEVENT, SC_EVENTNOTE, SC_PARENTID, SC_RECURRENCEINDEX, SC_RECURRENCEINFO, PH_PATIENTID, PH_TREATMENTID FROM EVENT_VIEW left join person on EVENT_VIEW.ph_patientid=person.person_id
;;
-- TDM dtEvent update
UPDATE SCHEDULEREVENT SET SC_EVENTSTART = :SC_EVENTSTART, SC_EVENTFINISH = :SC_EVENTFINISH, SC_EVENTTYPE = :SC_EVENTTYPE, SC_EVENTOPTIONS = :SC_EVENTOPTIONS , SC_EVENTSTATE = :SC_EVENTSTATE, SC_PARENTID = :SC_PARENTID, SC_RECURRENCEINDEX = :SC_RECURRENCEINDEX, SC_RECURRENCEINFO = :SC_RECURRENCEINFO WHERE SC_EVENTID = :SC_EVENTID
;;
-- TDM dtEvent refresh (described)
SELECT LINKED_TO_RESOURCE_ID, SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTTYPE, SC_EVENTOPTIONS, LT_RESOURCEID, SC_EVENTSUBJECT, SC_EVENTTITLE, SC_LABELCOLOR, SC_EVENTSTATE, SC_STATUSID, SC_PATIENTEVENT, SC_EVENTNOTE, SC_PARENTID, SC_RECURRENCEINDEX, SC_RECURRENCEINFO, PH_PATIENTID, PH_TREATMENTID FROM EVENT_VIEW
;;
-- TVELScheduler FDS_Resours_User select
select scheduler_resources_view.sr_resourceid, coalesce(resource_user.sichtbar,1) as sichtbar from scheduler_resources_view left join resource_user on scheduler_resources_view.sr_resourceid=resource_user.resource_id and resource_user.username=:username order by case when resource_user.pos is null then 999+scheduler_resources_view.sr_resourceid else resource_user.pos end
;;
-- TVELScheduler / TVELUserKalender UPD_resource_user update or insert
UPDATE OR INSERT INTO resource_user( USERNAME, RESOURCE_ID, POS, SICHTBAR ) VALUES( :USERNAME, :RESOURCE_ID, :POS, :SICHTBAR ) MATCHING ( USERNAME, RESOURCE_ID )
;;
-- TVELScheduler FDS_GetEvent select
SELECT * FROM EVENT_VIEW where SC_EVENTID=:EVENTID
;;
-- TVELScheduler FDS_GetLinkedTo_ResID select
select first 1 linked_to_resource_id from linked_to_resource where lt_eventid=:lt_eventid order by beginn
;;
-- TVELArbeitszeit FDS_Terminarten select (also TVELSchedulerSettings appointment type list)
select * from ZO$SC_EVENTTYPE
;;
-- TVELArbeitszeit FDS_resource_worktime select
SELECT * FROM resource_worktime where RESOURCE_ID=:RESOURCE_ID
;;
-- TVELTerminkonflikte FDSObject select
SELECT s.SR_RESOURCEID, s.SR_RESOURCENAME, s.SR_GROUP FROM SCHEDULER_RESOURCES_VIEW s ORDER BY s.SR_GROUP, s.SR_RESOURCENAME, s.SR_RESOURCEID
;;
-- TVELTerminkonflikte FDS_Events select (EventSQL with id list, BtnPruefenClick)
select event_view.*, SC_TREATMENTS.termingruppe_id from event_view left join SC_TREATMENTS on event_view.ph_treatmentid=SC_TREATMENTS.tr_treatmentid where event_view.sc_eventstart>=:beginn and event_view.sc_eventfinish<:ende+1 and event_view.lt_resourceid in (1001, 1002)
;;
-- TVELTerminkonflikte FDS_Konflikte select (KonflikSQL with id list, BtnPruefenClick)
SELECT SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTSUBJECT, SC_EVENTNOTE, SC_EVENTTITLE, SCHEDULER_RESOURCES_VIEW.sr_resourcename, SCHEDULER_RESOURCES_VIEW.sr_group, LINKED_TO_RESOURCE_ID FROM EVENT_VIEW left join SCHEDULER_RESOURCES_VIEW on EVENT_VIEW.lt_resourceid=SCHEDULER_RESOURCES_VIEW.sr_resourceid where LINKED_TO_RESOURCE_ID in (1001, 1002) order by SR_GROUP, SR_RESOURCENAME, SC_EVENTSTART, SC_EVENTID
;;
-- TVELTerminkonflikte treatment types of the bookings (BtnPruefenClick)
SELECT TR_TREATMENTID, TERMINGRUPPE_ID FROM SC_TREATMENTS
;;
-- TVELEventList dtResources select (FormShow, with IDS_5 label)
select 0 AS SR_RESOURCEID, 'ALL RESOURCES' AS SR_RESOURCENAME, 0 AS GROUPID from rdb$database UNION ALL SELECT * FROM (SELECT s.SR_RESOURCEID AS SR_RESOURCEID, s.SR_RESOURCENAME AS SR_RESOURCENAME, coalesce(s.SR_GROUPID, 1) AS GROUPID FROM SCHEDULER_RESOURCES_VIEW s LEFT JOIN ZO$SC_GROUP g ON g.GR_GROUPID = s.SR_GROUPID ORDER BY g.GR_TYPE DESC, UPPER(s.SR_RESOURCENAME) )
;;
-- TVELEventList dtResources select (FormShow, the text of IDS_5 bound)
select 0 AS SR_RESOURCEID, CAST(:ALLTEXT AS VARCHAR(100)) AS SR_RESOURCENAME, 0 AS GROUPID from rdb$database UNION ALL SELECT * FROM (SELECT s.SR_RESOURCEID AS SR_RESOURCEID, s.SR_RESOURCENAME AS SR_RESOURCENAME, coalesce(s.SR_GROUPID, 1) AS GROUPID FROM SCHEDULER_RESOURCES_VIEW s LEFT JOIN ZO$SC_GROUP g ON g.GR_GROUPID = s.SR_GROUPID ORDER BY g.GR_TYPE DESC, UPPER(s.SR_RESOURCENAME) )
;;
-- TVELEventList dtEvent select (all calendars) (described)
SELECT s.SC_EVENTID, s.SC_EVENTSTART AS SC_DATE, s.SC_EVENTSTART, s.SC_EVENTSTART AS STARTTIME, s.SC_EVENTFINISH AS FINISHTIME, s.SC_EVENTSUBJECT, CASE WHEN s.SC_PATIENTEVENT = 1 THEN s.SC_STATUSID ELSE NULL END AS SC_STATUSID, coalesce(s.SC_PATIENTEVENT, 0) AS SC_PATIENTEVENT, p.PERSON_ID, p.NACHNAME || ' ' || p.VORNAME || '; ID: ' || p.PATIENT_ID AS Patient, CASE WHEN upper(p.GESCHLECHT) = 'M' THEN (select NAME from zo$standard_texte where KEYFIELD = 29) ELSE (select NAME from zo$standard_texte where KEYFIELD = 30) END AS GESCHLECHT, p.GEBURTSDATUM, coalesce(ph.PH_TREATMENTID, 0) AS TreatmentID, s.SC_RESOURCESNAMES FROM schedulerevent s LEFT JOIN PATIENT_HAS_EVENT ph ON ph.PH_EVENTID = s.SC_EVENTID LEFT JOIN PERSON p ON p.PERSON_ID = ph.PH_PATIENTID WHERE s.SC_EVENTSTART >= :EVTSTART AND s.SC_EVENTFINISH <= :EVTFINISH ORDER BY s.SC_EVENTSTART
;;
-- TVELEventList dtEventByResource select (one calendar) (described)
SELECT s.SC_EVENTID, s.SC_EVENTSTART, s.SC_EVENTFINISH, LINKED_TO_RESOURCE.LINKED_TO_RESOURCE_ID, LINKED_TO_RESOURCE.BEGINN AS SC_DATE, LINKED_TO_RESOURCE.BEGINN AS STARTTIME, LINKED_TO_RESOURCE.ENDE AS FINISHTIME, LINKED_TO_RESOURCE.LT_RESOURCEID, s.SC_EVENTSUBJECT, coalesce(s.SC_PATIENTEVENT, 0) AS SC_PATIENTEVENT, CASE WHEN s.SC_PATIENTEVENT = 1 THEN s.SC_STATUSID ELSE NULL END AS SC_STATUSID, s.SC_EVENTNOTE, s.SC_RESOURCESNAMES, ph.PH_PATIENTID, coalesce(ph.PH_TREATMENTID, 0) AS TreatmentID, p.PERSON_ID, p.GESCHLECHT, p.GEBURTSDATUM, p.NACHNAME || ' ' || p.VORNAME || '; ID: ' || p.PATIENT_ID AS Patient FROM SCHEDULEREVENT s JOIN LINKED_TO_RESOURCE ON LINKED_TO_RESOURCE.LT_EVENTID = s.SC_EVENTID LEFT JOIN PATIENT_HAS_EVENT ph ON ph.PH_EVENTID = s.SC_EVENTID LEFT JOIN PERSON p ON p.PERSON_ID = ph.PH_PATIENTID WHERE LINKED_TO_RESOURCE.LT_RESOURCEID = :RESID AND LINKED_TO_RESOURCE.BEGINN >= :EVTSTART AND LINKED_TO_RESOURCE.BEGINN <= :EVTFINISH ORDER BY LINKED_TO_RESOURCE.BEGINN
;;
-- TVELEventList dtTreatment select
SELECT ph.PH_EVENTID, t.TR_TREATMENTID, t.TR_TREATMENTTITLE, t.TR_TREATMENTDURATION, ph.PH_TREATMENTID FROM SC_TREATMENTS t, PATIENT_HAS_EVENT ph WHERE ph.PH_TREATMENTID = t.TR_TREATMENTID ORDER BY TR_TREATMENTID
;;
-- TVELEventList dtStatus select
SELECT ST_STATUSID, ST_STATUSTITLE FROM ZO$TP_STATUS
;;
-- TVELScheduler / TVELDayinfo dtDayinfo select
SELECT DA_ID, DA_DATE, DA_TEXT FROM DAYINFO ORDER BY DA_DATE
;;
-- TVELScheduler dtDayinfo select (today's notes, CompleteShow)
SELECT DA_ID, DA_DATE, DA_TEXT FROM DAYINFO WHERE DA_DATE = :DA_DATE ORDER BY DA_DATE, DA_ID
;;
-- TVELEventList treatment titles look-up
SELECT TR_TREATMENTID, TR_TREATMENTTITLE FROM SC_TREATMENTS
;;
-- TVELScheduler / TVELDayinfo dtDayinfo insert
INSERT INTO DAYINFO( DA_ID, DA_DATE, DA_TEXT ) VALUES( :DA_ID, :DA_DATE, :DA_TEXT )
;;
-- TVELScheduler / TVELDayinfo dtDayinfo update
UPDATE DAYINFO SET DA_DATE = :DA_DATE, DA_TEXT = :DA_TEXT WHERE DA_ID = :OLD_DA_ID
;;
-- TVELScheduler / TVELDayinfo dtDayinfo delete
DELETE FROM DAYINFO WHERE DA_ID = :OLD_DA_ID
;;
-- TVELScheduler / TVELDayinfo dtDayinfo refresh
SELECT DA_ID, DA_DATE, DA_TEXT FROM DAYINFO WHERE DAYINFO.DA_ID = :OLD_DA_ID
;;
-- TVELScheduler FDS_Person select (described)
select PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, GEBURTSDATUM, PARTNER_ID, NAME, STRASSE, ORT, PLZ, TEL_PRIVAT, MOBIL_PRIVAT, TEL_BERUF, FAX_PRIVAT, MOBIL_BERUF, FAX_BERUF, KRANKENKASSE, UNCHECK, VIP, coalesce(person.ORT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || ', ' || coalesce(person.STRASSE, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 4) || '  ' || coalesce(person.TEL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 5) || '  ' || coalesce(person.MOBIL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) as PERSON_INFO from person where person_id = :person_id
;;
-- TVELScheduler BuildPatientSearchSql dtFindPerson select (described)
select person.PERSON_ID, person.PATIENT_ID, person.TITEL, person.NACHNAME, person.VORNAME, person.GESCHLECHT, person.PARTNER_ID, person.GEBURTSDATUM, person.NAME, person.UNCHECK, coalesce(person.ORT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || ', ' || coalesce(person.STRASSE, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 4) || '  ' || coalesce(person.TEL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 5) || '  ' || coalesce(person.MOBIL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) as PERSON_INFO from person where person_id>0 and  (   (upper(person.name) like :Suchtxt) or   (upper(person.patient_id) like :Suchtxt) or    F_GFORMATD('dd.mm.yyyy',person.geburtsdatum) like '%'||:Suchtxt or    F_GFORMATD('dd.mm.yy',person.geburtsdatum) like '%'||:Suchtxt  )
;;
-- TVELEventEdit FDS_scheduler_resources_view select
select * from scheduler_resources_view left join ZO$SC_GROUP on gr_groupid = SR_GROUPID ORDER BY GR_TYPE DESC, UPPER(SR_RESOURCENAME)
;;
-- TVELEventEdit FDS_SCHEDULEREVENT select
SELECT SCHEDULEREVENT.*, patient_has_event.ph_patientid, patient_has_event.ph_treatmentid FROM SCHEDULEREVENT left join patient_has_event on SCHEDULEREVENT.sc_eventid=patient_has_event.ph_eventid WHERE SCHEDULEREVENT.SC_EVENTID=:EVENTID
;;
-- TVELEventEdit FDS_linked_to_resource select
SELECT * FROM linked_to_resource WHERE linked_to_resource.lt_eventid=:EVENTID
;;
-- TVELEventEdit FDS_Treatments select (also FDS_Treatments_Filtered default)
select * from SC_TREATMENTS Order by UPPER(TR_TREATMENTTITLE)
;;
-- TVELEventEdit FDS_SC_TREATMENTS_HAS_RESOURCES select
select * from SC_TREATMENTS_HAS_RESOURCES where THR_TREATMENTID=:THR_TREATMENTID order by BEGINN
;;
-- TVELEventEdit FDS_Treatment_Resources select
select * from SC_TREATMENTS_HAS_RESOURCES
;;
-- TVELEventEdit FDS_Person select (SetPatient) (described)
select PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, GEBURTSDATUM, PARTNER_ID, coalesce(PATIENT_ID||' - ','')|| PERSON.NAME as name, PERSON.NAME as nameKurz, STRASSE, ORT, PLZ, TEL_PRIVAT, MOBIL_PRIVAT, TEL_BERUF, FAX_PRIVAT, MOBIL_BERUF, FAX_BERUF, KRANKENKASSE, UNCHECK, VIP, coalesce(PERSON.ORT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || ', ' || coalesce(PERSON.STRASSE, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 4) || '  ' || coalesce(PERSON.TEL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 5) || '  ' || coalesce(PERSON.MOBIL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) as PERSON_INFO from person where person_id=:person_id
;;
-- TVELEventEdit FDS_Treatments_Filtered select (LCB_SelTreatPropertiesInitPopup, one calendar)
select *  from  SC_TREATMENTS  WHERE  tr_treatmentid IN ( select thr_treatmentid from sc_treatments_has_resources WHERE thr_resourceid = 1001) OR tr_treatmentid NOT IN (select sc_treatments_has_resources.thr_treatmentid from sc_treatments_has_resources) ORDER BY tr_treatmenttitle
;;
-- TVELEventEdit FDS_Treatments_Filtered select (LCB_SelTreatPropertiesInitPopup, two calendars)
select *  from  SC_TREATMENTS  WHERE  tr_treatmentid IN ( select t1.thr_treatmentid from sc_treatments_has_resources t1 JOIN sc_treatments_has_resources t2 on t2.thr_treatmentid = t1.thr_treatmentid WHERE (t1.thr_resourceid = 1001AND t2.thr_resourceid = 1002)) ORDER BY tr_treatmenttitle
;;
-- TVELWaitingroomFM dtWaitingResources select (FormShow, the IDS_1 label bound)
SELECT ResourceID, ResourceName, GroupID, GroupType FROM ( SELECT 0 as ResourceID, cast(:ALLNAME as varchar(50)) as ResourceName, 1 as GroupID, 1 as GroupType from rdb$database UNION SELECT s.SR_RESOURCEID as ResourceID, s.SR_RESOURCENAME as ResourceName, s.SR_GROUPID as GroupID, g.GR_TYPE as GroupType  FROM SCHEDULER_RESOURCES_VIEW s Left Join ZO$SC_GROUP g on g.GR_GROUPID = s.SR_GROUPID ) ORDER BY GroupType DESC, GroupID, ResourceID 
;;
-- TVELWaitingroomFM dtWaitingroom select (calendar filter, cxLookupComboBox1PropertiesEditValueChanged)
SELECT w.WAI_PATIENTID, w.WAI_EVENTID, w.WAI_FULLNAME, w.WAI_START, w.WAI_EVENTSTART, w.WAI_TREATMENTTITLE FROM WAITINGROOM w, LINKED_TO_RESOURCE l WHERE w.WAI_EVENTID = l.lt_eventid and l.lt_resourceid = 1001 ORDER BY WAI_START
;;
-- TVELWaitingroomFM dtWaitingroom select (filter Alle, cxLookupComboBox1PropertiesEditValueChanged)
SELECT w.WAI_PATIENTID, w.WAI_EVENTID, w.WAI_FULLNAME, w.WAI_START, w.WAI_EVENTSTART, w.WAI_TREATMENTTITLE FROM WAITINGROOM w ORDER BY WAI_START
;;
-- TVELEventRequestFM dtEvtRequest select
SELECT WA.WA_WAITINGID, WA.WA_PATIENTID, p.PATIENT_ID, p.NAME, p.TEL_PRIVAT, WA.WA_WAITINGDATE, WA.WA_TIME, WA.WA_DURATION, WA.WA_RESOURCEID, WA.WA_RESOURCEID2, WA.WA_RESOURCEID3, WA.WA_WAITINGTITLE, WA.WA_WAITINGNOTE, WA.WA_TREATMENTID, coalesce(WA.WA_LINKEDEVENT, -1) as WA_LINKEDEVENT FROM WAITINGLIST WA, PERSON p WHERE WA.WA_PATIENTID = p.PERSON_ID ORDER BY wa.wa_waitingdate
;;
-- TVELEventRequestFM dtEvtRequest insert
INSERT INTO WAITINGLIST( WA_WAITINGID, WA_PATIENTID, WA_WAITINGDATE, WA_TIME, WA_DURATION, WA_RESOURCEID, WA_RESOURCEID2, WA_RESOURCEID3, WA_WAITINGTITLE, WA_WAITINGNOTE, WA_TREATMENTID, WA_LINKEDEVENT ) VALUES( :WA_WAITINGID, :WA_PATIENTID, :WA_WAITINGDATE, :WA_TIME, :WA_DURATION, :WA_RESOURCEID, :WA_RESOURCEID2, :WA_RESOURCEID3, :WA_WAITINGTITLE, :WA_WAITINGNOTE, :WA_TREATMENTID, :WA_LINKEDEVENT )
;;
-- TVELEventRequestFM dtEvtRequest update
UPDATE WAITINGLIST SET WA_PATIENTID = :WA_PATIENTID, WA_WAITINGDATE = :WA_WAITINGDATE, WA_TIME = :WA_TIME, WA_DURATION = :WA_DURATION, WA_RESOURCEID = :WA_RESOURCEID, WA_RESOURCEID2 = :WA_RESOURCEID2, WA_RESOURCEID3 = :WA_RESOURCEID3, WA_WAITINGTITLE = :WA_WAITINGTITLE, WA_WAITINGNOTE = :WA_WAITINGNOTE, WA_TREATMENTID = :WA_TREATMENTID, WA_LINKEDEVENT = :WA_LINKEDEVENT WHERE WA_WAITINGID = :OLD_WA_WAITINGID
;;
-- TVELEventRequestFM dtEvtRequest delete
DELETE FROM WAITINGLIST WHERE WA_WAITINGID = :OLD_WA_WAITINGID
;;
-- TVELEventRequestFM dtEvtRequest refresh (described)
SELECT WA.WA_WAITINGID, WA.WA_PATIENTID, p.PATIENT_ID, p.NAME, p.TEL_PRIVAT, WA.WA_WAITINGDATE, WA.WA_TIME, WA.WA_DURATION, WA.WA_RESOURCEID, WA.WA_RESOURCEID2, WA.WA_RESOURCEID3, WA.WA_WAITINGTITLE, WA.WA_WAITINGNOTE, WA.WA_TREATMENTID, coalesce(WA.WA_LINKEDEVENT, -1) as WA_LINKEDEVENT FROM WAITINGLIST WA, PERSON p WHERE WA.WA_PATIENTID = p.PERSON_ID and WA.WA_WAITINGID = :OLD_WA_WAITINGID ORDER BY wa.wa_waitingdate
;;
-- TVELEventRequestFM GEN_WAITINGLIST_ID
select gen_id(GEN_WAITINGLIST_ID, 1) as NEW_ID from rdb$database
;;
-- TVELEventRequestFM dtFindPerson select (worker, birth date branch, capped)
select first 501 p.PERSON_ID, p.PATIENT_ID, p.TITEL, p.NACHNAME, p.VORNAME, p.GESCHLECHT, p.GEBURTSDATUM, p.NAME, coalesce(p.ORT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || ', ' || coalesce(p.STRASSE, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || coalesce((select NAME from zo$standard_texte where KEYFIELD = 4), '') || '  ' || coalesce(p.TEL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || coalesce((select NAME from zo$standard_texte where KEYFIELD = 5), '') || '  ' || coalesce(p.MOBIL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) as PERSON_INFO from PERSON p where p.PERSON_ID > 0 and (upper(p.NAME) like ? or upper(p.PATIENT_ID) like ? or (extract(day from p.GEBURTSDATUM) || '.' || extract(month from p.GEBURTSDATUM) || '.' || extract(year from p.GEBURTSDATUM)) like ?) order by p.NAME, p.PERSON_ID
;;
-- TVELEventRequestFM dtResource select
SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUP FROM SCHEDULER_RESOURCES_VIEW ORDER BY SR_GROUP, SR_RESOURCEID
;;
-- TVELEventRequestFM dtResourceName select
SELECT SR_RESOURCEID AS Kalender, SR_RESOURCENAME AS KalenderName FROM SCHEDULER_RESOURCES_VIEW
;;
-- TVELEventRequestFM dtTageszeit select
SELECT ID, KEYVALUE, NAME FROM ZO$TAGESZEIT
;;
-- TVELEventRequestFM dtFindPerson_grid select (described)
SELECT PERSON_ID, PARTNER_ID, PATIENT_ID, GESCHLECHT, NACHNAME, VORNAME, GEBURTSDATUM, TITEL, STRASSE, HAUS, HAUSNR, PLZ, ORT, LAND, TEL_PRIVAT, MOBIL_PRIVAT, TEL_BERUF, FAX_PRIVAT, MOBIL_BERUF, FAX_BERUF, EMAIL, NAME FROM PERSON
;;
-- TVELEventRequestFM dtFindPerson select (patient search) (described)
SELECT p.PERSON_ID, p.PATIENT_ID, p.TITEL, p.NACHNAME, p.VORNAME, p.GESCHLECHT, p.GEBURTSDATUM, p.PARTNER_ID, p.NAME, p.STRASSE, p.ORT, p.PLZ, p.TEL_PRIVAT, p.MOBIL_PRIVAT, p.TEL_BERUF, p.FAX_PRIVAT, p.MOBIL_BERUF, p.FAX_BERUF, p.KRANKENKASSE, p.UNCHECK, coalesce(p.ORT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || ', ' || coalesce(p.STRASSE, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 4) || '  ' || coalesce(p.TEL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 5) || '  ' || coalesce(p.MOBIL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) AS PERSON_INFO FROM (SELECT f.person_id FROM (SELECT person.person_id, person.NAME AS suchtext FROM person UNION ALL SELECT person.person_id, person.PATIENT_ID FROM person UNION ALL SELECT person.person_id, extract(day from person.geburtsdatum) || '.' || extract(month from person.geburtsdatum) || '.' || extract(year from person.geburtsdatum) FROM person) f WHERE upper(f.suchtext) like :suchtxt GROUP BY f.person_id) s JOIN PERSON p ON p.PERSON_ID = s.person_id
;;
-- TVELEventRequestFM QRY_GetRealEvent select (take-over, linked appointment id bound)
select SC_EVENTSTART from SCHEDULEREVENT where SC_EVENTID = :EID
;;
-- TVELEventRequestFM spDeleteWaitingroom execute
EXECUTE PROCEDURE DELETE_WAITINGROOM (?EID)
;;
-- TVELEventRequestFM spDeleteEvent execute
EXECUTE PROCEDURE DELETE_EVENT (?EID)
;;
-- TVELEventEdit FDS_SCHEDULEREVENT insert
INSERT INTO SCHEDULEREVENT( SC_EVENTID, SC_EVENTSTART, SC_EVENTFINISH, SC_EVENTOPTIONS, SC_EVENTSUBJECT, SC_EVENTTITLE, SC_EVENTNOTE, SC_STATUSID, SC_USERID, SC_EVENTTYPE, SC_LABELCOLOR, SC_EVENTSTATE, SC_PATIENTEVENT, SC_TYPE, SC_PARENTID, SC_RECURRENCEINDEX, SC_RECURRENCEINFO, SC_RESOURCESNAMES ) VALUES( :SC_EVENTID, :SC_EVENTSTART, :SC_EVENTFINISH, :SC_EVENTOPTIONS, :SC_EVENTSUBJECT, :SC_EVENTTITLE, :SC_EVENTNOTE, :SC_STATUSID, :SC_USERID, :SC_EVENTTYPE, :SC_LABELCOLOR, :SC_EVENTSTATE, :SC_PATIENTEVENT, :SC_TYPE, :SC_PARENTID, :SC_RECURRENCEINDEX, :SC_RECURRENCEINFO, :SC_RESOURCESNAMES )
;;
-- TVELEventEdit FDS_SCHEDULEREVENT update
UPDATE SCHEDULEREVENT SET SC_EVENTSTART = :SC_EVENTSTART, SC_EVENTFINISH = :SC_EVENTFINISH, SC_EVENTOPTIONS = :SC_EVENTOPTIONS, SC_EVENTSUBJECT = :SC_EVENTSUBJECT, SC_EVENTTITLE = :SC_EVENTTITLE, SC_EVENTNOTE = :SC_EVENTNOTE, SC_STATUSID = :SC_STATUSID, SC_USERID = :SC_USERID, SC_EVENTTYPE = :SC_EVENTTYPE, SC_LABELCOLOR = :SC_LABELCOLOR, SC_EVENTSTATE = :SC_EVENTSTATE, SC_PATIENTEVENT = :SC_PATIENTEVENT, SC_TYPE = :SC_TYPE, SC_PARENTID = :SC_PARENTID, SC_RECURRENCEINDEX = :SC_RECURRENCEINDEX, SC_RECURRENCEINFO = :SC_RECURRENCEINFO, SC_RESOURCESNAMES = :SC_RESOURCESNAMES WHERE SC_EVENTID = :OLD_SC_EVENTID
;;
-- TVELEventEdit UPD_PATIENT_HAS_EVENT update or insert
UPDATE OR INSERT INTO PATIENT_HAS_EVENT( PH_EVENTID, PH_PATIENTID, PH_TREATMENTID ) VALUES( :PH_EVENTID, :PH_PATIENTID, :PH_TREATMENTID ) MATCHING ( PH_EVENTID )
;;
-- TVELEventEdit DEL_PATIENT_HAS_EVENT delete
delete from PATIENT_HAS_EVENT where PH_EVENTID=:PH_EVENTID
;;
-- TVELEventEdit upd_linked_to_resource update or insert
UPDATE OR INSERT INTO linked_to_resource( LINKED_TO_RESOURCE_ID, LT_EVENTID, LT_RESOURCEID, BEGINN, ENDE ) VALUES( :LINKED_TO_RESOURCE_ID, :LT_EVENTID, :LT_RESOURCEID, :BEGINN, :ENDE ) MATCHING ( LINKED_TO_RESOURCE_ID )
;;
-- TVELEventEdit DEL_linked_to_resource delete
DELETE from linked_to_resource WHERE LINKED_TO_RESOURCE_ID=:LINKED_TO_RESOURCE_ID
;;
-- TVELEventEdit DEL_SCHEDULEREVENT delete
delete FROM schedulerevent where sc_eventid=:EventID
;;
-- TVELEventEdit FDS_DeletedResources select
select LINKED_TO_RESOURCE.lt_resourceid, LINKED_TO_RESOURCE.beginn, LINKED_TO_RESOURCE.ende from LINKED_TO_RESOURCE where LINKED_TO_RESOURCE.lt_eventid=:event_ID
;;
-- TVELEventEdit DeleteEvent dtEvtRequest select with condition suche (calendar ids from integers, the day bound)
SELECT WA.WA_WAITINGID, WA.WA_PATIENTID, p.PATIENT_ID, p.NAME, p.TEL_PRIVAT, WA.WA_WAITINGDATE, WA.WA_TIME, WA.WA_DURATION, WA.WA_RESOURCEID, WA.WA_RESOURCEID2, WA.WA_RESOURCEID3, WA.WA_WAITINGTITLE, WA.WA_WAITINGNOTE, WA.WA_TREATMENTID, coalesce(WA.WA_LINKEDEVENT, -1) as WA_LINKEDEVENT FROM WAITINGLIST WA, PERSON p WHERE WA.WA_PATIENTID = p.PERSON_ID and (WA.WA_RESOURCEID in (3,7) or WA.WA_RESOURCEID is null or WA.WA_RESOURCEID2 in (3,7) or WA.WA_RESOURCEID3 in (3,7)) and WA.WA_WAITINGDATE = :SUCHE_DAY ORDER BY wa.wa_waitingdate
;;
-- TVELPatientList dtFindPerson select (also TVELPatientManager search) (described)
SELECT PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, GEBURTSDATUM, PARTNER_ID, NAME, coalesce(person.ORT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || ', ' || coalesce(person.STRASSE, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 4) || '  ' || coalesce(person.TEL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) || '; ' || (select NAME from zo$standard_texte where KEYFIELD = 5) || '  ' || coalesce(person.MOBIL_PRIVAT, (select NAME from zo$standard_texte where KEYFIELD = 3)) AS PERSON_INFO FROM PERSON WHERE upper(NAME) like :Suchtxt or upper(PATIENT_ID) like :Suchtxt or f_datetostr(GEBURTSDATUM, '%d.%m.%Y') like :Suchtxt
;;
-- TVELPatientList dtFindPerson select (contains, worker, birth date branch, capped)
select first 501 PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, GEBURTSDATUM, NAME, coalesce(coalesce(ORT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3)) || ', ' || coalesce(STRASSE, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3)) || '; ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 4), '') || '  ' || coalesce(TEL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3)) || '; ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 5), '') || '  ' || coalesce(MOBIL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3)), '') as PERSON_INFO from PERSON where PERSON_ID > 0 and (upper(NAME) like ? or upper(PATIENT_ID) like ? or (lpad(cast(extract(day from GEBURTSDATUM) as varchar(2)), 2, '0') || '.' || lpad(cast(extract(month from GEBURTSDATUM) as varchar(2)), 2, '0') || '.' || cast(extract(year from GEBURTSDATUM) as varchar(4))) like ?) order by NAME, PERSON_ID
;;
-- TVELPatientList dtListEvents select (one patient)
SELECT EV.SC_EVENTID, EV.SC_EVENTSTART, EV.SC_EVENTFINISH, EV.SC_EVENTTYPE, EV.SC_EVENTOPTIONS, EV.SC_EVENTSUBJECT, EV.SC_EVENTTITLE, EV.SC_LABELCOLOR, EV.SC_EVENTSTATE, PH.PH_PATIENTID, PH.PH_TREATMENTID, (select first 1 linked_to_resource.linked_to_resource_id from linked_to_resource where linked_to_resource.lt_eventid=EV.SC_EVENTID order by linked_to_resource.beginn) as linked_to_resource_id FROM SCHEDULEREVENT EV JOIN PATIENT_HAS_EVENT PH ON EV.SC_EVENTID = PH.PH_EVENTID WHERE PH.PH_PATIENTID = :PH_PATIENTID AND EV.SC_EVENTSTART > f_striptime(CURRENT_TIMESTAMP) ORDER BY EV.SC_EVENTSTART
;;
-- TVELPatientList dtListEventsAll select (one patient)
SELECT EV.SC_EVENTID, EV.SC_EVENTSTART, EV.SC_EVENTFINISH, EV.SC_EVENTTYPE, EV.SC_EVENTOPTIONS, EV.SC_EVENTSUBJECT, EV.SC_EVENTTITLE, EV.SC_LABELCOLOR, EV.SC_EVENTSTATE, PH.PH_PATIENTID, PH.PH_TREATMENTID, (select first 1 linked_to_resource.linked_to_resource_id from linked_to_resource where linked_to_resource.lt_eventid=EV.SC_EVENTID order by linked_to_resource.beginn) as linked_to_resource_id FROM SCHEDULEREVENT EV JOIN PATIENT_HAS_EVENT PH ON EV.SC_EVENTID = PH.PH_EVENTID WHERE PH.PH_PATIENTID = :PH_PATIENTID ORDER BY EV.SC_EVENTSTART
;;
-- TVELPatientList treatment titles select
SELECT TR_TREATMENTID, TR_TREATMENTTITLE FROM SC_TREATMENTS
;;
-- TVELPatientList / TVELPatientManager FDS_SetPerson select
select * from person where person_id = :person_id
;;
-- TVELPatientList dtListEvents select (described)
SELECT EV.SC_EVENTID, EV.SC_EVENTSTART, EV.SC_EVENTFINISH, EV.SC_EVENTTYPE, EV.SC_EVENTOPTIONS, EV.SC_EVENTSUBJECT, EV.SC_EVENTTITLE, EV.SC_LABELCOLOR, EV.SC_EVENTSTATE, PH.PH_PATIENTID, PH.PH_TREATMENTID, (select first 1 linked_to_resource.linked_to_resource_id from linked_to_resource where linked_to_resource.lt_eventid=EV.SC_EVENTID order by linked_to_resource.beginn) as linked_to_resource_id FROM SCHEDULEREVENT EV JOIN PATIENT_HAS_EVENT PH ON EV.SC_EVENTID = PH.PH_EVENTID WHERE EV.SC_EVENTSTART > f_striptime(CURRENT_TIMESTAMP) ORDER BY EV.SC_EVENTSTART
;;
-- TVELPatientList dtListEventsAll select (described)
SELECT EV.SC_EVENTID, EV.SC_EVENTSTART, EV.SC_EVENTFINISH, EV.SC_EVENTTYPE, EV.SC_EVENTOPTIONS, EV.SC_EVENTSUBJECT, EV.SC_EVENTTITLE, EV.SC_LABELCOLOR, EV.SC_EVENTSTATE, PH.PH_PATIENTID, PH.PH_TREATMENTID, (select first 1 linked_to_resource.linked_to_resource_id from linked_to_resource where linked_to_resource.lt_eventid=EV.SC_EVENTID order by linked_to_resource.beginn) as linked_to_resource_id FROM SCHEDULEREVENT EV JOIN PATIENT_HAS_EVENT PH ON EV.SC_EVENTID = PH.PH_EVENTID ORDER BY EV.SC_EVENTSTART
;;
-- TVELPatientManager FDS_SetPerson insert (described)
INSERT INTO PERSON( PERSON_ID, PATIENT_ID, NACHNAME, VORNAME, TITEL, GEBURTSNAME, GEBURTSDATUM, GESCHLECHT, PERS_NR, VIP, ZUWEISER_1_ID, ZUWEISER_2_ID, ZUWEISER_3_ID, Z1_BENACHRICHTIGUNG, Z2_BENACHRICHTIGUNG, Z3_BENACHRICHTIGUNG, NOTE, KV_NR, KRANKENKASSE, KIK_ID, KV_VERSICHERUNGS_NR, ABRECHNUNGSART, KV_LAND, KV_GUELTIG_BIS, KV_DT_EINLESEN, KV_STATUS, KV_FAMILIENSTAND, BV_KONTONUMMER, BV_BANK, BV_BLZ, STRASSE, HAUSNR, HAUS, PLZ, ORT, LAND, TEL_PRIVAT, MOBIL_PRIVAT, FAX_PRIVAT, EMAIL, TEL_BERUF, MOBIL_BERUF, FAX_BERUF, BERUF, BERUFSZUSATZ, ARBEITGEBER, ARBEITGEBERNOTES, INFORMATION_FROM_ID, INFORMATION_FROM_NOTE, PARTNER_ID, DIR_DDR_CODE, DIR_PAT_ID, DT_CHANGE, DT_CREATE, VERSICHERTEN_ID, NAME_GEBURT, BILD_PFAD, ACTIV, UNCHECK, SPENDER, LEIHMUTTER, ANONYM_ID, BLUTGRUPPE, AUGENFARBE, HAARFARBE, HAUTFARBE, TYP, GROESSE, NATIONALITAET ) VALUES( :PERSON_ID, :PATIENT_ID, :NACHNAME, :VORNAME, :TITEL, :GEBURTSNAME, :GEBURTSDATUM, :GESCHLECHT, :PERS_NR, :VIP, :ZUWEISER_1_ID, :ZUWEISER_2_ID, :ZUWEISER_3_ID, :Z1_BENACHRICHTIGUNG, :Z2_BENACHRICHTIGUNG, :Z3_BENACHRICHTIGUNG, :NOTE, :KV_NR, :KRANKENKASSE, :KIK_ID, :KV_VERSICHERUNGS_NR, :ABRECHNUNGSART, :KV_LAND, :KV_GUELTIG_BIS, :KV_DT_EINLESEN, :KV_STATUS, :KV_FAMILIENSTAND, :BV_KONTONUMMER, :BV_BANK, :BV_BLZ, :STRASSE, :HAUSNR, :HAUS, :PLZ, :ORT, :LAND, :TEL_PRIVAT, :MOBIL_PRIVAT, :FAX_PRIVAT, :EMAIL, :TEL_BERUF, :MOBIL_BERUF, :FAX_BERUF, :BERUF, :BERUFSZUSATZ, :ARBEITGEBER, :ARBEITGEBERNOTES, :INFORMATION_FROM_ID, :INFORMATION_FROM_NOTE, :PARTNER_ID, :DIR_DDR_CODE, :DIR_PAT_ID, :DT_CHANGE, :DT_CREATE, :VERSICHERTEN_ID, :NAME_GEBURT, :BILD_PFAD, :ACTIV, :UNCHECK, :SPENDER, :LEIHMUTTER, :ANONYM_ID, :BLUTGRUPPE, :AUGENFARBE, :HAARFARBE, :HAUTFARBE, :TYP, :GROESSE, :NATIONALITAET )
;;
-- TVELPatientManager FDS_SetPerson update (described)
UPDATE PERSON SET PATIENT_ID = :PATIENT_ID, NACHNAME = :NACHNAME, VORNAME = :VORNAME, TITEL = :TITEL, GEBURTSNAME = :GEBURTSNAME, GEBURTSDATUM = :GEBURTSDATUM, GESCHLECHT = :GESCHLECHT, PERS_NR = :PERS_NR, VIP = :VIP, ZUWEISER_1_ID = :ZUWEISER_1_ID, ZUWEISER_2_ID = :ZUWEISER_2_ID, ZUWEISER_3_ID = :ZUWEISER_3_ID, Z1_BENACHRICHTIGUNG = :Z1_BENACHRICHTIGUNG, Z2_BENACHRICHTIGUNG = :Z2_BENACHRICHTIGUNG, Z3_BENACHRICHTIGUNG = :Z3_BENACHRICHTIGUNG, NOTE = :NOTE, KV_NR = :KV_NR, KRANKENKASSE = :KRANKENKASSE, KIK_ID = :KIK_ID, KV_VERSICHERUNGS_NR = :KV_VERSICHERUNGS_NR, ABRECHNUNGSART = :ABRECHNUNGSART, KV_LAND = :KV_LAND, KV_GUELTIG_BIS = :KV_GUELTIG_BIS, KV_DT_EINLESEN = :KV_DT_EINLESEN, KV_STATUS = :KV_STATUS, KV_FAMILIENSTAND = :KV_FAMILIENSTAND, BV_KONTONUMMER = :BV_KONTONUMMER, BV_BANK = :BV_BANK, BV_BLZ = :BV_BLZ, STRASSE = :STRASSE, HAUSNR = :HAUSNR, HAUS = :HAUS, PLZ = :PLZ, ORT = :ORT, LAND = :LAND, TEL_PRIVAT = :TEL_PRIVAT, MOBIL_PRIVAT = :MOBIL_PRIVAT, FAX_PRIVAT = :FAX_PRIVAT, EMAIL = :EMAIL, TEL_BERUF = :TEL_BERUF, MOBIL_BERUF = :MOBIL_BERUF, FAX_BERUF = :FAX_BERUF, BERUF = :BERUF, BERUFSZUSATZ = :BERUFSZUSATZ, ARBEITGEBER = :ARBEITGEBER, ARBEITGEBERNOTES = :ARBEITGEBERNOTES, INFORMATION_FROM_ID = :INFORMATION_FROM_ID, INFORMATION_FROM_NOTE = :INFORMATION_FROM_NOTE, PARTNER_ID = :PARTNER_ID, DIR_DDR_CODE = :DIR_DDR_CODE, DIR_PAT_ID = :DIR_PAT_ID, DT_CHANGE = :DT_CHANGE, DT_CREATE = :DT_CREATE, VERSICHERTEN_ID = :VERSICHERTEN_ID, NAME_GEBURT = :NAME_GEBURT, BILD_PFAD = :BILD_PFAD, ACTIV = :ACTIV, UNCHECK = :UNCHECK, SPENDER = :SPENDER, LEIHMUTTER = :LEIHMUTTER, ANONYM_ID = :ANONYM_ID, BLUTGRUPPE = :BLUTGRUPPE, AUGENFARBE = :AUGENFARBE, HAARFARBE = :HAARFARBE, HAUTFARBE = :HAUTFARBE, TYP = :TYP, GROESSE = :GROESSE, NATIONALITAET = :NATIONALITAET WHERE PERSON_ID = :OLD_PERSON_ID
;;
-- TVELPatientManager referrer lookup select
SELECT zuweiser.*, ( coalesce(TITEL || ' ', '') || coalesce(VORNAME || ' ','') || NACHNAME ) AS NAME_GES FROM ZUWEISER
;;
-- TVELPatientManager billing category lookup select
SELECT ID, KEYVALUE, NAME FROM ZO$ABRECHNUNGSART
;;
-- TVELPatientManager family status lookup select
SELECT ID, KEYVALUE, NAME FROM ZO$FAMILIENSTAND
;;
-- TVELPatientManager information source lookup select
SELECT ID, KEYFIELD, NAME FROM ZO$INFORMATION_FROM
;;
-- TVELPatientManager GeneratePatientId rules 1-3 select (starting with, through the PATIENT_ID index)
select patient_id from person where patient_id starting with :patid
;;
-- TVELPatientManager GeneratePatientId rule 4 select (ASINTEGER's value, through PERSON_PATIENT_ID_NUMBER)
select first 1 case when trim(PATIENT_ID) similar to '[0-9]{1,9}' then cast(trim(PATIENT_ID) as integer) end as PIT from PERSON where case when trim(PATIENT_ID) similar to '[0-9]{1,9}' then cast(trim(PATIENT_ID) as integer) end is not null order by case when trim(PATIENT_ID) similar to '[0-9]{1,9}' then cast(trim(PATIENT_ID) as integer) end desc
;;
-- TVELPatientManager OK PERSON_ID lookup select
SELECT PERSON_ID, PATIENT_ID FROM PERSON WHERE PATIENT_ID = :PatID
;;
-- TVELPatientManager dtFindPerson select (starts with, BuildStartsWithPatientSearchSql with a prefix that could start a date)
select first 501 PERSON_ID, PATIENT_ID, TITEL, NACHNAME, VORNAME, GESCHLECHT, PARTNER_ID, GEBURTSDATUM, NAME, UNCHECK, coalesce(ORT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3), '') || ', ' || coalesce(STRASSE, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3), '') || '   ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 4), '') || ' ' || coalesce(TEL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3), '') || '   ' || coalesce((select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 5), '') || ' ' || coalesce(MOBIL_PRIVAT, (select S.NAME from ZO$STANDARD_TEXTE S where S.KEYFIELD = 3), '') as PERSON_INFO from PERSON where PERSON_ID + 0 > 0 and ((upper(NAME) starting with :Prefix and upper(NAME) like :Suchtxt) or (upper(PATIENT_ID) starting with :Prefix and upper(PATIENT_ID) like :Suchtxt) or F_DATETOSTR(GEBURTSDATUM, :DateFormat) like :Suchtxt) order by NAME, PERSON_ID
;;
-- TVELPatientManager FDS_SetPerson new record key (GEN_PERSON_ID)
select gen_id(GEN_PERSON_ID, 1) from rdb$database
;;
-- TVELPatientManager SP SC_CHECK_PATIENTEVENTS_EXISTS execute (described)
EXECUTE PROCEDURE SC_CHECK_PATIENTEVENTS_EXISTS (1001)
;;
-- TVELPatientManager SP SC_CHECK_ZOR_EXISTS execute (described)
EXECUTE PROCEDURE SC_CHECK_ZOR_EXISTS (1001)
;;
-- TVELPatientManager SP SC_DELETE_PATIENT execute (described)
EXECUTE PROCEDURE SC_DELETE_PATIENT (1001)
;;
-- TVELSchedulerSettings dtSettingsStaff select
SELECT * FROM PERSONAL
;;
-- TVELSchedulerSettings dtSettingsStaff insert (described)
INSERT INTO PERSONAL( PERSONAL_ID, USERNAME, NACHNAME, VORNAME, TITEL, AKTIV, LOGIN, F_ADMIN, F_ARZT, F_ANMELDUNG, F_LABOR, F_DOKU, F_OP, SP_LM_SICHTBAR, SHOWQMINLISTEN, FUNKTION_ID, FUNKTION_ID_TEXT, EXEVERSION ) VALUES( :PERSONAL_ID, :USERNAME, :NACHNAME, :VORNAME, :TITEL, :AKTIV, :LOGIN, :F_ADMIN, :F_ARZT, :F_ANMELDUNG, :F_LABOR, :F_DOKU, :F_OP, :SP_LM_SICHTBAR, :SHOWQMINLISTEN, :FUNKTION_ID, :FUNKTION_ID_TEXT, :EXEVERSION )
;;
-- TVELSchedulerSettings dtSettingsStaff update (described)
UPDATE PERSONAL SET USERNAME = :USERNAME, NACHNAME = :NACHNAME, VORNAME = :VORNAME, TITEL = :TITEL, AKTIV = :AKTIV, LOGIN = :LOGIN, F_ADMIN = :F_ADMIN, F_ARZT = :F_ARZT, F_ANMELDUNG = :F_ANMELDUNG, F_LABOR = :F_LABOR, F_DOKU = :F_DOKU, F_OP = :F_OP, SP_LM_SICHTBAR = :SP_LM_SICHTBAR, SHOWQMINLISTEN = :SHOWQMINLISTEN, FUNKTION_ID = :FUNKTION_ID, FUNKTION_ID_TEXT = :FUNKTION_ID_TEXT, EXEVERSION = :EXEVERSION WHERE PERSONAL_ID = :OLD_PERSONAL_ID
;;
-- TVELSchedulerSettings dtSettingsStaff delete
DELETE FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID
;;
-- TVELSchedulerSettings dtSettingsStaff refresh (described)
SELECT * FROM PERSONAL WHERE PERSONAL_ID = :OLD_PERSONAL_ID
;;
-- TVELUserPassword fds_check_user select
select personal.personal_id from personal where upper(personal.username)=upper(:username) and personal.personal_id<>:personal_id
;;
-- TVELSchedulerSettings GET_QM_USAGE execute (deleting a user) (described)
EXECUTE PROCEDURE GET_QM_USAGE (1001)
;;
-- TVELUser SaveServerUser grant (administrator)
GRANT OSTUSER TO "MUELLER" WITH ADMIN OPTION
;;
-- TVELUser SaveServerUser grant (no administrator)
GRANT OSTUSER TO "MUELLER"
;;
-- TVELSchedulerSettings system information dataset select
SELECT * FROM ZO$SYSTEMINFO
;;
-- TVELSchedulerSettings patient-id rules select
select * from zo$auto_patid_regeln Order by keyfield
;;
-- TVELSchedulerSettings spExeProcedure UPDATE_SCHEDULER_SETTINGS execute (described)
EXECUTE PROCEDURE UPDATE_SCHEDULER_SETTINGS (15, 1, 15, 1, 60)
;;
-- TVELSchedulerSettings Neue Farbe colour check select
select * from zo$user_colors where farbe = 16711680
;;
-- TVELSchedulerSettings groups select
SELECT * FROM ZO$SC_GROUP ORDER BY GR_TYPE DESC
;;
-- TVELSchedulerSettings groups insert (described)
INSERT INTO ZO$SC_GROUP( GR_GROUPID, GR_GROUPTITLE, GR_TYPE ) VALUES( :GR_GROUPID, :GR_GROUPTITLE, :GR_TYPE )
;;
-- TVELSchedulerSettings groups update (described)
UPDATE ZO$SC_GROUP SET GR_GROUPTITLE = :GR_GROUPTITLE, GR_TYPE = :GR_TYPE WHERE GR_GROUPID = :OLD_GR_GROUPID
;;
-- TVELSchedulerSettings groups delete (described)
DELETE FROM ZO$SC_GROUP WHERE GR_GROUPID = :OLD_GR_GROUPID
;;
-- TVELSchedulerSettings staff calendars select
SELECT SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_ACTIVE, SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR, SC_RESOURCE_STAFF_USERID FROM SC_RESOURCE_STAFF
;;
-- TVELSchedulerSettings staff calendars insert (described)
INSERT INTO SC_RESOURCE_STAFF( SC_RESOURCE_STAFF_ID, SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_ACTIVE, SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR, SC_RESOURCE_STAFF_USERID ) VALUES( :SC_RESOURCE_STAFF_ID, :SC_RESOURCE_STAFF_NAME, :SC_RESOURCE_STAFF_ACTIVE, :SC_RESOURCE_STAFF_GROUPID, :SC_RESOURCE_STAFF_COLOR, :SC_RESOURCE_STAFF_USERID )
;;
-- TVELSchedulerSettings staff calendars update (described)
UPDATE SC_RESOURCE_STAFF SET SC_RESOURCE_STAFF_NAME = :SC_RESOURCE_STAFF_NAME, SC_RESOURCE_STAFF_ACTIVE = :SC_RESOURCE_STAFF_ACTIVE, SC_RESOURCE_STAFF_GROUPID = :SC_RESOURCE_STAFF_GROUPID, SC_RESOURCE_STAFF_COLOR = :SC_RESOURCE_STAFF_COLOR, SC_RESOURCE_STAFF_USERID = :SC_RESOURCE_STAFF_USERID WHERE SC_RESOURCE_STAFF_ID = :OLD_SC_RESOURCE_STAFF_ID
;;
-- TVELSchedulerSettings staff calendars delete (described)
DELETE FROM SC_RESOURCE_STAFF WHERE SC_RESOURCE_STAFF_ID = :OLD_SC_RESOURCE_STAFF_ID
;;
-- TVELSchedulerSettings object calendars select
SELECT * FROM OBJECT ORDER BY OB_GROUPID, OB_OBJECTID
;;
-- TVELSchedulerSettings object calendars insert (described)
INSERT INTO OBJECT( OB_OBJECTID, OB_OBJECTNAME, OB_GROUPID, COLOR, OB_OBJECTACTIVE ) VALUES( :OB_OBJECTID, :OB_OBJECTNAME, :OB_GROUPID, :COLOR, :OB_OBJECTACTIVE )
;;
-- TVELSchedulerSettings object calendars update (described)
UPDATE OBJECT SET OB_OBJECTNAME = :OB_OBJECTNAME, OB_GROUPID = :OB_GROUPID, COLOR = :COLOR, OB_OBJECTACTIVE = :OB_OBJECTACTIVE WHERE OB_OBJECTID = :OLD_OB_OBJECTID
;;
-- TVELSchedulerSettings object calendars delete (described)
DELETE FROM OBJECT WHERE OB_OBJECTID = :OLD_OB_OBJECTID
;;
-- TVELSchedulerSettings working-time models select
select * from resource_worktime where RESOURCE_ID=:SR_RESOURCEID
;;
-- TVELSchedulerSettings working-time models insert (described)
INSERT INTO RESOURCE_WORKTIME( RESOURCE_WORKTIME_ID, RESOURCE_ID, MO_BEGINN, MO_ENDE, DI_BEGINN, DI_ENDE, MI_BEGINN, MI_ENDE, DO_BEGINN, DO_ENDE, FR_BEGINN, FR_ENDE, SA_BEGINN, SA_ENDE, SO_BEGINN, SO_ENDE, FE_BEGINN, FE_ENDE, GE_BEGINN, GE_ENDE, UN_BEGINN, UN_ENDE, TERMINARTEN, MAXTERMINE ) VALUES( :RESOURCE_WORKTIME_ID, :RESOURCE_ID, :MO_BEGINN, :MO_ENDE, :DI_BEGINN, :DI_ENDE, :MI_BEGINN, :MI_ENDE, :DO_BEGINN, :DO_ENDE, :FR_BEGINN, :FR_ENDE, :SA_BEGINN, :SA_ENDE, :SO_BEGINN, :SO_ENDE, :FE_BEGINN, :FE_ENDE, :GE_BEGINN, :GE_ENDE, :UN_BEGINN, :UN_ENDE, :TERMINARTEN, :MAXTERMINE )
;;
-- TVELSchedulerSettings working-time models update (described)
UPDATE RESOURCE_WORKTIME SET RESOURCE_ID = :RESOURCE_ID, MO_BEGINN = :MO_BEGINN, MO_ENDE = :MO_ENDE, DI_BEGINN = :DI_BEGINN, DI_ENDE = :DI_ENDE, MI_BEGINN = :MI_BEGINN, MI_ENDE = :MI_ENDE, DO_BEGINN = :DO_BEGINN, DO_ENDE = :DO_ENDE, FR_BEGINN = :FR_BEGINN, FR_ENDE = :FR_ENDE, SA_BEGINN = :SA_BEGINN, SA_ENDE = :SA_ENDE, SO_BEGINN = :SO_BEGINN, SO_ENDE = :SO_ENDE, FE_BEGINN = :FE_BEGINN, FE_ENDE = :FE_ENDE, GE_BEGINN = :GE_BEGINN, GE_ENDE = :GE_ENDE, UN_BEGINN = :UN_BEGINN, UN_ENDE = :UN_ENDE, TERMINARTEN = :TERMINARTEN, MAXTERMINE = :MAXTERMINE WHERE RESOURCE_WORKTIME_ID = :OLD_RESOURCE_WORKTIME_ID
;;
-- TVELSchedulerSettings working-time models delete (described)
DELETE FROM RESOURCE_WORKTIME WHERE RESOURCE_WORKTIME_ID = :OLD_RESOURCE_WORKTIME_ID
;;
-- TVELSchedulerSettings appointment types update
UPDATE ZO$SC_EVENTTYPE SET BEZEICHNUNG = :BEZEICHNUNG WHERE ET_EVENTTYPEID = :OLD_ET_EVENTTYPEID
;;
-- TVELSchedulerSettings working-time calendar list select (with IDS_29 label)
SELECT 0 as SR_RESOURCEID, 'General working times ' as SR_RESOURCENAME,  ' ' as SR_GROUP FROM rdb$database UNION ALL SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUP FROM(SELECT s.SR_RESOURCEID, s.SR_RESOURCENAME, s.SR_GROUP FROM SCHEDULER_RESOURCES_VIEW s LEFT JOIN ZO$SC_GROUP g ON g.GR_GROUPID = s.SR_GROUPID ORDER BY g.GR_TYPE DESC, UPPER(SR_RESOURCENAME)) 
;;
-- TVELSchedulerSettings treatments select
SELECT TR_TREATMENTID, TR_TREATMENTTITLE, cast(TR_TREATMENTDURATION as time) as TR_TREATMENTDURATION, TR_TREATMENTNOTE, TR_TREATMENTCOLOR, TERMINGRUPPE_ID, TR_DICOM FROM SC_TREATMENTS ORDER BY UPPER(TR_TREATMENTTITLE)
;;
-- TVELSchedulerSettings treatments insert (described)
INSERT INTO SC_TREATMENTS( TR_TREATMENTID, TR_TREATMENTTITLE, TR_TREATMENTDURATION, TR_TREATMENTNOTE, TR_TREATMENTCOLOR, TERMINGRUPPE_ID, TR_DICOM ) VALUES( :TR_TREATMENTID, :TR_TREATMENTTITLE, CAST(:TR_TREATMENTDURATION AS Time), :TR_TREATMENTNOTE, :TR_TREATMENTCOLOR, :TERMINGRUPPE_ID, :TR_DICOM )
;;
-- TVELSchedulerSettings treatments update (described)
UPDATE SC_TREATMENTS SET TR_TREATMENTTITLE = :TR_TREATMENTTITLE, TR_TREATMENTDURATION = CAST(:TR_TREATMENTDURATION AS Time), TR_TREATMENTNOTE = :TR_TREATMENTNOTE, TR_TREATMENTCOLOR = :TR_TREATMENTCOLOR, TERMINGRUPPE_ID = :TERMINGRUPPE_ID, TR_DICOM = :TR_DICOM WHERE TR_TREATMENTID = :OLD_TR_TREATMENTID
;;
-- TVELSchedulerSettings treatments delete (described)
DELETE FROM SC_TREATMENTS WHERE TR_TREATMENTID = :OLD_TR_TREATMENTID
;;
-- TVELSchedulerSettings treatment calendars select
SELECT * FROM SC_TREATMENTS_HAS_RESOURCES where THR_TREATMENTID=:TR_TREATMENTID
;;
-- TVELSchedulerSettings treatment calendars insert (described)
INSERT INTO SC_TREATMENTS_HAS_RESOURCES( THR_ID, THR_TREATMENTID, THR_RESOURCEID, BEGINN, DAUER ) VALUES( :THR_ID, :THR_TREATMENTID, :THR_RESOURCEID, :BEGINN, :DAUER )
;;
-- TVELSchedulerSettings treatment calendars update (described)
UPDATE SC_TREATMENTS_HAS_RESOURCES SET THR_TREATMENTID = :THR_TREATMENTID, THR_RESOURCEID = :THR_RESOURCEID, BEGINN = :BEGINN, DAUER = :DAUER WHERE THR_ID = :OLD_THR_ID
;;
-- TVELSchedulerSettings treatment calendars delete (described)
DELETE FROM SC_TREATMENTS_HAS_RESOURCES WHERE THR_ID = :OLD_THR_ID
;;
-- TVELSchedulerSettings treatment calendar choice select
SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUPID, SR_GROUP FROM SCHEDULER_RESOURCES_VIEW left join zo$sc_group on zo$sc_group.gr_groupid = scheduler_resources_view.sr_groupid ORDER BY zo$sc_group.gr_type DESC, UPPER(SR_RESOURCENAME)
;;
-- TVELSchedulerSettings appointment type choice select
select * from ZO$SC_EVENTTYPE where ET_EVENTTYPEID<>0 and coalesce(BEZEICHNUNG,'')<>''
;;
-- TVELSchedulerSettings DICOM shortcuts select
SELECT * FROM ZO$SC_DICOM_SHORTCUTS
;;
-- TVELSchedulerSettings user colour name select
select name from zo$user_colors where farbe=:farbe
;;
-- TVELSettingsWorkingTimes calendar list select (IDS_29 bound as a parameter)
SELECT 0 as SR_RESOURCEID, cast(:GENERAL_NAME as varchar(100)) as SR_RESOURCENAME, ' ' as SR_GROUP FROM rdb$database UNION ALL SELECT SR_RESOURCEID, SR_RESOURCENAME, SR_GROUP FROM(SELECT s.SR_RESOURCEID, s.SR_RESOURCENAME, s.SR_GROUP FROM SCHEDULER_RESOURCES_VIEW s LEFT JOIN ZO$SC_GROUP g ON g.GR_GROUPID = s.SR_GROUPID ORDER BY g.GR_TYPE DESC, UPPER(SR_RESOURCENAME)) 
;;
-- TVELSettingsTreatments user colour choice select
SELECT FARBE, NAME FROM ZO$USER_COLORS ORDER BY ID
;;
-- TVELSchedulerSettings own settings dataset select
SELECT * FROM ZO$SC_SCHEDULER_SETTINGS
;;
-- TVELSchedulerSettings user colours select
SELECT * FROM ZO$USER_COLORS ORDER BY LUMINANZ DESC, ID
;;
-- TVELSchedulerSettings user colours insert
INSERT INTO ZO$USER_COLORS (ID, KEYFIELD, FARBE, LUMINANZ, NAME) VALUES (:ID, :KEYFIELD, :FARBE, :LUMINANZ, :NAME)
;;
-- TVELSchedulerSettings user colours delete
DELETE FROM ZO$USER_COLORS WHERE ID = :OLD_ID
;;
-- TVELSchedulerSettings Neue Farbe colour check select (bound)
select * from zo$user_colors where farbe = :FARBE
;;
-- TVELSchedulerSettings system information update
UPDATE ZO$SYSTEMINFO SET AUTO_PATID = :AUTO_PATID, AUTO_PATID_REGEL = :AUTO_PATID_REGEL, USER_COLORS = :USER_COLORS WHERE ID = :OLD_ID
;;
-- TVELSettingsCalendars group types select
SELECT * FROM ZO$TP_GROUP_TYPE
;;
-- TVELSettingsCalendars users lookup select
SELECT PERSONAL_ID, NAME FROM PERSONAL ORDER BY NAME
;;
-- TVELSettingsCalendars appointment check select
select count(*) as NUM from EVENT_VIEW where LT_RESOURCEID = :LT_RESOURCEID
;;
-- TVELSettingsUsers GET_QM_USAGE execute
EXECUTE PROCEDURE GET_QM_USAGE (1001)
;;
