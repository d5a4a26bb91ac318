// The frame renderer: textured terrain from the renderer's geometry
// buffer, then boat, route, signs, the position overlays and the compass,
// into the view's 240 x 320 frame.
#pragma once

#include <cstdint>

constexpr int32_t RENDERER_WIDTH = 240;
constexpr int32_t RENDERER_HEIGHT = 320;
constexpr uint16_t RENDERER_BACKGROUND = 0x061D;
constexpr int32_t RENDERER_FAILED = -20;

alignas(4) extern uint16_t gImgBuffer[RENDERER_WIDTH * RENDERER_HEIGHT];
extern uint16_t gImgBufferSVGA[800 * 600];
// The vertices of the last frame's terrain, for the frame-rate report.
extern int32_t gRendererFrameVertices;

// 0 or RENDERER_FAILED.
int32_t RendererInit();
void RendererPerFrameOps(int32_t fixPresent, int32_t bottomAreaHeight);
void RendererShutDown();
// 400 x 300 doubled into 800 x 600.
void UpsampleFrame(const uint16_t* source, uint16_t* destination);
// Every second pixel of every second row of gImgBufferSVGA's columns 160 to
// 639 into rows of 400 pixels of gImgBuffer from column 80, as far as the
// frame holds them.
void DownsampleFrame();
