// Tide and current station records.
#include "tools/chartwriter/stations.h"

#include <cmath>
#include <cstring>

namespace chartwriter {
namespace {

void putShort(std::vector<uint8_t>* out, int16_t value)
{
    const auto word = static_cast<uint16_t>(value);
    out->push_back(static_cast<uint8_t>(word & 0xFF));
    out->push_back(static_cast<uint8_t>(word >> 8));
}

void putFloat(std::vector<uint8_t>* out, float value)
{
    uint32_t bits = 0xFFFFFFFFu;
    if (!std::isnan(value)) {
        std::memcpy(&bits, &value, sizeof bits);
    }
    for (int i = 0; i < 4; ++i) {
        out->push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
}

void putHead(std::vector<uint8_t>* out, int16_t offsetMinutes)
{
    putShort(out, 0);
    putShort(out, offsetMinutes);
}

void putPairs(std::vector<uint8_t>* out, const std::vector<StationPair>& pairs)
{
    for (const StationPair& pair : pairs) {
        putFloat(out, pair.first);
        putFloat(out, pair.second);
    }
}

void pad(std::vector<uint8_t>* out, size_t bytes)
{
    out->insert(out->end(), bytes, 0);
}

}  // namespace

std::vector<uint8_t> WriteHarmonicTide(const HarmonicTideStation& station)
{
    std::vector<uint8_t> out;
    putHead(&out, station.offsetMinutes);
    pad(&out, 12);
    for (float height : station.heights) {
        putFloat(&out, height);
    }
    putFloat(&out, station.mean);
    putPairs(&out, station.pairs);
    return out;
}

std::vector<uint8_t> WriteSecondaryTide(const SecondaryTideStation& station)
{
    std::vector<uint8_t> out;
    putHead(&out, station.offsetMinutes);
    for (float value : station.values) {
        putFloat(&out, value);
    }
    return out;
}

std::vector<uint8_t> WriteHarmonicCurrent(const HarmonicCurrentStation& station)
{
    std::vector<uint8_t> out;
    putHead(&out, station.offsetMinutes);
    pad(&out, 16);
    putFloat(&out, station.flood);
    pad(&out, 12);
    putFloat(&out, station.ebb);
    putFloat(&out, station.mean);
    putPairs(&out, station.pairs);
    if (station.second) {
        putFloat(&out, station.second->first);
        putPairs(&out, station.second->second);
    }
    return out;
}

std::vector<uint8_t> WriteSecondaryCurrent(const SecondaryCurrentStation& station)
{
    std::vector<uint8_t> out;
    putHead(&out, station.offsetMinutes);
    for (float value : station.values) {
        putFloat(&out, value);
    }
    if (station.directions) {
        pad(&out, 16);
        putFloat(&out, station.directions->first);
        pad(&out, 12);
        putFloat(&out, station.directions->second);
    }
    return out;
}

}  // namespace chartwriter
