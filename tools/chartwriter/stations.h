// Writes tide and current station records (the service data of data ids
// 13 and 14) from their layouts: harmonic primary and secondary tides,
// reversing and rotary currents, secondary currents. A NaN float is written
// as FF FF FF FF, the records' missing value.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace chartwriter {

// Type words: unit bits 0-1, current kind bits 2-3, method bits 4-7.
constexpr uint16_t kStationFeet = 1;
constexpr uint16_t kStationHydraulic = 2;
constexpr uint16_t kStationRotaryNorthEast = 8;
constexpr uint16_t kStationRotaryFloodAxis = 12;

// {amplitude, phase in degrees} of constituent row k (the pair's index).
using StationPair = std::pair<float, float>;

struct HarmonicTideStation {
    int16_t offsetMinutes = 0;
    float heights[4] = {0, 0, 0, 0};
    float mean = 0;
    std::vector<StationPair> pairs;
};
// 36 + 8n bytes.
std::vector<uint8_t> WriteHarmonicTide(const HarmonicTideStation& station);

struct SecondaryTideStation {
    int16_t offsetMinutes = 0;
    // high-water time (minutes), ratio, height difference; then low water
    float values[6] = {0, 1, 0, 0, 1, 0};
};
// 28 bytes.
std::vector<uint8_t> WriteSecondaryTide(const SecondaryTideStation& station);

struct HarmonicCurrentStation {
    int16_t offsetMinutes = 0;
    float flood = 0;  // degrees
    float ebb = 0;
    float mean = 0;
    std::vector<StationPair> pairs;
    // Rotary stations: the second component (as many pairs as the first).
    std::optional<std::pair<float, std::vector<StationPair>>> second;
};
// 44 + 8n bytes (reversing) or 48 + 16n (rotary).
std::vector<uint8_t> WriteHarmonicCurrent(const HarmonicCurrentStation& station);

struct SecondaryCurrentStation {
    int16_t offsetMinutes = 0;
    // time differences (minutes) of slack before flood, maximum flood,
    // slack before ebb, maximum ebb; flood and ebb speed ratios
    float values[6] = {0, 0, 0, 0, 1, 1};
    // 64-byte records: flood and ebb directions; else 28 bytes
    std::optional<std::pair<float, float>> directions;
};
std::vector<uint8_t> WriteSecondaryCurrent(const SecondaryCurrentStation& station);

// Admiralty method nibbles.
constexpr uint16_t kStationAdmiralty = 0x20;
constexpr uint16_t kStationStandardCompact = 0x80;
constexpr uint16_t kStationStandardSectioned = 0x90;

struct AdmiraltySecondaryPort {
    // high-water time 1, difference 1, time 2, difference 2, then low water
    float times[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    float heights[4] = {0, 0, 0, 0};  // differences at MHWS, MHWN, MLWN, MLWS
    std::vector<float> corrections;   // 12 monthly values, or none (64 bytes)
};
std::vector<uint8_t> WriteAdmiraltySecondary(const AdmiraltySecondaryPort& port);

struct AdmiraltyStandardPort {
    int16_t offsetMinutes = 0;
    float levels[4] = {0, 0, 0, 0};   // MHWS, MHWN, MLWN, MLWS
    // Sections 0 to 13, each one value or several (the sectioned form
    // writes each count; the compact form the first value of sections 0-12
    // and section 13's twelve values when it has them).
    std::vector<std::vector<float>> sections = std::vector<std::vector<float>>(14);
    // Sectioned form: a count byte written in place of the section's.
    std::optional<std::pair<int, uint8_t>> statedCount;
};
// Compact: 84 bytes plus 48 with monthly corrections (88 when
// `compactTail` asks for the four bytes alone).
std::vector<uint8_t> WriteStandardCompact(const AdmiraltyStandardPort& port, bool compactTail = false);
std::vector<uint8_t> WriteStandardSectioned(const AdmiraltyStandardPort& port);

struct TidalStreamRow {
    int8_t hour = 0;
    int16_t direction = 0;
    float spring = 0;
    int16_t further = 0;
    float neap = 0;
};
// 8 + 13 x 13 bytes.
std::vector<uint8_t> WriteTidalStream(int16_t offsetMinutes, const std::vector<TidalStreamRow>& rows);

}  // namespace chartwriter
