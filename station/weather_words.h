#pragma once

#include <QString>
#include <cstdint>

// The station's pressure-trend and forecast codes as German words; every
// code without a word gives the empty word.
QString TrendWords(uint8_t code);
QString ForecastWords(uint8_t code);
