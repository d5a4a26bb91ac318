// The controller's construction, initialisation and release.
#include "road/core/CNewRVXController.h"

#include "road/core/CIniFile.h"
#include "road/core/app/road_neighbours.h"
#include "road/core/core_neighbours.h"
#include "road/core/trace_log.h"
#include "road/gui/CCountryWin.h"
#include "road/gui/wm_windows.h"
#include "road/mapreader/MapDataReader.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CUserDataManager.h"

#include <unistd.h>

#include <cstdio>

namespace {

constexpr const char* kMapProject = "map.prj.EU";
constexpr time_t kOneMinute = 60;
constexpr unsigned kNoMapSeconds = 10;
constexpr uint8_t kNewClassCodingVersion = 4;

// The one controller, constructed with the program's static objects and destroyed at exit.
// GetController hands out its address, so callers must not delete it.
CNewRVXController theController;

} // namespace

CNewRVXController* GetController() { return &theController; }

CNewRVXController::CNewRVXController()
{
    trace_function("CNewRVXController::CNewRVXController()");
    m_matchedInfo.segmentId = 0;
    m_matchedInfo.x = -1;
    m_matchedInfo.y = -1;
    // Starts a minute in the past, so the last position already counts as 60 seconds old before a
    // first one arrives.
    m_lastPositionTime = std::time(nullptr) - kOneMinute;
}

CNewRVXController::~CNewRVXController()
{
    trace_function("CNewRVXController::~CNewRVXController()");
    delete m_pGuidanceTexts;
    m_pGuidanceTexts = nullptr;
    UnInitializeController();
    m_views.clear();
    m_views.shrink_to_fit();
    m_catNames.CategoryNamesFile.reset();
    m_mapVariables.MapProjectFile.reset();
}

void CNewRVXController::Initialise(const std::string& dataDirectory)
{
    trace_function("void CNewRVXController::Initialise(MYSTRING)");
    // A repeated initialisation tears the earlier one down first, which also closes the map reader
    // before it is opened again below.
    if (m_pNavigator) {
        UnInitializeController();
    }
    m_appVariables.Read("rvx.ini");
    const std::string project = dataDirectory + kMapProject;
    m_mapVariables.Read(project);
    // The theme comes from the project file, so that must be read first. The directory is joined
    // without a separator and has to end in one: "/map/" with theme "Roads" gives
    // /map/networkdata/Roads.net.
    m_appVariables.NetworkFile = dataDirectory + "networkdata" + "/" + m_mapVariables.DefaultRoutingTheme + ".net";
    m_catNames.CategoryNamesFile.reset();
    m_catNames.Load(dataDirectory + "categorynames.ini");
    // No navigator exists at this point, so none is left holding the pointer to the old texts.
    delete m_pGuidanceTexts;
    m_pGuidanceTexts = new CIniFile("rg_instructions.ini");

    const ERRORCODE opened = MAPDATAREADER_Initialise(project);
    wm_CountryWinGet()->SelectCountryByName("");
    // Zero takes the path without a map. If one of the top four bits of the message box result is
    // set, the program waits ten seconds, installs the launcher and halts the device. Otherwise it
    // just returns, with no navigator and no views, so users of the controller must expect both to
    // be missing.
    if (opened == 0) {
        const MSGBOXREQUEST box{4, {68, 63, 58, 59, 0}, 220};
        if ((wm_MsgBoxShowRequest(&box, 0) & 0xF0000000u) != 0) {
            sleep(kNoMapSeconds);
            wm_InstallMarineLauncher();
            wm_HaltDevice();
        }
        return;
    }
    if (MAPDATAREADER_GetMapDataVersion() < kNewClassCodingVersion) {
        std::printf("auto-switching to car mode\n");
        std::fflush(stdout);
        const int32_t mode = wm_GetSetupMode();
        // With map data below version 4, modes 5 to 7 are replaced by 3, the car, and the change
        // is announced and saved. Other modes stay as they are, although the line above is printed
        // for them too.
        if (mode == 5 || mode == 6 || mode == 7) {
            wm_SetSetupMode(3);
            const MSGBOXREQUEST box{2, {238, 316, 0, 0, 0}, 235};
            wm_MsgBoxShowRequest(&box, 1);
            GetUserDataManager()->GetSetupInfo()->Save();
        }
    }
    m_pNavigator = new CNavigator();
    // The navigator gets addresses inside m_appVariables, so that record must stay in place for as
    // long as the navigator lives.
    m_pNavigator->Initialise(m_appVariables.NetworkFile, m_mapVariables.DefaultRoutingTheme, m_appVariables.Angles,
                             m_appVariables.SplitAngles, m_appVariables.NearestSearchRadius,
                             m_appVariables.NearestFindCount, m_appVariables.MapMatcherBlock, m_pGuidanceTexts,
                             &m_appVariables.Speed);
    m_pNavigator->SetMaxInvalidSignals(m_appVariables.MaxInvalidSignals);
    m_pNavigator->SetDeviationDistances(m_appVariables.MinStitchDistance, m_appVariables.MaxDeviationDistance);
    CreateViews(dataDirectory);
}

void CNewRVXController::UnInitializeController()
{
    trace_function("void CNewRVXController::UnInitializeController()");
    // The navigator pointer marks an initialised controller. Returning on null lets
    // shutdown_application and the destructor both call this without releasing anything twice.
    if (!m_pNavigator) {
        return;
    }
    // The route is cleared while the map reader is still open.
    if (m_pNavigator->GetRouteLinkCount() != 0) {
        m_pNavigator->ClearRoute();
    }
    MAPDATAREADER_UnInitialise();
    delete m_pNavigator;
    m_pNavigator = nullptr;
    // m_pNavigator is already null here, so DeleteViews must not rely on it.
    DeleteViews();
}

void CNewRVXController::SetUseCasePlanOrNav(tagOPERATINGMODES mode)
{
    trace_function("void CNewRVXController::SetUseCasePlanOrNav(tagOPERATINGMODES)");
    if (m_pNavigator) {
        // Every mode other than OPMODE_NAVIGATION counts as planning.
        m_pNavigator->SetUseCase(mode == OPMODE_NAVIGATION ? APPMODE_NAVIGATION : APPMODE_PLANNING);
    }
}

IView* CNewRVXController::GetActiveView()
{
    // The index is checked against the list because it can point past the end, as it does while no
    // views exist.
    return m_activeViewIndex < m_views.size() ? m_views[m_activeViewIndex] : nullptr;
}
