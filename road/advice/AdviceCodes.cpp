// The pictogram code of an advice, merged with the next manoeuvre's when
// the two are announced together, and the advice's road names.
#include "road/advice/CAdviceGenerator.h"

namespace {

constexpr int16_t kDestinationCode = 1;

// The turn group of a code for combining, -1 for a code that does not
// combine.
int turnGroupOf(int16_t code)
{
    switch (code) {
    case 3: return 0;
    case 4:
    case 5: return 1;
    case 7:
    case 8: return 2;
    case 9: return 3;
    case 10: return 4;
    case 12: return 5;
    default: return -1;
    }
}

// By the first manoeuvre's group (row) and the second's (column).
constexpr int16_t kCombinedCodes[6][6] = {
    {122, 123, 120, 119, 121, 124}, {128, 129, 126, 125, 127, 130}, {110, 111, 107, 108, 109, 112},
    {104, 105, 102, 101, 103, 106}, {116, 117, 115, 114, 113, 118}, {134, 135, 132, 131, 133, 136},
};

bool isDestination(const ROUTESECTION& record)
{
    return record.manoeuvre == 0 && record.qualifier == 0 && record.direction == 1;
}

} // namespace

void CAdviceGenerator::CombineActionCodes(int16_t first, int16_t second, int16_t& result)
{
    const int a = turnGroupOf(first);
    const int b = turnGroupOf(second);
    result = a >= 0 && b >= 0 ? kCombinedCodes[a][b] : second;
}

void CAdviceGenerator::ClassifyAdvice(const ROUTESECTION& record, ADVICEINFO& advice)
{
    std::string phrase;
    BuildAdvice(record, phrase, false);
    const bool nextFollows =
        currentAdviceIndex >= 0 && static_cast<size_t>(currentAdviceIndex) + 1 < wayDescriptions.size();
    if (combinedWithNext == 1 && nextFollows) {
        const int16_t first = adviceCode;
        BuildAdvice(wayDescriptions[static_cast<size_t>(currentAdviceIndex) + 1], phrase, false);
        CombineActionCodes(first, adviceCode, adviceCode);
        advice.adviceCode = adviceCode;
        return;
    }
    advice.adviceCode = isDestination(record) ? kDestinationCode : adviceCode;
}

void CAdviceGenerator::SetAdviceNames(int32_t linkId, ADVICEINFO& advice)
{
    std::string next;
    if (currentAdviceIndex >= 0 && static_cast<size_t>(currentAdviceIndex) + 1 < wayDescriptions.size()) {
        // The record's link indexes count over the whole route.
        const int32_t after = wayDescriptions[static_cast<size_t>(currentAdviceIndex)].lastLinkIndex + 1;
        if (routePlan.linkIds && after >= 0 && after < routePlan.linkCount) {
            GetLinkName(routePlan.linkIds[after], next);
        }
    }
    std::string current;
    GetLinkName(linkId, current);
    advice.roadName.Set(current.c_str());
    adviceText1.Set(current.c_str());
    advice.nextRoadName.Set(next.c_str());
    adviceText2.Set(next.c_str());
}
