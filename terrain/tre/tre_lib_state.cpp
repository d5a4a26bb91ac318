// The drawing state: colours, light, render mode, flags and textures.
#include "terrain/tre/tre_lib.h"

#include <cstdint>
#include <cstdlib>

// Shared drawing state: the calls below write it, and the line and polygon fillers read colour,
// texture and depth step straight from it.
TreStateRecord gTreLibState = {};

// Restores the defaults but leaves renderMode as it was. The current texture is only forgotten
// here, not freed.
void Tre_LibStateInit()
{
    TreStateRecord& s = gTreLibState;
    s.color = 0xFFFF;
    s.bkgColor = 0xF000;
    s.texture = nullptr;
    s.flipTextureY = 0;
    s.flags = TRE_FLAG_SHADING;
    // Each component is 296, so the vector is about 512 long, which is 1.0 with 9 fractional bits.
    s.lightDirection = {-296, -296, -296};
    // 0.2 x 262144 and, on the next line, 0.8 x 512, both rounded to nearest.
    // Tre_SetAmbientLight(0.2f) truncates instead and gives 52428 and 409.
    s.ambient = 52429;
    s.diffuse = 410;
    // Must stay 2 to the power depthStepLog2: the line raster takes this many steps but divides by
    // shifting.
    s.depthStepLength = 8;
    s.depthStepLog2 = 3;
}

void Tre_SetRenderMode(uint16_t mode) { gTreLibState.renderMode = mode; }
void Tre_SetColor(uint16_t rgb565) { gTreLibState.color = rgb565; }
uint16_t Tre_GetColor() { return gTreLibState.color; }
void Tre_SetBkgColor(uint16_t rgb565) { gTreLibState.bkgColor = rgb565; }
uint16_t Tre_GetBkgColor() { return gTreLibState.bkgColor; }

uint16_t Tre_RgbToColor(uint8_t r, uint8_t g, uint8_t b)
{
    // The low bits of each channel are dropped, not rounded: (255, 128, 0) gives 31, 32, 0, which
    // packs to 0xFC00.
    return static_cast<uint16_t>((b >> 3) | ((g >> 2) << 5) | ((r >> 3) << 11));
}

void Tre_EnableShading() { gTreLibState.flags |= TRE_FLAG_SHADING; }
void Tre_DisableShading() { gTreLibState.flags &= static_cast<uint16_t>(~TRE_FLAG_SHADING); }
// Gives the flag's own bit, not 1, so test the result against zero.
int Tre_GetShadingStatus() { return gTreLibState.flags & TRE_FLAG_SHADING; }
void Tre_EnableTexture() { gTreLibState.flags |= TRE_FLAG_TEXTURE; }
void Tre_DisableTexture() { gTreLibState.flags &= static_cast<uint16_t>(~TRE_FLAG_TEXTURE); }
int Tre_GetTextureStatus() { return gTreLibState.flags & TRE_FLAG_TEXTURE; }

namespace {

// Truncation toward zero, saturated to the 32-bit range (NaN gives 0).
int32_t Truncate(float v)
{
    // Only NaN differs from itself.
    if (!(v == v)) {
        return 0;
    }
    // Converting a float outside the int32_t range is undefined in C++, so both limits are tested
    // before the cast.
    if (v >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (v < -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(v);
}

}  // namespace

void Tre_SetAmbientLight(float a)
{
    // Ambient has 18 fractional bits and diffuse gets the rest of the light with 9: a = 0.5 gives
    // 131072 and 256.
    gTreLibState.ambient = Truncate(a * 262144.0f);
    gTreLibState.diffuse = Truncate((1.0f - a) * 512.0f);
}

float Tre_GetAmbientLight() { return static_cast<float>(gTreLibState.ambient) * (1.0f / 262144.0f); }

void Tre_SetLightDirection(const TreVertex* direction) { gTreLibState.lightDirection = *direction; }
void Tre_GetLightDirection(TreVertex* out) { *out = gTreLibState.lightDirection; }
void Tre_SetTexture(TreTexture* texture) { gTreLibState.texture = texture; }
TreTexture* Tre_GetTexture() { return gTreLibState.texture; }
void Tre_SetFlipTextureCoordY(int flip) { gTreLibState.flipTextureY = flip; }

namespace {

// Floor of the base-2 logarithm of a 16-bit size.
int32_t SizeLog2(int16_t size)
{
    const uint32_t v = static_cast<uint16_t>(size);
    int bits = 0;
    // Counts the bits in use: 64 needs 7 and gives 6, and 100 gives 6 as well.
    while ((v >> bits) != 0) {
        ++bits;
    }
    return bits - 1;
}

}  // namespace

// The texture keeps the two pointers without copying the data. Tre_DestroyTexture passes pixels to
// std::free, so they must come from malloc. When null is returned, the buffers still belong to the
// caller.
TreTexture* Tre_CreateTexture(int16_t width, int16_t height, uint16_t* pixels, uint8_t* mask)
{
    // Sizes of 0 or less have no texels to draw.
    if (width > TRE_MAX_TEXTURE_SIZE || height > TRE_MAX_TEXTURE_SIZE || width < 1 || height < 1 || !pixels) {
        return nullptr;
    }
    auto* t = static_cast<TreTexture*>(std::malloc(sizeof(TreTexture)));
    if (!t) {
        return nullptr;
    }
    t->width = width;
    t->height = height;
    t->log2Width = SizeLog2(width);
    t->log2Height = SizeLog2(height);
    t->pixels = pixels;
    t->mask = mask;
    return t;
}

void Tre_DestroyTexture(TreTexture* texture, int freeMask)
{
    if (!texture) {
        return;
    }
    if (freeMask) {
        std::free(texture->mask);
    }
    std::free(texture->pixels);
    // Clears the current texture if it is the one going away, so that later fills see null and
    // draw nothing instead of reading freed memory.
    if (gTreLibState.texture == texture) {
        gTreLibState.texture = nullptr;
    }
    std::free(texture);
}
