// The common interface of the road program's views: the data model tells its
// registered views what changed, the controller drives them and switches them
// on and off.
#pragma once

#include <cstdint>

class CNavigator;
class CNewRVXController;

// The data model as the views see it: the navigator object.
using CRVXDataModel = CNavigator;

// What changed, passed to IView::Update.
enum enumWHATCHANGED : int32_t {
    POSITION_UPDATED = 0,     // a new vehicle position has been processed
    ROUTE_CHANGED = 1,        // route cleared, calculated, recalculated, finished, or a route point selected
    POI_LIST_CHANGED = 2,     // the nearest points of interest were refreshed
    TOOLTIP_READY = 3,        // the objects under the cursor are known
    OBJECT_INFO_READY = 4,    // the selected map object's information is ready
    GPS_SIGNAL_UPDATED = 5,   // new fix, speed and satellites for the no-destination display
    NOTHING_CHANGED = 6,      // the data model's initial code; never notified
    REDRAW = 7,               // redraw the view now
    MODE_CHANGED = 8,         // use case (planning, navigation, simulation) or setup changed
    ROUTE_DEVIATION = 9,      // the vehicle left the route; a recalculation follows
    ROUTE_CALC_STARTED = 10,
    ROUTE_CALC_ENDED = 11,
    ROUTE_NOT_FOUND = 12,
    ROUTE_ABORTED = 13,
    SATELLITES_CHANGED = 14,  // satellite information changed or was cleared
    ROUTE_RECALCULATED = 15,  // the route after a deviation is ready
    UNITS_CHANGED = 16,       // distance units or display formats changed
    SIMULATION_ENDED = 17,
    SENSOR_UPDATED = 18,      // new compass and barometer readings (compass and 3D views only)
};

// A sub-view of the map view. 4 selects nothing: its status is false and
// requests for it are ignored.
enum enumVIEW : int32_t {
    CURSOR_VIEW = 0,
    NAVNODEST_VIEW = 1,
    NEARPOI_VIEW = 2,
    PATH_VIEW = 3,
    SCHEMATIC_VIEW = 5,
    TOOLTIP_VIEW = 6,
};

class IView {
public:
    // The toolkit's result code (0x80000000 success); the voice guidance
    // answers 1 or 0. A code the view has no use for changes nothing and
    // succeeds.
    virtual uint32_t Update(enumWHATCHANGED what) = 0;
    virtual void SetActiveStatus(bool active) = 0;
    virtual bool GetActiveStatus() = 0;
    // Stores the data model and the controller (neither owned); the view is
    // inactive afterwards.
    virtual void Initialise(CRVXDataModel* model, CNewRVXController* controller) = 0;

    // Virtual, so that a view deleted through its interface is destroyed
    // whole.
    virtual ~IView() = default;
};
