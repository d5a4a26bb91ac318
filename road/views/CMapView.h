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

class CMapView : public IView {
public:
    // Builds the sub-views and the map controller; sets the idle-pending flag.
    CMapView();
    ~CMapView() override;

    uint32_t Update(enumWHATCHANGED what) override;
    void SetActiveStatus(bool active) override;
    bool GetActiveStatus() override;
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
    // Returns the map to the vehicle after idle time; clears the idle-pending
    // flag.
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
    // The lower-left corner of the visible window in the map's screen area
    // (10, 10 at start); the cursor's home is 120, 160 from it.
    void GetViewOrigin(int32_t* x, int32_t* y);
    // The map controller the view drives the map with; null before it has
    // one.
    CMapController* GetMapController();

    // Set by the controller when it creates the views.
    std::string m_dataDirectory;
    int32_t m_clientRect[4] = {};
    // Set at construction, cleared by NotifyIdleTimeElapsed.
    uint8_t m_idlePending = 1;
    // The result of the last full drawing: 1 when it ran to its end, 0 when
    // it was cut short or none was made yet.
    uint32_t m_mapComplete = 0;
    bool m_active = false;
};

// The program's automatic-zoom flag: the map follows the speed while it is 1.
extern uint8_t g_bAutoZoom;
// The map setting that turns the map with the heading (1, the default).
extern uint8_t g_bMapRotation;
