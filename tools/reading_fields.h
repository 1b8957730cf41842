#pragma once

#include "station/station_readings.h"

#include <cstdint>
#include <span>
#include <string_view>

// Every value the station sends, by its StationReadings name ("OutdoorTemp",
// "Clock.Day", "RainTotalSince.Month"), with the range the station can send
// and plain access as a number. The simulator's scenario files and the round
// trip tests go through this one table.
struct ReadingField {
    std::string_view name;
    uint8_t header;  // the group that carries it
    int64_t min;
    int64_t max;
    int64_t (*get)(const StationReadings&);
    void (*set)(StationReadings&, int64_t);
};

std::span<const ReadingField> readingFields();
// nullptr when the station sends no such value.
const ReadingField* findReadingField(std::string_view name);
