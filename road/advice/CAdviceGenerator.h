// The turn-instruction generator: turns the router's way descriptions of a
// route into instructions. One instance lives behind the ADVICEGEN
// functions (ADVICEGEN.h); its members are the state the instruction
// operations share.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/advice/ADVICEINFO.h"
#include "road/advice/PATHPLAN.h"
#include "road/router/ROUTESECTION.h"
#include "road/router/RouterTypes.h"
#include "road/core/CIniFile.h"
#include "road/core/RVXSTRING.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The program's name for the standard string: the static instruction list
// is a vector of them.
using MYSTRING = std::string;

class CAdviceGenerator {
public:
    // Loads the settings file (a missing one reads as empty) and reads the
    // instruction distances into speedBands, the combined-action distance
    // and the driving side.
    CAdviceGenerator(const std::string& settingsPath, const std::string& routingTheme);
    ~CAdviceGenerator();
    CAdviceGenerator(const CAdviceGenerator&) = delete;
    CAdviceGenerator& operator=(const CAdviceGenerator&) = delete;

    // Restores the per-advice state; at construction, for each new route
    // and at every change of leg.
    void ResetAdviceState();

    // nearDistance and farDistance from the band of a speed in km/h.
    void SelectSpeedBand(float speed);

    // Takes a portion of way-description records: replaces the list while
    // no advice is in progress (count unchanged), else appends them behind
    // the current record, dropping those before it (count = new length),
    // unless keepCurrent. True when the list changed.
    bool GenerateAdvices(const ROUTESECTION* records, int16_t& count, bool keepCurrent);
    // The first and last route link index of a record; false, the outputs
    // untouched, for an index not below the list's length.
    bool GetAdviceValues(uint16_t index, int16_t& first, int16_t& last) const;
    // 0 metric, 1 imperial; returns 1.
    int32_t SetUnits(int16_t value);
    // Appends the spoken distance in the generator's units; returns 1.
    int32_t GetDistanceText(const int32_t& distance, std::string& text) const;
    // Appends the coded instruction text of every record (the "A1" template
    // of its kind, filled in); returns 1.
    int32_t GetStaticInstructions(const ROUTESECTION* records, const int16_t& count, std::vector<MYSTRING>& list);
    // Whether wayDescriptions holds a record after the current one (any
    // record while there is none).
    bool HasNextAdvice() const;
    // Resets the advice state and makes the next leg's plan current (the
    // whole route's without via points).
    void NextPathPlan();

    // Classifies a record: its kind (actionName), pictogram code and the
    // placeholder texts. text is emptied; it receives the start phrase of a
    // start record and, in static mode, the record's filled "A1" template.
    void BuildAdvice(ROUTESECTION record, std::string& text, bool staticMode);
    // The U-turn pictogram of the driving side: 34 on the right, 35 on the
    // left (either in any case), otherSide for another side.
    int16_t UTurnCode(int16_t otherSide) const;
    // postfix = the text id of a lane or exit code (code 6 also sets
    // adviceCode 6); other codes leave postfix unchanged.
    void SetLanePostfix(const ROUTESECTION& record, std::string& postfix, int32_t code);
    // Fills a template's placeholders from the members just set by
    // BuildAdvice and the record's names and numbers: text becomes the
    // coded instruction text. Returns 1.
    int32_t GetStaticDirection(const ROUTESECTION* record, std::string& text) const;

    // Appends the spoken distance: metric for units 0, imperial for 1,
    // nothing for any other units.
    void AppendDistanceTextIds(int32_t distance, std::string& text) const;

    // Prepares a new route: its plan, per-link totals and legs, the first
    // leg current with a fresh advice state and no way descriptions.
    // 0, nothing changed, for a null route; 0 with no route kept when the
    // route has no link or its per-link totals cannot be allocated; else 1.
    int32_t InitPathPlans(const PATHPLAN* route);
    // linkDistances and linkTimes afresh from a route's links; false when
    // they cannot be allocated (both then null).
    bool BuildLinkTotals(const PATHPLAN& route);
    // Makes current the first plan, from the current one on, that holds the
    // link id; the advice state is reset then.
    void LocatePlanLink(int32_t linkId);

    // ---- Link names and shapes of the routing theme ----

    // name = the link's name, trimmed of blanks at either end, when the map
    // holds a name that is not blank; else name keeps its text.
    void GetLinkName(int32_t linkId, std::string& name);
    // points = every point of the link's shape, parts in stored order: 1;
    // -3, points unchanged, for a link the routing theme does not hold. A
    // use case of the map data reader is registered for the call alone.
    int32_t GetLinkShape(int32_t linkId, std::vector<POINT>& points);

    // ---- Advice codes and road names ----

    // result = the combined pictogram of two turns in a row, or the second
    // code when either is no combinable turn.
    static void CombineActionCodes(int16_t first, int16_t second, int16_t& result);
    // The advice's code: the record's pictogram, merged with the next
    // record's while combinedWithNext, 1 for the destination record.
    void ClassifyAdvice(const ROUTESECTION& record, ADVICEINFO& advice);
    // The advice's road name (and adviceText1): the link's; its next road
    // name (and adviceText2): that of the link after the current record.
    void SetAdviceNames(int32_t linkId, ADVICEINFO& advice);

    // ---- Phrase templates ----

    // text = the phrase of the template of actionName for variant 0, 1, 2
    // ("A1", "A2", "A3") with the placeholder members and the distance
    // filled in, each non-empty token followed by ':'; unchanged for
    // "START", "" for a missing template or another variant. Returns 1.
    int32_t ExpandPhraseTemplate(const ROUTESECTION& record, std::string& text, const uint16_t& variant,
                                 int32_t distance);
    // The current record's phrase of the variant (distance 0), "1010:1009:"
    // and the next record's final phrase; adviceCode = the two combined.
    void BuildCombinedFinalText(const uint16_t& variant, std::string& text);
    // Likewise with the advice's distance in the first phrase.
    void BuildCombinedMiddleText(const uint16_t& variant, std::string& text, const ADVICEINFO& advice);

    // ---- Route progress ----

    // The advice's distance to the record's manoeuvre (rounded to ten),
    // remaining distance and remaining time, from the position's link
    // (routeLinkIndex, planLinkIndex) and the metres left on it.
    void GetAdviceDistances(const ROUTESECTION& record, int32_t metresLeftOnLink, ADVICEINFO& advice,
                            int16_t speed);
    // 1 when the current leg's end point lies within one second of travel;
    // nearLegEnd = within 50 m. Off the leg (planLinkIndex -1): nearLegEnd.
    int32_t IsLegEndReached(float speed, POINT position);
    // remaining = the shape's length ahead of the position's projection (0
    // without one), held to 16 bits; 1 when the position projects.
    int32_t GetRemainingShapeLength(int32_t x, int32_t y, const std::vector<POINT>& shape, int16_t& remaining);

    // ---- Wrong-way detection ----

    // 1 when the heading runs against the route's segment under the
    // matched sub-segment (of the leg's edge shape with useShapePoints, else
    // of the current link): counts wrongWayCount, puts "1095" into text at
    // every fifth and turns the advice into a U-turn from the sixth. 0,
    // the count reset, along the route; 0, the count kept, untested.
    int32_t CheckWrongWay(int16_t heading, POINT segmentStart, POINT segmentEnd, ADVICEINFO& advice,
                          std::string& text, uint8_t useShapePoints);
    // points = the current link's shape in the driving direction; 0 when it
    // or the following link's shape cannot be had.
    int32_t GetCurrentLinkShape(std::vector<POINT>& points);

    // ---- Dynamic advice ----

    // The advice for a matched position: 0 on a leg's first or last link
    // off its edge shape (or with no leg), 1 normal, 6 destination reached,
    // 7 via point reached (the next leg current, no records), 8 the link
    // lies on another leg or no record covers it. text receives a phrase
    // and announcementKind its kind (0 first record's far, 1 far, 2
    // middle, 3 final, 4 destination's far) when one is due.
    int16_t GetDynamicAdvice(const tagGPSMATCHEDINFO& position, ADVICEINFO& advice, std::string& text,
                             int16_t& adviceIndex, int32_t& announcementKind);
    // The index of the first of count links equal to the id, -1 for none.
    static int32_t FindLinkIndex(const int32_t* links, int32_t id, int32_t count);
    // The record covering a route link (a first record with its three
    // codes 0 is passed over), -1 for none.
    int16_t FindAdviceOfLink(int16_t routeLink) const;
    // Metres from the position to the current leg's start point (on its
    // first link), end point (on its last) or the nearer of them, held to
    // 32767; -7936 when the leg's ends are not known.
    int16_t DistanceToLegEnds(int32_t x, int32_t y) const;
    // 1, combinedIndex = index + 1 and combinedWithNext = 1, when the
    // record and the next one are announced together; else 0.
    int32_t CheckCombinedWithNext(int16_t index);
    void UpdateAdviceOnNewLink(ADVICEINFO& advice, int32_t metresLeftOnLink, int16_t speed);
    // On the leg's first or last link: the advice from the position on the
    // leg's start or end shape; 0 when it does not project onto it.
    // Elsewhere 1, nothing done.
    int32_t UpdateAdviceAtLegEdge(const tagGPSMATCHEDINFO& position, ADVICEINFO& advice, int16_t speed);
    // The phrase of the far, middle or final announcement when one is due
    // for the current record.
    void AnnounceAdvice(std::string& text, ADVICEINFO& advice, int32_t& announcementKind);
    // The arrival advice of the current record; the next leg becomes current
    // and the records are emptied. Returns 7.
    int16_t FinishLeg(ADVICEINFO& advice, int16_t speed);

    // ---- Members, as the instruction operations share them ----
    std::unique_ptr<CIniFile> settingsFile;  // settings and phrase templates
    int32_t units = 0;                       // 0 metric, 1 imperial
    int32_t announceStage = 0;
    int32_t combinedWithNext = 0;
    int32_t nearLegEnd = 0;
    int32_t lastPlan = 1;  // 1 while the current plan is the last or only one
    int32_t lastLinkId = -1;
    RVXSTRING adviceText1;
    RVXSTRING adviceText2;
    int16_t currentAdviceCode = -1;
    int16_t wrongWayCount = 0;
    int16_t currentAdviceIndex = -1;  // record of wayDescriptions holding the current link
    int16_t previousAdviceIndex = -1;
    int16_t combinedIndex = -1;
    int16_t routeLinkIndex = -1;
    int16_t planLinkIndex = -1;
    PATHPLAN currentPlan{};
    std::vector<PATHPLAN> pathPlans;  // one per leg; empty without via points
    std::vector<ROUTESECTION> wayDescriptions;
    std::vector<POINT> shapePoints;
    int16_t combinedActionDistance = 0;
    int16_t currentPlanIndex = 0;
    int32_t routeLinkCount = 0;
    std::string directionText;    // "<direction>"
    std::string locationPostfix;  // "<LocationPostfix>"
    std::string locationPrefix;   // "<LocationPrefix>"
    std::string exitNumber;       // "<ExitNo>"
    std::string numberText;       // "<Number>"
    std::string roadName;         // "<road>": a text id or a name
    std::string actionName;       // the manoeuvre kind: its templates' section
    std::string routingTheme;
    std::string drivingSide;  // "Right" or "Left"
    int16_t nearDistance = 0;
    int16_t farDistance = 0;
    // Per route link, the route's length (metres) and travel time (seconds)
    // up to the end of that link.
    std::unique_ptr<int32_t[]> linkDistances;
    std::unique_ptr<int32_t[]> linkTimes;
    PATHPLAN routePlan{};
    int16_t adviceCode = 0;  // pictogram code of the advice being built
    std::vector<int32_t> legLinkCounts;  // per leg, the route's links up to its end
    int32_t routeLength = 0;

private:
    // The road name of the phrases: the record's road name, else its
    // number, trimmed; "Unnamed Road" when both are blank.
    static std::string RoadNameOf(const ROUTESECTION& record);
    void ReadInstructionSettings();
    // The static mode's phrase of the kind just set: its "A1" template
    // filled in.
    void TemplateStep(const ROUTESECTION& record, std::string& text);
    // The state of a generator without a route.
    void ForgetRoute();
    void BuildCombinedText(uint16_t variant, std::string& text, int32_t distance);
    // The points and count of the current leg's start or end part; false
    // with no current leg, no tables or a negative count.
    bool LegShapePart(bool endPart, const POINT** points, int32_t* count) const;
    // The position's link in the whole route's links, -1 when not on it.
    int32_t RouteIndexOf(int32_t linkId) const;
    // The leg's first and last link.
    bool OnLegEdge() const;
    // Result 8: the link's leg located again, the advice index the route
    // link index, planLinkIndex the entry link.
    int16_t LocateLegAgain(int32_t linkId, int16_t entryLink, int16_t& adviceIndex);
};
