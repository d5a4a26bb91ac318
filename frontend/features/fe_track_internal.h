// What the track's sources share: the track and track-information pages
// with their locks, the drawing threshold and colour, and the backups.
#pragma once

#include "frontend/features/fe_track.h"

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstdint>
#include <span>

namespace fe_track {

constexpr int32_t kBackupSettings = 0;
constexpr int32_t kBackupTrack = 3;
constexpr int32_t kBackupTrackCyclicOn = 5;
constexpr int32_t kBackupTrackCyclicOff = 6;

inline KtxPage* trackRecord() { return &KTX_Pages_Table[KTX_PAGE_RTM_TRACK]; }
inline void* page() { return trackRecord()->data; }
// The track-information page, null in an edition without one.
inline KtxPage* infoRecord()
{
    return KTX_PAGE_RTM_TRACK_INFO == KTX_NO_PAGE ? nullptr : &KTX_Pages_Table[KTX_PAGE_RTM_TRACK_INFO];
}
inline int32_t infoWords()
{
    const KtxPage* info = infoRecord();
    if (!info || !info->data) {
        return 0;
    }
    const int32_t words = info->size > 0 ? info->size / 4 : RTM_TRACK_INFO_WORDS;
    return words < RTM_TRACK_INFO_WORDS ? words : RTM_TRACK_INFO_WORDS;
}

// Runs step under a page's lock, given back on every path.
template <class Step>
KtxStatus locked(KtxPage* record, Step step)
{
    if (!record) {
        return step();
    }
    KtxStatus result = ktx_LockPage(record);
    if (ktx_IsFatal(result)) {
        return result;
    }
    result = step();
    const KtxStatus unlocked = ktx_UnlockPage(record);
    return ktx_IsFatal(result) ? result : (ktx_IsFatal(unlocked) ? unlocked : result);
}
template <class Step>
KtxStatus underTrackLock(Step step)
{
    return locked(trackRecord(), step);
}
// The caller holds page 10's lock or none.
template <class Step>
KtxStatus underInfoLock(Step step)
{
    return locked(infoRecord(), step);
}

// The points of the track (0 for a page the store refuses); no lock taken.
int16_t pointCount(void* track);
// The fix's Mercator position and its pixel; usable false when the chart
// cannot place it.
KtxStatus pixelOf(int32_t x, int32_t y, WinPosition* pixel, bool* usable);
// The track is drawn from this redraw phase on.
bool drawable();
// Track colour XOR sea colour, with the globals refreshed.
void refreshColours(const FrontEndDBase* db);
uint32_t ink();
// The GPS date and time of the record as the point store keeps them.
void dateTimeOf(const FrontEndDBase* db, uint8_t* date, uint8_t* time);
// Both drawing records without a pixel.
void resetGraphics(FrontEndDBase* db);
// Starts an empty track at the ship, with the GPS date and time when dated,
// and draws the begin icon there; *stored and *index (when given) are the
// store's. Page 10 locked by the caller.
KtxStatus startAtShip(FrontEndDBase* db, KtxStatus* stored, int16_t* index, bool dated = true);
// The ship's position offered to a recorded track through the store's
// append or fixed-point call, and the legs it reports drawn; *stored, *index
// (when given) and *dropped are the store's. A position the navigation
// maths refuses is not stored and draws nothing. Page 10 locked by the
// caller.
using TrackStore = KtxStatus (*)(void*, int32_t, int32_t, int16_t*, int32_t*, NvMeterPos*, int32_t*, NvMeterPos*);
KtxStatus offerPoint(FrontEndDBase* db, TrackStore store, KtxStatus* stored, int16_t* index, int32_t* dropped);
// A store's answer that kept the point: success, or stored after the FIFO
// dropped its oldest points.
inline bool kept(KtxStatus stored)
{
    return stored == KTX_SUCCESS || stored == RTM_POINTS_DISCARDED || stored == RTM_SEGMENT_DISCARDED;
}
// The navigation maths' refusal of a position beyond its bounds: the point
// is not stored, and nothing halts.
inline bool positionRefused(KtxStatus stored) { return stored == NV_ERR_LATITUDE || stored == NV_ERR_LONGITUDE; }

// A leg drawn in exclusive or as one line per shift, each shifted by that
// many pixels in y when the leg lies strictly within 45 degrees of the
// horizontal, else in x.
KtxStatus drawLegLines(FrontEndDBase* db, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style,
                       std::span<const int32_t> shifts);

// Tracking on, off or given up while pending, as the track menu's row
// switches it; switching on asks about the automatic save (leaving it off
// until answered) when askAutoSave and a card is present.
KtxStatus toggleTracking(FrontEndDBase* db, bool askAutoSave);

// The track stored as NAME.trk (fe_ProcessTrackStore); a store that ends
// with a warning suspends the automatic save when suspendAutoSave.
KtxStatus storeTrack(FrontEndDBase* db, const char* name, bool suspendAutoSave);

// The track deleted (fe_DeleteTrack); a track restarted while recording
// gets the date, time and altitude word when pointWords.
KtxStatus deleteTrack(FrontEndDBase* db, bool pointWords);

// The track sub-menu's rows and its highlighted row.
constexpr int32_t kRowGraph = 0, kRowSave = 1, kRowDelete = 2;
constexpr int32_t kSubMenuRows = 3;
extern int32_t iglTrackSubMenuRow;

} // namespace fe_track
