// Per-vertex light intensities.
#include "terrain/tre/tre_lib.h"

// Fills gShadeBuffer with one intensity per vertex, either ambient plus diffuse light from the
// normals or full light throughout. Both functions clamp count to 0 .. gTreMaxVertices, so a
// negative count writes nothing. Sums are unsigned, so overflow wraps.
void Tre_CalcVertexShading(const TreVertex* normals, int count)
{
    const int n = count < 0 ? 0 : (count < gTreMaxVertices ? count : gTreMaxVertices);
    const TreVertex l = gTreLibState.lightDirection;
    const int32_t ambient = gTreLibState.ambient;
    const uint32_t diffuse = static_cast<uint32_t>(gTreLibState.diffuse);
    for (int i = 0; i < n; ++i) {
        const TreVertex& v = normals[i];
        const uint32_t dot = static_cast<uint32_t>(l.x) * static_cast<uint32_t>(v.x) +
                             static_cast<uint32_t>(l.y) * static_cast<uint32_t>(v.y) +
                             static_cast<uint32_t>(l.z) * static_cast<uint32_t>(v.z);
        // The dot product is negated, so a normal pointing against the light direction is lit.
        // With l.z -512, v.z 512 and diffuse 256, d is 262144 and 131072 is added to ambient.
        const int32_t d = static_cast<int32_t>(0u - dot);
        gShadeBuffer[i] =
            d <= 0 ? ambient
                   : static_cast<int32_t>(static_cast<uint32_t>(ambient) +
                                          static_cast<uint32_t>(static_cast<int32_t>(diffuse * static_cast<uint32_t>(d)) >> 9));
    }
}

void Tre_CalcFlatShading(int count)
{
    const int n = count < 0 ? 0 : (count < gTreMaxVertices ? count : gTreMaxVertices);
    for (int i = 0; i < n; ++i) {
        gShadeBuffer[i] = TRE_SHADE_ONE;
    }
}
