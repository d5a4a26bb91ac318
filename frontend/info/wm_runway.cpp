// The runway view: opened and closed as navigation window 19, its fields,
// the animated runway with the target placed along it, the leg after the
// target, the ship cursor by its cross-track error and the distance rings.
#include "frontend/info/wm_runway.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_route.h"
#include "frontend/features/fe_tripdata.h"

#include "backend/rtm.h"
#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "ui/cl_lang.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace wm_runway {

// Draws the runway view for the active target and keeps it current. Opening creates and shows the
// window, gives it a neutral content with wm_InitRunway and then runs a full wm_UpdateRunway.
// Later updates renew the fields and, at sufficient speed, lay down the runway frame, the target
// with its following leg and the ship cursor, with the rings last. Without an active target an
// update falls back to the neutral content. The frame index, its toggle and the alarm flag persist
// between updates.
int32_t RnBitmapIdx = 0;
// Toggles on each frame drawn, so that RnBitmapIdx moves on after every second drawing and a frame
// is seen twice.
int32_t Change = 0;
// Set once the missing-target warning has been raised, so that repeated updates do not raise it
// again; closing the view clears it.
int32_t AlarmShown = 0;

} // namespace wm_runway

using namespace wm_runway;

namespace {

constexpr int32_t kNightDisplay = 2;
constexpr double kDrawingSpeed = 1.0;
// The night picture uses the place after the last day frame, so Bitmap_229x223 has to hold
// FE_RUNWAY_FRAMES + 1 frames.
constexpr uint8_t kNightFrame = FE_RUNWAY_FRAMES;
constexpr int32_t kNoTargetText = 429, kEmptyText = 99, kCharWidth = 9, kNameWidth = 232;
constexpr int32_t kNameX = 107, kNameFont = 4, kTitleX = 80, kTitleY = -4;
constexpr int32_t kDistanceUnitLabel = 3, kHoursLabel = 1, kSecondsLabel = 2, kXtdUnitLabel = 4;
constexpr int32_t kBearingReference = 1, kCourseReference = 2;
constexpr int32_t kLabelMagnetic = 145, kLabelTrue = 31;  // "Mag", "True"
constexpr int32_t kNoInput = 3;
constexpr int32_t kRings = 3;
constexpr int32_t kRingX[kRings] = {198, 20, 147}, kRingY[kRings] = {51, 103, 165};
constexpr int32_t kRingLine = 27;
constexpr uint16_t kRingColour = 0xFFFF;
constexpr int32_t kAreaWidth = 228, kAreaHeight = 222;
constexpr int32_t kTargetWidth = 24, kTargetHeight = 19;
constexpr int32_t kTargetInk = 13;
constexpr uint16_t kTransparent = 0xBDF7;
constexpr int32_t kLegLength = 40;
constexpr double kStraight = 0.0005;
constexpr int32_t kShipInset = 2;
constexpr double kCursorSwing = 90.0;
constexpr int32_t kLeftWithoutLimit = -102, kRightWithoutLimit = 106;

bool fatal(KtxStatus result) { return ktx_IsFatal(result); }
void* routePage() { return KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data; }

int16_t routeCount()
{
    int16_t n = 0;
    // A fatal read error counts as an empty route, which makes navigating false and leads to the
    // neutral view.
    return fatal(rtm_GetCountOfLine(routePage(), &n)) ? 0 : n;
}

bool navigating(const FrontEndDBase* db)
{
    return routeCount() > 0 && db->navigationMode == FE_TARGET_ACTIVE && db->targetPoint != RTM_NO_HANDLE;
}

double inUnit(FrontEndDBase* db, double miles, int32_t* code)
{
    double value = 0.0;
    fe_SUB_DistanceInUnit(db, miles, &value, code);
    return value;
}

// The turn at the target as seen on the runway: the next leg's bearing less
// the bearing from the ship to the target; false when the target is the
// route's last point.
bool turnAtTarget(const FrontEndDBase* db, double* turn)
{
    uint32_t next = RTM_NO_HANDLE;
    NvMeterPos target{}, after{};
    // The order matters: the next handle has to be known before its position is asked for, and a
    // failure at any step means no turn is shown.
    if (fatal(rtm_SHPH_GetNext(routePage(), db->targetPoint, &next)) || next == RTM_NO_HANDLE ||
        fatal(rtm_SHPH_GetPosition(routePage(), db->targetPoint, &target)) ||
        fatal(rtm_SHPH_GetPosition(routePage(), next, &after))) {
        return false;
    }
    double range = 0.0, toTarget = 0.0, leg = 0.0, time = 0.0;
    // Only the two bearings are wanted. The speed is given as 0, and range and time are scratch
    // values that the second call overwrites.
    if (fatal(fe_CalcsDistAndTimeToGo(db->ship.x, db->ship.y, target.x, target.y, 0.0, &range, &toTarget, &time)) ||
        fatal(fe_CalcsDistAndTimeToGo(target.x, target.y, after.x, after.y, 0.0, &range, &leg, &time))) {
        return false;
    }
    *turn = nv_RoundTo360(leg - toTarget);
    return true;
}

KtxStatus drawSymbol(int32_t area, uint8_t image, int32_t x, int32_t y)
{
    DaBitmap bitmap{kSymbols, image, 1, 1};
    return WN_DADrawBitmap(&RunWayWD, area, x, y, &bitmap, &scrfull);
}

KtxStatus allBad()
{
    KtxStatus result = KTX_SUCCESS;
    for (int32_t field = 0; field < kFields && !fatal(result); ++field) {
        const KtxStatus bad = WN_UFBadValue(&RunWayWD, field, &scrfull);
        // The bad-value mark is the wanted result here, so its status is turned into success and
        // the loop goes on to the next field.
        result = bad == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : bad;
    }
    return result;
}

KtxStatus noTargetText()
{
    const uint8_t* text = cl_GetLangString(kNoTargetText);
    char name[64] = {};
    if (text) {
        fe_NullEndedString(text, name, sizeof name);
    }
    const int32_t length = static_cast<int32_t>(std::strlen(name));
    // Centres the text at 9 pixels a character: 20 characters give (232 - 180) / 2 = 26. From 26
    // characters on the text is wider than the area and starts at 0.
    const int32_t x = std::max<int32_t>(0, (kNameWidth - kCharWidth * length) / 2);
    FontSpec font{kNameFont, 1, 1, {0, 0}, 0};
    WinTransparency on{1, 0};
    return fe_Chain([] { return WN_DAClearAll(&RunWayWD, kNameArea, &scrfull); },
                    [&] { return WN_DASetTransparency(&RunWayWD, kNameArea, &on); },
                    [&] { return WN_DAPrintString(&RunWayWD, kNameArea, &font, x, 0, name, &scrfull); });
}

KtxStatus rings(FrontEndDBase* db)
{
    static const char* const kTexts[][kRings] = {{"1NM", "2NM", "3NM"}, {"1Mi", "2Mi", "3Mi"}, {"2Km", "4Km", "6Km"}};
    const int32_t unit = fe_GetCurrentDistUnit(db);
    // Unit 3 picks the miles, unit 4 the kilometres, and other values the nautical miles. The
    // kilometre texts go in steps of 2 because wm_DrawallIcons uses a scale of 8 for that unit and
    // 4 for the others: 2 of 8 and 1 of 4 are the same place on the runway.
    const char* const* texts = kTexts[unit == 3 ? 1 : unit == 4 ? 2 : 0];
    WinColorInput white{FE_COLOR_FOREGROUND, kRingColour};
    WinTransparency on{1, 0};
    FontSpec font{2, 1, 1, {0, 0}, 0};
    KtxStatus result = fe_Chain([&] { return WN_DASetColor(&RunWayWD, kRunwayArea, &white, &scrfull); },
                                [&] { return WN_DASetTransparency(&RunWayWD, kRunwayArea, &on); });
    for (int32_t i = 0; i < kRings && !fatal(result); ++i) {
        DaLine line{kRingX[i], kRingY[i] - 1, kRingLine, 0};
        result = fe_Chain(
            [&] { return WN_DAPrintString(&RunWayWD, kRunwayArea, &font, kRingX[i], kRingY[i], texts[i], &scrfull); },
            [&] { return WN_DADrawLine(&RunWayWD, kRunwayArea, &line, &scrfull); });
    }
    // The frame and the icons are drawn into the same area, so the transparency is switched off
    // again once the texts are done.
    WinTransparency off{0, 0};
    return fatal(result) ? result : WN_DASetTransparency(&RunWayWD, kRunwayArea, &off);
}

// Step 2: the target's name and the boxes.
KtxStatus fields(FrontEndDBase* db, int32_t force)
{
    const double range = db->navData.range.value;
    KtxStatus result = fe_Chain(
        [db] { return fe_RefreshWptName(db, &RunWayWD, kNameArea, db->targetPoint, kNameX, 0, kNameFont); },
        [] { return drawSymbol(kNameArea, kTitleImage, kTitleX, kTitleY); },
        [&] { return fe_UpdateDistance(db, &RunWayWD, kDistanceField, kDistanceUnitLabel, range, force,
                                        range > 0.0 ? 0 : 1); });
    NvMeterPos target{};
    // At zero speed, or when the target's position cannot be read, the time field is not touched
    // and keeps what it showed.
    if (!fatal(result) && db->speedOverGround > 0.0 &&
        !fatal(rtm_SHPH_GetPosition(routePage(), db->targetPoint, &target))) {
        double distance = 0.0, bearing = 0.0, time = 0.0;
        result = fe_CalcsDistAndTimeToGo(db->ship.x, db->ship.y, target.x, target.y, db->speedOverGround, &distance,
                                         &bearing, &time);
        // The time comes packed as hours, minutes and seconds in decimal digits: 12345 is split
        // into 1, 23 and 45. Negative, non-finite and very large values become 0 first, because
        // converting a double that does not fit an int32_t is undefined.
        const int32_t packed = std::isfinite(time) && time >= 0.0 && time < 1e9 ? static_cast<int32_t>(time) : 0;
        if (!fatal(result)) {
            result = fe_UpdateTimeToGo(&RunWayWD, kTimeField, kHoursLabel, kSecondsLabel, packed / 10000,
                                       packed / 100 % 100, packed % 100, distance);
        }
    }
    const int32_t reference = pc_GetInt(db->settings, PC_MAGVAR);
    if (!fatal(result) && (force == 1 || (db->bearingUpdateBits & FE_BEARING_UPDATE_BIT))) {
        // The update bit is used up here, so the bearing is drawn again when the bit is next set
        // or on a full update with force 1.
        db->bearingUpdateBits = static_cast<uint8_t>(db->bearingUpdateBits & ~FE_BEARING_UPDATE_BIT);
        const FeAngleRecord bearing{&RunWayWD, db->navData.bearing.value, db->magVariation.value, reference,
                                    kBearingField, kBearingReference, kLabelMagnetic, kLabelTrue,
                                    WK_LANG_LABEL};
        result = fe_UpdateAngle(&bearing, db->targetPoint == RTM_NO_HANDLE ? 1 : 0);
    }
    if (!fatal(result)) {
        const FeAngleRecord course{&RunWayWD, db->courseOverGround, db->magVariation.value, reference, kCourseField,
                                   kCourseReference, kLabelMagnetic, kLabelTrue, WK_LANG_LABEL};
        result = fe_UpdateAngle(&course, db->inputStatus == kNoInput ? 1 : 0);
    }
    double turn = 0.0;
    // On the route's last point turn stays 0: the field is marked bad and the arrow area is
    // cleared and left empty.
    const bool turns = turnAtTarget(db, &turn);
    if (!fatal(result)) {
        double shown = 0.0;
        int32_t arrow = 0;
        wm_RunwayTurn(turn, &shown, &arrow);
        result = fe_Chain([&] { return fe_UpdateValAndLabel(&RunWayWD, kTurnField, -1, shown, 0, WK_TEXT_LABEL,
                                                            turns ? 0 : 1); },
                          [] { return WN_DAClearAll(&RunWayWD, kArrowArea, &scrfull); },
                          [&] {
                              return turns && arrow != 0 ? drawSymbol(kArrowArea, static_cast<uint8_t>(kArrowImage + arrow), 0, 0)
                                                         : KTX_SUCCESS;
                          });
    }
    int32_t code = 0;
    if (!fatal(result) && (force == 1 || db->navData.crossTrackError.valid == 1)) {
        // Clearing valid makes sure that one error value is drawn once. The field shows the size
        // without the sign; the side is shown by the ship cursor.
        db->navData.crossTrackError.valid = 0;
        const double error = inUnit(db, std::fabs(db->navData.crossTrackError.value), &code);
        result = fe_UpdateValAndLabel(&RunWayWD, kXtdField, kXtdUnitLabel, error, code, WK_TEXT_LABEL, 0);
    }
    if (!fatal(result)) {
        const double limit = inUnit(db, wm_RunwayXtdLimit(db), &code);
        result = fe_UpdateValAndLabel(&RunWayWD, kLimitField, -1, limit, 0, WK_TEXT_LABEL, 0);
    }
    return result;
}

// The symbol of the marker at a route point's place (the low byte of its
// property word), -1 for none.
int32_t markerSymbolAt(const NvMeterPos& at)
{
    void* markers = KTX_Pages_Table[KTX_PAGE_RTM_MARKER].data;
    uint32_t handle = RTM_NO_HANDLE;
    if (fatal(rtm_GetFirstOfLine(markers, &handle))) {
        return -1;
    }
    // The count limits the walk even if the handles should lead back to an earlier marker.
    for (int32_t n = 0; handle != RTM_NO_HANDLE && n < FE_MARKERS_MAX; ++n) {
        NvMeterPos p{};
        // The coordinates are compared exactly, so a route point matches only while it holds the
        // very same values as the marker. The first match decides.
        if (!fatal(rtm_SHPH_GetPosition(markers, handle, &p)) && p.x == at.x && p.y == at.y) {
            uint8_t kind = 0;
            uint16_t attributes = 0;
            return fatal(rtm_SHPH_GetProperties(markers, handle, &kind, &attributes)) ? -1 : attributes & 0xFF;
        }
        uint32_t next = RTM_NO_HANDLE;
        if (fatal(rtm_SHPH_GetNext(markers, handle, &next))) {
            break;
        }
        handle = next;
    }
    return -1;
}

// The palette entry nearest a colour: the sea colour (0xFFFE, the
// transparent colour) lies just off the palette's white.
int32_t nearestPaletteIndex(uint32_t colour)
{
    // Splits a 5-6-5 colour and halves the green so that all three channels run from 0 to 31.
    // 0xFFFE becomes 31, 31, 30, which is a distance of 1 from white.
    const auto channels = [](uint32_t c) { return std::array<int32_t, 3>{int32_t(c >> 11 & 31), int32_t(c >> 5 & 63) / 2, int32_t(c & 31)}; };
    const auto want = channels(colour);
    int32_t best = 0, bestDistance = INT32_MAX;
    for (int32_t i = 0; i < 16; ++i) {
        const auto have = channels(fe_GetColorvalue(static_cast<uint32_t>(i)));
        int32_t distance = 0;
        for (int32_t k = 0; k < 3; ++k) {
            distance += (want[k] - have[k]) * (want[k] - have[k]);
        }
        // With equal distances the lower palette index wins, as a later entry has to be strictly
        // nearer.
        if (distance < bestDistance) {
            best = i, bestDistance = distance;
        }
    }
    return best;
}

// The target's marker symbol or its number over its icon.
KtxStatus targetMark(FrontEndDBase* db, int32_t x, int32_t y)
{
    uint8_t kind = 0;
    NvMeterPos at{};
    int16_t index = -1;
    // The results are not looked at: kind keeps its 0 and the place its zeros when a read fails.
    rtm_SHPH_GetProperties(routePage(), db->targetPoint, &kind, nullptr);
    rtm_SHPH_GetPosition(routePage(), db->targetPoint, &at);
    // -1 also covers a point on a marker that cannot be found, which is then drawn with its
    // number.
    const int32_t symbol = kind == FE_WPT_ON_MARKER ? markerSymbolAt(at) : -1;
    if (symbol >= 0) {
        constexpr uint8_t kScratch16 = 2;
        const int32_t sea = nearestPaletteIndex(fe_PCONST_GetSeaColor(db->settings));
        DaBitmap bitmap{kScratch16, 0, 1, 1};
        // The picture is made in the scratch slot first and drawn from there, so the slot's former
        // content is lost.
        return fe_Chain([&] { return fe_SUB_MarkerPicture(symbol, false, sea, fe_BitmapSlots[kScratch16].data); },
                        [&] { return WN_DADrawBitmap(&RunWayWD, kRunwayArea, x + 4, y + 2, &bitmap, &scrfull); });
    }
    const KtxStatus found = rtm_SHPH_GetSequentialIndex(routePage(), db->targetPoint, &index);
    char text[8] = "-";
    if (!fatal(found) && index >= 0) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(index));
    }
    // One digit gets the larger offset in font 4; longer numbers and the dash for an unknown index
    // use font 2 and start further left.
    const bool small = index >= 0 && index < 10;
    FontSpec font{small ? 4 : 2, 1, 1, {0, 0}, 0};
    WinColorInput white{FE_COLOR_FOREGROUND, 0xFFFF};
    return fe_Chain([&] { return WN_DASetColor(&RunWayWD, kRunwayArea, &white, &scrfull); },
                    [&] {
                        return WN_DAPrintString(&RunWayWD, kRunwayArea, &font, x + (small ? 6 : 4), y + (small ? 1 : 5),
                                                text, &scrfull);
                    });
}

// The leg after the target: three adjacent lines from the icon's middle in
// the direction the next leg leaves, cut where they leave the drawing.
KtxStatus legAfterTarget(double turn, int32_t x, int32_t y)
{
    const double a = turn * M_PI / 180.0;
    const WinPosition from{x + kTargetWidth / 2, y + kTargetHeight / 2};
    // A turn of 0 runs along the runway, the way y grows with distance, and 90 runs toward greater
    // x: the end is then 40 pixels beside the start at the same y.
    WinPosition to{from.x + static_cast<int32_t>(std::lround(kLegLength * std::sin(a))),
                   from.y + static_cast<int32_t>(std::lround(kLegLength * std::cos(a)))};
    const WinPosition corners[4] = {{0, 0}, {kAreaWidth - 1, 0}, {kAreaWidth - 1, kAreaHeight - 1},
                                    {0, kAreaHeight - 1}};
    // Side i joins corner i to the next one, and the four tests follow that order. Each cut moves
    // the end before the next side is tested, so an end beyond two sides is cut twice. The
    // numbering of corners and tests must stay in step.
    for (int32_t side = 0; side < 4; ++side) {
        const WinPosition& c = corners[side];
        const WinPosition& d = corners[(side + 1) % 4];
        const bool outside = (side == 0 && to.y < 0) || (side == 1 && to.x > kAreaWidth - 1) ||
                             (side == 2 && to.y > kAreaHeight - 1) || (side == 3 && to.x < 0);
        WinPosition cut{};
        if (outside && wm_FindIntersectionPoint(&from, &to, &c, &d, &cut)) {
            to = cut;
        }
    }
    WinColorInput red{FE_COLOR_FOREGROUND, kLegColour};
    KtxStatus result = WN_DASetColor(&RunWayWD, kRunwayArea, &red, &scrfull);
    // The copies are shifted across the leg: in x when it runs mainly along y, otherwise in y.
    // Shifted along its own direction the leg would stay one pixel wide.
    const bool steep = std::fabs(std::cos(a)) >= std::fabs(std::sin(a));
    for (int32_t offset = -1; offset <= 1 && !fatal(result); ++offset) {
        const int32_t ox = steep ? offset : 0, oy = steep ? 0 : offset;
        DaLine line{from.x + ox, from.y + oy, to.x - from.x, to.y - from.y};
        result = WN_DADrawLine(&RunWayWD, kRunwayArea, &line, &scrfull);
    }
    return result;
}

} // namespace

void wm_RunwayTurn(double turn, double* shown, int32_t* arrow)
{
    double a = turn;
    int32_t side = 1;
    if (a > 180.0 + kStraight) {
        a = 360.0 - a;
        side = 2;
    }
    *shown = std::fabs(a);
    const double rounded = std::round(*shown);
    *arrow = rounded == 0.0 || rounded == 180.0 ? 0 : side;
}

// Gives the x of the cursor's edge; a positive error moves it toward smaller x. For a ship 24 wide
// the middle is (229 - 24) / 2 = 102, so an error of 0.5 with a limit of 1 gives 102 + 2 - 45 =
// 59. Larger errors are held at the limit. When the limit is not above 0 there is no scale, and
// the cursor goes to a fixed place on the error's side, with 0 counted as not positive.
int32_t wm_RunwayCursorX(double error, double limit, int32_t shipWidth)
{
    const int32_t middle = (kAreaWidth + 1 - shipWidth) / 2;
    if (!(limit > 0.0)) {
        return middle + (error > 0.0 ? kLeftWithoutLimit : kRightWithoutLimit);
    }
    const double e = std::clamp(error, -limit, limit);
    return middle + kShipInset - static_cast<int32_t>(e * kCursorSwing / limit);
}

// Works on the endless lines through both pairs, so the point may lie outside either pair. From
// (100, 10) to (100, -30) across the side (0, 0) to (227, 0), t is 0.25 and the result (100, 0).
// Parallel lines, or a pair of equal points, return 0 and leave out untouched.
int32_t wm_FindIntersectionPoint(const WinPosition* a, const WinPosition* b, const WinPosition* c,
                                 const WinPosition* d, WinPosition* out)
{
    const double x1 = a->x, y1 = a->y, x2 = b->x, y2 = b->y, x3 = c->x, y3 = c->y, x4 = d->x, y4 = d->y;
    const double denominator = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    if (denominator == 0.0) {
        return 0;
    }
    const double t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / denominator;
    out->x = static_cast<int32_t>(std::lround(x1 + t * (x2 - x1)));
    out->y = static_cast<int32_t>(std::lround(y1 + t * (y2 - y1)));
    return 1;
}

KtxStatus wm_RunwayBMPUpdate(FrontEndDBase* db)
{
    // The index is visible outside this function, so it is brought into range before it selects a
    // place in the frame table.
    const int32_t frame = std::clamp(RnBitmapIdx, 0, FE_RUNWAY_FRAMES - 1);
    uint8_t image = static_cast<uint8_t>(frame);
    if (pc_GetInt(db->settings, PC_DISPLAY_MODE) == kNightDisplay) {
        // The recoloured picture goes to the extra frame, which leaves the day frames unchanged
        // for a return to the day display.
        COL_ChangeBitmapColor(Bitmap_229x223 + frame * FE_RUNWAY_FRAME_BYTES,
                              Bitmap_229x223 + kNightFrame * FE_RUNWAY_FRAME_BYTES, 0x650C, 0, 15);
        image = kNightFrame;
    }
    // The frame replaces what the area shows: the ship cursor leaves the
    // area in exclusive-or mode.
    DaBitmap bitmap{FE_RUNWAY_SLOT, image, 1, 1};
    WinTransparency off{0, 0};
    const KtxStatus result = fe_Chain([] { return WN_DASetGMode(&RunWayWD, kRunwayArea, 0, &scrfull); },
                                      [&] { return WN_DASetTransparency(&RunWayWD, kRunwayArea, &off); },
                                      [&] { return WN_DADrawBitmap(&RunWayWD, kRunwayArea, -1, 0, &bitmap, &scrfull); });
    if (Change == 1) {
        Change = 0;
        // Continues from the clamped frame and wraps to 0 after the last one. The toggle and the
        // index move on whatever the drawing returned.
        RnBitmapIdx = (frame + 1) % FE_RUNWAY_FRAMES;
    } else {
        Change = 1;
    }
    return result;
}

KtxStatus wm_DrawallIcons(FrontEndDBase* db)
{
    int32_t code = 0;
    const int32_t unit = fe_GetCurrentDistUnit(db);
    const double scale = unit == 4 ? 8.0 : 4.0;
    const double distance = inUnit(db, db->navData.range.value, &code);
    // A target beyond the scale stays at the far end, kRunwayTop; a distance that is not finite is
    // placed at 0. At 1 nautical mile the target stands at a quarter of kRunwayTop.
    const double along = std::isfinite(distance) ? std::clamp(distance, 0.0, scale) : 0.0;
    const int32_t x = kTargetX, y = static_cast<int32_t>(kRunwayTop * along / scale);
    const int32_t route = fe_GetColorIndex(fe_PCONST_GetRouteColor(db->settings));
    uint8_t* target = fe_BitmapSlots[kTargetSlot].data;
    WinTransparency on{1, kTransparent}, off{0, 0};
    DaBitmap icon{kTargetSlot, 0, 1, 1};
    // The icon is coloured afresh from RunwayTarget each time, so a changed route colour shows at
    // the next drawing. It has to be drawn before the mark, which lies on it.
    KtxStatus result = fe_Chain(
        [&] { return COL_ChangeBitmapColor(RunwayTarget, target, sizeof RunwayTarget, route, kTargetInk); },
        [&] { return WN_DASetTransparency(&RunWayWD, kRunwayArea, &on); },
        [&] { return WN_DADrawBitmap(&RunWayWD, kRunwayArea, x, y, &icon, &scrfull); },
        [&] { return targetMark(db, x, y); });
    double turn = 0.0;
    if (!fatal(result) && turnAtTarget(db, &turn)) {
        result = legAfterTarget(turn, x, y);
    }
    const int32_t ship = pc_GetInt(db->settings, PC_OLD_EYES) == FE_OLD_EYES_MAGNIFIED ? 48 : 24;
    // wm_RunwayCursorX returns the edge of the cursor, while the drawing call gets its middle,
    // hence the half width added below. The width has to agree with the setting that magnifies the
    // cursor.
    const int32_t left = wm_RunwayCursorX(db->navData.crossTrackError.value, wm_RunwayXtdLimit(db), ship);
    return fe_Chain([result] { return result; },
                    [&] {
                        return fe_DrawShipCursorOnRunWay(db, 0.0, &RunWayWD, WK_DRAW_AREA, kRunwayArea,
                                                         left + ship / 2, ship / 2 + kShipInset, FE_SHIP_SOLID);
                    },
                    [&] { return WN_DASetTransparency(&RunWayWD, kRunwayArea, &off); },
                    [] { return WN_DASetGMode(&RunWayWD, kRunwayArea, 0, &scrfull); });
}

KtxStatus wm_InitRunway(FrontEndDBase* db)
{
    // Starting again at frame 0 on each call keeps the runway still while updates without a target
    // keep coming through here.
    RnBitmapIdx = 0;
    Change = 0;
    KtxStatus result = fe_Chain([db] { return rings(db); }, [db] { return wm_RunwayBMPUpdate(db); });
    if (!fatal(result) && navigating(db)) {
        result = wm_DrawallIcons(db);
    }
    // The fields are marked bad and the missing-target text is shown even when navigating; the
    // full update that follows on opening writes the real values over them.
    return fe_Chain([result] { return result; }, [] { return allBad(); },
                    [] { return WN_LLSetLangCode(&RunWayWD, kBearingReference, kEmptyText, &scrfull); },
                    [] { return WN_LLSetLangCode(&RunWayWD, kCourseReference, kEmptyText, &scrfull); },
                    [] { return noTargetText(); });
}

// Expects a created window and a db that is not null. force has to be exactly 1 for a full update,
// because the bearing and the cross-track error are tested against that value.
KtxStatus wm_UpdateRunway(FrontEndDBase* db, int32_t force)
{
    KtxStatus result = WN_WinRefresh(&RunWayWD, 0, &scrfull);
    if (!fatal(result) && !navigating(db)) {
        if (!AlarmShown) {
            AlarmShown = 1;
            result = fe_SetAlarmToShow(kWarningNoTarget);
        }
        result = fe_Chain([result] { return result; }, [db] { return wm_InitRunway(db); });
    } else if (!fatal(result)) {
        result = fields(db, force);
        // Below this speed the fields are still renewed, but the runway picture stays as it was
        // last drawn and the animation rests.
        if (!fatal(result) && db->speedOverGround >= kDrawingSpeed) {
            result = fe_Chain([db] { return wm_RunwayBMPUpdate(db); }, [db] { return wm_DrawallIcons(db); });
        }
    }
    // The rings come after the frame because the frame replaces the whole picture, and the window
    // is refreshed when the drawing is done.
    return fe_Chain([result] { return result; }, [db] { return rings(db); },
                    [] { return fe_RefreshWindow(&RunWayWD); });
}

KtxStatus wm_OpenRunway(FrontEndDBase* db)
{
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = FE_WIN_RUNWAY;
    // Showing the window draws its widgets afresh: what is drawn into them
    // comes after.
    return fe_Chain([] { return WN_WinCreate(&RunWayWD, &RunWayInfo); }, [] { return fe_WD_OpenWin(&RunWayWD, 0, 0); },
                    [db] { return wm_InitRunway(db); }, [db] { return wm_UpdateRunway(db, 1); });
}

// Hides the window if it is shown and gives up the id if the runway is current, even when hiding
// failed. Clearing AlarmShown lets the next opening warn again about a missing target.
KtxStatus wm_CloseRunway(FrontEndDBase* db)
{
    const int32_t state = RunWayWD.windowControl.state;
    const KtxStatus result =
        state == WST_SHOWN || state == WST_SHOWN_GC ? fe_WD_CloseWin(&RunWayWD, -1, -1) : KTX_SUCCESS;
    if (db->currentWindowId == FE_WIN_RUNWAY) {
        db->currentWindowId = FE_WIN_NONE;
        db->previousWindowId = FE_WIN_RUNWAY;
    }
    AlarmShown = 0;
    return result;
}
