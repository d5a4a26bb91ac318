// The depth graph's windows: the profile with its scale, the latest depth
// and the water temperature, opened, updated and closed as navigation
// window 15.
#include "frontend/info/fe_esgraph.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/core/fe_windows.h"

#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "ui/win_drawarea.h"
#include "ui/win_system.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kGraphY = 0, kLastValueX = 9, kLastValueY = 96, kTemperatureX = 9, kTemperatureY = 9;
constexpr int32_t kFreeBelowChart = 136;
constexpr int32_t kValueField = 0, kUnitLabel = 0;
constexpr int32_t kDegreeLabel = 0, kTemperatureUnitLabel = 1;
constexpr int32_t kCodeDegree = 33, kCodeCelsius = 50;
constexpr int32_t kDepthUnitCodes[FE_ES_UNITS] = {49, 50, 51};  // "m", "ft", "fa"
constexpr double kNoTemperature = 200.0, kTemperatureTolerance = 0.0005, kHottest = 99.0;
constexpr int32_t kScaleFont = 2;
constexpr int32_t kScaleLines = 9;

bool fatal(KtxStatus result) { return ktx_IsFatal(result); }
// A value shown as bad is an ordinary outcome here, so its code must not end the update as an
// error.
KtxStatus accepted(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

// The windows are placed this many pixels higher while the status bar is open.
int32_t raised(const FrontEndDBase* db) { return db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0; }

bool temperatureWindowUsed(const FrontEndDBase* db)
{
    // Opening and closing the temperature window both rest on this test, which wants the present
    // and the previous status to be "present".
    return db->temperatureInputStatus == FE_INPUT_PRESENT && db->previousTemperatureStatus == FE_INPUT_PRESENT;
}

bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

// Index 0 is the oldest sounding and count - 1 the newest. With oldest at 5, index 36 reads slot
// 41 % 37 = 4.
double sampleAt(int32_t i) { return ESWin_Info.samples[(ESWin_Info.oldest + i) % FE_ES_SAMPLES]; }

// The clamp keeps the index inside the table: fathoms (2) with a step of 1 would give 3 and falls
// back to 2.
double scaleOf(const ESWinInfo& g) { return g.scales[std::clamp(g.unit + g.scaleStep, 0, FE_ES_UNITS - 1)]; }

// A new depth unit: the top, kept in the display unit, taken through metres.
void followUnit(ESWinInfo& g, int32_t unit)
{
    if (unit == g.unit) {
        return;
    }
    // The old unit must still be in place for this conversion; it is replaced only afterwards. The
    // soundings need no change since they are kept in metres.
    const double metres = g.unit == 1 ? nv_FeetMeters(g.top, 1) : g.unit == 2 ? nv_FathomsMeters(g.top, 1) : g.top;
    g.unit = unit;
    g.top = fe_SUB_ConvertDepthValue(metres, unit);
    g.bottom = g.top + scaleOf(g);
}

// Step 2: the view moved so that the newest depth stays on the graph; true
// when it moved.
bool reframe(ESWinInfo& g)
{
    if (g.count < 1) {
        return false;
    }
    const double newest = sampleAt(g.count - 1);
    // The negated test also turns away a NaN, which a plain "less than 0" would let through.
    if (!(newest >= 0.0)) {
        return false;
    }
    const double v = fe_SUB_ConvertDepthValue(newest, g.unit);
    // The view moves in quarters of the scale, so small depth changes do not shift it at each
    // sounding.
    const double s = scaleOf(g), q = s * 0.25;
    double top = g.top;
    const double bottom = top + s;
    // Near the foot the view moves down so that the newest depth lies about three quarters of the
    // way down. With scale 20, top 0 and depth 19.6, the nearest quarter line is 4, the top
    // becomes (4 + 1 - 4) x 5 = 5 and the bottom 25.
    if (v >= bottom - 0.5) {
        top = (std::floor(v / q + 0.5) + 1 - 4) * q;
    } else if (v <= top + 0.5) {
        // Near the top the view moves up to leave about a quarter above the depth: with scale 20,
        // top 5 and depth 5.2, the nearest quarter line is 1 and the top becomes 0.
        top = (std::floor(v / q + 0.5) - 1) * q;
    } else {
        return false;
    }
    // The view never starts above the surface.
    g.top = top < 0.0 ? 0.0 : top;
    g.bottom = g.top + s;
    return true;
}

// The pixel row of a depth (metres) below the top of the view, at most the
// surface row.
int32_t rowOf(const ESWinInfo& g, double metres)
{
    // Rows count upwards from the area's foot. In metres with top 5 and scale 20, a depth of 10 is
    // 30 pixels down, so row 90; a depth of 30 gives -30, which column treats as below the view.
    const int32_t below = fe_SUB_GetPixelsDepth(fe_SUB_ConvertDepthValue(metres, g.unit) - g.top, scaleOf(g));
    return std::min(FE_ES_HEIGHT, FE_ES_HEIGHT - below);
}

KtxStatus setInk(uint16_t colour)
{
    WinColorInput ink{FE_COLOR_FOREGROUND, colour};
    return WN_DASetColor(&ESGraphWD, FE_ES_PROFILE_AREA, &ink, &scrfull);
}

KtxStatus polygon(WinPolygonCommand& command, int32_t kind)
{
    command.command = kind;
    return WN_DAPoligonOp(&ESGraphWD, FE_ES_PROFILE_AREA, &command, &scrfull);
}

// One column between two soundings: a gap in yellow where one is missing,
// else the bottom between them filled from the area's foot.
KtxStatus column(const ESWinInfo& g, int32_t j, int32_t n)
{
    // The newest column ends at x 182. With 37 soundings n is 36, so column 0 starts at 182 - 180
    // = 2 and the profile fits the full ring.
    const int32_t x1 = FE_ES_NEWEST_X - FE_ES_COLUMN * (n - j), x2 = x1 + FE_ES_COLUMN;
    const double left = sampleAt(j), right = sampleAt(j + 1);
    // A NaN sounding counts as missing here, as a negative one does.
    if (!(left >= 0.0) || !(right >= 0.0)) {
        WglRect gap{x1, 0, x2 - x1, FE_ES_HEIGHT};
        // The bottom colour is set back after the gap because the following columns draw without
        // setting their ink.
        return fe_Chain([] { return setInk(FE_ES_GAP_COLOUR); },
                        [&] { return WN_DADrawRectangle(&ESGraphWD, FE_ES_PROFILE_AREA, &gap, &scrfull); },
                        [] { return setInk(FE_ES_BOTTOM_COLOUR); });
    }
    int32_t y1 = rowOf(g, left), y2 = rowOf(g, right);
    if (y1 < 0 && y2 < 0) {
        return KTX_SUCCESS;  // both below the bottom of the view
    }
    // When just one end lies below the view, that end is held at the foot so the slope still
    // shows.
    y1 = std::max(y1, 0);
    y2 = std::max(y2, 0);
    WinPolygonCommand shape{};
    KtxStatus result = polygon(shape, WIN_POLYGON_RESET);
    // The outline runs from the foot up the left side, along the slope between the two depths and
    // down to the foot again.
    const GrPoint corners[] = {{x1, 0}, {x1, y1}, {x2, y2}, {x2 - 1, 0}};
    for (const GrPoint& corner : corners) {
        if (!fatal(result)) {
            shape.vertex = corner;
            result = polygon(shape, WIN_POLYGON_ADD_VERTEX);
        }
    }
    DaLine edge{x2, 0, 0, y2 - 1};
    result = fe_Chain([result] { return result; }, [&] { return polygon(shape, WIN_POLYGON_BORDER); },
                      [&] { return WN_DADrawLine(&ESGraphWD, FE_ES_PROFILE_AREA, &edge, &scrfull); });
    // The fill starts at height 1, so it needs a side taller than that; on a lower side the
    // starting point would not lie under the slope. Each end is tested by itself: with rows 0 and
    // 90 only the right one is filled from.
    if (!fatal(result) && 1 < y1) {
        result = WN_DAFillArea(&ESGraphWD, FE_ES_PROFILE_AREA, x1 + 1, 1, &scrfull);
    }
    if (!fatal(result) && 1 < y2) {
        result = WN_DAFillArea(&ESGraphWD, FE_ES_PROFILE_AREA, x2 - 2, 1, &scrfull);
    }
    return result;
}

KtxStatus profile(const ESWinInfo& g)
{
    KtxStatus result = fe_Chain([] { return WN_WinRefresh(&ESGraphWD, 0, &scrfull); },
                                [] { return WN_DAClearAll(&ESGraphWD, FE_ES_PROFILE_AREA, &scrfull); },
                                [] { return setInk(FE_ES_BOTTOM_COLOUR); });
    // Soundings are joined in pairs, so n is one less than the count. One sounding or none draws
    // no column and leaves the area cleared.
    const int32_t n = g.count - 1;
    for (int32_t j = 0; j < n && !fatal(result); ++j) {
        result = column(g, j, n);
    }
    return fatal(result) ? result : WN_DARefresh(&ESGraphWD, FE_ES_PROFILE_AREA, &scrfull);
}

KtxStatus scale(const ESWinInfo& g)
{
    const double s = scaleOf(g);
    WinTransparency on{1, 0};
    KtxStatus result = fe_Chain([] { return WN_DAClearAll(&ESGraphWD, FE_ES_SCALE_AREA, &scrfull); },
                                [&] { return WN_DASetTransparency(&ESGraphWD, FE_ES_SCALE_AREA, &on); },
                                [] { return WN_DASetGMode(&ESGraphWD, FE_ES_SCALE_AREA, 0, &scrfull); });
    FontSpec font{kScaleFont, 1, 1, {0, 0}, 0};
    for (int32_t i = 0; i < kScaleLines && !fatal(result); ++i) {
        const double depth = s * i * 0.125;
        const int32_t y = FE_ES_HEIGHT - fe_SUB_GetPixelsDepth(depth, s);
        // Odd lines get a tick without a number, which leaves five labels on the nine lines.
        if (i % 2 == 1) {
            DaLine tick{26, y, 13, 0};
            result = WN_DADrawLine(&ESGraphWD, FE_ES_SCALE_AREA, &tick, &scrfull);
            continue;
        }
        DaLine tick{2, y, 5, 0};
        char text[32];
        std::snprintf(text, sizeof text, "%.0f", std::floor(depth + g.top));
        // The label on the top line is set lower and the one on the bottom line higher than the
        // others, as those two lines lie on the area's edges.
        const int32_t textY = i == 0 ? y - 9 : i == kScaleLines - 1 ? y - 1 : y - 5;
        result = fe_Chain([&] { return WN_DADrawLine(&ESGraphWD, FE_ES_SCALE_AREA, &tick, &scrfull); },
                          [&] { return WN_DAPrintString(&ESGraphWD, FE_ES_SCALE_AREA, &font, 9, textY, text, &scrfull); });
    }
    return fatal(result) ? result : WN_DARefresh(&ESGraphWD, FE_ES_SCALE_AREA, &scrfull);
}

// Step 4: the latest depth and its unit.
KtxStatus latestDepth(FrontEndDBase* db, const ESWinInfo& g, bool drawn)
{
    const double depth = db->depth.value;
    // A full redraw shows the depth even without a new reading, since the unit may have changed
    // with it.
    const bool show = drawn || db->depth.valid == 1;
    // The mark is taken down before the test, so a reading counts as new for one update.
    db->depth.valid = 0;
    if (!show) {
        return KTX_SUCCESS;
    }
    const int32_t label = drawn ? kUnitLabel : -1;
    const bool bad = !(depth >= 0.0);
    // A negative or NaN depth is replaced by 0.0 and flagged bad in the last argument. The unit
    // label is passed only with a full redraw, else -1.
    return accepted(fe_WD_UpdateValAndUnit(&ESLastValWD, bad ? 0.0 : fe_SUB_ConvertDepthValue(depth, g.unit),
                                           kValueField, kDepthUnitCodes[g.unit], label, WK_LANG_LABEL, bad ? 1 : 0));
}

// Step 5: the water temperature, in degrees Celsius: the outdoor settings
// page holds no temperature unit. The record keeps no presence byte: a
// sensor answer without a temperature stores 200.0, so a temperature counts
// as delivered when it is not that.
KtxStatus waterTemperature(FrontEndDBase* db, int32_t force)
{
    double value = db->waterTemperature.value;
    // The tolerance allows for rounding of the stored 200.0; NaN and infinite values count as
    // missing too.
    const bool missing = std::fabs(value - kNoTemperature) < kTemperatureTolerance || !std::isfinite(value);
    const bool delivered = !missing;
    // The shown range is 0 to 99: 104 becomes 99 and -2 becomes 0.
    value = missing ? 0.0 : std::clamp(value, 0.0, kHottest);
    // A usable temperature is shown at each update; a missing one only when forced or newly marked
    // valid, and then flagged bad.
    const bool show = force == 1 || db->waterTemperature.valid == 1 || delivered;
    db->waterTemperature.valid = 0;
    KtxStatus result = KTX_SUCCESS;
    if (delivered) {
        result = fe_Chain(
            [] { return WN_TLSetTextCode(&WaterTempWD, kDegreeLabel, kCodeDegree, &scrfull); },
            [] { return WN_TLSetTextCode(&WaterTempWD, kTemperatureUnitLabel, kCodeCelsius, &scrfull); });
    }
    if (fatal(result) || !show) {
        return result;
    }
    return accepted(fe_WD_UpdateValAndUnit(&WaterTempWD, value, kValueField, 0, -1, WK_TEXT_LABEL, missing ? 1 : 0));
}

} // namespace

KtxStatus fe_UpdateWinESGraph(FrontEndDBase* db, int32_t force)
{
    ESWinInfo& g = ESWin_Info;
    const int32_t unit = fe_SUB_DepthUnitIndex(pc_GetInt(db->settings, PC_DEPTH_UNIT));
    // The check comes before any state changes because the unit later indexes the scales and the
    // unit codes.
    if (unit < 0) {
        return FE_INFO_BAD_UNIT;
    }
    followUnit(g, unit);
    // reframe stands first so that it runs on a forced update as well; the other way round, force
    // would skip it and the newest depth could lie off the view.
    const bool drawn = reframe(g) || force == 1;
    KtxStatus result = KTX_SUCCESS;
    if (drawn) {
        result = fe_Chain([&] { return profile(g); }, [&] { return scale(g); });
    }
    return fe_Chain([result] { return result; }, [&] { return latestDepth(db, g, drawn); },
                    [&] { return waterTemperature(db, force); });
}

KtxStatus fe_OpenWinESGraph(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // With the graph already current no window is opened again, but the open time below still
    // restarts.
    if (db->currentWindowId != FE_WIN_ELEVATION) {
        db->previousWindowId = db->currentWindowId;
        db->currentWindowId = FE_WIN_ELEVATION;
        const int32_t up = raised(db);
        // The graph opens first and is then drawn with a forced update, which also fills the depth
        // and temperature windows before they open. The chart is rescaled last, for the space left
        // above the graph and the status bar.
        result = fe_Chain([&] { return fe_WD_OpenWin(&ESGraphWD, 0, kGraphY + up); },
                          [db] { return fe_UpdateWinESGraph(db, 1); },
                          [&] { return fe_WD_OpenWin(&ESLastValWD, kLastValueX, kLastValueY + up); },
                          [&] {
                              return temperatureWindowUsed(db)
                                         ? fe_WD_OpenWin(&WaterTempWD, kTemperatureX, kTemperatureY + up)
                                         : KTX_SUCCESS;
                          },
                          [&] { return fe_ShuttleRescaling(db, kFreeBelowChart + up, 0); });
    }
    ESWin_Info.openTime = KTX_Retrieve_Clock();
    return result;
}

KtxStatus fe_CloseWinESGraph(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    if (db->currentWindowId == FE_WIN_ELEVATION) {
        db->previousWindowId = FE_WIN_ELEVATION;
        // The ids change before the windows close, so a failed close still leaves the graph no
        // longer current.
        db->currentWindowId = FE_WIN_NONE;
        // Windows not on screen are passed over, so a graph whose opening stopped halfway can
        // still be closed.
        result = fe_Chain([] { return shown(ESGraphWD) ? fe_WD_CloseWin(&ESGraphWD, -1, -1) : KTX_SUCCESS; },
                          [] { return shown(ESLastValWD) ? fe_WD_CloseWin(&ESLastValWD, -1, -1) : KTX_SUCCESS; },
                          [db] {
                              return temperatureWindowUsed(db) && shown(WaterTempWD)
                                         ? fe_WD_CloseWin(&WaterTempWD, kTemperatureX, kTemperatureY)
                                         : KTX_SUCCESS;
                          });
    }
    // A fatal close code takes precedence over the answer about the open time.
    if (fatal(result)) {
        return result;
    }
    // The tick count wraps: the difference of two counts is the time between.
    const uint32_t open = KTX_Retrieve_Clock() - ESWin_Info.openTime;
    // An opening of 5999 ticks answers success, one of 6000 FE_ES_OPEN_A_MINUTE. An open at
    // 0xFFFFFF00 and a close at 0x100 give 512 ticks.
    return open < FE_ES_SHORT_OPEN_TICKS ? KTX_SUCCESS : FE_ES_OPEN_A_MINUTE;
}
