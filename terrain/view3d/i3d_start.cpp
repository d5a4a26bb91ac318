// The 3D runs the front end starts: the window opened over the screen, the
// dataset under the boat or the requested position (or the placeholder),
// the height map of the texture mode, boat, camera, route and navigation
// window placed, then the loop; the datasets are held for the whole run,
// so that the chart's contour drawing cannot change them meanwhile.
#include "terrain/view3d/i3d_api.h"

#include "chart/chart_frontend.h"
#include "chart/chart_neighbours.h"
#include "chart/popup/chart_popups.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/3d_config.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/i3d_hmap.h"
#include "terrain/view3d/i3d_window.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/navwindows.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/v3d_clock.h"
#include "terrain/view3d/v3d_math.h"
#include "terrain/view3d/view3d_edition.h"
#include "terrain/view3d/view3d_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kMaxDatasets = 31;
constexpr int32_t kTextureModeContour = 2;
constexpr int32_t kTextureModeTopDown = 3;
constexpr int32_t kDisplayOn = 2;

bool useTpg() { return gConfigData[CONF3D_USE_TPG].intValue != 0; }

// The window (made here when the view did not start), focused, its chart
// area cleared, opened over the screen, and the progress box.
KtxStatus openWindow()
{
    const int32_t made = Create3DWindows();
    if (made != 0) {
        return static_cast<KtxStatus>(made);
    }
    KtxStatus r = Focus3DWindow();
    if (!ktx_IsFatal(r)) {
        r = WN_CHClearAll(&Win3D, &scrfull);
    }
    if (!ktx_IsFatal(r)) {
        r = WN_WinOpen(&Win3D, -1, -1, &scrfull);
    }
    if (!ktx_IsFatal(r)) {
        r = OperationInProgress_OpenInCenter();
    }
    return ktx_IsFatal(r) ? r : KTX_SUCCESS;
}

int32_t notInitialised()
{
    std::fprintf(stderr, "I3D_Init must have been called, before I3D_Go3D\n");
    return I3D_FAILED;
}

FrontEndDBase* takeFrontEnd()
{
    FrontEndDBase* db = fe_GetFrontendDB();
    gI3D.frontEnd = db;
    g3D_FE_DB_Ptr = db;
    return db;
}

int32_t openNamed(const char* name)
{
    const int32_t r = I3D_OpenDataset(name);
    if (r != 0) {
        std::fprintf(stderr, "ERR3D I3D_Go3D: failed I3D_OpenDataset(%s). #%d \n", name, r);
    }
    return r;
}

// The dataset at the requested position or the boat's, else the placeholder.
int32_t openDatasetOfPosition(FrontEndDBase* db)
{
    uint8_t count = 0;
    I2D_Available3DDatasets(GetDdsnameList(), &count, kMaxDatasets);
    std::printf("I2D_Available3DDatasets dds count = %d \n", count);
    for (int32_t i = 0; i < count; ++i) {
        std::printf("Found dds %d name %s \n", i, GetDdsnameList()[i]);
    }
    if (count == 0) {
        std::fprintf(stderr, "I3D_Start3D there are no dds on CF %d\n", I3D_NO_DATASETS);
        return I3D_NO_DATASETS;
    }
    char name[DDS_NAME_SIZE] = "";
    int32_t found = UpdateDdsRects(count);
    if (found == 0) {
        const bool requested = db->fixStatus == FE_FIX_NONE || gI3D.follow == 0;
        found = requested ? LookForValidDds(gI3D.requestedX, gI3D.requestedY, name)
                          : LookForValidDds(db->ship.x, db->ship.y, name);
    }
    if (found == 0 || (found == I3D_NO_TILE_AT_POINT && name[0] != '\0')) {
        const int32_t opened = openNamed(name);
        if (opened != 0) {
            return opened;
        }
        gI3D.placeholder = 0;
        if (useTpg() && I3D_OpenTextureLinkFile(name) != 0) {
            std::fprintf(stderr, "Warn3D: failed I3D_OpenTextureLinkFile(%s). \n", name);
        }
        std::fprintf(stderr, "Open, because inside a tile of dds: %s \n", name);
        ToggleOutOfDDSWindow(0);
        return 0;
    }
    std::fprintf(stderr, "I3D_Start3D cannot find a valid dds for this pos %d\n", found);
    OpenDummyDataset();
    gI3D.placeholder = 1;
    std::fprintf(stderr, "Out of dds, opening: %s\n", gI3D.currentDataset);
    ToggleOutOfDDSWindow(1);
    return 0;
}

// The height map and texture type of the front end's texture mode.
void selectTextures(const FrontEndDBase* db)
{
    const int32_t mode = fe_PCONST_Get3DTextureMode(db->settings);
    if (mode == kTextureModeContour) {
        BuildContourHmap();
    } else if (mode == kTextureModeTopDown) {
        I3D_LoadSimpleHmapForTopDown();
    } else {
        I3D_LoadSimpleHmap();
    }
    I3D_ChangeTextureType(mode == kTextureModeTopDown ? TXT_TYPE_FILE : TXT_TYPE_EMBEDDED);
    SetVisibleNavSigns((fe_PCONST_Get3DDisplayStatus(db->settings, 0) == kDisplayOn ? 2 : 0) |
                       (fe_PCONST_Get3DDisplayStatus(db->settings, 1) == kDisplayOn ? 1 : 0));
}

// The boat at a Mercator position and heading.
void placeBoat(int32_t x, int32_t y, float heading)
{
    BarcaChange change{};
    BarcaUpdatePos(I3D_WorldX(x), I3D_TerrainHeightAt(x, y), I3D_WorldZ(y), heading, 1, &change);
    I3D_BoatToCamera();
    BarcaSetUnit(fe_GetDepthUnitFromConstDB());
    BarcaSetSafetyInCurrentUnit(fe_GetSafetyDepthFromConstDB());
    BarcaResetTimer();
    std::memset(gNav3D.keys, 0, sizeof gNav3D.keys);
}

// Route, navigation window and the out-of-dataset record of a run's start.
KtxStatus startRouteAndWindows()
{
    if (R3DInit() != 0) {
        std::printf("Warning - in function Init3d - InitRoute3D failed\n");
    } else {
        GetCurrentRoute(gI3D.originX, gI3D.originY);
    }
    NavWinInit(gRoute3D.count >= 2 && gRoute3D.status == ROUTE3D_NAVIGATING ? NAVWIN_WAYPOINT : NAVWIN_GENERIC);
    const KtxStatus shown = NavWinActivate(1);
    gI3D.outOfDds = {0, 0, v3d_Milliseconds(), 0, 1, I3D_OUT_OF_DDS_PERIOD};
    return shown;
}

// Closes the progress box, runs the loop unless the start failed, then
// closes the texture link file and the window.
int32_t runAndClose(int32_t result)
{
    OperationInProgress_Close();
    if (result == 0) {
        result = main3d();
    }
    I3D_CloseTextureLinkFile();
    const KtxStatus closed = WN_WinClose(&Win3D, -1, -1, &scrfull);
    I3D_ReleaseDatasets();
    return ktx_IsFatal(closed) ? static_cast<int32_t>(closed) : result;
}

// The start's steps from the boat on (the datasets held); a named run
// places the boat from the fix and a free camera at the requested pose.
int32_t placeAndRun(FrontEndDBase* db, const char* named)
{
    selectTextures(db);
    const bool fix = db->fixStatus != FE_FIX_NONE;
    if (named || fix) {
        placeBoat(db->ship.x, db->ship.y, static_cast<float>(db->courseOverGround));
    } else {
        if (gI3D.placeholder) {
            gI3D.originX = gI3D.requestedX;
            gI3D.originY = gI3D.requestedY;
            gI3DDatasetType = I3D_TypeOfBounds(gI3D.originX, gI3D.originX);
            ResetNavSigns();
            SetNavSignsOrigin(gI3D.originX, gI3D.originY);
        }
        placeBoat(gI3D.requestedX, gI3D.requestedY, gI3D.requestedHeading);
    }
    SetNav3DMode(NAV3D_MODE_LINKED);
    if (!gI3D.follow) {
        if (named) {
            const TreVertex position = {I3D_WorldX(gI3D.requestedX), 2 * gNav3D.minHeight,
                                        I3D_WorldZ(gI3D.requestedY)};
            SetNav3DPosition(&position);
            SetNav3DOrientation(v3d_NearestF(gI3D.requestedHeading * 1024.0f / 360.0f * 8.0f),
                                gView3DEdition.go3DPitch);
        } else {
            Nav3DUpdatePose();
            SetNav3DMode(NAV3D_MODE_FREE);
        }
    }
    const KtxStatus shown = startRouteAndWindows();
    return runAndClose(ktx_IsFatal(shown) ? static_cast<int32_t>(shown) : 0);
}

// A run's dataset in the named one: 0 or the failure's code.
int32_t openDatasetNamed(const char* name)
{
    const int32_t r = openNamed(name);
    if (r != 0) {
        return r;
    }
    gI3D.placeholder = 0;
    if (useTpg() && I3D_OpenTextureLinkFile(name) != 0) {
        std::fprintf(stderr, "ERR3D I3D_Go3D: failed I3D_OpenTextureLinkFile(%s). #%d \n", name, I3D_NO_LINK_FILE);
        return I3D_NO_LINK_FILE;
    }
    return 0;
}

// A run: the window, the datasets held, the dataset (named, else by
// position), then boat, camera and loop.
int32_t run(const char* name)
{
    const KtxStatus opened = openWindow();
    if (ktx_IsFatal(opened)) {
        return static_cast<int32_t>(opened);
    }
    I3D_HoldDatasets();
    if (!gI3D.initialised) {
        return runAndClose(notInitialised());
    }
    FrontEndDBase* db = takeFrontEnd();
    const int32_t found = name ? openDatasetNamed(name) : openDatasetOfPosition(db);
    if (found != 0) {
        return runAndClose(found);
    }
    return placeAndRun(db, name);
}

} // namespace

int32_t I3D_Start3D() { return run(nullptr); }

int32_t I3D_Go3D(const char* name) { return run(name); }
