// The second block of the setup file: the display and brightness settings,
// held as the file's 24-byte image (integers little-endian). The setup
// record holds one; the setup pages edit the global working copy.
#pragma once

#include "road/userdata/UserFileBytes.h"

struct SetupDisplay : userbytes::ByteBlock<24> {
    // The fields, each right after the one before it.
    static constexpr size_t NIGHT = 0;
    static constexpr size_t DISPLAY1 = NIGHT + 1;
    static constexpr size_t CHART_ROTATION = DISPLAY1 + 1;
    static constexpr size_t PRESENTATION = CHART_ROTATION + 1;
    static constexpr size_t HELP_BARS = PRESENTATION + 1;
    static constexpr size_t KEYBOARD_TYPE = HELP_BARS + 1 + 3;  // after three reserved bytes
    static constexpr size_t BACKLIGHT = KEYBOARD_TYPE + 4;
    static constexpr size_t LEVEL2 = BACKLIGHT + 4;
    static constexpr size_t VIEW_FLAG = LEVEL2 + 4;
    static constexpr size_t LAST_RESERVED = VIEW_FLAG + 1;  // three reserved bytes

    // 0 day, 1 night.
    uint8_t Night() const { return Byte(NIGHT); }
    void SetNight(uint8_t v) { SetByte(NIGHT, v); }
    uint8_t Display1() const { return Byte(DISPLAY1); }
    void SetDisplay1(uint8_t v) { SetByte(DISPLAY1, v); }
    uint8_t ChartRotation() const { return Byte(CHART_ROTATION); }
    void SetChartRotation(uint8_t v) { SetByte(CHART_ROTATION, v); }
    // 0 "EU", 1 "U.S.".
    uint8_t Presentation() const { return Byte(PRESENTATION); }
    void SetPresentation(uint8_t v) { SetByte(PRESENTATION, v); }
    uint8_t HelpBars() const { return Byte(HELP_BARS); }
    void SetHelpBars(uint8_t v) { SetByte(HELP_BARS, v); }
    // 5 "ABC", 6 "QWERTY", 7 "Off".
    int32_t KeyboardType() const { return Int32(KEYBOARD_TYPE); }
    void SetKeyboardType(int32_t v) { SetInt32(KEYBOARD_TYPE, v); }
    // 0 to 90 in steps of 9.
    int32_t Backlight() const { return Int32(BACKLIGHT); }
    void SetBacklight(int32_t v) { SetInt32(BACKLIGHT, v); }
    int32_t Level2() const { return Int32(LEVEL2); }
    void SetLevel2(int32_t v) { SetInt32(LEVEL2, v); }
    uint8_t ViewFlag() const { return Byte(VIEW_FLAG); }
    void SetViewFlag(uint8_t v) { SetByte(VIEW_FLAG, v); }
};

static_assert(sizeof(SetupDisplay) == 24);
static_assert(SetupDisplay::HELP_BARS == 4 && SetupDisplay::KEYBOARD_TYPE == 8);
static_assert(SetupDisplay::BACKLIGHT == 12);
static_assert(SetupDisplay::LEVEL2 == 16);
static_assert(SetupDisplay::VIEW_FLAG == 20);
static_assert(SetupDisplay::LAST_RESERVED + 3 == SetupDisplay::SIZE);

// The working copy of the display settings that the setup pages edit.
extern SetupDisplay g_SetupDisplay;
