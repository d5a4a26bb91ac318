// The idle timer of slot 4.
#include "road/core/app_threads.h"

#include "road/core/thread_clock.h"

std::atomic<int> g_nIdleMarker{IDLE_MARKER_IDLE};

namespace {

constexpr unsigned int kTickMilliseconds = 1000;

} // namespace

void* idle_timer_thread(void*)
{
    CThreadClock& clock = thread_clock();
    g_nIdleMarker = IDLE_MARKER_IDLE;
    double idleSince = clock.Seconds();
    int marker = IDLE_MARKER_IDLE;
    while (g_bRunFlag) {
        if (marker == IDLE_MARKER_IDLE) {
            if (clock.Seconds() - idleSince >= IDLE_SECONDS) {
                post_app_message(APP_TYPE_EVENT, APP_CODE_IDLE);
                // Restarting the period here makes the idle notice repeat once per IDLE_SECONDS
                // without a key, not on every tick.
                idleSince = clock.Seconds();
            }
        } else {
            // A key came: the idle period starts again.
            g_nIdleMarker = IDLE_MARKER_IDLE;
            idleSince = clock.Seconds();
        }
        clock.Sleep(kTickMilliseconds);
        post_app_message(APP_TYPE_EVENT, APP_CODE_TICK);
        // The marker is sampled after the sleep and examined at the top of the next pass, so a key
        // pressed during the sleep restarts the period before the elapsed time is compared.
        marker = g_nIdleMarker;
    }
    return nullptr;
}
