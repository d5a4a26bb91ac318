// Fixture of the status machine's and key coding's tests: the front-end
// sandbox with the COMMAND queue the navigation engine reads, the card seen
// once, and readers of the commands sent (the BACKUP queue takes the
// settings stores).
#pragma once

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_keys.h"
#include "frontend/core/fe_lcdset.h"
#include "frontend/core/fe_shutdown.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/tests/fe_fixture.h"
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_spot.h"

#include "backend/ne_messages.h"
#include "chart/cfa.h"
#include "chart/cha_load.h"
#include "platform/ktx_queue.h"
#include "platform/ktx_task.h"
#include "ui/wn_api.h"

#include <cstdio>
#include <vector>

struct SentCommand {
    int32_t code;
    uint8_t parameters[NE_COMMAND_PARAM_BYTES];

    int32_t Word(size_t offset) const { return ne_Read<int32_t>(parameters, offset); }
    double Double(size_t offset) const { return ne_Read<double>(parameters, offset); }
};

class StatusTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_COMMAND, "COMMAND", 11, 40), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Queue(KTX_Q_BACKUP, "BACKUP", 2, 15), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_CF_SEM, "CF_SEM", 1), KTX_SUCCESS);
        // The backup's semaphore, which the answers of the file questions
        // reach through the user-file store, recall and delete.
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_SEM, "BKP_SEM", 1), KTX_SUCCESS);
        int32_t card = 0;
        cfa_CheckStatus(0, &card);  // the sandbox's card is seen
        fe_InitializeKeyboardInfo(&db->keyInfo);
        db->optEvent.dialogId = FE_DIALOG_NONE;
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        db->routeEditPhase = db->previousRouteEditPhase = 1;
        db->spotSearchKind = 1;
        db->cursorDirection = 1;
        db->navigationMode = 1;
        db->fixStatus = db->lastFixStatus = FE_FIX_INITIAL;
        db->inputStatus = db->previousInputStatus = FE_INPUT_INITIAL;
        LockStatus = OldEvent = keyPress = MarkWinOpen = 0;
        // The windows the statuses open, the key symbols of the help
        // windows in their colours first, as the start-up installs them.
        ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
        ASSERT_EQ(fe_InstallKeyPictures(), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&WarningWD, &WarningInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&DemoWD, &DemoInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&CalibDataWD, &CalibDataInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&FixStatusBarWD, &FixStatusBarInfo), KTX_SUCCESS);
        // The chart-mode icon's window and the chart-mode window, closed.
        ASSERT_EQ(WN_WinCreate(&NavaidRoadWD, &NavaidRoadInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&SetChartModeWD, &SetChartModeInfo), KTX_SUCCESS);
        ChartModeWinCreated = 0;
        // The brightness popup that a PWR press opens and the shutdown
        // countdown closed, and no alarm.
        ASSERT_EQ(WN_WinCreate(&BackLightWD, &BackLightInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&BackLightBarWD, &BackLightBarInfo), KTX_SUCCESS);
        // The cursor's coordinate windows over the chart in PLAN, built
        // closed: their open flag goes with them (a leave back to PLAN in an
        // earlier test opened them on the screen built then).
        ASSERT_EQ(WN_WinCreate(&LatitudeWD, &LatitudeInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&LongitudeWD, &LongitudeInfo), KTX_SUCCESS);
        glCoordsWinStatus = 0;
        // The route help bar and the two route pop-ups.
        ASSERT_EQ(WN_WinCreate(&HelpWpWD, &HelpWpInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&HelpDelMoveWpWD, &HelpDelMoveWpInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&HelpInsertWpWD, &HelpInsertWpInfo), KTX_SUCCESS);
        // The goto windows.
        ASSERT_EQ(WN_WinCreate(&GotoWptWD, &GotoWptInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&GotoLatLonObjWD, &GotoLatLonObjInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&HlpGotoLatLonObjWD, &HlpGotoLatLonObjInfo), KTX_SUCCESS);
        // The marker windows and the spot search's windows.
        ASSERT_EQ(WN_WinCreate(&MarkerWD, &MarkerWinInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&HelpSetMarkWinWD, &HelpSetmarkWinInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&MarkSpotWD, &MarkSpotInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&DynamicTCSpotWD, &DynamicTCSpotInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinCreate(&RouteSpeedFuelWD, &RouteSpeedFuelInfo), KTX_SUCCESS);
        // The satellites and ship position pages, built but not shown.
        ASSERT_EQ(WN_WinInit(&SatellitesWD, &SatellitesInfo), KTX_SUCCESS);
        ASSERT_EQ(WN_WinInit(&LATInfoWD, &LATInfoInfo), KTX_SUCCESS);
        // The menus of markers, routes and tracks beside the main menu (the
        // current markers list, which shares the goto windows' pixel area
        // at start-up, only where markers are listed).
        for (auto [frame, info] :
             {std::pair{&MarkerMenuWD, &MarkerMenuInfo}, std::pair{&MarkerSubMenuWD, &MarkerSubMenuInfo},
              std::pair{&MarkerCurrentHelpWD, &MarkerCurrentHelpInfo},
              std::pair{&MarkersUsedAvailableWD, &MarkersUsedAvailableInfo},
              std::pair{&MarkerOldListWD, &MarkerOldListInfo}, std::pair{&RTMOldListHelpWD, &RTMOldListHelpInfo},
              std::pair{&MarkerSaveAllWD, &MarkerSaveAllInfo},
              std::pair{&MarkerSaveAllHelpWD, &MarkerSaveAllHelpInfo}, std::pair{&RouteMenuWD, &RouteMenuInfo},
              std::pair{&TrackMenuWD, &TrackMenuInfo}, std::pair{&TrackSubMenuWD, &TrackSubMenuInfo},
              std::pair{&TrackOldListWD, &TrackOldListInfo}, std::pair{&TrackSaveWD, &TrackSaveInfo},
              std::pair{&TrackSaveHelpWD, &TrackSaveHelpInfo},
              std::pair{&TrackAutoSaveNameWD, &TrackAutoSaveNameInfo}, std::pair{&TrackGraphWD, &TrackGraphInfo},
              std::pair{&RouteSubMenuWD, &RouteSubMenuInfo}, std::pair{&RouteCurrentListWD, &RouteCurrentListInfo},
              std::pair{&RouteCurrentHelpWD, &RouteCurrentHelpInfo}, std::pair{&RouteOldListWD, &RouteOldListInfo},
              std::pair{&RouteSaveWD, &RouteSaveInfo}, std::pair{&RouteSaveHelpWD, &RouteSaveHelpInfo},
              std::pair{&RouteSpeedWD, &RouteSpeedInfo}, std::pair{&RouteFuelWD, &RouteFuelInfo},
              std::pair{&RouteSpeedFuelHelpWD, &RouteSpeedFuelHelpInfo}, std::pair{&LogSaveWD, &LogSaveInfo},
              std::pair{&LogOldListWD, &LogOldListInfo}}) {
            ASSERT_EQ(WN_WinCreate(frame, info), KTX_SUCCESS);
        }
        // The goto-nearest, other-services and port-services windows.
        for (auto [frame, info] : {std::pair{&MessageWD, &MessageInfo}, std::pair{&HlpPortWD, &HlpPortInfo},
                                   std::pair{&GotoNearObjWD, &GotoNearObjInfo}, std::pair{&GNHelpObjWD, &GNHelpObjInfo},
                                   std::pair{&LabGotoNearWD, &LabGotoNearInfo},
                                   std::pair{&OthServSBarWD, &OthServSBarInfo}}) {
            ASSERT_EQ(WN_WinCreate(frame, info), KTX_SUCCESS);
        }
        ASSERT_EQ(WN_WinInit(&PLServWD, &PLServInfo), KTX_SUCCESS);
        Backlight.open = 0;
        ShutDownDescr.open = 0;
        AlarmDescr = fe_InitialAlarmDescr;
    }

    // n charts in the loaded-chart list ("CHART0", ...), without chart
    // files: the load-chart list opens on them.
    static void ListCharts(int32_t n)
    {
        CartInfoArray = CartInfoList{};
        for (int32_t i = 0; i < n && i < CFA_CHART_LIST_ENTRIES; ++i) {
            CartInfo& chart = CartInfoArray.entries[i];
            std::snprintf(chart.name, sizeof chart.name, "CHART%d", static_cast<int>(i));
            std::snprintf(chart.title, sizeof chart.title, "Chart %d", static_cast<int>(i));
            std::snprintf(chart.firstDate, sizeof chart.firstDate, "01/02/09");
            std::snprintf(chart.secondDate, sizeof chart.secondDate, "03/04/10");
            chart.horizontalDatum = 2;
            chart.slot = i + 1;
        }
        CartInfoArray.count = n;
    }

    // The commands sent since the last call, in order.
    static std::vector<SentCommand> Commands()
    {
        std::vector<SentCommand> commands;
        NeCommandMessage message{};
        while (Receive_From_Queue(KTX_Q_COMMAND, &message, 0) == KTX_SUCCESS) {
            SentCommand command{};
            command.code = ne_Read<int32_t>(message.body, NE_COMMAND_CODE);
            std::memcpy(command.parameters, message.body + NE_COMMAND_PARAMS, sizeof command.parameters);
            commands.push_back(command);
        }
        return commands;
    }

    // The data requests among them as (kind, period, enabled).
    static std::vector<std::array<int32_t, 3>> Requests(const std::vector<SentCommand>& commands)
    {
        std::vector<std::array<int32_t, 3>> requests;
        for (const SentCommand& c : commands) {
            if (c.code == NE_CMD_DATA_REQUEST) {
                requests.push_back(
                    {c.Word(NE_REQUEST_KIND), c.Word(NE_REQUEST_PERIOD), c.Word(NE_REQUEST_ENABLED)});
            }
        }
        return requests;
    }

    // Codes one key through the chain; the event it gives.
    int32_t Key(uint8_t code)
    {
        int32_t event = 0;
        last_ = fe_KeyBCoding(&code, db, &event, 0);
        return event;
    }

    KtxStatus last_ = 0;
};
