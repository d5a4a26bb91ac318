// Height colour maps of the 3D view: the map read from the height-map file
// (with a built-in 256-colour map when the file is missing) for the height
// colour and top-down modes, and the depth contour map built from the
// user's safety depth. A map is only rebuilt when the mode or its inputs
// change.
#pragma once

#include <array>
#include <cstdint>

// Last texture mode: the map in force.
constexpr int32_t I3D_HMAP_NONE = 0;
constexpr int32_t I3D_HMAP_HEIGHT = 1;
constexpr int32_t I3D_HMAP_CONTOUR = 2;
constexpr int32_t I3D_HMAP_TOPDOWN = 3;

constexpr int32_t I3D_STATIC_COLOURS = 256;
constexpr int32_t I3D_CONTOUR_COLOURS = 7;

extern int32_t gI3DLastTextureMode;
extern const int32_t staticNumColors;
extern const std::array<float, I3D_STATIC_COLOURS + 1> staticHmapIntervals;
extern const std::array<uint8_t, I3D_STATIC_COLOURS * 3> staticHmapRGB;

// The contour map's remembered inputs (safety in metres).
struct ContourHmapInputs {
    int32_t safety;
    int32_t displayMode;
    int32_t depthUnit;
};
extern ContourHmapInputs gContourHmapInputs;

// 0 or -15.
int32_t I3D_LoadHeightMap(const char* path);
// Installs the map and resets tiles and textures: 0 or -1.
int32_t I3D_SetHeightMap(int32_t count, const float* bounds, const uint8_t* colours);
// The height-map file of the settings (DAMDATAPATH/DYNAMICMAPFILE), else
// the built-in map: 0 or -1.
int32_t I3D_LoadSimpleHmap();
int32_t I3D_LoadSimpleHmapForTopDown();
// The contour map of the front end's settings (outdoors), or of the given
// safety depth (in the depth unit), display mode and depth unit.
void BuildContourHmap();
void BuildContourHmapFrom(int32_t depthUnit, int32_t safetyDepth, int32_t displayMode);
// A safety depth in the depth unit (1 metres, 2 feet, 3 fathoms) in metres.
int32_t I3D_SafetyInMetres(int32_t depthUnit, int32_t safety);
// The RGB bytes of an RGB565 word.
void I3D_PaletteToRGB(uint16_t colour, uint8_t* rgb);
