// One theme of the map drawing pass: its layers chosen for the scale, their
// objects read cell by cell and drawn by kind (casings and fills first,
// inner lines and second outlines in a second pass), the routes over the
// routing theme's lines, then one-way arrows and names.
#include "road/render/CMapDisplayEngine.h"

#include "road/mapreader/MapDataReader.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/ThemePass.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kPointKind = 1;
constexpr uint8_t kLineKind = 2;
constexpr uint8_t kAreaKind = 3;
constexpr int32_t kMarkedRoadClass = 31;
constexpr int16_t kDashedPattern = 1;
constexpr uint8_t kDashPatternIndex = 4;
constexpr int16_t kNoPattern = -1;
constexpr uint16_t kSymbolTransparent = 0x8410;
constexpr uint16_t kNoTransparentColour = 0xFFFF;

// The pen of a drawing: colour, and a brush of the width above one pixel.
void setPen(GrContext* gc, int32_t colour, int32_t width)
{
    // Widths below 2, negative ones included, give a pen of one pixel; from 2 on the brush draws
    // at the given width.
    gr_SetColor(gc, static_cast<uint16_t>(colour));
    gr_SetPixelSize(gc, width < 2 ? 1 : width);
    gr_SetDrawingTool(gc, width > 1 ? GR_TOOL_BRUSH : GR_TOOL_PEN);
}

// The pattern state of a context, given back after a layer changed it.
struct SavedPattern {
    // Reads the state on construction and writes it back on destruction, so each way out of the
    // scope restores it, including the return when a checkpoint stops the pass. SavedContext holds
    // no pattern fields, so this is what gives them back then.
    explicit SavedPattern(GrContext* context)
        : gc(context), on(context->patternOn), type(context->patternType), index(context->patternIndex)
    {
    }
    ~SavedPattern()
    {
        gr_SetPatternType(gc, type);
        gr_SetPatternIndex(gc, index);
        gr_SetPatternStatus(gc, on);
    }
    // A copy would write the same state back a second time, possibly after a later change.
    SavedPattern(const SavedPattern&) = delete;
    SavedPattern& operator=(const SavedPattern&) = delete;

    GrContext* gc;
    int32_t on;
    uint8_t type;
    uint8_t index;
};

// The objects of one layer in one cell into the pass's cell buffers (the
// first kMostCellObjects of them); their number, the records' kind in *kind.
int32_t readCell(ThemePass& pass, int32_t useCase, const MYSTRING& theme, int32_t cell, int32_t code, uint8_t* kind)
{
    // Works in two steps: the ids with their number first, then the records for those ids. Nothing
    // here sizes the buffers, so cellShapes must already have room for kMostCellObjects entries.
    int32_t n = 0;
    *kind = 0;
    MAPDATAREADER_GetCellPartObjectIds(useCase, theme, cell, code, &n, pass.cellIds.data());
    n = std::clamp(n, 0, kMostCellObjects);
    // The buffer is used again for the next cell, so its pointers are cleared first. A record the
    // reader does not fill in then shows as null and not as an object of an earlier cell.
    std::fill_n(pass.cellShapes.begin(), n, nullptr);
    MAPDATAREADER_GetCellObjectRecords(useCase, theme, cell, kind, n, pass.cellIds.data(), pass.cellShapes.data());
    return n;
}

} // namespace

// Picks the layers, lets DrawThemeLayers draw and store objects, has DrawSecondPass draw over
// them, and ends with routes, arrows and names. False means that a checkpoint stopped the pass and
// the caller must not go on; a theme that is hidden or has no layer at this scale returns true.
bool CMapDisplayEngine::DrawTheme(ThemePass& pass, size_t index)
{
    pass.StartTheme(index, GetThicknessIndex());
    THEMESTYLE* style = index < m_vecThemeStyles.size() ? m_vecThemeStyles[index].get() : nullptr;
    // The index is checked against the styles only, so it must be a valid index of the theme
    // names.
    const MYSTRING name = m_vecThemeNames[index];
    if (!style || style->bVisible == 0) {
        return true;
    }
    GrContext* gc = pass.gc;
    gc->bitmapType = style->byBitmapTableIndex;
    gc->bitmapDirection = 0;
    gc->bitmapZoomX = 1;
    gc->bitmapZoomY = 1;
    gc->transparentColor = 0;
    gr_SetFontType(gc, style->nFontIndex);
    // Both ends of the theme's name range are excluded. Outside it the reader is passed 0 for
    // names, whatever the style says.
    const uint8_t namesWanted =
        style->lNameScaleMin < m_nScale && m_nScale < style->lNameScaleMax ? style->bShowNames : 0;
    MAPDATAREADER_GetCellObjects(m_lUseCase, name, m_rcDrawExtents, style->byVisibleLayers, &pass.cells,
                                 namesWanted);
    uint8_t kind = 0;
    std::vector<uint8_t> codes;
    MAPDATAREADER_GetThemeLayerCodes(name, &kind, &codes);

    // The layers whose range holds the scale, the road-class table
    // admitting them; a code without scale records stays.
    pass.layers.assign(codes.begin(), codes.end());
    // Walking from the back keeps the positions still to be visited unchanged when a layer is
    // erased. The upper limit is included and the lower is not: with 50000 and 10000 a layer stays
    // at 50000 and goes at 10000.
    for (size_t j = pass.layers.size(); j-- > 0;) {
        const LAYERSCALES* scales = GetLayerScales(pass.layers[j], kind, style);
        if (scales && !(scales->alScales[1] < m_nScale && m_nScale <= scales->alScales[0] &&
                        IsLayerEnabled(name, pass.layers[j]))) {
            pass.layers.erase(pass.layers.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
    if (pass.layers.empty()) {
        // The routes do not depend on the theme's layers, so they are drawn even when no layer is
        // left at this scale.
        if (name == m_strDefaultRoutingTheme) {
            DrawRoutes(gc);
        }
        return true;
    }
    MAPDATAREADER_GetObjectCount(name, &pass.objectCount);
    if (kind == kAreaKind && pass.objectCount > 0) {
        // Area ids run from 1 to the count.
        pass.drawnAreas.Init(static_cast<uint32_t>(pass.objectCount) + 1);
    }

    if (!DrawThemeLayers(pass, name, style, kind)) {
        return false;
    }
    // Points are complete after the first pass, and without stored objects there is nothing to
    // draw over.
    if (!pass.ids.empty() && kind != kPointKind && !DrawSecondPass(pass, style, kind)) {
        return false;
    }
    // Both passes leave the pen of their last layer behind, so the colour and size saved at the
    // start of the pass are set again before the routes and names.
    gr_SetColor(gc, pass.saved.colour);
    gr_SetPixelSize(gc, pass.saved.pixelSize);
    if (!PassGoesOn(pass)) {
        return false;
    }
    if (name == m_strDefaultRoutingTheme) {
        DrawRoutes(gc);
    }
    if (kind == kPointKind || kind == kLineKind) {
        return DrawArrowsAndNames(pass, name, style, kind);
    }
    return true;
}

// The first pass, in layer order. It must add exactly one count per layer, 0 for a skipped or
// dashed one, because the later steps pair counts[j] with layers[j]. A missing entry would shift
// the slices of the layers after it.
bool CMapDisplayEngine::DrawThemeLayers(ThemePass& pass, const MYSTRING& name, THEMESTYLE* style, uint8_t kind)
{
    GrContext* gc = pass.gc;
    for (const int32_t code : pass.layers) {
        const LAYERSTYLE* layer = GetLayerStyle(code, kind, style);
        if (!layer) {
            pass.counts.push_back(0);
            continue;
        }
        int16_t pen = 0;
        int32_t colour = -1;
        int32_t width = -1;
        if (kind == kLineKind || kind == kAreaKind) {
            pen = GetLinePen(layer, pass.thickness, &colour, &width);
            setPen(gc, colour, width);
            // With neither a pen nor a fill colour the layer would leave no mark, so its cells are
            // not read at all.
            if (pen == -1 && layer->anColor[2] == -1) {
                pass.counts.push_back(0);
                continue;
            }
        }
        uint8_t recordKind = 0;
        if (kind == kLineKind && layer->sFillPattern == kDashedPattern) {
            // Dashed at once, each line from the start of its dash.
            const SavedPattern savedPattern(gc);
            gr_SetPatternStatus(gc, 1);
            gr_SetPatternType(gc, 0);
            gr_SetPatternIndex(gc, kDashPatternIndex);
            for (const int32_t cell : pass.cells) {
                if (!PassGoesOn(pass)) {
                    return false;
                }
                const int32_t n = readCell(pass, m_lUseCase, name, cell, code, &recordKind);
                for (int32_t o = 0; o < n; ++o) {
                    DrawShapeLine(gc, pass.cellShapes[static_cast<size_t>(o)], this, -1);
                    // The next line would otherwise go on in the middle of the dash where this one
                    // ended.
                    gr_ResetPattern(gc);
                }
            }
            // Dashed lines are not stored, so the second pass finds an empty slice for this layer,
            // and so do the arrows and names.
            pass.counts.push_back(0);
            continue;
        }
        int32_t count = 0;
        // The three lists grow together, so one index names the same object in each. Only the
        // pointer to the shape is kept, so the record must stay in place until the theme's names
        // are drawn.
        const auto store = [&](int32_t id, const uint8_t* shape, int16_t clip) {
            pass.ids.push_back(id);
            pass.shapes.push_back(shape);
            pass.clips.push_back(clip);
            ++count;
        };
        for (const int32_t cell : pass.cells) {
            if (!PassGoesOn(pass)) {
                return false;
            }
            const int32_t n = readCell(pass, m_lUseCase, name, cell, code, &recordKind);
            for (int32_t o = 0; o < n; ++o) {
                const int32_t id = pass.cellIds[static_cast<size_t>(o)];
                const uint8_t* shape = pass.cellShapes[static_cast<size_t>(o)];
                if (recordKind == kLineKind) {
                    const int16_t clip = DrawShapeLine(gc, shape, this, -1);
                    // A clip result of -1 keeps the line out of the lists, and so does a pen other
                    // than 1. Otherwise the result is stored, as the second pass hands it back to
                    // DrawShapeLine.
                    if (clip != -1 && pen == 1) {
                        if (GetRoadClass(code) == kMarkedRoadClass) {
                            AddLineMark(shape);
                        }
                        store(id, shape, clip);
                    }
                } else if (recordKind == kPointKind && shape) {
                    // A feature code within the theme's symbol list is replaced by its entry, any
                    // other code is itself the symbol number. With the list 12, 40, code 1 gives
                    // symbol 40 and code 5 gives symbol 5.
                    const bool listed = code >= 0 && static_cast<size_t>(code) < style->vecSymbols.size();
                    const SYMBOLPOINT point = {
                        RecordWord(shape, 1), RecordWord(shape, 2),
                        static_cast<uint8_t>(listed ? style->vecSymbols[static_cast<size_t>(code)] : code)};
                    if (listed) {
                        gr_SetTranspAttr(gc, 1, kSymbolTransparent);
                    }
                    const int16_t drawn = DrawPointSymbol(gc, &point, this, 1, style->byBitmapTableIndex, 0);
                    if (listed) {
                        gr_SetTranspAttr(gc, 0, kNoTransparentColour);
                    }
                    if (drawn != -1) {
                        store(id, shape, 0);
                    }
                } else if (recordKind == kAreaKind) {
                    // An id past the theme's count (a damaged file) has no
                    // place in the drawn areas: it is not drawn.
                    if (id < 0 || id > pass.objectCount) {
                        continue;
                    }
                    const auto bit = static_cast<uint32_t>(id);
                    // The same area can be listed in several cells. Its bit lets it be filled once
                    // only, and since the bits last for the whole theme this holds across layers
                    // too.
                    if (pass.drawnAreas.Test(bit) != 0) {
                        continue;
                    }
                    pass.drawnAreas.Set(bit, 1);
                    const int16_t clip = DrawShapeArea(gc, shape, this, colour, layer->anColor[2]);
                    if (clip != -1 && pen == 1) {
                        store(id, shape, clip);
                    }
                }
            }
        }
        pass.counts.push_back(count);
    }
    return true;
}

// Draws the stored objects again with the line colour and line width over the casings of the first
// pass. All casings are down by then, so one road's casing does not cut across another's inner
// line. The layers run from last to first, so the first layer ends on top.
bool CMapDisplayEngine::DrawSecondPass(ThemePass& pass, THEMESTYLE* style, uint8_t kind)
{
    GrContext* gc = pass.gc;
    // Each layer's slice of the stored objects ends where the next begins.
    std::vector<size_t> ends(pass.counts.size());
    size_t end = 0;
    for (size_t j = 0; j < pass.counts.size(); ++j) {
        // Running sums turn the counts into slices: counts 3, 0, 2 give ends 3, 3, 5, so the third
        // layer owns objects 3 and 4 and the second none.
        end += static_cast<size_t>(pass.counts[j]);
        ends[j] = end;
    }
    for (size_t j = pass.layers.size(); j-- > 0;) {
        const LAYERSTYLE* layer = GetLayerStyle(pass.layers[j], kind, style);
        if (!layer) {
            continue;
        }
        if (!PassGoesOn(pass)) {
            return false;
        }
        // The thickness index is 1, 3, 5 or 7, so less one it picks the line width of each pair;
        // the casing width stands right after it.
        const int32_t width = layer->asThickness[pass.thickness - 1];
        const int32_t colour = layer->anColor[0];
        if (colour < 0) {
            continue;
        }
        setPen(gc, colour, width);
        const size_t from = ends[j] - static_cast<size_t>(pass.counts[j]);
        if (kind == kLineKind) {
            const SavedPattern savedPattern(gc);
            // A layer without a fill pattern (-1) draws plain lines.
            gr_SetPatternStatus(gc, layer->sFillPattern != kNoPattern && width <= 1 ? 1 : 0);
            gr_SetPatternType(gc, 0);
            gr_SetPatternIndex(gc, static_cast<uint8_t>(layer->sFillPattern));
            for (size_t o = from; o < ends[j]; ++o) {
                DrawShapeLine(gc, pass.shapes[o], this, pass.clips[o]);
            }
        } else if (kind == kAreaKind) {
            for (size_t o = from; o < ends[j]; ++o) {
                // The fill colour is passed as -1 because the first pass has filled the area
                // already; only its outline is drawn again.
                DrawShapeArea(gc, pass.shapes[o], this, colour, -1);
            }
        }
    }
    return true;
}

// Goes through the stored objects once more, layer by layer in the order they were stored, and
// draws arrows before names so that the names lie above the arrows of their own layer.
bool CMapDisplayEngine::DrawArrowsAndNames(ThemePass& pass, const MYSTRING& name, THEMESTYLE* style, uint8_t kind)
{
    GrContext* gc = pass.gc;
    size_t from = 0;
    for (size_t j = 0; j < pass.layers.size(); ++j) {
        const int32_t code = pass.layers[j];
        // The next layer takes the next slice, also after this one drew
        // nothing.
        const size_t count = static_cast<size_t>(pass.counts[j]);
        const size_t to = from + count;
        const LAYERSCALES* scales = GetLayerScales(code, kind, style);
        const LAYERSTYLE* layer = GetLayerStyle(code, kind, style);
        const size_t first = from;
        // The start moves on before any continue below, so a layer that is passed over still uses
        // up its slice.
        from = to;
        if (!scales || !layer) {
            continue;
        }
        const int32_t* s = scales->alScales;
        // Both ends of the name and arrow ranges are excluded: with 20000 and 5000, names show at
        // 19999 and at 5001 but at neither limit. The upper limit of the layer range, in contrast,
        // is included.
        const bool namesShown = style->bShowNames != 0 && s[3] < m_nScale && m_nScale < s[2];
        const bool arrowsShown = s[5] < m_nScale && m_nScale < s[4];
        if (!namesShown && !arrowsShown) {
            continue;
        }
        const int32_t size = layer->asThickness[pass.thickness - 1];
        const int32_t fontColour = layer->nFontColor;
        const std::vector<int32_t> ids(pass.ids.begin() + static_cast<std::ptrdiff_t>(first),
                                       pass.ids.begin() + static_cast<std::ptrdiff_t>(to));
        if (!ids.empty() && kind == kLineKind && arrowsShown) {
            if (!PassGoesOn(pass)) {
                return false;
            }
            std::vector<uint8_t> directions;
            MAPDATAREADER_GetLineAttributes(m_lUseCase, name, ids, &directions);
            for (size_t n = 0; n < ids.size(); ++n) {
                // A direction list shorter than the ids counts as 0 for the rest, so the index
                // never leaves the list.
                const int32_t direction = n < directions.size() ? directions[n] : 0;
                DrawLineArrows(gc, pass.shapes[first + n], direction, size, this, fontColour);
            }
        }
        if (namesShown) {
            if (!PassGoesOn(pass)) {
                return false;
            }
            std::vector<MYSTRING> names;
            MAPDATAREADER_GetNamesForIds(-1, name, ids, &names);
            gr_SetColor(gc, static_cast<uint16_t>(fontColour));
            const int32_t savedFont = gc->fontIndex;
            // A layer font of -1 keeps the theme's font, which DrawTheme has set. The font in use
            // is given back after each layer, so one layer's choice does not reach the next.
            if (layer->nFontIndex != -1) {
                gr_SetFontType(gc, layer->nFontIndex);
            }
            // Names belong to ids by position, and ids[n] to the shape at first + n. The loop ends
            // with the shorter list, so ids without a name entry get no label.
            for (size_t n = 0; n < ids.size() && n < names.size(); ++n) {
                DrawObjectName(gc, name, kind, ids[n], names[n], pass.shapes[first + n], &pass.labelNames,
                               &pass.labelStarts, &pass.labelEnds);
            }
            gr_SetFontType(gc, savedFont);
        }
    }
    return true;
}
