// Placeholder until the decoders land.
#include "station/group_decoders.h"

int groupDataLength(uint8_t header)
{
    switch (header) {
    case 0x8F: return 34;
    case 0x9F: return 33;
    case 0xAF: return 30;
    case 0xBF: return 13;
    case 0xCF: return 26;
    default: return 0;
    }
}
bool DecodeGroup8F(std::span<const uint8_t>, StationReadings&) { return false; }
bool DecodeGroup9F(std::span<const uint8_t>, StationReadings&) { return false; }
bool DecodeGroupAF(std::span<const uint8_t>, StationReadings&) { return false; }
bool DecodeGroupBF(std::span<const uint8_t>, StationReadings&) { return false; }
bool DecodeGroupCF(std::span<const uint8_t>, StationReadings&) { return false; }
bool DecodeGroup(uint8_t, std::span<const uint8_t>, StationReadings&) { return false; }
