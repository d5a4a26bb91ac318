// A recent-location list of the road program ("ResAddrList.adr"): the input
// is the file. The entries read are the whole entries before the first
// damaged one, so the list written back is a leading part of the input and
// reads back as the same entries; a new entry leaves at most ten.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CRecentLocations.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kFile = "/mnt/SD/FuzzMap/user/ResAddrList.adr";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    fuzz_WriteFile(kFile, data, size);
    CRecentLocations list(10);
    fuzz_Require(list.Open(kFile) == 1, "a list that exists does not open");
    const std::vector<RecentLocation> read = list.GetList();
    const size_t count = read.size();
    fuzz_Require(list.Save() == 1, "the list is not written back");
    const std::vector<uint8_t> back = fuzz_ReadFile(kFile);
    fuzz_Require(back.size() <= size && (back.empty() || std::memcmp(back.data(), data, back.size()) == 0),
                 "the list written back is not a leading part of the file");
    fuzz_Require(list.Open(kFile) == 1 && list.GetList().size() == count, "the list does not read back");
    for (size_t i = 0; i < count; ++i) {
        const RecentLocation& a = read[i];
        const RecentLocation& b = list.GetList()[i];
        fuzz_Require(a.x == b.x && a.y == b.y && a.text1 == b.text1 && a.text2 == b.text2 && a.text3 == b.text3,
                     "an entry reads back otherwise");
    }
    fuzz_Require(list.Add({1, 2, "", "Fuzz", "Place", "Name"}) == 1 && list.GetList().size() <= std::max<size_t>(count, 10),
                 "a new entry grows the list beyond its bound");
    return 0;
}
