// The map screen's controller, one per map view, through which the view
// drives the map display engine (only through the MAPDE_ functions): it
// loads the engine with the presentation chosen in the setup, draws the
// 512 x 512 picture and shows its 240 x 320 window at the shuttle origin,
// zooms and pans, keeps the vehicle symbol at the matched position, turns
// the map with the travel heading and follows and zooms with the vehicle.
//
// Results are the system's codes (0x80000000 success, from 0x10000000
// non-fatal, below fatal), except the draws, which answer 1 complete and 0
// stopped by a key: those are never fatal codes. Every method but
// SetActiveView, DrawFullMap, CenterOnVehicle, ResetRotation and
// IsAboveRotationScale writes its signature to the trace first. No lock:
// the map view calls it on the GUI thread only; the keypad thread clears
// g_bKeepDrawing while a draw runs.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/MYSTRING.h"
#include "road/navigator/CGpsFixInfo.h"
#include "road/navigator/CPoiList.h"
#include "road/router/RouterTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CIniFile;
class CMapView;
struct FAVOURITE;
enum enumSET : int32_t;
class CNavigator;
class CNewRVXController;

// A zoom step: in (0) or out (1).
enum ZOOMTYPE : int32_t { ZOOM_IN = 0, ZOOM_OUT = 1 };

// The corner (smallest x and y) of the visible 240 x 320 window in the
// 512 x 512 picture, moved by panning and centring.
extern POINT g_ptShuttleOrigin;
// Where the rotation indicator is drawn in the picture.
extern POINT g_ptRotationIndicator;
// The panning acceleration: direction-key presses in a row (at most 33) and
// the last steps in pixels.
extern int32_t g_nPanRepeatCount;
extern int16_t g_sPanStepX;
extern int16_t g_sPanStepY;

class CMapController {
public:
    CMapController();
    // Frees the presentation; the engine is the map view's to unload first.
    ~CMapController();
    CMapController(const CMapController&) = delete;
    CMapController& operator=(const CMapController&) = delete;

    // ---- The engine and the presentation ----
    // Reads the presentation the setup chooses (else the name), opens the
    // engine with it as map project and reads its map extents: 1 when
    // "MapExtents" was found, else 0.
    uint32_t LoadMapDE(MYSTRING name);
    // MAPDE_Unload's answer, 1.
    uint32_t UnLoadMapDE();
    // Replaces the name by the setup's presentation when the program's list
    // holds its index, and reads that file as the presentation settings.
    void ReadPresentation(MYSTRING& name);
    // Reads the presentation and hands it to the engine; the one it replaces
    // is freed only after the hand-over.
    void SwitchPresentation(MYSTRING& name);
    void ReadMapIniSettings();
    // [View Settings] "MapExtents" into the map extents when it holds four
    // numbers: 1 when the key was found, else 0. The name is not used.
    uint32_t LoadViewExtents(MYSTRING name);
    // Writes nothing: 0x80000000.
    uint32_t SaveViewExtents();
    void SetActiveView(CMapView* view);
    // The presentation settings read last; null before any.
    CIniFile* GetPresentation() const { return m_pPresentation.get(); }

    // ---- Drawing, zoom and pan ----
    // Clears the picture and draws the map extents into it with the screen
    // rectangle: 1 complete, 0 stopped by a key, or a fatal code.
    uint32_t DrawMap(tagMAPRECT* screen, int32_t showProgress);
    // Goes on with a stopped draw over the picture.
    uint32_t DrawFullMap();
    // Shows the window and updates the scale bar.
    uint32_t RefreshMap(bool show);
    uint32_t ShowMapScale(int32_t hide);
    // One zoom step and a draw: the draw's result.
    uint32_t Zoom(ZOOMTYPE zoom);
    // The square of one zoom step about the focus point.
    void GetZoomExtents(tagMAPRECT& extents, ZOOMTYPE zoom);
    // Extents that show all the points (shift, hundredths of a unit, raises
    // a single point's); nothing for an empty list.
    void GetZoomExtents(std::vector<POINT>& points, tagMAPRECT& extents, int32_t shift);
    // Sets the extents of the point and the next centring in the window's
    // middle; draws nothing. 1.
    uint32_t ZoomToPos(tagVERTEX position, int32_t shift);
    // Sets and draws the extents. 1.
    uint32_t ZoomToExtents(tagMAPRECT extents);
    // 1 set; 0 (nothing changed) for all zero or a negative y max, x max or
    // y min.
    uint32_t SetMapExtents(tagMAPRECT extents);
    // Grows the extents' height by the map height of the window rectangle.
    // 1.
    uint32_t AdjustMapExtentsWrtWin(tagMAPRECT& extents, tagMAPRECT window);
    // Moves the window so that the picture point is shown where the use
    // case and the heading (degrees) want it. 1.
    uint32_t CenterMapAtPt(int32_t x, int32_t y, int32_t angle);
    // Moves the window so that the vehicle is in its middle.
    uint32_t CenterOnVehicle();
    // Shows the moved window: 1 while it lies inside the picture, else 0.
    uint32_t Pan();
    // The direction keys move the window by accelerating steps; the zoom
    // keys and releases reset the acceleration (1).
    uint32_t PanningHandler(int32_t key);
    uint32_t SetShuttlePos(int32_t x, int32_t y);
    // 1 when the window lies wholly inside the picture, else 0.
    uint32_t CheckShuttlePos();
    // Draws when the automatic zoom wants a new height, the window left the
    // picture or the picture is out of date; else the last draw's result.
    uint32_t CheckShuttlePosAndDraw();
    // Draws the map about the focus point with the window's map size.
    uint32_t DrawMapAtShuttle();
    // In place: screen to map (the rotation turned back) and map to screen.
    // 1.
    uint32_t ScrToMap(tagVERTEX& v);
    uint32_t MapToScr(tagVERTEX& v);

    // ---- Vehicle, rotation and automatic zoom ----
    // The vehicle at the matched position, unless unmatched moving
    // positions are still below the navigator's limit (1); 0 without a
    // navigator.
    uint32_t ShowVehicle();
    // Draws the vehicle at the map position and, while following, keeps it
    // in the picture and the window; 0x80000000 for a position of -1.
    uint32_t SetVehiclePos(int32_t x, int32_t y);
    // Turns the map toward the travel heading in steps of 25 degrees; 0
    // when nothing applies.
    uint32_t UpdateRotationAngle();
    // The rotation at once to the GPS heading (north up with rotation off).
    uint32_t ReSetRotationAngle();
    uint32_t ResetRotation();
    // True when the display scale is above the rotation range, else the
    // rotation is active and false.
    bool IsAboveRotationScale();
    // Follows and zooms with the vehicle: 0, or 1 when held back.
    uint32_t AutoZoom(int32_t radius);
    // The extents of a view of the height (at least 100) about the vehicle:
    // 1, 0 without a position.
    uint32_t ZoomToCenter(int32_t height);
    uint32_t EnableAutoZoom(bool on);

    // ---- Routes, flags, overlays and display options ----
    // Hands the route to the engine (two polylines for each of the
    // sections between the route points) and draws. 1.
    uint32_t ShowRoute(uint8_t& routeId, std::vector<POINT>& routePoints, int32_t idCount, int32_t* ids,
                       int16_t* countsA, POINT** listsA, int16_t* countsB, POINT** listsB);
    // The same without drawing. 1.
    uint32_t ShowRoute2(uint8_t& routeId, std::vector<POINT>& routePoints, int32_t idCount, int32_t* ids,
                        int16_t* countsA, POINT** listsA, int16_t* countsB, POINT** listsB);
    // The polylines, then the road ids: MAPDE_HighlightRoute's answer.
    uint32_t HighlightRoute(uint8_t& routeId, int32_t polylineCount, int32_t idCount, int32_t* ids, int16_t* countsA,
                            POINT** listsA, int16_t* countsB, POINT** listsB);
    // Builds the dynamic-segment polyline, section i giving A[i] then B[i]
    // points, and hands it to the route object; a polyline the engine
    // refuses is released here. 1.
    uint32_t SetPloyLineForDynSeg(uint8_t& routeId, int32_t polylineCount, int16_t* countsA, POINT** listsA,
                                  int16_t* countsB, POINT** listsB);
    uint32_t ClearAllRoutes();
    // Clears the route and draws; the id becomes 0. 0 without a navigator.
    uint32_t ClearRoute(uint8_t& routeId);
    // Places the flag, then draws about the focus point: the draw's result.
    uint32_t SetRouteFlags(tagVERTEX position, uint8_t kind, uint8_t& routeId);
    // Places the flag only.
    uint32_t SetRouteFlags2(tagVERTEX position, uint8_t kind, uint8_t& routeId);
    uint32_t RemoveRouteFlag(uint8_t routeId, uint8_t kind);
    // The junction view of the advice's junction (from the previous
    // advice's end to the junction), drawn with the next picture; false
    // clears it. 0 without a navigator, for advice 0, for advice values or
    // positions the route's road ids do not hold.
    uint32_t HighlightDynamicSchJunInfo(bool show, int32_t adviceIndex);
    // The junction view between route section s and the next, zoomed to
    // the junction, and draws: the engine's answer; at the first and last
    // section a zoom to the route's start or end and 0. False clears the
    // view. 0 without a navigator.
    uint32_t ShowSchJunInfo(bool show, int32_t section);
    // The routing theme's road names on or off; nothing drawn.
    uint32_t ShowRoadNames(bool on);
    // Prints "night view" and 0 or 1, and switches the engine. 1.
    uint32_t ShowMapMode(bool night);
    // Set 0 shows the roads in the routing theme's overlay set, zoomed to
    // their first points, and draws; set 1 takes them (or, for no ids, the
    // whole set) out again and draws; other sets 0.
    uint32_t ShowRoadsAvoided(std::vector<long>& roadIds, enumSET set);
    // Adds or removes the favourites, drawing when asked; 0x80000000 for
    // removing none.
    uint32_t ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool show, bool redraw);
    uint32_t EditFavourite(FAVOURITE previous, FAVOURITE replacement);
    // Moves the highlight from the previous nearest point of interest to
    // the current one (none for an id below 1) and draws; the highlighted
    // point changes only after a redraw that did not fail.
    uint32_t HighlightNearstPoi(POIINFO& previous, POIINFO& current);
    uint32_t ShowEntitiesOnTop(MYSTRING name, std::vector<int32_t>* ids);
    uint32_t ClearEntitiesOnTop(MYSTRING name, int32_t id);

    // ---- Members, in declaration order ----
    bool m_bAutoZoom = false;
    int32_t m_nAppliedZoomHeight = 0;
    tagMAPRECT m_rcScreen{};
    tagMAPRECT m_rcMapExtents{};
    std::unique_ptr<CIniFile> m_pPresentation;
    MYSTRING m_strDefaultRoutingTheme;
    MYSTRING m_strDefaultPoiTheme;
    // The rotation applies up to this display scale; 0 (never) until a
    // presentation gives it.
    int32_t m_lEnableRotationScale = 0;
    float m_fZoomFactor = 0.5f;
    CNavigator* m_pNavigator = nullptr;
    CNewRVXController* m_pController = nullptr;
    CMapView* m_pActiveView = nullptr;
    bool m_bRotationActive = false;
    bool m_bRedrawPending = false;
    int32_t m_nRotationAngle = 0;
    int32_t m_nInvalidSignalCount = 3;
    int32_t m_nAutoZoomHeight = 0;
    bool m_bCentreOnTarget = false;
    uint32_t m_nDrawResult = 0;
    POIINFO m_HighlightedPoi;

private:
    // The settings the engine was last handed (not owned through this) and
    // the presentation kept for it after a successor was read but not yet
    // handed over.
    const CIniFile* m_pEngineSettings = nullptr;
    std::unique_ptr<CIniFile> m_pRetiredPresentation;

public:
    // A matched-position record with its match code; -1, -1 without one.
    struct Matched {
        tagGPSMATCHEDINFO record{};
        int32_t status = 0;
        float Speed() const;
    };
    // The road heading when matched and within 90 degrees of the GPS
    // heading, else the GPS heading.
    static int32_t TravelHeading(const Matched& m);

private:
    Matched CurrentMatched() const;
    Matched PreviousMatched() const;
    // The current record when it has a position, else the previous one.
    Matched ValidMatched() const;
    // The navigator's use case is navigation or simulation.
    bool Driving() const;
    bool CursorViewActive() const;
    bool NearPoiViewActive() const;
    // Focus, show flag and shuttle origin to the map window.
    uint32_t ShowWindow(int32_t flag);
    // The map width and height of the window at the shuttle origin.
    void VisibleMapSize(int32_t* width, int32_t* height) const;
    // The window point at which the focus sits (the lower third while
    // following, else the middle, clearing the centre-on-target request).
    POINT FocusWindowPoint();
    // The map point a view is drawn about: a highlighted point of interest,
    // the vehicle while driving, else the cursor; without one the window's
    // focus point. With the view-centre cases a cursor or focus point at the
    // picture's centre gives the centre of the engine's visible rectangle.
    POINT FocusPoint(bool viewCentreCases);
    // The draw of DrawMap (new picture) or DrawFullMap.
    uint32_t Draw(tagMAPRECT* screen, int32_t showProgress, bool newPicture);
};
