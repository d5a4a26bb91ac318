// Task-level serial layer: the GPS port with one writer at a time.
#include "platform/ktx_task.h"
#include "platform/sys_serial.h"

#include <pthread.h>

#include <cstdio>

namespace {

// One lock per port; the GPS port's guards its writers.
pthread_mutex_t portLocks[SD_PORTS] = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_MUTEX_INITIALIZER,
                                       PTHREAD_MUTEX_INITIALIZER};

} // namespace

KtxStatus SD_Initialize()
{
    for (pthread_mutex_t& lock : portLocks) {
        pthread_mutexattr_t attributes;
        if (pthread_mutexattr_init(&attributes) == 0) {
            if (pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK) == 0) {
                pthread_mutex_init(&lock, &attributes);
            }
            pthread_mutexattr_destroy(&attributes);
        }
    }
    return ktx_DriverStatus(sys_SD_Open(SD_GPS_PORT, SD_GPS_PARAMETERS));
}

KtxStatus Read_Port(int port, void* buffer, uint32_t length, int /*reserved*/, int timeoutMs)
{
    if (port != SD_GPS_PORT) {
        return KTX_ERR_SERIAL_PORT;
    }
    uint32_t count = length;
    int result = sys_SD_Read(port, buffer, &count, timeoutMs);
    switch (result) {
    case 0:
        return KTX_SUCCESS;
    case SYS_ERR_SERIAL_TIMEOUT:
        return KTX_NOT_AVAILABLE;
    case SYS_ERR_SERIAL_FULL:
        std::printf("ERR_SD_BUFFER_FULL Clean the Buffer \n");
        sys_SD_Empty(port);
        return KTX_SERIAL_OVERFLOW;
    default:
        return ktx_DriverStatus(result);
    }
}

KtxStatus Write_Port(int port, const void* data, uint32_t length)
{
    if (port != SD_GPS_PORT) {
        return KTX_ERR_SERIAL_PORT;
    }
    if (pthread_mutex_lock(&portLocks[port]) != 0) {
        return KTX_ERR_SERIAL_LOCK;
    }
    int result = sys_SD_Write(port, data, length);
    if (pthread_mutex_unlock(&portLocks[port]) != 0) {
        return KTX_ERR_SERIAL_UNLOCK;
    }
    // A line the other side does not take in time is lost, as a read that
    // times out: the device goes on.
    return result == SYS_ERR_SERIAL_TIMEOUT ? KTX_NOT_AVAILABLE : ktx_DriverStatus(result);
}
