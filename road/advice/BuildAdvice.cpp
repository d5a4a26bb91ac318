// Manoeuvre classification: a way-description record's codes turned into
// the manoeuvre kind, its pictogram code and the placeholder texts.
#include "road/advice/CAdviceGenerator.h"
#include "road/advice/DistanceText.h"
#include "road/mapreader/NameText.h"

#include <strings.h>

#include <cstdio>

namespace {

// Direction codes.
constexpr uint8_t kStart = 0;
constexpr uint8_t kDestination = 1;
constexpr uint8_t kUTurn = 11;

// Manoeuvre (prefix) codes.
constexpr uint8_t kViaPoint = 16;
constexpr uint8_t kRoundabout = 17;
constexpr uint8_t kPrefix1057 = 19;
constexpr uint8_t kPrefix1059 = 21;
constexpr uint8_t kBifurcation = 22;
constexpr uint8_t kTJunction = 23;
constexpr uint8_t kLeaveHighway = 24;
constexpr uint8_t kRoadChangePrefix = 25;
constexpr uint8_t kMultilane = 27;
constexpr uint8_t kEnterHighway = 29;

// Qualifier (postfix) codes.
constexpr uint8_t kPostfix1056 = 18;
constexpr uint8_t kPostfix1058 = 20;
constexpr uint8_t kRoadChangePostfix = 26;
constexpr uint8_t kExitHighway = 28;

// Pictogram codes.
constexpr int16_t kStraightOn = 6;
// Shares the value 16 with kViaPoint, but this one goes into adviceCode while kViaPoint is
// compared with record.manoeuvre.
constexpr int16_t kViaPointCode = 16;
constexpr int16_t kUTurnRight = 34;
constexpr int16_t kUTurnLeft = 35;

constexpr const char* kStartPhrase = "1047";
constexpr const char* kUnnamedRoad = "Unnamed Road";

// The text id of a direction code with a pictogram of its own; null for
// the others.
const char* directionTextOf(uint8_t direction)
{
    // Null makes BuildAdvice leave adviceCode as carried; start, destination and U-turn have cases
    // of their own there and do not reach this table.
    switch (direction) {
    case 3: return "1049";
    case 4: return "1050";
    case 5: return "1103";
    case 6: return "1048";
    case 7: return "1104";
    case 8: return "1051";
    case 9: return "1052";
    case 10: return "1053";
    case 12: return "1055";
    default: return nullptr;
    }
}

// The roundabout's pictogram from the direction's.
int16_t roundaboutCodeOf(int16_t code)
{
    // Works from the pictogram in adviceCode, so the direction step must have run first: direction
    // 4 sets 4, which becomes 29 here. A code outside the table, such as the U-turn's 34, passes
    // through.
    switch (code) {
    case 3: return 28;
    case 4:
    case 5: return 29;
    case 6: return 26;
    case 7:
    case 8: return 32;
    case 9: return 31;
    case 10: return 30;
    case 11: return 33;
    case 12: return 27;
    default: return code;
    }
}

// True where an earlier step has already set the kind, which the final crossing step would
// overwrite. Codes 19 and 21 are absent because they only add a location prefix and still need a
// crossing kind.
bool exemptFromFinalStep(const ROUTESECTION& record)
{
    switch (record.manoeuvre) {
    case kViaPoint:
    case kRoundabout:
    case kBifurcation:
    case kTJunction:
    case kLeaveHighway:
    case kRoadChangePrefix:
    case kMultilane:  // keeps its kind and lane postfix
    case kEnterHighway: return true;
    default: break;
    }
    return record.qualifier == kRoadChangePostfix || record.qualifier == kExitHighway ||
           record.direction == kStart || record.direction == kDestination || record.direction == kUTurn;
}

} // namespace

std::string CAdviceGenerator::RoadNameOf(const ROUTESECTION& record)
{
    std::string name = record.roadName.c_str();
    // Trimmed before the test, so a name of blanks alone falls through to the road number.
    if (trim_blanks(name) >= 1) {
        return name;
    }
    name = record.roadNumber.c_str();
    return trim_blanks(name) == 0 ? std::string(kUnnamedRoad) : name;
}

int16_t CAdviceGenerator::UTurnCode(int16_t otherSide) const
{
    if (strcasecmp(drivingSide.c_str(), "Right") == 0) {
        return kUTurnRight;
    }
    if (strcasecmp(drivingSide.c_str(), "Left") == 0) {
        return kUTurnLeft;
    }
    // BuildAdvice passes the current adviceCode, so for another driving side the code already held
    // stays.
    return otherSide;
}

void CAdviceGenerator::SetLanePostfix(const ROUTESECTION& /*record*/, std::string& postfix, int32_t code)
{
    if (code == 6) {
        postfix = "1087";
        // Replaces the direction's pictogram too, so this has to run after the direction step.
        adviceCode = kStraightOn;
    } else if (code == 30) {
        postfix = "1067";
    } else if (code >= 31 && code <= 39) {
        // Consecutive ids: code 33 gives 1069 + 2 = 1071; in the range from 91, code 93 gives 1078
        // + 2 = 1080.
        postfix = std::to_string(1069 + (code - 31));
    } else if (code == 90) {
        postfix = "1068";
    } else if (code >= 91 && code <= 99) {
        postfix = std::to_string(1078 + (code - 91));
    }
}

void CAdviceGenerator::TemplateStep(const ROUTESECTION& record, std::string& text)
{
    // A section without the key gives one blank, a missing section leaves
    // the text as it was.
    settingsFile->GetValue(actionName, "A1", &text);
    const ROUTESECTION copy = record;
    GetStaticDirection(&copy, text);
}

// The direction, manoeuvre, qualifier and crossing steps run in this order, and the last kind set
// wins. Direction 3, manoeuvre 17, qualifier 2: adviceCode becomes 3, then 28, exitNumber "2001",
// kind ROUNDABOUT_EXIT.
void CAdviceGenerator::BuildAdvice(ROUTESECTION record, std::string& text, bool staticMode)
{
    // In static mode the template is filled at once, so a case must set its placeholder members
    // before calling this.
    const auto kind = [&](const char* name) {
        actionName = name;
        if (staticMode) {
            TemplateStep(record, text);
        }
    };

    // adviceCode is carried from the previous build where no step sets it;
    // an exit or via number that has no word leaves its placeholder empty.
    text.clear();
    actionName.clear();
    directionText.clear();
    locationPrefix.clear();
    locationPostfix.clear();
    roadName.clear();
    exitNumber.clear();
    numberText.clear();

    switch (record.direction) {
    case kStart:
        // Set without kind: no template is looked up, and the phrase is written in dynamic mode
        // too.
        actionName = "START";
        text = std::string(kStartPhrase) + ":{" + RoadNameOf(record) + "}";
        break;
    case kDestination:
        kind("DESTINATION");
        break;
    case kUTurn:
        adviceCode = UTurnCode(adviceCode);
        kind("U-TURN");
        break;
    default:
        if (const char* id = directionTextOf(record.direction)) {
            adviceCode = record.direction;
            directionText = id;
        }
        break;
    }

    switch (record.manoeuvre) {
    case kViaPoint:
        adviceCode = kViaPointCode;
        // A via point carries its number in the direction field: 3 gives "2002". The direction
        // step has read the same 3 as a turn, hence the pictogram set above.
        NumberWordTextId(record.direction, numberText);
        kind("VIA");
        break;
    case kRoundabout:
        adviceCode = roundaboutCodeOf(adviceCode);
        // The qualifier is the exit number here; 1 to 10 have words.
        NumberWordTextId(record.qualifier, exitNumber);
        kind("ROUNDABOUT_EXIT");
        break;
    case kPrefix1057:
        locationPrefix = "1057";
        break;
    case kPrefix1059:
        locationPrefix = "1059";
        break;
    case kBifurcation:
        // Lane codes do not overlap the qualifiers 18, 20, 26 and 28, so the qualifier step below
        // leaves this postfix alone.
        SetLanePostfix(record, locationPostfix, record.qualifier);
        std::printf(" for bifurcation getting prefix %d & postfix %d member postfix var %s\n", record.manoeuvre,
                    record.qualifier, locationPostfix.c_str());
        kind("BIFURCATION");
        break;
    case kTJunction:
        if (record.direction == 3) {
            adviceCode = 3;
            directionText = "1049";
        } else if (record.direction == 9) {
            adviceCode = 9;
            directionText = "1052";
        }
        kind("T-STREET");
        break;
    case kLeaveHighway:
        SetLanePostfix(record, locationPostfix, record.qualifier);
        kind("LEAVEHIGHWAY");
        break;
    case kRoadChangePrefix:
        roadName = "1060";
        kind("ROADCHANGE");
        break;
    case kMultilane:
        SetLanePostfix(record, locationPostfix, record.qualifier);
        kind("MULTILANE");
        break;
    case kEnterHighway:
        kind("ENTERHIGHWAY");
        break;
    default:
        break;
    }

    // Coming after the manoeuvre step, 26 or 28 replaces its kind; manoeuvre 25 with qualifier 26
    // ends with road text 1061, not 1060.
    switch (record.qualifier) {
    case kPostfix1056:
        locationPostfix = "1056";
        break;
    case kPostfix1058:
        locationPostfix = "1058";
        break;
    case kRoadChangePostfix:
        roadName = "1061";
        kind("ROADCHANGE");
        break;
    case kExitHighway:
        kind("EXITHIGHWAY");
        break;
    default:
        break;
    }

    if (!exemptFromFinalStep(record)) {
        // Tests adviceCode, not the direction, so a direction without a pictogram follows the
        // carried code. Running last, it fills the template with any location prefix or postfix
        // already set.
        kind(adviceCode == kStraightOn ? "NORMALCROSS_STRAIGHT" : "NORMALCROSS");
    }
}
