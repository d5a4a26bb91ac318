// A map's "categories.ini": the input is the file. Whatever it holds, the
// reader gives one icon number per line (a last line without its end
// counts), and the numbers written back one a line read again as the same
// list.
#include "fuzz/fuzz_support.h"
#include "road/gui/PoiCategoriesWin.h"
#include "tools/inifiles/inifiles.h"

#include <algorithm>

namespace {

constexpr const char* kFolder = "/mnt/SD/FuzzMap/";
constexpr const char* kFile = "/mnt/SD/FuzzMap/categories.ini";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_Sandbox();
    FuzzInput guard;
    fuzz_WriteFile(kFile, data, size);
    std::vector<int32_t> icons = {-1};
    wm_ReadCategoryIcons(kFolder, &icons);
    const auto ends = static_cast<size_t>(std::count(data, data + size, '\n'));
    const size_t lines = ends + (size > 0 && data[size - 1] != '\n' ? 1 : 0);
    fuzz_Require(icons.size() == lines, "not one icon number per line");

    fuzz_WriteText(kFile, inifiles_CategoryIcons(std::vector<long long>(icons.begin(), icons.end())));
    std::vector<int32_t> again;
    wm_ReadCategoryIcons(kFolder, &again);
    fuzz_Require(again == icons, "the numbers written back read differently");
    return 0;
}
