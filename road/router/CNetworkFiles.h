// The companion files of a road network: the base path with ".snt", ".sti",
// ".sxt", ".slc", ".rvn", ".pts" and ".snx" (or ".sna" in its place), one
// entry each, opened once and read by position by the network's readers. A
// missing file is no error: its entry stays unopened and reads nothing.
#pragma once

#include "road/router/CStdFile.h"

#include <cstdint>

// Kind codes; the code is also the entry, except ".sna", which takes entry
// NETFILE_SNX when ".snx" is missing.
constexpr int32_t NETFILE_SNT = 0;
constexpr int32_t NETFILE_STI = 1;
constexpr int32_t NETFILE_SXT = 2;
constexpr int32_t NETFILE_SLC = 3;
constexpr int32_t NETFILE_RVN = 4;
constexpr int32_t NETFILE_PTS = 5;
constexpr int32_t NETFILE_SNX = 6;
constexpr int32_t NETFILE_SNA = 7;
constexpr int32_t NETFILE_ENTRIES = 7;

struct NETFILEENTRY {
    CStdFile file;
    int32_t isOpen = 0;  // 1 when the file's Open returned 1
};

class CNetworkFiles {
public:
    CNetworkFiles();

    // Opens every companion of the base path that exists. Returns 1.
    int32_t OpenAll(const char* basePath);
    // Closes the entries whose open succeeded; the open results, flags and
    // kinds stay as they were. Returns 1.
    int32_t CloseAll();

    // Entry 0..6, null for another index.
    NETFILEENTRY* GetEntry(int32_t entry);
    // The kind code of the file in the entry (6 or 7 for entry 6), 0 for
    // another index.
    int32_t GetKind(int32_t entry) const;
    // What the entry's Open returned, 0 when it was not opened.
    uint8_t GetOpenResult(int32_t entry) const;

    // The map data format version the network was opened with: no file
    // stores it, so the readers of the set take it from here.
    void SetDataVersion(int32_t version);
    int32_t GetDataVersion() const { return m_dataVersion; }
    // Names what the set holds: a number of its own, new whenever files are
    // opened or closed or the version changes, never 0 and never shared
    // with another set.
    uint64_t GetSerial() const { return m_serial; }

private:
    void OpenEntry(int32_t entry, int32_t kind, const char* path);

    NETFILEENTRY m_entries[NETFILE_ENTRIES];
    uint8_t m_openResults[NETFILE_ENTRIES];
    int32_t m_kinds[NETFILE_ENTRIES];
    int32_t m_dataVersion = 0;
    uint64_t m_serial;
};

// The extension of a kind code (".snt" .. ".sna"), "" for another code.
const char* NetworkFileExtension(int32_t kind);
