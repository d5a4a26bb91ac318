// What the thread table's other threads ask of the program, for the tests
// that post to the application queue without starting those threads.
#include <cstdint>

uint8_t g_bPlayLog = 0;
void* gui_thread(void*) { return nullptr; }
void wake_gui_thread() {}
int get_keyboard_queue_count() { return 0; }
void trim_keyboard_queue() {}
uint32_t ConvertGpsPosition(const int32_t*, double, double, double*, double*) { return 0; }
