// The signal that the road network has been loaded.
#include "road/core/app_threads.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>

namespace {

// A counting semaphore that start_threads empties.
std::mutex loadLock;
std::mutex signalLock;
std::condition_variable signalled;
unsigned int completions = 0;

} // namespace

void init_network_load()
{
    std::lock_guard<std::mutex> lock(signalLock);
    completions = 0;
}

// The outer lock lets one notice finish, message included, before another starts. The inner one is
// released before the wake-up, so the woken thread can take it at once.
void notify_network_load_complete(int)
{
    std::lock_guard<std::mutex> load(loadLock);
    {
        std::lock_guard<std::mutex> lock(signalLock);
        ++completions;
    }
    signalled.notify_one();
    std::printf("NETWORK_LOAD_COMPLETE 1\n");
    post_app_message(APP_TYPE_EVENT, APP_CODE_NETWORK_LOADED);
}

void wait_network_load()
{
    std::unique_lock<std::mutex> lock(signalLock);
    // The count is tested first, so a load completed before the wait is not missed.
    signalled.wait(lock, [] { return completions > 0; });
    --completions;
}
