// The styles of the map's themes as the map display engine reads them from
// its settings INI: one THEMESTYLE per theme, with a LAYERSTYLE and a
// LAYERSCALES per layer key. The engine owns them; a map entry may be null
// (a key looked up that no layer of the theme has).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The look of one layer key of a theme.
struct LAYERSTYLE {
    // "-FontSize": the two font size numbers of the layer's names.
    int32_t alFontSize[2] = {-1, -1};
    // "-Thickness": a pair per thickness band 1-4, line then casing width;
    // 0 until read.
    int16_t asThickness[8] = {};
    // "-Color": line, casing and fill colour, RGB565 or -1 (none).
    int32_t anColor[3] = {-1, -1, -1};
    // "-FontColor" (RGB565) and "-FontIndex" (-1: the theme's font).
    int32_t nFontColor = -1;
    int32_t nFontIndex = -1;
    // "-FillPattern": the low byte is the line pattern; 1 draws dashed.
    int16_t sFillPattern = -1;
};

// The scale ranges of one layer key, scale values (1 : N): layer range
// (upper, lower; drawn while lower < scale <= upper), name range and arrow
// range.
struct LAYERSCALES {
    int32_t alScales[6] = {};
};

struct THEMESTYLE {
    // "Visible": drawn, and names drawn.
    uint8_t bVisible = 1;
    uint8_t bShowNames = 0;
    // Layers whose layer range holds the current scale (CountVisibleLayers).
    uint8_t byVisibleLayers = 0;
    // "BitmapTableIndex": the bitmap table of the point symbols.
    uint8_t byBitmapTableIndex = 0;
    // "-FontColor" (RGB565) and "-FontIndex" of the theme's names.
    int32_t nFontColor = 1;
    int32_t nFontIndex = 2;
    // The widest name range over the layers' scale records.
    int32_t lNameScaleMax = -1;
    int32_t lNameScaleMin = -1;
    // By layer key: for points and areas the feature code, for lines the
    // road class (styles) and the sub-type (scales).
    std::map<int32_t, std::unique_ptr<LAYERSTYLE>> mapLayerStyles;
    std::map<int32_t, std::unique_ptr<LAYERSCALES>> mapLayerScales;
    // Symbol numbers indexed by feature code (SetThemeSymbols).
    std::vector<int32_t> vecSymbols;
};
