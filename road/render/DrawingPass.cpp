// The map drawing pass: the view fitted, the picture cleared, the themes
// drawn one after another with the checkpoints at which a zoom or pan key
// stops the pass, then what lies over the themes, and the picture shown.
#include "road/render/CMapDisplayEngine.h"

#include "road/core/app/road_bitmaps.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/mapreader/MapDataReader.h"
#include "road/render/DrawPrimitives.h"
#include "road/render/EngineNumbers.h"
#include "road/render/ThemePass.h"
#include "road/render/render_neighbours.h"
#include "ui/win_types.h"

#include <cmath>
#include <limits>

namespace {

// The scale factor counts screen pixels per this many map units, so pixels are units x factor /
// 10000: at factor 2500, 400 units take 100 pixels.
constexpr int32_t kUnitsPerFactor = 10000;
constexpr size_t kReservedObjects = 5000;
constexpr int32_t kCarMode = 3;
constexpr int32_t kWalkingMode = 4;
constexpr uint8_t kLineMarkSymbol = rvxbmp::kLineMarkSymbol;
constexpr uint8_t kLineMarkTable = rvxbmp::kSymbolTable;
constexpr uint16_t kSymbolTransparent = 0x8410;

// The float truncated toward zero, held to the int32 range.
int32_t truncated_int32(float value)
{
    // NaN is taken out first: both range comparisons below are false for it, and its cast to int32
    // would be undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Cutting toward zero makes 359.9 into 359 and -0.5 into 0. The work is in double because it
    // holds both int32 limits exactly, which float does not.
    const double t = std::trunc(static_cast<double>(value));
    if (t >= std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (t <= std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(t);
}

} // namespace

void SavedContext::Save(const GrContext& gc)
{
    mode = gc.rasterMode;
    colour = gc.color;
    pixelSize = gc.pixelSize;
    transparency = gc.transparency;
    penX = gc.penX;
    penRow = gc.penRow;
    bitmapType = gc.bitmapType;
    bitmapIndex = gc.bitmapIndex;
    bitmap = gc.bitmap;
    bitmapDirection = gc.bitmapDirection;
    bitmapZoomX = gc.bitmapZoomX;
    bitmapZoomY = gc.bitmapZoomY;
    transparentColor = gc.transparentColor;
}

// Leaves the colour and the pixel size as the drawing left them; RestoreAll adds those two.
// DrawMap ends a finished picture with this one and a stopped one with RestoreAll.
void SavedContext::RestoreDrawing(GrContext& gc) const
{
    gc.bitmapType = bitmapType;
    gc.bitmapIndex = bitmapIndex;
    gc.bitmap = bitmap;
    gc.bitmapDirection = bitmapDirection;
    gc.bitmapZoomX = bitmapZoomX;
    gc.bitmapZoomY = bitmapZoomY;
    gc.transparentColor = transparentColor;
    gc.penX = penX;
    gc.penRow = penRow;
    gc.transparency = transparency;
    gc.rasterMode = mode;
}

void SavedContext::RestoreAll(GrContext& gc) const
{
    RestoreDrawing(gc);
    gc.color = colour;
    gc.pixelSize = pixelSize;
}

// Empties what belongs to one theme. labelStarts and labelEnds are left alone, because DrawMap
// hands them to DrawFavourites after the last theme, and so are cellIds and cellShapes, which
// DrawMap sizes once for the whole pass.
void ThemePass::StartTheme(size_t index, int32_t thicknessIndex)
{
    theme = index;
    thickness = thicknessIndex;
    cells.clear();
    layers.clear();
    ids.clear();
    shapes.clear();
    clips.clear();
    counts.clear();
    labelNames.clear();
    drawnAreas.Init(0);
    objectCount = 0;
}

// The checkpoint. Themes up to and including refreshIndex are drawn even when the flag is 0: with
// refreshIndex 3, a stop asked for during theme 1 takes effect at theme 4, and g_nResumeTheme
// becomes 4. On false the context is already restored, so the caller must leave without drawing
// more.
bool PassGoesOn(ThemePass& pass)
{
    if (g_bKeepDrawing.load(std::memory_order_relaxed) != 0 || pass.theme <= pass.refreshIndex) {
        return true;
    }
    pass.saved.RestoreAll(*pass.gc);
    g_nResumeTheme = static_cast<int32_t>(pass.theme);
    return false;
}

// Answers 1 for a finished picture or a null argument, 0 for a stopped one. After a 0, a call with
// newPicture 0 goes on at g_nResumeTheme over the picture already there.
int32_t CMapDisplayEngine::DrawMap(GrContext* gc, const tagMAPRECT* screen, tagMAPRECT* map, int32_t overlayMode,
                                   int32_t showProgress, int32_t newPicture, int32_t cursorX, int32_t cursorY)
{
    if (!gc || !screen || !map) {
        return 1;
    }
    // Set-up: the view and its extents.
    m_ViewSettings.m_nRotation = truncated_int32(m_fRotationAngle);
    FitView(map, screen);
    m_ptRotCentre = {gc->width / 2, gc->height / 2};
    CountVisibleLayers();
    SaveAndFitViewExtents(gc);

    ThemePass pass;
    pass.gc = gc;
    // Saved before the first change to the context, so that each later way out can hand the
    // caller's state back.
    pass.saved.Save(*gc);
    gr_SetGMode(gc, GR_MODE_REPLACE);
    gr_SetTranspAttr(gc, 0, gc->transparentColor);
    // A picture that goes on must not be cleared, since its earlier themes are not drawn again.
    // The caller's colour is put back after the background fill.
    if (newPicture != 0) {
        gr_SetColor(gc, static_cast<uint16_t>(m_ViewSettings.m_nBackGroundColor));
        gr_DrawRectangle(gc, 0, 0, kPictureSide, kPictureSide);
        m_ptVehicle = {-1, -1};
        gr_SetColor(gc, pass.saved.colour);
    }
    pass.ids.reserve(kReservedObjects);
    pass.shapes.reserve(kReservedObjects);
    pass.clips.reserve(kReservedObjects);
    // These two get their full length at once, while the lists reserved above start empty and
    // grow.
    pass.cellIds.resize(kMostCellObjects);
    pass.cellShapes.resize(kMostCellObjects);

    // The map area of the turned screen, so that the corners are drawn.
    const int32_t factor = std::max(m_nScaleFactor, 1);
    // Sizes in pixels: a view 40000 units wide at factor 100 gives 400. The product is taken in 64
    // bits because 300000 units at factor 10000 already pass the int32 range.
    const auto w = static_cast<int32_t>((int64_t{m_rcView.right} - m_rcView.left) * factor / kUnitsPerFactor);
    const auto h = static_cast<int32_t>((int64_t{m_rcView.top} - m_rcView.bottom) * factor / kUnitsPerFactor);
    // A 400 x 200 view turned by 90 degrees about (200, 100) reaches from 100 to 300 across and
    // from -100 to 300 upward, so the extents can lie outside the view on one axis and inside it
    // on the other.
    const tagMAPRECT turned = GetRotatedRectExtent({0, h, w, 0}, m_ViewSettings.m_nRotation, w / 2, h / 2);
    // The way back from pixels to map units: at factor 100, -100 pixels become -10000 units from
    // the origin. Top and bottom both take m_rcView.bottom as origin, because the pixel rectangle
    // counts up from 0 at the bottom edge.
    const auto toMap = [&](int32_t v, int32_t origin) {
        const auto product = static_cast<int32_t>(int64_t{v} * kUnitsPerFactor);
        const int32_t units = nearest_int32(static_cast<float>(product) / static_cast<float>(factor));
        return static_cast<int32_t>(int64_t{units} + origin);
    };
    m_rcDrawExtents = {toMap(turned.left, m_rcView.left), toMap(turned.top, m_rcView.bottom),
                       toMap(turned.right, m_rcView.left), toMap(turned.bottom, m_rcView.bottom)};

    size_t first = 0;
    if (newPicture != 0) {
        g_nResumeTheme = 0;
    } else {
        // The vehicle symbol out of the picture before it goes on.
        DrawVehicle(gc, m_ptVehicle.x, m_ptVehicle.y, m_nVehicleAngle, m_nSchematicWidth, 1);
        // An index equal to the number of themes, as the last checkpoint below stores it, skips
        // the theme loop and leaves only the final part to draw. After a finished picture the
        // index is 0 and every theme is drawn again.
        first = static_cast<size_t>(static_cast<uint32_t>(g_nResumeTheme));
    }
    for (size_t i = 0; i < m_vecThemeNames.size(); ++i) {
        if (m_vecThemeNames[i] == m_strMinRefreshTheme) {
            pass.refreshIndex = i;
            break;
        }
    }

    for (size_t i = first; i < m_vecThemeNames.size(); ++i) {
        const MYSTRING name = m_vecThemeNames[i];
        if (!DrawTheme(pass, i)) {
            return 0;
        }
        // The break keeps a theme listed twice from being shown twice.
        if (showProgress != 0) {
            for (const MYSTRING& refresh : m_strRefreshTheme) {
                if (name == refresh) {
                    RefreshWithOverlay(gc, overlayMode, {cursorX, cursorY});
                    break;
                }
            }
        }
    }

    // The final part: the marks of road class 31 (the transparency stays
    // on), the schematic junction, the route object.
    for (const POINT& mark : m_vecLineMarks) {
        gr_SetTranspAttr(gc, 1, kSymbolTransparent);
        const SYMBOLPOINT point = {mark.x, mark.y, kLineMarkSymbol};
        DrawPointSymbol(gc, &point, this, 1, kLineMarkTable, 0);
    }
    // A pass stopped in the theme loop returns before this, so the marks it gathered stay for the
    // pass that goes on.
    m_vecLineMarks.clear();
    if (!m_vecSchJunInfo.empty()) {
        DrawSchJunInfo(gc);
    }
    if (g_nTravelMode != kCarMode && g_nTravelMode != kWalkingMode) {
        DrawRouteObject(gc);
    }
    // The last checkpoint has no exempt themes, unlike PassGoesOn. The stored index lies one past
    // the last theme, so the next pass repeats the final part alone.
    if (g_bKeepDrawing.load(std::memory_order_relaxed) == 0) {
        pass.saved.RestoreAll(*gc);
        g_nResumeTheme = static_cast<int32_t>(m_vecThemeNames.size());
        return 0;
    }
    if (m_nScale < m_ViewSettings.m_nFavouriteDisplayScale) {
        DrawFavourites(gc, &pass.labelStarts, &pass.labelEnds);
    }
    DrawOverlayObjects(gc);
    DrawEntitiesOnTop(gc);
    int32_t shown = 1;
    map_window_event(WEV_SetRefreshMode, &shown);
    map_window_event(WEV_Refresh, &shown);
    pass.saved.RestoreDrawing(*gc);
    // The position is forgotten, so a later pass that goes on hands (-1, -1) to DrawVehicle
    // instead of an old place.
    m_ptVehicle = {-1, -1};
    g_nResumeTheme = 0;
    return 1;
}
