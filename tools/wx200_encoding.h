#pragma once

#include "station/station_readings.h"

#include <cstdint>
#include <vector>

// The station's side of the line: turns readings into the five WX200 data
// groups exactly as the station sends them, so that the decoders read back the
// same values (for values in the ranges the station can send; see
// reading_fields.h). WindMaxThisMinute, WindMaxLastMinutes and GroupReceived
// are the program's own and are not sent.

// The whole group: header, data bytes, checksum. Empty for a non-header byte.
std::vector<uint8_t> encodeGroup(uint8_t header, const StationReadings& r);

// The checksum the station puts in the last byte of `group` (header first).
uint8_t groupChecksum(const std::vector<uint8_t>& group);

// The five headers in the order of GroupReceived.
inline constexpr uint8_t kGroupHeaders[5] = {0x8F, 0x9F, 0xAF, 0xBF, 0xCF};
