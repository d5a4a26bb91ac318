// The static descriptor of the units and language page: time reference,
// distance units, bearing and language.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

// Describes the units and language page as constant tables: a four-row text list with a value
// field beside each row, two of them choice lists and two draw areas, all joined into one
// descriptor.
constexpr int32_t kTextSetTime = 283;
constexpr int32_t kTextDistanceUnits = 116;
constexpr int32_t kTextBearing = 143;
constexpr int32_t kTextLanguage = 62;
constexpr int32_t kTextLocal = 48;
constexpr int32_t kTextGmt = 144;
constexpr int32_t kTextTrue = 307;
constexpr int32_t kTextMagnetic = 145;

// Two pixels share a 32-bit word, so 240 x 84 takes 10080 words.
uint32_t SetupUnitsLangMainPixels[240 * 84 / 2];
const WnInit SetupUnitsLangMainWn = window(0, 179, 240, 84, kBorderRaised, kLight);
const TextListInit SetupUnitsLangMainTXi[] = {
    rowList(5, 5, 108, 18, {kTextSetTime, kTextDistanceUnits, kTextBearing, kTextLanguage})};
const RectangleInit SetupUnitsLangMainRTi[] = {frameRect(3, 3, 234, 78, kLight)};
// 0 the language list, 1 the distance-unit text.
const DrawAreaInit SetupUnitsLangMainDAi[] = {area(118, 5, 117, 17, kWhite), area(113, 41, 122, 17, kWhite)};
// The y values grow upwards in steps of 18 to match the row list: time at 59, distance units at
// 41, bearing at 23, language at 5. Moving a row means moving its field too.
const ChoiceListInit SetupUnitsLangMainCLi[] = {choice(118, 59, 114, 17, kTextLocal, kTextGmt),
                                                choice(118, 23, 110, 16, kTextTrue, kTextMagnetic)};
// Two draw areas, one text list, one rectangle and two choice lists, as in the arrays above.
Widgets<0, 0, 2, 1, 0, 1, 0, 0, 0, 2> SetupUnitsLangMainWidgets;

} // namespace

WD SetupUnitsLangMainWD;

const WinInitInfo SetupUnitsLangMainInfo =
    describe(SetupUnitsLangMainPixels, &SetupUnitsLangMainWn,
             {.da = SetupUnitsLangMainDAi, .tx = SetupUnitsLangMainTXi, .rt = SetupUnitsLangMainRTi,
              .cl = SetupUnitsLangMainCLi},
             SetupUnitsLangMainWidgets);
