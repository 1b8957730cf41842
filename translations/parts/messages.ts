<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CommandLine</name>
    <message>
        <source>Nach --config fehlt der Name der Einstellungsdatei.</source>
        <translation>--config needs the name of a settings file.</translation>
    </message>
    <message>
        <source>Nach --record fehlt der Name der Aufnahmedatei.</source>
        <translation>--record needs the name of a recording file.</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“.</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>Unbekanntes Argument „%1“.</source>
        <translation>Unknown argument “%1”.</translation>
    </message>
    <message>
        <source>Der Dienst hat kein Fenster und nimmt keine Optionen des Fenstersystems.</source>
        <translation>The service has no window and takes no window system options.</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei %1 gibt es nicht.</source>
        <translation>The settings file %1 does not exist.</translation>
    </message>
    <message>
        <source>Aufruf: wolkenbote [--service] [--config DATEI] [--record DATEI]
Liest eine Wetterstation WM918/WX200 an der seriellen Schnittstelle, zeigt ihre Werte
und schreibt die Dateien für WinGT, das Wetterlog und APRS.

  --service        ohne Fenster als Dienst laufen (etwa unter systemd): jede Meldung
                   wird eine Zeile auf der Standardfehlerausgabe, und die Verbindung
                   zur Station wird beim Start immer aktiviert
  --config DATEI   diese Einstellungsdatei statt wolke.ini nehmen
  --record DATEI   alles, was von der Station kommt, roh an DATEI anhängen
                   (wx200-sim --replay DATEI spielt es wieder ab)
  --version        die Version zeigen
  --help           diesen Text zeigen

Als Dienst: SIGTERM oder SIGINT speichert die Einstellungen und beendet das Programm,
SIGHUP liest die Einstellungsdatei neu.
Rückgabewert: 0 alles gut, 1 Einstellungen nicht gespeichert oder das Programm läuft
schon mit dieser Einstellungsdatei, 2 falscher Aufruf.
</source>
        <translation>Usage: wolkenbote [--service] [--config FILE] [--record FILE]
Reads a WM918/WX200 weather station on the serial port, shows its values
and writes the files for WinGT, the weather log and APRS.

  --service        run without a window as a service (e.g. under systemd): every
                   message becomes a line on standard error, and the connection
                   to the station is always activated at start
  --config FILE    use this settings file instead of wolke.ini
  --record FILE    append everything the station sends, raw, to FILE
                   (wx200-sim --replay FILE plays it back)
  --version        show the version
  --help           show this text

As a service: SIGTERM or SIGINT saves the settings and ends the program,
SIGHUP reads the settings file again.
Exit status: 0 all went well, 1 settings not saved or the program is already
running with this settings file, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Aufruf: wolkenbote --help</source>
        <translation>Usage: wolkenbote --help</translation>
    </message>
</context>
<context>
    <name>FilePictureLoader</name>
    <message>
        <source>Datei nicht gefunden: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <source>Datei kann nicht gelesen werden: %1</source>
        <translation>Cannot read file: %1</translation>
    </message>
</context>
<context>
    <name>FontColourDialog</name>
    <message>
        <source>Schwarz</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Kastanienbraun</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Olivgrün</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Marineblau</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Violett</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Blaugrün</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Grau</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Silber</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Hellgrün</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Türkis</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Weiß</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Benutzerdefiniert</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Weitere Farben...</source>
        <translation>More colors...</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>&amp;Farbe:</source>
        <translation>&amp;Color:</translation>
    </message>
</context>
<context>
    <name>JournalPrompter</name>
    <message>
        <source> (ohne Antwort: Abbrechen)</source>
        <translation> (no answer: Cancel)</translation>
    </message>
    <message>
        <source> (seit der letzten Meldung %1-mal wiederholt)</source>
        <translation> (repeated %1 times since the last report)</translation>
    </message>
</context>
<context>
    <name>LogColumn</name>
    <message>
        <source>Feuchte aussen</source>
        <translation>Outdoor humidity</translation>
    </message>
    <message>
        <source>Feuchte innen</source>
        <translation>Indoor humidity</translation>
    </message>
    <message>
        <source>Temp. innen</source>
        <translation>Indoor temp.</translation>
    </message>
    <message>
        <source>Temp. aussen</source>
        <translation>Outdoor temp.</translation>
    </message>
    <message>
        <source>Taupunkt innen</source>
        <translation>Indoor dew point</translation>
    </message>
    <message>
        <source>Taupunkt aussen</source>
        <translation>Outdoor dew point</translation>
    </message>
    <message>
        <source>Luftdruck lokal</source>
        <translation>Barometer (station)</translation>
    </message>
    <message>
        <source>Luftdruck NN</source>
        <translation>Barometer (sea level)</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Rain rate</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Windrichtung</source>
        <translation>Wind direction</translation>
    </message>
    <message>
        <source>Windchill</source>
        <translation>Wind chill</translation>
    </message>
</context>
<context>
    <name>MessageBoxPrompter</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MosquittoClient</name>
    <message>
        <source>Protokollversion nicht angenommen</source>
        <translation>Protocol version not accepted</translation>
    </message>
    <message>
        <source>Client-ID abgelehnt</source>
        <translation>Client ID rejected</translation>
    </message>
    <message>
        <source>Server nicht verfügbar</source>
        <translation>Server unavailable</translation>
    </message>
    <message>
        <source>Benutzername oder Passwort falsch</source>
        <translation>Wrong user name or password</translation>
    </message>
    <message>
        <source>nicht berechtigt (Benutzer oder Passwort abgelehnt)</source>
        <translation>not authorized (user or password rejected)</translation>
    </message>
    <message>
        <source>Verbindung abgelehnt</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>Ungültiges Thema &quot;%1&quot;</source>
        <translation>Invalid topic &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Zertifikat und Schlüssel gehören zusammen: beide oder keins angeben</source>
        <translation>Certificate and key go together: give both or neither</translation>
    </message>
    <message>
        <source>CA-Datei, Zertifikat oder Schlüssel nicht lesbar</source>
        <translation>CA file, certificate or key not readable</translation>
    </message>
    <message>
        <source>Servername nicht gefunden</source>
        <translation>Server name not found</translation>
    </message>
    <message>
        <source>Verbindung vom Server getrennt</source>
        <translation>Connection closed by the server</translation>
    </message>
    <message>
        <source>Der MQTT-Client kann nicht angelegt werden (Client-ID &quot;%1&quot;)</source>
        <translation>Cannot create the MQTT client (client ID &quot;%1&quot;)</translation>
    </message>
</context>
<context>
    <name>MqttPassword</name>
    <message>
        <source>Die Passwortdatei %1 kann nicht gelesen werden: %2</source>
        <translation>Cannot read the password file %1: %2</translation>
    </message>
    <message>
        <source>Die Passwortdatei %1 ist auch für andere lesbar; bitte mit &quot;chmod 600 %1&quot; auf den Besitzer beschränken.</source>
        <translation>The password file %1 is readable by others too; please restrict it to its owner with &quot;chmod 600 %1&quot;.</translation>
    </message>
    <message>
        <source>Die Passwortdatei %1 kann nicht gelöscht werden: %2</source>
        <translation>Cannot delete the password file %1: %2</translation>
    </message>
    <message>
        <source>Die Passwortdatei %1 kann nicht geschrieben werden: %2</source>
        <translation>Cannot write the password file %1: %2</translation>
    </message>
</context>
<context>
    <name>MqttPublisher</name>
    <message>
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <source>MQTT ist in diesem Programm nicht verfügbar.</source>
        <translation>MQTT is not available in this program.</translation>
    </message>
    <message>
        <source>Aus: kein Server angegeben.</source>
        <translation>Off: no server given.</translation>
    </message>
    <message>
        <source>Aus.</source>
        <translation>Off.</translation>
    </message>
    <message>
        <source>Verbunden mit %1.</source>
        <translation>Connected to %1.</translation>
    </message>
    <message>
        <source>Keine Verbindung zu %1: %2</source>
        <translation>No connection to %1: %2</translation>
    </message>
    <message>
        <source>Verbindet mit %1 ...</source>
        <translation>Connecting to %1 ...</translation>
    </message>
    <message>
        <source>Wieder mit dem MQTT-Server %1 verbunden.</source>
        <translation>Connected to the MQTT server %1 again.</translation>
    </message>
    <message>
        <source>Keine Verbindung zum MQTT-Server %1: %2
Es wird im Hintergrund weiter versucht (nach 1 s, 2 s, 4 s ... höchstens jede Minute); die Station wird weiter gelesen.</source>
        <translation>No connection to the MQTT server %1: %2
Retrying in the background (after 1 s, 2 s, 4 s ... at most every minute); the station is still being read.</translation>
    </message>
</context>
<context>
    <name>PanelDialogs</name>
    <message>
        <source>Farbe</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>RawRecorder</name>
    <message>
        <source>Die Aufnahme nach %1 kann nicht geschrieben werden.</source>
        <translation>Cannot write the recording to %1.</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>Recording</translation>
    </message>
</context>
<context>
    <name>ReportWriter</name>
    <message>
        <source>Fehler beim Löschen der (veralteten) Read-Datei.</source>
        <translation>Error deleting the (outdated) read file.</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Fehler beim Erstellen der Read-Datei</source>
        <translation>Error creating the read file</translation>
    </message>
    <message>
        <source>Fehler beim  Erstellen der Datei für Profil %1</source>
        <translation>Error creating the file for profile %1</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Fehler beim Einfügen von Daten in die Datei für Profil %1</source>
        <translation>Error writing data to the file for profile %1</translation>
    </message>
    <message>
        <source>Fehler beim erstellen oder beim Anhängen von Daten des Wetterlogs</source>
        <translation>Error creating or appending to the weather log</translation>
    </message>
    <message>
        <source>Wetterlog</source>
        <translation>Weather log</translation>
    </message>
    <message>
        <source>Fehler beim Erstellen der APRS-Datei</source>
        <translation>Error creating the APRS file</translation>
    </message>
    <message>
        <source>APRS</source>
        <translation>APRS</translation>
    </message>
</context>
<context>
    <name>SerialPortNames</name>
    <message>
        <source>%1, Seriennr. %2</source>
        <translation>%1, serial no. %2</translation>
    </message>
    <message>
        <source>%1 (empfohlen)</source>
        <translation>%1 (recommended)</translation>
    </message>
</context>
<context>
    <name>ServiceProgram</name>
    <message>
        <source>Einstellungen aus %1 neu gelesen.</source>
        <translation>Settings reread from %1.</translation>
    </message>
    <message>
        <source>Wolkenbote %1 läuft als Dienst, Einstellungen aus %2.</source>
        <translation>Wolkenbote %1 running as a service, settings from %2.</translation>
    </message>
    <message>
        <source>Verbindung zur Station an %1 aktiviert (als Dienst immer, gleich was ActiveAtStratup sagt); der Port wird wieder versucht, bis er da ist.</source>
        <translation>Connection to the station on %1 activated (always as a service, whatever ActiveAtStratup says); the port is tried again until it is there.</translation>
    </message>
    <message>
        <source>Verbindung zur Station an %1 aktiviert (als Dienst immer, gleich was ActiveAtStratup sagt).</source>
        <translation>Connection to the station on %1 activated (always as a service, whatever ActiveAtStratup says).</translation>
    </message>
    <message>
        <source>Beendet; %1 Gruppen gelesen, %2 verworfen.</source>
        <translation>Stopped; %1 groups read, %2 discarded.</translation>
    </message>
</context>
<context>
    <name>ServiceWatch</name>
    <message>
        <source>Letzte Gruppe %1</source>
        <translation>Last group %1</translation>
    </message>
    <message>
        <source>Noch keine Gruppe</source>
        <translation>No group yet</translation>
    </message>
    <message>
        <source>, %1 Gruppen gelesen, %2 verworfen</source>
        <translation>, %1 groups read, %2 discarded</translation>
    </message>
    <message>
        <source>, Verbindung aus</source>
        <translation>, connection off</translation>
    </message>
    <message>
        <source>, wartet auf den COM-Port</source>
        <translation>, waiting for the COM port</translation>
    </message>
    <message>
        <source>, keine Daten</source>
        <translation>, no data</translation>
    </message>
    <message>
        <source>, letzter Fehler: %1</source>
        <translation>, last error: %1</translation>
    </message>
</context>
<context>
    <name>SettingsLock</name>
    <message>
        <source>Wolkenbote läuft schon mit der Einstellungsdatei %1 (Prozess %2). Ein zweites Programm mit denselben Einstellungen startet nicht.</source>
        <translation>Wolkenbote is already running with the settings file %1 (process %2). A second program with the same settings does not start.</translation>
    </message>
    <message>
        <source>Die Sperrdatei %1 kann nicht angelegt werden; ein zweites Programm mit denselben Einstellungen würde nicht bemerkt.</source>
        <translation>Cannot create the lock file %1; a second program with the same settings would go unnoticed.</translation>
    </message>
</context>
<context>
    <name>StationCore</name>
    <message>
        <source>nach %1 kann nicht geschrieben werden</source>
        <translation>cannot write to %1</translation>
    </message>
    <message>
        <source>Wolkenbote</source>
        <translation>Wolkenbote</translation>
    </message>
    <message>
        <source>%1 kann nicht gelesen werden; die Einstellungen bleiben, wie sie sind.</source>
        <translation>Cannot read %1; the settings stay as they are.</translation>
    </message>
    <message>
        <source>Die englischen Texte (wolkenbote_en.qm) wurden nicht gefunden; es bleibt bei Deutsch.</source>
        <translation>The English texts (wolkenbote_en.qm) were not found; staying with German.</translation>
    </message>
</context>
<context>
    <name>StationLink</name>
    <message>
        <source>%1 kann nich geöffnet werden.</source>
        <translation>Cannot open %1.</translation>
    </message>
    <message>
        <source>Comport belegt</source>
        <translation>COM port busy</translation>
    </message>
    <message>
        <source>%1 ist wieder da (%2), die Verbindung war %3 unterbrochen.</source>
        <translation>%1 is back (%2); the connection was down for %3.</translation>
    </message>
    <message>
        <source>Comport</source>
        <translation>COM port</translation>
    </message>
    <message>
        <source>Seit %1 keine Daten von der Station an %2.</source>
        <translation>No data from the station on %2 since %1.</translation>
    </message>
    <message>
        <source>Keine Daten</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>Wolkenbote %1 - wartet auf COM-Port %2</source>
        <translation>Wolkenbote %1 - waiting for COM port %2</translation>
    </message>
    <message>
        <source>Wolkenbote %1 - keine Daten seit %2</source>
        <translation>Wolkenbote %1 - no data since %2</translation>
    </message>
    <message>
        <source>Wolkenbote %1 - Next Import in %2 minutes.</source>
        <translation>Wolkenbote %1 - Next import in %2 minutes.</translation>
    </message>
    <message>
        <source>Wolkenbote %1 - Inactive</source>
        <translation>Wolkenbote %1 - Inactive</translation>
    </message>
</context>
<context>
    <name>WindowProgram</name>
    <message>
        <source>Wolkenbote</source>
        <translation>Wolkenbote</translation>
    </message>
</context>
</TS>
