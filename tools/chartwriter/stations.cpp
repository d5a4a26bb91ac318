// Tide and current station records.
#include "tools/chartwriter/stations.h"

#include <cmath>
#include <cstring>

namespace chartwriter {
namespace {

// The cast to unsigned keeps two's complement, low byte first: -60 is 0xFFC4 and goes out as C4
// FF.
void putShort(std::vector<uint8_t>* out, int16_t value)
{
    const auto word = static_cast<uint16_t>(value);
    out->push_back(static_cast<uint8_t>(word & 0xFF));
    out->push_back(static_cast<uint8_t>(word >> 8));
}

void putFloat(std::vector<uint8_t>* out, float value)
{
    // NaN has many bit patterns; starting from all ones and copying only other values gives each
    // NaN the one missing-value pattern.
    uint32_t bits = 0xFFFFFFFFu;
    if (!std::isnan(value)) {
        std::memcpy(&bits, &value, sizeof bits);
    }
    // Shifting, unlike copying the memory, gives low byte first on hosts of either byte order: 1.5
    // is 0x3FC00000, written 00 00 C0 3F.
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
    // Brings the heights to offset 16; they and the mean end at 36, where the pairs begin.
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
    // The second block has no marker before it. Both lists must be of equal length for a record of
    // 48 + 16n bytes; 13 pairs each give 256.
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
    // These 36 bytes take the record from 28 to 64 and put the directions at offsets 44 and 60.
    if (station.directions) {
        pad(&out, 16);
        putFloat(&out, station.directions->first);
        pad(&out, 12);
        putFloat(&out, station.directions->second);
    }
    return out;
}

std::vector<uint8_t> WriteAdmiraltySecondary(const AdmiraltySecondaryPort& port)
{
    std::vector<uint8_t> out;
    // Sixteen zero bytes stand in place of the usual head, as this port carries no time offset.
    // The 12 floats of times and heights then reach 64 bytes, and 12 corrections 112.
    pad(&out, 16);
    for (float value : port.times) {
        putFloat(&out, value);
    }
    for (float value : port.heights) {
        putFloat(&out, value);
    }
    for (float value : port.corrections) {
        putFloat(&out, value);
    }
    return out;
}

namespace {

void putStandardHead(std::vector<uint8_t>* out, const AdmiraltyStandardPort& port)
{
    putHead(out, port.offsetMinutes);
    pad(out, 12);
    for (float level : port.levels) {
        putFloat(out, level);
    }
}

// An empty section yields NaN, which putFloat writes as the missing value, so in the compact form
// the sections behind it keep their offsets.
float first(const std::vector<float>& values)
{
    return values.empty() ? std::nanf("") : values[0];
}

}  // namespace

std::vector<uint8_t> WriteStandardCompact(const AdmiraltyStandardPort& port, bool compactTail)
{
    std::vector<uint8_t> out;
    putStandardHead(&out, port);
    for (int j = 0; j <= 12; ++j) {
        putFloat(&out, first(port.sections[static_cast<size_t>(j)]));
    }
    // The record is 84 bytes by now. The tail form adds exactly one float, the missing value if
    // need be, for 88; otherwise an empty section 13 adds nothing and twelve values give 132.
    const std::vector<float>& corrections = port.sections[13];
    if (compactTail) {
        putFloat(&out, first(corrections));
    } else {
        for (float value : corrections) {
            putFloat(&out, value);
        }
    }
    return out;
}

std::vector<uint8_t> WriteStandardSectioned(const AdmiraltyStandardPort& port)
{
    std::vector<uint8_t> out;
    putStandardHead(&out, port);
    for (int j = 0; j < 14; ++j) {
        const std::vector<float>& values = port.sections[static_cast<size_t>(j)];
        uint8_t count = static_cast<uint8_t>(values.size());
        // Only the count byte changes; the section's own values still follow, so a record can
        // state 12 and hold 1.
        if (port.statedCount && port.statedCount->first == j) {
            count = port.statedCount->second;
        }
        out.push_back(count);
        for (float value : values) {
            putFloat(&out, value);
        }
    }
    return out;
}

std::vector<uint8_t> WriteTidalStream(int16_t offsetMinutes, const std::vector<TidalStreamRow>& rows)
{
    std::vector<uint8_t> out;
    putHead(&out, offsetMinutes);
    pad(&out, 4);
    // Each row takes 1 + 2 + 4 + 2 + 4 = 13 bytes; thirteen rows after the first 8 bytes give 177.
    for (const TidalStreamRow& row : rows) {
        out.push_back(static_cast<uint8_t>(row.hour));
        putShort(&out, row.direction);
        putFloat(&out, row.spring);
        putShort(&out, row.further);
        putFloat(&out, row.neap);
    }
    return out;
}

}  // namespace chartwriter
