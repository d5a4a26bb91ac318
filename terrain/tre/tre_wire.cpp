// Polygon edges: plain 2D lines in the current colour, without depth.
#include "terrain/tre/tre_clip_common.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/tre/tre_raster.h"

namespace {

using tre_clip::Mid;

// Draws a polygon's outline edge by edge: each edge is clipped to the frame's columns, then its
// rows, and what remains is stepped pixel by pixel in the state's colour. The small helpers tell
// the shared border clipper which coordinate to test and how to halve an edge.
int32_t ColumnOf(const TreVertex& p) { return p.x; }
int32_t RowOf(const TreVertex& p) { return p.y; }

TreVertex MidPoint(const TreVertex& a, const TreVertex& b) { return {Mid(a.x, b.x), Mid(a.y, b.y), Mid(a.z, b.z)}; }

// TreVertex has nothing beyond its coordinates to interpolate, so this hook is empty.
void NoAttributes(const TreVertex&, const TreVertex&, int32_t, TreVertex*) {}

}  // namespace

int Tre_Line2DXClip_TxtOff_ShdOff(TreVertex** first, TreVertex** second, int* firstMoved)
{
    static TreVertex store[6];
    return tre_clip::ClipToBorders(first, second, firstMoved, gFrameBuffer.width, store, ColumnOf, MidPoint,
                                   NoAttributes);
}

int Tre_Line2DYClip_TxtOff_ShdOff(TreVertex** first, TreVertex** second)
{
    static TreVertex store[6];
    return tre_clip::ClipToBorders(first, second, nullptr, gFrameBuffer.height, store, RowOf, MidPoint,
                                   NoAttributes);
}

void Tre_LineDraw_TxtOff_ShdOff(const TreVertex* a, const TreVertex* b)
{
    TreFrameRecord& f = gFrameBuffer;
    tre_clip::Bresenham w(a->x, a->y, b->x, b->y);
    const uint16_t color = gTreLibState.color;
    for (int i = 0;; ++i) {
        // Tested for each pixel, so a point off the frame is never written, even for unclipped
        // ends.
        if (w.x >= 0 && w.y >= 0 && w.x < f.width && w.y < f.height) {
            f.pixels[w.x + w.y * f.width] = color;
        }
        // Tested after plotting, so both ends are drawn and a major of 0 still gives one pixel.
        if (i == w.major) {
            break;
        }
        w.Step();
    }
}

void Tre_QuadIdxDrawWire(const TreQuadIdx* polygon)
{
    const int corners = polygon->idx[3] == -1 ? 3 : 4;
    for (int i = 0; i < corners; ++i) {
        TreVertex a = gVertexBuffer[polygon->idx[i]];
        // The modulo closes the outline: a triangle's last edge runs from corner 2 to 0.
        TreVertex b = gVertexBuffer[polygon->idx[(i + 1) % corners]];
        TreVertex* first = &a;
        TreVertex* second = &b;
        int moved = 0;
        if (!Tre_Line2DXClip_TxtOff_ShdOff(&first, &second, &moved)) {
            continue;
        }
        // Copied out because the clipped ends may lie in the column clipper's static store.
        TreVertex c = *first;
        TreVertex d = *second;
        first = &c;
        second = &d;
        if (Tre_Line2DYClip_TxtOff_ShdOff(&first, &second)) {
            Tre_LineDraw_TxtOff_ShdOff(first, second);
        }
    }
}
