// The turn-instruction generator: turns the router's way descriptions of a
// route into instructions. One instance lives behind the ADVICEGEN
// functions (ADVICEGEN.h); its members are the state the instruction
// operations share.
#pragma once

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
};
