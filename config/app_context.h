#pragma once

#include "config/program_places.h"
#include "config/settings.h"
#include "station/station_readings.h"

#include <QString>

class SerialPort;
class Prompter;
class Clock;
struct RegionalFormats;
class PictureLoader;
class PrintAction;
class PanelDialogs;
class MqttClient;

// The program-wide records and the seams to the outside world. One instance,
// owned by main() (or by a test), handed by reference to every window.
struct AppContext {
    StationReadings readings;
    LinkState link;
    Settings settings;
    QString ProgramFolder;  // folder of the program file, with a trailing separator
    // Where settings, pictures and default output folders live; all of them
    // ProgramFolder unless the program runs installed. Set with ProgramFolder.
    ProgramPlaces Places;

    // Seams; not owned.
    SerialPort* serial = nullptr;
    Prompter* prompter = nullptr;
    Clock* clock = nullptr;
    const RegionalFormats* regional = nullptr;
    PictureLoader* pictures = nullptr;
    PrintAction* printer = nullptr;
    PanelDialogs* panelDialogs = nullptr;
    MqttClient* mqtt = nullptr;  // none: nothing is published
};
