/* Rows every installation starts with. */

insert into CHANGE_MARKER (ID, CLEARED_UP_TO) values (1, 0);

insert into ZO$TP_GROUP_TYPE values (0, 'Objekte');
insert into ZO$TP_GROUP_TYPE values (1, 'Personal');

/* Fixed groups 2 to 6; new groups get ids from 7 on. */
insert into ZO$SC_GROUP values (2, 'Ärztinnen und Ärzte', 1);
insert into ZO$SC_GROUP values (3, 'Labor und Pflege', 1);
insert into ZO$SC_GROUP values (4, 'Empfang', 1);
insert into ZO$SC_GROUP values (5, 'Räume', 0);
insert into ZO$SC_GROUP values (6, 'Geräte', 0);
set generator GEN_GROUP_GR_GROUPID to 6;

insert into ZO$SC_EVENTTYPE values (0, null);
insert into ZO$SC_EVENTTYPE values (1, 'Sprechstunde');
insert into ZO$SC_EVENTTYPE values (2, 'Ultraschall');
insert into ZO$SC_EVENTTYPE values (3, 'Blutentnahme');
insert into ZO$SC_EVENTTYPE values (4, 'Follikelpunktion');
insert into ZO$SC_EVENTTYPE values (5, 'Embryotransfer');
insert into ZO$SC_EVENTTYPE values (6, 'Insemination');
insert into ZO$SC_EVENTTYPE values (7, 'Labor');
insert into ZO$SC_EVENTTYPE values (8, 'Beratung');
insert into ZO$SC_EVENTTYPE values (9, 'Operation');
insert into ZO$SC_EVENTTYPE values (10, 'Nachsorge');
insert into ZO$SC_EVENTTYPE values (11, null);
insert into ZO$SC_EVENTTYPE values (12, null);
insert into ZO$SC_EVENTTYPE values (13, null);
insert into ZO$SC_EVENTTYPE values (14, null);
insert into ZO$SC_EVENTTYPE values (15, null);
insert into ZO$SC_EVENTTYPE values (16, null);
insert into ZO$SC_EVENTTYPE values (17, null);
insert into ZO$SC_EVENTTYPE values (18, null);
insert into ZO$SC_EVENTTYPE values (19, null);
insert into ZO$SC_EVENTTYPE values (20, null);

insert into ZO$TP_STATUS values (0, 'Kein Status');
insert into ZO$TP_STATUS values (1, 'Im Wartezimmer');
insert into ZO$TP_STATUS values (2, 'In Behandlung');
insert into ZO$TP_STATUS values (3, 'Fertig');
insert into ZO$TP_STATUS values (4, 'Abgesagt');

insert into ZO$TAGESZEIT values (1, 1, 'Vormittag');
insert into ZO$TAGESZEIT values (2, 2, 'Nachmittag');
insert into ZO$TAGESZEIT values (3, 0, 'Ganztägig');

insert into ZO$STANDARD_TEXTE values (3, '-');
insert into ZO$STANDARD_TEXTE values (4, 'Tel.:');
insert into ZO$STANDARD_TEXTE values (5, 'Mobil:');
insert into ZO$STANDARD_TEXTE values (29, 'männlich');
insert into ZO$STANDARD_TEXTE values (30, 'weiblich');

insert into ZO$AUTO_PATID_REGELN values (1, 'Nachname, Vorname und laufende Nummer (MA12)');
insert into ZO$AUTO_PATID_REGELN values (2, 'Vorname, Nachname und laufende Nummer (AM12)');
insert into ZO$AUTO_PATID_REGELN values (3, 'Nachname und laufende Nummer (M12)');
insert into ZO$AUTO_PATID_REGELN values (4, 'Fortlaufende Nummer (12)');

/* The first row is the current one; the standard row (SS_TYPE = 1) follows it. */
insert into ZO$SC_SCHEDULER_SETTINGS values (0, 10, 1, 30, 1, 60);
insert into ZO$SC_SCHEDULER_SETTINGS values (1, 15, 1, 30, 1, 120);

insert into ZO$SYSTEMINFO (ID, PATH_ABLAGE, HILFEPFAD, ZENTRUM_NAME, LANGUAGE_CODE,
                           AUTO_PATID, AUTO_PATID_REGEL, USER_COLORS, DB_VERSION)
  values (1, '/opt/MirtalKO/Ablage', '/opt/MirtalKO/Hilfe/Handbuch.pdf', 'Kinderwunschzentrum',
          'ZOR_DE', 0, 4, 0, '1.0');

insert into ZO$UPDATENOW (ID, UPDATENOW) values (1, 0);

/* The general working time (calendar 0): weekdays 08:00 to 17:00, every type, up to
   three appointments at once. It serves rooms, devices and staff alike until they get
   models of their own, so it allows some overlap; a limit of 0 would refuse any. */
insert into RESOURCE_WORKTIME (RESOURCE_WORKTIME_ID, RESOURCE_ID,
    MO_BEGINN, MO_ENDE, DI_BEGINN, DI_ENDE, MI_BEGINN, MI_ENDE, DO_BEGINN, DO_ENDE,
    FR_BEGINN, FR_ENDE, TERMINARTEN, MAXTERMINE)
  values (next value for RESOURCE_WORKTIME_ID_GEN, 0,
    '08:00', '17:00', '08:00', '17:00', '08:00', '17:00', '08:00', '17:00',
    '08:00', '17:00', '11111111111111111111', 3);

insert into ZO$SC_DICOM_SHORTCUTS values ('US', 'Ultraschall');
insert into ZO$SC_DICOM_SHORTCUTS values ('ES', 'Endoskopie');
insert into ZO$SC_DICOM_SHORTCUTS values ('XC', 'Externe Kamera');
insert into ZO$SC_DICOM_SHORTCUTS values ('GM', 'Mikroskopie');
insert into ZO$SC_DICOM_SHORTCUTS values ('OT', 'Sonstige');

insert into ZO$FAMILIENSTAND values (1, 'L', 'ledig');
insert into ZO$FAMILIENSTAND values (2, 'V', 'verheiratet');
insert into ZO$FAMILIENSTAND values (3, 'P', 'eingetragene Partnerschaft');
insert into ZO$FAMILIENSTAND values (4, 'G', 'geschieden');
insert into ZO$FAMILIENSTAND values (5, 'W', 'verwitwet');

insert into ZO$ABRECHNUNGSART values (1, 'K', 'Gesetzlich versichert');
insert into ZO$ABRECHNUNGSART values (2, 'P', 'Privat versichert');
insert into ZO$ABRECHNUNGSART values (3, 'S', 'Selbstzahler');

insert into ZO$INFORMATION_FROM values (1, 1, 'Internet');
insert into ZO$INFORMATION_FROM values (2, 2, 'Empfehlung');
insert into ZO$INFORMATION_FROM values (3, 3, 'Frauenärztin / Frauenarzt');
insert into ZO$INFORMATION_FROM values (4, 4, 'Informationsabend');

/* The fixed account the program connects with before anybody logs in. */
insert into PERSONAL (PERSONAL_ID, USERNAME, NACHNAME, VORNAME, AKTIV, LOGIN, F_ADMIN)
  values (1, 'ost', 'Ostrana', 'System', 1, 0, 0);
set generator PERSONAL_ID_GEN to 100;

commit;
