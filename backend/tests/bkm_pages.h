// Pages 8-12 of their own, with the locks of pages 8-11 and semaphore 17,
// for the backup's tests, benchmark and fuzz target.
#pragma once

#include "backend/rtm.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <cstring>
#include <initializer_list>

namespace bkm_test {

constexpr int32_t kSettingsBytes = 4036;
constexpr int32_t kInfoBytes = 16000;

inline uint8_t settingsPage[kSettingsBytes];
inline uint8_t routePage[RTM_ROUTE_PAGE_BYTES];
inline uint8_t markerPage[RTM_MARKER_PAGE_BYTES];
inline uint8_t trackPage[RTM_TRACK_PAGE_BYTES];
inline uint32_t infoPage[kInfoBytes / 4];

// Creates the semaphores and registers the pages: success, or the first
// result that is not.
inline KtxStatus RegisterBackupPages()
{
    for (int s : {KTX_SEM_BKP_SEM, KTX_SEM_RTM_ROUTE, KTX_SEM_RTM_MARKER, KTX_SEM_RTM_TRACK, KTX_SEM_RTM_TRACK_INFO}) {
        if (const KtxStatus result = Create_KTX_Semaphore(s, "bkm", 1); result != KTX_SUCCESS) {
            return result;
        }
    }
    const struct {
        int index;
        int semaphore;  // -1: none
        void* data;
        int32_t size;
        int32_t count;
    } pages[] = {
        {KTX_PAGE_CONST, -1, settingsPage, kSettingsBytes, 1},
        {KTX_PAGE_RTM_ROUTE, KTX_SEM_RTM_ROUTE, routePage, -1, 21},
        {KTX_PAGE_RTM_MARKER, KTX_SEM_RTM_MARKER, markerPage, -1, 99},
        {KTX_PAGE_RTM_TRACK, KTX_SEM_RTM_TRACK, trackPage, -1, 4000},
        {KTX_PAGE_RTM_TRACK_INFO, KTX_SEM_RTM_TRACK_INFO, infoPage, kInfoBytes, 1},
    };
    for (const auto& p : pages) {
        sem_t* lock = p.semaphore < 0 ? nullptr : &KTX_Semaphores_Table[p.semaphore];
        if (const KtxStatus result = ktx_InitPage(&KTX_Pages_Table[p.index], lock, p.data, p.size, p.count);
            result != KTX_SUCCESS) {
            return result;
        }
    }
    return KTX_SUCCESS;
}

// The pages as a start-up leaves them: settings of one byte value, an empty
// route, marker group and track, no heights.
inline void FormatBackupPages(uint8_t settings = 0x11)
{
    std::memset(settingsPage, settings, sizeof settingsPage);
    rtm_InitPage(routePage, RTM_ROUTE_PAGE_BYTES);
    rtm_InitLine(routePage, RTM_LINE_ROUTE);
    rtm_InitPage(markerPage, RTM_MARKER_PAGE_BYTES);
    rtm_InitLine(markerPage, RTM_LINE_MARKERS);
    rtm_InitPage(trackPage, RTM_TRACK_PAGE_BYTES);
    rtm_InitLine(trackPage, RTM_LINE_FIFO_TRACK);
    rtm_TRAK_InitTrack(trackPage);
    for (uint32_t& word : infoPage) {
        word = RTM_NO_HEIGHT;
    }
}

}  // namespace bkm_test
