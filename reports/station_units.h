#pragma once

#include <cmath>
#include <cstdint>

// The station's figures in plain units: one rule each, for the snapshot and
// every output built from the record.

// A magnitude in tenths with its sign flag, as the record keeps temperatures.
// A zero stays unsigned.
inline int signedTenths(uint16_t magnitude, bool positive)
{
    return positive ? int(magnitude) : -int(magnitude);
}

// The divisor of the modified rain gauge ("Umbau (235mm)"): its figures are
// this many times the millimetres that fell.
constexpr double ModifiedGaugeDivisor = 5.5225;

// Millimetres of a rain figure of the station (rate, yesterday, total or a
// difference of totals), as the gauge setting says.
inline double gaugeMillimetres(double figure, bool normalRainGauge)
{
    return normalRainGauge ? figure : figure / ModifiedGaugeDivisor;
}

// The same in single precision, step by step, as the APRS file has always
// computed it (its digits depend on it).
inline float gaugeMillimetresSingle(uint16_t figure, bool normalRainGauge)
{
    return normalRainGauge ? float(figure) : float(figure) / float(ModifiedGaugeDivisor);
}

// Millimetres rounded to one decimal, as the MQTT state sends them.
inline double gaugeMillimetresOneDecimal(uint16_t figure, bool normalRainGauge)
{
    return std::round(gaugeMillimetres(figure, normalRainGauge) * 10.0) / 10.0;
}
