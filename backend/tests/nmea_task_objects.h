// The task layer's objects the input and output tasks use: their
// semaphores, the front-end queues, their event groups and the four NMEA
// database pages, for tests and fuzz targets that turn the tasks' loops
// themselves.
#pragma once

#include "backend/nmea_page.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"

#include <initializer_list>

// Success, or the first result that is not.
inline KtxStatus CreateNmeaTaskObjects()
{
    const struct {
        int index;
        unsigned initial;
    } semaphores[] = {{KTX_SEM_EO_INIT, 0}, {KTX_SEM_EI1_INT, 0}, {KTX_SEM_NMEA_1, 1}, {KTX_SEM_NMEA_DB, 1}};
    for (const auto& s : semaphores) {
        if (KtxStatus result = Create_KTX_Semaphore(s.index, "nmea", s.initial); result != KTX_SUCCESS) {
            return result;
        }
    }
    if (KtxStatus result = Frontend_Queues_Create(); result != KTX_SUCCESS) {
        return result;
    }
    for (int group : {KTX_EV_NMEA, KTX_EV_SHUT_MGT, KTX_EV_GPS_SRC}) {
        if (KtxStatus result = Create_KTX_Event_Group(group, "nmea"); result != KTX_SUCCESS) {
            return result;
        }
    }
    const struct {
        int index;
        int semaphore;
        NmeaDatabasePage* data;
    } pages[] = {
        {KTX_PAGE_NMEA_INPUT1, KTX_SEM_NMEA_1, &KTXPage_NmeaInput1},
        {KTX_PAGE_PRIVATE_INPUT1, -1, &KTXPage_PrivateInput1},
        {KTX_PAGE_NMEA_OUTPUT, -1, &KTXPage_NmeaOutput},
        {KTX_PAGE_NMEA_BKEND_DB, KTX_SEM_NMEA_DB, &KTXPage_NmeaBkendDB},
    };
    for (const auto& p : pages) {
        sem_t* semaphore = p.semaphore < 0 ? nullptr : &KTX_Semaphores_Table[p.semaphore];
        if (KtxStatus result = ktx_InitPage(&KTX_Pages_Table[p.index], semaphore, p.data, -1, 0);
            result != KTX_SUCCESS) {
            return result;
        }
    }
    return KTX_SUCCESS;
}
