// The road map display engine: the one object that holds the state of the
// map display (the visible map rectangle with its scale and rotation, the
// view settings, the zoom-level ladder, the themes and their styles, the
// route objects, what is drawn over the map, the drawing buffers and the
// road-class table), configured from the settings INI it borrows. The rest
// of the road program reaches it through the MAPDE_ functions (MAPDE.h).
//
// It takes no lock: it must not be entered from two threads at once. Its
// members are open to the drawing routines, which take the engine as an
// argument.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/CRoadClassTable.h"
#include "road/core/MYSTRING.h"
#include "road/datamodel/datamodel_neighbours.h"
#include "road/render/CMapRouteLayer.h"
#include "road/render/MAPDE.h"
#include "road/render/SCHJUNINFO.h"
#include "road/render/ThemeStyle.h"
#include "road/render/VIEWSETTINGS.h"
#include "road/router/RouterTypes.h"
#include "ui/graphics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CIniFile;
struct ThemePass;

class CMapDisplayEngine {
public:
    // The most theme names read from [Themes], far above any map's.
    static constexpr int32_t kMostThemes = 1024;
    // Side of the map picture and of the polygon mask, pixels.
    static constexpr int32_t kPictureSide = 512;
    // Side of the surface kept under the vehicle symbol, pixels: room for
    // the largest save box, which is cut to the picture.
    static constexpr int32_t kTempSide = kPictureSide;
    // The name of the dynamic elevation contour theme.
    static constexpr const char* kDynElevContourTheme = "DynamicElevationContour";

    // Reads the theme list, the view settings, the theme styles, builds the
    // zoom levels and, with settings, the [Defaults] names, the default route
    // object and the schematic width; then sets up the drawing buffers.
    // Null settings: nothing is read.
    explicit CMapDisplayEngine(CIniFile* settings);
    ~CMapDisplayEngine();
    CMapDisplayEngine(const CMapDisplayEngine&) = delete;
    CMapDisplayEngine& operator=(const CMapDisplayEngine&) = delete;

    // ---- The engine and what it owns ----
    void SetUseCase(int32_t useCase);
    // Appends the names of [Themes] ("Theme1" to "Theme<ThemeCount>", at most
    // kMostThemes; " " for a numbered key that is missing). 0.
    int32_t ReadThemeList();
    void DeleteRouteObjects();
    // Deletes the favourite style and every theme style with its records.
    void ReleaseThemeStyles();

    // ---- Theme and layer styles ----
    // A style per theme name and the favourite style. 1.
    int32_t ReadThemeStyles();
    // The keys of the layer key from the theme's section into the record,
    // which holds its start values. 1, or 0 for a null record or settings.
    int32_t ReadLayerStyle(int32_t key, const MYSTRING& theme, LAYERSTYLE* style);
    // The "Map Scales" bounds of the theme's layer key into the record,
    // widening the running name range. 0 when the key is missing, else 1.
    int32_t ReadLayerScales(int32_t key, const MYSTRING& theme, LAYERSCALES* scales, int32_t* nameMax,
                            int32_t* nameMin);
    // The record of a feature code of the code kind (1 points, 2 lines,
    // 3 areas), or null; a key without an entry is entered with none.
    LAYERSTYLE* GetLayerStyle(int32_t code, uint8_t kind, THEMESTYLE* style);
    LAYERSCALES* GetLayerScales(int32_t code, uint8_t kind, THEMESTYLE* style);
    // Whether the road-class table admits the code in the routing,
    // point-of-interest or contour themes; every other theme is enabled.
    bool IsLayerEnabled(const MYSTRING& theme, int32_t code);
    // Sets every style's count of layers whose range holds the scale (at
    // most 255). 0 without theme styles, else 1.
    int32_t CountVisibleLayers();
    // Replaces the symbol list of the first style of that theme name. 1, or
    // 0 for a null or empty list or no such style.
    int32_t SetThemeSymbols(const MYSTRING& theme, const std::vector<int32_t>* symbols);

    // ---- View settings and view fitting ----
    void ReadViewSettings();
    // Fits the requested map rectangle (changed to the view) to the screen
    // rectangle and snaps it onto the zoom levels. 1 when the view was set
    // from the rectangle or the extents, 0 when nothing could be fitted.
    int32_t FitView(tagMAPRECT* map, const tagMAPRECT* screen);
    void SetViewRects(const tagMAPRECT* screen, const tagMAPRECT* map);
    void GetViewRect(tagMAPRECT* rect) const;

    // ---- Transforms and rotation ----
    // A map position to screen pixels, in place (truncating, then turned by
    // m_nRotation about m_ptRotCentre).
    void MapToScr(int32_t& x, int32_t& y) const;
    // The same without the turn.
    void MapToScrUnturned(int32_t& x, int32_t& y) const;
    // Screen pixels to a map position, in place (nearest), the rotation
    // turned back first when asked.
    void ScrToMap(int32_t& x, int32_t& y, bool unrotate) const;
    // Stores the angle; the next map draw takes it into m_nRotation. 1.
    int32_t SetRotationAngle(int32_t angle);
    // The north indicator of m_nRotation from bitmap table 14 at the screen
    // position; 0 (nothing drawn) outside its 18 sectors.
    int32_t DrawRotationIndicator(GrContext* gc, POINT position);
    // The distance of the points, truncated, times 10000 (held to 32 bits). 1.
    int32_t GetDistance(POINT a, POINT b, int32_t* distance) const;
    int32_t GetViewSettings(VIEWSETTINGS* settings) const;

    // ---- Scale and zoom levels ----
    int32_t GetScale(int32_t* scale) const;
    int32_t GetScaleFactor(int32_t* factor) const;
    // Appends the levels from the extents down to the maximum display scale;
    // none without extents, a zoom factor in (0, 1) or a positive maximum
    // display scale.
    void BuildZoomLevels();
    // The factor of the level that belongs to the factor, with its width.
    int32_t SnapToZoomLevel(int32_t factor, int32_t* width);
    void SetSnapToNearest(uint8_t snap);
    std::vector<int32_t> GetZoomScaleFactors() const;
    std::vector<int32_t> GetZoomScales() const;

    // ---- The map drawing pass ----
    // Fits the view onto its zoom level and the picture, clears the picture
    // (a new picture) and draws the themes from the first (a new picture) or
    // from g_nResumeTheme, then the marks, the schematic junction, the route
    // object, favourites, overlays and entities on top, and shows the
    // picture in the map window. 1 complete; 0 when g_bKeepDrawing was
    // cleared (after the minimum refresh theme), g_nResumeTheme then naming
    // the theme to go on with.
    int32_t DrawMap(GrContext* gc, const tagMAPRECT* screen, tagMAPRECT* map, int32_t overlayMode,
                    int32_t showProgress, int32_t newPicture, int32_t cursorX, int32_t cursorY);

    // ---- Layer queries, line pens, line marks and the callback ----
    // The visible-layer count of the last theme of that name with a style
    // into *count. 1, or 0 (untouched) without one or for a null count.
    int32_t GetVisibleLayerCount(const MYSTRING& theme, uint8_t* count) const;
    // Whether the scale record at that position (in key order) of the named
    // theme's scale records has the scale in its layer range; 0 for a
    // position at or past their number.
    uint8_t IsLayerCodeVisible(int32_t position, const MYSTRING& theme) const;
    // The pen of the first drawing of a line in the thickness band (index 1,
    // 3, 5 or 7): 1 casing now and the line in a second pass, 0 one pass,
    // -1 no pen (colour and width -1).
    static int16_t GetLinePen(const LAYERSTYLE* style, int32_t thicknessIndex, int32_t* colour, int32_t* width);
    // The default route object's navigator route; 0 without it.
    int32_t DrawRouteObject(GrContext* gc);
    // Appends the middle of the line's first and last points in the view.
    void AddLineMark(const uint8_t* shape);
    // Stores the pointer, which nothing calls. 1.
    int32_t SetCallback(MAPDE_CALLBACK callback);

    // ---- Road class, thickness band, view extents, dynamic segment ----
    static int32_t GetRoadClass(int32_t featureCode);
    // 1, 3, 5 or 7: the first width of thickness band 1-4 at the scale.
    int32_t GetThicknessIndex() const;
    // Stores the view as "MapExtents" of [View Settings] in the settings
    // held in memory, then sizes the view to the context at the scale
    // factor about its centre.
    void SaveAndFitViewExtents(const GrContext* gc);
    // Hands the polyline to the route object of the 1-based id, releasing
    // its previous one. 1; 0 (the caller keeps the polyline) for a bad id.
    int32_t SetPolyLineForDynSeg(uint8_t routeId, DYNSEGPOLYLINE* polyline);

    // ---- Object names and labels ----
    // Prints the name of a point (kind 1) or line (kind 2) object where its
    // estimated baseline meets none of the baselines in the lists, and
    // appends the text and baseline. 1 printed, else 0.
    int32_t DrawObjectName(GrContext* gc, const MYSTRING& theme, uint8_t geometryType, int32_t objectId,
                           MYSTRING& name, const void* geometry, std::vector<MYSTRING>* names,
                           std::vector<POINT>* starts, std::vector<POINT>* ends);

    // ---- The vehicle symbol, the centre cross and the cursor colour ----
    // The vehicle symbol at the map position, turned clockwise by the angle,
    // of the size (10 for a size below 1): mode 1 puts back the pixels saved
    // under the symbol last drawn with these arguments, any other mode saves
    // the pixels of its box and draws it. The context's pen, mode, colour
    // and pixel size come back. 0x80000000, 0x10000401 when a step was
    // clipped, 0x1000100e when the symbol's centre lies outside the visible
    // window, or a fatal code.
    uint32_t DrawVehicle(GrContext* gc, int32_t x, int32_t y, int32_t angle, int32_t size, uint8_t mode);
    // Two lines across the context through its middle, exclusive-or, in the
    // cursor colour; the colour, mode and pixel size come back. 1, 0 for a
    // null context.
    int32_t DrawCenterCross(GrContext* gc);
    // [Cosmetic] "CursorColor" ("-NightCursorColor" at night) as RGB565; 0
    // without settings or a number there.
    int32_t GetCursorColor() const;

    // ---- Vehicle, marked position, entities, overlays and favourites ----
    // Shows the picture drawn so far with the vehicle (mode 1) or the cursor
    // (the centre cross for (0, 0)) over it, leaving the picture without
    // them: the result of the last drawing step.
    int32_t RefreshWithOverlay(GrContext* gc, int32_t mode, POINT cursor);
    // Stores the heading the next SetVehiclePos draws with. 1.
    int32_t SetVehicleHeading(int32_t heading);
    // Takes the last symbol out of the picture and draws it at the map
    // position, turned by the heading less the map rotation: the result of
    // the drawing.
    uint32_t SetVehiclePos(GrContext* gc, int32_t x, int32_t y);
    // Stores the position and draws symbol 2 of bitmap table 2 centred on it
    // (within the last draw's area); the context comes back. 1.
    int32_t MarkPosition(GrContext* gc, int32_t x, int32_t y);
    // Appends the ids to the named list, creating it: 1, 0 for no ids.
    int32_t ShowEntitiesOnTop(const MYSTRING& name, const std::vector<int32_t>* ids);
    // Removes the first occurrence of the id, or with -1 the whole list: 1
    // (also for a name or id not there).
    int32_t ClearEntitiesOnTop(const MYSTRING& name, int32_t id);
    // Appends the ids with the colours and patterns at their positions
    // (either list may be shorter or absent) to the named overlay set: 1, 0
    // for no ids.
    int32_t AddOverlayObjects(const MYSTRING& name, const std::vector<int32_t>* ids,
                              const std::vector<uint8_t>* colours, const std::vector<uint8_t>* patterns);
    // Removes the first occurrence of the id with its colour and pattern, or
    // with -1 the whole set: 1.
    int32_t RemoveOverlayObject(const MYSTRING& name, int32_t id);
    // Appends copies: 1, 0 for no list.
    int32_t AddFavourites(const std::vector<FAVOURITE>* favourites);
    // Removes the first favourite of that name: 1 when one was removed.
    int32_t RemoveFavourite(const FAVOURITE& favourite);
    // Overwrites the first favourite at the old one's position: 1 when found.
    int32_t EditFavourite(const FAVOURITE& previous, const FAVOURITE& replacement);

    // ---- Presentation switch, night view and theme flags ----
    // Makes the settings (borrowed, null allowed) the engine's and reads the
    // view settings, theme styles and route style again. 1.
    int32_t SwitchPresentation(CIniFile* settings);
    // Stores the byte; the readers take the night keys from the next switch.
    // 1.
    int32_t SetNightView(uint8_t night);
    // Sets the drawn flag, or the names flag, of the first theme of that
    // name that has a style. 1.
    int32_t ShowTheme(const MYSTRING& theme, uint8_t value);
    int32_t ShowThemeNames(const MYSTRING& theme, uint8_t value);
    // Gives every route object the route style of the settings.
    void ReadRouteStyle();

    // ---- Route objects, named by their 1-based position as a byte ----
    // Places the flag on the route object of *routeId, or with 0 on a new
    // one appended (even when it refuses the flag) whose count, as a byte,
    // is written back; then draws the routes. 1 when the flag was placed;
    // 0 without drawing for a null routeId.
    int32_t SetRouteFlags(GrContext* gc, uint8_t kind, const POINT* position, uint8_t* routeId);
    // The route object's SetRouteIds; 0 for a bad id. Draws nothing.
    int32_t HighlightRoute(GrContext* gc, uint8_t routeId, int32_t count, const int32_t* ids);
    // The route object's RemoveFlag; 0 for a bad id.
    int32_t RemoveRouteFlag(uint8_t routeId, uint8_t kind);
    // Clears and deletes the route object; the later ones move forward. 1
    // when it held road ids.
    int32_t ClearRoute(uint8_t routeId);
    // Deletes every route object (not the default one). 1.
    int32_t ClearAllRoutes();
    // Replaces the schematic junctions by copies; 0 (after emptying them)
    // for a null list.
    int32_t SetSchJunInfo(const std::vector<SCHJUNINFO>* junctions);
    // The route object of the id, null for a bad id.
    CMapRouteLayer* RouteObject(uint8_t routeId) const;

    // ---- What the map draw puts over the themes ----
    // Every route object: its line, then its flags.
    void DrawRoutes(GrContext* gc);
    // Every junction of m_vecSchJunInfo in the [Cosmetic] schematic pen
    // (read at each draw): the arriving and leaving roads for the schematic
    // length from the junction, the roads inside it whole, an arrow head at
    // the leaving road's end up to the schematic view scale. The pixel size
    // and colour stay as the schematic set them.
    void DrawSchJunInfo(GrContext* gc);
    // Whether the junction point the two roads share is the first shape
    // point of each (1) or not (0); both flags untouched when a shape has
    // fewer than two points.
    void GetSchJunRoadEnds(const uint8_t* roadA, const uint8_t* roadB, uint8_t* aAtStart, uint8_t* bAtStart);
    // The first `length` map units of the road from its junction end
    // (forward from the first point for 1, back from the last for 0) with
    // the context's pen, steps under 4 pixels both ways counted but not
    // drawn, only screen points within 1..511 drawn to; with the arrow flag
    // an arrow head of m_nSchematicWidth at the end of the last segment
    // drawn.
    void DrawSchJunRoad(GrContext* gc, const uint8_t* road, int32_t length, uint8_t junctionAtStart, uint8_t arrow);
    void DrawFavourites(GrContext* gc, std::vector<POINT>* starts, std::vector<POINT>* ends);
    void DrawOverlayObjects(GrContext* gc);
    void DrawEntitiesOnTop(GrContext* gc);
    // The style of the first theme of the name (compared up to the first
    // zero byte), null without the name or a style.
    THEMESTYLE* FindThemeStyle(const MYSTRING& theme);

    // ---- Members, in the order of the engine's record ----
    tagMAPRECT m_rcView{};
    tagMAPRECT m_rcScreen{};
    // Screen pixels per 10000 map units, never below 1.
    int32_t m_nScaleFactor = 1;
    int32_t m_nScale = 1;
    VIEWSETTINGS m_ViewSettings;
    POINT m_ptRotCentre{-1, -1};
    PolyFillContext m_FillContext{};
    uint32_t m_abPolyMask[kPictureSide * kPictureSide / 32] = {};
    tagMAPRECT m_rcDrawExtents{};
    std::vector<POINT> m_vecLineMarks;
    std::vector<int32_t> m_vecZoomScaleFactors;
    std::vector<int32_t> m_vecZoomScales;
    std::vector<int32_t> m_vecZoomWidths;
    std::unique_ptr<CMapRouteLayer> m_pRouteObject;
    GrContext m_TempGC{};
    // RGB565 pixels of m_TempGC, two a word.
    uint32_t m_awTempPixels[kTempSide * kTempSide / 2] = {};
    MAPDE_CALLBACK m_pfnCallback = nullptr;
    int32_t m_lUseCase = -1;
    std::unique_ptr<THEMESTYLE> m_pFavouriteStyle;
    // At the index of its name in m_vecThemeNames.
    std::vector<std::unique_ptr<THEMESTYLE>> m_vecThemeStyles;
    std::vector<MYSTRING> m_vecThemeNames;
    // A route id is the 1-based index.
    std::vector<std::unique_ptr<CMapRouteLayer>> m_vecRouteObjects;
    std::map<MYSTRING, std::unique_ptr<std::vector<int32_t>>> m_mapEntitiesOnTop;
    std::map<MYSTRING, std::unique_ptr<std::vector<int32_t>>> m_mapOverlayIds;
    std::map<MYSTRING, std::unique_ptr<std::vector<uint8_t>>> m_mapOverlayColours;
    std::map<MYSTRING, std::unique_ptr<std::vector<uint8_t>>> m_mapOverlayPatterns;
    std::vector<FAVOURITE> m_vecFavourites;
    int32_t m_nVehicleAngle = 0;
    POINT m_ptVehicle{-1, -1};
    POINT m_ptMarkedPosition{-1, -1};
    std::vector<SCHJUNINFO> m_vecSchJunInfo;
    // Borrowed; null: no settings.
    CIniFile* m_pSettings;
    // [Defaults].
    MYSTRING m_strDefaultRoutingTheme;
    MYSTRING m_strDefaultPoiTheme;
    MYSTRING m_strContoursTheme[3];
    MYSTRING m_strRefreshTheme[4];
    MYSTRING m_strMinRefreshTheme;
    MYSTRING m_strDynElevContourTheme;
    // [Cosmetic] "SchematicWidth", doubled.
    int32_t m_nSchematicWidth = 0;
    uint8_t m_bSnapToNearest = 0;
    float m_fRotationAngle = 0.0f;
    CRoadClassTable m_RoadClassTable;

private:
    // The scale value of a scale factor at the view's resolution.
    int32_t ScaleOfFactor(int32_t factor) const;
    // The key of a code's style record (for lines the road class) or of its
    // scale record (for lines the sub-type); -1 for a code kind that is
    // none of the three.
    static int32_t LayerKeyOf(int32_t code, uint8_t kind, bool scales);
    // The four theme keys of a section ("Favourite" or a theme's) into the
    // style.
    void ReadThemeKeys(const MYSTRING& section, THEMESTYLE* style) const;
    // A theme of the pass with its layers, two drawing passes, routes,
    // arrows and names; false when the pass stopped at a checkpoint.
    bool DrawTheme(ThemePass& pass, size_t index);
    bool DrawThemeLayers(ThemePass& pass, const MYSTRING& name, THEMESTYLE* style, uint8_t kind);
    bool DrawSecondPass(ThemePass& pass, THEMESTYLE* style, uint8_t kind);
    bool DrawArrowsAndNames(ThemePass& pass, const MYSTRING& name, THEMESTYLE* style, uint8_t kind);
};
