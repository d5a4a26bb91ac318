// The data utility's calls up as its tests and benchmark define them: the
// answers come from dm_Calls() and every call is recorded there.
#include "road/datamodel/datamodel_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/datamodel/tests/datamodel_test_support.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>

namespace {

// Held by pointer so that a reset can swap in a new record with all defaults.
std::unique_ptr<DataModelCalls> calls = std::make_unique<DataModelCalls>();

} // namespace

DataModelCalls& dm_Calls()
{
    return *calls;
}

// Destroys the old record, so references from dm_Calls() and pointers from
// controller_GetMapVariables() taken earlier must not be used afterwards.
void dm_ResetCalls()
{
    calls = std::make_unique<DataModelCalls>();
}

RVX_MAP_VARIABLES* controller_GetMapVariables()
{
    return &calls->mapVariables;
}

RVX_CAT_NAMES_VAIABLES* controller_GetCatNamesObj()
{
    // Clearing hasCatNames lets a test run the case in which no category names exist.
    return calls->hasCatNames ? &calls->catNames : nullptr;
}

int32_t controller_getRoadNetworkID()
{
    return calls->roadNetworkId;
}

void controller_getCurrentCursorPosition(int32_t* x, int32_t* y)
{
    *x = calls->cursorX;
    *y = calls->cursorY;
}

// Gives out a copy and leaves the record's list as it is, so a second call returns the same
// points.
void controller_RemoveRoutePoints(std::vector<ROUTEPOINT>* points)
{
    *points = calls->routePoints;
}

void controller_ShowObjectAtCursor()
{
    ++calls->showObjectAtCursor;
}

void controller_ShowRoadsAvoided(const std::vector<int32_t>& ids, int32_t mode)
{
    calls->roadsAvoided.emplace_back(ids, mode);
}

void controller_SetSelectionClass(int32_t roadClass)
{
    calls->selectionClasses.push_back(roadClass);
}

int32_t MAPDE_GetVisibleLayerCount(const MYSTRING& theme, uint8_t* count)
{
    // The flag is noted before it may be cleared, so the first query still shows the value the
    // caller had set.
    calls->keepDrawingSeen.push_back(g_bKeepDrawing);
    if (calls->clearDrawing) {
        g_bKeepDrawing = 0;
    }
    const auto it = calls->visibleLayers.find(theme);
    // An unknown theme and an absent engine both return 0 and leave *count as it was.
    if (!calls->hasEngine || it == calls->visibleLayers.end()) {
        return 0;
    }
    *count = it->second;
    return 1;
}

// Layers count as enabled unless listed, and the engine switch has no influence here.
uint8_t MAPDE_IsLayerEnabled(const MYSTRING& theme, int32_t code)
{
    return calls->disabledLayers.count({theme, code}) != 0 ? 0 : 1;
}

// Screen y grows downwards and map y upwards, hence the swapped subtraction. With 2 units a pixel
// and 90 degrees, the point (126, 160) gives dx = 12 and dy = 0, and so lands 12 units above the
// origin in y. Without undoRotation the angle is 0, and the same point lands 12 units along x.
int32_t MAPDE_ScreenToMap(int32_t* x, int32_t* y, bool undoRotation)
{
    calls->undoRotation.push_back(undoRotation);
    // Both offsets are taken before *x and *y are overwritten, since each result needs both.
    const double dx = (*x - 120) * calls->unitsPerPixel;
    const double dy = (160 - *y) * calls->unitsPerPixel;
    const double a = undoRotation ? calls->rotation * std::numbers::pi / 180.0 : 0.0;
    *x = calls->originX + static_cast<int32_t>(std::lround(dx * std::cos(a) - dy * std::sin(a)));
    *y = calls->originY + static_cast<int32_t>(std::lround(dx * std::sin(a) + dy * std::cos(a)));
    return 1;
}

int32_t MAPDE_GetScale(int32_t* scale)
{
    if (!calls->hasEngine) {
        return 0;
    }
    *scale = calls->scale;
    return 1;
}

uint8_t MAPDE_IsLayerCodeVisible(int32_t position, const MYSTRING* theme)
{
    // A code is visible unless listed as hidden, but without the engine nothing is.
    return calls->hasEngine && calls->hiddenCodes.count({*theme, position}) == 0 ? 1 : 0;
}

int32_t MAPDE_GetScaleFactor(int32_t* factor)
{
    if (!calls->hasEngine) {
        return 0;
    }
    *factor = calls->scaleFactor;
    return 1;
}

std::vector<int32_t> MAPDE_GetZoomScaleFactors()
{
    return calls->hasEngine ? calls->zoomScaleFactors : std::vector<int32_t>{};
}

// The outputs are zeroed first, and the link is filled in only when the result is 1, so a failed
// placement leaves link 0. The handle and x are recorded in either case.
int16_t ROUTERLIB_LocatePoint(int32_t handle, int32_t x, int32_t, int32_t* reserved, POINT*, int32_t* link)
{
    *reserved = 0;
    *link = 0;
    calls->locateHandlesAndX.emplace_back(handle, x);
    if (calls->locateResult == 1) {
        *link = calls->locateLink;
    }
    return calls->locateResult;
}

void userdata_GetFavouriteList(std::vector<FAVOURITE>* favourites)
{
    *favourites = calls->favourites;
}

int32_t userdata_AddAvoidedRoad(int32_t id, const MYSTRING& name, const MYSTRING& city)
{
    calls->avoidedRoads.push_back({id, name, city});
    return 1;
}

int32_t userdata_SaveRoute(const MYSTRING& name, const std::vector<tagVERTEX>& points)
{
    calls->savedRoutes.emplace_back(name, points);
    return calls->saveRouteResult;
}

int32_t userdata_DeleteRoute(const MYSTRING& name)
{
    calls->deletedRoutes.push_back(name);
    return 1;
}

void routeinfo_MakeRecord(int32_t x, int32_t y, const MYSTRING& name)
{
    // Calls are kept as text in one list, for example "MakeRecord 1000 2000 Home", so a test can
    // compare their order along with their values.
    calls->routeInfo.push_back("MakeRecord " + std::to_string(x) + " " + std::to_string(y) + " " + name);
}

int32_t routeinfo_SetEndRecord(int32_t role)
{
    calls->routeInfo.push_back("SetEndRecord " + std::to_string(role));
    return 1;
}

int32_t routeinfo_Save()
{
    calls->routeInfo.push_back("Save");
    return 1;
}

int16_t userdata_ApplySetupToRouter(int32_t routerHandle)
{
    calls->setupAppliedHandles.push_back(routerHandle);
    return calls->setupApplyResult;
}

int32_t wm_GetSetupMode()
{
    return calls->travelMode;
}

uint32_t wm_MsgBoxShowRequest(const MSGBOXREQUEST* request, int32_t autoClose)
{
    // The request is copied, so the caller's may go out of scope before the test looks at it.
    calls->messageBoxes.emplace_back(*request, autoClose);
    return 0x80000000u;
}

uint32_t wm_ConfirmShowRequestAt(const MSGBOXREQUEST* request, int32_t x, int32_t y)
{
    calls->confirms.push_back({*request, x, y});
    return calls->confirmResult;
}

uint32_t wm_GotoMenuClose()
{
    calls->windows.push_back("goto close");
    return calls->gotoMenuResult;
}

// The index goes into the ordered window texts and the point into a list of its own, where its
// fields can be checked.
void wm_ViaPointStore(const ROUTEPOINT& point, uint16_t index)
{
    calls->windows.push_back("via " + std::to_string(index));
    calls->viaPoints.push_back(point);
}

uint32_t wm_Win31ShowHide(int32_t mode)
{
    // Mode 0 shows the window and any other value hides it.
    calls->windows.push_back(mode == 0 ? "31 show" : "31 hide");
    return 0x80000000u;
}

uint32_t wm_Win34ShowHide(int32_t mode)
{
    calls->windows.push_back(mode == 0 ? "34 show" : "34 hide");
    return 0x80000000u;
}

uint32_t wm_Win34SetFavourite(const FAVOURITE& favourite)
{
    calls->windows.push_back("favourite " + favourite.name);
    return calls->favouriteResult;
}

bool wm_Win26IsPending()
{
    return calls->win26Pending;
}

int32_t wm_Win26GetList()
{
    return calls->win26List;
}

uint32_t wm_Win26Close()
{
    calls->windows.push_back("26 close");
    return 0x80000000u;
}

void wm_GetLanguageCode(char* buffer, int32_t size)
{
    // Cuts the code to fit and still terminates it: with a size of 2, "En" becomes "E".
    std::snprintf(buffer, static_cast<size_t>(size), "%s", calls->languageCode.c_str());
}
