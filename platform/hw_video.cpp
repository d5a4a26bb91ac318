// Video hooks of the graphics library: this device has no video buffer or palette.
#include "platform/sys_display.h"

void* hw_GetVideoBufferAddress() { return nullptr; }
void hw_SetVideoGraphMode() {}
void hw_ResetVideoGraphMode() {}
void hw_SetPaletteEntry(int, int, int, int) {}
