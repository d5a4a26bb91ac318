// The runway view (navigation window 19): the leg to the target drawn as an
// animated runway seen from the ship, the target placed along it by
// distance with the leg after it, the distance rings and the boxes of
// distance and time to the target, bearing, course, the turn at the target,
// the cross-track error and its limit. The marine program's window cycle
// opens it; the front end's navigation-window switch updates and closes it.
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

extern WD RunWayWD;
extern const WinInitInfo RunWayInfo;

// The target's 24 x 19 template (ink index 13), recoloured into slot 5.
extern const uint8_t RunwayTarget[228];

namespace wm_runway {

// The animation's frame (0-5), the toggle that advances it every second
// drawing, and 1 once the no-target warning was raised.
extern int32_t RnBitmapIdx;
extern int32_t Change;
extern int32_t AlarmShown;

constexpr int32_t kRunwayArea = 0, kNameArea = 1, kArrowArea = 2;
constexpr int32_t kDistanceField = 0, kTimeField = 1, kBearingField = 2, kXtdField = 3, kLimitField = 4,
                  kCourseField = 5, kTurnField = 6;
constexpr int32_t kFields = 7;
// Slot 6 (Bitmap_24x24): the title's flag, the turn arrows (arrow n is image
// n + 1) and the tab behind the title.
constexpr uint8_t kSymbols = 6, kTitleImage = 1, kArrowImage = 1, kTabImage = 6;
constexpr uint8_t kTargetSlot = 5;
constexpr int32_t kWarningNoTarget = 57;
constexpr int32_t kTargetX = 101, kRunwayTop = 203;
constexpr uint16_t kLegColour = 0xE041;

} // namespace wm_runway

KtxStatus wm_OpenRunway(FrontEndDBase* db);
KtxStatus wm_InitRunway(FrontEndDBase* db);
KtxStatus wm_UpdateRunway(FrontEndDBase* db, int32_t force);
KtxStatus wm_CloseRunway(FrontEndDBase* db);
// The frame of the animation in draw area 0, recoloured for the night
// display; advances the frame every second call.
KtxStatus wm_RunwayBMPUpdate(FrontEndDBase* db);
// The target icon with its marker or number, the leg after the target and
// the ship cursor.
KtxStatus wm_DrawallIcons(FrontEndDBase* db);
// The intersection of the line through a and b with the line through c and
// d; 0 for parallel lines (out unchanged), else 1.
int32_t wm_FindIntersectionPoint(const WinPosition* a, const WinPosition* b, const WinPosition* c,
                                 const WinPosition* d, WinPosition* out);

// The view's values: the turn at the target (degrees, 0 .. 360, clockwise)
// shown as its size and the arrow of its side (1 right, 2 left, 0 none);
// the ship cursor's left edge for a cross-track error and its limit.
void wm_RunwayTurn(double turn, double* shown, int32_t* arrow);
int32_t wm_RunwayCursorX(double error, double limit, int32_t shipWidth);
// The cross-track limit (nautical miles) the view compares the error with.
double wm_RunwayXtdLimit(const FrontEndDBase* db);

// ---- The view's field updaters ----

// The field shows the value, or its bad value when bad is 1; the label then
// gets the code (" " for a bad language label). labelKind WK_LANG_LABEL or
// a text label.
KtxStatus fe_UpdateValAndLabel(WD* window, int32_t field, int32_t label, double value, int32_t code,
                               int32_t labelKind, int32_t bad);
struct FeAngleRecord {
    WD* window;
    double trueAngle;
    double variation;
    int32_t reference;   // 1 magnetic, 2 true
    int32_t field;
    int32_t label;
    int32_t magneticCode;
    int32_t trueCode;
    int32_t labelKind;
};
KtxStatus fe_UpdateAngle(const FeAngleRecord* angle, int32_t bad);
// A time to go as hours x 10000 + minutes x 100 + seconds in the field (a
// duration: hours and minutes, or minutes and seconds below an hour), "H"
// and the minutes mark or the minutes and seconds marks as its labels; bad
// at a distance of 0.0005 or less.
KtxStatus fe_UpdateTimeToGo(WD* window, int32_t field, int32_t hoursLabel, int32_t unitLabel, int32_t hours,
                            int32_t minutes, int32_t seconds, double distance);
// Only when forced or bit 1 of the change flags is set (then cleared): the
// distance (nautical miles) in the distance unit with its unit label.
KtxStatus fe_UpdateDistance(FrontEndDBase* db, WD* window, int32_t field, int32_t label, double distance,
                            int32_t force, int32_t bad);
// A distance in nautical miles in the user's distance unit, with the unit's
// code string; false for a unit outside 1-4 (nautical miles then).
bool fe_SUB_DistanceInUnit(FrontEndDBase* db, double miles, double* value, int32_t* code);
// The route point's name (at most 9 characters), or "----" for none, in a
// cleared draw area.
KtxStatus fe_RefreshWptName(FrontEndDBase* db, WD* window, int32_t area, uint32_t point, int32_t x, int32_t y,
                            int32_t font);
