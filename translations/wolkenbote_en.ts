<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>DisplaySettingsDialog</name>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Sprache:</source>
        <translation>Language:</translation>
    </message>
    <message>
        <source>wie der Desktop</source>
        <translation>like the desktop</translation>
    </message>
    <message>
        <source>Temperatur:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>Luftdruck:</source>
        <translation>Pressure:</translation>
    </message>
    <message>
        <source>Wind:</source>
        <translation>Wind:</translation>
    </message>
    <message>
        <source>Regen:</source>
        <translation>Rain:</translation>
    </message>
    <message>
        <source>Nur die Anzeige folgt; die Dateien behalten ihre Einheiten.</source>
        <translation>Only the screen follows; the files keep their units.</translation>
    </message>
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
    <name>DisplayTexts</name>
    <message>
        <source>Alarm: n/a</source>
        <translation>Alarm: n/a</translation>
    </message>
    <message>
        <source>Alarm bei </source>
        <translation>Alarm at </translation>
    </message>
    <message>
        <source>Alarm um </source>
        <translation>Alarm at </translation>
    </message>
    <message>
        <source>Aktuell </source>
        <translation>Current </translation>
    </message>
    <message>
        <source>Hi </source>
        <translation>Hi </translation>
    </message>
    <message>
        <source>Lo </source>
        <translation>Lo </translation>
    </message>
    <message>
        <source>Local: </source>
        <translation>Station: </translation>
    </message>
    <message>
        <source>Sealevel: </source>
        <translation>Sea level: </translation>
    </message>
    <message>
        <source>Vorhersage: </source>
        <translation>Forecast: </translation>
    </message>
    <message>
        <source>Rate: </source>
        <translation>Rate: </translation>
    </message>
    <message>
        <source>Gestern: </source>
        <translation>Yesterday: </translation>
    </message>
    <message>
        <source>Total: </source>
        <translation>Total: </translation>
    </message>
    <message>
        <source>Aktuell: </source>
        <translation>Current: </translation>
    </message>
    <message>
        <source>Durchschnitt: </source>
        <translation>Average: </translation>
    </message>
    <message>
        <source>Böe: </source>
        <translation>Gust: </translation>
    </message>
    <message>
        <source>Max seit 5min: </source>
        <translation>Max last 5 min: </translation>
    </message>
    <message>
        <source>Lo: </source>
        <translation>Lo: </translation>
    </message>
</context>
<context>
    <name>MinuteBox</name>
    <message>
        <source>Bitte eine Zahl ab 0 eingeben.</source>
        <translation>Please enter a number of 0 or more.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>JETZT Import erstellen!</source>
        <translation>Create import NOW!</translation>
    </message>
    <message>
        <source>JETZT Read erstellen!</source>
        <translation>Create read NOW!</translation>
    </message>
    <message>
        <source>JETZT Log updaten!</source>
        <translation>Update log NOW!</translation>
    </message>
    <message>
        <source>JETZT APRS erstellen!</source>
        <translation>Create APRS NOW!</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>APRS...</source>
        <translation>APRS...</translation>
    </message>
    <message>
        <source>Allgemein...</source>
        <translation>General...</translation>
    </message>
    <message>
        <source>WinGT...</source>
        <translation>WinGT...</translation>
    </message>
    <message>
        <source>Wetterlog...</source>
        <translation>Weather log...</translation>
    </message>
    <message>
        <source>Profile...</source>
        <translation>Profiles...</translation>
    </message>
    <message>
        <source>COM-Port...</source>
        <translation>COM port...</translation>
    </message>
    <message>
        <source>MQTT...</source>
        <translation>MQTT...</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Windrose</source>
        <translation>Wind rose</translation>
    </message>
    <message>
        <source>Verlauf...</source>
        <translation>History...</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Aktuell</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Hi</source>
        <translation>Hi</translation>
    </message>
    <message>
        <source>ZeitHi</source>
        <translation>Time Hi</translation>
    </message>
    <message>
        <source>Lo</source>
        <translation>Lo</translation>
    </message>
    <message>
        <source>ZeitLo</source>
        <translation>Time Lo</translation>
    </message>
    <message>
        <source>Alarm Hi</source>
        <translation>Alarm Hi</translation>
    </message>
    <message>
        <source>Alarm Lo</source>
        <translation>Alarm Lo</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Sealevel</source>
        <translation>Sea level</translation>
    </message>
    <message>
        <source>Trend</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>Vorhersage</source>
        <translation>Forecast</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Gestern</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>seit</source>
        <translation>since</translation>
    </message>
    <message>
        <source>Durchschnitt</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Böe</source>
        <translation>Gust</translation>
    </message>
    <message>
        <source>Maximum seitt 5min</source>
        <translation>Max last 5 min</translation>
    </message>
    <message>
        <source>ZeitBöe</source>
        <translation>Gust time</translation>
    </message>
    <message>
        <source>Luftfeuchtigkeit aussen</source>
        <translation>Outdoor humidity</translation>
    </message>
    <message>
        <source>Luftfeuchtigkeit innen</source>
        <translation>Indoor humidity</translation>
    </message>
    <message>
        <source>Barometer</source>
        <translation>Barometer</translation>
    </message>
    <message>
        <source>Temperatur aussen</source>
        <translation>Outdoor temperature</translation>
    </message>
    <message>
        <source>Temperatur innen</source>
        <translation>Indoor temperature</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>Taupunkt aussen</source>
        <translation>Outdoor dew point</translation>
    </message>
    <message>
        <source>Taupunkt innen</source>
        <translation>Indoor dew point</translation>
    </message>
    <message>
        <source>Windchill</source>
        <translation>Wind chill</translation>
    </message>
    <message>
        <source>Winde</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>Zeichen...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Farbe...</source>
        <translation>Color...</translation>
    </message>
    <message>
        <source>Trend: </source>
        <translation>Trend: </translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>Cannot open file %1</translation>
    </message>
</context>
<context>
    <name>TWindrose</name>
    <message>
        <source>Nord</source>
        <translation>North</translation>
    </message>
    <message>
        <source>NNO</source>
        <translation>NNE</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>NE</translation>
    </message>
    <message>
        <source>ONO</source>
        <translation>ENE</translation>
    </message>
    <message>
        <source>Ost</source>
        <translation>East</translation>
    </message>
    <message>
        <source>OSO</source>
        <translation>ESE</translation>
    </message>
    <message>
        <source>SO</source>
        <translation>SE</translation>
    </message>
    <message>
        <source>SSO</source>
        <translation>SSE</translation>
    </message>
    <message>
        <source>Süd</source>
        <translation>South</translation>
    </message>
    <message>
        <source>SSW</source>
        <translation>SSW</translation>
    </message>
    <message>
        <source>SW</source>
        <translation>SW</translation>
    </message>
    <message>
        <source>WSW</source>
        <translation>WSW</translation>
    </message>
    <message>
        <source>West</source>
        <translation>West</translation>
    </message>
    <message>
        <source>WNW</source>
        <translation>WNW</translation>
    </message>
    <message>
        <source>NW</source>
        <translation>NW</translation>
    </message>
    <message>
        <source>NNW</source>
        <translation>NNW</translation>
    </message>
    <message>
        <source>Windrose</source>
        <translation>Wind rose</translation>
    </message>
</context>
<context>
    <name>Talarmfrm</name>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Wecker</source>
        <translation>Alarm clock</translation>
    </message>
    <message>
        <source>Luftfeuchte aussen</source>
        <translation>Outdoor humidity</translation>
    </message>
    <message>
        <source> Max</source>
        <translation> Max</translation>
    </message>
    <message>
        <source> Min</source>
        <translation> Min</translation>
    </message>
    <message>
        <source>Luftfeuchte innen</source>
        <translation>Indoor humidity</translation>
    </message>
    <message>
        <source>Temperatur aussen</source>
        <translation>Outdoor temp.</translation>
    </message>
    <message>
        <source>Temperatur innen</source>
        <translation>Indoor temp.</translation>
    </message>
    <message>
        <source>Taupunkt aussen</source>
        <translation>Outdoor dew point</translation>
    </message>
    <message>
        <source>Taupnkt innen</source>
        <translation>Indoor dew point</translation>
    </message>
    <message>
        <source>Windchill</source>
        <translation>Wind chill</translation>
    </message>
    <message>
        <source>Luftdruck</source>
        <translation>Barometer</translation>
    </message>
    <message>
        <source>Windgeschwindigkeit</source>
        <translation>Wind speed</translation>
    </message>
    <message>
        <source>Regenrate</source>
        <translation>Rain rate</translation>
    </message>
    <message>
        <source>Alarme</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>WeatherWords</name>
    <message>
        <source>steigend</source>
        <translation>rising</translation>
    </message>
    <message>
        <source>gleichbleibend</source>
        <translation>steady</translation>
    </message>
    <message>
        <source>fallend</source>
        <translation>falling</translation>
    </message>
    <message>
        <source>sonnig</source>
        <translation>sunny</translation>
    </message>
    <message>
        <source>bewölkt</source>
        <translation>partly cloudy</translation>
    </message>
    <message>
        <source>bedeckt</source>
        <translation>cloudy</translation>
    </message>
    <message>
        <source>regnerisch</source>
        <translation>rainy</translation>
    </message>
</context>
</TS>
