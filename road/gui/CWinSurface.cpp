// A window's drawing surface: its frame's graphics context over the
// window's own pixel area (16-bit pixels, rows of the window's width from
// the top).
#include "road/gui/CWin.h"

int32_t CWin::GetWidth() { return frame ? frame->context.width : 0; }

int32_t CWin::GetHeight() { return frame ? frame->context.height : 0; }

GrContext* CWin::GetGC() { return frame ? &frame->context : nullptr; }

uint16_t* CWin::GetPixels() { return frame ? reinterpret_cast<uint16_t*>(frame->context.pixels) : nullptr; }
