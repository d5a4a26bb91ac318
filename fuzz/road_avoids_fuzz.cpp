// The avoided roads of the road program ("Avoids.avd"): the input is the
// file. The entries read are the whole records before the first damaged
// one; written back they read again as the same list, in no more bytes,
// a road avoided under a new name adds exactly one entry, and a removal
// keeps the applied entries behind it applied.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CRoadAvoid.h"
#include "road/userdata/tests/userdata_calls.h"

namespace {

constexpr const char* kFolder = "/mnt/SD/FuzzMap/user/avoids";
constexpr const char* kFile = "/mnt/SD/FuzzMap/user/avoids/Avoids.avd";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    ud_ResetCalls();
    fuzz_WriteFile(kFile, data, size);
    CRoadAvoid avoid;
    fuzz_Require(avoid.Initialise(ud_Calls().routerHandle, kFolder) == 1, "the avoided roads do not initialise");
    fuzz_Require(avoid.WriteAll(kFile) == 1, "the list is not written back");
    fuzz_Require(fuzz_ReadFile(kFile).size() <= size, "the list written back is longer than the file");
    CRoadAvoid again;
    fuzz_Require(again.Initialise(0, kFolder) == 1 && again.avoidEntries == avoid.avoidEntries,
                 "the list does not read back");
    std::vector<int32_t> ids;
    avoid.ApplyAll(ids);
    fuzz_Require(avoid.appliedEntries.size() == avoid.avoidEntries.size(), "an entry is not applied");
    const size_t count = avoid.avoidEntries.size();
    const size_t added = avoid.FindEntry("Fuzz,Road") < 0 ? 1 : 0;
    fuzz_Require(avoid.AddAvoidedRoad(1, "Fuzz", "Road") == 1 && avoid.avoidEntries.size() == count + added,
                 "a new name is not one more entry");
    if (avoid.avoidEntries.size() > 1 && !avoid.avoidEntries[0].roadIds.empty()) {
        fuzz_Require(avoid.RemoveEntry(0) == 1 && avoid.IsApplied(static_cast<int32_t>(avoid.avoidEntries.size()) - 1),
                     "a removal loses the applied entry behind it");
    }
    return 0;
}
