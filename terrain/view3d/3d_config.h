// The 3D view's settings file, conf3D.txt: lines of a key and a value read
// into a fixed table of 30 settings with their defaults, range checks that
// put a replacement in place of a value out of range, and the rules that
// make some keys required. Warnings collect in the caller's buffer.
#pragma once

#include <cstddef>
#include <cstdint>

enum Config3DKey : int32_t {
    CONF3D_DAMDATAPATH = 0,
    CONF3D_TEXTUREDATAPATH,
    CONF3D_TEXTUREINFOLDERS,
    CONF3D_TEXTURELEVELS,
    CONF3D_RES1,
    CONF3D_RES2,
    CONF3D_RES3,
    CONF3D_RES4,
    CONF3D_DYNAMICMAP,
    CONF3D_DYNAMICMAPFILE,
    CONF3D_VERTICALEXG,
    CONF3D_RANGE,
    CONF3D_ANNOTRANGE,
    CONF3D_TILESIZE,
    CONF3D_RES1_SIZE,
    CONF3D_RES2_SIZE,
    CONF3D_RES3_SIZE,
    CONF3D_RES4_SIZE,
    CONF3D_RES1_METERS_PER_PIXEL,
    CONF3D_RES2_METERS_PER_PIXEL,
    CONF3D_RES3_METERS_PER_PIXEL,
    CONF3D_RES4_METERS_PER_PIXEL,
    CONF3D_USE_TPG,
    CONF3D_MIN_SPEED,
    CONF3D_MIN_STEP,
    CONF3D_MIN_ZOOMSPEED,
    CONF3D_MIN_SPEED_HEIGHT,
    CONF3D_2X_SPEED_HEIGHT,
    CONF3D_MAX_HEIGHT,
    CONF3D_MIN_HEIGHT,
    CONF3D_KEYS
};

// Value types; 3 reads as an integer too.
constexpr int32_t CONF3D_STRING = 0;
constexpr int32_t CONF3D_FLOAT = 1;
constexpr int32_t CONF3D_INT = 2;

// Flags.
constexpr int32_t CONF3D_REQUIRED = 1;
constexpr int32_t CONF3D_SEEN = 2;

constexpr size_t CONF3D_NAME_SIZE = 32;
constexpr size_t CONF3D_STRING_SIZE = 128;  // 127 characters and the zero
// The error and warning buffers the caller hands over.
constexpr size_t CONF3D_TEXT_SIZE = 512;
// The longest line read at once; the rest of a longer line reads as the next.
constexpr int CONF3D_LINE_LENGTH = 2047;

constexpr int32_t CONF3D_FAILED = -17;

struct ConfigEntry3D {
    char name[CONF3D_NAME_SIZE];
    int32_t type;
    int32_t flags;
    char stringValue[CONF3D_STRING_SIZE];
    float floatValue;
    int32_t intValue;
};

extern ConfigEntry3D gConfigData[CONF3D_KEYS];
extern const int32_t gConfigDataSize;

// Reads the file into gConfigData, which first takes its defaults again.
// Both texts are CONF3D_TEXT_SIZE bytes: the error text gets the failure's
// message (or "Config file not present '...'" when the file cannot be
// opened, which still returns 0); warnings are appended to the warning text
// as far as they fit. Returns 0 or CONF3D_FAILED.
int32_t ReadConfigFile(const char* path, char* errorText, char* warningText);
