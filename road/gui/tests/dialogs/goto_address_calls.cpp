// Window 42 as the goto menu's tests see it, recorded as "name argument".
#include "road/gui/tests/dialogs/dialog_test.h"
#include "road/gui/wm_windows.h"

#include <string>

namespace {
uint32_t recorded(const std::string& call)
{
    Model().calls.push_back(call);
    return 0x80000000u;
}
} // namespace

uint32_t wm_AddressSearchRun(int32_t mode) { return recorded("wm_AddressSearchRun " + std::to_string(mode)); }
uint32_t wm_GotoAddrProcessKey(int32_t key) { return recorded("wm_GotoAddrProcessKey " + std::to_string(key)); }
