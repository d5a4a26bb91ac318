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
