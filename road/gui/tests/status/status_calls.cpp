// Recording definitions of the message box and the device halt for the
// battery indicator's tests.
#include "road/gui/tests/status/status_calls.h"

#include "road/gui/MessageBoxes.h"
#include "road/gui/setup/OperatingMode.h"

// Records each call as its name followed by its arguments, space separated, in one list that tests
// read and clear through the returned reference; nothing here empties it, so entries pile up
// across tests.
std::vector<std::string>& status_Calls()
{
    // Made at the first call, so no other file's static initialisation can find it unbuilt.
    static std::vector<std::string> calls;
    return calls;
}

uint32_t wm_MsgBoxShowHide(int32_t op)
{
    status_Calls().push_back("wm_MsgBoxShowHide " + std::to_string(op));
    return 0x80000000u;
}

uint32_t wm_MsgBoxShowText(int32_t text, int32_t x, int32_t y, int32_t width, int32_t autoClose)
{
    status_Calls().push_back("wm_MsgBoxShowText " + std::to_string(text) + " " + std::to_string(x) + " " +
                             std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(autoClose));
    return 0x80000000u;
}

uint32_t wm_HaltDevice()
{
    status_Calls().push_back("wm_HaltDevice");
    return 0x80000000u;
}
