// The descriptions of the current route's start and destination, per
// travel mode: records in a file "xxx_routeinfo.rte" of the user folder
// (base folder + "user"), rebuilt from the mode's current route file when
// the file cannot be read. By convention record 0 is the start and the last
// record the destination. One store (GetRouteInfoStore) and one current
// record that callers fill before handing it over; GUI thread only.
#pragma once

#include "road/userdata/RouteInfoRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class CRouteInfoStore {
public:
    // The user folder, set by the user-data manager for each profile.
    void SetFolder(const std::string& userFolder);
    // USERDATA_EMPTY_PATH for an empty folder argument (the file lies in
    // the store's own folder); takes an old "routeinfo.rte" over as the car
    // file (0 when that fails, after deleting it); otherwise reads the
    // travel mode's file: 1, or, when it cannot be read, rebuilds the start
    // and destination from the mode's current route and answers
    // USERDATA_NO_FILE. A mode without a file has neither.
    int16_t Open(const std::string& folder);
    // Open of the text (null counts as empty).
    int16_t Load(const char* folder);
    // Appends the file's records: 1, or USERDATA_NO_FILE. Only whole
    // records up to the end of the file count (a negative count none), each
    // text ends inside its field, and a file of more than one record sets
    // both ends.
    int16_t ReadFile();
    // Replaces the file by the records: 1, or USERDATA_NO_FILE when it
    // cannot be written or exists but could not be read at Open (the old
    // file stays).
    int16_t Save();
    // Kind 3 stores a copy as the start, kind 0 as the destination (each
    // replacing the one stored before); other kinds store nothing. Once
    // both ends are set the file is written. 1.
    int16_t SetEndRecord(const RouteInfoRecord& record, int32_t kind);
    // The first or last record, null when there is none.
    const RouteInfoRecord* GetFirstRecord() const;
    const RouteInfoRecord* GetLastRecord() const;
    // Erases every record and both ends; the file is not touched.
    void Clear();
    // Zero-fills the current record.
    void ClearRecord();
    // The current record described afresh: the town at the position as the
    // place line when there is one, and the name.
    void MakeRecord(int32_t x, int32_t y, const std::string& name);
    // The one current record.
    RouteInfoRecord* GetCurrentRecord();

    size_t GetRecordCount() const { return records.size(); }
    uint16_t GetVersion() const { return version; }
    bool IsStartSet() const { return startSet != 0; }
    bool IsEndSet() const { return endSet != 0; }
    const std::string& GetPath() const { return path; }

private:
    // The place line of the current record from the town at the position.
    void describePlace(int32_t x, int32_t y, const char* empty);

    std::vector<RouteInfoRecord> records;
    std::string folder;
    std::string path;
    uint16_t version = 1;
    uint8_t startSet = 0;
    uint8_t endSet = 0;
    bool unreadable = false;
};

CRouteInfoStore* GetRouteInfoStore();
