// The ski edition's daily-log window (alone in this file, so that another
// edition's takes its place at the link): seven rows of distance, time,
// average and top speed under the column headers, the elevation, standing
// and no-fix panels, and the title with the first and last times; the
// icon cells 19 wide and the total's red band on row 5.
#include "frontend/info/wm_dailylog_desc.h"

namespace {

using namespace wm_dailylog_desc;

uint32_t DailyLogPixels[240 * 263 / 2 + 1];

const DrawAreaInit DailyLogDAi[] = {
    area(2, 2, 236, 259, kLight),
    area(5, 124, 19, 19, kLight), area(5, 104, 19, 19, kLight), area(5, 84, 19, 19, kLight),
    area(5, 64, 19, 19, kLight),  area(5, 44, 19, 19, kLight),  area(5, 24, 230, 20, kTotalBand),
    area(5, 4, 19, 19, kLight),
    area(5, 143, 231, 37, kLight),
    area(5, 180, 109, 42, kLight),   // elevation
    area(176, 180, 60, 42, kLight),  // no fix
    area(5, 222, 231, 36, kLight),   // title
    area(25, 104, 209, 19, kWhite), area(25, 64, 209, 19, kWhite),
    area(178, 182, 56, 20, kWhite),  // behind field 30
    area(116, 180, 58, 42, kLight),  // standing
    area(66, 182, 33, 20, kWhite),   // behind field 28
    area(11, 182, 46, 20, kWhite),   // behind field 29
    area(118, 182, 56, 20, kWhite),  // behind field 31
};

// The time units on the white bands of rows 1 and 3 and on the total's row.
constexpr std::array<LabelInit, 22> DailyLogTLi = dailyLogLabels({kLight, kWhite, kLight, kWhite, kLight, kTotalBand, kLight});

Widgets<22, 7, 19, 0, 0, 0, 32, 0, 0, 0> DailyLogWidgets;

} // namespace

WD DailyLogWD;
const WinInitInfo DailyLogInfo = describe(DailyLogPixels, &DailyLogWn,
                                          {.tl = DailyLogTLi.data(), .ll = DailyLogLLi, .da = DailyLogDAi, .uf = DailyLogUFi},
                                          DailyLogWidgets);
