// A route held for display by the map display engine: its flags, the road
// objects it runs over with copies of their shapes, the polyline of its
// dynamic segment and the style it is drawn with. The engine owns its route
// objects; a route object borrows the engine for the map-to-screen
// transform and the thickness band.
#pragma once

#include "road/core/MYSTRING.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMapDisplayEngine;
struct GrContext;

// The polyline of a route's dynamic segment, built by the map controller
// and owned by the route object it is handed to: the points of its parts
// one after the other, the number of points of each part and the number of
// parts.
struct DYNSEGPOLYLINE {
    std::vector<POINT> vecPoints;
    std::vector<int32_t> vecPartCounts;
    uint8_t byPartCount = 0;
};

class CMapRouteLayer {
public:
    // A shape copy of a road object: part count, part lengths and points as
    // the map data reader's line shapes hold them (decode_shape).
    using ShapeCopy = std::unique_ptr<uint8_t[]>;

    // No flags, no route, the default style; the theme in which the road
    // ids are looked up is copied.
    CMapRouteLayer(const MYSTRING& theme, CMapDisplayEngine* engine);
    // Frees the dynamic segment and the shape copies.
    ~CMapRouteLayer();
    CMapRouteLayer(const CMapRouteLayer&) = delete;
    CMapRouteLayer& operator=(const CMapRouteLayer&) = delete;

    // Flag kinds: 0 every flag (removal only), 1 start, 2 destination, 3 via.
    // Places the flag (a via is appended) and drops the route; 0 for a null
    // position or another kind.
    int32_t SetFlag(uint8_t kind, const POINT* position);
    // Copies the start or destination flag; other kinds leave *out as it is.
    void GetFlag(uint8_t kind, POINT* out) const;
    // Takes the route's road ids, dropping any it held, and copies their
    // shapes. 0, changing nothing, unless both end flags are set (a flag is
    // unset only when x and y are both 0).
    int32_t SetRouteIds(int32_t count, const int32_t* ids);
    // Removes the flags of the kind and drops the route; 0 for a kind above 3.
    int32_t RemoveFlag(uint8_t kind);
    // Drops the route and every flag; 0, changing nothing, without road ids.
    int32_t Clear();

    // The start flag (symbol 0 of bitmap table 2 from its point) and the
    // destination flag (symbol 1, centred), each only when both its
    // coordinates are non-zero, and the vias (centred symbols of table 11:
    // 4 on in placement order, or j + 3 for the via at inner point j of the
    // stored current route when that holds at least the vias and two). 1.
    int32_t DrawFlags(GrContext* gc, CMapDisplayEngine* engine, int32_t unused = 0);

    // The dynamic segment in place of the first and last roads, then the
    // roads of m_vecRouteIds (an id equal to the next drawn once) in the
    // route pen, with direction arrows below m_lArrowScale; in the travel
    // modes other than car and walking the thickness becomes 6 and the
    // roads' own look is drawn over it. The engine gives only the visible
    // rectangle. 1 when it drew; 0 without road ids or a context.
    int32_t Draw(GrContext* gc, CMapDisplayEngine* engine, int32_t scale);

    // Fetches the navigator's current route and draws it at the display
    // scale in its roads' lightened look; 1 when it drew.
    int32_t DrawNavigatorRoute(GrContext* gc, CMapDisplayEngine* engine, int32_t scale);

    // Start and destination flags, map units; (0, 0) means none.
    POINT m_ptStart{0, 0};
    POINT m_ptDest{0, 0};
    // Via-point flags in the order they were placed.
    std::vector<POINT> m_vecVias;
    // Entry i belongs to m_vecRouteIds[i]; null for a road not found.
    std::vector<ShapeCopy> m_vecShapes;
    // The navigator route's shapes, refilled at each of its draws.
    std::vector<ShapeCopy> m_vecNavShapes;
    // The road object ids of the route, in route order.
    std::vector<int32_t> m_vecRouteIds;
    MYSTRING m_strTheme;
    std::unique_ptr<DYNSEGPOLYLINE> m_pDynSegment;
    // Not owned.
    CMapDisplayEngine* m_pEngine;
    // "ShortestColour" (RGB565), "ShortestThickness" (pixels), arrows below
    // the scale "RouteArrowScale" in "RouteArrowColor".
    int16_t m_sColour = 0;
    int16_t m_sThickness = 3;
    int32_t m_lArrowScale = 0;
    int32_t m_nArrowColour = 0;

private:
    void FreeShapes();
    // Empties the road ids and their shapes.
    void DropRoute();
    // Appends a copy of each id's shape record in the theme, null for an id
    // not found; true when every id was found.
    static bool LoadObjectShapes(const std::vector<int32_t>& ids, std::vector<ShapeCopy>* shapes,
                                 const MYSTRING& theme);
    // Empties m_vecNavShapes and refills it from the navigator's current
    // route, whose ids come back.
    std::vector<int32_t> FetchNavigatorRoute();
    // One pass of the roads' own look: the casing, or the line in its
    // pattern. 1 when it drew.
    int32_t DrawStyled(GrContext* gc, CMapDisplayEngine* engine, int32_t scale, bool casing, bool navigator);

public:
    // The style of the road object at the index of the list: line and
    // casing colour (-1 none), pattern and the widths of the thickness band.
    // Without a feature code for it the outputs stay as they are.
    void GetSegmentStyle(const std::vector<int32_t>& ids, int32_t index, int32_t& colour, int32_t& casingColour,
                         int16_t& pattern, int32_t& width, int32_t& casingWidth);
    // The same with both colours lightened channel by channel (c to
    // 4 (c + 1), held to the channel's top); -1 stays.
    void GetLightSegmentStyle(const std::vector<int32_t>& ids, int32_t index, int32_t& colour,
                              int32_t& casingColour, int16_t& pattern, int32_t& width, int32_t& casingWidth);
};
