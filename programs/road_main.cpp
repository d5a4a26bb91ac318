// Entry of the road program: the start-up steps, then the threads; the
// process ends when they have ended.
#include "road/core/app/road_neighbours.h"
#include "road/core/app/road_startup.h"
#include "road/core/app_threads.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool fatal(uint32_t result) { return (result & 0xF0000000u) == 0; }

[[noreturn]] void fail(const char* message)
{
    std::printf("%s", message);
    std::fflush(stdout);
    std::exit(0);
}

} // namespace

int main()
{
    read_log_settings();
    if (fatal(init_nav_libs())) {
        fail("Failed initializing nav libs");
    }
    if (fatal(init_window_libraries())) {
        fail("Failed Initializing windows libraries");
    }
    if (fatal(create_windows())) {
        fail("Failed Creating rvx windows");
    }
    install_signal_handlers();
    if (!start_threads()) {
        fail("Failed Creating Threads");
    }
    return 0;
}
