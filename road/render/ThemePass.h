// The state of one map drawing pass that its theme drawing works on: the
// context and what the pass saved of it, the pass's label baselines, and the
// lists of the theme under way. Only the engine's drawing uses it.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/mapreader/CBitArray.h"
#include "road/router/RouterTypes.h"
#include "ui/graphics.h"

#include <cstdint>
#include <vector>

// What a pass saves of its context on entry and gives back on leaving.
struct SavedContext {
    uint8_t mode = 0;
    uint16_t colour = 0;
    int32_t pixelSize = 1;
    int32_t transparency = 0;
    int32_t penX = 0;
    int32_t penRow = 0;
    uint8_t bitmapType = 0;
    uint8_t bitmapIndex = 0;
    const uint8_t* bitmap = nullptr;
    uint8_t bitmapDirection = 0;
    uint8_t bitmapZoomX = 1;
    uint8_t bitmapZoomY = 1;
    uint16_t transparentColor = 0;

    void Save(const GrContext& gc);
    // The bitmap state, pen, transparency and drawing mode back.
    void RestoreDrawing(GrContext& gc) const;
    // All of it back, colour and pixel size too.
    void RestoreAll(GrContext& gc) const;
};

struct ThemePass {
    GrContext* gc = nullptr;
    SavedContext saved;
    // The pass stops at a checkpoint of a theme past this index.
    size_t refreshIndex = 0;
    // The theme under way and its thickness index (1, 3, 5 or 7).
    size_t theme = 0;
    int32_t thickness = 1;

    // For the whole pass: the baselines of the labels printed.
    std::vector<POINT> labelStarts;
    std::vector<POINT> labelEnds;

    // For the theme under way: its cells and layer codes, the objects pass 1
    // stored (layer by layer, the counts giving each layer's slice) and the
    // texts printed.
    std::vector<int32_t> cells;
    std::vector<int32_t> layers;
    std::vector<int32_t> ids;
    std::vector<const uint8_t*> shapes;
    std::vector<int16_t> clips;
    std::vector<int32_t> counts;
    std::vector<MYSTRING> labelNames;
    // The areas of an area theme drawn already, by object id.
    CBitArray drawnAreas;
    int32_t objectCount = 0;

    // One cell's objects of one layer.
    std::vector<int32_t> cellIds;
    std::vector<const uint8_t*> cellShapes;

    // Empties the theme's lists.
    void StartTheme(size_t index, int32_t thicknessIndex);
};

// A checkpoint of the pass: true to go on; false once the drawing flag is
// cleared while a theme past the refresh theme is drawn, the context then
// given back all it was saved with and g_nResumeTheme naming that theme.
bool PassGoesOn(ThemePass& pass);
