// The marine descriptor of the units and language page: time reference,
// distance units, depth units, bearing and language.
#include "frontend/info/fe_setupdesc.h"

namespace {

using namespace fe_setupdesc;

constexpr int32_t kTextSetTime = 283;
constexpr int32_t kTextDistanceUnits = 116;
constexpr int32_t kTextDepthUnits = 61;
constexpr int32_t kTextBearing = 143;
constexpr int32_t kTextLanguage = 62;
constexpr int32_t kTextLocal = 48;
constexpr int32_t kTextGmt = 144;
constexpr int32_t kTextTrue = 307;
constexpr int32_t kTextMagnetic = 145;
constexpr int32_t kTextMetres = 49, kTextFeet = 50, kTextFathoms = 51;

// "m", "ft" and "fa", one shown at a time.
constexpr ChoiceListInit depthChoice(int32_t x, int32_t y, int32_t width, int32_t height)
{
    ChoiceListInit list = choice(x, y, width, height, kTextMetres, kTextFeet);
    list.count = 3;
    list.codes[2] = kTextFathoms;
    return list;
}

uint32_t SetupUnitsLangMainPixels[240 * 102 / 2];
const WnInit SetupUnitsLangMainWn = window(0, 161, 240, 102, kBorderRaised, kLight);
const TextListInit SetupUnitsLangMainTXi[] = {
    rowList(5, 5, 108, 18, {kTextSetTime, kTextDistanceUnits, kTextDepthUnits, kTextBearing, kTextLanguage})};
const RectangleInit SetupUnitsLangMainRTi[] = {frameRect(3, 3, 234, 96, kLight)};
// 0 the language list, 1 the distance-unit text.
const DrawAreaInit SetupUnitsLangMainDAi[] = {area(118, 5, 117, 17, kWhite), area(113, 59, 122, 17, kWhite)};
// 0 time, 1 bearing, 2 depth units.
const ChoiceListInit SetupUnitsLangMainCLi[] = {choice(118, 77, 114, 17, kTextLocal, kTextGmt),
                                                choice(118, 23, 110, 16, kTextTrue, kTextMagnetic),
                                                depthChoice(118, 41, 110, 16)};
Widgets<0, 0, 2, 1, 0, 1, 0, 0, 0, 3> SetupUnitsLangMainWidgets;

} // namespace

WD SetupUnitsLangMainWD;

const WinInitInfo SetupUnitsLangMainInfo =
    describe(SetupUnitsLangMainPixels, &SetupUnitsLangMainWn,
             {.da = SetupUnitsLangMainDAi, .tx = SetupUnitsLangMainTXi, .rt = SetupUnitsLangMainRTi,
              .cl = SetupUnitsLangMainCLi},
             SetupUnitsLangMainWidgets);
