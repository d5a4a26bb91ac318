// Library start and shutdown, frame buffer, state, textures and clearing.
#include "tre_fixture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

using TreState = TreFrame;

TEST_F(TreState, StartsWithTheDefaults)
{
    EXPECT_EQ(gFrameBuffer.width, 240);
    EXPECT_EQ(gFrameBuffer.height, 320);
    EXPECT_EQ(gTreMaxFBufferWidth, 240);
    EXPECT_EQ(gTreMaxFBufferHeight, 320);
    // An empty range is stored inverted: minRow at the height and maxRow at -1, and likewise leftX
    // at the width and rightX at -1 in each row. A minimum and maximum update with the first pixel
    // then sets both ends.
    EXPECT_EQ(gFrameBuffer.minRow, 320);
    EXPECT_EQ(gFrameBuffer.maxRow, -1);
    for (int y = 0; y < 320; ++y) {
        ASSERT_EQ(gFrameBuffer.leftX[y], 240);
        ASSERT_EQ(gFrameBuffer.rightX[y], -1);
    }
    EXPECT_EQ(Tre_GetColor(), 0xFFFF);
    EXPECT_EQ(gTreLibState.renderMode, 0);
    EXPECT_EQ(Tre_GetShadingStatus(), 2);
    EXPECT_EQ(Tre_GetTextureStatus(), 0);
    TreVertex light;
    Tre_GetLightDirection(&light);
    EXPECT_EQ(light.x, -296);
    EXPECT_EQ(light.y, -296);
    EXPECT_EQ(light.z, -296);
    // The start values are rounded up: 0.2 x 262144 = 52428.8 gives 52429, and 0.8 x 512 = 409.6
    // gives 410. Tre_SetAmbientLight(0.2f) truncates instead and yields 52428 and 409, so the two
    // must not be expected to match.
    EXPECT_EQ(gTreLibState.ambient, 52429);
    EXPECT_EQ(gTreLibState.diffuse, 410);
    EXPECT_EQ(gTreLibState.depthStepLength, 8);
    EXPECT_EQ(gTreLibState.depthStepLog2, 3);
    EXPECT_EQ(Tre_GetTexture(), nullptr);
    EXPECT_FLOAT_EQ(Tre_GetFOV(), 60.0f);
    // Half the height over the tangent of half the angle: 160 / tan(30 degrees) = 277.1,
    // truncated.
    EXPECT_EQ(gTreCamera.dist, 277);
    EXPECT_EQ(Tre_GetCameraNearPlane(), 8);
    // The getter returns a positive distance, while the camera holds the plane as a z value. The
    // view runs along -z, so the sign flips.
    EXPECT_EQ(gTreCamera.near, -8);
    TreVertex position;
    Tre_GetCameraPosition(&position);
    EXPECT_EQ(position.z, 2000);
    // The background default (the fixture sets 0 after the start).
    Tre_LibStateInit();
    EXPECT_EQ(Tre_GetBkgColor(), 0xF000);
}

TEST_F(TreState, ProjectionDistanceFromTheFieldOfView)
{
    struct {
        float fov;
        // The height is halved as an integer and the result truncated: 70 degrees at 200 rows
        // gives 100 / 0.7002 = 142.8, stored as 142.
        int height;
        int dist;
    } cases[] = {{60.0f, 320, 277}, {70.0f, 320, 228}, {54.0f, 320, 314}, {90.0f, 320, 160}, {70.0f, 200, 142}};
    for (const auto& c : cases) {
        ASSERT_EQ(Tre_SetFrameBufferDim(240, c.height), 1);
        Tre_SetFOV(c.fov);
        EXPECT_EQ(gTreCamera.dist, c.dist) << c.fov << " " << c.height;
        EXPECT_EQ(gTreCamera.dist, static_cast<int>(c.height / 2 / std::tan(c.fov * M_PI / 360.0))) << c.fov;
    }
    // The frame size recomputes the distance with the stored field of view.
    Tre_SetFOV(70.0f);
    // The loop ended at 200 rows, where 70 degrees means 142. Going back to 320 rows has to give
    // 228 without another Tre_SetFOV call.
    ASSERT_EQ(Tre_SetFrameBufferDim(240, 320), 1);
    EXPECT_EQ(gTreCamera.dist, 228);
    // The sizes given at the start are upper limits, so one pixel more in either direction is
    // refused, as is zero. A refused call leaves the current width in place.
    EXPECT_EQ(Tre_SetFrameBufferDim(241, 320), 0);
    EXPECT_EQ(Tre_SetFrameBufferDim(240, 321), 0);
    EXPECT_EQ(Tre_SetFrameBufferDim(0, 320), 0);
    EXPECT_EQ(gFrameBuffer.width, 240);
}

TEST_F(TreState, ColoursLightAndFlags)
{
    EXPECT_EQ(Tre_RgbToColor(255, 255, 255), 0xFFFF);
    // Channels are cut to 5, 6 and 5 bits by dropping low bits: 194 >> 2 = 48 and 239 >> 3 = 29,
    // so 48 << 5 | 29 = 0x061D.
    EXPECT_EQ(Tre_RgbToColor(0, 194, 239), 0x061D);
    EXPECT_EQ(Tre_RgbToColor(255, 0, 0), 0xF800);
    Tre_SetColor(0x1234);
    EXPECT_EQ(Tre_GetColor(), 0x1234);
    Tre_SetBkgColor(0x061D);
    EXPECT_EQ(Tre_GetBkgColor(), 0x061D);

    Tre_SetAmbientLight(0.5f);
    // Ambient light is a fraction of 262144 (18 bits) and diffuse is the remainder in 512ths, so
    // setting one always moves the other.
    EXPECT_EQ(gTreLibState.ambient, 131072);
    EXPECT_EQ(gTreLibState.diffuse, 256);
    EXPECT_FLOAT_EQ(Tre_GetAmbientLight(), 0.5f);
    Tre_SetAmbientLight(0.2f);
    EXPECT_EQ(gTreLibState.ambient, 52428);
    EXPECT_EQ(gTreLibState.diffuse, 409);

    // Texture is bit 0 and shading bit 1 of the same flags word. Each call may change its own bit
    // only, which the sequence 0, 1, 3, 2 shows.
    Tre_DisableShading();
    EXPECT_EQ(Tre_GetShadingStatus(), 0);
    Tre_EnableTexture();
    EXPECT_EQ(Tre_GetTextureStatus(), 1);
    EXPECT_EQ(gTreLibState.flags, 1);
    Tre_EnableShading();
    EXPECT_EQ(gTreLibState.flags, 3);
    Tre_DisableTexture();
    EXPECT_EQ(gTreLibState.flags, 2);

    const TreVertex light = {1, -2, 3};
    Tre_SetLightDirection(&light);
    TreVertex out;
    Tre_GetLightDirection(&out);
    EXPECT_EQ(out.y, -2);
}

TEST_F(TreState, TexturesUpTo4096)
{
    // Every call that returns nullptr leaves this block with the caller, which is why it can be
    // passed repeatedly and freed once at the end.
    auto* texels = static_cast<uint16_t*>(std::malloc(16));
    EXPECT_EQ(Tre_CreateTexture(4097, 16, texels, nullptr), nullptr);
    EXPECT_EQ(Tre_CreateTexture(16, 4097, texels, nullptr), nullptr);
    EXPECT_EQ(Tre_CreateTexture(16, 16, nullptr, nullptr), nullptr);
    EXPECT_EQ(Tre_CreateTexture(0, 16, texels, nullptr), nullptr);
    EXPECT_EQ(Tre_CreateTexture(-5, 16, texels, nullptr), nullptr);
    struct {
        int16_t size;
        // The logarithm is rounded down for sizes that are no power of two: 300 gives 8 (256) and
        // 28 gives 4 (16). The height 3 used below gives 1.
        int log2;
    } sizes[] = {{4096, 12}, {256, 8}, {300, 8}, {1, 0}, {28, 4}};
    for (const auto& s : sizes) {
        // Four bytes stand for up to 4096 x 3 texels, so nothing in this loop may read or write
        // texels through the record.
        auto* p = static_cast<uint16_t*>(std::malloc(4));
        auto* m = static_cast<uint8_t*>(std::malloc(4));
        TreTexture* t = Tre_CreateTexture(s.size, 3, p, m);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, s.size);
        EXPECT_EQ(t->log2Width, s.log2) << s.size;
        EXPECT_EQ(t->log2Height, 1);
        EXPECT_EQ(t->pixels, p);
        EXPECT_EQ(t->mask, m);
        Tre_SetTexture(t);
        EXPECT_EQ(Tre_GetTexture(), t);
        Tre_DestroyTexture(t, 1);
        // The current texture does not outlive its record.
        EXPECT_EQ(Tre_GetTexture(), nullptr);
    }
    std::free(texels);
    Tre_DestroyTexture(nullptr, 1);
}

TEST_F(TreState, ClearBufferByWhat)
{
    Tre_SetBkgColor(0x061D);
    // Marker values at index 5 reveal which buffer a call touches. Bit 0 of the argument clears
    // colour and bit 1 depth; 0 and 4 must leave both markers alone.
    gZBuffer[5] = 7;
    pixels[5] = 9;
    Tre_ClearBuffer(0);
    Tre_ClearBuffer(4);
    EXPECT_EQ(gZBuffer[5], 7u);
    EXPECT_EQ(pixels[5], 9);
    Tre_ClearBuffer(1);
    EXPECT_EQ(Count(0x061D), 240 * 320);
    EXPECT_EQ(gZBuffer[5], 7u);
    Tre_ClearBuffer(2);
    for (int y = 0; y < 320; y += 7) {
        for (int x = 0; x < 240; x += 5) {
            // Cleared depth is 0xFFFFFFFF and stored depths are three times the distance, so the
            // reader divides by 3: 4294967295 / 3 = 1431655765.
            ASSERT_EQ(Tre_GetZValue(x, y), 1431655765);
        }
    }
    Tre_SetBkgColor(0x1111);
    gZBuffer[5] = 3;
    Tre_ClearBuffer(3);
    EXPECT_EQ(Count(0x1111), 240 * 320);
    EXPECT_EQ(gZBuffer[5], 0xFFFFFFFFu);
    // The depth value is divided by 3 as an unsigned number.
    gZBuffer[10 + 3 * 240] = 0x90000000u;
    // 0x90000000 is 2415919104, a third of which is 805306368. Read as a signed number it would be
    // negative and so would the result.
    EXPECT_EQ(Tre_GetZValue(10, 3), static_cast<int>(0x90000000u / 3u));
    // Outside the frame: nothing drawn there.
    EXPECT_EQ(Tre_GetZValue(-1, 0), 1431655765);
    EXPECT_EQ(Tre_GetZValue(0, 320), 1431655765);
}

TEST_F(TreState, BindingOnlyWhenPixelsAreNotOwned)
{
    EXPECT_EQ(Tre_GetFrameBufferPtr(), pixels.data());
    Tre_LibShutDown();
    EXPECT_EQ(gZBuffer, nullptr);
    EXPECT_EQ(gVertexBuffer, nullptr);
    EXPECT_EQ(Tre_GetFrameBufferPtr(), nullptr);
    // A first argument of 1 makes the library allocate its own pixels; with 0 they have to be
    // bound from outside.
    ASSERT_EQ(Tre_LibInit(1, 16, 8, 10, 10, 30), 1);
    uint16_t* own = Tre_GetFrameBufferPtr();
    ASSERT_NE(own, nullptr);
    uint16_t other[16 * 8];
    Tre_BindFrameBuffer(other);
    EXPECT_EQ(Tre_GetFrameBufferPtr(), own);
    Tre_SetBkgColor(0xABCD);
    Tre_ClearBuffer(1);
    // The last of the 128 pixels shows that the clear covers the whole owned buffer.
    EXPECT_EQ(own[16 * 8 - 1], 0xABCD);
}

TEST_F(TreState, RefusesStartsThatCannotWork)
{
    // The fixture has already started the library, so it is stopped first and the refusals are
    // seen from the stopped state.
    Tre_LibShutDown();
    EXPECT_EQ(Tre_LibInit(0, 0, 320, 10, 10, 30), 0);
    EXPECT_EQ(Tre_LibInit(0, 240, -1, 10, 10, 30), 0);
    EXPECT_EQ(Tre_LibInit(0, 240, 320, -1, 10, 30), 0);
    // Shutdown after a failed start is harmless, and so is a second start.
    Tre_LibShutDown();
    ASSERT_EQ(Tre_LibInit(0, 240, 320, 10, 10, 30), 1);
    ASSERT_EQ(Tre_LibInit(0, 120, 160, 10, 10, 30), 1);
    // The second start replaces the first without a shutdown in between, so the frame takes the
    // new width.
    EXPECT_EQ(gFrameBuffer.width, 120);
    EXPECT_EQ(gTreMaxVertices, 10);
    Tre_LibShutDown();
    Start();
}

}  // namespace
