#pragma once

#include "config/settings.h"

#include <QString>
#include <cstdint>
#include <optional>

// Changes to the one profile table (`Settings::Profiles` with its count) made
// by the profile dialog. Each keeps the slots behind the count empty.

// Puts a profile with only its name set into the first free slot. False, and
// nothing changed, when all slots are in use.
bool appendProfile(Settings& settings, const QString& name);

// Removes the profile in slot `index`; the profiles behind it move one slot
// down as whole records, so they get numbers one lower. An index outside the
// count changes nothing.
void deleteProfile(Settings& settings, int index);

// The hour of a once-a-day profile from the text of its hour box: the digit 0
// followed by the text, read as the settings file reads integers, kept in its
// low 8 bits ("300" is 44, an empty box 0). Nothing when that is no whole
// number.
std::optional<uint8_t> dailyHourFromText(const QString& text);
