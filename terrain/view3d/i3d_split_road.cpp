/*
 * Ties the real-time priorities of the 3D's loop, refiner and loader threads to the split-screen
 * status. Setting a status stores it in gI3DControl; the priorities are then looked up from the
 * stored value and given to the threads under SCHED_RR through a replaceable function pointer. The
 * test routine reads them back for the log.
 */
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/mt_lib.h"

#include <sched.h>

int32_t (*gI3DSetThreadPriority)(pthread_t thread, int32_t policy, int32_t priority) = mtThread_SetPriority;

// Each background value lies ten below its foreground one, for example 49 to 39; a status without
// a case of its own gets the last row.
I3DSplitPriorities I3D_SplitPriorities(int32_t status)
{
    switch (status) {
    case I3D_SPLIT_FOREGROUND:
    case I3D_SPLIT_NONE: return {49, 48, 48, 47};
    case I3D_SPLIT_BACKGROUND: return {39, 38, 38, 37};
    default: return {25, 25, 0, 0};
    }
}

// The first failure ends the sequence, and threads handled before it keep their new priority.
int32_t I3D_ApplySplitPriorities()
{
    const I3DSplitPriorities p = I3D_SplitPriorities(gI3DControl.splitStatus);
    if (gI3DSetThreadPriority(gI3DControl.loopTid, SCHED_RR, p.loop) != 0) {
        I3D_Log(1, "ERR3D gMain3dTid mtThread_SetPriority failed # %d ", -1);
        return -1;
    }
    if (gI3DSetThreadPriority(gI3DControl.refinerTid, SCHED_RR, p.threads) != 0) {
        I3D_Log(1, "ERR3D gRefinerTid mtThread_SetPriority failed # %d ", -1);
        return -1;
    }
    if (gI3DSetThreadPriority(gI3DControl.loaderTid, SCHED_RR, p.threads) != 0) {
        I3D_Log(1, "ERR3D gTxtLoaderTid mtThread_SetPriority failed # %d ", -1);
        return -1;
    }
    return 0;
}

int32_t I3D_SetSplitScreenStatus(int32_t status)
{
    static const char* const kNames[] = {"3D Module <Foreground>", "3D Module <Background>", "3D Module <Idle>",
                                         "3D Module <NoSplitScreen>"};
    // The range check also guards the index into kNames; after an invalid status the stored one
    // stays and is applied again.
    if (status >= I3D_SPLIT_FOREGROUND && status <= I3D_SPLIT_NONE) {
        I3D_Log(0, "%s", kNames[status]);
        I3DPassLock pass;  // the loop's pacing reads it
        gI3DControl.splitStatus = status;
    } else {
        I3D_Log(1, "Error: I3D_SetSplitScreenStatus <Invalid Status>");
    }
    return I3D_ApplySplitPriorities();
}

void I3D_PriorityTest()
{
    struct Thread {
        pthread_t id;
        const char* name;
        int32_t priority;
    } threads[] = {{gI3DControl.loopTid, "M", 0}, {gI3DControl.loaderTid, "L", 0}, {gI3DControl.refinerTid, "R", 0}};
    for (Thread& t : threads) {
        int32_t policy = 0;
        if (mtThread_GetPriority(t.id, &policy, &t.priority) != 0) {
            I3D_Log(1, "PRIORITY_TEST - %s: the priority cannot be read", t.name);
            // Appears as -1 in the summary line; the remaining threads are still read.
            t.priority = -1;
        } else if (policy != SCHED_RR) {
            I3D_Log(1, "PRIORITY_TEST - %s: not SCHED_RR (policy %d)", t.name, policy);
        }
    }
    I3D_Log(0, "Priorities M:%d L:%d R:%d \n", threads[0].priority, threads[1].priority, threads[2].priority);
}
