/*
 * Keeps the start and destination descriptions as fixed-size records in memory and mirrors them in
 * a small binary file chosen by travel mode. Open settles the path, empties the store and calls
 * ReadFile; when that fails, it builds two records from points of the mode's stored route. Callers
 * fill the shared current record through MakeRecord or GetCurrentRecord and pass a record to
 * SetEndRecord, which calls Save once both ends are set. SetFolder has to run before Open, because
 * the paths are built from the stored folder and not from Open's argument.
 */
#include "road/userdata/CRouteInfoStore.h"

#include "platform/host.h"
#include "road/core/SELECTEDLOCATION.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/datamodel/PositionNames.h"
#include "road/gui/wm_windows.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/UserDataModes.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileBytes.h"
#include "road/userdata/UserFileWrite.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kOldFile = "routeinfo.rte";
// Bytes 0-1 hold the version and bytes 2-3 the record count; the raw records follow directly.
constexpr size_t kHeader = 4;
// ReadFile takes the count as a signed 16-bit number, so a count above 32767 would come back
// negative and be read as no records.
constexpr size_t kMostRecords = INT16_MAX;

// Shared by the whole file: describePlace writes into it, and the store keeps copies, so it can be
// refilled after a push_back.
RouteInfoRecord currentRecord{};

// The text cut to the field, terminated.
template <size_t N>
void putText(char (&field)[N], const std::string& text)
{
    // One byte is kept for the terminator, so a 10-byte field takes at most 9 characters. Bytes
    // behind the terminator stay as they were.
    const size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

// Every text of a record read from a file ends inside its field.
void terminate(RouteInfoRecord* record)
{
    record->shortText1[sizeof record->shortText1 - 1] = '\0';
    record->placeText[sizeof record->placeText - 1] = '\0';
    record->nameText[sizeof record->nameText - 1] = '\0';
    record->nameText2[sizeof record->nameText2 - 1] = '\0';
    record->detailText[sizeof record->detailText - 1] = '\0';
    record->shortText2[sizeof record->shortText2 - 1] = '\0';
}

bool exists(const std::string& path)
{
    struct stat status{};
    return stat(host_Path(path.c_str()).c_str(), &status) == 0;
}

} // namespace

CRouteInfoStore* GetRouteInfoStore()
{
    static CRouteInfoStore store;
    return &store;
}

void CRouteInfoStore::SetFolder(const std::string& userFolder) { folder = userFolder; }

int16_t CRouteInfoStore::Open(const std::string& folderArgument)
{
    if (folderArgument.empty()) {
        return USERDATA_EMPTY_PATH;
    }
    const std::string old = folder + "/" + kOldFile;
    if (exists(old)) {
        const std::string car = folder + "/" + GetModeRouteInfoFileName(TRAVEL_CAR);
        if (std::rename(host_Path(old.c_str()).c_str(), host_Path(car.c_str()).c_str()) != 0) {
            std::remove(host_Path(old.c_str()).c_str());
            return USERDATA_REFUSED;
        }
        // After a takeover the car file is the one read below, whatever travel mode is set.
        path = car;
    } else {
        const char* name = GetModeRouteInfoFileName(wm_GetSetupMode());
        // An empty path makes ReadFile and Save answer USERDATA_NO_FILE without touching the disk.
        path = name != nullptr ? folder + "/" + name : std::string();
    }
    // ReadFile appends, so without this a second Open would add the new mode's records to the
    // previous ones and keep their end flags.
    Clear();
    const int16_t read = ReadFile();
    // A file that exists but cannot be read stays on the card: neither the
    // rebuilt records nor later ones are written over it.
    unreadable = read != USERDATA_OK && !path.empty() && !userfile_Missing(path);
    if (read == USERDATA_OK) {
        return read;
    }
    // The descriptions of the current route's first two points.
    const char* routeFile = GetModeRouteFileName(wm_GetSetupMode());
    std::vector<tagVERTEX> points;
    if (routeFile == nullptr || GetUserDataManager()->GetRouteStorage()->LoadRoute(routeFile, &points) != USERDATA_OK ||
        points.size() < 2) {
        return read;
    }
    ClearRecord();
    // A position without a town gets a single blank as its place text here, whereas MakeRecord
    // passes null and leaves the field zeroed.
    describePlace(points[0].x, points[0].y, " ");
    records.push_back(currentRecord);
    startSet = 1;
    describePlace(points[1].x, points[1].y, " ");
    records.push_back(currentRecord);
    endSet = 1;
    // Still ReadFile's failure code, although two records now exist. They are in memory only until
    // a later Save writes them.
    return read;
}

int16_t CRouteInfoStore::Load(const char* folderArgument)
{
    return Open(folderArgument != nullptr ? folderArgument : "");
}

int16_t CRouteInfoStore::ReadFile()
{
    if (path.empty()) {
        return USERDATA_NO_FILE;
    }
    std::FILE* file = std::fopen(host_Path(path.c_str()).c_str(), "rb");
    if (file == nullptr) {
        return USERDATA_NO_FILE;
    }
    uint8_t header[kHeader] = {};
    const size_t got = std::fread(header, 1, sizeof header, file);
    // A file too short for the version leaves the member at its earlier value.
    if (got >= 2) {
        version = userbytes::Get16(header);
    }
    // Without all four header bytes the count is taken as 0. Stored bytes that give 0xFFFF become
    // -1, and the loop below then reads nothing.
    int16_t count = got == kHeader ? static_cast<int16_t>(userbytes::Get16(header + 2)) : 0;
    size_t added = 0;
    RouteInfoRecord record{};
    // The loop ends at whichever comes first, the count or the last whole record. With a count of
    // 3 and two and a half records in the file, two are kept.
    while (count > 0 && std::fread(&record, sizeof record, 1, file) == 1) {
        terminate(&record);
        records.push_back(record);
        --count;
        ++added;
    }
    std::fclose(file);
    if (added > 1) {
        startSet = 1;
        endSet = 1;
    }
    return USERDATA_OK;
}

int16_t CRouteInfoStore::Save()
{
    if (path.empty()) {
        return USERDATA_NO_FILE;
    }
    if (unreadable) {
        std::printf("%s could not be read: not written\n", path.c_str());
        return USERDATA_NO_FILE;
    }
    const size_t count = std::min(records.size(), kMostRecords);
    std::string bytes(kHeader, '\0');
    auto* header = reinterpret_cast<uint8_t*>(bytes.data());
    userbytes::Put16(header, version);
    userbytes::Put16(header + 2, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        // The record's memory layout is the file format, and ReadFile reads it back the same way.
        // Changing RouteInfoRecord's size or field order makes existing files unreadable.
        bytes.append(reinterpret_cast<const char*>(&records[i]), sizeof records[i]);
    }
    return userfile_Replace(path, bytes) ? USERDATA_OK : USERDATA_NO_FILE;
}

int16_t CRouteInfoStore::SetEndRecord(const RouteInfoRecord& record, int32_t kind)
{
    // The argument may refer to an element of the vector itself, for instance through
    // GetFirstRecord. The erase or pop_back below would then invalidate it before it is stored.
    const RouteInfoRecord copy = record;
    if (kind == FLAG_DESTINATION) {
        // The last record is dropped only when it is known to be a destination. With just a start
        // stored, the new record goes behind it and the start survives.
        if (endSet && !records.empty()) {
            records.pop_back();
        }
        records.push_back(copy);
        endSet = 1;
    } else if (kind == FLAG_START) {
        if (startSet && !records.empty()) {
            records.erase(records.begin());
        }
        records.insert(records.begin(), copy);
        startSet = 1;
    }
    if (startSet && endSet) {
        // The result of the write is not passed on: the caller gets USERDATA_OK and the record
        // stays in memory.
        Save();
    }
    return USERDATA_OK;
}

// The pointer leads into the vector, so it holds only until the records next change.
const RouteInfoRecord* CRouteInfoStore::GetFirstRecord() const { return records.empty() ? nullptr : &records.front(); }

const RouteInfoRecord* CRouteInfoStore::GetLastRecord() const { return records.empty() ? nullptr : &records.back(); }

void CRouteInfoStore::Clear()
{
    records.clear();
    startSet = 0;
    endSet = 0;
}

void CRouteInfoStore::ClearRecord() { currentRecord = RouteInfoRecord{}; }

void CRouteInfoStore::describePlace(int32_t x, int32_t y, const char* empty)
{
    MYSTRING country;
    MYSTRING city;
    GetCityAndCountryAt(x, y, &country, &city);
    if (!city.empty()) {
        putText(currentRecord.placeText, city);
    } else if (empty != nullptr) {
        putText(currentRecord.placeText, empty);
    }
}

void CRouteInfoStore::MakeRecord(int32_t x, int32_t y, const std::string& name)
{
    ClearRecord();
    describePlace(x, y, nullptr);
    putText(currentRecord.nameText, name);
}

RouteInfoRecord* CRouteInfoStore::GetCurrentRecord() { return &currentRecord; }
