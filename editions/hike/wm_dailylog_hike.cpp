// The hiking edition's daily log: its rows (the hiking trails from the
// easiest, cableways with other paths, off the network, and the total at
// the bottom on its red band), the window's descriptor with icon cells 25
// wide, and the hiking row icons.
#include "frontend/info/autolog.h"
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windesc.h"
#include "ui/win_updfield.h"

namespace {

constexpr uint32_t row(int32_t trailClass) { return 1u << trailClass; }

} // namespace

const uint32_t wm_DailyLogRowClasses[wm_dailylog::kRows] = {
    row(AL_GREEN), row(AL_BLUE), row(AL_RED), row(AL_BLACK), row(AL_LIFT) | row(AL_ROAD), row(AL_NO_MM),
    row(AL_GREEN) | row(AL_BLUE) | row(AL_RED) | row(AL_BLACK) | row(AL_NO_MM) | row(AL_ROAD) | row(AL_LIFT)};

namespace {

using namespace fe_windesc;
using namespace wm_dailylog;

constexpr int32_t kBorder = 2;
constexpr int32_t kFieldHeight = 20;
constexpr int32_t kLabelFont = 4, kUnitFont = 9, kFieldFont = 4, kElevationFont = 3;
constexpr int32_t kCodeHours = 13, kCodeMinutes = 14, kCodeMetres = 15, kCodeKilometres = 17, kCodeKmh = 20;

constexpr DrawAreaInit area(int32_t x, int32_t y, int32_t width, int32_t height, uint16_t background)
{
    return {{x, y, width, height, kLeft, background, kBlack}, background, background, background, background,
            background, kBlack};
}

constexpr UpdFieldInit field(int32_t x, int32_t y, int32_t width, int32_t format, int32_t length, int32_t decimals,
                             int32_t fontIndex = kFieldFont)
{
    return {{x, y, width, kFieldHeight, kField, kWhite, kBlack}, font(fontIndex), format, 0, length, decimals};
}

// "hh mm" from the field's left edge, the unit labels over its blank and
// after its end.
constexpr UpdFieldInit durationAt(int32_t x, int32_t y)
{
    return {{x, y, 60, kFieldHeight, kLeft, kWhite, kBlack}, font(kFieldFont), WIN_UF_DURATION, 0, 5, 0};
}

constexpr LabelInit unit(int32_t x, int32_t y, int32_t code)
{
    return label(x, y, 14, 13, kLeft, kLight, kNavy, kUnitFont, code);
}

uint32_t DailyLogPixels[240 * 263 / 2 + 1];
const WnInit DailyLogWn = window(0, 0, 240, 263, kBorder, kLight);

// Text labels: the two time units of each row, then the no-fix, elevation,
// distance, speed and standing units.
const LabelInit DailyLogTLi[] = {
    unit(97, 124, kCodeHours), unit(122, 124, kCodeMinutes), unit(97, 104, kCodeHours), unit(122, 104, kCodeMinutes),
    unit(97, 84, kCodeHours),  unit(122, 84, kCodeMinutes),  unit(97, 64, kCodeHours),  unit(122, 64, kCodeMinutes),
    unit(97, 44, kCodeHours),  unit(122, 44, kCodeMinutes),  unit(97, 24, kCodeHours),  unit(122, 24, kCodeMinutes),
    unit(97, 4, kCodeHours),   unit(122, 4, kCodeMinutes),   unit(199, 185, kCodeHours), unit(224, 185, kCodeMinutes),
    unit(100, 203, kCodeMetres), label(30, 145, 30, 13, kLeft, kLight, kNavy, kUnitFont, kCodeKilometres),
    label(137, 145, 40, 13, kLeft, kLight, kNavy, kUnitFont, kCodeKmh),
    label(190, 145, 40, 13, kLeft, kLight, kNavy, kUnitFont, kCodeKmh),
    unit(139, 185, kCodeHours), unit(164, 185, kCodeMinutes),
};

const LabelInit DailyLogLLi[] = {
    label(30, 159, 44, 15, kLeft, kLight, kNavy, kLabelFont, 367),   // "Dist"
    label(77, 159, 56, 15, kLeft, kLight, kNavy, kLabelFont, 368),   // "Time"
    label(137, 159, 50, 15, kLeft, kLight, kNavy, kLabelFont, 370),  // "Avg"
    label(190, 159, 44, 15, kLeft, kLight, kNavy, kLabelFont, 369),  // "Max"
    label(9, 203, 90, 15, kLeft, kLight, kNavy, kLabelFont, 383),    // "Elevation"
    label(118, 203, 56, 15, kLeft, kLight, kNavy, kLabelFont, 384),  // "Stop"
    label(180, 202, 54, 15, kLeft, kLight, kNavy, kLabelFont, 385),  // "NoFix"
};

// The icon cells 25 wide, row 5's cell in area 6 and the total's band in
// area 7 at the bottom, and row 5's background as area 19.
const DrawAreaInit DailyLogDAi[] = {
    area(2, 2, 236, 259, kLight),
    area(5, 124, 25, 19, kLight), area(5, 104, 25, 19, kLight), area(5, 84, 25, 19, kLight),
    area(5, 64, 25, 19, kLight),  area(5, 44, 25, 19, kLight),  area(5, 24, 25, 19, kLight),
    area(5, 4, 230, 20, kTotalBand),
    area(5, 143, 231, 37, kLight),
    area(5, 180, 109, 42, kLight),   // elevation
    area(176, 180, 60, 42, kLight),  // no fix
    area(5, 222, 231, 36, kLight),   // title
    area(31, 104, 203, 19, kWhite), area(31, 64, 203, 19, kWhite),
    area(178, 182, 56, 20, kWhite),  // behind field 30
    area(116, 180, 58, 42, kLight),  // standing
    area(66, 182, 33, 20, kWhite),   // behind field 28
    area(11, 182, 46, 20, kWhite),   // behind field 29
    area(118, 182, 56, 20, kWhite),  // behind field 31
    area(31, 25, 203, 18, kWhite),   // row 5
};

constexpr UpdFieldInit distance(int32_t row) { return field(30, kRowY[row], 36, WIN_UF_AUTO_DECIMALS, 4, 1); }
constexpr UpdFieldInit duration(int32_t row) { return durationAt(77, kRowY[row]); }
constexpr UpdFieldInit speed(int32_t x, int32_t row) { return field(x, kRowY[row], 40, WIN_UF_AUTO_DECIMALS, 4, 1); }

const UpdFieldInit DailyLogUFi[] = {
    distance(0), distance(1), distance(2), distance(3), distance(4), distance(5), distance(6),
    duration(0), duration(1), duration(2), duration(3), duration(4), duration(5), duration(6),
    speed(137, 0), speed(137, 1), speed(137, 2), speed(137, 3), speed(137, 4), speed(137, 5), speed(137, 6),
    speed(190, 0), speed(190, 1), speed(190, 2), speed(190, 3), speed(190, 4), speed(190, 5), speed(190, 6),
    field(68, 183, 30, WIN_UF_AUTO_DECIMALS, 4, 0, kElevationFont),
    field(13, 183, 42, WIN_UF_AUTO_DECIMALS, 5, 0, kElevationFont),
    durationAt(180, 183),
    durationAt(120, 183),
};

Widgets<22, 7, 20, 0, 0, 0, 32, 0, 0, 0> DailyLogWidgets;

} // namespace

WD DailyLogWD;
const WinInitInfo DailyLogInfo = describe(DailyLogPixels, &DailyLogWn,
                                          {.tl = DailyLogTLi, .ll = DailyLogLLi, .da = DailyLogDAi, .uf = DailyLogUFi},
                                          DailyLogWidgets);

namespace {

using namespace wm_dailylog;

constexpr uint16_t kInkBlack = 0x0000, kInkRed = 0xF800, kInkBlue = 0x001F, kInkGreen = 0x07E0,
                   kInkYellow = 0xFFE0, kInkBrown = 0x8200;

// A walker's trail sign: a yellow ground with a disc of the difficulty's
// colour (green, blue, red, black) and, from difficulty 2, as many white
// bars.
KtxStatus trail(int32_t area, uint16_t disc, int32_t bars)
{
    KtxStatus result = fe_Chain([&] { return iconInk(area, kInkYellow); }, [&] { return iconBox(area, 2, 1, 21, 17); },
                                [&] { return iconShape(area, disc, false, 12, 9, 7); },
                                [&] { return iconInk(area, 0xFFFF); });
    for (int32_t k = 0; k < bars && !ktx_IsFatal(result); ++k) {
        result = iconBox(area, 8, 5 + 3 * k, 9, 2);
    }
    return result;
}

// A cableway cabin under its cable, and a path beside it.
KtxStatus cableway(int32_t area)
{
    KtxStatus result = iconInk(area, kInkBlack);
    for (int32_t x = 1; x < 24 && !ktx_IsFatal(result); ++x) {
        result = iconBox(area, x, 15 - x / 4, 1, 1);
    }
    return fe_Chain([&] { return result; }, [&] { return iconBox(area, 11, 8, 1, 5); },
                    [&] { return iconInk(area, kInkRed); }, [&] { return iconBox(area, 6, 3, 11, 6); },
                    [&] { return iconInk(area, 0xFFFF); }, [&] { return iconBox(area, 8, 6, 3, 2); },
                    [&] { return iconBox(area, 13, 6, 3, 2); }, [&] { return iconInk(area, kInkBrown); },
                    [&] { return iconBox(area, 1, 0, 22, 2); });
}

} // namespace

KtxStatus wm_DrawDailyLogIcons()
{
    const int32_t a = kFirstIconArea;
    return fe_Chain([&] { return trail(a + 0, kInkGreen, 0); }, [&] { return trail(a + 1, kInkBlue, 1); },
                    [&] { return trail(a + 2, kInkRed, 2); }, [&] { return trail(a + 3, kInkBlack, 3); },
                    [&] { return cableway(a + 4); }, [&] { return iconFootprints(a + 5, 6, 3); },
                    [&] { return iconSum(a + 6, 7, 3); }, [&] { return iconInk(a + 6, 0xFFFF); });
}
