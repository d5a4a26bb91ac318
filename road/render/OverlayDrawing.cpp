// What the map pass draws over the finished picture: the favourites with
// their names, the overlay sets in the highlight pen, and the entities on
// top in their theme's style.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/CIniFile.h"
#include "road/core/app/road_bitmaps.h"
#include "road/mapreader/MapDataReader.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/ThemePass.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr uint8_t kPointKind = 1;
constexpr uint8_t kLineKind = 2;
constexpr uint8_t kFavouriteTable = rvxbmp::kFavouriteTable;
constexpr uint16_t kFavouriteTransparent = 0xFFFF;
constexpr uint16_t kSymbolTransparent = 0x8410;
constexpr uint16_t kNoTransparentColour = 0xFFFF;
constexpr int32_t kHighlightThickness = 3;
constexpr int32_t kHighlightColour = 0x0400;
// A point record: its id, then x and y.
constexpr size_t kPointRecordSize = 12;

// A map object of the theme, copied out of the reader's cache before the
// next query can replace it: kind 1 or 2 with its record, else kind 0.
struct MapObject {
    uint8_t kind = 0;
    std::unique_ptr<uint8_t[]> record;
};

// Looks the object up and returns an owned copy. A failed lookup, a null record or another kind
// gives kind 0 and no record, so callers test the kind before they touch the record.
MapObject fetchObject(int32_t useCase, int32_t id, const MYSTRING& theme)
{
    MapObject object;
    uint8_t kind = 0;
    const uint8_t* record = nullptr;
    if (MAPDATAREADER_GetObjectById(useCase, id, theme, &kind, &record) != 1 || !record) {
        return object;
    }
    size_t size = 0;
    if (kind == kPointKind) {
        size = kPointRecordSize;
    } else if (kind == kLineKind) {
        object.kind = kind;
        object.record = CopyLineShape(record);
        return object;
    } else {
        return object;
    }
    object.kind = kind;
    // The copy matters most for points: both drawing passes ask the reader for the feature code
    // between this fetch and the drawing.
    object.record.reset(new uint8_t[size]);
    std::memcpy(object.record.get(), record, size);
    return object;
}

// The point object's symbol at its position: the theme's symbol of the
// feature code, transparent in 0x8410, when the code is listed, else the
// code itself with the transparency as it stands.
void drawPointObject(GrContext* gc, CMapDisplayEngine* engine, const uint8_t* record, int32_t code,
                     const THEMESTYLE& style, uint8_t bLarge)
{
    // The cast lets one comparison reject negative codes as well: -1 becomes 4294967295, which is
    // beyond the list. The symbol is then the code's low byte, 255 in that case.
    const bool listed = static_cast<uint32_t>(code) < style.vecSymbols.size();
    const SYMBOLPOINT point = {
        RecordWord(record, 1), RecordWord(record, 2),
        static_cast<uint8_t>(listed ? style.vecSymbols[static_cast<uint32_t>(code)] : code)};
    if (listed) {
        gr_SetTranspAttr(gc, 1, kSymbolTransparent);
    }
    DrawPointSymbol(gc, &point, engine, 1, style.byBitmapTableIndex, bLarge);
    // Switches transparency off instead of restoring what was set before, so a caller that needs
    // its own setting has to save it.
    gr_SetTranspAttr(gc, 0, kNoTransparentColour);
}

// Sets the pen that the next DrawShapeLine draws with. Only the low 16 bits of the colour are
// used, and widths above 1 need a different drawing tool from the one-pixel line.
void setLinePen(GrContext* gc, int32_t colour, int32_t width)
{
    gr_SetColor(gc, static_cast<uint16_t>(colour));
    gr_SetPixelSize(gc, width);
    gr_SetDrawingTool(gc, width > 1 ? 1 : 0);
}

// "%d" of the key in [Cosmetic] into *value, kept without a number.
} // namespace

// Names and styles are parallel lists matched by index. The first equal name decides, even if it
// has no style, and the result is then null. The style still belongs to m_vecThemeStyles; callers
// must not delete it.
THEMESTYLE* CMapDisplayEngine::FindThemeStyle(const MYSTRING& theme)
{
    const std::string wanted(theme.c_str());
    for (size_t i = 0; i < m_vecThemeNames.size(); ++i) {
        if (std::string(m_vecThemeNames[i].c_str()) == wanted) {
            return i < m_vecThemeStyles.size() ? m_vecThemeStyles[i].get() : nullptr;
        }
    }
    return nullptr;
}

// Draws symbols and names under separate style flags. The label baselines come from the caller, so
// a favourite's name also keeps clear of labels already stored there, while the list of printed
// names is local and suppresses repeats among favourites only. Without both baseline lists,
// DrawObjectName prints nothing.
void CMapDisplayEngine::DrawFavourites(GrContext* gc, std::vector<POINT>* vecLabelStarts,
                                       std::vector<POINT>* vecLabelEnds)
{
    if (!gc || !m_pFavouriteStyle) {
        return;
    }
    std::vector<MYSTRING> printed;
    const MYSTRING theme = "Favourite";
    for (size_t i = 0; i < m_vecFavourites.size(); ++i) {
        const FAVOURITE& favourite = m_vecFavourites[i];
        if (m_pFavouriteStyle->bVisible) {
            const int32_t transparency = gc->transparency;
            const uint16_t transparent = gc->transparentColor;
            gr_SetTranspAttr(gc, 1, kFavouriteTransparent);
            const SYMBOLPOINT point = {favourite.x, favourite.y, static_cast<uint8_t>(favourite.type)};
            DrawPointSymbol(gc, &point, this, 1, kFavouriteTable, 0);
            gc->transparency = transparency;
            gc->transparentColor = transparent;
        }
        if (m_pFavouriteStyle->bShowNames) {
            const uint16_t colour = gr_GetColor(gc);
            gr_SetColor(gc, static_cast<uint16_t>(m_pFavouriteStyle->nFontColor));
            // DrawObjectName takes the name by non-const reference, so it gets a copy and the
            // stored favourite stays untouched.
            MYSTRING name = favourite.name;
            // Only x and y, without the leading id of a point record. DrawObjectName starts at
            // word 0 just for the theme "Favourite" and at word 1 for others, so the theme text
            // above must stay exactly as it is.
            const int32_t at[2] = {favourite.x, favourite.y};
            DrawObjectName(gc, theme, kPointKind, static_cast<int32_t>(i), name, at, &printed, vecLabelStarts,
                           vecLabelEnds);
            gr_SetColor(gc, colour);
        }
    }
}

// Draws each theme's overlay ids in the highlight pen, with optional colours and patterns matched
// to the ids by position. The context is saved first and its drawing state restored at the end, so
// the changes made here do not reach later drawing.
void CMapDisplayEngine::DrawOverlayObjects(GrContext* gc)
{
    if (!gc) {
        return;
    }
    SavedContext saved;
    saved.Save(*gc);
    gr_SetGMode(gc, GR_MODE_REPLACE);
    gc->bitmapType = 2;
    gc->bitmapDirection = 0;
    gc->bitmapZoomX = 2;
    gc->bitmapZoomY = 2;
    gc->transparentColor = 0;
    gc->transparency = 0;

    // The defaults stand when there are no settings; night and day read different colour keys.
    int thickness = kHighlightThickness;
    int colour = kHighlightColour;
    if (m_pSettings) {
        ScanCosmetic(*m_pSettings, "HighlightThickNess", &thickness);
        ScanCosmetic(*m_pSettings, m_ViewSettings.m_nNight ? "-NightHighlightColor" : "HighlightColor", &colour);
    }
    gr_SetPixelSize(gc, thickness);
    gr_SetColor(gc, static_cast<uint16_t>(colour));

    for (const auto& [theme, ids] : m_mapOverlayIds) {
        const auto colours = m_mapOverlayColours.find(theme);
        const auto patterns = m_mapOverlayPatterns.find(theme);
        const std::vector<uint8_t>* colourBytes =
            colours != m_mapOverlayColours.end() ? colours->second.get() : nullptr;
        const std::vector<uint8_t>* patternBytes =
            patterns != m_mapOverlayPatterns.end() ? patterns->second.get() : nullptr;
        if (!ids) {
            continue;
        }
        for (size_t j = 0; j < ids->size(); ++j) {
            // The loop does not set the highlight colour again: with three ids and one colour
            // byte, the second and third objects go on with the first one's colour. Patterns work
            // the same way.
            if (colourBytes && colourBytes->size() > j) {
                gr_SetColor(gc, (*colourBytes)[j]);
            }
            if (patternBytes && patternBytes->size() > j) {
                gr_SetPatternIndex(gc, (*patternBytes)[j]);
            }
            const MapObject object = fetchObject(m_lUseCase, (*ids)[j], theme);
            if (object.kind == kLineKind) {
                DrawShapeLine(gc, object.record.get(), this, -1);
            } else if (object.kind == kPointKind) {
                int32_t code = -1;
                MAPDATAREADER_GetObjectFeatureCode(m_lUseCase, (*ids)[j], theme, &code);
                const std::string wanted(theme.c_str());
                // Draws the symbol once for each styled theme of this name, where FindThemeStyle
                // would stop at the first.
                for (size_t t = 0; t < m_vecThemeNames.size() && t < m_vecThemeStyles.size(); ++t) {
                    if (m_vecThemeStyles[t] && std::string(m_vecThemeNames[t].c_str()) == wanted) {
                        drawPointObject(gc, this, object.record.get(), code, *m_vecThemeStyles[t], 1);
                    }
                }
            }
        }
    }
    saved.RestoreDrawing(*gc);
}

// Draws the listed objects in their own theme's style, points as symbols and lines as a casing
// with the line over it. The context is changed in place and not restored, so what is drawn next
// has to set its own font, bitmap and pen state.
void CMapDisplayEngine::DrawEntitiesOnTop(GrContext* gc)
{
    if (!gc) {
        return;
    }
    gc->transparency = 0;
    for (const auto& [theme, ids] : m_mapEntitiesOnTop) {
        // The style of the first theme of the name.
        THEMESTYLE* style = FindThemeStyle(theme);
        if (!style) {
            continue;
        }
        gc->bitmapType = style->byBitmapTableIndex;
        gc->bitmapDirection = 0;
        gc->bitmapZoomX = 1;
        gc->bitmapZoomY = 1;
        gc->transparentColor = 0;
        gr_SetFontType(gc, style->nFontIndex);
        if (!ids) {
            continue;
        }
        for (const int32_t id : *ids) {
            const MapObject object = fetchObject(m_lUseCase, id, theme);
            if (object.kind == 0) {
                continue;
            }
            int32_t code = -1;
            MAPDATAREADER_GetObjectFeatureCode(m_lUseCase, id, theme, &code);
            if (object.kind == kPointKind) {
                drawPointObject(gc, this, object.record.get(), code, *style, 0);
                continue;
            }
            // The band selects two neighbouring thicknesses and must be at least 1: band 2 takes
            // asThickness[1] for the line and asThickness[2] for the casing. Without a layer
            // style, both use colour 0 and width 1.
            const int32_t band = GetThicknessIndex();
            // A missing key is added without a style.
            const LAYERSTYLE* layer = style->mapLayerStyles[GetRoadClass(code)].get();
            const int32_t lineColour = layer ? layer->anColor[0] : 0;
            const int32_t casingColour = layer ? layer->anColor[1] : 0;
            const int32_t lineWidth = layer ? layer->asThickness[band - 1] : 1;
            const int32_t casingWidth = layer ? layer->asThickness[band] : 1;
            // The casing goes first because the line is painted over it; the other order would
            // cover the line.
            setLinePen(gc, casingColour, casingWidth);
            // The first pass starts with -1 and returns the clip value that the second pass is
            // given. A result of -1 ends this object, with no line pass.
            const int16_t clip = DrawShapeLine(gc, object.record.get(), this, -1);
            if (clip == -1) {
                continue;
            }
            setLinePen(gc, lineColour, lineWidth);
            DrawShapeLine(gc, object.record.get(), this, clip);
        }
    }
}
