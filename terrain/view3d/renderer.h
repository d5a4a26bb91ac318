// The frame renderer: textured terrain from the renderer's geometry
// buffer, then boat, route, signs, the position overlays and the compass,
// into the view's 240 x 320 frame.
#pragma once

#include "terrain/view3d/refiner.h"

#include <cstdint>

constexpr int32_t RENDERER_WIDTH = 240;
constexpr int32_t RENDERER_HEIGHT = 320;
constexpr uint16_t RENDERER_BACKGROUND = 0x061D;
constexpr int32_t RENDERER_FAILED = -20;

alignas(4) extern uint16_t gImgBuffer[RENDERER_WIDTH * RENDERER_HEIGHT];
extern uint16_t gImgBufferSVGA[800 * 600];
// The vertices of the last frame's terrain, for the frame-rate report.
extern int32_t gRendererFrameVertices;

// The build's (renderer_frame_*.cpp): the rasterizer over the build's frame
// (outdoors gImgBuffer; in the road program the view's own, 15000
// triangles, 40000 vertices and 130000 indices): 0 or RENDERER_FAILED. A
// frame's start: the background colour outdoors, the sky and ground
// backdrop in the road program; the depth cleared.
int32_t RendererInit();
void RendererClearFrame();
// The rasterizer's state for a frame: the buffer, the vertical field of
// view, the near plane, background, light and mode; the compass's model.
void RendererSetUp(uint16_t* frame, float fieldOfView);
void RendererPerFrameOps(int32_t fixPresent, int32_t bottomAreaHeight);
// The tile entry in slices of the rasterizer's triangle room.
void RendererDrawTile(const GeoTileEntry& tile);
void RendererShutDown();
// 400 x 300 doubled into 800 x 600.
void UpsampleFrame(const uint16_t* source, uint16_t* destination);
// Every second pixel of every second row of gImgBufferSVGA's columns 160 to
// 639 into rows of 400 pixels of gImgBuffer from column 80, as far as the
// frame holds them.
void DownsampleFrame();
