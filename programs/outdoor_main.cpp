// Entry of the outdoor and marine programs. The program's life is the front
// end's: main returns when the front-end task ends.
#include "platform/sys_display.h"
#include "platform/task_loader.h"

#include <cstdio>

namespace {

// Exit status when the start-up threads could not be created or joined;
// never one of the hand-over codes 100 to 103 the launcher acts on.
constexpr int kStartFailed = 1;

} // namespace

int main()
{
    // Diagnostics reach the console line by line, even when the program is
    // stopped by a signal.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Map the frame buffer for the fast copy; the result is not looked at.
    Smartcpy_Init();
    return Task_Loader_Creation() == KTX_SUCCESS ? 0 : kStartFailed;
}
