// conf3D.txt: one key and its value a line, read into gConfigData.
#include "terrain/view3d/3d_config.h"

#include "platform/host.h"
#include "terrain/view3d/view3d_edition.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string.h>

// Holds the 3D view's settings table and fills it from a text file. Each read restores the
// defaults, then takes the file line by line: the key is looked up, its value parsed by type and
// stored, and the key's checks run, which may replace the value or make other keys required. A
// last pass looks for required keys that got no value. Flags in the table carry this state between
// lines, so the order of lines can matter.
ConfigEntry3D gConfigData[CONF3D_KEYS];
const int32_t gConfigDataSize = CONF3D_KEYS;

namespace {

// One row of defaults. SetDefaults copies rows by index, so kDefaults must stay in the order of
// Config3DKey.
struct Default {
    const char* name;
    int32_t type;
    const char* text;
    float real;
    int32_t integer;
};

// DAMDATAPATH, TEXTUREDATAPATH, RANGE, MAX_HEIGHT and MIN_HEIGHT take the
// edition's defaults.
const Default kDefaults[CONF3D_KEYS] = {
    {"DAMDATAPATH", CONF3D_STRING, "", 0, 0},
    {"TEXTUREDATAPATH", CONF3D_STRING, "", 0, 0},
    {"TEXTUREINFOLDERS", CONF3D_INT, "", 0, 0},
    {"TEXTURELEVELS", CONF3D_INT, "", 0, 4},
    {"RES1", CONF3D_STRING, "", 0, 0},
    {"RES2", CONF3D_STRING, "", 0, 0},
    {"RES3", CONF3D_STRING, "", 0, 0},
    {"RES4", CONF3D_STRING, "", 0, 0},
    {"DYNAMICMAP", CONF3D_INT, "", 0, 1},
    {"DYNAMICMAPFILE", CONF3D_STRING, "hmap.raw", 0, 0},
    {"VERTICALEXG", CONF3D_FLOAT, "", 1.5f, 0},
    {"RANGE", CONF3D_FLOAT, "", 0, 0},
    {"ANNOTRANGE", CONF3D_FLOAT, "", 0.8f, 0},
    {"TILESIZE", CONF3D_INT, "", 0, 512},
    {"RES1_SIZE", CONF3D_INT, "", 0, 256},
    {"RES2_SIZE", CONF3D_INT, "", 0, 512},
    {"RES3_SIZE", CONF3D_INT, "", 0, 1024},
    {"RES4_SIZE", CONF3D_INT, "", 0, 2048},
    {"RES1_METERS_PER_PIXEL", CONF3D_INT, "", 0, 16},
    {"RES2_METERS_PER_PIXEL", CONF3D_INT, "", 0, 8},
    {"RES3_METERS_PER_PIXEL", CONF3D_INT, "", 0, 4},
    {"RES4_METERS_PER_PIXEL", CONF3D_INT, "", 0, 2},
    {"USE_TPG", CONF3D_INT, "", 0, 1},
    {"MIN_SPEED", CONF3D_FLOAT, "", 140.0f, 0},
    {"MIN_STEP", CONF3D_FLOAT, "", 100.0f, 0},
    {"MIN_ZOOMSPEED", CONF3D_FLOAT, "", 220.0f, 0},
    {"MIN_SPEED_HEIGHT", CONF3D_FLOAT, "", 80.0f, 0},
    {"2X_SPEED_HEIGHT", CONF3D_FLOAT, "", 400.0f, 0},
    {"MAX_HEIGHT", CONF3D_FLOAT, "", 0, 0},
    {"MIN_HEIGHT", CONF3D_FLOAT, "", 0, 0},
};

// A float setting out of its range (the bounds are accepted) takes the
// replacement, with the warning.
struct RangeCheck {
    // Position in gConfigData; CheckKey compares it with the key of the current line.
    int32_t key;
    float low;
    float high;
    float replacement;
    const char* warning;
};

const RangeCheck kRanges[] = {
    {CONF3D_RANGE, 2.0f, 6.0f, 5.0f,
     "Config line %d - RANGE must be more than 2.0 and less than 6.0, resetting to default (5.0)\n"},
    {CONF3D_ANNOTRANGE, 0.2f, 1.5f, 0.8f,
     "Config line %d - ANNOTRANGE must be more than 0.2 and less than 1.5, resetting to default (0.8)\n"},
    {CONF3D_MIN_SPEED, 1.0f, 1000.0f, 140.0f,
     "Config line %d - MIN_SPEED must be more than 1.0 and less than 1000.0, resetting to default (140.0)\n"},
    {CONF3D_MIN_STEP, 1.0f, 120.0f, 100.0f,
     "Config line %d - MIN_STEP must be more than 1.0 and less than 120.0, resetting to default (100.0)\n"},
    {CONF3D_MIN_ZOOMSPEED, 1.0f, 1000.0f, 220.0f,
     "Config line %d - MIN_ZOOMSPEED must be more than 1.0 and less than 1000.0, resetting to default (220.0)\n"},
    {CONF3D_MIN_SPEED_HEIGHT, 1.0f, 500.0f, 80.0f,
     "Config line %d - MIN_SPEED_HEIGHT must be more than 1.0 and less than 500.0, resetting to default (80.0)\n"},
    {CONF3D_2X_SPEED_HEIGHT, 1.0f, 15000.0f, 400.0f,
     "Config line %d - 2X_SPEED_HEIGHT must be more than 1.0 and less than 15000.0, resetting to default (400.0)\n"},
    {CONF3D_MAX_HEIGHT, 1000.0f, 16000.0f, 3000.0f,
     "Config line %d - MAX_HEIGHT must be more than 1000.0 and less than 16000.0, resetting to default (3000.0)\n"},
    {CONF3D_MIN_HEIGHT, 80.0f, 200.0f, 120.0f,
     "Config line %d - MIN_HEIGHT must be more than 80.0 and less than 200.0, resetting to default (120.0)\n"},
};

void SetDefaults()
{
    // Also clears the flags, so required and seen marks from an earlier read do not carry over.
    std::memset(gConfigData, 0, sizeof gConfigData);
    for (int32_t i = 0; i < CONF3D_KEYS; ++i) {
        ConfigEntry3D& entry = gConfigData[i];
        std::snprintf(entry.name, sizeof entry.name, "%s", kDefaults[i].name);
        entry.type = kDefaults[i].type;
        std::snprintf(entry.stringValue, sizeof entry.stringValue, "%s", kDefaults[i].text);
        entry.floatValue = kDefaults[i].real;
        entry.intValue = kDefaults[i].integer;
    }
    // These five rows hold only placeholders in kDefaults, so the edition's values must be written
    // after the loop.
    std::snprintf(gConfigData[CONF3D_DAMDATAPATH].stringValue, sizeof gConfigData[CONF3D_DAMDATAPATH].stringValue,
                  "%s", gView3DEdition.damDataPathDefault);
    std::snprintf(gConfigData[CONF3D_TEXTUREDATAPATH].stringValue,
                  sizeof gConfigData[CONF3D_TEXTUREDATAPATH].stringValue, "%s", gView3DEdition.textureDataPathDefault);
    gConfigData[CONF3D_RANGE].floatValue = gView3DEdition.rangeDefault;
    gConfigData[CONF3D_MAX_HEIGHT].floatValue = gView3DEdition.maxHeightDefault;
    gConfigData[CONF3D_MIN_HEIGHT].floatValue = gView3DEdition.minHeightDefault;
}

// Runs SetDefaults during static initialization, so the table has defaults even if no file is ever
// read.
[[maybe_unused]] const bool gDefaultsSet = (SetDefaults(), true);

// Appends what fits of the formatted text to a CONF3D_TEXT_SIZE buffer.
void Append(char* text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(char* text, const char* format, ...)
{
    // The text must already be terminated or hold CONF3D_TEXT_SIZE bytes; the search stops at the
    // last byte. A full buffer leaves room for the zero alone, so further warnings are dropped.
    const size_t used = strnlen(text, CONF3D_TEXT_SIZE - 1);
    text[used] = '\0';
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + used, CONF3D_TEXT_SIZE - used, format, args);
    va_end(args);
}

// A warning of the key just appended, its line feed dropped where the
// edition's warnings of that key end without one.
void EndWarning(int32_t key, char* warningText)
{
    // One bit per key, bit 0 being CONF3D_DAMDATAPATH.
    if (((gView3DEdition.warningsWithoutLineFeed >> key) & 1u) == 0) {
        return;
    }
    const size_t used = strnlen(warningText, CONF3D_TEXT_SIZE - 1);
    if (used > 0 && warningText[used - 1] == '\n') {
        warningText[used - 1] = '\0';
    }
}

bool Required(int32_t key) { return (gConfigData[key].flags & CONF3D_REQUIRED) != 0; }

// The value of a float setting: a finite decimal number, else nothing.
bool ParseFloat(const char* token, float* value)
{
    char* end = nullptr;
    const float parsed = std::strtof(token, &end);
    // Only a token with no leading number fails: "12abc" reads as 12. On failure the caller's
    // value is left untouched.
    if (end == token || !std::isfinite(parsed)) {
        return false;
    }
    *value = parsed;
    return true;
}

// The value of an integer setting, held to the 32-bit range.
bool ParseInt(const char* token, int32_t* value)
{
    char* end = nullptr;
    errno = 0;
    // Parsed wider than the target so that large input can be held at the limit: 5000000000
    // becomes INT32_MAX.
    const long long parsed = std::strtoll(token, &end, 10);
    if (end == token) {
        return false;
    }
    *value = parsed > INT32_MAX ? INT32_MAX : parsed < INT32_MIN ? INT32_MIN : static_cast<int32_t>(parsed);
    return true;
}

// The checks of a key after a line that names it; false on a failure.
bool CheckKey(int32_t key, int line, char* errorText, char* warningText)
{
    ConfigEntry3D* data = gConfigData;
    if (key == CONF3D_TEXTURELEVELS) {
        const int32_t levels = data[key].intValue;
        // Both 1 and 4 are accepted.
        if (levels < 1 || levels > 4) {
            std::snprintf(errorText, CONF3D_TEXT_SIZE,
                          "Config line %d - TEXTURELEVELS must be more than 1 and less than 4\n", line);
            return false;
        }
        // The first levels keys from RES1 on become required, but RES4 never does: 2 requires RES1
        // and RES2, while 3 and 4 both require RES1 to RES3.
        for (int32_t i = 0; i < levels && i < 3; ++i) {
            data[CONF3D_RES1 + i].flags |= CONF3D_REQUIRED;
        }
        return true;
    }
    if (key == CONF3D_DYNAMICMAP) {
        // Reached only when a line names DYNAMICMAP; the default of 1 alone does not make the file
        // name required.
        if (data[key].intValue == 1) {
            data[CONF3D_DYNAMICMAPFILE].flags |= CONF3D_REQUIRED;
        }
        return true;
    }
    for (const RangeCheck& range : kRanges) {
        if (range.key != key) {
            continue;
        }
        float& value = data[key].floatValue;
        if (value < range.low || value > range.high) {
            value = range.replacement;
            Append(warningText, range.warning, line);
            // Must directly follow Append, since it trims the end of the whole warning text.
            EndWarning(key, warningText);
        } else if (key == CONF3D_2X_SPEED_HEIGHT && value < data[CONF3D_MIN_SPEED_HEIGHT].floatValue + 10.0f) {
            value = 2.0f * data[CONF3D_MIN_SPEED_HEIGHT].floatValue;
            Append(warningText, "Config line %d - 2X_SPEED_HEIGHT must be more than (MIN_SPEED_HEIGHT+10), setting %.2f\n",
                   line, static_cast<double>(value));
            EndWarning(key, warningText);
        }
    }
    return true;
}

// One line naming a known key; false on a failure.
bool ReadValue(int32_t key, const char* value, int line, char* errorText, char* warningText)
{
    ConfigEntry3D& entry = gConfigData[key];
    if (value == nullptr) {
        // Depends on the lines before: RES1, for example, is required only once TEXTURELEVELS has
        // been read.
        if (Required(key)) {
            std::snprintf(errorText, CONF3D_TEXT_SIZE, "Config line %d - Missing value of %s - missing value\n", line,
                          entry.name);
            return false;
        }
        Append(warningText, "Config line  %d - Missing value of %s - missing value\n", line, entry.name);
        // The key is not marked seen, so a later line can still supply the value. The checks run
        // on the value in place: a bare TEXTURELEVELS line uses the default 4 and so makes RES1 to
        // RES3 required.
        return CheckKey(key, line, errorText, warningText);
    }
    if (entry.type == CONF3D_STRING) {
        if (std::strlen(value) >= CONF3D_STRING_SIZE) {
            if (Required(key)) {
                std::snprintf(errorText, CONF3D_TEXT_SIZE, "Config line %d - Too long string value for %s\n", line,
                              entry.name);
                return false;
            }
            // An optional string is still stored, cut to its first 127 characters.
            Append(warningText, "Config line %d - Too long string value for %s\n", line, entry.name);
        }
        std::snprintf(entry.stringValue, sizeof entry.stringValue, "%.127s", value);
    } else if (entry.type == CONF3D_FLOAT) {
        if (!ParseFloat(value, &entry.floatValue)) {
            if (Required(key)) {
                std::snprintf(errorText, CONF3D_TEXT_SIZE, "Config line %d - Float value exepected for %s\n", line,
                              entry.name);
                return false;
            }
            // The entry keeps its default, yet is marked seen below, so a later line for the same
            // key is ignored as a repeat.
            Append(warningText, "Config line %d - Float value exepected for %s\n", line, entry.name);
        }
    } else if (!ParseInt(value, &entry.intValue)) {
        if (Required(key)) {
            std::snprintf(errorText, CONF3D_TEXT_SIZE, "Config line %d - Int value exepected for %s\n", line,
                          entry.name);
            return false;
        }
        Append(warningText, "Config line %d - Int value exepected for %s\n", line, entry.name);
    }
    entry.flags |= CONF3D_SEEN;
    // Runs after the value is stored, because the checks read it from the table and may overwrite
    // it.
    return CheckKey(key, line, errorText, warningText);
}

int32_t KeyIndex(const char* name)
{
    // The match is exact, including case.
    for (int32_t i = 0; i < gConfigDataSize; ++i) {
        if (std::strcmp(gConfigData[i].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

int32_t ReadConfigFile(const char* path, char* errorText, char* warningText)
{
    // Done before opening, so a file that cannot be opened leaves the defaults in force.
    SetDefaults();
    std::FILE* file = std::fopen(host_Path(path).c_str(), "r");
    if (file == nullptr) {
        std::snprintf(errorText, CONF3D_TEXT_SIZE, "Config file not present '%s'", path);
        return 0;
    }
    char line[CONF3D_LINE_LENGTH + 1];
    int number = 0;
    bool ok = true;
    // Testing ok first stops the reading at the first failure, so its error text stays.
    while (ok && std::fgets(line, sizeof line, file) != nullptr) {
        ++number;
        const size_t length = std::strlen(line);
        // The line feed may be absent on the last line or in a piece of an overlong one.
        if (length > 0 && line[length - 1] == '\n') {
            line[length - 1] = '\0';
        }
        char* rest = nullptr;
        const char* name = strtok_r(line, " \t", &rest);
        // A line of only spaces and tabs has no token.
        if (name == nullptr) {
            continue;
        }
        const int32_t key = KeyIndex(name);
        if (key < 0) {
            continue;
        }
        if ((gConfigData[key].flags & CONF3D_SEEN) != 0) {
            Append(warningText, "Config line %d - Ignoring repeat entry of %s\n", number, name);
            continue;
        }
        // Passes only the next token, or null if there is none; anything after it on the line is
        // ignored, so a value cannot contain spaces.
        ok = ReadValue(key, strtok_r(nullptr, " \t", &rest), number, errorText, warningText);
    }
    std::fclose(file);
    if (!ok) {
        return CONF3D_FAILED;
    }
    for (int32_t i = 0; i < gConfigDataSize; ++i) {
        // Matches keys that are required but not seen. It waits until the end because a key may
        // become required after its own place in the file. A default does not count: DYNAMICMAP 1
        // without a DYNAMICMAPFILE line fails even though that entry holds "hmap.raw".
        if ((gConfigData[i].flags & (CONF3D_REQUIRED | CONF3D_SEEN)) == CONF3D_REQUIRED) {
            std::snprintf(errorText, CONF3D_TEXT_SIZE, "Config error - missing a config value for %s\n",
                          gConfigData[i].name);
            return CONF3D_FAILED;
        }
    }
    return 0;
}
