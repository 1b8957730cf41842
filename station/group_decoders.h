#pragma once

#include "station/station_readings.h"

#include <cstdint>
#include <span>

// Decoding of the five WX200 data groups. Each decoder takes the bytes that
// follow its header, checksum last; bytes that never arrived are zeros. A
// group whose checksum fails changes nothing and returns false; a good one
// stores its fields, sets its GroupReceived flag and returns true.

// Number of bytes after the header (checksum included); 0 when the byte is no
// group header.
int groupDataLength(uint8_t header);
inline bool isGroupHeader(uint8_t b) { return groupDataLength(b) != 0; }

bool DecodeGroup8F(std::span<const uint8_t> data, StationReadings& r);
bool DecodeGroup9F(std::span<const uint8_t> data, StationReadings& r);
bool DecodeGroupAF(std::span<const uint8_t> data, StationReadings& r);
bool DecodeGroupBF(std::span<const uint8_t> data, StationReadings& r);
bool DecodeGroupCF(std::span<const uint8_t> data, StationReadings& r);

// Calls the decoder for the header; false for a non-header byte.
bool DecodeGroup(uint8_t header, std::span<const uint8_t> data, StationReadings& r);
