// The records the plotting layer shares with the chart-draw task and between
// its plotters: the plotting settings of a drawing, the layer draw state,
// line styles, icon choices and the rotation/size record.
//
// All plotting state is static data of the plotting modules, guarded by the
// plotting semaphore (25) that the draw task holds around every call.
#pragma once

#include "ui/graphics.h"

#include <cstdint>

constexpr int PL_GROUPS = 32;
constexpr int PL_LAYER_INDEXES = 64;

// Chart-details modes.
constexpr int32_t PL_DETAILS_STANDARD = 1;
constexpr int32_t PL_DETAILS_FULL = 2;

// Symbol sizes.
constexpr int32_t PL_SIZE_NORMAL = 1;
constexpr int32_t PL_SIZE_LARGE = 2;       // OldEyes: large symbols on the 1024 x 1024 area

constexpr int32_t PL_DARK_PALETTE = 2;
constexpr int32_t PL_CONTOURS_FROM_CHART = 1;

// The settings of one drawing, written by the draw task from its request.
struct PlotSettings {
    uint8_t depthUnit;          // the user's depth unit, 1-3
    uint8_t lineOption;         // depth-contour limit of the line plotter (255 none)
    uint8_t safetyDepth;        // in the user's unit
    GrRotContext* rotation;     // the chart area's; angle in radians
    PolyFillContext* polyFill;  // the area plotter's polygon filler
    int32_t lightSectors;       // 2 always, 3 only in the dark palette, else none
    int32_t symbolSize;         // PL_SIZE_
    int32_t presentation;       // 2 detailed point symbols, else one per kind
    int32_t palette;            // 2 dark
    int32_t chartDetails;       // 1 standard, 2 full, else custom
    int32_t groups[PL_GROUPS];  // custom groups, 0 off
    int32_t contourLineSet;     // 1 the chart's contour lines, 2 dynamic contours, else none
    int32_t photoOverlay;       // aerial-photo overlay mode
};

// What the draw task keeps between the layers of a map.
struct LayerDrawState {
    uint8_t lastType;           // geometry type of the last layer drawn
    int32_t publish;            // 1: show the picture drawn so far
    int32_t dredged;            // 1: an area layer held a dredged area
};

// One stroke: colour, line pattern (99 none), pen width, graphics mode.
struct LineStyle {
    uint16_t colour;
    uint8_t pattern;
    uint8_t width;
    uint8_t mode;
    uint8_t spare;
};
static_assert(sizeof(LineStyle) == 6);

constexpr uint8_t PL_NO_PATTERN = 99;
constexpr uint8_t PL_NO_ICON = 255;
constexpr int PL_LABEL_CHARS = 1024;

// A symbol and its label; the icon is drawn with its origin at the anchor
// minus the pivot.
struct IconChoice {
    uint8_t table;
    uint8_t index;              // PL_NO_ICON: none
    uint8_t zoomX;
    uint8_t zoomY;
    char text[PL_LABEL_CHARS];
    int32_t pivotX;
    int32_t pivotY;
};

// The rotation and symbol-size record of the chart area.
struct PlReOeData {
    GrRotContext* rotation;
    PolyFillContext* fill;
    uint32_t* fillMemory;
    int32_t normalWidth;
    int32_t normalHeight;
    int32_t largeWidth;
    int32_t largeHeight;
    int32_t size;
    int32_t updateRequest;
};
