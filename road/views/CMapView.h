// The map view: the map with its sub-views (cursor, no-destination,
// nearest POI, path, schematic, tooltip, object information) and the map
// controller.
#pragma once

#include "mapmatch/mm_records.h"
#include "road/core/IView.h"
#include "road/datamodel/datamodel_neighbours.h"

#include <cstdint>
#include <string>
#include <vector>

// Whether the avoided roads are shown (0) or hidden (1).
enum enumSET : int32_t;

class CMapController;
class CCursorView;
class CNavNoDestView;
class CNearPoiView;
class CObjectInfoView;
class CPathView;
class CSchematicView;
class CToolTipView;

class CMapView : public IView {
public:
    // Builds the sub-views (schematic, no-destination, nearest POI, cursor,
    // tooltip, object information, path) and then the map controller.
    CMapView();
    // Unloads the map display engine and destroys the map controller and
    // the sub-views.
    ~CMapView() override;
    CMapView(const CMapView&) = delete;
    CMapView& operator=(const CMapView&) = delete;

    // Runs the code between the frame's refresh mode 0 and 1 (the refresh
    // requested only when mode 1 was set): the first fatal result.
    uint32_t Update(enumWHATCHANGED what) override;
    void SetActiveStatus(bool active) override;
    bool GetActiveStatus() override;
    // Pointers to the view, its sub-views and the map controller; loads the
    // map display engine for the presentation name.
    void Initialise(CRVXDataModel* model, CNewRVXController* controller) override;

    // The sub-views: false for 4 and other values.
    bool GetAcviewStatus(enumVIEW view);
    using IView::SetActiveStatus;
    void SetActiveStatus(enumVIEW view, bool active);
    uint32_t ProcessKey(int32_t key);
    void EnableAutoZoom(bool enable);
    // The cursor in map units.
    tagVERTEX GetCursorPos();
    // The cursor's point in the map picture, unconverted.
    POINT GetCursorScreenPos();
    // Returns the map to the vehicle after idle time; clears the
    // first-position flag.
    void NotifyIdleTimeElapsed();
    // Switches the cursor sub-view on and shows the cursor at home.
    void SetCursorActive();
    void SetNavNoDestActive(bool active);
    void ShowRoadsAvoided(std::vector<long>& roadIds, enumSET set);
    bool ShowFavouriteList(std::vector<FAVOURITE>* favourites, bool first, bool second);
    // Replaces the old favourite on the map by the new one.
    bool EditFavourite(FAVOURITE previous, FAVOURITE replacement);
    // Centres and zooms the map on the point and redraws it, the cursor at
    // home.
    void ZoomToPos(tagVERTEX point);
    // The selected index of the nearest-POI sub-view while it is on, else -1.
    int16_t GetSelectedNearPoi();
    // Hides or shows the schematic or no-destination panel: true when it
    // acted on the key.
    bool ToggleSchematic();
    // Shows the junction of the static instruction (none for an index below
    // 0).
    void HighlightStaticInstruction(int16_t index);
    // Moves the highlight between two entries of the nearest-POI list.
    void HighlightSelectedPOI(int32_t previous, int32_t current);
    // Removes the highlight of the last highlighted point of interest.
    void ClearNearstPOISelected();
    // Zooms to the nearest points of interest around the vehicle.
    void ZoomToNearPois();
    // The automatic zoom's radius in map units (0 without a configuration or
    // a matched position).
    int32_t GetZoomRadius();
    // Removes the route's flags and the route, and the instruction
    // highlight.
    void EraseRoute();
    // Shows or hides the no-fix message for the fix quality and moves the
    // panels with it.
    uint32_t CheckAndShowNoFixMsg();
    // Hands the panels' offset to the schematic, no-destination,
    // nearest-POI and path views.
    void UpdatePosOfActiveSubView(int32_t x, int32_t y);
    // The vehicle drawn with the cursor erased around it: the map
    // controller's result.
    uint32_t ShowVehicle();
    // The lower-left corner of the visible window in the map's screen area;
    // the cursor's home is 120, 160 from it.
    void GetViewOrigin(int32_t* x, int32_t* y);
    CMapController* GetMapController();

    // Set by the controller when it creates the views: the map project name
    // (the presentation name) and the drawing rectangle (left, top, right,
    // bottom) every full drawing gets.
    std::string m_dataDirectory;
    int32_t m_clientRect[4] = {};
    // Set at construction, cleared by NotifyIdleTimeElapsed when it ran.
    uint8_t m_idlePending = 1;
    // The result of the last full drawing: 1 when it ran to its end, 0 when
    // it was cut short or none was made yet.
    uint32_t m_mapComplete = 0;
    bool m_active = false;

private:
    // The drawing rectangle as the map controller takes it.
    tagMAPRECT DrawingRect() const;
    // The use case of the data model (2, planning, without one).
    int32_t UseCase() const;
    // Whether the map follows the vehicle (use cases 0 and 1).
    bool Following() const;
    bool RouteHasLinks() const;
    // Re-centres the map on the vehicle with the heading rule: false
    // without a matched position.
    bool CentreOnVehicle();
    // Switches the schematic or the no-destination panel.
    void SwitchPanel(int32_t panel, bool on);
    // The cursor erased (drawn again at its point) while its view is on.
    void EraseCursor();
    void ShowCursorAtHome();
    // Sets one flag a route point (their positions appended to `points`).
    void SetRoutePointFlags(bool drawEach, std::vector<POINT>* points);
    uint32_t ShowRouteChange(bool recalculated, uint32_t sofar);
    uint32_t UpdatePosition();
    uint32_t UpdateModeChange(uint32_t sofar, bool* stopped);
    uint32_t PanKey(int32_t key);

    // Owned, built in this order by the constructor. Held through pointers
    // so that a stand-in map view needs none of their definitions.
    CSchematicView* m_pSchematicView = nullptr;
    CNavNoDestView* m_pNavNoDestView = nullptr;
    CNearPoiView* m_pNearPoiView = nullptr;
    CCursorView* m_pCursorView = nullptr;
    CToolTipView* m_pToolTipView = nullptr;
    CObjectInfoView* m_pObjectInfoView = nullptr;
    CPathView* m_pPathView = nullptr;
    CRVXDataModel* m_pModel = nullptr;
    CNewRVXController* m_pController = nullptr;
    CMapController* m_pMapController = nullptr;
    uint8_t m_routeId = 0;
    int32_t m_selectedPoiId = 0;
    // Positions shown since the last automatic zoom.
    uint16_t m_positionCount = 0;
    int32_t m_lastZoomRadius = -1;
    // Set while the user keeps the schematic or no-destination panel hidden.
    bool m_panelsHidden = false;
};

// The program's automatic-zoom flag: the map follows the speed while it is 1.
extern uint8_t g_bAutoZoom;
// The map setting that turns the map with the heading (1, the default).
extern uint8_t g_bMapRotation;
