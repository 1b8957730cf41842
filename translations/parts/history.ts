<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>HistoryRange</name>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Woche</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Ausschnitt</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>%1: %2 bis %3</source>
        <translation>%1: %2 to %3</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Temperatur</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Luftfeuchtigkeit</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>Luftdruck</source>
        <translation>Barometer</translation>
    </message>
    <message>
        <source>Regen</source>
        <translation>Rain</translation>
    </message>
    <message>
        <source>Wind</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>%1 kann nicht geschrieben werden</source>
        <translation>Cannot write %1</translation>
    </message>
    <message>
        <source>Verlauf</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Als Bild speichern</source>
        <translation>Save as Picture</translation>
    </message>
    <message>
        <source>Verlauf.png</source>
        <translation>History.png</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>Als CSV speichern</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>Verlauf.csv</source>
        <translation>History.csv</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Statistik.csv</source>
        <translation>Statistics.csv</translation>
    </message>
    <message>
        <source>Monatsübersicht speichern</source>
        <translation>Save Monthly Summary</translation>
    </message>
    <message>
        <source>Monatsübersicht.txt</source>
        <translation>Monthly summary.txt</translation>
    </message>
    <message>
        <source>Textdateien (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Jahresübersicht speichern</source>
        <translation>Save Yearly Summary</translation>
    </message>
    <message>
        <source>Jahresübersicht.txt</source>
        <translation>Yearly summary.txt</translation>
    </message>
    <message>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Woche</source>
        <translation>Week</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Alles</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Als Bild speichern...</source>
        <translation>Save as Picture...</translation>
    </message>
    <message>
        <source>Als CSV speichern...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Anzeigen...</source>
        <translation>Show...</translation>
    </message>
    <message>
        <source>Die nicht lesbaren Zeilen mit Datei und Zeilennummer</source>
        <translation>The unreadable lines with file and line number</translation>
    </message>
    <message>
        <source>Wetterlog wird gelesen: %p %</source>
        <translation>Reading the weather log: %p%</translation>
    </message>
    <message>
        <source>Diagramme</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Wetterlog wird gelesen...</source>
        <translation>Reading the weather log...</translation>
    </message>
    <message>
        <source>Böen (%1)</source>
        <translation>Gusts (%1)</translation>
    </message>
    <message>
        <source>Regen je Stunde (%1)</source>
        <translation>Rain per hour (%1)</translation>
    </message>
    <message>
        <source>Regen je Tag (%1)</source>
        <translation>Rain per day (%1)</translation>
    </message>
    <message>
        <source>Tageswerte</source>
        <translation>Daily values</translation>
    </message>
    <message>
        <source>Monatswerte</source>
        <translation>Monthly values</translation>
    </message>
    <message>
        <source>Keine Zeilen im Wetterlog unter %1</source>
        <translation>No lines in the weather log in %1</translation>
    </message>
    <message>
        <source>%1 Zeilen von %2 bis %3</source>
        <translation>%1 lines from %2 to %3</translation>
    </message>
    <message>
        <source>, 1 Zeile nicht lesbar</source>
        <translation>, 1 line unreadable</translation>
    </message>
    <message>
        <source>, %1 Zeilen nicht lesbar</source>
        <translation>, %1 lines unreadable</translation>
    </message>
    <message>
        <source>Trend %1</source>
        <translation>Trend %1</translation>
    </message>
    <message>
        <source>Vorhersage %1</source>
        <translation>Forecast %1</translation>
    </message>
    <message>
        <source>%1, Zeile %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Nicht lesbare Zeilen</source>
        <translation>Unreadable Lines</translation>
    </message>
    <message>
        <source>Diese Zeilen des Wetterlogs sind keine Datenzeilen:</source>
        <translation>These lines of the weather log are not data lines:</translation>
    </message>
</context>
<context>
    <name>LogDisplay</name>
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
<context>
    <name>LogStatistics</name>
    <message>
        <source>N</source>
        <translation>N</translation>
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
        <source>O</source>
        <translation>E</translation>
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
        <source>S</source>
        <translation>S</translation>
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
        <source>W</source>
        <translation>W</translation>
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
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Temp. min (%1)</source>
        <translation>Temp. min (%1)</translation>
    </message>
    <message>
        <source>um</source>
        <translation>at</translation>
    </message>
    <message>
        <source>Temp. max (%1)</source>
        <translation>Temp. max (%1)</translation>
    </message>
    <message>
        <source>Temp. Mittel (%1)</source>
        <translation>Temp. mean (%1)</translation>
    </message>
    <message>
        <source>Feuchte min (%)</source>
        <translation>Humidity min (%)</translation>
    </message>
    <message>
        <source>Feuchte max (%)</source>
        <translation>Humidity max (%)</translation>
    </message>
    <message>
        <source>Feuchte Mittel (%)</source>
        <translation>Humidity mean (%)</translation>
    </message>
    <message>
        <source>Luftdruck NN min (%1)</source>
        <translation>Sea-level pressure min (%1)</translation>
    </message>
    <message>
        <source>Luftdruck NN max (%1)</source>
        <translation>Sea-level pressure max (%1)</translation>
    </message>
    <message>
        <source>Luftdruck NN Mittel (%1)</source>
        <translation>Sea-level pressure mean (%1)</translation>
    </message>
    <message>
        <source>Regen (%1)</source>
        <translation>Rain (%1)</translation>
    </message>
    <message>
        <source>Wind Mittel (%1)</source>
        <translation>Wind mean (%1)</translation>
    </message>
    <message>
        <source>Böe (%1)</source>
        <translation>Gust (%1)</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>from</translation>
    </message>
    <message>
        <source>Temp.
min %1</source>
        <translation>Temp.
min %1</translation>
    </message>
    <message>
        <source>
um</source>
        <translation>
at</translation>
    </message>
    <message>
        <source>Temp.
max %1</source>
        <translation>Temp.
max %1</translation>
    </message>
    <message>
        <source>Temp.
Mittel %1</source>
        <translation>Temp.
mean %1</translation>
    </message>
    <message>
        <source>Feuchte
min %</source>
        <translation>Humidity
min %</translation>
    </message>
    <message>
        <source>Feuchte
max %</source>
        <translation>Humidity
max %</translation>
    </message>
    <message>
        <source>Feuchte
Mittel %</source>
        <translation>Humidity
mean %</translation>
    </message>
    <message>
        <source>Druck NN
min %1</source>
        <translation>Sea level
min %1</translation>
    </message>
    <message>
        <source>Druck NN
max %1</source>
        <translation>Sea level
max %1</translation>
    </message>
    <message>
        <source>Druck NN
Mittel %1</source>
        <translation>Sea level
mean %1</translation>
    </message>
    <message>
        <source>Regen
%1</source>
        <translation>Rain
%1</translation>
    </message>
    <message>
        <source>Wind
Mittel %1</source>
        <translation>Wind
mean %1</translation>
    </message>
    <message>
        <source>Böe
%1</source>
        <translation>Gust
%1</translation>
    </message>
    <message>
        <source>
aus</source>
        <translation>
from</translation>
    </message>
</context>
<context>
    <name>StatisticsView</name>
    <message>
        <source>Als CSV speichern...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Monatsübersicht speichern...</source>
        <translation>Save Monthly Summary...</translation>
    </message>
    <message>
        <source>Jahresübersicht speichern...</source>
        <translation>Save Yearly Summary...</translation>
    </message>
    <message>
        <source>Klimaübersicht jedes Monats im gezeigten Bereich als Text: eine Zeile je Tag, Summen und Extreme darunter</source>
        <translation>Climate summary of every month in the range shown, as text: a line per day, totals and extremes below</translation>
    </message>
    <message>
        <source>Klimaübersicht jedes Jahres im gezeigten Bereich als Text: eine Zeile je Monat, Summen und Extreme darunter</source>
        <translation>Climate summary of every year in the range shown, as text: a line per month, totals and extremes below</translation>
    </message>
</context>
<context>
    <name>WeatherLogReader</name>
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
        <translation>Station pressure</translation>
    </message>
    <message>
        <source>Luftdruck NN</source>
        <translation>Sea-level pressure</translation>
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
</TS>
