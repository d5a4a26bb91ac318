// The calls up of the road program core as its tests, benchmarks and fuzz
// targets define them: language, presentation and setup answers that the
// tests set and a GUI thread that only counts its wake-ups (the drawing flag
// is the map drawing's own, k5_road_render). The log switches and folders are the data utility's
// own (k5_road_datamodel); the position conversion is in
// log_position_neighbours.cpp, shared with the application's tests; the map
// data's version and projection in core_map_calls.cpp, for the binaries
// that do not link the map data reader's own.
#include "road/core/core_neighbours.h"
#include "road/core/tests/core_test_support.h"

#include "road/core/app_threads.h"

#include <sys/msg.h>

#include <condition_variable>
#include <mutex>

uint8_t nPresentation = 0;
int16_t core_TestLanguage = 0;

int16_t wm_Win6GetLanguage() { return core_TestLanguage; }

int core_TestSetupAnswers[6] = {1, 1, 1, 1, 1, 1};
std::vector<int> core_TestSetupQueries;

int wm_SetupModeTable(int layerType)
{
    core_TestSetupQueries.push_back(layerType);
    return layerType >= 0 && layerType < 6 ? core_TestSetupAnswers[layerType] : layerType;
}

namespace {

std::mutex guiLock;
std::condition_variable guiWoken;
unsigned int guiWakeups = 0;

} // namespace

void wake_gui_thread()
{
    {
        std::lock_guard<std::mutex> lock(guiLock);
        ++guiWakeups;
    }
    guiWoken.notify_all();
}

unsigned int core_GuiWakeups()
{
    std::lock_guard<std::mutex> lock(guiLock);
    return guiWakeups;
}

void* gui_thread(void*)
{
    std::unique_lock<std::mutex> lock(guiLock);
    while (g_bRunFlag) {
        const unsigned int seen = guiWakeups;
        guiWoken.wait(lock, [seen] { return guiWakeups != seen; });
    }
    return nullptr;
}

int get_keyboard_queue_count()
{
    msqid_ds status{};
    return msgctl(keyboard_queue_id(), IPC_STAT, &status) == 0 ? static_cast<int>(status.msg_qnum) : 0;
}

void trim_keyboard_queue()
{
    for (int count = get_keyboard_queue_count(); count > 2; --count) {
        APP_MESSAGE message{};
        msgrcv(keyboard_queue_id(), &message, APP_MESSAGE_BODY, KEY_MESSAGE_TYPE, IPC_NOWAIT);
    }
}
