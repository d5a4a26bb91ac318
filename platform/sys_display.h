// Display drivers: frame-buffer mapping and fast copy, console mode, LCD
// power, backlight, and the chart colours. Drivers return 0 or one of the
// SYS_ERR_ numbers below; callers turn that into a KtxStatus.
#pragma once

#include "platform/ktx_status.h"

#include <cstdint>

// Driver error numbers.
constexpr int SYS_ERR_FB = 11;          // frame buffer not opened, mapped or closed
constexpr int SYS_ERR_FB_FORMAT = 12;   // size, depth, rotation or alignment mismatch
constexpr int SYS_ERR_LCD = 13;         // console or LCD operation failed
constexpr int SYS_ERR_BACKLIGHT = 14;   // backlight operation failed

// Console modes.
constexpr int SYS_LCD_MODE_TEXT = 0;
constexpr int SYS_LCD_MODE_GRAPHICS = 1;

// ---- Fast copy into the mapped screen ----

// One rectangle (inclusive, in pixels of the source) to copy to (dstX, dstY).
struct SmartcpyRequest {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t stride;         // source row stride in bytes
    const void* source;
    int32_t dstX;
    int32_t dstY;
};

// Maps "/dev/fb" once; 0, or -1 with no mapping.
int Smartcpy_Init();
// Copies the rectangle row by row; the caller keeps it inside both buffers.
// Without a mapping nothing is copied and SYS_ERR_FB is returned.
int _Smartcpy_Copy(const SmartcpyRequest* request);
// The mapping and its geometry (null and zeros before a successful init).
uint16_t* Smartcpy_Screen();
uint32_t Smartcpy_Width();
uint32_t Smartcpy_Height();

// ---- Console and LCD ----

int sys_Set_LCD_mode(int mode);
int sys_Get_LCD_mode(int* mode);
int sys_LCD_On_Off(int on);
int sys_LCD_DriveBackLight(int on);

// ---- Backlight ----

// The driver values of backlight levels 0 to 9 while no table is set.
inline constexpr unsigned int default_backlight_levels[] = {0, 7, 10, 15, 25, 36, 53, 75, 90, 150};
constexpr int BACKLIGHT_DEFAULT_LEVELS = sizeof default_backlight_levels / sizeof default_backlight_levels[0];

int sys_LCD_BackLight(int level);
int sys_Get_LCD_BackLight(int* level);
int sys_Get_Max_LCD_BacklightValue(int* value);
int sys_Set_Max_LCD_BacklightValue(unsigned int value);
int sys_Set_LCD_BackLight_Levels(int levels, const unsigned int* table);
int Free_LCD_Backlight_Levels();

// ---- Opened frame buffer ----

struct LcdInformation {
    int32_t xres;
    int32_t yres;
    int32_t bpp;
    int32_t zero;
    int32_t rotation;
};

int sys_FB_Open(int xres, int yres, int bpp, int reserved, int rotation, void** mapping);
int sys_FB_Close();
int sys_FB_Write(int width, int height, int bpp, int reserved, int rotation, const void* pixels);
int sys_GetLCDInformation(LcdInformation* information);
int sys_LCD_Clear();

// ---- The front end's backlight levels (0 to 9) ----

KtxStatus LCD_Initialize();
KtxStatus LCD_SetBackLight(int level);
int LCD_GetBackLight();
int LCD_GetBackLightMax();

// ---- Graphics-library hooks, empty on this device ----

void* hw_GetVideoBufferAddress();
void hw_SetVideoGraphMode();
void hw_ResetVideoGraphMode();
void hw_SetPaletteEntry(int index, int red, int green, int blue);

// ---- Chart colours (RGB565) of the current colour scheme ----

extern uint16_t ChartColorBrown;
extern uint16_t ChartColorGreen;
extern uint16_t ChartColorCyan;
extern uint16_t ChartColorLightCyan;
uint16_t __getbrown();
uint16_t __getgreen();
uint16_t __getcyan();
uint16_t __getlightcyan();
