// The avoided roads of the profile ("Avoids.avd" in base folder +
// "user/avoids"): named entries of road ids, handed to the router's
// avoided-roads restriction. Every change is written to the file at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct AVOIDENTRY {
    std::string entryName;  // the road's two name texts joined by ","
    std::vector<int32_t> roadIds;
    bool operator==(const AVOIDENTRY&) const = default;
};

class CRoadAvoid {
public:
    CRoadAvoid() = default;
    virtual ~CRoadAvoid() = default;

    // Keeps the router handle and the folder and reads the folder's
    // "Avoids.avd": 1 (a profile without the file starts empty).
    int16_t Initialise(int32_t routerHandle, const std::string& folder);
    // -2 for an empty name or one that would leave the folder (nothing
    // changes); else the entries become the file's in avoidFolder, 1 also
    // when it cannot be opened (a file that exists but cannot be read is
    // then never written over). The applied entries and the router are not
    // touched.
    int16_t OpenFile(const std::string& fileName);
    // Appends the file's records to the entries: 1, -1 when it cannot be
    // opened. The records before a damaged one are kept.
    int16_t LoadFile(const std::string& path);
    // WriteAll, with or without the whole flag: a new last entry too is
    // written with the whole list.
    int16_t SaveFile(const std::string& path, bool whole);
    // Replaces the file by the whole list: 1, -1 when it cannot be written
    // or is the open file that could not be read (the old file stays).
    int16_t WriteAll(const std::string& path);
    // The first entry of exactly this name, or -1.
    int32_t FindEntry(const std::string& name) const;
    // Avoids the road under the name first + "," + second: a new entry
    // (the file rewritten with it) or one more id of the entry of that name
    // (the whole entry sent again, the file rewritten).
    int16_t AddAvoidedRoad(int32_t roadId, const std::string& first, const std::string& second);
    // Hands the entry's ids to the router: 1, -3 no such entry or no ids,
    // -5 refused; ApplyEntryOnce -6 for an entry already applied.
    int16_t ApplyEntry(int32_t index);
    int16_t ApplyEntryOnce(int32_t index);
    bool IsApplied(int32_t index) const;
    void ForgetApplied(int32_t index);
    // Takes the entry out of the list and its ids out of the router: 1,
    // -3, -5 refused (the entry stays out, the file keeps it).
    int16_t RemoveEntry(int32_t index);
    // Every entry to the router, its ids collected: 1 when the last was
    // accepted, else (also for no entries) -5.
    int16_t ApplyAll(std::vector<int32_t>& ids);
    // Every entry out of the router: 1 when the last was accepted (the
    // applied list emptied), else -5.
    int16_t RemoveAll();
    // 1 with the entry's ids, 0 for no such entry or no ids.
    int16_t GetRoadIds(int32_t index, std::vector<int32_t>& ids) const;
    void GetNames(std::vector<std::string>& names) const;

    std::string avoidPath;
    int32_t routerHandle = 0;
    std::vector<AVOIDENTRY> avoidEntries;
    // Indexes of the entries handed to the router; one may stand twice.
    std::vector<int32_t> appliedEntries;
    std::string avoidFolder;

private:
    // The open file exists but could not be read.
    bool unreadable = false;
    bool HasIds(int32_t index) const;
};
