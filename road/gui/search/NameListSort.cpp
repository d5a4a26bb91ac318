// The name lists' marker filters, case-insensitive unique step
// and stable sort.
#include "road/core/trim_spaces.h"
#include "road/gui/NameLists.h"

#include <algorithm>

namespace {

// The C locale's lower-case mapping: ASCII letters only.
unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Below 0, 0 or above 0, ignoring case, bytes unsigned.
int CompareNoCase(const MYSTRING& a, const MYSTRING& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const int d = Lower(static_cast<unsigned char>(a[i])) - Lower(static_cast<unsigned char>(b[i]));
        if (d != 0) {
            return d;
        }
    }
    // When one name is the start of the other, the shorter sorts first: "Main" before "MAIN 2". 0
    // therefore means equal length and equal letters apart from case.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

// The search is case-sensitive, unlike CompareNoCase. Only whether the key occurs matters, so
// searching from the end gives the same answer as from the start. False means no name is left.
bool namelist_KeepContaining(std::vector<MYSTRING>& names, const char* key)
{
    std::erase_if(names, [key](const MYSTRING& name) { return name.rfind(key) == MYSTRING::npos; });
    return !names.empty();
}

// Looks at the first underscore only: "Main_x" goes, while "Main" and "Main_" stay because no
// character follows an underscore.
bool namelist_DropMarked(std::vector<MYSTRING>& names)
{
    std::erase_if(names, [](const MYSTRING& name) {
        const size_t underscore = name.find('_');
        return underscore != MYSTRING::npos && underscore + 1 < name.size();
    });
    return !names.empty();
}

void namelist_UniqueWithIds(std::vector<MYSTRING>& names, std::vector<int32_t>& ids)
{
    std::vector<MYSTRING> keptNames;
    std::vector<int32_t> keptIds;
    for (size_t i = 0; i < names.size(); ++i) {
        // Compares against the names kept so far, so the first spelling of a name wins and the
        // order is kept. The cost grows with the square of the list.
        const bool seen = std::any_of(keptNames.begin(), keptNames.end(),
                                      [&](const MYSTRING& kept) { return CompareNoCase(kept, names[i]) == 0; });
        if (!seen) {
            keptNames.push_back(names[i]);
            // Pushed together with the name so both lists keep the same length; a name beyond the
            // end of ids gets 0.
            keptIds.push_back(i < ids.size() ? ids[i] : 0);
        }
    }
    names = std::move(keptNames);
    ids = std::move(keptIds);
}

// The first count names must already be sorted by CompareNoCase. The result is a position from 0
// to count, or to the list's size if that is smaller.
int32_t namelist_UpperBound(const std::vector<MYSTRING>& names, uint16_t count, const MYSTRING& name)
{
    const size_t k = std::min<size_t>(count, names.size());
    // A name that sorts after the last entry is placed without the search, which makes an already
    // sorted list cheap.
    if (k != 0 && CompareNoCase(name, names[k - 1]) > 0) {
        return static_cast<int32_t>(k);
    }
    // The final low bound: the first entry the name sorts before, so equal
    // names stay in their order.
    size_t low = 0;
    size_t high = k;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (CompareNoCase(name, names[middle]) >= 0) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return static_cast<int32_t>(low);
}

void namelist_SortWithIds(std::vector<MYSTRING>& names, std::vector<int32_t>& ids)
{
    // Gives each name an id before anything moves, so the two rotations below always stay within
    // ids.
    ids.resize(names.size(), 0);
    const size_t n = names.size();
    for (size_t i = 0; i < n; ++i) {
        // Trimmed before it is compared, so the sorted part in front holds trimmed names only.
        trim_leading_spaces(names[i]);
        // Insertion sort: entries 0 to i - 1 are in order, and entry i is looked up among them.
        // The cap keeps the 16-bit count from wrapping to 0 at i = 65536.
        const size_t place =
            static_cast<size_t>(namelist_UpperBound(names, static_cast<uint16_t>(std::min<size_t>(i, 0xFFFF)), names[i]));
        if (place < i) {
            // Moves entry i to place and shifts those between up by one. With "b", "c", "a" and i
            // = 2, place is 0 and the result is "a", "b", "c". The ids must make the same move to
            // stay paired.
            std::rotate(names.begin() + static_cast<ptrdiff_t>(place), names.begin() + static_cast<ptrdiff_t>(i),
                        names.begin() + static_cast<ptrdiff_t>(i) + 1);
            std::rotate(ids.begin() + static_cast<ptrdiff_t>(place), ids.begin() + static_cast<ptrdiff_t>(i),
                        ids.begin() + static_cast<ptrdiff_t>(i) + 1);
        }
    }
}
