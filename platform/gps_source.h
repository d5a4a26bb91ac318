// The request to the system's GPS source switch, a process outside the
// programs: it reads the selector that a program leaves in the first byte of
// a small shared memory.
#pragma once

#include "platform/ktx_status.h"

#include <sys/types.h>

// System V keys of the exchange (offset per sandbox on the PC, as every key).
constexpr key_t GPS_SOURCE_SEM_KEY = 1;  // one semaphore, created when missing; not used further
constexpr key_t GPS_SOURCE_SHM_KEY = 2;  // the selector byte
constexpr size_t GPS_SOURCE_SHM_SIZE = 4;

// Sources the switch knows; any other selector is sent as 0.
constexpr int GPS_SOURCE_LAST = 2;

// Prints " Switching gps ...", gets (creating when missing, mode 0600) the
// semaphore set and the shared memory, writes the selector into the first
// byte, detaches and prints "...done...". KTX_SUCCESS, or KTX_ERR_GENERAL
// when a system call fails.
KtxStatus request_gps_source(int selector);
