// The marker list of the road program ("markers.mrk"): the input is the
// file. The records read are the whole records before the first damaged
// one; written back they read again as the same list, in no more bytes; a
// new marker is appended and reads back after them; a home record is
// deleted only from a list that starts with one.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CMarkerStore.h"
#include "road/userdata/tests/userdata_calls.h"

namespace {

constexpr const char* kFolder = "/mnt/SD/FuzzMap/user/markers";
constexpr const char* kFile = "/mnt/SD/FuzzMap/user/markers/markers.mrk";

bool loaded(CMarkerStore& store)
{
    store.markerFolder = kFolder;
    return store.Load(kFolder) == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    ud_ResetCalls();
    g_bHomeSet = 0;
    fuzz_WriteFile(kFile, data, size);
    CMarkerStore store;
    fuzz_Require(loaded(store), "a marker list that exists does not load");
    std::vector<FAVOURITE> list = store.favourites;
    const bool home = !list.empty() && list.front().type == 0;
    fuzz_Require(g_bHomeSet == (home ? 1 : 0) && (!home || store.GetHome() == list.front()),
                 "the home record is not taken from the list");
    fuzz_Require(store.Save(kFile) == 1, "the list is not written back");
    fuzz_Require(fuzz_ReadFile(kFile).size() <= size, "the list written back is longer than the file");
    CMarkerStore again;
    fuzz_Require(loaded(again) && again.favourites == list, "the list does not read back");

    const FAVOURITE added{1, -3, 4, "Fuzz marker", "Unnamed Road"};
    if (store.IsNameFree(added.name) == 1) {
        fuzz_Require(store.AddMarker(added) == 1, "a marker is not appended");
        list.push_back(added);
        CMarkerStore appended;
        fuzz_Require(loaded(appended) && appended.favourites == list, "the appended marker does not read back");
    }
    const size_t count = store.favourites.size();
    const int16_t deleted = store.DeleteMarker(FAVOURITE{});
    fuzz_Require(home ? deleted == 1 && store.favourites.size() == count - 1
                      : deleted == -3 && store.favourites.size() == count,
                 "a home record is deleted from a list without one, or not from one with it");
    return 0;
}
