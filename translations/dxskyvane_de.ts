<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en_US">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>May 1997</source>
        <translation>Mai 1997</translation>
    </message>
    <message>
        <source>Written by the DX Skyvane developers</source>
        <translation>Geschrieben von den Entwicklern von DX Skyvane</translation>
    </message>
    <message>
        <source>eMail address:  dxskyvane@example.org</source>
        <translation>E-Mail-Adresse:  dxskyvane@example.org</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Files: </source>
        <translation>Dateien: </translation>
    </message>
    <message>
        <source>Application folder </source>
        <translation>Programmordner </translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
</context>
<context>
    <name>AcknowledgmentsWindow</name>
    <message>
        <source>Acknowledgments</source>
        <translation>Danksagungen</translation>
    </message>
    <message>
        <source>Thanks to the operators who suggested features and tested the program on the air.</source>
        <translation>Dank an die Funkamateure, die Funktionen vorgeschlagen und das Programm im Funkbetrieb erprobt haben.</translation>
    </message>
    <message>
        <source>Thanks to the US licensing authority, whose public licence files feed the callbook search.</source>
        <translation>Dank an die US-Lizenzbehörde, deren öffentliche Lizenzdateien die Rufzeichensuche speisen.</translation>
    </message>
    <message>
        <source>Thanks to the author of the bearing and distance program started from the Bearings menu.</source>
        <translation>Dank an den Autor des Richtungs- und Entfernungsprogramms, das aus dem Menü Richtungen gestartet wird.</translation>
    </message>
    <message>
        <source>The globe picture is drawn by the program itself.</source>
        <translation>Das Bild der Erdkugel zeichnet das Programm selbst.</translation>
    </message>
    <message>
        <source>Globe</source>
        <translation>Erdkugel</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>AdifCommands</name>
    <message>
        <source>ADIF files (*.adi *.adif *.adx);;All files (*)</source>
        <translation>ADIF-Dateien (*.adi *.adif *.adx);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Export ADIF</source>
        <translation>ADIF exportieren</translation>
    </message>
    <message>
        <source>Export Error</source>
        <translation>Fehler beim Export</translation>
    </message>
    <message>
        <source>%1 %2 exported to %3.</source>
        <translation>%1 %2 nach %3 exportiert.</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Importing %1 ...</source>
        <translation>%1 wird importiert ...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import progress</source>
        <translation>Fortschritt des Imports</translation>
    </message>
    <message>
        <source>Import Error</source>
        <translation>Fehler beim Import</translation>
    </message>
    <message>
        <source>Import ADIF</source>
        <translation>ADIF importieren</translation>
    </message>
</context>
<context>
    <name>AdifFile</name>
    <message>
        <source>the file ends before the record&apos;s &lt;EOR&gt;</source>
        <translation>die Datei endet vor dem &lt;EOR&gt; des Datensatzes</translation>
    </message>
    <message>
        <source>the file ends inside a tag</source>
        <translation>die Datei endet innerhalb eines Tags</translation>
    </message>
    <message>
        <source>field %1 has an unreadable length</source>
        <translation>das Feld %1 hat eine unlesbare Länge</translation>
    </message>
    <message>
        <source>the file ends inside field %1</source>
        <translation>die Datei endet innerhalb des Feldes %1</translation>
    </message>
    <message>
        <source>the length of field %1 runs past the end of the file</source>
        <translation>die Länge des Feldes %1 reicht über das Ende der Datei hinaus</translation>
    </message>
    <message>
        <source>the length of field %1 runs past the end of the record</source>
        <translation>die Länge des Feldes %1 reicht über das Ende des Datensatzes hinaus</translation>
    </message>
</context>
<context>
    <name>AdifMapping</name>
    <message>
        <source>%1 holds %2 characters, more than the %3 a field may hold</source>
        <translation>%1 enthält %2 Zeichen, mehr als die %3, die ein Feld fassen kann</translation>
    </message>
    <message>
        <source>no QSO_DATE</source>
        <translation>kein QSO_DATE</translation>
    </message>
    <message>
        <source>QSO_DATE &quot;%1&quot; is not a date</source>
        <translation>QSO_DATE „%1“ ist kein Datum</translation>
    </message>
    <message>
        <source>no TIME_ON</source>
        <translation>kein TIME_ON</translation>
    </message>
    <message>
        <source>TIME_ON &quot;%1&quot; is not a time</source>
        <translation>TIME_ON „%1“ ist keine Uhrzeit</translation>
    </message>
    <message>
        <source>FREQ &quot;%1&quot; is not a frequency</source>
        <translation>FREQ „%1“ ist keine Frequenz</translation>
    </message>
    <message>
        <source>FREQ %1 MHz lies outside the bands this log keeps</source>
        <translation>FREQ %1 MHz liegt außerhalb der Bänder, die dieses Logbuch führt</translation>
    </message>
    <message>
        <source>BAND %1 is not one of the bands this log keeps</source>
        <translation>BAND %1 gehört nicht zu den Bändern, die dieses Logbuch führt</translation>
    </message>
    <message>
        <source>neither FREQ nor BAND</source>
        <translation>weder FREQ noch BAND</translation>
    </message>
    <message>
        <source>TX_PWR &quot;%1&quot; is not a number</source>
        <translation>TX_PWR „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a valid value</source>
        <translation>%1 „%2“ ist kein gültiger Wert</translation>
    </message>
    <message>
        <source>no CALL</source>
        <translation>kein CALL</translation>
    </message>
</context>
<context>
    <name>AdifTransfer</name>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The file %1 is not an ADIF file: it holds neither ADI fields nor an ADX document.</source>
        <translation>Die Datei %1 ist keine ADIF-Datei: Sie enthält weder ADI-Felder noch ein ADX-Dokument.</translation>
    </message>
    <message>
        <source>Import cancelled. The log was not changed.</source>
        <translation>Import abgebrochen. Das Logbuch wurde nicht geändert.</translation>
    </message>
    <message>
        <source> The log was not changed.</source>
        <translation> Das Logbuch wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log could not be written: %1 The log was not changed.</source>
        <translation>Das Logbuch konnte nicht geschrieben werden: %1 Das Logbuch wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The file holds no ADIF records. The log was not changed.</source>
        <translation>Die Datei enthält keine ADIF-Datensätze. Das Logbuch wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1 added, %2 skipped, %3 rejected.</source>
        <translation>%1 hinzugefügt, %2 übersprungen, %3 abgelehnt.</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>Doppelte</translation>
    </message>
    <message>
        <source>duplicates</source>
        <translation>Doppelte</translation>
    </message>
    <message>
        <source>record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>
... and %1 more.</source>
        <translation>
... und %1 weitere.</translation>
    </message>
    <message>
        <source>
Record %1 (line %2): %3</source>
        <translation>
Datensatz %1 (Zeile %2): %3</translation>
    </message>
    <message>
        <source>The file %1 cannot be written: %2.</source>
        <translation>Die Datei %1 kann nicht geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>AppPaths</name>
    <message>
        <source>it is a file, not a folder</source>
        <translation>es ist eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>it does not exist and cannot be created</source>
        <translation>er existiert nicht und kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>you cannot write there</source>
        <translation>Sie dürfen dort nicht schreiben</translation>
    </message>
    <message>
        <source>The folder %1 cannot hold the log and the country list: %2. Set DXSKYVANE_HOME to a folder you can write.</source>
        <translation>Der Ordner %1 kann das Logbuch und die Länderliste nicht aufnehmen: %2. Setzen Sie DXSKYVANE_HOME auf einen Ordner, in den Sie schreiben dürfen.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Unexpected error.</source>
        <translation>Unerwarteter Fehler.</translation>
    </message>
</context>
<context>
    <name>Backup</name>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>No medium found</source>
        <translation>Kein Datenträger gefunden</translation>
    </message>
    <message>
        <source>File Not Found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Error # </source>
        <translation>Fehler Nr. </translation>
    </message>
    <message>
        <source> was generated by </source>
        <translation> wurde ausgelöst von </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cannot Read from Disk Drive<byte value="xd"/>
Make sure disk is in the drive and drive door is closed.</source>
        <translation>Vom Laufwerk kann nicht gelesen werden<byte value="xd"/>
Prüfen Sie, ob eine Diskette im Laufwerk liegt und die Laufwerksklappe geschlossen ist.</translation>
    </message>
    <message>
        <source>An unanticipated error occurred.  Cannot backup database.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.  Die Datenbank kann nicht gesichert werden.</translation>
    </message>
    <message>
        <source>Place a formatted floppy diskette into the &apos;A&apos; disk drive.</source>
        <translation>Legen Sie eine formatierte Diskette in Laufwerk „A“ ein.</translation>
    </message>
    <message>
        <source>DX Skyvane Database Backup (DX.MDB)</source>
        <translation>Sicherung der DX-Skyvane-Datenbank (DX.MDB)</translation>
    </message>
    <message>
        <source>Backing Up DX.MDB to &apos;A&apos; Drive</source>
        <translation>DX.MDB wird auf Laufwerk „A“ gesichert</translation>
    </message>
    <message>
        <source>Your DX Data has been successfully backed up to diskette.</source>
        <translation>Ihre DX-Daten wurden erfolgreich auf Diskette gesichert.</translation>
    </message>
</context>
<context>
    <name>BandMatrixWindow</name>
    <message>
        <source>VO Verirudi by Band</source>
        <translation>VO Verirudi nach Band</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Non-US</source>
        <translation>Nicht-US</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>BandPlan</name>
    <message>
        <source>160 Meters</source>
        <translation>160 Meter</translation>
    </message>
    <message>
        <source>80 Meters</source>
        <translation>80 Meter</translation>
    </message>
    <message>
        <source>40 Meters</source>
        <translation>40 Meter</translation>
    </message>
    <message>
        <source>30 Meters</source>
        <translation>30 Meter</translation>
    </message>
    <message>
        <source>20 Meters</source>
        <translation>20 Meter</translation>
    </message>
    <message>
        <source>17 Meters</source>
        <translation>17 Meter</translation>
    </message>
    <message>
        <source>15 Meters</source>
        <translation>15 Meter</translation>
    </message>
    <message>
        <source>12 Meters</source>
        <translation>12 Meter</translation>
    </message>
    <message>
        <source>10 Meters</source>
        <translation>10 Meter</translation>
    </message>
    <message>
        <source>6 Meters</source>
        <translation>6 Meter</translation>
    </message>
    <message>
        <source>2190 Meters</source>
        <translation>2190 Meter</translation>
    </message>
    <message>
        <source>630 Meters</source>
        <translation>630 Meter</translation>
    </message>
    <message>
        <source>560 Meters</source>
        <translation>560 Meter</translation>
    </message>
    <message>
        <source>60 Meters</source>
        <translation>60 Meter</translation>
    </message>
    <message>
        <source>8 Meters</source>
        <translation>8 Meter</translation>
    </message>
    <message>
        <source>5 Meters</source>
        <translation>5 Meter</translation>
    </message>
    <message>
        <source>4 Meters</source>
        <translation>4 Meter</translation>
    </message>
    <message>
        <source>2 Meters</source>
        <translation>2 Meter</translation>
    </message>
    <message>
        <source>1.25 Meters</source>
        <translation>1,25 Meter</translation>
    </message>
    <message>
        <source>70 Centimeters</source>
        <translation>70 Zentimeter</translation>
    </message>
    <message>
        <source>33 Centimeters</source>
        <translation>33 Zentimeter</translation>
    </message>
    <message>
        <source>23 Centimeters</source>
        <translation>23 Zentimeter</translation>
    </message>
    <message>
        <source>13 Centimeters</source>
        <translation>13 Zentimeter</translation>
    </message>
    <message>
        <source>9 Centimeters</source>
        <translation>9 Zentimeter</translation>
    </message>
    <message>
        <source>6 Centimeters</source>
        <translation>6 Zentimeter</translation>
    </message>
    <message>
        <source>3 Centimeters</source>
        <translation>3 Zentimeter</translation>
    </message>
    <message>
        <source>1.25 Centimeters</source>
        <translation>1,25 Zentimeter</translation>
    </message>
    <message>
        <source>6 Millimeters</source>
        <translation>6 Millimeter</translation>
    </message>
    <message>
        <source>4 Millimeters</source>
        <translation>4 Millimeter</translation>
    </message>
    <message>
        <source>2.5 Millimeters</source>
        <translation>2,5 Millimeter</translation>
    </message>
    <message>
        <source>2 Millimeters</source>
        <translation>2 Millimeter</translation>
    </message>
    <message>
        <source>1 Millimeter</source>
        <translation>1 Millimeter</translation>
    </message>
    <message>
        <source>Submillimeter</source>
        <translation>Submillimeter</translation>
    </message>
    <message>
        <source> Meters</source>
        <translation> Meter</translation>
    </message>
</context>
<context>
    <name>BearingWindow</name>
    <message>
        <source>Bearings</source>
        <translation>Richtungen</translation>
    </message>
    <message>
        <source>Call sign, prefix or locator:</source>
        <translation>Rufzeichen, Präfix oder Locator:</translation>
    </message>
    <message>
        <source>Call sign, prefix or locator</source>
        <translation>Rufzeichen, Präfix oder Locator</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Nach</translation>
    </message>
    <message>
        <source>Short path</source>
        <translation>Kurzer Weg</translation>
    </message>
    <message>
        <source>Long path</source>
        <translation>Langer Weg</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>Nach:</translation>
    </message>
    <message>
        <source>Short path:</source>
        <translation>Kurzer Weg:</translation>
    </message>
    <message>
        <source>Long path:</source>
        <translation>Langer Weg:</translation>
    </message>
    <message>
        <source>no home locator: enter it in File &gt; Personalize</source>
        <translation>kein eigener Locator: tragen Sie ihn unter Datei &gt; Personalisieren ein</translation>
    </message>
    <message>
        <source>locator %1</source>
        <translation>Locator %1</translation>
    </message>
    <message>
        <source>, any direction</source>
        <translation>, jede Richtung</translation>
    </message>
    <message>
        <source>Great-circle path on the globe</source>
        <translation>Großkreisweg auf der Erdkugel</translation>
    </message>
    <message>
        <source>Globe</source>
        <translation>Erdkugel</translation>
    </message>
</context>
<context>
    <name>Bearings</name>
    <message>
        <source>WinHdg Calling Error</source>
        <translation>Fehler beim Aufruf von WinHdg</translation>
    </message>
    <message>
        <source>Permission denied: </source>
        <translation>Zugriff verweigert: </translation>
    </message>
    <message>
        <source>Path/File access error: </source>
        <translation>Fehler beim Zugriff auf Pfad/Datei: </translation>
    </message>
</context>
<context>
    <name>CallAreaChooser</name>
    <message>
        <source>Select a Call Area Region</source>
        <translation>Rufzeichengebiet wählen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>CallbookImport</name>
    <message>
        <source>%1, line %2 (at byte %3) is longer than %4 bytes, more than any licence record; the callbook was not changed</source>
        <translation>%1, Zeile %2 (bei Byte %3) ist länger als %4 Bytes, länger als jeder Lizenzdatensatz; das Rufzeichenbuch wurde nicht geändert</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a readable zip: %2; the callbook was not changed</source>
        <translation>%1 ist keine lesbare ZIP-Datei: %2; das Rufzeichenbuch wurde nicht geändert</translation>
    </message>
    <message>
        <source>Cannot read %1 in the zip (at byte %2): %3; the callbook was not changed</source>
        <translation>%1 in der ZIP-Datei kann nicht gelesen werden (bei Byte %2): %3; das Rufzeichenbuch wurde nicht geändert</translation>
    </message>
    <message>
        <source>%1 does not exist</source>
        <translation>%1 existiert nicht</translation>
    </message>
    <message>
        <source>%1 lacks %2</source>
        <translation>%1 fehlt %2</translation>
    </message>
    <message>
        <source>The folder %1 does not exist</source>
        <translation>Der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>Cannot build the callbook: %1</source>
        <translation>Das Rufzeichenbuch kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
</context>
<context>
    <name>CallbookLookupWindow</name>
    <message>
        <source>QRZ Database</source>
        <translation>QRZ-Datenbank</translation>
    </message>
    <message>
        <source>Callbook entry</source>
        <translation>Eintrag im Rufzeichenbuch</translation>
    </message>
    <message>
        <source>Call sign, name and address</source>
        <translation>Rufzeichen, Name und Anschrift</translation>
    </message>
    <message>
        <source>Licence class</source>
        <translation>Lizenzklasse</translation>
    </message>
    <message>
        <source>City and state</source>
        <translation>Ort und Bundesstaat</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Callsign Not Found in QRZ</source>
        <translation>Rufzeichen nicht in QRZ gefunden</translation>
    </message>
    <message>
        <source>Callsign Not Found in QRZ Callbook</source>
        <translation>Rufzeichen nicht im QRZ-Rufzeichenbuch gefunden</translation>
    </message>
    <message>
        <source>QRZ No Find</source>
        <translation>QRZ: nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ConfirmationCommands</name>
    <message>
        <source>Import Confirmations</source>
        <translation>Bestätigungen importieren</translation>
    </message>
    <message>
        <source>LoTW or eQSL reports (*.adi *.adif);;All files (*)</source>
        <translation>LoTW- oder eQSL-Berichte (*.adi *.adif);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2.</source>
        <translation>Die Datei %1 kann nicht gelesen werden: %2.</translation>
    </message>
</context>
<context>
    <name>ConfirmationFields</name>
    <message>
        <source>sent</source>
        <translation>gesendet</translation>
    </message>
    <message>
        <source>not sent</source>
        <translation>nicht gesendet</translation>
    </message>
    <message>
        <source>requested</source>
        <translation>angefordert</translation>
    </message>
    <message>
        <source>queued</source>
        <translation>vorgemerkt</translation>
    </message>
    <message>
        <source>ignored</source>
        <translation>ignoriert</translation>
    </message>
    <message>
        <source>received</source>
        <translation>erhalten</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>geprüft</translation>
    </message>
    <message>
        <source>card requested</source>
        <translation>Karte angefordert</translation>
    </message>
</context>
<context>
    <name>ConfirmationImport</name>
    <message>
        <source>The log %1 could not be opened: %2</source>
        <translation>Das Logbuch %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The confirmation file is not a LoTW or eQSL report: it has no ADIF header (no &lt;EOH&gt;). A wrong login or password gives such a page.</source>
        <translation>Die Bestätigungsdatei ist kein LoTW- oder eQSL-Bericht: Sie hat keinen ADIF-Kopf (kein &lt;EOH&gt;). Ein falscher Benutzername oder ein falsches Passwort ergibt eine solche Seite.</translation>
    </message>
    <message>
        <source>The file does not say whether it comes from LoTW or eQSL (PROGRAMID &quot;%1&quot;). Name the service to import it.</source>
        <translation>Die Datei sagt nicht, ob sie von LoTW oder eQSL stammt (PROGRAMID „%1“). Geben Sie den Dienst an, um sie zu importieren.</translation>
    </message>
    <message>
        <source>no call sign, or no valid QSO_DATE and TIME_ON</source>
        <translation>kein Rufzeichen oder kein gültiges QSO_DATE und TIME_ON</translation>
    </message>
    <message>
        <source>The log could not be written: %1 The log was not changed.</source>
        <translation>Das Logbuch konnte nicht geschrieben werden: %1 Das Logbuch wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1: %2 newly confirmed, %3 already confirmed, %4 not in the log.</source>
        <translation>%1: %2 neu bestätigt, %3 bereits bestätigt, %4 nicht im Logbuch.</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>records</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source> %1 not confirmed.</source>
        <translation> %1 nicht bestätigt.</translation>
    </message>
    <message>
        <source> %1 could not be read.</source>
        <translation> %1 konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>
... and %1 more.</source>
        <translation>
... und %1 weitere.</translation>
    </message>
    <message>
        <source>

Not in the log:</source>
        <translation>

Nicht im Logbuch:</translation>
    </message>
    <message>
        <source>

Not read:</source>
        <translation>

Nicht gelesen:</translation>
    </message>
    <message>
        <source>
Record %1 (line %2): %3</source>
        <translation>
Datensatz %1 (Zeile %2): %3</translation>
    </message>
    <message>
        <source>

Newest confirmation in the report: %1</source>
        <translation>

Neueste Bestätigung im Bericht: %1</translation>
    </message>
</context>
<context>
    <name>ContactDetailWindow</name>
    <message>
        <source>DX Detail</source>
        <translation>DX-Einzelheiten</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Bundesstaat</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>ADIF fields</source>
        <translation>ADIF-Felder</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>ContactFields</name>
    <message>
        <source>CallSign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>CallSign:</source>
        <translation>Rufzeichen:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frequenz:</translation>
    </message>
    <message>
        <source>Mhz</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>QTH:</translation>
    </message>
    <message>
        <source>Comment:</source>
        <translation>Bemerkung:</translation>
    </message>
</context>
<context>
    <name>ContactGridModel</name>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Bundesstaat</translation>
    </message>
    <message>
        <source>Freq (mHz)</source>
        <translation>Freq. (MHz)</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Betriebsart</translation>
    </message>
</context>
<context>
    <name>ContactListWindow</name>
    <message>
        <source>U/C</source>
        <translation>U/C</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>Callsign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>The list query lacks one of its columns.</source>
        <translation>Der Listenabfrage fehlt eine ihrer Spalten.</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Foreign Contacts</source>
        <translation>Auslandsverbindungen</translation>
    </message>
    <message>
        <source>List kind</source>
        <translation>Art der Liste</translation>
    </message>
    <message>
        <source>Loc Sort</source>
        <translation>Nach QTH</translation>
    </message>
    <message>
        <source>Call Sort</source>
        <translation>Nach Rufzeichen</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>No Foreign Contacts Found</source>
        <translation>Keine Auslandsverbindungen gefunden</translation>
    </message>
    <message>
        <source>No Domestic Contacts Found</source>
        <translation>Keine US-Verbindungen gefunden</translation>
    </message>
    <message>
        <source>No Unconfirmed QSL Contacts Found</source>
        <translation>Keine Verbindungen ohne QSL-Bestätigung gefunden</translation>
    </message>
</context>
<context>
    <name>ContactLists</name>
    <message>
        <source>No Foreign Contacts Found</source>
        <translation>Keine Auslandsverbindungen gefunden</translation>
    </message>
    <message>
        <source>Foreign Contacts</source>
        <translation>Auslandsverbindungen</translation>
    </message>
    <message>
        <source>Foreign Contacts List</source>
        <translation>Liste der Auslandsverbindungen</translation>
    </message>
    <message>
        <source>No Domestic Contacts Found</source>
        <translation>Keine US-Verbindungen gefunden</translation>
    </message>
    <message>
        <source>Domestic Contacts</source>
        <translation>US-Verbindungen</translation>
    </message>
    <message>
        <source>Domestic Contacts List</source>
        <translation>Liste der US-Verbindungen</translation>
    </message>
</context>
<context>
    <name>ContactWriter</name>
    <message>
        <source>Enter a &apos;Y&apos; or &apos;N&apos; in the US text box ...</source>
        <translation>Geben Sie „Y“ oder „N“ in das Feld US ein ...</translation>
    </message>
    <message>
        <source>Must Enter a &apos;Y&apos; in the &apos;US&apos; field for this Contact</source>
        <translation>Für diese Verbindung muss im Feld „US“ ein „Y“ stehen</translation>
    </message>
    <message>
        <source>Must Enter a &apos;N&apos; in the &apos;US&apos; field for this Foreign Contact</source>
        <translation>Für diese Auslandsverbindung muss im Feld „US“ ein „N“ stehen</translation>
    </message>
    <message>
        <source>Entered Frequency Value is not in the Ham Bands.</source>
        <translation>Die eingegebene Frequenz liegt in keinem Amateurfunkband.</translation>
    </message>
    <message>
        <source>The time &apos;%1&apos; cannot be read: type it as hh:mm %2 or hh:mm %3. Please correct the time.</source>
        <translation>Die Uhrzeit „%1“ kann nicht gelesen werden: Geben Sie sie als hh:mm %2 oder hh:mm %3 ein. Bitte korrigieren Sie die Uhrzeit.</translation>
    </message>
    <message>
        <source>The time %1 does not exist on %2: the clocks were put forward an hour that night. Please correct the time.</source>
        <translation>Die Uhrzeit %1 gibt es am %2 nicht: In dieser Nacht wurden die Uhren eine Stunde vorgestellt. Bitte korrigieren Sie die Uhrzeit.</translation>
    </message>
    <message>
        <source>The card sent date &apos;%1&apos; is not a date: type it as YYYY-MM-DD, or leave it empty.</source>
        <translation>Das Sendedatum der Karte „%1“ ist kein Datum: Geben Sie es als JJJJ-MM-TT ein oder lassen Sie es leer.</translation>
    </message>
    <message>
        <source>Type mismatch: &apos;%1&apos; is not a date; type it as %2.</source>
        <translation>Falscher Typ: „%1“ ist kein Datum; geben Sie es als %2 ein.</translation>
    </message>
    <message>
        <source>The contact with ID %1 is no longer in the log.</source>
        <translation>Die Verbindung mit der ID %1 ist nicht mehr im Logbuch.</translation>
    </message>
    <message>
        <source>The contact with ID %1 is not in the log.</source>
        <translation>Die Verbindung mit der ID %1 ist nicht im Logbuch.</translation>
    </message>
</context>
<context>
    <name>CountReports</name>
    <message>
        <source>No Data to Process</source>
        <translation>Keine Daten zu verarbeiten</translation>
    </message>
    <message>
        <source>No VO Verirudi Entered ... Exiting</source>
        <translation>Keine VO Verirudi eingetragen ... Ende</translation>
    </message>
    <message>
        <source>No US Contacts to Count ...</source>
        <translation>Keine US-Verbindungen zu zählen ...</translation>
    </message>
</context>
<context>
    <name>CountryEditor</name>
    <message>
        <source>Loading DXCC Countries List</source>
        <translation>DXCC-Länderliste wird geladen</translation>
    </message>
    <message>
        <source>The country list cannot be opened.</source>
        <translation>Die Länderliste kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Edit DXCC Countries List</source>
        <translation>DXCC-Länderliste bearbeiten</translation>
    </message>
    <message>
        <source>DXCC Countries</source>
        <translation>DXCC-Länder</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>The country could not be saved.</source>
        <translation>Das Land konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CountryFile</name>
    <message>
        <source>%1, line %2: expected 10 comma-separated fields, found %3.</source>
        <translation>%1, Zeile %2: 10 durch Kommas getrennte Felder erwartet, %3 gefunden.</translation>
    </message>
    <message>
        <source>%1, line %2: the prefix or the country name is missing.</source>
        <translation>%1, Zeile %2: Das Präfix oder der Ländername fehlt.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot read &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; holds no countries.</source>
        <translation>„%1“ enthält keine Länder.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; already exists; it has not been changed.</source>
        <translation>Die Datei „%1“ existiert bereits; sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Cannot write &apos;%1&apos;.</source>
        <translation>„%1“ kann nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>DXMain</name>
    <message>
        <source>QRZ already in use.  Close it and restart DX Skyvane.</source>
        <translation>QRZ wird bereits verwendet.  Schließen Sie es und starten Sie DX Skyvane neu.</translation>
    </message>
    <message>
        <source>Error reading the log</source>
        <translation>Fehler beim Lesen des Logbuchs</translation>
    </message>
    <message>
        <source>Loading Data Grid</source>
        <translation>Datentabelle wird geladen</translation>
    </message>
    <message>
        <source>Entered Frequency Value is not in the Ham Bands.</source>
        <translation>Die eingegebene Frequenz liegt in keinem Amateurfunkband.</translation>
    </message>
    <message>
        <source>Error in Frequency Value.</source>
        <translation>Fehler im Frequenzwert.</translation>
    </message>
    <message>
        <source>Save Error</source>
        <translation>Fehler beim Speichern</translation>
    </message>
    <message>
        <source>Error on Save ...</source>
        <translation>Fehler beim Speichern ...</translation>
    </message>
    <message>
        <source>Data Saved.</source>
        <translation>Daten gespeichert.</translation>
    </message>
    <message>
        <source>Must Enter a Frequency Before Deleting an Item</source>
        <translation>Geben Sie eine Frequenz ein, bevor Sie einen Eintrag löschen</translation>
    </message>
    <message>
        <source>Are You Sure that You Wish to Delete this Item?</source>
        <translation>Soll diese Verbindung wirklich gelöscht werden?</translation>
    </message>
    <message>
        <source>VO Verirudi Item Deletion</source>
        <translation>VO Verirudi: Verbindung löschen</translation>
    </message>
    <message>
        <source>CallSign </source>
        <translation>Rufzeichen </translation>
    </message>
    <message>
        <source> Deleted.</source>
        <translation> gelöscht.</translation>
    </message>
    <message>
        <source>Delete Error</source>
        <translation>Fehler beim Löschen</translation>
    </message>
    <message>
        <source>Error on Delete ...</source>
        <translation>Fehler beim Löschen ...</translation>
    </message>
    <message>
        <source>Updating Data Grid</source>
        <translation>Datentabelle wird aktualisiert</translation>
    </message>
    <message>
        <source> Meters</source>
        <translation> Meter</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Frequency of Contact in Mhz.</source>
        <translation>Frequenz der Verbindung in MHz.</translation>
    </message>
    <message>
        <source>CallSign of Contact</source>
        <translation>Rufzeichen der Verbindung</translation>
    </message>
    <message>
        <source>Date of Contact</source>
        <translation>Datum der Verbindung</translation>
    </message>
    <message>
        <source>Time of Contact</source>
        <translation>Uhrzeit der Verbindung</translation>
    </message>
    <message>
        <source>Contact Qth</source>
        <translation>QTH der Gegenstation</translation>
    </message>
    <message>
        <source>General Comments</source>
        <translation>Allgemeine Bemerkungen</translation>
    </message>
    <message>
        <source>Sent Signal Strength ie. S9</source>
        <translation>Gesendeter Rapport, z. B. S9</translation>
    </message>
    <message>
        <source>Received Signal Strength ie. S9</source>
        <translation>Empfangener Rapport, z. B. S9</translation>
    </message>
    <message>
        <source>Mode of Contact</source>
        <translation>Betriebsart der Verbindung</translation>
    </message>
    <message>
        <source>Is Contact Qth in the USA?</source>
        <translation>Liegt das QTH der Gegenstation in den USA?</translation>
    </message>
    <message>
        <source>Display VO Verirudi</source>
        <translation>VO Verirudi anzeigen</translation>
    </message>
    <message>
        <source>Move through VO Verirudi</source>
        <translation>Durch VO Verirudi blättern</translation>
    </message>
    <message>
        <source>CallSign of DX Contact</source>
        <translation>Rufzeichen der DX-Station</translation>
    </message>
    <message>
        <source>City Name if Domestic, Country Location if Foreign</source>
        <translation>Ortsname im Inland, Land im Ausland</translation>
    </message>
    <message>
        <source>Mode of DX Contact</source>
        <translation>Betriebsart der DX-Verbindung</translation>
    </message>
    <message>
        <source>Location Type of DX Contact</source>
        <translation>Standortart der DX-Station</translation>
    </message>
    <message>
        <source>For Domestic Contacts, select a State</source>
        <translation>Bei US-Verbindungen einen Bundesstaat wählen</translation>
    </message>
    <message>
        <source>Move to Last DX Contact</source>
        <translation>Zur letzten DX-Verbindung</translation>
    </message>
    <message>
        <source>Move to First DX Contact</source>
        <translation>Zur ersten DX-Verbindung</translation>
    </message>
    <message>
        <source>Move to Previous DX Contact</source>
        <translation>Zur vorigen DX-Verbindung</translation>
    </message>
    <message>
        <source>Move to Next DX Contact</source>
        <translation>Zur nächsten DX-Verbindung</translation>
    </message>
    <message>
        <source>TTip</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Frequency Values Must Be Numeric</source>
        <translation>Frequenzwerte müssen Zahlen sein</translation>
    </message>
    <message>
        <source>Single Quote is an Invalid Character...</source>
        <translation>Das einfache Anführungszeichen ist ein ungültiges Zeichen ...</translation>
    </message>
    <message>
        <source>Frequency (Mhz)</source>
        <translation>Frequenz (MHz)</translation>
    </message>
    <message>
        <source>CallSign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Step the date</source>
        <translation>Datum weiterschalten</translation>
    </message>
    <message>
        <source>Q&amp;RZ</source>
        <translation>Q&amp;RZ</translation>
    </message>
    <message>
        <source>QRZ</source>
        <translation>QRZ</translation>
    </message>
    <message>
        <source>Search &amp;CallSign</source>
        <translation>R&amp;ufzeichen suchen</translation>
    </message>
    <message>
        <source>Search CallSign</source>
        <translation>Rufzeichen suchen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Bundesstaat</translation>
    </message>
    <message>
        <source>QSL Confirmed</source>
        <translation>QSL bestätigt</translation>
    </message>
    <message>
        <source>QSL Mgr</source>
        <translation>QSL-Manager</translation>
    </message>
    <message>
        <source>Location Type</source>
        <translation>Standortart</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>RSTs</source>
        <translation>RST gesendet</translation>
    </message>
    <message>
        <source>RSTr</source>
        <translation>RST empfangen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <source>US</source>
        <translation>US</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&amp;Equip</source>
        <translation>Ausrüs&amp;tung</translation>
    </message>
    <message>
        <source>Equip</source>
        <translation>Ausrüstung</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Rig</source>
        <translation>Funkgerät</translation>
    </message>
    <message>
        <source>ToolTips</source>
        <translation>Tooltips</translation>
    </message>
    <message>
        <source>Today&apos;s date</source>
        <translation>Heutiges Datum</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Personalize</source>
        <translation>&amp;Personalisieren</translation>
    </message>
    <message>
        <source>&amp;Backup Data</source>
        <translation>Daten&amp;sicherung</translation>
    </message>
    <message>
        <source>&amp;ToolTips (On/Off)</source>
        <translation>&amp;Tooltips (Ein/Aus)</translation>
    </message>
    <message>
        <source>&amp;On</source>
        <translation>&amp;Ein</translation>
    </message>
    <message>
        <source>O&amp;ff</source>
        <translation>A&amp;us</translation>
    </message>
    <message>
        <source>&amp;Grid AutoLookup</source>
        <translation>Tabellen-&amp;Autosuche</translation>
    </message>
    <message>
        <source>&amp;Off</source>
        <translation>&amp;Aus</translation>
    </message>
    <message>
        <source>&amp;Import ADIF...</source>
        <translation>ADIF &amp;importieren...</translation>
    </message>
    <message>
        <source>Import &amp;Old-Format Log...</source>
        <translation>Logbuch im alten &amp;Format importieren...</translation>
    </message>
    <message>
        <source>E&amp;xport ADIF...</source>
        <translation>ADIF e&amp;xportieren...</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Berichte</translation>
    </message>
    <message>
        <source>&amp;Band</source>
        <translation>&amp;Band</translation>
    </message>
    <message>
        <source>&amp;Date</source>
        <translation>&amp;Datum</translation>
    </message>
    <message>
        <source>&amp;Screen</source>
        <translation>&amp;Bildschirm</translation>
    </message>
    <message>
        <source>&amp;Printer</source>
        <translation>&amp;Drucker</translation>
    </message>
    <message>
        <source>&amp;CallSign</source>
        <translation>&amp;Rufzeichen</translation>
    </message>
    <message>
        <source>C&amp;ontacts</source>
        <translation>&amp;Verbindungen</translation>
    </message>
    <message>
        <source>&amp;US Contacts (All)</source>
        <translation>&amp;US-Verbindungen (alle)</translation>
    </message>
    <message>
        <source>U&amp;S Contacts (Specific)</source>
        <translation>US-Verbindungen (&amp;bestimmte)</translation>
    </message>
    <message>
        <source>&amp;Non-US Contacts</source>
        <translation>&amp;Nicht-US-Verbindungen</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>&amp;Unconfirmed Contacts</source>
        <translation>&amp;Unbestätigte Verbindungen</translation>
    </message>
    <message>
        <source>&amp;Worked All States</source>
        <translation>&amp;Worked All States</translation>
    </message>
    <message>
        <source>Q&amp;uery</source>
        <translation>Ab&amp;fragen</translation>
    </message>
    <message>
        <source>&amp;Location</source>
        <translation>&amp;Standort</translation>
    </message>
    <message>
        <source>&amp;Domestic Contacts List (USA)</source>
        <translation>Liste der &amp;US-Verbindungen (USA)</translation>
    </message>
    <message>
        <source>&amp;Foreign Contacts List</source>
        <translation>Liste der &amp;Auslandsverbindungen</translation>
    </message>
    <message>
        <source>&amp;Keyword Comment Search</source>
        <translation>&amp;Kommentar-Stichwortsuche</translation>
    </message>
    <message>
        <source>&amp;Bearings</source>
        <translation>&amp;Richtungen</translation>
    </message>
    <message>
        <source>&amp;Maintenance</source>
        <translation>&amp;Wartung</translation>
    </message>
    <message>
        <source>&amp;Edit DXCC Country Data</source>
        <translation>DXCC-Länderdaten &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Sunspot / Solar Flux Conversions</source>
        <translation>&amp;Sonnenflecken / Solarflux umrechnen</translation>
    </message>
    <message>
        <source>A&amp;cknowledgments</source>
        <translation>Da&amp;nksagungen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Search Error</source>
        <translation>Fehler bei der Suche</translation>
    </message>
    <message>
        <source>Must Enter a CallSign to Search</source>
        <translation>Geben Sie ein Rufzeichen ein, um zu suchen</translation>
    </message>
    <message>
        <source>CallSign Not Found</source>
        <translation>Rufzeichen nicht gefunden</translation>
    </message>
    <message>
        <source>Not Found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>D&amp;XCC Standings</source>
        <translation>D&amp;XCC-Stand</translation>
    </message>
    <message>
        <source>DX &amp;Cluster...</source>
        <translation>DX-&amp;Cluster...</translation>
    </message>
    <message>
        <source>Rig &amp;Setup...</source>
        <translation>Funkgerät ein&amp;richten...</translation>
    </message>
    <message>
        <source>Import &amp;Confirmations...</source>
        <translation>Bestätigungen i&amp;mportieren...</translation>
    </message>
    <message>
        <source>C&amp;onfirmations</source>
        <translation>Bestäti&amp;gungen</translation>
    </message>
    <message>
        <source>&amp;Download from LoTW</source>
        <translation>Von LoTW &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Upload to LoTW</source>
        <translation>Zu LoTW &amp;hochladen</translation>
    </message>
    <message>
        <source>LoTW &amp;Settings...</source>
        <translation>LoTW-&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Grid Square</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Locator</translation>
    </message>
</context>
<context>
    <name>DbEngine</name>
    <message>
        <source>The log is locked by another program (%1).</source>
        <translation>Das Logbuch ist von einem anderen Programm gesperrt (%1).</translation>
    </message>
    <message>
        <source>Cannot update. Database or object is read-only.</source>
        <translation>Aktualisierung nicht möglich. Datenbank oder Objekt ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The database file is damaged (%1).</source>
        <translation>Die Datenbankdatei ist beschädigt (%1).</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Cannot open the file (%1).</source>
        <translation>Die Datei kann nicht geöffnet werden (%1).</translation>
    </message>
    <message>
        <source>Unrecognized database format.</source>
        <translation>Unbekanntes Datenbankformat.</translation>
    </message>
    <message>
        <source>Database error.</source>
        <translation>Datenbankfehler.</translation>
    </message>
    <message>
        <source>Could not find file &apos;%1&apos;.</source>
        <translation>Die Datei „%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; cannot be read (permission denied).</source>
        <translation>Die Datei „%1“ kann nicht gelesen werden (Zugriff verweigert).</translation>
    </message>
    <message>
        <source>No SQLite connection.</source>
        <translation>Keine SQLite-Verbindung.</translation>
    </message>
    <message>
        <source>Record is deleted.</source>
        <translation>Der Datensatz ist gelöscht.</translation>
    </message>
    <message>
        <source>No current record.</source>
        <translation>Kein aktueller Datensatz.</translation>
    </message>
    <message>
        <source>Item not found in this collection.</source>
        <translation>Element in dieser Auflistung nicht gefunden.</translation>
    </message>
    <message>
        <source>Item &apos;%1&apos; not found in this collection.</source>
        <translation>Element „%1“ in dieser Auflistung nicht gefunden.</translation>
    </message>
    <message>
        <source>Not a valid bookmark.</source>
        <translation>Keine gültige Lesezeichenposition.</translation>
    </message>
</context>
<context>
    <name>DxccStandingsWindow</name>
    <message>
        <source>not worked</source>
        <translation>nicht gearbeitet</translation>
    </message>
    <message>
        <source>confirmed by card and LoTW</source>
        <translation>bestätigt per Karte und LoTW</translation>
    </message>
    <message>
        <source>confirmed by card</source>
        <translation>bestätigt per Karte</translation>
    </message>
    <message>
        <source>confirmed by LoTW</source>
        <translation>bestätigt per LoTW</translation>
    </message>
    <message>
        <source>worked, not confirmed</source>
        <translation>gearbeitet, nicht bestätigt</translation>
    </message>
    <message>
        <source>Worked</source>
        <translation>Gearbeitet</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>LoTW</source>
        <translation>LoTW</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>Beides</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Date (UTC)</source>
        <translation>Datum (UTC)</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <source>Entity</source>
        <translation>DXCC-Gebiet</translation>
    </message>
    <message>
        <source>Would add</source>
        <translation>Brächte neu</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>DXCC Standings</source>
        <translation>DXCC-Stand</translation>
    </message>
    <message>
        <source>DXCC standings by entity</source>
        <translation>DXCC-Stand nach Gebiet</translation>
    </message>
    <message>
        <source>DXCC totals</source>
        <translation>DXCC-Summen</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Needed: worked, not confirmed</source>
        <translation>Gesucht: gearbeitet, nicht bestätigt</translation>
    </message>
    <message>
        <source>Contacts needed: worked, not confirmed</source>
        <translation>Gesuchte Verbindungen: gearbeitet, nicht bestätigt</translation>
    </message>
    <message>
        <source>DXCC</source>
        <translation>DXCC</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Confirmed by card</source>
        <translation>Bestätigt per Karte</translation>
    </message>
    <message>
        <source>Confirmed by LoTW</source>
        <translation>Bestätigt per LoTW</translation>
    </message>
    <message>
        <source>Confirmed by either</source>
        <translation>Bestätigt per Karte oder LoTW</translation>
    </message>
    <message>
        <source>%1 entities worked, %2 confirmed</source>
        <translation>%1 Gebiete gearbeitet, %2 bestätigt</translation>
    </message>
    <message>
        <source>1 contact needed</source>
        <translation>1 Verbindung gesucht</translation>
    </message>
    <message>
        <source>%1 contacts needed</source>
        <translation>%1 Verbindungen gesucht</translation>
    </message>
    <message>
        <source>DXCC Needed</source>
        <translation>DXCC: gesucht</translation>
    </message>
    <message>
        <source>No Data to Process</source>
        <translation>Keine Daten zu verarbeiten</translation>
    </message>
</context>
<context>
    <name>EquipmentDialog</name>
    <message>
        <source>Equipment Error</source>
        <translation>Fehler bei der Ausrüstung</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>Ausrüstung</translation>
    </message>
    <message>
        <source> Antenna Type</source>
        <translation> Antennenart</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Andere</translation>
    </message>
    <message>
        <source>Other antenna</source>
        <translation>Andere Antenne</translation>
    </message>
    <message>
        <source>Output Power </source>
        <translation>Sendeleistung </translation>
    </message>
    <message>
        <source>Output Power</source>
        <translation>Sendeleistung</translation>
    </message>
    <message>
        <source>Watts</source>
        <translation>Watt</translation>
    </message>
    <message>
        <source>Rig</source>
        <translation>Funkgerät</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Only Numbers May Be Entered</source>
        <translation>Nur Zahlen dürfen eingegeben werden</translation>
    </message>
</context>
<context>
    <name>JetCopy</name>
    <message>
        <source>There is not enough room on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genug Platz.</translation>
    </message>
    <message>
        <source>The disk could not be written (%1).</source>
        <translation>Der Datenträger konnte nicht beschrieben werden (%1).</translation>
    </message>
    <message>
        <source>The folder cannot be written (%1).</source>
        <translation>In den Ordner kann nicht geschrieben werden (%1).</translation>
    </message>
    <message>
        <source>The new file could not be written (%1).</source>
        <translation>Die neue Datei konnte nicht geschrieben werden (%1).</translation>
    </message>
</context>
<context>
    <name>JetReader</name>
    <message>
        <source>The file has no table %1.</source>
        <translation>Die Datei hat keine Tabelle %1.</translation>
    </message>
    <message>
        <source>The table %1 is damaged and cannot be read.</source>
        <translation>Die Tabelle %1 ist beschädigt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Die Datei existiert nicht.</translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation>Die Datei kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The file is not an old-format (Windows) database.</source>
        <translation>Die Datei ist keine Datenbank im alten Format (Windows).</translation>
    </message>
    <message>
        <source>The file is damaged: it cannot be opened.</source>
        <translation>Die Datei ist beschädigt: Sie kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The file is damaged: its list of tables cannot be read.</source>
        <translation>Die Datei ist beschädigt: Ihre Tabellenliste kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The column %1 is damaged: a value cannot be read.</source>
        <translation>Die Spalte %1 ist beschädigt: Ein Wert kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The table %1 is damaged: a row cannot be read.</source>
        <translation>Die Tabelle %1 ist beschädigt: Eine Zeile kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The table %1 is damaged: %2 of its %3 rows can be read.</source>
        <translation>Die Tabelle %1 ist beschädigt: %2 ihrer %3 Zeilen können gelesen werden.</translation>
    </message>
</context>
<context>
    <name>JetSnapshot</name>
    <message>
        <source>The file has no table %1.</source>
        <translation>Die Datei hat keine Tabelle %1.</translation>
    </message>
    <message>
        <source>The file is not a readable old-format file.</source>
        <translation>Die Datei ist keine lesbare Datei im alten Format.</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>%1 kann nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>malformed progress output</source>
        <translation>fehlerhafte Fortschrittsausgabe</translation>
    </message>
    <message>
        <source>no result within %1 s</source>
        <translation>kein Ergebnis innerhalb von %1 s</translation>
    </message>
    <message>
        <source>ended by a signal</source>
        <translation>durch ein Signal beendet</translation>
    </message>
    <message>
        <source>exit status %1</source>
        <translation>Exit-Status %1</translation>
    </message>
    <message>
        <source>The file cannot be read: the program dxskyvane-tool, which reads old-format files, is not installed beside this one.</source>
        <translation>Die Datei kann nicht gelesen werden: Das Programm dxskyvane-tool, das Dateien im alten Format liest, ist nicht neben diesem installiert.</translation>
    </message>
    <message>
        <source>The file cannot be read: no temporary folder can be made (%1).</source>
        <translation>Die Datei kann nicht gelesen werden: Es kann kein temporärer Ordner angelegt werden (%1).</translation>
    </message>
    <message>
        <source>The table %1 is damaged and cannot be read.</source>
        <translation>Die Tabelle %1 ist beschädigt und kann nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>KeywordEntryDialog</name>
    <message>
        <source>Comment Keyword Search</source>
        <translation>Stichwortsuche in Bemerkungen</translation>
    </message>
    <message>
        <source>Enter Keyword</source>
        <translation>Stichwort eingeben</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>KeywordResultsWindow</name>
    <message>
        <source>Comment Keyword Search Results</source>
        <translation>Ergebnisse der Stichwortsuche in Bemerkungen</translation>
    </message>
    <message>
        <source>Confirmed QSL ?</source>
        <translation>QSL bestätigt?</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Call signs found</source>
        <translation>Gefundene Rufzeichen</translation>
    </message>
    <message>
        <source>Comment Keyword Search</source>
        <translation>Stichwortsuche in Bemerkungen</translation>
    </message>
</context>
<context>
    <name>KeywordSearch</name>
    <message>
        <source>Comment Keyword Search</source>
        <translation>Stichwortsuche in Bemerkungen</translation>
    </message>
    <message>
        <source>No text found containing </source>
        <translation>Kein Text gefunden, der Folgendes enthält: </translation>
    </message>
</context>
<context>
    <name>Listings</name>
    <message>
        <source>VO Verirudi by CallSign</source>
        <translation>VO Verirudi nach Rufzeichen</translation>
    </message>
    <message>
        <source>VO Verirudi by Callsign</source>
        <translation>VO Verirudi nach Rufzeichen</translation>
    </message>
    <message>
        <source>VO Verirudi by Contact Date</source>
        <translation>VO Verirudi nach Datum der Verbindung</translation>
    </message>
    <message>
        <source>VO Verirudi by Date</source>
        <translation>VO Verirudi nach Datum</translation>
    </message>
    <message>
        <source>UnConfirmed VO Verirudi</source>
        <translation>Unbestätigte VO Verirudi</translation>
    </message>
    <message>
        <source>UnConfirmed QSL&apos;s</source>
        <translation>Unbestätigte QSLs</translation>
    </message>
    <message>
        <source>UnConfirmed Contacts List</source>
        <translation>Liste der unbestätigten Verbindungen</translation>
    </message>
    <message>
        <source>No Contacts Found</source>
        <translation>Keine Verbindungen gefunden</translation>
    </message>
    <message>
        <source>Be Sure that the Printer is Ready.  Print Report?</source>
        <translation>Ist der Drucker bereit?  Bericht drucken?</translation>
    </message>
    <message>
        <source>VO Verirudi - All US</source>
        <translation>VO Verirudi – alle US</translation>
    </message>
    <message>
        <source>No US Contacts Found</source>
        <translation>Keine US-Verbindungen gefunden</translation>
    </message>
    <message>
        <source>VO Verirudi by CallSign (All US)</source>
        <translation>VO Verirudi nach Rufzeichen (alle US)</translation>
    </message>
    <message>
        <source>VO Verirudi - Non-US</source>
        <translation>VO Verirudi – Nicht-US</translation>
    </message>
    <message>
        <source>No Non-US Contacts Found</source>
        <translation>Keine Nicht-US-Verbindungen gefunden</translation>
    </message>
    <message>
        <source>VO Verirudi by CallSign (All Non-US)</source>
        <translation>VO Verirudi nach Rufzeichen (alle Nicht-US)</translation>
    </message>
    <message>
        <source>VO Verirudi - Specific US</source>
        <translation>VO Verirudi – bestimmte US</translation>
    </message>
    <message>
        <source>VO Verirudi by CallSign (Spec US)</source>
        <translation>VO Verirudi nach Rufzeichen (bestimmte US)</translation>
    </message>
    <message>
        <source>No Contacts Found for Region </source>
        <translation>Keine Verbindungen gefunden für Gebiet </translation>
    </message>
</context>
<context>
    <name>LocationQueryWindow</name>
    <message>
        <source>Location Query</source>
        <translation>Standortabfrage</translation>
    </message>
    <message>
        <source>US Contacts</source>
        <translation>US-Verbindungen</translation>
    </message>
    <message>
        <source>non-US Contacts</source>
        <translation>Nicht-US-Verbindungen</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Bundesstaat</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>Count = </source>
        <translation>Anzahl = </translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>CallSign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Freq (Mhz)</source>
        <translation>Freq. (MHz)</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>QTH</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Continent</source>
        <translation>Kontinent</translation>
    </message>
    <message>
        <source>ITU</source>
        <translation>ITU</translation>
    </message>
    <message>
        <source>CQ</source>
        <translation>CQ</translation>
    </message>
    <message>
        <source>ITU Prefixes</source>
        <translation>ITU-Präfixe</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>GMT</source>
        <translation>UTC-Abstand</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>View Detail</source>
        <translation>Einzelheiten anzeigen</translation>
    </message>
    <message>
        <source>&amp;Query</source>
        <translation>&amp;Abfragen</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Abfragen</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>No Contacts Found</source>
        <translation>Keine Verbindungen gefunden</translation>
    </message>
    <message>
        <source>Empty Database - No Contacts Entered</source>
        <translation>Leere Datenbank – keine Verbindungen eingetragen</translation>
    </message>
</context>
<context>
    <name>LogFile</name>
    <message>
        <source>The file &apos;%1&apos; is a symbolic link to &apos;%2&apos;; no new log is made there.</source>
        <translation>Die Datei „%1“ ist ein symbolischer Link auf „%2“; dort wird kein neues Logbuch angelegt.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; already exists.</source>
        <translation>Die Datei „%1“ existiert bereits.</translation>
    </message>
    <message>
        <source>%1 (a view, not a table)</source>
        <translation>%1 (eine Sicht, keine Tabelle)</translation>
    </message>
    <message>
        <source>The log file %1 is a symbolic link to %2, which does not exist.</source>
        <translation>Die Logbuchdatei %1 ist ein symbolischer Link auf %2, das nicht existiert.</translation>
    </message>
    <message>
        <source>The log file %1 does not exist.</source>
        <translation>Die Logbuchdatei %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The log file %1 cannot be read: %2.</source>
        <translation>Die Logbuchdatei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The log file %1 is an old-format (Windows) log. It cannot be opened directly; it has not been changed.</source>
        <translation>Die Logbuchdatei %1 ist ein Logbuch im alten Format (Windows). Sie kann nicht direkt geöffnet werden; sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log file %1 is not a DX Skyvane log database.</source>
        <translation>Die Logbuchdatei %1 ist keine Logbuchdatenbank von DX Skyvane.</translation>
    </message>
    <message>
        <source>The log file %1 lacks the table(s) %2.</source>
        <translation>Der Logbuchdatei %1 fehlen die Tabelle(n) %2.</translation>
    </message>
    <message>
        <source>The log file %1 lacks the column(s) %2. It has not been changed.</source>
        <translation>Der Logbuchdatei %1 fehlen die Spalte(n) %2. Sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log file %1 cannot be opened: %2</source>
        <translation>Die Logbuchdatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>LogSchema</name>
    <message>
        <source>No SQLite connection.</source>
        <translation>Keine SQLite-Verbindung.</translation>
    </message>
    <message>
        <source>The log file %1 could not be brought up to date: %2 It has not been changed.</source>
        <translation>Die Logbuchdatei %1 konnte nicht auf den neuesten Stand gebracht werden: %2 Sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log file %1 was written by a newer version of DX Skyvane (log version %2; this version knows up to %3). It has not been changed.</source>
        <translation>Die Logbuchdatei %1 wurde von einer neueren Version von DX Skyvane geschrieben (Logbuchversion %2; diese Version kennt bis %3). Sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log file %1 has an unknown log version (%2). It has not been changed.</source>
        <translation>Die Logbuchdatei %1 hat eine unbekannte Logbuchversion (%2). Sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log file %1 is not a log this program knows: it claims log version %2, but dx_contact has no column %3. It has not been changed.</source>
        <translation>Die Logbuchdatei %1 ist kein Logbuch, das dieses Programm kennt: Sie gibt die Logbuchversion %2 an, aber dx_contact hat keine Spalte %3. Sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log file %1 is not a log this program knows: dx_contact has no column %2. It has not been changed.</source>
        <translation>Die Logbuchdatei %1 ist kein Logbuch, das dieses Programm kennt: dx_contact hat keine Spalte %2. Sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The log file %1 could not be brought up to date: %2 It stays at log version %3.</source>
        <translation>Die Logbuchdatei %1 konnte nicht auf den neuesten Stand gebracht werden: %2 Sie bleibt bei Logbuchversion %3.</translation>
    </message>
</context>
<context>
    <name>LotwCommands</name>
    <message>
        <source>Confirmations &gt; LoTW Settings</source>
        <translation>Bestätigungen &gt; LoTW-Einstellungen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Enter your LoTW user name in %1 first.</source>
        <translation>Tragen Sie zuerst Ihren LoTW-Benutzernamen unter %1 ein.</translation>
    </message>
    <message>
        <source>Download from LoTW</source>
        <translation>Von LoTW laden</translation>
    </message>
    <message>
        <source>Downloading the confirmations from LoTW ...</source>
        <translation>Die Bestätigungen werden von LoTW geladen ...</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Fortschritt des Ladens</translation>
    </message>
    <message>
        <source>

The password kept in the keyring may be out of date: enter the new one in %1.</source>
        <translation>

Das im Schlüsselbund hinterlegte Passwort ist womöglich veraltet: Tragen Sie das neue unter %1 ein.</translation>
    </message>
    <message>
        <source>

The password could not be kept in the keyring: %1</source>
        <translation>

Das Passwort konnte nicht im Schlüsselbund hinterlegt werden: %1</translation>
    </message>
    <message>
        <source>

%1 could not be written: the next download asks again for the same confirmations.</source>
        <translation>

%1 konnte nicht geschrieben werden: Das nächste Laden fragt dieselben Bestätigungen noch einmal ab.</translation>
    </message>
    <message>
        <source>Upload to LoTW</source>
        <translation>Zu LoTW hochladen</translation>
    </message>
    <message>
        <source>Choose the TQSL station location to sign with in %1 first.</source>
        <translation>Wählen Sie zuerst unter %1 den TQSL-Stationsort, mit dem signiert wird.</translation>
    </message>
    <message>
        <source>No temporary folder could be made for the upload: %1.</source>
        <translation>Für das Hochladen konnte kein temporärer Ordner angelegt werden: %1.</translation>
    </message>
    <message>
        <source>Upload Error</source>
        <translation>Fehler beim Hochladen</translation>
    </message>
    <message>
        <source>Every contact has been sent to LoTW already: nothing to upload.</source>
        <translation>Alle Verbindungen wurden bereits an LoTW gesendet: Es gibt nichts hochzuladen.</translation>
    </message>
    <message>
        <source>TQSL is signing and uploading %1 %2 ...</source>
        <translation>TQSL signiert %1 %2 und lädt sie hoch ...</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>Upload progress</source>
        <translation>Fortschritt des Hochladens</translation>
    </message>
    <message>
        <source>TQSL uploaded the contacts, but they could not be marked sent</source>
        <translation>TQSL hat die Verbindungen hochgeladen, aber sie konnten nicht als gesendet markiert werden</translation>
    </message>
    <message>
        <source>%1 %2 uploaded to LoTW and marked sent.</source>
        <translation>%1 %2 zu LoTW hochgeladen und als gesendet markiert.</translation>
    </message>
    <message>
        <source>%1 could not be written: the LoTW settings were not kept.</source>
        <translation>%1 konnte nicht geschrieben werden: Die LoTW-Einstellungen wurden nicht übernommen.</translation>
    </message>
    <message>
        <source>LoTW Settings</source>
        <translation>LoTW-Einstellungen</translation>
    </message>
    <message>
        <source>The password was not kept: it belongs to a LoTW user name, and none was entered.</source>
        <translation>Das Passwort wurde nicht hinterlegt: Es gehört zu einem LoTW-Benutzernamen, und es wurde keiner eingegeben.</translation>
    </message>
    <message>
        <source>%1

The password was not kept: the download asks for it each time.</source>
        <translation>%1

Das Passwort wurde nicht hinterlegt: Das Laden fragt jedes Mal danach.</translation>
    </message>
</context>
<context>
    <name>LotwCredentials</name>
    <message>
        <source>The desktop&apos;s keyring is not available (%1).</source>
        <translation>Der Schlüsselbund der Arbeitsumgebung ist nicht verfügbar (%1).</translation>
    </message>
    <message>
        <source>The desktop&apos;s keyring could not be used (%1).</source>
        <translation>Der Schlüsselbund der Arbeitsumgebung konnte nicht verwendet werden (%1).</translation>
    </message>
    <message>
        <source>Password of the LoTW account %1:</source>
        <translation>Passwort des LoTW-Kontos %1:</translation>
    </message>
    <message>
        <source>The desktop has no keyring to keep the LoTW password, so it is asked each time.

</source>
        <translation>Die Arbeitsumgebung hat keinen Schlüsselbund für das LoTW-Passwort, daher wird es jedes Mal abgefragt.

</translation>
    </message>
    <message>
        <source>Download from LoTW</source>
        <translation>Von LoTW laden</translation>
    </message>
</context>
<context>
    <name>LotwDownload</name>
    <message>
        <source>LoTW did not send a confirmation report.  It answers a wrong user name or password with a web page instead: check the login of your LoTW account and try again.  Nothing was changed.</source>
        <translation>LoTW hat keinen Bestätigungsbericht gesendet.  Auf einen falschen Benutzernamen oder ein falsches Passwort antwortet es stattdessen mit einer Webseite: Prüfen Sie die Anmeldedaten Ihres LoTW-Kontos und versuchen Sie es erneut.  Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The report from LoTW was cut off before its end.  Nothing was changed; try the download again.</source>
        <translation>Der Bericht von LoTW wurde vor seinem Ende abgeschnitten.  Es wurde nichts geändert; laden Sie erneut.</translation>
    </message>
    <message>
        <source>the server refused the connection</source>
        <translation>der Server hat die Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>the server&apos;s name was not found (is the computer online?)</source>
        <translation>der Name des Servers wurde nicht gefunden (ist der Rechner online?)</translation>
    </message>
    <message>
        <source>the network is not available</source>
        <translation>das Netzwerk ist nicht verfügbar</translation>
    </message>
    <message>
        <source>the server&apos;s certificate could not be verified</source>
        <translation>das Zertifikat des Servers konnte nicht geprüft werden</translation>
    </message>
    <message>
        <source>the server closed the connection</source>
        <translation>der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>the proxy failed</source>
        <translation>der Proxy ist gescheitert</translation>
    </message>
    <message>
        <source>the server answered with HTTP status %1</source>
        <translation>der Server antwortete mit HTTP-Status %1</translation>
    </message>
    <message>
        <source>network error %1</source>
        <translation>Netzwerkfehler %1</translation>
    </message>
    <message>
        <source>The LoTW report could not be downloaded: %1.  Nothing was changed.</source>
        <translation>Der LoTW-Bericht konnte nicht geladen werden: %1.  Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>The LoTW address &quot;%1&quot; is not a web address.</source>
        <translation>Die LoTW-Adresse „%1“ ist keine Webadresse.</translation>
    </message>
    <message>
        <source>The LoTW address &quot;%1&quot; does not start with https://: the password is only sent over an encrypted connection.</source>
        <translation>Die LoTW-Adresse „%1“ beginnt nicht mit https://: Das Passwort wird nur über eine verschlüsselte Verbindung gesendet.</translation>
    </message>
    <message>
        <source>LoTW sent an empty answer.  Nothing was changed; try the download again.</source>
        <translation>LoTW hat eine leere Antwort gesendet.  Es wurde nichts geändert; laden Sie erneut.</translation>
    </message>
    <message>
        <source>The LoTW download was cancelled.  Nothing was changed.</source>
        <translation>Das Laden von LoTW wurde abgebrochen.  Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>LoTW did not answer in time (%1 seconds without data).  Nothing was changed; try again later.</source>
        <translation>LoTW hat nicht rechtzeitig geantwortet (%1 Sekunden ohne Daten).  Es wurde nichts geändert; versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>OldFormatCommands</name>
    <message>
        <source>Import Old-Format Log</source>
        <translation>Logbuch im alten Format importieren</translation>
    </message>
    <message>
        <source>Old-format logs (*.mdb);;All files (*)</source>
        <translation>Logbücher im alten Format (*.mdb);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>OldFormatConversion</name>
    <message>
        <source>The log file</source>
        <translation>Die Logbuchdatei</translation>
    </message>
    <message>
        <source>a DX Skyvane log</source>
        <translation>ein Logbuch von DX Skyvane</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>contacts</source>
        <translation>Verbindungen</translation>
    </message>
    <message>
        <source>The country list</source>
        <translation>Die Länderliste</translation>
    </message>
    <message>
        <source>a DX Skyvane country list</source>
        <translation>eine Länderliste von DX Skyvane</translation>
    </message>
    <message>
        <source>country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>countries</source>
        <translation>Länder</translation>
    </message>
    <message>
        <source>The file is an old-format (Windows) database but not %1: it has no %2 %3.</source>
        <translation>Die Datei ist eine Datenbank im alten Format (Windows), aber nicht %1: Ihr fehlt %2 %3.</translation>
    </message>
    <message>
        <source>table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>tables</source>
        <translation>Tabellen</translation>
    </message>
    <message>
        <source>The new file cannot be opened.</source>
        <translation>Die neue Datei kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The new file does not read back as the old one (table %1, row %2).</source>
        <translation>Die neue Datei liest sich nicht wie die alte (Tabelle %1, Zeile %2).</translation>
    </message>
    <message>
        <source>The new file does not read back as the old one (table %1 holds %2 rows instead of %3).</source>
        <translation>Die neue Datei liest sich nicht wie die alte (Tabelle %1 hat %2 Zeilen statt %3).</translation>
    </message>
    <message>
        <source>The old file cannot be found any more.</source>
        <translation>Die alte Datei ist nicht mehr zu finden.</translation>
    </message>
    <message>
        <source>The old file cannot be kept as %1.</source>
        <translation>Die alte Datei kann nicht als %1 aufbewahrt werden.</translation>
    </message>
    <message>
        <source>No free name is left for keeping the old file.</source>
        <translation>Es ist kein freier Name mehr übrig, um die alte Datei aufzubewahren.</translation>
    </message>
    <message>
        <source>The file %1 already exists.</source>
        <translation>Die Datei %1 existiert bereits.</translation>
    </message>
    <message>
        <source>The new file cannot take the name %1: %2.</source>
        <translation>Die neue Datei kann nicht den Namen %1 erhalten: %2.</translation>
    </message>
    <message>
        <source>There is not enough room on the disk.</source>
        <translation>Auf dem Datenträger ist nicht genug Platz.</translation>
    </message>
    <message>
        <source>The new file cannot be written: %1</source>
        <translation>Die neue Datei kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>%1 %2 is an old-format (Windows) file that cannot be converted: %3 It has not been changed.</source>
        <translation>%1 %2 ist eine Datei im alten Format (Windows), die nicht umgewandelt werden kann: %3 Sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1 %2 is an old-format (Windows) file holding %3.

Convert it to the new format now? The old file is kept unchanged beside it.</source>
        <translation>%1 %2 ist eine Datei im alten Format (Windows) mit %3.

Jetzt in das neue Format umwandeln? Die alte Datei bleibt unverändert daneben erhalten.</translation>
    </message>
    <message>
        <source>%1 %2 could not be converted: %3 The old file has not been changed.</source>
        <translation>%1 %2 konnte nicht umgewandelt werden: %3 Die alte Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <source>%1 %2 was converted to the new format (%3); the old file is kept as %4.</source>
        <translation>%1 %2 wurde in das neue Format umgewandelt (%3); die alte Datei ist als %4 aufbewahrt.</translation>
    </message>
</context>
<context>
    <name>OldFormatImport</name>
    <message>
        <source>The file %1 cannot be read. %2</source>
        <translation>Die Datei %1 kann nicht gelesen werden. %2</translation>
    </message>
    <message>
        <source>The file %1 is not an old-format log: it has no table dx_contact.</source>
        <translation>Die Datei %1 ist kein Logbuch im alten Format: Sie hat keine Tabelle dx_contact.</translation>
    </message>
    <message>
        <source>The log cannot be opened.</source>
        <translation>Das Logbuch kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The old-format log holds no contacts. The log was not changed.</source>
        <translation>Das Logbuch im alten Format enthält keine Verbindungen. Das Logbuch wurde nicht geändert.</translation>
    </message>
</context>
<context>
    <name>PersonalizeDialog</name>
    <message>
        <source> of </source>
        <translation> von </translation>
    </message>
    <message>
        <source>Personalize Your Copy of DX Skyvane</source>
        <translation>Personalisieren Sie Ihr DX Skyvane</translation>
    </message>
    <message>
        <source>Enter Your CallSign</source>
        <translation>Ihr Rufzeichen</translation>
    </message>
    <message>
        <source>Enter Your Home Qth</source>
        <translation>Ihr Heimat-QTH</translation>
    </message>
    <message>
        <source>Enter Your Grid Locator</source>
        <translation>Ihr Locator</translation>
    </message>
    <message>
        <source>Maidenhead locator of your station, 4, 6, 8 or 10 characters</source>
        <translation>Maidenhead-Locator Ihrer Station, 4, 6, 8 oder 10 Zeichen</translation>
    </message>
    <message>
        <source>Enter times in &amp;UTC (24-hour)</source>
        <translation>Zeiten in &amp;UTC eingeben (24 Stunden)</translation>
    </message>
    <message>
        <source>Enter times in UTC (24-hour)</source>
        <translation>Zeiten in UTC eingeben (24 Stunden)</translation>
    </message>
    <message>
        <source>New fills the UTC date and time, the Date and Time boxes take UTC (1458 or 14:58) and the log shows UTC; the local time is shown beside it.</source>
        <translation>Neu trägt Datum und Uhrzeit in UTC ein, die Felder Datum und Uhrzeit nehmen UTC an (1458 oder 14:58) und das Logbuch zeigt UTC; die Ortszeit steht daneben.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The grid locator must be 4, 6, 8 or 10 characters, such as FN31, FN31pr or FN31pr45.</source>
        <translation>Der Locator muss 4, 6, 8 oder 10 Zeichen lang sein, etwa FN31, FN31pr oder FN31pr45.</translation>
    </message>
    <message>
        <source>VO Verirudi Skyvane of </source>
        <translation>VO Verirudi Skyvane von </translation>
    </message>
</context>
<context>
    <name>PrintListing</name>
    <message>
        <source>There is no listing to print.</source>
        <translation>Es gibt keine Liste zum Drucken.</translation>
    </message>
    <message>
        <source>The listing file %1 cannot be written.</source>
        <translation>Die Listendatei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>The printer %1 cannot be started.</source>
        <translation>Der Drucker %1 kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The listing could not be sent to the printer.</source>
        <translation>Die Liste konnte nicht an den Drucker gesendet werden.</translation>
    </message>
    <message>
        <source>Listing written to </source>
        <translation>Liste geschrieben nach </translation>
    </message>
    <message>
        <source>The listing was not printed.</source>
        <translation>Die Liste wurde nicht gedruckt.</translation>
    </message>
    <message>
        <source>The printer cannot start a new page.</source>
        <translation>Der Drucker kann keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>CallSign</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source> Date</source>
        <translation> Datum</translation>
    </message>
    <message>
        <source>  Contact Qth</source>
        <translation>  QTH der Gegenstation</translation>
    </message>
    <message>
        <source>Freq</source>
        <translation>Freq.</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Sent/Recd</source>
        <translation>Ges./Empf.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <source> Contact</source>
        <translation> Verbindung</translation>
    </message>
    <message>
        <source> Contacts</source>
        <translation> Verbindungen</translation>
    </message>
    <message>
        <source>Listing cancelled: no file was written.</source>
        <translation>Liste abgebrochen: es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Listing cancelled: nothing was printed.</source>
        <translation>Liste abgebrochen: es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>Print Listing</source>
        <translation>Liste drucken</translation>
    </message>
    <message>
        <source>Printing %1 ...</source>
        <translation>%1 wird gedruckt ...</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>The settings file %1 %2.</source>
        <translation>Die Einstellungsdatei %1 %2.</translation>
    </message>
    <message>
        <source>is larger than %1 KB and was not read</source>
        <translation>ist größer als %1 KB und wurde nicht gelesen</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source> The settings were not written.</source>
        <translation> Die Einstellungen wurden nicht geschrieben.</translation>
    </message>
</context>
<context>
    <name>RigSetupDialog</name>
    <message>
        <source>Rig Setup</source>
        <translation>Funkgerät einrichten</translation>
    </message>
    <message>
        <source>Find a rig model</source>
        <translation>Funkgerätemodell suchen</translation>
    </message>
    <message>
        <source>maker or model</source>
        <translation>Hersteller oder Modell</translation>
    </message>
    <message>
        <source>Rig model</source>
        <translation>Funkgerätemodell</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Port or rigctld host:port</source>
        <translation>Port oder rigctld-Host:Port</translation>
    </message>
    <message>
        <source>/dev/ttyUSB0 or localhost:4532</source>
        <translation>/dev/ttyUSB0 oder localhost:4532</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Model&apos;s default</source>
        <translation>Vorgabe des Modells</translation>
    </message>
    <message>
        <source>&amp;Log contacts from WSJT-X</source>
        <translation>Verbindungen von WSJT-X &amp;loggen</translation>
    </message>
    <message>
        <source>Log contacts from WSJT-X</source>
        <translation>Verbindungen von WSJT-X loggen</translation>
    </message>
    <message>
        <source>WSJT-X address</source>
        <translation>WSJT-X-Adresse</translation>
    </message>
    <message>
        <source>The address WSJT-X sends to: 127.0.0.1, or a multicast group such as 224.0.0.1</source>
        <translation>Die Adresse, an die WSJT-X sendet: 127.0.0.1 oder eine Multicast-Gruppe wie 224.0.0.1</translation>
    </message>
    <message>
        <source>WSJT-X port</source>
        <translation>WSJT-X-Port</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rig</source>
        <translation>Funkgerät</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Model</source>
        <translation>&amp;Modell</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>&amp;Speed</source>
        <translation>&amp;Geschwindigkeit</translation>
    </message>
    <message>
        <source>WSJT-X</source>
        <translation>WSJT-X</translation>
    </message>
    <message>
        <source>&amp;Address</source>
        <translation>&amp;Adresse</translation>
    </message>
    <message>
        <source>&amp;UDP port</source>
        <translation>&amp;UDP-Port</translation>
    </message>
    <message>
        <source>Enter the address WSJT-X sends to, such as 127.0.0.1 or 224.0.0.1.</source>
        <translation>Geben Sie die Adresse ein, an die WSJT-X sendet, etwa 127.0.0.1 oder 224.0.0.1.</translation>
    </message>
    <message>
        <source>No rig model matches &quot;%1&quot;: choose one from the list, or None for no rig.</source>
        <translation>Kein Funkgerätemodell passt zu „%1“: Wählen Sie eines aus der Liste oder Keines für kein Funkgerät.</translation>
    </message>
</context>
<context>
    <name>Routines</name>
    <message>
        <source>Error # </source>
        <translation>Fehler Nr. </translation>
    </message>
    <message>
        <source> was generated by </source>
        <translation> wurde ausgelöst von </translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>Cannot write in %1: %2</source>
        <translation>In %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 was not written (%2).</source>
        <translation>%1 wurde nicht geschrieben (%2).</translation>
    </message>
</context>
<context>
    <name>SolarFluxCalculator</name>
    <message>
        <source>Enter either Solar Flux or Sunspot number values.</source>
        <translation>Geben Sie entweder den Solarflux oder die Sonnenfleckenzahl ein.</translation>
    </message>
    <message>
        <source>Solar Flux Value</source>
        <translation>Solarflux</translation>
    </message>
    <message>
        <source>Sunspot Number</source>
        <translation>Sonnenfleckenzahl</translation>
    </message>
    <message>
        <source>&amp;Calculate</source>
        <translation>&amp;Berechnen</translation>
    </message>
    <message>
        <source>Calculate</source>
        <translation>Berechnen</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Globe</source>
        <translation>Erdkugel</translation>
    </message>
    <message>
        <source>by the DX Skyvane developers</source>
        <translation>von den Entwicklern von DX Skyvane</translation>
    </message>
    <message>
        <source>Copyright (c) 2026 The DX Skyvane developers</source>
        <translation>Copyright (c) 2026 Die Entwickler von DX Skyvane</translation>
    </message>
</context>
<context>
    <name>Standings</name>
    <message>
        <source>New one</source>
        <translation>Neues Gebiet</translation>
    </message>
    <message>
        <source>New band</source>
        <translation>Neues Band</translation>
    </message>
    <message>
        <source>New mode</source>
        <translation>Neue Betriebsart</translation>
    </message>
    <message>
        <source>Worked</source>
        <translation>Gearbeitet</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Bestätigt</translation>
    </message>
    <message>
        <source>Overall</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Fonie</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>CW</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>entity</source>
        <translation>Gebiet</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>The log file %1 is a symbolic link to %2, which does not exist. No new log was made there.</source>
        <translation>Die Logbuchdatei %1 ist ein symbolischer Link auf %2, das nicht existiert. Dort wurde kein neues Logbuch angelegt.</translation>
    </message>
    <message>
        <source>No log found: a new empty log was created (%1).</source>
        <translation>Kein Logbuch gefunden: Ein neues, leeres Logbuch wurde angelegt (%1).</translation>
    </message>
    <message>
        <source>The log file %1 does not exist and cannot be created: %2</source>
        <translation>Die Logbuchdatei %1 existiert nicht und kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The log now keeps the UTC time of every contact.</source>
        <translation>Das Logbuch führt jetzt die UTC-Zeit jeder Verbindung.</translation>
    </message>
    <message>
        <source>The country list %1 is an old-format (Windows) file. It cannot be opened directly; it has not been changed.</source>
        <translation>Die Länderliste %1 ist eine Datei im alten Format (Windows). Sie kann nicht direkt geöffnet werden; sie wurde nicht geändert.</translation>
    </message>
    <message>
        <source>Country list built from %1 (%2 countries).</source>
        <translation>Länderliste aus %1 erstellt (%2 Länder).</translation>
    </message>
    <message>
        <source>Country list %1 is missing and could not be built: %2</source>
        <translation>Die Länderliste %1 fehlt und konnte nicht erstellt werden: %2</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>Region</source>
        <translation>Gebiet</translation>
    </message>
    <message>
        <source>Antenna</source>
        <translation>Antenne</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Region %1</source>
        <translation>Gebiet %1</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>Beam</source>
        <translation>Beam</translation>
    </message>
    <message>
        <source>LWire</source>
        <translation>Langdraht</translation>
    </message>
    <message>
        <source>Dipole</source>
        <translation>Dipol</translation>
    </message>
    <message>
        <source>Vert</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Foreign Contacts</source>
        <translation>Auslandsverbindungen</translation>
    </message>
    <message>
        <source>US Contacts</source>
        <translation>US-Verbindungen</translation>
    </message>
    <message>
        <source>Total Contacts</source>
        <translation>Verbindungen gesamt</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>+  US Contacts</source>
        <translation>+  US-Verbindungen</translation>
    </message>
</context>
<context>
    <name>TqslUpload</name>
    <message>
        <source>Uploading to LoTW needs TQSL, which is not installed.  Install the package &quot;trustedqsl&quot; (for example: sudo apt install trustedqsl), load your callsign certificate and define a station location in it, then upload again.</source>
        <translation>Für das Hochladen zu LoTW wird TQSL benötigt, das nicht installiert ist.  Installieren Sie das Paket „trustedqsl“ (zum Beispiel: sudo apt install trustedqsl), laden Sie Ihr Rufzeichenzertifikat und legen Sie darin einen Stationsort an, dann laden Sie erneut hoch.</translation>
    </message>
    <message>
        <source>all contacts were signed and uploaded</source>
        <translation>alle Verbindungen wurden signiert und hochgeladen</translation>
    </message>
    <message>
        <source>the upload was cancelled</source>
        <translation>das Hochladen wurde abgebrochen</translation>
    </message>
    <message>
        <source>LoTW rejected the upload</source>
        <translation>LoTW hat das Hochladen abgelehnt</translation>
    </message>
    <message>
        <source>the LoTW server gave an unexpected answer</source>
        <translation>der LoTW-Server gab eine unerwartete Antwort</translation>
    </message>
    <message>
        <source>TQSL reported an error</source>
        <translation>TQSL hat einen Fehler gemeldet</translation>
    </message>
    <message>
        <source>TQSL&apos;s signing library reported an error</source>
        <translation>die Signaturbibliothek von TQSL hat einen Fehler gemeldet</translation>
    </message>
    <message>
        <source>TQSL could not open the file of contacts</source>
        <translation>TQSL konnte die Datei mit den Verbindungen nicht öffnen</translation>
    </message>
    <message>
        <source>TQSL could not write its output file</source>
        <translation>TQSL konnte seine Ausgabedatei nicht schreiben</translation>
    </message>
    <message>
        <source>no contact was signed: all were already uploaded or outside the certificate&apos;s dates</source>
        <translation>keine Verbindung wurde signiert: Alle waren bereits hochgeladen oder liegen außerhalb der Gültigkeit des Zertifikats</translation>
    </message>
    <message>
        <source>some contacts were uploaded, others were skipped as already uploaded or outside the certificate&apos;s dates</source>
        <translation>einige Verbindungen wurden hochgeladen, andere übersprungen, weil sie bereits hochgeladen waren oder außerhalb der Gültigkeit des Zertifikats liegen</translation>
    </message>
    <message>
        <source>TQSL did not accept its command (is the station location defined in TQSL?)</source>
        <translation>TQSL hat seinen Befehl nicht angenommen (ist der Stationsort in TQSL angelegt?)</translation>
    </message>
    <message>
        <source>TQSL could not reach LoTW (no network, or LoTW is down)</source>
        <translation>TQSL konnte LoTW nicht erreichen (kein Netzwerk, oder LoTW ist nicht erreichbar)</translation>
    </message>
    <message>
        <source>TQSL ended with status %1</source>
        <translation>TQSL endete mit Status %1</translation>
    </message>
    <message>
        <source>Choose the TQSL station location to sign with before uploading.</source>
        <translation>Wählen Sie vor dem Hochladen den TQSL-Stationsort, mit dem signiert wird.</translation>
    </message>
    <message>
        <source>The file of contacts to upload &quot;%1&quot; is missing.</source>
        <translation>Die Datei mit den hochzuladenden Verbindungen „%1“ fehlt.</translation>
    </message>
    <message>
        <source>The upload was stopped.  No contact was marked sent.</source>
        <translation>Das Hochladen wurde gestoppt.  Keine Verbindung wurde als gesendet markiert.</translation>
    </message>
    <message>
        <source>TQSL stopped unexpectedly.  No contact was marked sent.</source>
        <translation>TQSL wurde unerwartet beendet.  Keine Verbindung wurde als gesendet markiert.</translation>
    </message>
    <message>
        <source>TQSL signed and uploaded the contacts to LoTW.</source>
        <translation>TQSL hat die Verbindungen signiert und zu LoTW hochgeladen.</translation>
    </message>
    <message>
        <source>The upload to LoTW did not succeed: %1 (TQSL status %2).  No contact was marked sent.</source>
        <translation>Das Hochladen zu LoTW ist nicht gelungen: %1 (TQSL-Status %2).  Keine Verbindung wurde als gesendet markiert.</translation>
    </message>
    <message>
        <source>

TQSL said:
</source>
        <translation>

TQSL meldete:
</translation>
    </message>
    <message>
        <source>TQSL could not be started (%1).</source>
        <translation>TQSL konnte nicht gestartet werden (%1).</translation>
    </message>
</context>
<context>
    <name>Ui</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>WorkedStatesMapWindow</name>
    <message>
        <source>Worked All States</source>
        <translation>Worked All States</translation>
    </message>
    <message>
        <source>Click on State letters to view logged contacts.</source>
        <translation>Klicken Sie auf die Buchstaben eines Bundesstaats, um die geloggten Verbindungen zu sehen.</translation>
    </message>
    <message>
        <source>&amp;Return</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>States count when</source>
        <translation>Bundesstaaten zählen, wenn</translation>
    </message>
    <message>
        <source>Worked</source>
        <translation>Gearbeitet</translation>
    </message>
    <message>
        <source>Confirmed by card</source>
        <translation>Bestätigt per Karte</translation>
    </message>
    <message>
        <source>Confirmed by LoTW</source>
        <translation>Bestätigt per LoTW</translation>
    </message>
    <message>
        <source>Confirmed by card or LoTW</source>
        <translation>Bestätigt per Karte oder LoTW</translation>
    </message>
    <message>
        <source>No US Contacts</source>
        <translation>Keine US-Verbindungen</translation>
    </message>
    <message>
        <source>Computing VO Verirudi</source>
        <translation>VO Verirudi wird berechnet</translation>
    </message>
    <message>
        <source>UnWorked</source>
        <translation>Nicht gearbeitet</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Bestätigt</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>Nicht bestätigt</translation>
    </message>
    <message>
        <source>Domestic Contacts</source>
        <translation>US-Verbindungen</translation>
    </message>
    <message>
        <source>Domestic Contacts List for </source>
        <translation>Liste der US-Verbindungen für </translation>
    </message>
    <message>
        <source>No Contacts Found For </source>
        <translation>Keine Verbindungen gefunden für </translation>
    </message>
</context>
<context>
    <name>dx::ClusterClient</name>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Connected to %1:%2, logging in</source>
        <translation>Verbunden mit %1:%2, Anmeldung läuft</translation>
    </message>
    <message>
        <source>Connection closed</source>
        <translation>Verbindung geschlossen</translation>
    </message>
    <message>
        <source>Connecting to %1:%2</source>
        <translation>Verbindung zu %1:%2 wird aufgebaut</translation>
    </message>
    <message>
        <source>%1; trying again in %2 s</source>
        <translation>%1; neuer Versuch in %2 s</translation>
    </message>
    <message>
        <source>Logged in to %1:%2 as %3</source>
        <translation>Angemeldet bei %1:%2 als %3</translation>
    </message>
</context>
<context>
    <name>dx::ConfirmationFields</name>
    <message>
        <source>Card sent</source>
        <translation>Karte gesendet</translation>
    </message>
    <message>
        <source>Card sent date</source>
        <translation>Sendedatum der Karte</translation>
    </message>
    <message>
        <source>Card: </source>
        <translation>Karte: </translation>
    </message>
    <message>
        <source> · LoTW: </source>
        <translation> · LoTW: </translation>
    </message>
    <message>
        <source> · eQSL: </source>
        <translation> · eQSL: </translation>
    </message>
    <message>
        <source>Confirmations: </source>
        <translation>Bestätigungen: </translation>
    </message>
</context>
<context>
    <name>dx::CountryGridModel</name>
    <message>
        <source>Prefix</source>
        <translation>Präfix</translation>
    </message>
    <message>
        <source>   Country Name</source>
        <translation>   Ländername</translation>
    </message>
    <message>
        <source>ITU</source>
        <translation>ITU</translation>
    </message>
    <message>
        <source>CQ</source>
        <translation>CQ</translation>
    </message>
    <message>
        <source>GMT</source>
        <translation>UTC-Abstand</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>ITU Prefixes</source>
        <translation>ITU-Präfixe</translation>
    </message>
</context>
<context>
    <name>dx::DxClusterWindow</name>
    <message>
        <source>DX Cluster</source>
        <translation>DX-Cluster</translation>
    </message>
    <message>
        <source>Cluster node host</source>
        <translation>Host des Cluster-Knotens</translation>
    </message>
    <message>
        <source>Cluster node port</source>
        <translation>Port des Cluster-Knotens</translation>
    </message>
    <message>
        <source>Command sent after login</source>
        <translation>Befehl nach der Anmeldung</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>&amp;Disconnect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Cluster status</source>
        <translation>Cluster-Status</translation>
    </message>
    <message>
        <source>&amp;Needed only</source>
        <translation>Nur &amp;gesuchte</translation>
    </message>
    <message>
        <source>Show needed spots only</source>
        <translation>Nur gesuchte Spots anzeigen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Rufzeichen</translation>
    </message>
    <message>
        <source>Entity</source>
        <translation>DXCC-Gebiet</translation>
    </message>
    <message>
        <source>Standing</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Spotter</source>
        <translation>Spotter</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Bemerkung</translation>
    </message>
    <message>
        <source>Spots</source>
        <translation>Spots</translation>
    </message>
    <message>
        <source>What the node said</source>
        <translation>Was der Knoten meldete</translation>
    </message>
    <message>
        <source>Cluster command</source>
        <translation>Cluster-Befehl</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>Send command</source>
        <translation>Befehl senden</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;After login:</source>
        <translation>&amp;Nach der Anmeldung:</translation>
    </message>
    <message>
        <source>Enter the host name of the cluster node.</source>
        <translation>Geben Sie den Hostnamen des Cluster-Knotens ein.</translation>
    </message>
    <message>
        <source>Enter your call sign in File &gt; Personalize first: the node asks for it.</source>
        <translation>Tragen Sie zuerst unter Datei &gt; Personalisieren Ihr Rufzeichen ein: Der Knoten fragt danach.</translation>
    </message>
    <message>
        <source>Not connected to a cluster node.</source>
        <translation>Nicht mit einem Cluster-Knoten verbunden.</translation>
    </message>
    <message>
        <source>Press New to start a contact, then double-click the spot.</source>
        <translation>Drücken Sie Neu, um eine Verbindung zu beginnen, und doppelklicken Sie dann auf den Spot.</translation>
    </message>
    <message>
        <source>Show spots on band</source>
        <translation>Spots auf Band zeigen</translation>
    </message>
    <message>
        <source>All bands</source>
        <translation>Alle Bänder</translation>
    </message>
    <message>
        <source>Show spots in mode</source>
        <translation>Spots in Betriebsart zeigen</translation>
    </message>
    <message>
        <source>All modes</source>
        <translation>Alle Betriebsarten</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Fonie</translation>
    </message>
    <message>
        <source>CW</source>
        <translation>CW</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Digital</translation>
    </message>
    <message>
        <source>&amp;Alerts</source>
        <translation>&amp;Hinweise</translation>
    </message>
    <message>
        <source>Desktop notice for needed spots and decodes</source>
        <translation>Desktop-Hinweis für benötigte Spots und Dekodierungen</translation>
    </message>
    <message>
        <source>WSJT-X status</source>
        <translation>WSJT-X-Status</translation>
    </message>
    <message>
        <source>%1: %2 MHz %3</source>
        <translation>%1: %2 MHz %3</translation>
    </message>
    <message>
        <source>WSJT-X: no status yet</source>
        <translation>WSJT-X: noch kein Status</translation>
    </message>
    <message>
        <source>WSJT-X: not listened to (File &gt; Rig Setup)</source>
        <translation>WSJT-X: nicht abgehört (Datei &gt; Funkgerät einrichten)</translation>
    </message>
    <message>
        <source>%1 %2 dB %3 Hz: %4</source>
        <translation>%1 %2 dB %3 Hz: %4</translation>
    </message>
    <message>
        <source>%1 decode</source>
        <translation>%1 Dekodierung</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>WSJT-X decode</source>
        <translation>WSJT-X-Dekodierung</translation>
    </message>
    <message>
        <source>The reply to %1 for %2 could not be sent.</source>
        <translation>Die Antwort an %1 für %2 konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>%1 asked to call %2</source>
        <translation>%1 sollte %2 anrufen</translation>
    </message>
    <message>
        <source>Not confirmed yet</source>
        <translation>Noch nicht bestätigt</translation>
    </message>
</context>
<context>
    <name>dx::DxccStandingsWindow</name>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Ph</source>
        <translation>Fon.</translation>
    </message>
</context>
<context>
    <name>dx::EntityPanel</name>
    <message>
        <source>Call sign information</source>
        <translation>Angaben zum Rufzeichen</translation>
    </message>
    <message>
        <source>Entity</source>
        <translation>DXCC-Gebiet</translation>
    </message>
    <message>
        <source>Continent</source>
        <translation>Kontinent</translation>
    </message>
    <message>
        <source>CQ / ITU</source>
        <translation>CQ / ITU</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>Short path</source>
        <translation>Kurzer Weg</translation>
    </message>
    <message>
        <source>Long path</source>
        <translation>Langer Weg</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Entfernung</translation>
    </message>
    <message>
        <source>Standing</source>
        <translation>Stand</translation>
    </message>
    <message>
        <source>Logged</source>
        <translation>Geloggt</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>1 contact</source>
        <translation>1 Verbindung</translation>
    </message>
    <message>
        <source>%1 contacts</source>
        <translation>%1 Verbindungen</translation>
    </message>
    <message>
        <source>no home locator</source>
        <translation>kein eigener Locator</translation>
    </message>
    <message>
        <source> (any direction)</source>
        <translation> (jede Richtung)</translation>
    </message>
</context>
<context>
    <name>dx::EquipmentSummary</name>
    <message>
        <source>Equipment saved with the contact</source>
        <translation>Mit der Verbindung gespeicherte Ausrüstung</translation>
    </message>
    <message>
        <source>No equipment</source>
        <translation>Keine Ausrüstung</translation>
    </message>
</context>
<context>
    <name>dx::HamlibRig</name>
    <message>
        <source>Rig not answering (%1), trying again ...</source>
        <translation>Funkgerät antwortet nicht (%1), neuer Versuch ...</translation>
    </message>
</context>
<context>
    <name>dx::HamlibWorker</name>
    <message>
        <source>Hamlib knows no rig model %1</source>
        <translation>Hamlib kennt kein Funkgerätemodell %1</translation>
    </message>
</context>
<context>
    <name>dx::LotwSettingsDialog</name>
    <message>
        <source>LoTW Settings</source>
        <translation>LoTW-Einstellungen</translation>
    </message>
    <message>
        <source>LoTW &amp;user name:</source>
        <translation>LoTW-&amp;Benutzername:</translation>
    </message>
    <message>
        <source>The user name of your LoTW account</source>
        <translation>Der Benutzername Ihres LoTW-Kontos</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Kept in the desktop&apos;s keyring, never in dx.ini; leave empty to keep the one stored</source>
        <translation>Im Schlüsselbund der Arbeitsumgebung hinterlegt, nie in dx.ini; leer lassen, um das gespeicherte zu behalten</translation>
    </message>
    <message>
        <source>stored in the keyring</source>
        <translation>im Schlüsselbund hinterlegt</translation>
    </message>
    <message>
        <source>&amp;Own call:</source>
        <translation>&amp;Eigenes Rufzeichen:</translation>
    </message>
    <message>
        <source>The call whose confirmations are downloaded; empty for every call of the account</source>
        <translation>Das Rufzeichen, dessen Bestätigungen geladen werden; leer für alle Rufzeichen des Kontos</translation>
    </message>
    <message>
        <source>TQSL &amp;station location:</source>
        <translation>TQSL-&amp;Stationsort:</translation>
    </message>
    <message>
        <source>The station location in TQSL used to sign the upload</source>
        <translation>Der Stationsort in TQSL, mit dem das Hochladen signiert wird</translation>
    </message>
    <message>
        <source>&amp;Certificate call:</source>
        <translation>&amp;Zertifikatsrufzeichen:</translation>
    </message>
    <message>
        <source>The call of TQSL&apos;s certificate; empty for the station location&apos;s own</source>
        <translation>Das Rufzeichen des TQSL-Zertifikats; leer für das des Stationsorts</translation>
    </message>
    <message>
        <source>&amp;TQSL program:</source>
        <translation>&amp;TQSL-Programm:</translation>
    </message>
    <message>
        <source>The tqsl program; empty for tqsl on the search path</source>
        <translation>Das Programm tqsl; leer für tqsl im Suchpfad</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>dx::RadioServices</name>
    <message>
        <source>Rig not answering: type the frequency.</source>
        <translation>Funkgerät antwortet nicht: Geben Sie die Frequenz ein.</translation>
    </message>
    <message>
        <source>No frequency from the rig: type the frequency.</source>
        <translation>Keine Frequenz vom Funkgerät: Geben Sie die Frequenz ein.</translation>
    </message>
    <message>
        <source>WSJT-X message unreadable, dropped (%1 so far).</source>
        <translation>WSJT-X-Nachricht unlesbar, verworfen (bisher %1).</translation>
    </message>
    <message>
        <source>Rig connected.</source>
        <translation>Funkgerät verbunden.</translation>
    </message>
    <message>
        <source>WSJT-X contacts cannot be received on %1 port %2: %3.</source>
        <translation>WSJT-X-Verbindungen können nicht auf %1 Port %2 empfangen werden: %3.</translation>
    </message>
    <message>
        <source>Rig: connecting ...</source>
        <translation>Funkgerät: Verbindung wird aufgebaut ...</translation>
    </message>
    <message>
        <source>Rig: not answering (%1)</source>
        <translation>Funkgerät: antwortet nicht (%1)</translation>
    </message>
    <message>
        <source>Rig: no frequency read</source>
        <translation>Funkgerät: keine Frequenz gelesen</translation>
    </message>
    <message>
        <source>Rig: </source>
        <translation>Funkgerät: </translation>
    </message>
    <message>
        <source>The rig setup could not be written to %1.</source>
        <translation>Die Einstellungen des Funkgeräts konnten nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>(no call sign)</source>
        <translation>(kein Rufzeichen)</translation>
    </message>
    <message>
        <source>%1 contact %2 waits: the log is busy.</source>
        <translation>%1-Verbindung %2 wartet: Das Logbuch ist belegt.</translation>
    </message>
    <message>
        <source>%1 contact %2 not logged: %3</source>
        <translation>%1-Verbindung %2 nicht geloggt: %3</translation>
    </message>
    <message>
        <source>%1 contact %2 logged.</source>
        <translation>%1-Verbindung %2 geloggt.</translation>
    </message>
    <message>
        <source>%1 contact %2 already in the log.</source>
        <translation>%1-Verbindung %2 ist bereits im Logbuch.</translation>
    </message>
    <message>
        <source>no contact in the message</source>
        <translation>keine Verbindung in der Nachricht</translation>
    </message>
    <message>
        <source>%1 contact %2 not logged: %3.</source>
        <translation>%1-Verbindung %2 nicht geloggt: %3.</translation>
    </message>
</context>
<context>
    <name>dx::USMapView</name>
    <message>
        <source>Map of the United States</source>
        <translation>Karte der Vereinigten Staaten</translation>
    </message>
    <message>
        <source>Worked colour</source>
        <translation>Farbe für gearbeitet</translation>
    </message>
    <message>
        <source>UnWorked colour</source>
        <translation>Farbe für nicht gearbeitet</translation>
    </message>
    <message>
        <source>Worked</source>
        <translation>Gearbeitet</translation>
    </message>
    <message>
        <source>UnWorked</source>
        <translation>Nicht gearbeitet</translation>
    </message>
    <message>
        <source>Worked total</source>
        <translation>Summe gearbeitet</translation>
    </message>
    <message>
        <source>UnWorked total</source>
        <translation>Summe nicht gearbeitet</translation>
    </message>
    <message>
        <source> colour</source>
        <translation>: Farbe</translation>
    </message>
    <message>
        <source> total</source>
        <translation>: Summe</translation>
    </message>
</context>
<context>
    <name>dx::UtcTimeBox</name>
    <message>
        <source>UTC time</source>
        <translation>UTC-Zeit</translation>
    </message>
    <message>
        <source>UTC time of the repeated hour</source>
        <translation>UTC-Zeit der doppelten Stunde</translation>
    </message>
    <message>
        <source>The clocks went back this night: this local time came twice. Pick the UTC time of the contact.</source>
        <translation>In dieser Nacht wurden die Uhren zurückgestellt: Diese Ortszeit gab es zweimal. Wählen Sie die UTC-Zeit der Verbindung.</translation>
    </message>
    <message>
        <source>Local time</source>
        <translation>Ortszeit</translation>
    </message>
    <message>
        <source>no such time</source>
        <translation>diese Zeit gibt es nicht</translation>
    </message>
</context>
<context>
    <name>dx::WsjtxListener</name>
    <message>
        <source>no address to listen on</source>
        <translation>keine Adresse zum Empfangen</translation>
    </message>
</context>
</TS>
