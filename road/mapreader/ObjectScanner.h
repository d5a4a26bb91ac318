// The token scanner's object: the lists of map objects a scan collects. The
// 3D view makes the one object on its first activation, keeps it for the
// rest of the run and empties its lists at each activation.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int OBJECT_SCANNER_LISTS = 20;
constexpr size_t OBJECT_SCANNER_LIST_BYTES = 4000;

struct CObjectScanner {
    int32_t counts[OBJECT_SCANNER_LISTS];  // entries held in each list
    uint8_t lists[OBJECT_SCANNER_LISTS][OBJECT_SCANNER_LIST_BYTES];

    void EmptyLists();
};
static_assert(sizeof(CObjectScanner) == 80080, "the scanner object is 80080 bytes");

// The run's scanner, made on the first call.
CObjectScanner* objscan_Create();
// The run's scanner, or null before objscan_Create.
CObjectScanner* objscan_Current();
