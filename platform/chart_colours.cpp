// The four chart colours of the current colour scheme.
#include "platform/sys_display.h"

uint16_t ChartColorBrown = 0x8400;
uint16_t ChartColorGreen = 0x0400;
uint16_t ChartColorCyan = 0x0410;
uint16_t ChartColorLightCyan = 0x07FF;

uint16_t __getbrown() { return ChartColorBrown; }
uint16_t __getgreen() { return ChartColorGreen; }
uint16_t __getcyan() { return ChartColorCyan; }
uint16_t __getlightcyan() { return ChartColorLightCyan; }
