#pragma once

#include "station/station_readings.h"
#include "tests/support/fakes.h"

// A summer morning with every group received, no alarm armed.
inline StationReadings typicalDay()
{
    StationReadings r;
    r.Clock = stampAt(14, 7, 9, 5, 7);
    r.TimeAlarmHour = 7;
    r.TimeAlarmMinute = 5;
    r.IndoorHumidity = 45;
    r.IndoorHumidityHi = 58;
    r.IndoorHumidityHiTime = stampAt(13, 7, 22, 10);
    r.IndoorHumidityLo = 38;
    r.IndoorHumidityLoTime = stampAt(14, 7, 6, 0);
    r.OutdoorHumidity = 72;
    r.OutdoorHumidityHi = 96;
    r.OutdoorHumidityHiTime = stampAt(14, 7, 5, 40);
    r.OutdoorHumidityLo = 51;
    r.OutdoorHumidityLoTime = stampAt(13, 7, 15, 20);

    r.IndoorTemp = 215;
    r.IndoorTempPositive = true;
    r.IndoorTempHi = 236;
    r.IndoorTempHiPositive = true;
    r.IndoorTempHiTime = stampAt(13, 7, 18, 30);
    r.IndoorTempLo = 190;
    r.IndoorTempLoPositive = true;
    r.IndoorTempLoTime = stampAt(14, 7, 4, 50);
    r.OutdoorTemp = 168;
    r.OutdoorTempPositive = true;
    r.OutdoorTempHi = 274;
    r.OutdoorTempHiPositive = true;
    r.OutdoorTempHiTime = stampAt(13, 7, 15, 5);
    r.OutdoorTempLo = 92;
    r.OutdoorTempLoPositive = true;
    r.OutdoorTempLoTime = stampAt(14, 7, 5, 15);

    r.PressureLocal = 1008;
    r.PressureSeaLevel = 10132;
    r.PressureTrend = 2;
    r.Forecast = 2;
    r.IndoorDewPoint = 12;
    r.IndoorDewPointHi = 15;
    r.IndoorDewPointHiTime = stampAt(13, 7, 19, 0);
    r.IndoorDewPointLo = 9;
    r.IndoorDewPointLoTime = stampAt(14, 7, 3, 0);
    r.OutdoorDewPoint = 10;
    r.OutdoorDewPointHi = 14;
    r.OutdoorDewPointHiTime = stampAt(13, 7, 16, 0);
    r.OutdoorDewPointLo = 7;
    r.OutdoorDewPointLoTime = stampAt(14, 7, 4, 30);

    r.RainRate = 2;
    r.RainYesterday = 7;
    r.RainTotal = 345;
    r.RainTotalSince = stampAt(1, 3, 0, 0);

    r.WindSpeed = 46;
    r.WindDirection = 225;
    r.WindAverageSpeed = 31;
    r.WindAverageDirection = 240;
    r.WindGustHi = 128;
    r.WindGustHiDirection = 250;
    r.WindGustHiTime = stampAt(13, 7, 16, 45);
    r.WindMaxLastMinutes = {40, 52, 61, 47, 0};
    r.WindChill = 16;
    r.WindChillLo = 5;
    r.WindChillLoTime = stampAt(14, 7, 5, 0);
    r.GroupReceived.fill(true);
    return r;
}
