// The backup task's side of the final store in the tests of the orderly
// ends: on the shutdown request a thread reports the route it would store
// on stderr and sets the final-store flag of SHUT_MGT.
#pragma once

#include "backend/rtm.h"
#include "platform/ktx_sync.h"

#include <cstdio>
#include <thread>

inline void fe_TestAnswerFinalStore()
{
    constexpr uint32_t kShutdownRequested = 0x01;
    constexpr uint32_t kFinalStoreDone = 0x04;
    std::thread([] {
        uint32_t flags = 0;
        Retrieve_Events_WithOption(KTX_EV_SHUT_MGT, kShutdownRequested, KTX_EV_ALL, &flags, -1);
        int16_t points = -1;
        rtm_GetCountOfLine(KTX_Pages_Table[KTX_PAGE_RTM_ROUTE].data, &points);
        std::fprintf(stderr, "backup: final store of a route of %d points\n", points);
        Set_Event(KTX_EV_SHUT_MGT, kFinalStoreDone);
    }).detach();
}
