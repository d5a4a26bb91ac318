/*
 * Moves the user's setup between a fixed-layout binary file, this record, the setup windows and
 * the router. Load reads the blocks in file order and hands the window blocks to their owners;
 * Save collects them again into one image and replaces the file. ApplyToRouter compares new values
 * with the stored ones and sends them on when something relevant changed or the dirty flag is set.
 * Load has to come first, since Save, ApplyToRouter and CopyValues refuse to work until the loaded
 * flag is set.
 */
#include "road/userdata/CSetupInfo.h"

#include "platform/host.h"
#include "road/datamodel/DataUtilityTexts.h"
#include "road/gui/wm_windows.h"
#include "road/router/RouterLib.h"
#include "road/userdata/UserDataResults.h"
#include "road/userdata/UserFileWrite.h"
#include "road/userdata/userdata_neighbours.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

// The program-wide working copies, separate from the record's own members; TakeDisplayBlock copies
// the display one into the record.
SetupValues g_SetupValues;
SetupDisplay g_SetupDisplay;

namespace {

// km/h to m/s, as the router takes the class speeds.
constexpr float kMetresPerSecondF = 0.277778f;
// Slightly more than 1/3.6, which matters because the results are truncated: 90 km/h gives
// 25.00002 and so 25, where a factor a little too small would give 24.
constexpr double kMetresPerSecond = 0.277778;
// The router's table: classes 0-7 in 0-7 and again in 10-17, and entry 20.
constexpr int16_t kSecondClassTable = 10;
constexpr int16_t kEntry20 = 20;
constexpr int16_t kEntry20Speed = 8;
constexpr int16_t kCarFastest = 2;
constexpr int16_t kShortest = 1;

// The bytes [from, to) of the two value blocks are equal.
bool sameBytes(const SetupValues& a, const SetupValues& b, size_t from, size_t to)
{
    // The offsets are byte positions and the end is exclusive, so the field that starts at "to" is
    // not compared.
    return std::memcmp(a.bytes + from, b.bytes + from, to - from) == 0;
}

// Reads the block whole into the buffer; false when the file ends first.
bool readWhole(std::FILE* file, uint8_t* block, size_t size) { return std::fread(block, 1, size, file) == size; }

} // namespace

int16_t CSetupInfo::Load(const char* filePath, SetupValues* workingValues, SetupDisplay* workingDisplay)
{
    // An empty path changes nothing: an earlier path, the loaded flag and the values stay as they
    // are.
    if (filePath == nullptr || *filePath == '\0') {
        return USERDATA_SETUP_FAILED;
    }
    // Set before the file is opened, so that after a failed open of a missing file Save has a path
    // and may create it.
    path = filePath;
    loaded = 1;
    unreadable = false;
    std::FILE* file = std::fopen(host_Path(filePath).c_str(), "rb");
    if (file == nullptr) {
        // Separates a file that is not there, which Save may create, from one that is there but
        // did not open, which Save must leave alone.
        unreadable = !userfile_Missing(path);
        return USERDATA_SETUP_FAILED;
    }
    // A folder (an empty file name in charts.ini gives "./") is no setup.
    struct stat status{};
    // Opening a folder for reading can succeed, so the type is checked on the open file itself.
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        unreadable = true;
        return USERDATA_SETUP_FAILED;
    }
    // Without a working copy the block is read straight into the record, and the assignment
    // further down copies it onto itself.
    SetupValues* valuesRead = workingValues != nullptr ? workingValues : &values;
    SetupDisplay* displayRead = workingDisplay != nullptr ? workingDisplay : &display;
    // Short reads are not errors: what was not read keeps its bytes.
    (void)std::fread(valuesRead->bytes, 1, sizeof valuesRead->bytes, file);
    (void)std::fread(displayRead->bytes, 1, sizeof displayRead->bytes, file);
    values = *valuesRead;
    display = *displayRead;
    (void)std::fread(reserved, 1, sizeof reserved, file);

    uint8_t units[setupfile::UNITS_SIZE];
    uint8_t other[setupfile::OTHER_SETTINGS_SIZE];
    uint8_t windows[setupfile::INFO_WINDOWS_SIZE];
    uint8_t window44[4];
    uint8_t options[setupfile::DISPLAY_OPTIONS_SIZE];
    uint8_t mode[4];
    // Each block is tried only if the one before it was whole, because the file position is
    // meaningless after a short read. In a file of 130 bytes the units end at 120 and are applied;
    // the next block would need 136, so it and the later ones are skipped.
    const bool haveUnits = readWhole(file, units, sizeof units);
    const bool haveOther = haveUnits && readWhole(file, other, sizeof other);
    const bool haveWindows = haveOther && readWhole(file, windows, sizeof windows);
    const bool haveWindow44 = haveWindows && readWhole(file, window44, sizeof window44);
    const bool haveOptions = haveWindow44 && readWhole(file, options, sizeof options);
    const bool haveMode = haveOptions && readWhole(file, mode, sizeof mode);
    std::fclose(file);

    if (haveUnits) {
        wm_UnitsApplySetup(units);
    }
    if (haveOther) {
        wm_Win8ApplySetup(other);
    }
    if (haveWindows) {
        wm_Win7ApplySetup(windows);
    }
    if (haveWindow44) {
        wm_Win44ApplySetup(userbytes::Get32(window44));
    }
    if (haveOptions) {
        wm_SetSetupText(options);
    }
    if (haveMode) {
        wm_SetSetupMode(static_cast<int32_t>(userbytes::Get32(mode)));
    }
    return USERDATA_OK;
}

int16_t CSetupInfo::Save()
{
    if (path.empty() || !loaded) {
        return USERDATA_SETUP_FAILED;
    }
    if (unreadable) {
        std::printf("%s could not be read: not written\n", path.c_str());
        return USERDATA_SETUP_FAILED;
    }
    // Starts zeroed, so the display options stay zero when wm_GetSetupText returns null.
    uint8_t image[setupfile::SIZE] = {};
    std::memcpy(image + setupfile::VALUES, values.bytes, sizeof values.bytes);
    std::memcpy(image + setupfile::DISPLAY, display.bytes, sizeof display.bytes);
    std::memcpy(image + setupfile::RESERVED, reserved, sizeof reserved);
    // The windows write straight into their part of the image, so none may write more than its
    // block's size or it would overwrite the next block.
    wm_UnitsGetSetup(image + setupfile::UNITS);
    wm_Win8GetSetup(image + setupfile::OTHER_SETTINGS);
    wm_Win7GetSetup(image + setupfile::INFO_WINDOWS);
    uint32_t window44 = 0;
    wm_Win44GetSetup(&window44);
    userbytes::Put32(image + setupfile::WINDOW44, window44);
    if (const uint8_t* options = wm_GetSetupText()) {
        std::memcpy(image + setupfile::DISPLAY_OPTIONS, options, setupfile::DISPLAY_OPTIONS_SIZE);
    }
    userbytes::Put32(image + setupfile::TRAVEL_MODE, static_cast<uint32_t>(wm_GetSetupMode()));

    // A full or failing card is a failure, not a saved setup.
    if (!userfile_Replace(path, image, sizeof image)) {
        return USERDATA_SETUP_FAILED;
    }
    sync();
    return USERDATA_OK;
}

int16_t CSetupInfo::ApplyToRouter(int32_t routerHandle, const SetupValues& newValues)
{
    if (!loaded) {
        return 0;
    }
    if (IsDifferent(newValues) == 0) {
        // The safe speed is outside the ranges IsDifferent compares, so a change to it is stored
        // here without any call to the router.
        if (IsSafeSpeedDifferent(newValues) != 0) {
            values.SetSafeSpeed(newValues.SafeSpeed());
        }
        return 1;
    }
    // Cleared before sending and set again below if the router refuses.
    dirty = 0;
    values = newValues;
    wm_ApplySetupMode(routerHandle);
    int16_t result = 0;
    for (int i = 0; i < SetupValues::ROAD_CLASSES; ++i) {
        // The later cast drops the fraction: 50 km/h gives about 13.89 and is sent as 13.
        const float speed = static_cast<float>(values.RoadClassSpeed(i)) * kMetresPerSecondF;
        result = ROUTERLIB_SetRoadClassSpeed(routerHandle, static_cast<int16_t>(i),
                                             static_cast<int16_t>(static_cast<int32_t>(speed)));
    }
    // This entry's speed is a constant passed as it is, with no conversion from km/h.
    result = ROUTERLIB_SetRoadClassSpeed(routerHandle, kEntry20, kEntry20Speed);
    for (int i = 0; i < SetupValues::ROAD_CLASSES; ++i) {
        const double speed = static_cast<double>(values.RoadClassSpeed(i)) * kMetresPerSecond;
        // Class 3 goes to entry 13, for example. Each call overwrites the result, so the value
        // tested and returned below is the one for entry 17, the last sent.
        result = ROUTERLIB_SetRoadClassSpeed(routerHandle, static_cast<int16_t>(kSecondClassTable + i),
                                             static_cast<int16_t>(static_cast<int32_t>(speed)));
    }
    // A router that refused the values (no network loaded yet: the start-up
    // applies the setup before the network loads) has not got them: the
    // next apply, on the loaded network, sends everything again.
    if (result != 1) {
        dirty = 1;
    }
    return result;
}

void CSetupInfo::TakeDisplayBlock() { display = g_SetupDisplay; }

void CSetupInfo::SetDirty() { dirty = 1; }

int16_t CSetupInfo::CopyValues(SetupValues* out) const
{
    if (out == nullptr || !loaded) {
        return 0;
    }
    *out = values;
    return 1;
}

int16_t CSetupInfo::IsDifferent(const SetupValues& newValues) const
{
    // The route options and levels before the spare word, and the speeds.
    const bool same = sameBytes(values, newValues, SetupValues::CAR_ROUTE_OPTION, SetupValues::SPARE) &&
                      sameBytes(values, newValues, SetupValues::ROAD_CLASS_SPEED, SetupValues::SAFE_SPEED);
    // The dirty flag alone is enough. It starts at 1, so the first comparison reports a difference
    // even for equal values.
    return dirty != 0 || !same ? 1 : 0;
}

int16_t CSetupInfo::IsSafeSpeedDifferent(const SetupValues& newValues) const
{
    return values.SafeSpeed() != newValues.SafeSpeed() ? 1 : 0;
}

// Stores without touching the dirty flag. A following ApplyToRouter with the same values finds no
// difference and sends nothing, unless the flag is already set.
void CSetupInfo::SetValues(const SetupValues& newValues) { values = newValues; }

void CSetupInfo::SetRoadClassSpeeds(const int16_t* speeds)
{
    // The caller's array must hold at least ROAD_CLASSES speeds; there is no length to check.
    for (int i = 0; i < SetupValues::ROAD_CLASSES; ++i) {
        values.SetRoadClassSpeed(i, speeds[i]);
    }
}

int16_t CSetupInfo::GetSafeSpeed() const { return values.SafeSpeed(); }

int16_t CSetupInfo::GetRouteType() const
{
    if (wm_GetSetupMode() == TRAVEL_CAR) {
        return values.CarRouteOption() == 0 ? kCarFastest : kShortest;
    }
    return kShortest;
}

uint8_t CSetupInfo::GetPresentationIndex() const { return display.Presentation(); }
