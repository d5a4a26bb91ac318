// The way-description list as a moving window over the route's records,
// the static instruction list and the switch to the next leg.
#include "road/advice/CAdviceGenerator.h"

#include <algorithm>

// Keeps the list of way-description records and the position in it. GenerateAdvices refills the
// list when no record is current (-1); otherwise it drops the records already passed and appends
// the new ones, unless keepCurrent stops it. GetAdviceValues and HasNextAdvice read what it left,
// while GetStaticInstructions works on the caller's records alone. NextPathPlan resets the advice
// state and moves on to the next leg's plan.
bool CAdviceGenerator::GenerateAdvices(const ROUTESECTION* records, int16_t& count, bool keepCurrent)
{
    if (!records) {
        return false;
    }
    const size_t given = count > 0 ? static_cast<size_t>(count) : 0;
    if (currentAdviceIndex == -1) {
        previousAdviceIndex = -1;
        wayDescriptions.assign(records, records + given);
        return true;
    }
    if (keepCurrent) {
        return false;
    }
    // The manoeuvres already passed go; the current record becomes the
    // first.
    if (!wayDescriptions.empty() && currentAdviceIndex > 0) {
        const size_t passed = std::min(static_cast<size_t>(currentAdviceIndex), wayDescriptions.size());
        wayDescriptions.erase(wayDescriptions.begin(), wayDescriptions.begin() + static_cast<std::ptrdiff_t>(passed));
    }
    currentAdviceIndex = -1;
    previousAdviceIndex = -1;
    // With five records, index 2 and three new ones, two go and count becomes 6. The new records
    // must not lie in this list itself, which has just been changed.
    wayDescriptions.insert(wayDescriptions.end(), records, records + given);
    count = static_cast<int16_t>(wayDescriptions.size());
    return true;
}

bool CAdviceGenerator::GetAdviceValues(uint16_t index, int16_t& first, int16_t& last) const
{
    if (index >= wayDescriptions.size()) {
        return false;
    }
    first = static_cast<int16_t>(wayDescriptions[index].firstLinkIndex);
    last = wayDescriptions[index].lastLinkIndex;
    return true;
}

int32_t CAdviceGenerator::SetUnits(int16_t value)
{
    units = value;
    return 1;
}

int32_t CAdviceGenerator::GetDistanceText(const int32_t& distance, std::string& text) const
{
    AppendDistanceTextIds(distance, text);
    return 1;
}

int32_t CAdviceGenerator::GetStaticInstructions(const ROUTESECTION* records, const int16_t& count,
                                                std::vector<MYSTRING>& list)
{
    for (int16_t i = 0; i < count; ++i) {
        MYSTRING phrase;
        // BuildAdvice sets members besides the phrase, and the pictogram code can carry over into
        // the next build, so the order of the records matters. The list is appended to, not
        // cleared.
        BuildAdvice(records[i], phrase, true);
        list.push_back(phrase);
    }
    return 1;
}

bool CAdviceGenerator::HasNextAdvice() const
{
    if (currentAdviceIndex < 0) {
        return !wayDescriptions.empty();
    }
    return static_cast<size_t>(currentAdviceIndex) + 1 < wayDescriptions.size();
}

void CAdviceGenerator::NextPathPlan()
{
    ResetAdviceState();
    ++currentPlanIndex;
    if (pathPlans.empty()) {
        currentPlan = routePlan;
        return;
    }
    // Past the last leg currentPlan stays as it was and lastPlan becomes 0; of 21 legs, index 20
    // sets it to 1.
    if (currentPlanIndex >= 0 && static_cast<size_t>(currentPlanIndex) < pathPlans.size()) {
        currentPlan = pathPlans[static_cast<size_t>(currentPlanIndex)];
    }
    lastPlan = currentPlanIndex == static_cast<int16_t>(pathPlans.size() - 1) ? 1 : 0;
}
