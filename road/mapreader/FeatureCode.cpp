/*
 * Splits a feature code by the rule of the open map data, whose version is asked for on each call.
 */
#include "road/mapreader/FeatureCode.h"

#include "road/mapreader/MapData.h"

namespace {

constexpr uint8_t kLastDecimalVersion = 3;

bool decimal_coding()
{
    return MAPDATAREADER_GetMapDataVersion() <= kLastDecimalVersion;
}

}  // namespace

uint32_t road_class_of(uint32_t code)
{
    if (!decimal_coding()) {
        return code & 31u;
    }
    // Code 123 becomes 23 and gives class 20; exactly 100 is not reduced and stays 100.
    const uint32_t reduced = code > 100 ? code - 100 : code;
    return reduced / 10 * 10;
}

uint32_t feature_subtype_of(uint32_t code)
{
    if (!decimal_coding()) {
        return (code >> 5) & 7u;
    }
    return code % 10;
}
