// What the navigator's tests share: the answers of the test definitions of
// the views' clock service and setup values, and the message boxes asked
// for.
#pragma once

#include "road/gui/wm_windows.h"

#include <cstdint>
#include <string>
#include <vector>

struct NavigatorTestBox {
    MSGBOXREQUEST request;
    int32_t autoClose;
};

struct NavigatorTestCalls {
    uint8_t clockSet = 0;
    int16_t timeSetting = 1;
    std::vector<std::string> calls;               // the clock service's settings, in order
    std::vector<NavigatorTestBox> boxes;
    void Reset() { *this = NavigatorTestCalls(); }
};
extern NavigatorTestCalls navigator_TestCalls;
