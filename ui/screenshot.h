// Screenshots: any surface, or a frame-buffer file, written as a PNG.
#pragma once

#include "ui/graphics.h"

#include <cstdint>
#include <string>
#include <vector>

// RGB565 pixels of width x height, rows from the top.
struct Rgb565Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;
};

// The pixels of a surface (its buffer rows, top first).
Rgb565Image scr_SurfaceImage(const GrContext* ctx);

// Writes an image as an 8-bit RGB PNG; false with a reason in error.
bool scr_WritePng(const Rgb565Image& image, const std::string& path, std::string* error = nullptr);
bool scr_WriteSurfacePng(const GrContext* ctx, const std::string& path, std::string* error = nullptr);

// Writes a frame-buffer file (width x height RGB565, rows from the top) as a PNG.
bool scr_WriteFrameBufferPng(const std::string& frameBuffer, int32_t width, int32_t height, const std::string& path,
                             std::string* error = nullptr);

// Reads a PNG back into RGB565 (colours reduced to 5-6-5 bits).
bool scr_ReadPng(const std::string& path, Rgb565Image* image, std::string* error = nullptr);
