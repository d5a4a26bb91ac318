// The goto menu's categories window in its tests: recorded as "name
// argument", with the category count the test sets.
#include "road/gui/PoiCategoriesWin.h"
#include "road/gui/tests/dialogs/dialog_test.h"

#include <string>

int32_t g_testCategoryCount = 3;

uint32_t wm_PoiCategoriesOpen(int32_t mode)
{
    Model().calls.push_back("wm_PoiCategoriesOpen " + std::to_string(mode));
    return 0x80000000u;
}
int32_t wm_CategoryCount() { return g_testCategoryCount; }
