// The three companion files of a network that the way description reads
// itself: the signposts ".spi", the attributes ".atr" (opened, never read)
// and the road names ".rvn". A missing file leaves its entry closed.
#pragma once

#include "road/router/CNetworkFiles.h"

#include <cstdint>

constexpr int32_t WAYDESCFILE_SPI = 0;
constexpr int32_t WAYDESCFILE_ATR = 1;
constexpr int32_t WAYDESCFILE_RVN = 2;
constexpr int32_t WAYDESCFILE_ENTRIES = 3;

class CWayDescFiles {
public:
    CWayDescFiles();
    ~CWayDescFiles();
    CWayDescFiles(const CWayDescFiles&) = delete;
    CWayDescFiles& operator=(const CWayDescFiles&) = delete;

    // Opens the files of the base path that exist and are not open yet.
    // Returns 1.
    int32_t OpenAll(const char* basePath);
    // Closes the files whose open succeeded. Returns 1.
    int32_t CloseAll();

    // Entry 0..2, null for another index.
    NETFILEENTRY* GetEntry(int32_t entry);
    // What the entry's open returned, 0 when it was not opened.
    uint8_t GetOpenResult(int32_t entry) const;

private:
    NETFILEENTRY m_entries[WAYDESCFILE_ENTRIES];
    uint8_t m_openResults[WAYDESCFILE_ENTRIES];
};
