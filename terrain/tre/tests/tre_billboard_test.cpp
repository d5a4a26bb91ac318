// Billboards: placement, clipping at the frame, transparency, depth and scale.
#include "tre_fixture.h"

namespace {

constexpr uint16_t kKey = 0x0000;

class TreBillboards : public TreFrame {
protected:
    void SetUp() override
    {
        TreFrame::SetUp();
        LookDownMinusZ(8);
        Tre_SetBkgColor(0x1111);
        Tre_ClearBuffer(3);
        SetPicture(5, 3);
    }

    // A w x h picture of colour 0xF800 + texel index, its centre texel keyed.
    void SetPicture(int w, int h, bool withMask = false)
    {
        texels.assign(static_cast<size_t>(w * h), 0);
        mask.assign(static_cast<size_t>(w * h), 1);
        for (int i = 0; i < w * h; ++i) {
            texels[static_cast<size_t>(i)] = static_cast<uint16_t>(0xF800 + i);
        }
        picture = {w, h, 0, 0, texels.data(), withMask ? mask.data() : nullptr};
        Tre_SetTexture(&picture);
    }

    // A world anchor at depth d whose projection is (sx, sy).
    static TreVertex AnchorFor(int sx, int sy, int d)
    {
        TreVertex a = {(sx - 120) * d / 277, (160 - sy) * d / 277, -d};
        for (int i = 0; i < 100; ++i) {
            int screen[2];
            Tre_GetScreenCoord(&a, screen);
            if (screen[0] == sx && screen[1] == sy) {
                break;
            }
            a.x += screen[0] < sx ? 1 : (screen[0] > sx ? -1 : 0);
            a.y += screen[1] > sy ? 1 : (screen[1] < sy ? -1 : 0);
        }
        return a;
    }

    int Drawn() const { return 240 * 320 - Count(0x1111); }

    std::vector<uint16_t> texels;
    std::vector<uint8_t> mask;
    TreTexture picture{};
};

TEST_F(TreBillboards, PlacedAroundTheAnchorWithItsOffset)
{
    const TreVertex a = AnchorFor(100, 150, 1000);
    int screen[2];
    Tre_GetScreenCoord(&a, screen);
    ASSERT_EQ(Tre_DrawBillBoardWithTrasp(a.x, a.y, a.z, kKey, 3, -4), 1);
    // An odd width: two columns left of the anchor, three from it on.
    const int left = screen[0] + 3 - 2;
    const int top = screen[1] - 4 - 1;
    EXPECT_EQ(Drawn(), 15);
    EXPECT_EQ(Pixel(left, top), 0xF800);
    EXPECT_EQ(Pixel(left + 4, top + 2), 0xF800 + 14);
    EXPECT_EQ(Pixel(left - 1, top), 0x1111);
    EXPECT_EQ(gVertexBuffer[0].x, screen[0] + 3);
    EXPECT_EQ(gVertexBuffer[0].y, screen[1] - 4);
    // Every pixel has the anchor's depth, three times its camera depth.
    EXPECT_EQ(Depth(left, top), static_cast<uint32_t>(-3 * gVertexBuffer[0].z));
}

TEST_F(TreBillboards, TransparencyAndDepthRules)
{
    texels[7] = kKey;  // centre texel keyed
    const TreVertex a = AnchorFor(100, 150, 1000);
    ASSERT_EQ(Tre_DrawBillBoardWithTrasp(a.x, a.y, a.z, kKey, 0, 0), 1);
    EXPECT_EQ(Drawn(), 14);
    // Equal depth: the unscaled key billboard wins (<=).
    texels[0] = 0x07E0;
    ASSERT_EQ(Tre_DrawBillBoardWithTrasp(a.x, a.y, a.z, kKey, 0, 0), 1);
    EXPECT_EQ(Count(0x07E0), 1);
    // The scaled forms without a mask need a nearer depth (<).
    texels[0] = 0x001F;
    ASSERT_EQ(Tre_DrawBillBoardScaledWithTrasp(a.x, a.y, a.z, kKey, 1.0f, 0, 0), 1);
    ASSERT_EQ(Tre_DrawBillBoard(a.x, a.y, a.z, 1.0f, 0, 0), 1);
    EXPECT_EQ(Count(0x001F), 0);
    // The plain scaled billboard has no key: a nearer one draws the keyed texel too.
    const TreVertex nearer = {a.x, a.y, a.z + 50};
    ASSERT_EQ(Tre_DrawBillBoard(nearer.x, nearer.y, nearer.z, 1.0f, 0, 0), 1);
    EXPECT_EQ(Count(kKey), 1);
    // With a mask: mask bytes decide, whatever the colour, and equal depth wins.
    Tre_ClearBuffer(3);
    SetPicture(5, 3, true);
    mask[3] = 0;
    texels[7] = kKey;
    ASSERT_EQ(Tre_DrawBillBoardScaledWithTrasp(a.x, a.y, a.z, kKey, 1.0f, 0, 0), 1);
    EXPECT_EQ(Drawn(), 14);
    EXPECT_EQ(Count(kKey), 1);
    texels[0] = 0x07E0;
    ASSERT_EQ(Tre_DrawBillBoard(a.x, a.y, a.z, 1.0f, 0, 0), 1);
    EXPECT_EQ(Count(0x07E0), 1);
    // Farther loses.
    texels[0] = 0x001F;
    const TreVertex farther = {a.x, a.y, a.z - 50};
    ASSERT_EQ(Tre_DrawBillBoard(farther.x, farther.y, farther.z, 1.0f, 0, 0), 1);
    EXPECT_EQ(Count(0x001F), 0);
}

TEST_F(TreBillboards, NearPlaneScaleAndFrameLimits)
{
    // On the near plane: not drawn; a unit in front: drawn.
    gTreCamera.m[8] = 512;  // unscaled z for an exact plane
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(0, 0, -8, kKey, 0, 0), 0);
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(0, 0, -9, kKey, 0, 0), 1);
    Tre_SetCameraRotation(0, 0);
    struct {
        float scale;
        int result;
    } scales[] = {{8.0f, 1}, {0.001f, 1}, {8.01f, 0}, {0.0009f, 0}, {-1.0f, 0}};
    const TreVertex a = AnchorFor(120, 160, 1000);
    for (const auto& s : scales) {
        EXPECT_EQ(Tre_DrawBillBoardScaledWithTrasp(a.x, a.y, a.z, kKey, s.scale, 0, 0), s.result) << s.scale;
        EXPECT_EQ(Tre_DrawBillBoard(a.x, a.y, a.z, s.scale, 0, 0), s.result) << s.scale;
    }
    // Scale 2: twice the size, each texel two pixels.
    Tre_ClearBuffer(3);
    SetPicture(4, 4);
    ASSERT_EQ(Tre_DrawBillBoard(a.x, a.y, a.z, 2.0f, 0, 0), 1);
    EXPECT_EQ(Drawn(), 64);
    int screen[2];
    Tre_GetScreenCoord(&a, screen);
    EXPECT_EQ(Pixel(screen[0] - 4, screen[1] - 4), 0xF800);
    EXPECT_EQ(Pixel(screen[0] - 3, screen[1] - 3), 0xF800);
    EXPECT_EQ(Pixel(screen[0] + 3, screen[1] + 3), 0xF800 + 15);
    // Scale 0.5: every second texel.
    Tre_ClearBuffer(3);
    ASSERT_EQ(Tre_DrawBillBoard(a.x, a.y, a.z, 0.5f, 0, 0), 1);
    EXPECT_EQ(Drawn(), 4);
    EXPECT_EQ(Count(0xF800 + 10), 1);

    // Ending at column 238 (width - 2): whole; reaching 239: that column lost.
    SetPicture(5, 3);
    const TreVertex inside = AnchorFor(236, 100, 1000);
    Tre_GetScreenCoord(&inside, screen);
    ASSERT_EQ(screen[0], 236);
    Tre_ClearBuffer(3);
    ASSERT_EQ(Tre_DrawBillBoardWithTrasp(inside.x, inside.y, inside.z, kKey, 0, 0), 1);
    EXPECT_EQ(Drawn(), 15);
    Tre_ClearBuffer(3);
    ASSERT_EQ(Tre_DrawBillBoardWithTrasp(inside.x, inside.y, inside.z, kKey, 1, 0), 1);
    EXPECT_EQ(Drawn(), 12);
    // The same at the bottom row.
    Tre_ClearBuffer(3);
    ASSERT_EQ(Tre_DrawBillBoardWithTrasp(inside.x, inside.y, inside.z, kKey, -100, 318 - 100), 1);
    EXPECT_EQ(Drawn(), 10);
    // Cut at the left and top: the texels of the visible part.
    Tre_ClearBuffer(3);
    ASSERT_EQ(Tre_DrawBillBoardWithTrasp(inside.x, inside.y, inside.z, kKey, -236 - 1, -100), 1);
    EXPECT_EQ(Drawn(), 2 * 2);  // texel columns 3, 4 and rows 1, 2
    EXPECT_EQ(Pixel(0, 0), 0xF800 + 5 + 3);
    // Wholly outside: 0.
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(inside.x, inside.y, inside.z, kKey, 10, 0), 0);
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(inside.x, inside.y, inside.z, kKey, -300, 0), 0);
    // No texture: nothing.
    Tre_SetTexture(nullptr);
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(inside.x, inside.y, inside.z, kKey, 0, 0), 0);
}

TEST_F(TreBillboards, AnchorsFarOffTheFrameNeverWrapIntoIt)
{
    // Close to the camera and far to the side: the projection passes 65536,
    // which 16-bit rectangle arithmetic would wrap to column 110.
    TreVertex side = {2360, 0, -10};
    int screen[2];
    for (Tre_GetScreenCoord(&side, screen); screen[0] < 65600; Tre_GetScreenCoord(&side, screen)) {
        ++side.x;
    }
    ASSERT_GT(screen[0], 65536);
    ASSERT_LT(screen[0] - 65536, 200);
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(side.x, side.y, side.z, kKey, 0, 0), 0);
    EXPECT_EQ(Tre_DrawBillBoardScaledWithTrasp(side.x, side.y, side.z, kKey, 4.0f, 0, 0), 0);
    const TreVertex other = {-side.x, 0, -10};
    EXPECT_EQ(Tre_DrawBillBoard(other.x, other.y, other.z, 8.0f, 0, 0), 0);
    // An offset beyond 16 bits likewise.
    const TreVertex centre = AnchorFor(120, 160, 1000);
    EXPECT_EQ(Tre_DrawBillBoardWithTrasp(centre.x, centre.y, centre.z, kKey, 65536, 0), 0);
    EXPECT_EQ(Drawn(), 0);
}

}  // namespace
