// A rasterizer started at a given size over a frame of the test's own, torn
// down after each test.
#pragma once

#include "terrain/tre/tre_lib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class TreFrame : public ::testing::Test {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 320;

    void Start(int width = kWidth, int height = kHeight, int triangles = 4000, int vertices = 5000,
               int indices = 12000)
    {
        ASSERT_EQ(Tre_LibInit(0, width, height, triangles, vertices, indices), 1);
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        Tre_BindFrameBuffer(pixels.data());
        Tre_SetBkgColor(0);
        Tre_ClearBuffer(3);
        // The render mode is no part of the state the start sets.
        Tre_SetRenderMode(0);
    }

    void SetUp() override { Start(); }
    void TearDown() override { Tre_LibShutDown(); }

    uint16_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(x + y * gFrameBuffer.width)]; }
    uint32_t Depth(int x, int y) const { return gZBuffer[x + y * gFrameBuffer.width]; }

    int Count(uint16_t color) const
    {
        int n = 0;
        for (uint16_t p : pixels) {
            n += p == color;
        }
        return n;
    }

    // Camera at the origin looking along -z.
    static void LookDownMinusZ(int near = 8)
    {
        const TreVertex origin = {0, 0, 0};
        Tre_SetCameraPosition(&origin);
        Tre_SetCameraRotation(0, 0);
        Tre_SetCameraNearPlane(near);
    }

    std::vector<uint16_t> pixels;
};
