// What tracking shares: the pages and colours, the begin icon, the altitude
// words of page 11, the pending activation and the deactivation, the track
// after a chart redraw and the presence and length of the track.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_route_internal.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_colours.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_utils.h"

#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>

uint32_t SeaColor = 0;
uint32_t TrackColor = 0;

namespace {

// Bitmap_16x16CS image 0 is the begin icon; the point is 6 pixels in from
// its lower left corner. It is expanded into slot 24 (Bitmap_16x16_16).
constexpr int32_t kBeginIconImage = 0;
constexpr uint8_t kBeginIconSlot = 24;
constexpr int32_t kBeginIconOrigin = 6;

// The altitude word: a 3D fix, VDOP in (1.01, 3.8] and above sea level.
constexpr char kFixMode2D = '2';
constexpr double kDopFloor = 1.01;
constexpr double kVdopLimit = 3.8;

uint32_t altitudeWord(const FrontEndDBase* db)
{
    if (db->fixMode > kFixMode2D && db->vdop > kDopFloor && db->vdop <= kVdopLimit && db->altitude > 0.0) {
        return static_cast<uint32_t>(db->altitude);
    }
    return RTM_NO_HEIGHT;
}

// The longest step, either way, that the track keeps as one stored step
// (the store takes up to 163840 m), and the x of the 180th meridian.
constexpr int64_t kLongestStep = 160000;
constexpr int64_t kHalfRound = 20038300;
constexpr int64_t kRound = 40076600;

// The altitude word of a kept point, after the oldest words of the points
// the FIFO dropped.
KtxStatus storeInfoWord(FrontEndDBase* db, KtxStatus stored, int16_t index, int32_t dropped, uint32_t word)
{
    using namespace fe_track;
    const int32_t words = infoWords();
    if (!kept(stored) || index < 0 || index + 1 > RTM_TRACK_INFO_WORDS || index >= words) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = underInfoLock([&] {
        auto* info = static_cast<uint8_t*>(infoRecord()->data);
        // The words follow the points: the dropped oldest ones go first.
        const int32_t shift = std::clamp(dropped, 0, words);
        if (shift > 0) {
            std::memmove(info, info + 4 * shift, static_cast<size_t>(words - shift) * 4u);
            for (int32_t i = words - shift; i < words; ++i) {
                std::memcpy(info + 4 * i, &RTM_NO_HEIGHT, 4);
            }
        }
        std::memcpy(info + 4 * index, &word, 4);
        return KTX_SUCCESS;
    });
    db->trackInfoChanged = 1;
    return result;
}

} // namespace

namespace fe_track {

int16_t pointCount(void* track)
{
    int16_t n = 0;
    return rtm_GetCountOfLine(track, &n) == KTX_SUCCESS ? n : 0;
}

KtxStatus pixelOf(int32_t x, int32_t y, WinPosition* pixel, bool* usable)
{
    return fe_route::metresPixel(x, y, pixel, usable);
}

bool drawable() { return REDRAW_GetStatus() >= REDRAW_PHASE_TRACK; }

void refreshColours(const FrontEndDBase* db)
{
    SeaColor = fe_PCONST_GetSeaColor(db->settings) & 0xFFFF;
    TrackColor = fe_PCONST_GetTrackColor(db->settings) & 0xFFFF;
}

uint32_t ink() { return (TrackColor ^ SeaColor) & 0xFFFF; }

void dateTimeOf(const FrontEndDBase* db, uint8_t* date, uint8_t* time)
{
    fe_FloatToDate(db->gpsDate, date);
    fe_FloatToTime(db->gpsTime, time);
}

void resetGraphics(FrontEndDBase* db)
{
    for (FeTrackGraphics* record : {&db->trackHead, &db->trackBegin}) {
        *record = FeTrackGraphics{FE_TRACK_NO_PIXEL, FE_TRACK_NO_PIXEL, FE_TRACK_NO_PIXEL, FE_TRACK_NO_PIXEL, 0, 0};
    }
}

// A ship's position the navigation maths turn into degrees; the track
// skips any other fix, as a fix it cannot measure.
bool usablePosition(const FrontEndDBase* db)
{
    const NvMeterPos at{db->ship.x, db->ship.y};
    NvGeoPos degrees{};
    return nv_MeterToDegr(&at, &degrees) == KTX_SUCCESS;
}

KtxStatus startAtShip(FrontEndDBase* db, KtxStatus* stored, int16_t* index, bool dated)
{
    uint8_t date[3] = {}, time[3] = {};
    dateTimeOf(db, date, time);
    int32_t storedCount = 0, droppedCount = 0;
    NvMeterPos storedAt[RTM_REPORTED_POSITIONS], droppedAt[RTM_REPORTED_POSITIONS];
    if (index) {
        *index = -1;
    }
    if (!usablePosition(db)) {
        return KTX_SUCCESS;
    }
    *stored = rtm_SMDS_TRAK_StartTracking(page(), db->ship.x, db->ship.y, dated ? date : nullptr,
                                          dated ? time : nullptr, nullptr, index, &storedCount, storedAt,
                                          &droppedCount, droppedAt);
    if (positionRefused(*stored)) {
        return KTX_SUCCESS;
    }
    if (ktx_IsFatal(*stored) || storedCount == 0) {
        return ktx_IsFatal(*stored) ? *stored : KTX_SUCCESS;
    }
    WinPosition pixel{};
    bool usable = false;
    const KtxStatus converted = pixelOf(storedAt[0].x, storedAt[0].y, &pixel, &usable);
    if (ktx_IsFatal(converted) || !usable) {
        return converted;
    }
    return fe_SUB_DisplayTrackBeginIcon(db, pixel.x, pixel.y);
}

// A fix farther from the track's newest point than one stored step (the
// device carried far while off, tracking on) is refused by the store, and
// so would every later fix be: the track is carried to the ship along the
// straight line, as a shorter jump is, in steps the store takes (the points
// between them without a height), and goes on from the ship.
KtxStatus bridgeToShip(FrontEndDBase* db, KtxStatus* stored, int16_t* index, int32_t* dropped)
{
    NvMeterPos from{};
    KtxStatus result = rtm_TKSI_GetTrkPointPos(page(), pointCount(page()) - 1, &from);
    if (result != KTX_SUCCESS) {
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    }
    int64_t dx = int64_t{db->ship.x} - from.x;
    if (dx > kHalfRound) {
        dx -= kRound;
    } else if (dx < -kHalfRound) {
        dx += kRound;
    }
    const int64_t dy = int64_t{db->ship.y} - from.y;
    const int64_t steps = (std::max(std::llabs(dx), std::llabs(dy)) + kLongestStep - 1) / kLongestStep;
    for (int64_t i = 1; i <= steps; ++i) {
        int64_t x = from.x + dx * i / steps;
        x = x > kHalfRound ? x - kRound : x < -kHalfRound ? x + kRound : x;
        const int32_t y = static_cast<int32_t>(from.y + dy * i / steps);
        int32_t storedCount = 0, droppedCount = 0;
        NvMeterPos storedAt[RTM_REPORTED_POSITIONS], droppedAt[RTM_REPORTED_POSITIONS];
        const bool last = i == steps;
        int16_t at = -1;
        *stored = rtm_SMDS_TRAK_FixPoint(page(), last ? db->ship.x : static_cast<int32_t>(x), last ? db->ship.y : y,
                                         &at, &storedCount, storedAt, &droppedCount, droppedAt);
        if (!kept(*stored)) {
            return ktx_IsFatal(*stored) ? *stored : KTX_SUCCESS;
        }
        result = fe_SUB_HandleTrackGraphics(db, *stored, storedCount, storedAt, droppedCount, droppedAt);
        if (!ktx_IsFatal(result) && !last) {
            result = storeInfoWord(db, *stored, at, droppedCount, RTM_NO_HEIGHT);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (last) {
            *index = at;
            *dropped = droppedCount;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus offerPoint(FrontEndDBase* db, TrackStore store, KtxStatus* stored, int16_t* index, int32_t* dropped)
{
    int32_t storedCount = 0, droppedCount = 0;
    NvMeterPos storedAt[RTM_REPORTED_POSITIONS], droppedAt[RTM_REPORTED_POSITIONS];
    *dropped = 0;
    if (!usablePosition(db)) {
        return KTX_SUCCESS;
    }
    *stored = store(page(), db->ship.x, db->ship.y, index, &storedCount, storedAt, &droppedCount, droppedAt);
    *dropped = droppedCount;
    if (*stored == RTM_TOO_FAR) {
        return bridgeToShip(db, stored, index, dropped);
    }
    if (positionRefused(*stored)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([stored] { return *stored; },
                    [&] {
                        return fe_SUB_HandleTrackGraphics(db, *stored, storedCount, storedAt, droppedCount, droppedAt);
                    });
}

} // namespace fe_track

using namespace fe_track;

KtxStatus fe_SUB_StoreTrackAltitude(FrontEndDBase* db, KtxStatus stored, int16_t index, int32_t dropped)
{
    return storeInfoWord(db, stored, index, dropped, altitudeWord(db));
}

KtxStatus fe_SUB_DrawTrackBeginIcon(FrontEndDBase* db, int32_t x, int32_t y)
{
    refreshColours(db);
    const KtxStatus expanded =
        fe_FilterBitmapWithColorValue(Bitmap_16x16CS + kBeginIconImage * FE_MARKER16_BYTES,
                                      fe_BitmapSlots[kBeginIconSlot].data, FE_MARKER16_BYTES, TrackColor, SeaColor);
    WinTransparency transparency{1, static_cast<uint16_t>(TrackColor != 0 && SeaColor != 0xFFFF ? SeaColor : 0)};
    DaBitmap bitmap{kBeginIconSlot, 0, 1, 1};
    WinPosition origin{x - kBeginIconOrigin, y - kBeginIconOrigin};
    return fe_Chain([expanded] { return expanded; },
                    [&] { return WN_CHSetTransparency(&ChRotWin, &transparency); },
                    [&] { return fe_DrawBitmapOnChartArea(&ChRotWin, &scrfull, &bitmap, &origin); });
}

KtxStatus fe_ActivateTrackPending(FrontEndDBase* db)
{
    const int32_t state = pc_GetInt(db->settings, PC_TRACKING);
    if (state != FE_TRACKING_ON && state != FE_TRACKING_PENDING) {
        return KTX_SUCCESS;
    }
    pc_SetInt(db->settings, PC_TRACKING, FE_TRACKING_ON);
    return fe_SUB_ActivateTracking(db);
}

KtxStatus fe_SUB_DeactivateTracking(FrontEndDBase* db)
{
    KtxStatus result = fe_DrawTrackRubberBand(db, FE_TRACK_BAND_OFF);
    if (ktx_IsFatal(result)) {
        return result;
    }
    KtxStatus stored = RTM_EMPTY;
    int16_t index = -1;
    int32_t storedCount = 0, droppedCount = 0;
    NvMeterPos storedAt[RTM_REPORTED_POSITIONS], droppedAt[RTM_REPORTED_POSITIONS];
    result = underTrackLock([&] {
        if (pointCount(page()) == 0) {
            return KTX_SUCCESS;
        }
        stored = rtm_SMDS_TRAK_FixPoint(page(), db->ship.x, db->ship.y, &index, &storedCount, storedAt,
                                        &droppedCount, droppedAt);
        if (positionRefused(stored)) {
            return KTX_SUCCESS;
        }
        return fe_Chain([&] { return stored; },
                        [&] {
                            return fe_SUB_HandleTrackGraphics(db, stored, storedCount, storedAt, droppedCount,
                                                              droppedAt);
                        },
                        [&] { return fe_SUB_StoreTrackAltitude(db, stored, index, droppedCount); });
    });
    return fe_Chain([result] { return result; }, [] { return fd_FlashBackup(kBackupTrackCyclicOff); });
}

KtxStatus fe_DisplayTrack(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_DrawTrack(db); },
                    [db] {
                        return pc_GetInt(db->settings, PC_TRACKING) == FE_TRACKING_ON
                                   ? fe_DrawTrackRubberBand(db, FE_TRACK_BAND_DRAWN)
                                   : KTX_SUCCESS;
                    });
}

KtxStatus fe_DisableTrackRubberBand(FrontEndDBase* db)
{
    db->trackBandState = FE_TRACK_BAND_OFF;
    return KTX_SUCCESS;
}

KtxStatus fe_InitializeTrackVolatile(FrontEndDBase* db)
{
    resetGraphics(db);
    db->trackBandState = FE_TRACK_BAND_OFF;
    return KTX_SUCCESS;
}

KtxStatus fe_CheckTrackPresence(int32_t* empty)
{
    return underTrackLock([empty] {
        *empty = pointCount(page()) == 0 ? 1 : 0;
        return KTX_SUCCESS;
    });
}

KtxStatus fe_GetTrackLength(double* length)
{
    *length = 0.0;
    return underTrackLock([length] {
        if (pointCount(page()) == 0) {
            return KTX_SUCCESS;
        }
        const KtxStatus result = rtm_TKSD_GetSegmentLength(page(), 0, length);
        return ktx_IsFatal(result) ? result : KTX_SUCCESS;
    });
}
