/*
 * Makes the queues and semaphores the draw task runs on, once per process, and packs a target's
 * short request into the DrwData message sent to it. The objects must be made before the first
 * send, which goes through DRAWCH.
 */
#include "fuzz/draw_task.h"

#include "chart/drch_request.h"
#include "chart/plot/pl_plot.h"
#include "fuzz/fuzz_support.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_sync.h"
#include "ui/graphics.h"

void fuzz_MakeDrawTaskObjects()
{
    static bool made = false;
    if (made) {
        return;
    }
    // Set before the work is finished: a queue that cannot be made aborts the process, so no later
    // call meets a half-made set.
    made = true;
    fuzz_Sandbox();
    fuzz_Require(Frontend_Queues_Create() == KTX_SUCCESS, "the front-end queues are not created");
    fuzz_Require(Create_KTX_Queue(KTX_Q_DRAWCH, "DRAWCH ", 100, 10) == KTX_SUCCESS, "no DRAWCH queue");
    Create_KTX_Semaphore(KTX_SEM_DRC_INT, "DRC_INT", 0);
    for (int s : {KTX_SEM_PCAS_FL, KTX_SEM_FZ_STR, KTX_SEM_TCL_SEM, KTX_SEM_FED_SEM, KTX_SEM_PLTK_SEM}) {
        Create_KTX_Semaphore(s, "DRCH", 1);
    }
}

void fuzz_SendDrawRequest(const FuzzDrawRequest& r)
{
    DrwData request{};
    drch_SetRequestField(&request, DrchField::Type, 1);
    drch_SetRequestCommand(&request, r.command);
    drch_SetRequestNumber(&request, r.number);
    drch_SetRequestRange(&request, r.range);
    // The reset context stands for the upright view, so a target's request carries no rotation of
    // its own.
    GrRotContext rotation{};
    gr_ResetRotationContext(&rotation);
    drch_SetRequestRotation(&request, &rotation);
    drch_SetRequestField(&request, DrchField::SymbolSize, r.symbolSize);
    drch_SetRequestField(&request, DrchField::ChartDetails, PL_DETAILS_FULL);
    drch_SetRequestField(&request, DrchField::PhotoOverlay, r.photoOverlay);
    drch_SetRequestField(&request, DrchField::Date, r.date);
    drch_SetRequestField(&request, DrchField::Time, r.time);
    fuzz_Require(Send_To_Queue(KTX_Q_DRAWCH, &request, 0) == KTX_SUCCESS, "the request is not sent");
}
