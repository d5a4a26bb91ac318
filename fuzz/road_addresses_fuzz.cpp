// The recent address list of the road program ("AddressList.adr"): the
// input is the file. Whatever the reading keeps (the current or the older
// form, the records before a damaged one) writes and reads back the same,
// and twenty new addresses leave the twenty newest.
#include "fuzz/fuzz_support.h"
#include "road/userdata/CAddressSearch.h"

#include <string>

namespace {

constexpr const char* kFile = "/mnt/SD/FuzzMap/user/AddressList.adr";
constexpr const char* kCopy = "/mnt/SD/FuzzMap/user/AddressCopy.adr";

bool same(const std::vector<ADDRESS>& a, const std::vector<ADDRESS>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        const ADDRESS& p = a[i];
        const ADDRESS& q = b[i];
        if (p.x != q.x || p.y != q.y || p.country != q.country || p.city != q.city || p.street != q.street ||
            p.houseNumber != q.houseNumber || p.streetQualifier != q.streetQualifier || p.crossing != q.crossing ||
            p.type != q.type) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    fuzz_WriteFile(kFile, data, size);
    CAddressSearch list;
    fuzz_Require(list.Load(kFile) == 1, "a list that exists does not load");
    const std::vector<ADDRESS> read = list.GetRecords();
    std::vector<std::string> lines;
    list.GetDisplayLines(lines);
    fuzz_Require(lines.size() == 2 * read.size(), "not two lines a record");
    fuzz_Require(list.Save(kCopy) == 1, "the list is not written");
    CAddressSearch copy;
    fuzz_Require(copy.Load(kCopy) == 1 && same(copy.GetRecords(), read), "the list does not read back");

    list.maxRecords = 20;
    for (int i = 0; i < 20; ++i) {
        ADDRESS address;
        CAddressSearch::InitAddress(address);
        address.city = "City" + std::to_string(i);
        fuzz_Require(list.Add(address) == 1, "an address is not stored");
    }
    fuzz_Require(list.GetRecords().size() == 20 && list.GetRecords()[0].city == "City19",
                 "not the twenty newest addresses");
    return 0;
}
