// The hiking edition's daily log: its rows (the hiking trails from the
// easiest, cableways with other paths, off the network, and the total at
// the bottom on its red band), the window's descriptor with icon cells 25
// wide, and the hiking row icons.
#include "frontend/info/autolog.h"
#include "frontend/info/wm_dailylog.h"
#include "frontend/info/wm_dailylog_desc.h"

#include "frontend/core/fe_navplan.h"

namespace {

constexpr uint32_t row(int32_t trailClass) { return 1u << trailClass; }

} // namespace

const uint32_t wm_DailyLogRowClasses[wm_dailylog::kRows] = {
    row(AL_GREEN), row(AL_BLUE), row(AL_RED), row(AL_BLACK), row(AL_LIFT) | row(AL_ROAD), row(AL_NO_MM),
    row(AL_GREEN) | row(AL_BLUE) | row(AL_RED) | row(AL_BLACK) | row(AL_NO_MM) | row(AL_ROAD) | row(AL_LIFT)};

namespace {

using namespace wm_dailylog_desc;

uint32_t DailyLogPixels[240 * 263 / 2 + 1];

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

// The time units on the white bands of rows 1, 3 and 5 and on the total's row.
constexpr std::array<LabelInit, 22> DailyLogTLi = dailyLogLabels({kLight, kWhite, kLight, kWhite, kLight, kWhite, kTotalBand});

Widgets<22, 7, 20, 0, 0, 0, 32, 0, 0, 0> DailyLogWidgets;

} // namespace

WD DailyLogWD;
const WinInitInfo DailyLogInfo = describe(DailyLogPixels, &DailyLogWn,
                                          {.tl = DailyLogTLi.data(), .ll = DailyLogLLi, .da = DailyLogDAi, .uf = DailyLogUFi},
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
