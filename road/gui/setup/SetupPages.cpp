// The three pages' objects and the setup file's blocks they own.
#include "road/gui/setup/SetupPages.h"

#include "platform/host.h"
#include "road/userdata/CSetupInfo.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

// These sizes and the setup file's are declared separately, and the functions below clear and copy
// whole blocks by them. A mismatch would run past a block or leave part of it stale, so the build
// stops instead.
static_assert(UNITS_BLOCK_SIZE == setupfile::UNITS_SIZE);
static_assert(OTHER_SETTINGS_BLOCK_SIZE == setupfile::OTHER_SETTINGS_SIZE);
static_assert(INFO_WINDOWS_BLOCK_SIZE == setupfile::INFO_WINDOWS_SIZE);

namespace {

// Three-byte slots: two letters and a NUL.
constexpr char kLanguageCodes[LANGUAGE_COUNT][3] = {"En", "It", "Fr", "De", "Es", "Dk", "Nl", "Su", "Sv", "No"};

// Unit page block offsets.
constexpr size_t kTimeSettingAt = 0;
// Two bytes wide with the next field at 8, so bytes 6 and 7 of the block belong to no setting.
constexpr size_t kTimeOffsetAt = 4;
constexpr size_t kDistanceUnitAt = 8;
constexpr size_t kBearingAt = 12;
constexpr size_t kLanguageAt = 16;

// Other settings block offsets.
constexpr size_t kGpsModeAt = 0;
constexpr size_t kFlag0At = 2;
constexpr size_t kBatterySavingAt = 3;
constexpr size_t kLcdSwitchAt = 4;
constexpr size_t kBacklightSwitchAt = 5;
// The 32-bit values start at 8, which leaves bytes 6 and 7 of this block without a setting too.
constexpr size_t kBacklightTimeoutAt = 8;
constexpr size_t kLcdTimeoutAt = 12;

// Goes through memcpy, so the block needs no particular alignment. The bytes are taken in the
// machine's own order.
template <typename T> T readAt(const uint8_t* block, size_t offset)
{
    T value;
    std::memcpy(&value, block + offset, sizeof value);
    return value;
}

// The type T decides how many bytes are written, so callers name it explicitly rather than let a
// page field's type choose the stored width.
template <typename T> void writeAt(uint8_t* block, size_t offset, T value)
{
    std::memcpy(block + offset, &value, sizeof value);
}

// A two-way setting: 0 or 1, anything else the page's initial value.
int32_t twoWay(int32_t stored, int32_t initial) { return stored == 0 || stored == 1 ? stored : initial; }

// A null buffer or a size below 1 is left untouched. Otherwise the text is cut to fit and ends in
// NUL: size 3 holds "De" whole, size 2 only "D".
void copyCode(char* buffer, int32_t size, const char* code)
{
    if (buffer != nullptr && size > 0) {
        std::snprintf(buffer, static_cast<size_t>(size), "%s", code);
    }
}

} // namespace

// ---- Window 6 ----

CUnitsWin* wm_Win6Get()
{
    // Built on the first call, so callers do not depend on the order in which files initialise
    // their globals.
    static CUnitsWin page;
    return &page;
}

const char* wm_LanguageCode(int32_t language)
{
    return kLanguageCodes[language >= 0 && language < LANGUAGE_COUNT ? language : 0];
}

void wm_GetLanguageCode(char* buffer, int32_t size) { copyCode(buffer, size, wm_LanguageCode(wm_Win6Get()->language)); }

// The code is appended straight to audioFolder, which must therefore end in a slash: "./" with
// German gives "./De/". Only the buffer falls back to "En"; the page's language is not changed.
int32_t wm_LanguageCheckVoice(const std::string& audioFolder, char* buffer, int32_t size)
{
    const char* code = wm_LanguageCode(wm_Win6Get()->language);
    copyCode(buffer, size, code);
    struct stat status{};
    if (stat(host_Path((audioFolder + code + "/").c_str()).c_str(), &status) == 0) {
        return 0;
    }
    copyCode(buffer, size, kLanguageCodes[0]);
    return 1;
}

void wm_UnitsGetSetup(uint8_t* block)
{
    const CUnitsWin& page = *wm_Win6Get();
    // Clearing first gives the bytes between the fields a fixed value of 0.
    std::memset(block, 0, UNITS_BLOCK_SIZE);
    // The cast to 16 unsigned bits stops sign extension: -1 would be stored as 65535, not as
    // 4294967295.
    writeAt<uint32_t>(block, kTimeSettingAt, static_cast<uint16_t>(page.timeSetting));
    writeAt<int16_t>(block, kTimeOffsetAt, page.timeOffset);
    writeAt<int32_t>(block, kDistanceUnitAt, page.distanceUnit);
    writeAt<int32_t>(block, kBearingAt, page.bearing);
    writeAt<int32_t>(block, kLanguageAt, page.language);
}

void wm_UnitsApplySetup(const uint8_t* block)
{
    CUnitsWin& page = *wm_Win6Get();
    // A freshly built page supplies the fallback values, so they follow the initialisers in the
    // class.
    const CUnitsWin initial;
    const uint32_t timeSetting = readAt<uint32_t>(block, kTimeSettingAt);
    // The unsigned comparison also turns away values written as negative numbers.
    page.timeSetting = timeSetting <= 1 ? static_cast<int16_t>(timeSetting) : initial.timeSetting;
    const int16_t offset = readAt<int16_t>(block, kTimeOffsetAt);
    page.timeOffset = offset >= -TIME_OFFSET_LIMIT && offset <= TIME_OFFSET_LIMIT ? offset : 0;
    page.distanceUnit = twoWay(readAt<int32_t>(block, kDistanceUnitAt), initial.distanceUnit);
    page.bearing = twoWay(readAt<int32_t>(block, kBearingAt), initial.bearing);
    const int32_t language = readAt<int32_t>(block, kLanguageAt);
    page.language = language >= 0 && language < LANGUAGE_COUNT ? language : 0;
    // Comes last because it draws from the fields set above.
    wm_Win6Refresh();
}

// ---- Window 7 ----

CInfoWindowsWin::CInfoWindowsWin()
{
    // Rows "Navigation", "Trip Window", "Satellites", "Route Info", then
    // four groups without a row.
    constexpr uint8_t kInitial[INFO_WINDOW_GROUPS] = {1, 1, 0, 1, 0, 1, 1, 1};
    // Each group takes five consecutive bytes, one per travel mode, so group 1 fills indices 5 to
    // 9.
    for (int32_t g = 0; g < INFO_WINDOW_GROUPS; ++g) {
        for (int32_t m = 0; m < INFO_WINDOW_MODES; ++m) {
            flags[g * INFO_WINDOW_MODES + m] = kInitial[g];
        }
    }
    // Group 4 is on in the outdoor modes (hiking, alpine ski, cycling).
    for (int32_t m = 2; m < INFO_WINDOW_MODES; ++m) {
        // Index m is the travel mode less 3, so m = 2 is mode 5. This sets flags 22, 23 and 24
        // over the 0 that the loop above gave group 4.
        flags[4 * INFO_WINDOW_MODES + m] = 1;
    }
}

CInfoWindowsWin* wm_Win7Get()
{
    static CInfoWindowsWin page;
    return &page;
}

// The pointer leads into the page object itself, so writing through it changes the setting. Group
// 2 in mode 5 is flag 2 x 5 + 5 - 3 = 12.
uint8_t* wm_Win7Flag(int32_t group, int32_t mode)
{
    constexpr int32_t kFirstMode = 3;
    if (group < 0 || group >= INFO_WINDOW_GROUPS || mode < kFirstMode || mode >= kFirstMode + INFO_WINDOW_MODES) {
        return nullptr;
    }
    return &wm_Win7Get()->flags[group * INFO_WINDOW_MODES + mode - kFirstMode];
}

void wm_Win7GetSetup(uint8_t* block) { std::memcpy(block, wm_Win7Get()->flags, INFO_WINDOWS_BLOCK_SIZE); }

// The bytes are taken as stored, and nothing is redrawn here, unlike in the apply functions of
// windows 6 and 8.
void wm_Win7ApplySetup(const uint8_t* block) { std::memcpy(wm_Win7Get()->flags, block, INFO_WINDOWS_BLOCK_SIZE); }

// ---- Window 8 ----

COtherSettingsWin* wm_Win8Get()
{
    static COtherSettingsWin page;
    return &page;
}

void wm_Win8GetSetup(uint8_t* block)
{
    const COtherSettingsWin& page = *wm_Win8Get();
    std::memset(block, 0, OTHER_SETTINGS_BLOCK_SIZE);
    writeAt<int16_t>(block, kGpsModeAt, page.gpsMode);
    block[kFlag0At] = page.flag0;
    block[kBatterySavingAt] = page.batterySaving;
    block[kLcdSwitchAt] = page.lcdSwitch;
    block[kBacklightSwitchAt] = page.backlightSwitch;
    writeAt<int32_t>(block, kBacklightTimeoutAt, page.backlightTimeout);
    writeAt<int32_t>(block, kLcdTimeoutAt, page.lcdTimeout);
}

void wm_Win8ApplySetup(const uint8_t* block)
{
    COtherSettingsWin& page = *wm_Win8Get();
    page.batterySaving = block[kBatterySavingAt];
    page.lcdSwitch = block[kLcdSwitchAt];
    page.backlightSwitch = block[kBacklightSwitchAt];
    page.backlightTimeout = readAt<int32_t>(block, kBacklightTimeoutAt);
    page.lcdTimeout = readAt<int32_t>(block, kLcdTimeoutAt);
    // Must follow the assignments, since the switches are shown from the object.
    wm_Win8Refresh();
}
