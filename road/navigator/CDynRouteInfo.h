// The route progress of the navigator: prepares the turn-instruction
// generator for a route, fetches the route's way descriptions from the
// router a chunk of links at a time, asks the generator for the advice at
// every matched position and keeps the current and the previous advice
// text. Without a route it keeps the name of the road the vehicle is on.
// Used from the GUI thread only.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/advice/ADVICEINFO.h"
#include "road/core/MYSTRING.h"
#include "road/router/ROUTESECTION.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// Links whose way descriptions are asked for at a time, and the widening
// after a chunk without records.
constexpr int16_t WAYDESC_CHUNK = 50;
// The guidance text of the arrival at the destination.
constexpr const char* ADVICE_TEXT_ARRIVED = "1046:";
// Advice distances above this end the arrival text.
constexpr int32_t ARRIVAL_TEXT_DISTANCE = 10;

class CDynRouteInfo {
public:
    CDynRouteInfo();
    virtual ~CDynRouteInfo();
    CDynRouteInfo(const CDynRouteInfo&) = delete;
    CDynRouteInfo& operator=(const CDynRouteInfo&) = delete;

    void SetRoutingTheme(const MYSTRING& theme) { routingTheme = theme; }
    void SetUnits(int16_t units);
    // No route, no records, no texts, speed 0; the router's way description
    // reset. The chunk size and the advice stay.
    void Reset();
    // Prepares guidance on the route's arrays: 1, 0 without links, else the
    // failing step's result.
    int16_t Init(int32_t handle, int32_t count, int32_t* linkIds, int32_t* linkLengths, int32_t* linkTimes,
                 int16_t* startCounts, int16_t* endCounts, POINT** startLines, POINT** endLines, uint8_t* linkKinds,
                 int32_t** successorLinks, uint8_t* successorCounts, int16_t routePointCount, uint8_t* roadClasses,
                 uint8_t** successorClasses);
    // The way descriptions of the next chunk handed to the generator: its
    // result, or the failing router step's.
    int16_t FetchWayDescriptions();
    // The advice code at the matched position (7 a via point reached, 6 the
    // destination); without a route the road name's look-up result.
    int16_t Update(const tagGPSMATCHEDINFO& matched);
    // The whole advice; both strings emptied.
    void GetNextAdvice(ADVICEINFO* out, std::string& first, std::string& second) const;
    // The current and the previous advice text; the current one is handed
    // out once.
    void GetAdviceTexts(std::string& text, std::string& previous);
    void ClearAdviceText() { adviceText.clear(); }
    // The spoken form of a distance (metres, or yards in imperial units):
    // prompt ids each followed by a blank, in place of the phrase's text;
    // false without an advice generator.
    bool GetDistancePhrase(int32_t distance, std::string& phrase) const;
    void SetSpeed(float value) { speed = value; }
    float GetSpeed() const { return speed; }
    int32_t GetAdviceDistance() const { return advice.distance; }
    // The manoeuvre's pictogram code.
    int32_t GetAdviceKind() const { return advice.adviceCode; }
    int32_t GetAdviceState() const { return adviceState; }
    int16_t GetCurrentLinkIndex() const { return linkReached; }
    // Metres still to drive to the destination, as the last advice gave it.
    int32_t GetRemainingDistance();
    int32_t HasAdvice(std::string& first, std::string& second);
    int32_t GetAdviceValues(int16_t index, int16_t* first, int16_t* last);
    // The route link index after the record's section: 1, or 0 without
    // records, for an index outside them or a record without section links.
    int32_t GetJunctionPoint(int16_t index, int16_t* linkIndex) const;
    // The road at a position not matched to a road: 1 when one was found.
    int32_t UpdateRoadName(int32_t x, int32_t y);

    int16_t wayDescCount = 0;
    int16_t chunkSize = WAYDESC_CHUNK;
    int16_t linkReached = 0;
    int16_t nextChunkFirst = 0;
    int16_t describedLast = 0;
    std::string adviceText;
    std::string previousAdviceText;
    int32_t routerHandle = 0;
    int32_t linkCount = 0;
    ADVICEINFO advice;
    std::vector<ROUTESECTION> wayDescs;
    int16_t wayDescCapacity = 0;
    MYSTRING routingTheme;
    float speed = 0.0f;
    int32_t adviceState = 0;

private:
    void ReleaseWayDescs();
};
