// A route-information file of the road program ("car_routeinfo.rte"): the
// input is the file. The store reads the whole records the count names and
// the file holds (a negative count none), each text ending inside its
// field, sets both ends for more than one record, and writes back the
// version, the count and the records read, which load again as the same.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CUserDataManager.h"
#include "road/userdata/tests/userdata_calls.h"

#include <cstring>
#include <vector>

namespace {

constexpr const char* kProfile = "/mnt/SD/FuzzMap/";
constexpr const char* kFile = "/mnt/SD/FuzzMap/user/car_routeinfo.rte";
constexpr size_t kRecord = 536;
// The offsets of the fields' last bytes.
constexpr size_t kFieldEnds[] = {11, 139, 267, 395, 523, 535};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    fuzz_Require(ud_FuzzProfile(kProfile), "the profile is refused");
    fuzz_WriteFile(kFile, data, size);
    ud_Calls().travelMode = 3;
    CRouteInfoStore& store = *GetRouteInfoStore();
    store = CRouteInfoStore();
    store.SetFolder(std::string(kProfile) + "user");
    fuzz_Require(store.Load(kProfile) == 1, "a file that exists does not load");

    const uint16_t version = size >= 2 ? static_cast<uint16_t>(data[0] | data[1] << 8) : 1;
    const int16_t count = size >= 4 ? static_cast<int16_t>(data[2] | data[3] << 8) : 0;
    const size_t whole = size >= 4 ? (size - 4) / kRecord : 0;
    const size_t records = count > 0 ? std::min(static_cast<size_t>(count), whole) : 0;
    fuzz_Require(store.GetVersion() == version, "the version is not the file's");
    fuzz_Require(store.GetRecordCount() == records, "not the whole records the count names");
    fuzz_Require(store.IsStartSet() == (records > 1) && store.IsEndSet() == (records > 1), "the ends are wrong");

    std::vector<uint8_t> expected{static_cast<uint8_t>(version), static_cast<uint8_t>(version >> 8),
                                  static_cast<uint8_t>(records), static_cast<uint8_t>(records >> 8)};
    if (records > 0) {
        expected.insert(expected.end(), data + 4, data + 4 + records * kRecord);
    }
    for (size_t r = 0; r < records; ++r) {
        for (size_t end : kFieldEnds) {
            expected[4 + r * kRecord + end] = 0;
        }
        fuzz_Require(std::memcmp(&store.GetFirstRecord()[r], &expected[4 + r * kRecord], kRecord) == 0,
                     "a record is not the file's");
    }
    fuzz_Require(store.Save() == 1, "the store is not written back");
    fuzz_Require(fuzz_ReadFile(kFile) == expected, "the file written back is not what was read");
    const std::vector<RouteInfoRecord> read(store.GetFirstRecord(), store.GetFirstRecord() + records);
    store = CRouteInfoStore();
    store.SetFolder(std::string(kProfile) + "user");
    fuzz_Require(store.Load(kProfile) == 1 && store.GetRecordCount() == records && store.GetVersion() == version,
                 "the file written back does not load");
    fuzz_Require(records == 0 || std::memcmp(store.GetFirstRecord(), read.data(), records * kRecord) == 0,
                 "a record reads back otherwise");
    return 0;
}
