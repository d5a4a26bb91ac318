// Result codes of the task layer and the drivers.
//
// A KtxStatus is an unsigned 32-bit value: 0x80000000 is success, values with
// a top nibble of 1..7 are non-fatal statuses tested by value, and values with
// a top nibble of 0 are fatal failures.
#pragma once

#include <cstdint>

typedef uint32_t KtxStatus;

constexpr KtxStatus KTX_SUCCESS = 0x80000000u;

// Non-fatal statuses.
constexpr KtxStatus KTX_NOT_AVAILABLE = 0x14000001u;     // nothing within the retry count
constexpr KtxStatus KTX_FEQ_NO_MESSAGE = 0x14000003u;    // count taken, no front-end queue held a message
constexpr KtxStatus KTX_SERIAL_OVERFLOW = 0x14000004u;   // serial input buffer overflowed and was emptied

// Fatal failures.
constexpr KtxStatus KTX_ERR_SEND = 0x04000002u;
constexpr KtxStatus KTX_ERR_RECEIVE = 0x04000003u;
constexpr KtxStatus KTX_ERR_SEM_WAIT = 0x04000004u;
constexpr KtxStatus KTX_ERR_SEM_POST = 0x04000005u;
constexpr KtxStatus KTX_ERR_SUSPEND = 0x04000008u;
constexpr KtxStatus KTX_ERR_RESUME = 0x04000009u;
constexpr KtxStatus KTX_ERR_THREAD = 0x0400000Bu;
constexpr KtxStatus KTX_ERR_QUEUE_CREATE = 0x0400000Du;
constexpr KtxStatus KTX_ERR_SEM_CREATE = 0x0400000Eu;
constexpr KtxStatus KTX_ERR_NULL = 0x04000010u;
constexpr KtxStatus KTX_ERR_GENERAL = 0x04000012u;
constexpr KtxStatus KTX_ERR_QUEUE_INDEX = 0x04000015u;
constexpr KtxStatus KTX_ERR_SERIAL_PORT = 0x04000016u;
constexpr KtxStatus KTX_ERR_SERIAL_SETUP = 0x04000061u;
constexpr KtxStatus KTX_ERR_SERIAL_LOCK = 0x04000064u;
constexpr KtxStatus KTX_ERR_SERIAL_UNLOCK = 0x04000065u;

// Flash backup blocks.
constexpr KtxStatus KTX_ERR_FLASH_IO = 0x08000008u;      // read or write incomplete, or closing failed
constexpr KtxStatus KTX_ERR_FLASH_CREATE = 0x08000009u;  // creating or erasing a block failed
constexpr KtxStatus KTX_ERR_FLASH_SEEK = 0x0800000Bu;    // positioning failed
constexpr KtxStatus KTX_ERR_FLASH_OPEN = 0x0800000Du;    // blocks not initialised, or the block cannot be opened

// A driver's small error number n becomes the fatal code n | KTX_DRIVER_ERROR.
constexpr KtxStatus KTX_DRIVER_ERROR = 0x08000200u;

// True for a fatal code (top four bits zero).
constexpr bool ktx_IsFatal(KtxStatus code) { return (code & 0xF0000000u) == 0; }

// Turns a driver result (0 or a small error number) into a KtxStatus.
constexpr KtxStatus ktx_DriverStatus(int driverCode)
{
    return driverCode == 0 ? KTX_SUCCESS : (static_cast<KtxStatus>(driverCode) | KTX_DRIVER_ERROR);
}

// Navigation maths. The 0x2xxx failures count as fatal at the error check.
constexpr KtxStatus NV_ERR_LATITUDE = 0x00002001u;     // latitude beyond 80, y beyond its limit, bad minutes
constexpr KtxStatus NV_ERR_LONGITUDE = 0x00002002u;    // longitude beyond 180, x beyond its limit, bad minutes
constexpr KtxStatus NV_ERR_ROUTE_POINT = 0x00002003u;  // route angle: a point outside the metre limits
constexpr KtxStatus NV_ERR_DISTANCE = 0x00002004u;     // negative distance, range outside 0..21600
constexpr KtxStatus NV_ERR_ANGLE = 0x00002005u;        // angle beyond 360, bad degrees-minutes-seconds
constexpr KtxStatus NV_ERR_RATE = 0x00002006u;         // zero consumption rate
constexpr KtxStatus NV_ERR_SAME_ENDS = 0x00002008u;    // steering data: origin equals destination
constexpr KtxStatus NV_ERR_SPEED = 0x00002009u;        // negative speed
constexpr KtxStatus NV_SPEED_TOO_SMALL = 0x10002001u;  // results 0
constexpr KtxStatus NV_DISTANCE_TOO_LONG = 0x10002002u;  // beyond 21600 NM, results computed
constexpr KtxStatus NV_SAME_POINTS = 0x10002007u;      // route angle between equal points (angle 0)

// Magnetic model (non-fatal).
constexpr KtxStatus WMM_EXPIRED = 0x12000001u;         // time more than 5 years after the epoch
constexpr KtxStatus WMM_BEFORE_EPOCH = 0x12000002u;    // time before the epoch

// Error numbers of the calendar functions (0 is success).
constexpr int UT_ERR_NO_SUCH_TIME = 3;   // no second since 1970 gives that time, or it is negative
constexpr int UT_ERR_TIME_RANGE = 4;     // negative seconds (before 1970)
