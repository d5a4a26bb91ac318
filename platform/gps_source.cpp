// The request to the system's GPS source switch.
#include "platform/gps_source.h"

#include "platform/host.h"

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

#include <cstdio>

// Leaves a source selector in shared memory for another process to pick up, and reports a failing
// system call as a general error.
KtxStatus request_gps_source(int selector)
{
    std::printf(" Switching gps ...\n");
    // Both -1 and 3 become 0.
    if (selector < 0 || selector > GPS_SOURCE_LAST) {
        selector = 0;
    }
    // The call just makes sure the set exists; its identifier is dropped.
    if (semget(host_IpcKey(GPS_SOURCE_SEM_KEY), 1, IPC_CREAT | 0600) < 0) {
        return KTX_ERR_GENERAL;
    }
    const int shm = shmget(host_IpcKey(GPS_SOURCE_SHM_KEY), GPS_SOURCE_SHM_SIZE, IPC_CREAT | 0600);
    if (shm < 0) {
        return KTX_ERR_GENERAL;
    }
    void* memory = shmat(shm, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
        return KTX_ERR_GENERAL;
    }
    *static_cast<volatile unsigned char*>(memory) = static_cast<unsigned char>(selector);
    // Detaching does not remove the segment, so the byte stays readable afterwards.
    if (shmdt(memory) != 0) {
        return KTX_ERR_GENERAL;
    }
    std::printf("...done...\n");
    std::fflush(stdout);
    return KTX_SUCCESS;
}
