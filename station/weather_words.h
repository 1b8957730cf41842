#pragma once

#include <QString>
#include <cstdint>

// The station's pressure-trend and forecast codes as German words; every
// code without a word gives the empty word.
QString TrendWords(uint8_t code);
QString ForecastWords(uint8_t code);

// A trend or forecast word as the windows show it: the German word of the
// files in the language of the installed catalogue. A word the station's
// codes do not give stays as it is.
QString ShownWeatherWord(const QString& word);
