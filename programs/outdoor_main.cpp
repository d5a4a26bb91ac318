// Entry of the outdoor and marine programs.
#include "platform/sys_display.h"

#include <cstdio>

int main()
{
    // Map the frame buffer for the fast copy; the result is not looked at.
    Smartcpy_Init();
    std::fprintf(stderr, "k5: the task loader is not built yet; nothing more to start\n");
    return 0;
}
