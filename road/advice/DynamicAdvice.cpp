// The dynamic advice: for each matched position, the link on the current
// leg, the way-description record that covers it, the announcement due for
// its manoeuvre, the wrong-way watch and the end of the leg.
#include "road/advice/AdviceResults.h"
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/RouteProgress.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>

namespace {

// The variants index the "A1", "A2" and "A3" templates that ExpandPhraseTemplate looks up, so
// their values must keep to that order.
constexpr uint16_t kFarVariant = 0;
constexpr uint16_t kMiddleVariant = 1;
constexpr uint16_t kFinalVariant = 2;

// The wrong-way watch keeps this far from the leg's ends.
constexpr int16_t kWatchBeyond = 49;
// Lies below kWatchBeyond, so a leg whose ends cannot be told fails the distance test in
// GetDynamicAdvice and the wrong-way watch is left out.
constexpr int16_t kLegEndsUnknown = -7936;

// Record codes.
constexpr uint8_t kStraightOn = 6;
constexpr uint8_t kViaPoint = 16;
constexpr uint8_t kRoundabout = 17;
constexpr uint8_t kDestination = 1;
constexpr uint8_t kUTurn = 11;

void clearAdvice(ADVICEINFO& advice)
{
    advice.distance = 0;
    advice.remainingDistance = 0;
    advice.roadName.Set("");
    advice.nextRoadName.Set("");
    advice.thirdText.Set("");
    advice.remainingTime = 0;
    advice.adviceCode = -1;
    advice.distanceText.clear();
}

// The speed of a position in whole km/h, held to 16 bits (0 for a value
// that is not a number).
int16_t speedWord(float speed)
{
    if (std::isnan(speed)) {
        return 0;
    }
    return static_cast<int16_t>(std::clamp(std::trunc(speed), static_cast<float>(INT16_MIN),
                                           static_cast<float>(INT16_MAX)));
}

// Metres left on the link, truncated, held to 32 bits.
int32_t metresOf(float metres)
{
    if (std::isnan(metres)) {
        return 0;
    }
    // Widened to double because INT32_MAX has no exact single-precision value: clamped in float,
    // the upper limit would be 2147483648 and the cast would overflow.
    const double whole = std::trunc(static_cast<double>(metres));
    return static_cast<int32_t>(std::clamp(whole, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

} // namespace

// The first match wins, which matters at a via point, where the same id stands twice in a row.
// Null links or a count of 0 or less give -1.
int32_t CAdviceGenerator::FindLinkIndex(const int32_t* links, int32_t id, int32_t count)
{
    if (!links) {
        return -1;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (links[i] == id) {
            return i;
        }
    }
    return -1;
}

int32_t CAdviceGenerator::RouteIndexOf(int32_t linkId) const
{
    return FindLinkIndex(routePlan.linkIds, linkId, routePlan.linkCount);
}

bool CAdviceGenerator::OnLegEdge() const
{
    return planLinkIndex == 0 || planLinkIndex == currentPlan.linkCount - 1;
}

// Both ends of a record's link range count, and the first record that covers the link wins. A
// leading record whose three codes are 0 is passed over. The result is -1 when no record covers
// the link, as with an empty list.
int16_t CAdviceGenerator::FindAdviceOfLink(int16_t routeLink) const
{
    size_t i = 0;
    if (!wayDescriptions.empty()) {
        const ROUTESECTION& first = wayDescriptions.front();
        if (first.manoeuvre == 0 && first.qualifier == 0 && first.direction == 0) {
            i = 1;  // the start record
        }
    }
    for (; i < wayDescriptions.size() && i <= static_cast<size_t>(INT16_MAX); ++i) {
        const ROUTESECTION& record = wayDescriptions[i];
        if (record.firstLinkIndex <= routeLink && routeLink <= record.lastLinkIndex) {
            return static_cast<int16_t>(i);
        }
    }
    return -1;
}

// Two manoeuvres are joined when none of the codes tested here stands in the way and the second
// record's length is within combinedActionDistance: at 50, a length of 50 joins and 51 does not.
// On success combinedIndex names the second record. A result of 0 leaves both members alone, so
// callers store the result in combinedWithNext themselves.
int32_t CAdviceGenerator::CheckCombinedWithNext(int16_t index)
{
    if (index < 0 || static_cast<size_t>(index) + 1 >= wayDescriptions.size()) {
        return 0;
    }
    const ROUTESECTION& a = wayDescriptions[static_cast<size_t>(index)];
    const ROUTESECTION& b = wayDescriptions[static_cast<size_t>(index) + 1];
    // The lengths are compared unsigned, so a negative length counts as a very large one.
    const bool apart = a.direction == kStraightOn || b.direction == kStraightOn || a.manoeuvre == kViaPoint ||
                       b.manoeuvre == kViaPoint || b.direction == kDestination || a.manoeuvre == kRoundabout ||
                       b.manoeuvre == kRoundabout || a.direction == kUTurn || b.direction == kUTurn ||
                       static_cast<uint32_t>(b.length) > static_cast<uint32_t>(int32_t{combinedActionDistance});
    if (apart) {
        return 0;
    }
    combinedIndex = static_cast<int16_t>(index + 1);
    combinedWithNext = 1;
    return 1;
}

int16_t CAdviceGenerator::DistanceToLegEnds(int32_t x, int32_t y) const
{
    const POINT* starts = nullptr;
    const POINT* ends = nullptr;
    int32_t startCount = 0;
    int32_t endCount = 0;
    if (!LegShapePart(true, &ends, &endCount) || endCount == 0 || !LegShapePart(false, &starts, &startCount) ||
        startCount == 0) {
        return kLegEndsUnknown;
    }
    const POINT here{x, y};
    const float toStart = PointDistance(here, starts[0]);
    const float toEnd = PointDistance(here, ends[endCount - 1]);
    float d = 0;
    // On the first link the distance to the leg's start decides, on the last link the distance to
    // its end. A leg of one link takes the first case.
    if (planLinkIndex == 0) {
        d = toStart;
    } else if (planLinkIndex == currentPlan.linkCount - 1) {
        d = toEnd;
    } else {
        d = std::min(toStart, toEnd);
    }
    // From 32768 m on the distance saturates rather than wrapping negative.
    return static_cast<int16_t>(std::min(std::trunc(d), static_cast<float>(INT16_MAX)));
}

// announceStage holds what was last said for the current record: 0 nothing, 1 far, 2 middle, 3
// final. With a near distance of 25 and a far distance of 80, 200 m gives the far phrase, 80 m the
// middle one and 20 m the final one. When nothing is due, text and announcementKind stay as the
// caller passed them.
void CAdviceGenerator::AnnounceAdvice(std::string& text, ADVICEINFO& advice, int32_t& announcementKind)
{
    if (currentAdviceIndex < 0 || static_cast<size_t>(currentAdviceIndex) >= wayDescriptions.size()) {
        return;
    }
    const ROUTESECTION record = wayDescriptions[static_cast<size_t>(currentAdviceIndex)];
    const int32_t d = advice.distance;
    const int32_t n = nearDistance;
    const int32_t f = farDistance;
    const int32_t s = announceStage;
    const auto phrase = [&](uint16_t variant) {
        BuildAdvice(record, text, false);
        ExpandPhraseTemplate(record, text, variant, d);
    };

    // Joined phrases exist for the middle and final ranges. Beyond farDistance a combined pair
    // falls through to the far phrase of its first manoeuvre alone.
    if (((d <= n && s != 3) || (n < d && d <= f && s != 2)) && combinedWithNext == 1) {
        if (d <= n) {
            BuildCombinedFinalText(kFinalVariant, text);
            announceStage = 3;
            announcementKind = ANNOUNCE_FINAL;
        } else {
            BuildCombinedMiddleText(kMiddleVariant, text, advice);
            announceStage = 2;
            announcementKind = ANNOUNCE_MIDDLE;
        }
        return;
    }
    if (d <= n && s != 3) {
        announcementKind = ANNOUNCE_FINAL;
        announceStage = 3;
        phrase(kFinalVariant);
        return;
    }
    if (d <= f) {
        if (s != 2 && s != 3) {
            announcementKind = ANNOUNCE_MIDDLE;
            announceStage = 2;
            phrase(kMiddleVariant);
            return;
        }
        if (d < f) {
            return;
        }
    }
    // Stages 1 and 2 hold back the far phrase. Stage 0 lets it through, and so does stage 3, from
    // which a distance beyond farDistance begins a new round.
    if (s == 1 || s == 2) {
        return;
    }
    if (record.firstLinkIndex == 0) {
        announcementKind = ANNOUNCE_FIRST_FAR;
    } else if (record.direction == kDestination && record.manoeuvre == 0 && record.qualifier == 0) {
        announcementKind = ANNOUNCE_DESTINATION_FAR;
    } else {
        announcementKind = ANNOUNCE_FAR;
    }
    announceStage = 1;
    phrase(kFarVariant);
}

// Does the full work for a link just entered inside the leg; later positions on the same link
// refresh the distances alone. currentAdviceIndex and planLinkIndex must be valid, because both
// are used as indexes unchecked.
void CAdviceGenerator::UpdateAdviceOnNewLink(ADVICEINFO& advice, int32_t metresLeftOnLink, int16_t speed)
{
    const ROUTESECTION record = wayDescriptions[static_cast<size_t>(currentAdviceIndex)];
    SetAdviceNames(currentPlan.linkIds[planLinkIndex], advice);
    GetAdviceDistances(record, metresLeftOnLink, advice, speed);
    combinedWithNext = CheckCombinedWithNext(currentAdviceIndex);
    ClassifyAdvice(record, advice);
    currentAdviceCode = advice.adviceCode;
    if (combinedIndex == currentAdviceIndex && combinedWithNext) {
        announceStage = 2;
        combinedWithNext = 0;
    }
    // previousAdviceIndex still belongs to the last advice given, since GetDynamicAdvice moves it
    // on at its end. A difference therefore means a new record, whose announcements start from
    // stage 0.
    if (previousAdviceIndex != currentAdviceIndex) {
        announceStage = 0;
    }
}

// Returns 0 when the position cannot be placed on the edge part, which makes GetDynamicAdvice give
// up on this position. Unlike an inner link, an edge link is worked out afresh at each position.
int32_t CAdviceGenerator::UpdateAdviceAtLegEdge(const tagGPSMATCHEDINFO& position, ADVICEINFO& advice,
                                                int16_t speed)
{
    if (currentPlanIndex == -1) {
        return 0;
    }
    const bool firstLink = planLinkIndex == 0;
    if (!firstLink && planLinkIndex != currentPlan.linkCount - 1) {
        return 1;
    }
    // The edge parts are cut at the leg's own end points, so the metres left are measured along
    // them and not taken from the match record. A leg of one link uses its start part.
    const POINT* part = nullptr;
    int32_t count = 0;
    if (!LegShapePart(!firstLink, &part, &count)) {
        // A part of a negative count is no shape: nothing projects onto it.
        shapePoints.clear();
        return 0;
    }
    shapePoints.assign(part, part + count);
    int16_t remaining = 0;
    if (GetRemainingShapeLength(position.x, position.y, shapePoints, remaining) == 0) {
        return 0;
    }
    const ROUTESECTION record = wayDescriptions[static_cast<size_t>(currentAdviceIndex)];
    if (firstLink) {
        SetAdviceNames(position.segmentId, advice);
        GetAdviceDistances(record, remaining, advice, speed);
    } else {
        GetAdviceDistances(record, remaining, advice, speed);
        SetAdviceNames(position.segmentId, advice);
    }
    combinedWithNext = CheckCombinedWithNext(currentAdviceIndex);
    ClassifyAdvice(record, advice);
    currentAdviceCode = advice.adviceCode;
    return 1;
}

// The distances are worked out with 0 metres left while the finished leg's plan and record are
// still in place; NextPathPlan and the clearing must come after. Until wayDescriptions is filled
// for the next leg, FindAdviceOfLink finds nothing and GetDynamicAdvice answers through
// LocateLegAgain.
int16_t CAdviceGenerator::FinishLeg(ADVICEINFO& advice, int16_t speed)
{
    if (currentAdviceIndex >= 0 && static_cast<size_t>(currentAdviceIndex) < wayDescriptions.size()) {
        const ROUTESECTION record = wayDescriptions[static_cast<size_t>(currentAdviceIndex)];
        GetAdviceDistances(record, 0, advice, speed);
    }
    NextPathPlan();
    wayDescriptions.clear();
    currentAdviceIndex = -1;
    return ADVICE_VIA_POINT_REACHED;
}

int16_t CAdviceGenerator::LocateLegAgain(int32_t linkId, int16_t entryLink, int16_t& adviceIndex)
{
    // A leg found resets the advice state: the route link index is handed
    // out as it was found.
    const int16_t routeLink = routeLinkIndex;
    LocatePlanLink(linkId);
    adviceIndex = routeLink;
    // Replaces the index LocatePlanLink found with the one from entry. The next call's search
    // begins one link before it and falls back to the whole leg if that fails.
    planLinkIndex = entryLink;
    return ADVICE_LEG_LOCATED_AGAIN;
}

// The order is: find the link on the leg, find its record, fill the advice, announce, watch the
// direction, test for the leg's end. Each early return before the copy from built leaves advice
// cleared, except at a leg end reached off the route, where FinishLeg writes its distances.
int16_t CAdviceGenerator::GetDynamicAdvice(const tagGPSMATCHEDINFO& position, ADVICEINFO& advice, std::string& text,
                                           int16_t& adviceIndex, int32_t& announcementKind)
{
    clearAdvice(advice);
    const int16_t entryLink = planLinkIndex == -1 ? 0 : planLinkIndex;

    // The road program's match record carries the speed's float bits.
    const float speed = std::bit_cast<float>(position.speed);
    const int16_t speedKmh = speedWord(speed);
    SelectSpeedBand(speed);
    const int32_t id = position.segmentId;
    const POINT here{position.x, position.y};

    // The link on the current leg: from the link before the last one found,
    // else from the leg's start.
    const int32_t linkCount = currentPlan.linkIds ? currentPlan.linkCount : 0;
    // Searching from just behind the last link keeps a road driven twice in its right place: with
    // the id at 1 and 6 and the last link at 5, the search starts at 4 and finds 6. A hit on the
    // starting link itself, or no hit, leads to a search of the whole leg.
    const int32_t start = std::max(planLinkIndex - 1, 0);
    int32_t found = start < linkCount ? FindLinkIndex(currentPlan.linkIds + start, id, linkCount - start) : -1;
    if (found >= 0) {
        found += start;
    }
    if (found <= start) {
        found = FindLinkIndex(currentPlan.linkIds, id, linkCount);
    }
    planLinkIndex = static_cast<int16_t>(found);
    // legLinkCounts is cumulative, so the previous leg's entry is the number of route links before
    // this leg. With legs of 3 and 4 links the entries are 3 and 7, and link 2 of the second leg
    // is route link 5.
    int32_t legStart = 0;
    if (currentPlanIndex != 0 && currentPlanIndex - 1 >= 0 &&
        static_cast<size_t>(currentPlanIndex - 1) < legLinkCounts.size()) {
        legStart = static_cast<int16_t>(legLinkCounts[static_cast<size_t>(currentPlanIndex - 1)]);
    }
    routeLinkIndex = static_cast<int16_t>(planLinkIndex + legStart);

    if (planLinkIndex == -1) {
        // The link is not on this leg. If it is elsewhere on the route, the leg is located again;
        // otherwise IsLegEndReached answers from nearLegEnd, as the last position measured on the
        // leg left it.
        routeLinkIndex = static_cast<int16_t>(RouteIndexOf(id));
        if (routeLinkIndex != -1) {
            return LocateLegAgain(id, entryLink, adviceIndex);
        }
        // Off the route.
        if (IsLegEndReached(speed, here) == 0) {
            return ADVICE_GIVEN;
        }
        if (lastPlan == 1) {
            return ADVICE_DESTINATION_REACHED;
        }
        const int16_t result = FinishLeg(advice, speedKmh);
        // The id was not found on the route just above, so the index handed out here is 0.
        routeLinkIndex = static_cast<int16_t>(1 + RouteIndexOf(id));
        adviceIndex = routeLinkIndex;
        return result;
    }

    currentAdviceIndex = FindAdviceOfLink(routeLinkIndex);
    if (currentAdviceIndex == -1) {
        return LocateLegAgain(id, entryLink, adviceIndex);
    }

    // The advice is gathered apart from the caller's, so a position off the edge part returns with
    // advice still cleared.
    ADVICEINFO built;
    clearAdvice(built);
    const bool onEdge = OnLegEdge();
    if (onEdge) {
        if (UpdateAdviceAtLegEdge(position, built, speedKmh) == 0) {
            return ADVICE_OFF_EDGE_PART;
        }
        if (previousAdviceIndex != currentAdviceIndex) {
            announceStage = 0;
        }
        AnnounceAdvice(text, built, announcementKind);
    } else if (lastLinkId == id) {
        // Still on the same inner link: the names come from the stored texts, while
        // combinedWithNext and currentAdviceCode stay as set when the link was entered.
        const ROUTESECTION record = wayDescriptions[static_cast<size_t>(currentAdviceIndex)];
        built.roadName = adviceText1;
        built.nextRoadName = adviceText2;
        GetAdviceDistances(record, metresOf(position.remaining), built, speedKmh);
        AnnounceAdvice(text, built, announcementKind);
    } else {
        UpdateAdviceOnNewLink(built, metresOf(position.remaining), speedKmh);
        adviceIndex = static_cast<int16_t>(currentAdviceIndex + 1);
        AnnounceAdvice(text, built, announcementKind);
        lastLinkId = id;
    }

    if (DistanceToLegEnds(position.x, position.y) > kWatchBeyond) {
        CheckWrongWay(position.heading, POINT{position.start.x, position.start.y},
                      POINT{position.end.x, position.end.y}, built, text, onEdge ? 1 : 0);
    }

    AppendDistanceTextIds(built.distance, built.distanceText);
    // On a link already announced, built still carries the -1 of clearAdvice here, so the stored
    // code has to be put in.
    built.adviceCode = currentAdviceCode;
    advice = built;
    previousAdviceIndex = currentAdviceIndex;

    if (IsLegEndReached(speed, here) == 0) {
        return ADVICE_GIVEN;
    }
    if (lastPlan == 1) {
        return ADVICE_DESTINATION_REACHED;
    }
    // FinishLeg overwrites the distances with those for 0 metres left, so it gets a copy and the
    // caller keeps this position's figures.
    ADVICEINFO arrival = advice;
    const int16_t result = FinishLeg(arrival, speedKmh);
    // The search finds the first of the two equal ids at a via point, and one more is the first
    // link of the next leg: in 4, 9, 9, 6 the id 9 is found at 1 and the next leg begins at 2.
    routeLinkIndex = static_cast<int16_t>(1 + RouteIndexOf(id));
    adviceIndex = routeLinkIndex;
    return result;
}
