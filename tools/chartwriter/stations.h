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

}  // namespace chartwriter
