/*
 * Holds the one control state of the view and gives it, its mutexes and the link-file semaphore
 * their starting values, which must happen before another entry locks one of them.
 */
#include "terrain/view3d/i3d_control.h"

I3DControl gI3DControl;

void I3D_ControlInit(uint16_t* framePixels)
{
    gI3DControl.stopped = 1;
    gI3DControl.splitStatus = I3D_SPLIT_IDLE;
    gI3DControl.textureBlock = nullptr;
    gI3DControl.textureBlockSize = 0;
    gI3DControl.cachesLaidOut = 0;
    gI3DControl.frame = {framePixels, I3D_FRAME_WIDTH, I3D_FRAME_HEIGHT, I3D_FRAME_FOV,
                         I3D_FocalDistance(I3D_FRAME_HEIGHT, I3D_FRAME_FOV), 0};
    gI3DControl.data = {};
    // The zeroing above would leave 0 here, but no target is -1.
    gI3DControl.data.target = -1;
    gI3DControl.keyMode = 0;
    gI3DControl.lastKey = -1;
    gI3DControl.pauseAsked = 0;
    pthread_mutex_init(&gI3DControl.viewMutex, nullptr);
    pthread_mutex_init(&gI3DControl.passMutex, nullptr);
    pthread_mutex_init(&gI3DControl.dataMutex, nullptr);
    pthread_mutex_init(&gI3DControl.frameMutex, nullptr);
    // Starts at 1 so that the first link file opened takes it without waiting.
    sem_init(&gI3DControl.linkFileLock, 0, 1);
}
