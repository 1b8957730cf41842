/*
 * Produces the station's readings from simulated time, a seeded random generator and a few slowly
 * moving state values. The constructor draws phases and starting offsets, invents an earlier
 * history of highs and lows, and ends with advanceTo(0) so that the readings are filled before the
 * first caller looks. From then on advanceTo refreshes temperatures, barometer, wind and rain in
 * that order, feeds the results to the extremes and copies those back into r_. Wind chill is
 * computed from the outdoor temperature already in r_, so temperatures must be updated before
 * wind. All steps draw from the one rng_, so adding or reordering draws changes the weather a
 * given seed yields.
 */
#include "tools/weather_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kHour = 3600.0;

double wave(double t, double period, double phase = 0) { return std::sin(2 * kPi * t / period + phase); }

// Rounds before clamping, with halves going away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int clampInt(double v, int lo, int hi) { return std::clamp(int(std::lround(v)), lo, hi); }

// Magnus formula; the station shows no dew point below zero.
int dewPoint(double tempC, double humidity)
{
    const double b = 17.62, c = 243.12;
    // Humidity is held at 1 % or more because the logarithm of zero would be minus infinity.
    // Example: 20 degrees at 50 % gives g of about 0.646 and a dew point of about 9.3, returned as
    // 9.
    const double g = std::log(std::max(humidity, 1.0) / 100.0) + b * tempC / (c + tempC);
    return clampInt(c * g / (b - g), 0, 99);
}

// Splits signed tenths of a degree into magnitude and sign: -35 becomes 35 and false, while zero
// counts as positive. The limit of 799 keeps the tens digit at 7 or less, which is what the three
// bits beside the sign can hold in GroupWriter::temperature.
void setTemperature(int tenths, uint16_t& magnitude, bool& positive)
{
    tenths = std::clamp(tenths, -799, 799);
    magnitude = uint16_t(std::abs(tenths));
    positive = tenths >= 0;
}

} // namespace

// Strict comparisons keep the time of the first occurrence when a value is merely equalled. Both
// bounds start at 0, so they must be seeded with real values first, or a low that never drops
// below 0 would stay at 0.
void WeatherModel::Extremes::see(int v, const StationTimestamp& when)
{
    if (v > hi) {
        hi = v;
        hiTime = when;
    }
    if (v < lo) {
        lo = v;
        loTime = when;
    }
}

WeatherModel::WeatherModel(uint64_t seed, std::time_t start) : rng_(seed), start_(start)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    pressurePhase_ = unit(rng_) * 2 * kPi;
    windPhase_ = unit(rng_) * 2 * kPi;
    driftC_ = (unit(rng_) - 0.5) * 2.0;
    rainTotal_ = 80 + unit(rng_) * 300;
    rainDay_ = stampAt(0, false).Day;
    nextShower_ = 120 + unit(rng_) * 900;  // the first shower comes soon

    // Armed alarms and thresholds as a user would have set them.
    r_.TimeAlarmHour = 6;
    r_.TimeAlarmMinute = 30;
    r_.TimeAlarmOn = true;
    r_.IndoorHumidityAlarmLo = 30;
    r_.IndoorHumidityAlarmHi = 70;
    r_.IndoorHumidityAlarmLoOn = true;
    r_.OutdoorHumidityAlarmLo = 25;
    r_.OutdoorHumidityAlarmHi = 95;
    r_.OutdoorHumidityAlarmHiOn = true;
    r_.IndoorTempAlarmLo = 59;   // degrees Fahrenheit
    r_.IndoorTempAlarmHi = 86;
    r_.IndoorTempAlarmLoOn = true;
    r_.IndoorTempAlarmHiOn = true;
    r_.OutdoorTempAlarmLo = 14;
    r_.OutdoorTempAlarmHi = 104;
    r_.OutdoorTempAlarmLoOn = true;
    r_.PressureAlarm = 4;
    r_.PressureAlarmOn = true;
    r_.IndoorDewPointAlarm = 5;
    r_.OutdoorDewPointAlarm = 8;
    r_.IndoorDewPointAlarmOn = true;
    r_.RainAlarm = 10;
    r_.RainAlarmOn = true;
    r_.RainYesterday = 3;
    r_.RainTotalSince = StationTimestamp{0, 0, 0, 1, 1};
    r_.WindAlarm = 20;
    r_.WindAlarmOn = true;
    r_.WindChillAlarm = -10;
    r_.WindChillAlarmOn = true;

    // The station has been running for a while: the extremes come from before.
    updateTemperatures(0);
    updateBarometer(0);
    updateWind(0);
    // Places the high 3 to 9 hours and the low 9 to 17 hours before the start, through negative
    // times given to stampAt. Later readings replace them only by going beyond them.
    auto history = [&](Extremes& e, int current, int up, int down) {
        e.hi = current + up;
        e.lo = current - down;
        e.hiTime = stampAt(-(3 + unit(rng_) * 6) * kHour, false);
        e.loTime = stampAt(-(9 + unit(rng_) * 8) * kHour, false);
    };
    // Magnitude and sign are joined again because the extremes compare signed tenths; without this
    // -5.0 would rank above 3.0.
    const int outdoorNow = (r_.OutdoorTempPositive ? 1 : -1) * r_.OutdoorTemp;
    const int indoorNow = (r_.IndoorTempPositive ? 1 : -1) * r_.IndoorTemp;
    history(outdoorTemp_, outdoorNow, 20 + int(unit(rng_) * 40), 20 + int(unit(rng_) * 40));
    history(indoorTemp_, indoorNow, 5 + int(unit(rng_) * 10), 5 + int(unit(rng_) * 10));
    history(outdoorHumidity_, r_.OutdoorHumidity, 0, 0);
    // The spread is capped at what two digits can show: a humidity of 95 gives a high of 99, not
    // 103, and a low of 75.
    outdoorHumidity_.hi = std::min(99, int(r_.OutdoorHumidity) + 8);
    outdoorHumidity_.lo = std::max(10, int(r_.OutdoorHumidity) - 20);
    history(indoorHumidity_, r_.IndoorHumidity, 6, 7);
    history(outdoorDewPoint_, r_.OutdoorDewPoint, 3, 0);
    outdoorDewPoint_.lo = std::max(0, int(r_.OutdoorDewPoint) - 4);
    history(indoorDewPoint_, r_.IndoorDewPoint, 2, 3);
    history(windChill_, r_.WindChill, 0, 3);
    // Set after updateWind(0) so that this earlier gust replaces whatever that call recorded. The
    // speed is in tenths of m/s, here 8.0 to 12.9.
    r_.WindGustHi = uint16_t(80 + unit(rng_) * 50);
    r_.WindGustHiDirection = uint16_t(230 + unit(rng_) * 60);
    r_.WindGustHiTime = stampAt(-(2 + unit(rng_) * 10) * kHour, false);
    // With a step of zero, drift and rain totals stay put, but this call copies the seeded
    // extremes into r_ and sets the clock.
    advanceTo(0);
}

StationTimestamp WeatherModel::stampAt(double simSeconds, bool withSeconds) const
{
    // floor keeps times before the start in the right second: -0.5 becomes -1, where a plain cast
    // would give 0.
    const std::time_t when = start_ + std::time_t(std::floor(simSeconds));
    std::tm tm{};
    localtime_r(&when, &tm);
    StationTimestamp s;
    s.Second = withSeconds ? uint8_t(tm.tm_sec % 60) : 0;
    s.Minute = uint8_t(tm.tm_min);
    s.Hour = uint8_t(tm.tm_hour);
    s.Day = uint8_t(tm.tm_mday);
    s.Month = uint8_t(tm.tm_mon + 1);
    return s;
}

double WeatherModel::hourOfDay(double simSeconds) const
{
    const StationTimestamp s = stampAt(simSeconds, true);
    return s.Hour + s.Minute / 60.0 + s.Second / 3600.0;
}

double WeatherModel::outdoorTemperature(double t) const
{
    // Warmest at 15:00, coldest at 03:00; nights below zero.
    return 4.5 + driftC_ + 7.0 * std::sin(2 * kPi * (hourOfDay(t) - 9.0) / 24.0);
}

double WeatherModel::seaLevelPressure(double t) const
{
    // Depends on t alone, so updateBarometer can ask for the pressure of three hours ago without
    // keeping a history. The result stays within 1012 plus or minus 14.5.
    return 1012.0 + 11.0 * wave(t, 40 * kHour, pressurePhase_) + 3.5 * wave(t, 9.5 * kHour, 1.3 * pressurePhase_);
}

void WeatherModel::updateTemperatures(double t)
{
    std::normal_distribution<double> noise(0.0, 0.05);
    const double outdoor = outdoorTemperature(t) + noise(rng_);
    const double indoor = 21.0 + 0.8 * std::sin(2 * kPi * (hourOfDay(t) - 12.0) / 24.0) + noise(rng_);
    setTemperature(int(std::lround(outdoor * 10)), r_.OutdoorTemp, r_.OutdoorTempPositive);
    setTemperature(int(std::lround(indoor * 10)), r_.IndoorTemp, r_.IndoorTempPositive);

    // Damp when cold, drier in the afternoon.
    const int outdoorHumidity = clampInt(80.0 - 3.0 * (outdoor - 4.5 - driftC_) + noise(rng_) * 10, 15, 99);
    const int indoorHumidity = clampInt(44.0 + 4.0 * std::sin(2 * kPi * (hourOfDay(t) - 18.0) / 24.0), 10, 99);
    r_.OutdoorHumidity = uint8_t(outdoorHumidity);
    r_.IndoorHumidity = uint8_t(indoorHumidity);
    r_.OutdoorDewPoint = uint16_t(dewPoint(outdoor, outdoorHumidity));
    r_.IndoorDewPoint = uint16_t(dewPoint(indoor, indoorHumidity));
}

void WeatherModel::updateBarometer(double t)
{
    const double p = seaLevelPressure(t);
    const double change3h = p - seaLevelPressure(t - 3 * kHour);
    // Sea-level pressure is kept in tenths and local pressure in whole units: 1012.34 is stored as
    // 10123 and 996.
    r_.PressureSeaLevel = uint16_t(std::lround(p * 10));
    r_.PressureLocal = uint16_t(std::lround(p - 16.8));  // about 140 m above the sea
    // The trend is 1 for a rise of more than 0.8 in three hours, 4 for a fall of more than 0.8 and
    // 2 in between. The forecast below builds on it: at 1010 a falling trend gives 4 and any other
    // gives 2.
    r_.PressureTrend = change3h > 0.8 ? 1 : change3h < -0.8 ? 4 : 2;
    if (p >= 1020)
        r_.Forecast = 1;
    else if (p >= 1008)
        r_.Forecast = r_.PressureTrend == 4 ? 4 : 2;
    else
        r_.Forecast = r_.PressureTrend == 1 ? 4 : 8;
}

void WeatherModel::updateWind(double t)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double average = std::max(0.0, 3.2 + 2.4 * wave(t, 5 * kHour, windPhase_) + 0.8 * wave(t, 2820));
    // About 15 % of calls are gusts at 1.3 to 1.9 times the average; the rest fall between 0.6 and
    // 1.15. Either branch takes one more draw, so the random sequence stays in step.
    const double factor = unit(rng_) < 0.15 ? 1.3 + 0.6 * unit(rng_) : 0.6 + 0.55 * unit(rng_);
    const double prevailing = 250.0 + 45.0 * wave(t, 7 * kHour, windPhase_);
    // The second modulo brings a negative remainder into 0 to 359, as -10 becomes 350.
    const int direction = ((int(std::lround(prevailing + (unit(rng_) - 0.5) * 50)) % 360) + 360) % 360;

    r_.WindSpeed = uint16_t(clampInt(average * factor * 10, 0, 999));
    r_.WindDirection = uint16_t(direction);
    r_.WindAverageSpeed = uint16_t(clampInt(average * 10, 0, 999));
    r_.WindAverageDirection = uint16_t(((int(std::lround(prevailing)) % 360) + 360) % 360);
    if (r_.WindSpeed > r_.WindGustHi) {
        r_.WindGustHi = r_.WindSpeed;
        r_.WindGustHiDirection = r_.WindDirection;
        r_.WindGustHiTime = stampAt(t, false);
    }

    const double temp = (r_.OutdoorTempPositive ? 1 : -1) * r_.OutdoorTemp / 10.0;
    // Tenths of m/s to km/h: 50 becomes 18. At 0 degrees that wind gives a chill of about -4.9,
    // stored as -5. In mild or nearly still air the chill is just the temperature.
    const double kmh = r_.WindSpeed * 0.36;
    double chill = temp;
    if (temp <= 10.0 && kmh > 4.8) {
        const double v = std::pow(kmh, 0.16);
        chill = 13.12 + 0.6215 * temp - 11.37 * v + 0.3965 * temp * v;
    }
    r_.WindChill = clampInt(chill, -99, 99);
}

void WeatherModel::updateRain(double t, double dt)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Showers never overlap: the next start is drawn from the end of this one, on average two
    // hours later. Each lasts 5 to 40 minutes and peaks at 2 to 30 mm/h.
    if (t >= nextShower_ && t > showerEnd_) {
        showerStart_ = t;
        showerEnd_ = t + 300 + unit(rng_) * 2100;
        showerPeak_ = 2 + unit(rng_) * 28;
        nextShower_ = showerEnd_ + std::exponential_distribution<double>(1.0 / (2 * kHour))(rng_);
    }
    double rate = 0;
    // The rate follows half a sine wave: a 1200 s shower with a peak of 12 gives 6 after 200 s, 12
    // after 600 s and 0 at its end.
    if (t >= showerStart_ && t <= showerEnd_)
        rate = showerPeak_ * std::sin(kPi * (t - showerStart_) / (showerEnd_ - showerStart_));

    // The day must roll over before this step's rain is added, or the new day's first rain would
    // be counted as yesterday's.
    const int day = stampAt(t, false).Day;
    if (day != rainDay_) {
        r_.RainYesterday = uint16_t(std::min(9999L, std::lround(rainToday_)));
        rainToday_ = 0;
        rainDay_ = day;
    }
    // The totals stay fractional because one step adds very little: 12 mm/h over 10 s is about
    // 0.03 mm, which rounding would lose every time.
    rainToday_ += rate * dt / kHour;
    rainTotal_ += rate * dt / kHour;
    r_.RainRate = uint16_t(clampInt(rate, 0, 999));
    // Only the reported figure wraps to four digits, so 10005 shows as 5 while rainTotal_ keeps
    // growing.
    r_.RainTotal = uint16_t(int64_t(rainTotal_) % 10000);
}

void WeatherModel::advanceTo(double simSeconds)
{
    // An earlier time is ignored and leaves all state untouched; the same time again still redraws
    // the noise and the wind.
    const double dt = simSeconds - now_;
    if (dt < 0)
        return;
    now_ = simSeconds;

    std::normal_distribution<double> step(0.0, 1.0);
    // Scaling by the square root of the step makes the drift's spread depend on elapsed time, not
    // on how often this is called: six 10 s steps spread as much as one 60 s step, 0.03 degrees,
    // apart from the clamp.
    driftC_ = std::clamp(driftC_ + step(rng_) * 0.03 * std::sqrt(dt / 60.0), -2.5, 2.5);

    updateTemperatures(simSeconds);
    updateBarometer(simSeconds);
    updateWind(simSeconds);
    updateRain(simSeconds, dt);
    r_.Clock = stampAt(simSeconds, true);

    const StationTimestamp when = stampAt(simSeconds, false);
    const int outdoor = (r_.OutdoorTempPositive ? 1 : -1) * r_.OutdoorTemp;
    const int indoor = (r_.IndoorTempPositive ? 1 : -1) * r_.IndoorTemp;
    // Must follow the updates above, so that a new high or low appears in the same readings as the
    // value that set it.
    outdoorTemp_.see(outdoor, when);
    indoorTemp_.see(indoor, when);
    outdoorHumidity_.see(r_.OutdoorHumidity, when);
    indoorHumidity_.see(r_.IndoorHumidity, when);
    outdoorDewPoint_.see(r_.OutdoorDewPoint, when);
    indoorDewPoint_.see(r_.IndoorDewPoint, when);
    windChill_.see(r_.WindChill, when);

    setTemperature(outdoorTemp_.hi, r_.OutdoorTempHi, r_.OutdoorTempHiPositive);
    setTemperature(outdoorTemp_.lo, r_.OutdoorTempLo, r_.OutdoorTempLoPositive);
    r_.OutdoorTempHiTime = outdoorTemp_.hiTime;
    r_.OutdoorTempLoTime = outdoorTemp_.loTime;
    setTemperature(indoorTemp_.hi, r_.IndoorTempHi, r_.IndoorTempHiPositive);
    setTemperature(indoorTemp_.lo, r_.IndoorTempLo, r_.IndoorTempLoPositive);
    r_.IndoorTempHiTime = indoorTemp_.hiTime;
    r_.IndoorTempLoTime = indoorTemp_.loTime;
    r_.OutdoorHumidityHi = uint16_t(outdoorHumidity_.hi);
    r_.OutdoorHumidityLo = uint16_t(outdoorHumidity_.lo);
    r_.OutdoorHumidityHiTime = outdoorHumidity_.hiTime;
    r_.OutdoorHumidityLoTime = outdoorHumidity_.loTime;
    r_.IndoorHumidityHi = uint16_t(indoorHumidity_.hi);
    r_.IndoorHumidityLo = uint16_t(indoorHumidity_.lo);
    r_.IndoorHumidityHiTime = indoorHumidity_.hiTime;
    r_.IndoorHumidityLoTime = indoorHumidity_.loTime;
    r_.OutdoorDewPointHi = uint16_t(outdoorDewPoint_.hi);
    r_.OutdoorDewPointLo = uint16_t(outdoorDewPoint_.lo);
    r_.OutdoorDewPointHiTime = outdoorDewPoint_.hiTime;
    r_.OutdoorDewPointLoTime = outdoorDewPoint_.loTime;
    r_.IndoorDewPointHi = uint16_t(indoorDewPoint_.hi);
    r_.IndoorDewPointLo = uint16_t(indoorDewPoint_.lo);
    r_.IndoorDewPointHiTime = indoorDewPoint_.hiTime;
    r_.IndoorDewPointLoTime = indoorDewPoint_.loTime;
    r_.WindChillLo = windChill_.lo;
    r_.WindChillLoTime = windChill_.loTime;
}
