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
