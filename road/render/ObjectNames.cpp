// The names of point and line objects on the map: a size estimated from the
// font's cell, a label kept as its horizontal baseline, placed where it
// meets no baseline printed before in the draw.
#include "road/render/CMapDisplayEngine.h"

#include "road/mapreader/Geometry.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/DrawPrimitives.h"
#include "ui/fonts.h"

#include <algorithm>
#include <cstring>

namespace {

// The label metrics without a font.
constexpr int32_t kCharWidth = 7;
constexpr int32_t kCharHeight = 10;
constexpr const char* kFavouriteTheme = "Favourite";
constexpr uint16_t kBoxColour = 0xFFFF;
constexpr uint16_t kFallbackFrame = 0;
constexpr uint8_t kPointObject = 1;
constexpr uint8_t kLineObject = 2;

// A candidate baseline collides with a stored one when one of its ends
// lies on it, by the crossing test's rule for parallel segments.
bool collides(POINT s, POINT e, const std::vector<POINT>& starts, const std::vector<POINT>& ends)
{
    for (size_t i = 0; i < starts.size() && i < ends.size(); ++i) {
        if (line_crosses_segment(starts[i].x, starts[i].y, ends[i].x, ends[i].y, s.x, s.y, e.x, e.y)) {
            return true;
        }
    }
    return false;
}

// A font without glyphs (an empty font slot a presentation may name) prints
// nothing: the graphics library would read its glyphs through no table.
void printAt(GrContext* gc, POINT at, const MYSTRING& text)
{
    if (gc->font && !gc->font->body) {
        return;
    }
    gr_SetPrintingDirection(gc, 0);
    gr_SetAbsPenPos(gc, at.x, at.y);
    gr_PrintString(gc, text.c_str());
}

} // namespace

int32_t CMapDisplayEngine::DrawObjectName(GrContext* gc, const MYSTRING& theme, uint8_t geometryType,
                                          int32_t /*objectId*/, MYSTRING& name, const void* geometry,
                                          std::vector<MYSTRING>* names, std::vector<POINT>* starts,
                                          std::vector<POINT>* ends)
{
    if (!gc || !geometry || !names || !starts || !ends || name.empty() ||
        std::find(names->begin(), names->end(), name) != names->end()) {
        return 0;
    }
    const int32_t savedTransparency = gc->transparency;
    gr_SetTranspAttr(gc, 1, gc->transparentColor);

    // A bracketed text: both brackets past the first character, "]" after
    // "[" (one the other way round is plain text).
    const size_t open = name.find('[');
    const size_t close = name.find(']');
    const bool bracketed = open != MYSTRING::npos && close != MYSTRING::npos && open > 0 && close > open;
    const int32_t charW = gc->font ? gc->font->cellWidth : kCharWidth;
    const int32_t charH = gc->font ? gc->font->cellHeight : kCharHeight;
    const int64_t n = bracketed ? static_cast<int64_t>(close - open) : static_cast<int64_t>(name.size());
    const auto w = static_cast<int32_t>((int64_t{charW} + charH) * n / 2);
    const auto inside = [&](int32_t x, int32_t y) { return 0 < x && x < gc->width && 0 < y && y < gc->height; };

    // Prints a line label on the candidate, the bracketed text in a box
    // framed in the colour (the context's for a fitting segment, black for
    // the fallback).
    const auto printLine = [&](POINT s, POINT e, uint16_t frame) {
        if (!bracketed) {
            printAt(gc, s, name);
        } else {
            name = name.substr(open + 1, close - open - 1);
            const int32_t textW = static_cast<int32_t>(charW * static_cast<int64_t>(close - open));
            e = {s.x + textW, s.y};
            gr_SetColor(gc, kBoxColour);
            gr_DrawRectangle(gc, s.x - 2, s.y + 1, textW + 2, charH + 2);
            gr_SetColor(gc, frame);
            gr_SetDrawingTool(gc, GR_TOOL_PEN);
            gr_SetPixelSize(gc, 1);
            gr_DrawBorder(gc, s.x - 2, s.y + 1, textW + 2, charH + 2);
            printAt(gc, s, name);
        }
        names->push_back(name);
        starts->push_back(s);
        ends->push_back(e);
    };

    int32_t printed = 0;
    if (geometryType == kPointObject) {
        const int first = theme == kFavouriteTheme ? 0 : 1;
        int32_t sx = RecordWord(geometry, first);
        int32_t sy = RecordWord(geometry, first + 1);
        MapToScr(sx, sy);
        if (inside(sx, sy)) {
            const POINT s = {sx + charW, sy - charH / 2};
            const POINT e = {s.x + w, s.y};
            if (!collides(s, e, *starts, *ends)) {
                printAt(gc, s, name);
                names->push_back(name);
                starts->push_back(s);
                ends->push_back(e);
                printed = 1;
            }
        }
    } else if (geometryType == kLineObject) {
        uint8_t partCount = 0;
        const int32_t* lengths = nullptr;
        const tagVERTEX* points = nullptr;
        decode_shape(static_cast<const uint8_t*>(geometry), &partCount, nullptr, &lengths, &points);
        bool lastCollided = false;
        bool haveBest = false;
        POINT bestS{};
        POINT bestE{};
        int32_t bestLength = 0;
        // Each part over its own segments; the first fitting segment takes
        // the label.
        int64_t at = 0;
        for (uint8_t part = 0; part < partCount && !printed; ++part) {
            const int32_t count = lengths[part];
            if (count < 0) {
                break;
            }
            for (int32_t i = 1; i < count && !printed; ++i) {
                tagVERTEX p = points[at + i - 1];
                tagVERTEX q = points[at + i];
                MapToScr(p.x, p.y);
                MapToScr(q.x, q.y);
                p.y -= charH / 2;
                q.y -= charH / 2;
                const POINT m = {static_cast<int32_t>((int64_t{p.x} + q.x) / 2),
                                 static_cast<int32_t>((int64_t{p.y} + q.y) / 2)};
                if (!inside(m.x, m.y)) {
                    continue;
                }
                const POINT s = {m.x - w / 2, m.y};
                const POINT e = {m.x + w / 2, m.y};
                lastCollided = collides(s, e, *starts, *ends);
                if (lastCollided) {
                    continue;
                }
                const int32_t length = distance(p.x, p.y, q.x, q.y);
                if (!haveBest || length > bestLength) {
                    haveBest = true;
                    bestS = s;
                    bestE = e;
                    bestLength = length;
                }
                if (length >= w) {
                    printLine(s, e, gr_GetColor(gc));
                    printed = 1;
                }
            }
            at += count;
        }
        if (!printed && !lastCollided && haveBest && bestLength >= w / 2) {
            printLine(bestS, bestE, kFallbackFrame);
            printed = 1;
        }
    }
    gr_SetTranspAttr(gc, savedTransparency, gc->transparentColor);
    return printed;
}
