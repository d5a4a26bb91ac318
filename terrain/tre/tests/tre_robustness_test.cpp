// Arbitrary coordinates, attributes and indices: every entry point stays
// inside its buffers and its arithmetic defined (the suite runs under
// AddressSanitizer and UndefinedBehaviorSanitizer).
#include "tre_fixture.h"

#include <random>

namespace {

using TreRobustness = TreFrame;

// Mostly moderate values, some at the ends of the 32-bit range.
int32_t Value(std::mt19937& r)
{
    // One draw in six is any 32-bit pattern, one an end of the range and one within 1,000,000 of
    // zero. The other three cases, half of all draws, stay within 10,000.
    switch (r() % 6) {
    case 0:
        return static_cast<int32_t>(r());
    case 1:
        return (r() % 2) ? INT32_MAX : INT32_MIN;
    case 2:
        return static_cast<int32_t>(r() % 2000001) - 1000000;
    default:
        return static_cast<int32_t>(r() % 20001) - 10000;
    }
}

// Each round changes the camera, texture, modes and geometry but clears neither the frame nor the
// depth buffer, so pixels pile up over the rounds. The draw calls' return values are ignored: the
// checks are the sanitizers during the run and the totals and row tables after it.
TEST_F(TreRobustness, ArbitraryInputDrawsInsideTheFrame)
{
    // The fixed seed gives a build the same input on every run, so a failure can be repeated.
    // Adding or moving a draw changes all the input after it.
    std::mt19937 r(4141);
    std::vector<uint16_t> texels(512 * 512, 0x1234);
    std::vector<uint8_t> mask(512 * 512, 1);
    const int sizes[] = {1, 3, 28, 300, 512};
    int polygons = 0;
    for (int round = 0; round < 3000; ++round) {
        const TreVertex eye = {Value(r), Value(r), Value(r)};
        Tre_SetCameraPosition(&eye);
        Tre_SetCameraRotation(Value(r), Value(r));
        Tre_SetCameraNearPlane(static_cast<int>(r() % 1000));
        const int w = sizes[r() % 5];
        const int h = sizes[r() % 5];
        TreTexture t = {w, h, 0, 0, texels.data(), (r() % 2) ? mask.data() : nullptr};
        // Ends at the largest power of two that fits: 300 gives 8, as 2 << 7 is 256 but 2 << 8 is
        // 512. A width of 1 stays at 0.
        while ((2 << t.log2Width) <= w) {
            ++t.log2Width;
        }
        while ((2 << t.log2Height) <= h) {
            ++t.log2Height;
        }
        Tre_SetTexture(&t);
        Tre_SetRenderMode(static_cast<uint16_t>(r() % 4));
        gTreLibState.flags = static_cast<uint16_t>(r() % 4);
        Tre_SetFlipTextureCoordY(static_cast<int>(r() % 2));
        // From -0.5 to 1.48, so levels below 0 and above 1 occur.
        Tre_SetAmbientLight(static_cast<float>(r() % 100) / 50.0f - 0.5f);

        const int n = 1 + static_cast<int>(r() % 60);
        std::vector<TreVertex> v(static_cast<size_t>(n)), normals(static_cast<size_t>(n));
        std::vector<TreTexCoord> uv(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Near the camera often, so that clipping and projection are exercised.
            const bool near = r() % 2;
            // Added as unsigned because the eye may sit at INT32_MAX, where a signed sum would
            // overflow in the test's own code and trip the sanitizer.
            auto around = [&r](int32_t c) {
                return static_cast<int32_t>(static_cast<uint32_t>(c) + static_cast<uint32_t>(Value(r) % 5000));
            };
            v[static_cast<size_t>(i)] = near ? TreVertex{around(eye.x), around(eye.y), around(eye.z)}
                                             : TreVertex{Value(r), Value(r), Value(r)};
            normals[static_cast<size_t>(i)] = {Value(r), Value(r), Value(r)};
            uv[static_cast<size_t>(i)] = {(r() % 4) ? static_cast<int32_t>(r() % 65536) : Value(r), Value(r)};
        }
        std::vector<int> idx(static_cast<size_t>(3 * (1 + r() % 40)));
        for (int& i : idx) {
            // Nine in ten name a vertex of this round; the rest may be negative or far past the
            // last one.
            i = (r() % 10) ? static_cast<int>(r() % static_cast<unsigned>(n)) : Value(r);
        }
        // Either array may be null, whatever the flags and render mode ask for.
        Tre_DrawTriangles(v.data(), n, (r() % 3) ? uv.data() : nullptr, (r() % 3) ? normals.data() : nullptr,
                          idx.data(), static_cast<int>(idx.size()));
        polygons += gQuadIdxCount;

        // With a single vertex both ends are the same point.
        const TreVertex line[2] = {v[0], v[static_cast<size_t>(n - 1)]};
        Tre_Draw3DLine_Solid(line);
        Tre_Draw3DLine2_Solid(line);
        Tre_Draw3DLine(line);

        const float scale = static_cast<float>(r() % 9000) / 1000.0f;
        Tre_DrawBillBoardWithTrasp(v[0].x, v[0].y, v[0].z, 0x1234, Value(r) % 400, Value(r) % 400);
        Tre_DrawBillBoardScaledWithTrasp(v[0].x, v[0].y, v[0].z, 0, scale, Value(r), Value(r));
        Tre_DrawBillBoard(v[0].x, v[0].y, v[0].z, scale, Value(r) % 400, Value(r) % 400);

        int screen[2];
        Tre_GetScreenCoord(&v[0], screen);
        TreVertex world;
        Tre_ScreenToWorld(static_cast<int>(r() % 240), static_cast<int>(r() % 320), static_cast<int>(r() % 0x400000),
                          2, &world);
    }
    // Enough got through culling and clipping to be drawn.
    EXPECT_GT(polygons, 1000);
    EXPECT_LT(Count(0), kWidth * kHeight);
    // The row tables are at rest after all of it.
    for (int y = 0; y < kHeight; ++y) {
        // An empty row keeps its left end at the width and its right end at -1, so left lies
        // beyond right.
        ASSERT_EQ(gFrameBuffer.leftX[y], kWidth);
        ASSERT_EQ(gFrameBuffer.rightX[y], -1);
    }
}

}  // namespace
