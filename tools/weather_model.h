#pragma once

#include "station/station_readings.h"

#include <ctime>
#include <random>

// Plausible, slowly changing weather as the station would report it: a daily
// temperature cycle that dips below zero at night, pressure waves whose trend
// turns, gusty wind that veers, rain showers, the station's running clock, and
// highs and lows with the times they occurred.
class WeatherModel {
public:
    // `start` is the station clock's time at simulated second 0.
    WeatherModel(uint64_t seed, std::time_t start);

    // Moves the weather to `simSeconds` after the start (never backwards).
    void advanceTo(double simSeconds);
    const StationReadings& readings() const { return r_; }

private:
    // Highest and lowest value seen, with when.
    struct Extremes {
        int hi = 0;
        int lo = 0;
        StationTimestamp hiTime;
        StationTimestamp loTime;
        void see(int v, const StationTimestamp& when);
    };

    StationTimestamp stampAt(double simSeconds, bool withSeconds) const;
    double hourOfDay(double simSeconds) const;
    double outdoorTemperature(double t) const;
    double seaLevelPressure(double t) const;
    void updateRain(double t, double dt);
    void updateWind(double t);
    void updateTemperatures(double t);
    void updateBarometer(double t);

    std::mt19937_64 rng_;
    std::time_t start_;
    double now_ = 0;
    StationReadings r_;

    double driftC_ = 0;            // slow random offset of the outdoor mean
    double rainToday_ = 0;          // mm since the station's midnight
    double rainTotal_ = 0;          // mm since RainTotalSince
    int rainDay_ = 0;               // day of month the rain of today belongs to
    double showerStart_ = 0;
    double showerEnd_ = -1;
    double showerPeak_ = 0;         // mm/h
    double nextShower_ = 0;
    double pressurePhase_ = 0;
    double windPhase_ = 0;
    Extremes indoorTemp_, outdoorTemp_;      // tenths of a degree, signed
    Extremes indoorHumidity_, outdoorHumidity_;
    Extremes indoorDewPoint_, outdoorDewPoint_;
    Extremes windChill_;
};
