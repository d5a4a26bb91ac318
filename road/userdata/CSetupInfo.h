// The user's setup of the road program, kept in one binary setup file of
// 264 bytes: the route options and road-class speeds (SetupValues), the
// display settings (SetupDisplay), twelve reserved bytes, the blocks of the
// setup windows that own them (collected when the file is written, handed
// back when it is read, userdata_neighbours.h) and the travel mode. The
// first member of the user-data manager; used from the GUI thread only.
#pragma once

#include "road/userdata/SetupDisplay.h"
#include "road/userdata/SetupValues.h"

#include <cstdint>
#include <string>

// The setup file, block by block.
namespace setupfile {
constexpr size_t VALUES = 0;
constexpr size_t DISPLAY = VALUES + SetupValues::SIZE;
constexpr size_t RESERVED = DISPLAY + SetupDisplay::SIZE;
constexpr size_t RESERVED_SIZE = 12;
constexpr size_t UNITS = RESERVED + RESERVED_SIZE;
constexpr size_t UNITS_SIZE = 20;
constexpr size_t OTHER_SETTINGS = UNITS + UNITS_SIZE;
constexpr size_t OTHER_SETTINGS_SIZE = 16;
constexpr size_t INFO_WINDOWS = OTHER_SETTINGS + OTHER_SETTINGS_SIZE;
constexpr size_t INFO_WINDOWS_SIZE = 40;
constexpr size_t WINDOW44 = INFO_WINDOWS + INFO_WINDOWS_SIZE;
constexpr size_t DISPLAY_OPTIONS = WINDOW44 + 4;
constexpr size_t DISPLAY_OPTIONS_SIZE = 80;
constexpr size_t TRAVEL_MODE = DISPLAY_OPTIONS + DISPLAY_OPTIONS_SIZE;
constexpr size_t SIZE = TRAVEL_MODE + 4;
static_assert(DISPLAY == 64 && RESERVED == 88 && UNITS == 100 && OTHER_SETTINGS == 120 && INFO_WINDOWS == 136 &&
              WINDOW44 == 176 && DISPLAY_OPTIONS == 180 && TRAVEL_MODE == 260 && SIZE == 264);
} // namespace setupfile

class CSetupInfo {
public:
    // Values, display and reserved bytes zero but a safe speed of 80; the
    // next ApplyToRouter sends everything; not loaded, no path.
    CSetupInfo() { values.SetSafeSpeed(80); }
    virtual ~CSetupInfo() = default;

    // Reads the setup file into the working copies, then into the record,
    // and hands the window blocks and the travel mode to their owners: 1,
    // or USERDATA_SETUP_FAILED for an empty path or a file that cannot be
    // read (the path is kept and the record counts as loaded either way,
    // so that Save creates a missing file; one that exists but cannot be
    // read is never written over). A short file leaves the unread bytes
    // of the working copies as they were, and a window block it does not
    // hold whole is not handed over (the window keeps its values).
    int16_t Load(const char* filePath, SetupValues* workingValues, SetupDisplay* workingDisplay);
    // Replaces the whole file and syncs the card: 1, or
    // USERDATA_SETUP_FAILED when the record was never loaded, the file
    // could not be read at Load, or the write failed (the old file stays).
    int16_t Save();
    // Takes the new values and sends the route settings of the travel mode
    // (wm_ApplySetupMode) and the road-class speeds in m/s to the router: 0
    // when not loaded; 1 when nothing the router uses changed (a new safe
    // speed is only stored); else the last router call's result. Values the
    // router refused (a handle of no loaded network) are sent again, all of
    // them, at the next apply.
    int16_t ApplyToRouter(int32_t routerHandle, const SetupValues& newValues);
    // The record's display block becomes the working copy's.
    void TakeDisplayBlock();
    // 1 with the values copied out; 0 for a null out or a record never
    // loaded.
    int16_t CopyValues(SetupValues* out) const;
    // 1 when a value the router uses differs, or everything must be sent.
    int16_t IsDifferent(const SetupValues& newValues) const;
    int16_t IsSafeSpeedDifferent(const SetupValues& newValues) const;
    void SetValues(const SetupValues& newValues);
    // Eight speeds in km/h, road classes 0-7.
    void SetRoadClassSpeeds(const int16_t* speeds);
    int16_t GetSafeSpeed() const;
    // Car mode: 2 when carRouteOption is 0, else 1; every other mode 1.
    int16_t GetRouteType() const;

    const SetupValues& GetValues() const { return values; }
    const SetupDisplay& GetDisplay() const { return display; }
    // The display block's presentation byte: the position of the chosen
    // presentation in the program's list (0 the first).
    uint8_t GetPresentationIndex() const;
    // After a change of chart: the next ApplyToRouter sends everything to
    // the newly loaded road network.
    void SetDirty();
    uint8_t IsDirty() const { return dirty; }
    uint8_t IsLoaded() const { return loaded; }
    const std::string& GetPath() const { return path; }

    // The controller's sensor reference: the fix's latitude and longitude
    // and the sensor value stored with them (not part of the file).
    float m_sensorReferenceLatitude = 0.0f;
    float m_sensorReferenceLongitude = 0.0f;
    int32_t m_sensorReferenceValue = 0;

private:
    SetupValues values;
    SetupDisplay display;
    uint8_t reserved[setupfile::RESERVED_SIZE] = {};
    uint8_t dirty = 1;
    uint8_t loaded = 0;
    std::string path;
    bool unreadable = false;
};
