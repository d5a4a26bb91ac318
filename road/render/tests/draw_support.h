// What the drawing tests share: small surfaces read by public coordinates,
// shapes built as the map data reader hands them out, and engines over a
// plain view (without settings).
#pragma once

#include "road/core/app/road_startup.h"
#include "road/render/CMapDisplayEngine.h"
#include "ui/graphics.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace rendertest {

using Points = std::vector<POINT>;

// A surface of its own, cleared to colour 0, y counted up.
class Surface {
public:
    Surface(int32_t width, int32_t height) : pixels_(static_cast<size_t>((width + 1) / 2 * height))
    {
        gr_InitGC(&gc, width, height, pixels_.data());
    }
    // The engine's polygon fill over a mask of this surface's size, as the
    // engine's own over its picture.
    void BindFill(CMapDisplayEngine& engine) const
    {
        gr_PolyFillInit(&engine.m_FillContext, gc.width, gc.height, engine.m_abPolyMask);
    }
    uint16_t At(int32_t x, int32_t y) const { return gf_GetPixel(&gc, x, gc.height - 1 - y); }
    // The pixels of another surface of the same size that differ, as text.
    std::string Differences(const Surface& other) const
    {
        std::string out;
        int shown = 0;
        for (int32_t y = 0; y < gc.height; ++y) {
            for (int32_t x = 0; x < gc.width; ++x) {
                if (At(x, y) != other.At(x, y) && shown++ < 12) {
                    out += "(" + std::to_string(x) + "," + std::to_string(y) + ") " + std::to_string(At(x, y)) +
                           " not " + std::to_string(other.At(x, y)) + "; ";
                }
            }
        }
        return out;
    }
    // Pixels of the colour.
    int32_t Count(uint16_t colour) const
    {
        int32_t n = 0;
        for (int32_t y = 0; y < gc.height; ++y) {
            for (int32_t x = 0; x < gc.width; ++x) {
                n += At(x, y) == colour;
            }
        }
        return n;
    }

    GrContext gc{};

private:
    std::vector<uint32_t> pixels_;
};

// Shape bytes kept 4-byte aligned, as the reader's cells hold them.
class Shape {
public:
    const uint8_t* Bytes() const { return reinterpret_cast<const uint8_t*>(words_.data()); }
    void Word(int32_t v) { words_.push_back(static_cast<uint32_t>(v)); }

private:
    std::vector<uint32_t> words_;
};

// A line shape: part count byte (three filler bytes), the part lengths, the
// points.
inline Shape LineShape(const std::vector<Points>& parts)
{
    Shape s;
    s.Word(static_cast<int32_t>(parts.size()));
    for (const Points& p : parts) {
        s.Word(static_cast<int32_t>(p.size()));
    }
    for (const Points& p : parts) {
        for (const POINT& v : p) {
            s.Word(v.x);
            s.Word(v.y);
        }
    }
    return s;
}

// An area shape: kind byte, part count, part lengths, the stored bounds
// (x min, y min, x max, y max; those of the points unless given), the
// points.
inline Shape AreaShape(const std::vector<Points>& parts, const tagMAPRECT* bounds = nullptr)
{
    Shape s;
    s.Word(1);
    s.Word(static_cast<int32_t>(parts.size()));
    tagMAPRECT box = {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX};
    for (const Points& p : parts) {
        s.Word(static_cast<int32_t>(p.size()));
        for (const POINT& v : p) {
            box = {std::min(box.left, v.x), std::max(box.top, v.y), std::max(box.right, v.x),
                   std::min(box.bottom, v.y)};
        }
    }
    if (bounds) {
        box = *bounds;
    }
    s.Word(box.left);
    s.Word(box.bottom);
    s.Word(box.right);
    s.Word(box.top);
    for (const Points& p : parts) {
        for (const POINT& v : p) {
            s.Word(v.x);
            s.Word(v.y);
        }
    }
    return s;
}

// An engine without settings over the view with its lower left corner at
// (left, bottom), the factor and the rotation about the centre; the draw
// extents are the view unless set.
inline std::unique_ptr<CMapDisplayEngine> ViewEngine(tagMAPRECT view, int32_t factor, int32_t rotation = 0,
                                                     POINT centre = {0, 0})
{
    auto engine = std::make_unique<CMapDisplayEngine>(nullptr);
    engine->m_rcView = view;
    engine->m_rcDrawExtents = view;
    engine->m_nScaleFactor = factor;
    engine->m_ViewSettings.m_nRotation = rotation;
    engine->m_ptRotCentre = centre;
    return engine;
}

// The road program's fonts, bitmaps and patterns, as its start-up installs
// them.
inline void InstallProgramTables()
{
    ASSERT_EQ(install_fonts(), KTX_SUCCESS);
    ASSERT_EQ(install_bitmaps(), KTX_SUCCESS);
    ASSERT_EQ(install_patterns(), KTX_SUCCESS);
}

// The polyline drawn straight with the graphics library.
inline void DrawPolyline(GrContext* gc, const Points& points, int32_t clip)
{
    gr_SetAbsPenPos(gc, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) {
        gr_ClipAndDrawAbsLine(gc, points[i].x, points[i].y, clip);
    }
}

// The ring filled straight with the graphics library's polygon fill.
inline void FillRing(GrContext* gc, PolyFillContext* fill, const Points& ring, uint16_t colour)
{
    GrBox box = {ring[0].x, ring[0].y, ring[0].x, ring[0].y};
    std::vector<GrPoint> points;
    for (const POINT& p : ring) {
        box = {std::min(box.left, p.x), std::min(box.bottom, p.y), std::max(box.right, p.x), std::max(box.top, p.y)};
        points.push_back({p.x, p.y});
    }
    gr_PolyFillStart(fill, &box, 1);
    gr_PolyFillAddVertices(fill, points.data(), static_cast<int32_t>(points.size()));
    gr_PolyFillProcess(fill);
    gr_PolyFillDraw(fill, gc, colour);
}

}  // namespace rendertest
