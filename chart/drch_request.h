// The draw request DrwData, held as the byte image it travels in on the
// DRAWCH queue (the type word, then the edition's body), with accessors for
// its fields: doubles sit at offsets that are not 8-aligned, and the
// rotation context is the device's 104-byte record, carried field by field
// with its pointer as 4 bytes the task does not use. The fields up to the
// chart-detail switch words lie alike in every edition; where the later
// ones lie is the edition's request layout (drch_RequestLayout): the
// outdoor request is 400 bytes with its contour word (drch_layout.cpp),
// the marine edition's, without it, 4 bytes shorter.
#pragma once

#include "chart/plot/pl_plot.h"
#include "platform/nv.h"
#include "ui/graphics.h"

#include <cstdint>

// Room for the longest edition's request.
constexpr int32_t DRCH_REQUEST_ROOM = 400;
constexpr int32_t DRCH_ROTATION_INFO_BYTES = 72;
constexpr int32_t DRCH_ROTATION_CONTEXT_BYTES = 104;
// The 32 chart-detail switch words, in every edition.
constexpr int32_t DRCH_GROUPS_OFFSET = 236;

struct DrwData {
    uint8_t bytes[DRCH_REQUEST_ROOM];
};

// Where an edition's request holds the fields after the switch words:
// offsets from the message type, DRCH_NO_FIELD for a field it lacks.
constexpr int32_t DRCH_NO_FIELD = -1;
struct DrchRequestLayout {
    int32_t bytes;              // the request with its type word
    int32_t contourLineSet;
    int32_t maxRotationRange;   // double
    int32_t photoOverlay;
    int32_t date;
    int32_t time;
    int32_t timeOffset;
};
extern const DrchRequestLayout drch_RequestLayout;

// Bytes of the request with its type word in this edition.
int32_t drch_RequestBytes();

// Integer fields: bytes are read and written as unsigned bytes, words as
// little-endian int32. A field the edition's request lacks reads 0 and is
// not written.
enum class DrchField {
    Type,             // word 0, always 1
    DepthUnit,        // byte: the front end's depth unit
    LineOption,       // byte: the depth-contour setting
    SafetyDepth,      // byte: the safety-contour setting
    Palette,          // byte: 2 dark
    Presentation,     // byte
    LightSectors,     // word
    FrontEndWord1,    // word, carried
    FrontEndWord2,    // word, carried
    SymbolSize,       // word: 2 large
    ChartDetails,     // byte: 1 family 0 only, 3 custom groups
    ContourLineSet,   // word: 2 terrain contours (none in the marine edition)
    PhotoOverlay,     // word: 1 none, 2 while the first redraw is not done, 3 after it
    Date,             // word: DDMMYY
    Time,             // word: HHMMSS
    TimeOffset,       // word: local time offset
};

char drch_RequestCommand(const DrwData* request);
void drch_SetRequestCommand(DrwData* request, char command);
// The request's number in bytes 5-7 (24 bits), which every reply carries.
uint32_t drch_RequestNumber(const DrwData* request);
void drch_SetRequestNumber(DrwData* request, uint32_t number);
int32_t drch_RequestField(const DrwData* request, DrchField field);
void drch_SetRequestField(DrwData* request, DrchField field, int32_t value);
double drch_RequestRange(const DrwData* request);
void drch_SetRequestRange(DrwData* request, double range);
double drch_RequestMaxRotationRange(const DrwData* request);
void drch_SetRequestMaxRotationRange(DrwData* request, double range);
NvMeterPos drch_RequestReference(const DrwData* request);
void drch_SetRequestReference(DrwData* request, NvMeterPos point);
int32_t drch_RequestGroup(const DrwData* request, int index);
void drch_SetRequestGroup(DrwData* request, int index, int32_t value);
// The front end's 72-byte rotation record, carried as it is.
void drch_SetRequestRotationInfo(DrwData* request, const uint8_t info[DRCH_ROTATION_INFO_BYTES]);
// The rotation context: every field but the area-source pointer, which the
// reader keeps as it is.
void drch_RequestRotation(const DrwData* request, GrRotContext* rotation);
void drch_SetRequestRotation(DrwData* request, const GrRotContext* rotation);

// The plotting settings of the request (rotation and fill pointers as given).
void drch_SettingsOfRequest(const DrwData* request, GrRotContext* rotation, PolyFillContext* fill,
                            PlotSettings* settings);
// Whether the display-related settings of the request equal the stored
// ones (the groups only in chart-details mode 3).
bool drch_SameSettings(const DrwData* request, const PlotSettings* settings);
