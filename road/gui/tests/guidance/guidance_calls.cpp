/*
 * Answers the navigator, trip, speech and controller calls that the guidance views make, from one
 * shared GuidanceCalls record. A test sets fields through Guidance(), runs a view, then reads back
 * the calls logged as text, in order. ResetGuidance() must run before each test, since the record
 * and the navigator live as long as the program.
 */
#include "road/gui/tests/guidance/guidance_calls.h"

#include "road/core/CNewRVXController.h"
#include "road/core/core_neighbours.h"
#include "road/datamodel/ObjectNames.h"
#include "road/gui/NameLists.h"
#include "road/gui/gui_neighbours.h"
#include "road/navigator/CNavigator.h"
#include "road/navigator/speech/CSpeechEngine.h"

#include <algorithm>

namespace {

GuidanceCalls calls;

void record(const std::string& call) { calls.calls.push_back(call); }

// Joins ids with commas, so {"a", "b"} gives "a,b". The comma depends on the text so far, not the
// position, so an empty first id leaves no leading comma.
std::string joined(const std::vector<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : ",") + id;
    }
    return text;
}

} // namespace

std::vector<std::string> GuidanceCalls::Prompts() const
{
    std::vector<std::string> prompts;
    for (const std::string& c : calls) {
        // rfind with start 0 can match only at the beginning, so this is a prefix test; the 7 cut
        // off below is the length of "prompt " with its space.
        if (c.rfind("prompt ", 0) == 0) {
            prompts.push_back(c.substr(7));
        }
    }
    return prompts;
}

// Counts by prefix, not by whole call: "player" also counts "player stopped".
int GuidanceCalls::Count(const std::string& prefix) const
{
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

GuidanceCalls& Guidance() { return calls; }

void ResetGuidance()
{
    calls = GuidanceCalls{};
    // The advice state lives in the navigator itself, so replacing the record does not clear it.
    GuidanceNavigator().dynRouteInfo.adviceState = 0;
}

// ---- The navigator ----
CNavigator::CNavigator() = default;
CNavigator::~CNavigator() = default;

CNavigator& GuidanceNavigator()
{
    // Built on first use and kept across resets, so a pointer a view took from it stays valid.
    static CNavigator navigator;
    return navigator;
}

int32_t CNavigator::GetDistanceUnits() const { return calls.units; }
int32_t CNavigator::GetRouteLinkCount() const { return calls.routeLinks; }
uint16_t CNavigator::GetRoutePointCount() const { return static_cast<uint16_t>(calls.routePoints.size()); }
// Name and position are looked up separately, and an index past either list leaves those fields of
// the point as the caller had them.
void CNavigator::GetRoutePoint(uint16_t index, SELECTEDLOCATION* point)
{
    if (index < calls.routePoints.size()) {
        point->name = calls.routePoints[index];
    }
    if (index < calls.routePositions.size()) {
        point->x = calls.routePositions[index].first;
        point->y = calls.routePositions[index].second;
    }
}
void CRoutePlan::GetRouteArrays(int32_t* length, int32_t* time, int32_t* linkCount, int16_t** startCounts,
                                int16_t** endCounts) const
{
    *length = calls.routeLength;
    *time = calls.routeTime;
    *linkCount = calls.routeCount;
    *startCounts = nullptr;
    *endCounts = nullptr;
}
void CDynRouteInfo::GetNextAdvice(ADVICEINFO* out, std::string& first, std::string& second) const
{
    ++calls.getNextAdviceCalls;
    *out = calls.advice;
    first.clear();
    second.clear();
}
void CDynRouteInfo::GetAdviceTexts(std::string& text, std::string& previous)
{
    text = calls.instruction;
    previous.clear();
    // The text is handed out once: a second call gets an empty string until the test sets a new
    // instruction.
    calls.instruction.clear();
}
bool CDynRouteInfo::GetDistancePhrase(int32_t distance, std::string& phrase) const
{
    phrase.clear();
    record("GetDistancePhrase " + std::to_string(distance));
    if (calls.noGenerator) {
        return false;
    }
    const auto found = calls.phrases.find(distance);
    if (found != calls.phrases.end()) {
        phrase = found->second;
    }
    // A distance with no listed phrase also ends here, with true and an empty phrase; only
    // noGenerator gives false.
    return true;
}
TRIPVALUES CTripSummary::GetValues() const
{
    if (calls.trip) {
        return *calls.trip;
    }
    // Without a set trip, everything but the mean speed keeps the defaults of TRIPVALUES.
    TRIPVALUES values;
    values.meanSpeed = calls.tripSpeed;
    return values;
}
int32_t CTripSummary::GetDifference() const { return calls.travelTime; }
// The pointer goes into the record's own string, so it holds only until tripArrival changes or the
// record is reset.
const char* CTripSummary::GetGlobal() { return calls.tripArrival.c_str(); }

// ---- The voice prompt player ----
CSpeechEngine::CSpeechEngine() { record("player"); }
CSpeechEngine::~CSpeechEngine() { record("player stopped"); }
void CSpeechEngine::SPEECH_Initialise(std::string audioFolder) { record("SPEECH_Initialise " + audioFolder); }
void CSpeechEngine::SPEECH_QueuePrompt(const std::vector<std::string>& first, const std::vector<std::string>& second,
                                       const std::vector<std::string>& third)
{
    record("prompt " + joined(first) + "|" + joined(second) + "|" + joined(third));
}

// ---- The controller, the data utility, the setup pages and the search
// windows' name trim ----
uint32_t CNewRVXController::ProcessKey(int32_t key)
{
    record("ProcessKey " + std::to_string(key));
    return 0x80000000u;
}
bool CNewRVXController::IsAnyViewActive() { return calls.anotherViewActive; }
void CNewRVXController::ActivateMapViewIfIdle() { record("ActivateMapViewIfIdle"); }
const char* GetUnnamedObjectText() { return "(unnamed)"; }
bool wm_IsInfoWindowOn(int32_t group) { return group == 0 && calls.infoWindowOn; }
int32_t str_TrimAfterChar(std::string& name)
{
    // Logged before the cut, so the log shows the name with its marker.
    record("str_TrimAfterChar " + name);
    const size_t at = name.rfind('_');
    if (at == std::string::npos) {
        return 0;
    }
    // Removes the last underscore and the character after it: "Via_r Roma_s" becomes "Via_r Roma",
    // the earlier marker staying.
    name.erase(at, 2);
    return 1;
}
