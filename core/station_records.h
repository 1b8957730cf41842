#pragma once

#include "config/program_places.h"
#include "config/settings_store.h"
#include "station/station_readings.h"

#include <QString>

// The program-wide records: one instance, owned by main() (or a test) and
// handed by reference to the station core, which hands each part on to
// whoever reads or writes it.
struct StationRecords {
    StationReadings readings;
    LinkState link;
    SettingsStore settings;
    QString ProgramFolder;  // folder of the program file, with a trailing separator
    // Where settings, pictures and default output folders live; all of them
    // ProgramFolder unless the program runs installed. Set with ProgramFolder.
    ProgramPlaces Places;
};
