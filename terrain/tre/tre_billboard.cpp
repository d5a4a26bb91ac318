// Billboards: the current texture drawn screen-aligned at a world anchor's
// projection, at the anchor's depth, unscaled or scaled, with a transparent
// key or mask.
#include "terrain/tre/tre_lib.h"

#include <cstddef>

namespace {

enum class Transparency { Key, MaskOrKey, MaskOnly };

// The frame rectangle and texel stepping of one billboard, in 64 bits so
// that anchors far outside the frame never wrap into it.
struct Placement {
    int64_t left;
    int64_t top;
    int64_t width;
    int64_t height;
    int64_t step;  // texel step per pixel, 16.16; 0 when unscaled
};

// The current texture and where its billboard stands: the anchor's screen
// position (offset included) and depth value.
struct Anchored {
    const TreTexture* t;
    int64_t sx;
    int64_t sy;
    int64_t w;
    int64_t h;
    uint32_t depth;
};

// False without a texture to draw or unless the anchor is strictly in front.
bool Anchor(int x, int y, int z, int dx, int dy, Anchored* a)
{
    const TreTexture* t = gTreLibState.texture;
    if (!t || !t->pixels || t->width <= 0 || t->height <= 0 || !gFrameBuffer.pixels || gTreMaxVertices < 1) {
        return false;
    }
    gUserVertBuffer[0] = {x, y, z};
    gUserVertCount = 1;
    Tre_WorldToCameraArray(gUserVertBuffer, 1);
    TreVertex& v = gVertexBuffer[0];
    if (!(v.z < gTreCamera.near)) {
        return false;
    }
    a->t = t;
    a->w = t->width;
    a->h = t->height;
    a->depth = 0u - 3u * static_cast<uint32_t>(v.z);
    Tre_ProjectOnScreen();
    a->sx = static_cast<int64_t>(v.x) + dx;
    a->sy = static_cast<int64_t>(v.y) + dy;
    v.x = static_cast<int32_t>(static_cast<uint32_t>(v.x) + static_cast<uint32_t>(dx));
    v.y = static_cast<int32_t>(static_cast<uint32_t>(v.y) + static_cast<uint32_t>(dy));
    return true;
}

int Draw(const TreTexture* t, const Placement& p, uint32_t depth, Transparency mode, uint16_t key)
{
    const int64_t width = gFrameBuffer.width;
    const int64_t height = gFrameBuffer.height;
    if (p.left >= width || p.left + p.width < 0 || p.top >= height || p.top + p.height < 0) {
        return 0;
    }
    // Clipped so that the last column and row are never reached.
    const int64_t cutLeft = p.left <= 0 ? -p.left : 0;
    int64_t visibleWidth = p.width - cutLeft;
    if (p.left + cutLeft + visibleWidth > width - 1) {
        visibleWidth = width - (p.left + cutLeft) - 1;
    }
    const int64_t cutTop = p.top <= 0 ? -p.top : 0;
    int64_t visibleHeight = p.height - cutTop;
    if (p.top + cutTop + visibleHeight > height - 1) {
        visibleHeight = height - (p.top + cutTop) - 1;
    }
    if (visibleHeight <= 0 || visibleWidth <= 0) {
        return 1;
    }
    const bool masked = mode != Transparency::Key && t->mask;
    const bool keyed = mode == Transparency::Key || (mode == Transparency::MaskOrKey && !t->mask);
    // The unscaled key billboard and masks win on equal depth.
    const bool winsOnEqual = mode == Transparency::Key || masked;
    const int64_t x0 = p.left + cutLeft;
    const int64_t y0 = p.top + cutTop;
    for (int64_t i = 0; i < visibleHeight; ++i) {
        const int64_t row = p.step ? ((cutTop + i) * p.step) >> 16 : i + cutTop;
        const size_t line = static_cast<size_t>((y0 + i) * width);
        for (int64_t j = 0; j < visibleWidth; ++j) {
            const int64_t col = p.step ? ((cutLeft + j) * p.step) >> 16 : j + cutLeft;
            const size_t texel = static_cast<size_t>(row * t->width + col);
            const size_t pixel = line + static_cast<size_t>(x0 + j);
            const uint32_t stored = gZBuffer[pixel];
            if (winsOnEqual ? depth > stored : depth >= stored) {
                continue;
            }
            if (masked ? t->mask[texel] == 0 : (keyed && t->pixels[texel] == key)) {
                continue;
            }
            gFrameBuffer.pixels[pixel] = t->pixels[texel];
            gZBuffer[pixel] = depth;
        }
    }
    return 1;
}

int DrawScaled(int x, int y, int z, float scale, int dx, int dy, Transparency mode, uint16_t key)
{
    if (scale > 8.0f || scale < 0.001f || !(scale == scale)) {
        return 0;
    }
    Anchored a;
    if (!Anchor(x, y, z, dx, dy, &a)) {
        return 0;
    }
    const int64_t tScale = static_cast<int32_t>(scale * 32768.0f);
    Placement p;
    p.step = static_cast<int32_t>(65536.0f / scale);
    p.width = (2 * tScale * a.w) >> 16;
    p.height = (2 * tScale * a.h) >> 16;
    p.left = a.sx - ((tScale * a.w) >> 16);
    p.top = a.sy - ((tScale * a.h) >> 16);
    return Draw(a.t, p, a.depth, mode, key);
}

}  // namespace

int Tre_DrawBillBoardWithTrasp(int x, int y, int z, uint16_t key, int dx, int dy)
{
    Anchored a;
    if (!Anchor(x, y, z, dx, dy, &a)) {
        return 0;
    }
    const Placement p = {a.sx - (a.w >> 1), a.sy - (a.h >> 1), a.w, a.h, 0};
    return Draw(a.t, p, a.depth, Transparency::Key, key);
}

int Tre_DrawBillBoardScaledWithTrasp(int x, int y, int z, uint16_t key, float scale, int dx, int dy)
{
    return DrawScaled(x, y, z, scale, dx, dy, Transparency::MaskOrKey, key);
}

int Tre_DrawBillBoard(int x, int y, int z, float scale, int dx, int dy)
{
    return DrawScaled(x, y, z, scale, dx, dy, Transparency::MaskOnly, 0);
}
