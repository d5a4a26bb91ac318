// The recent-marker count of the road program ("markers.ini"): the input is
// the file. Whatever it holds, the list loads and the count written back
// is exactly "[RECENTMARKERCOUNT]\nValue=<count>", which reads again as
// that count.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/tests/userdata_calls.h"

#include <string>

namespace {

constexpr const char* kFolder = "/mnt/SD/FuzzMap/user/markers";
constexpr const char* kList = "/mnt/SD/FuzzMap/user/markers/markers.mrk";
constexpr const char* kFile = "/mnt/SD/FuzzMap/user/markers/markers.ini";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    ud_ResetCalls();
    fuzz_WriteText(kList, "");
    fuzz_WriteFile(kFile, data, size);
    CMarkerStore store;
    store.markerFolder = kFolder;
    fuzz_Require(store.Load(kFolder) == 1, "an empty marker list does not load");
    const int32_t count = store.GetRecentCount();
    fuzz_Require(store.SaveRecentCount() == static_cast<int16_t>(count), "the count is not answered");
    const std::vector<uint8_t> back = fuzz_ReadFile(kFile);
    const std::string expected = "[RECENTMARKERCOUNT]\nValue=" + std::to_string(count);
    fuzz_Require(std::string(back.begin(), back.end()) == expected, "the count is not written in its form");
    CMarkerStore again;
    again.markerFolder = kFolder;
    fuzz_Require(again.Load(kFolder) == 1 && again.GetRecentCount() == count, "the count does not read back");
    return 0;
}
