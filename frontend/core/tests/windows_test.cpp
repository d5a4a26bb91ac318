// Every window built at start-up: the order, created or initialised only,
// the chains; the windows over the chart and the dialogs moved around a
// layout change; the fix-mode, distance and speed updates; the status bar;
// the start-up warning in three languages.
#include "frontend/core/tests/fe_fixture.h"

#include "frontend/core/fe_init.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"
#include "frontend/tests/reference_compare.h"

#include "ui/cl_lang.h"
#include "ui/screenshot.h"
#include "ui/win_label.h"
#include "ui/win_updfield.h"
#include "ui/wn_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Drives the front end's window code through the fixture's database `db` and reads the outcome
// from the global frames: owner flags, states, positions, label codes and field texts. For the
// drawn windows it also compares the frame buffer with stored pictures. SetUp prepares colours,
// graphic items and language 0 before a test body runs. Within a test the order of steps matters,
// because `db` and the frames keep what earlier calls left there, and several checks rely on such
// leftovers to show that a call wrote something or left it alone.
class WindowsTest : public FrontEndTest {
protected:
    // The base fixture comes first, then the colours, the graphic items and the language. A failed
    // ASSERT leaves this function, and googletest then skips the test body, so the tests need not
    // check again that the preparation worked.
    void SetUp() override
    {
        FrontEndTest::SetUp();
        ASSERT_EQ(fe_InstallBitmapColours(), KTX_SUCCESS);
        ASSERT_EQ(fe_InitializeGraphicItems(), KTX_SUCCESS);
        ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    }

    // Turns the widget kind into a position in the frame's arrays, then takes the control of the
    // entry at `index`. The cast has no run-time check, so `kind` must be one whose controls are
    // LabelControl, as with WK_LANG_LABEL and WK_TEXT_LABEL here. The reference is to the live
    // control, so it must be read after the update under test.
    static const LabelControl& Label(WD* w, int32_t kind, int32_t index)
    {
        return static_cast<const LabelControl*>(w->widgetArrays[win_PositionOf(kind)][index].control)[0];
    }
    // Same lookup as Label, with the kind fixed to the update fields; `index` counts within that
    // kind only.
    static const UpdFieldControl& Field(WD* w, int32_t index)
    {
        return *static_cast<const UpdFieldControl*>(w->widgetArrays[win_PositionOf(WK_UPD_FIELD)][index].control);
    }

    // Compares what the user would read rather than the stored number, so callers must allow for
    // rounding in the text. std::stod throws when the text does not begin with a number, which
    // fails the test.
    static double Shown(WD* w, int32_t index) { return std::stod(Field(w, index).text); }

    // Reads 240 * 320 pixels of two bytes, 153600 bytes in all, from the frame buffer file under
    // the fixture's root. The vector starts zeroed, so pixels that a short file does not supply
    // stay 0.
    Rgb565Image Screen() const
    {
        Rgb565Image image{240, 320, std::vector<uint16_t>(240 * 320)};
        std::ifstream in(root_ + "/dev/fb", std::ios::binary);
        in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size() * 2));
        return image;
    }
    // Built from the source directory that the build passes in as a macro, so the pictures are
    // found whatever the working directory is.
    std::string ReferenceDir() const { return std::string(K5_TEST_SOURCE_DIR) + "/../core/tests/reference"; }
};

TEST_F(WindowsTest, StartUpOrderAndCreatedOrInitialisedOnly)
{
    // The order of the start-up's main step, initialised-only frames marked.
    struct Expected {
        WD* frame;
        bool initOnly;
    };
    // Only the first 20 of the 84 entries are listed. Their order is part of what is checked, so a
    // window inserted among them in the start-up table has to be inserted here at the same place.
    const Expected main[] = {
        {&Battery_Saving_WD, true}, {&Battery_Saving_HelpWD, false}, {&Battery_Icons_WD, false}, {&Wait_WD, true},
        {&Wait_HelpWD, false}, {&KBLOCK_WD, false}, {&DemoWD, false}, {&FixStatusBarWD, false},
        {&ShutDownWD, false}, {&SetChartModeWD, true}, {&WarningWD, true}, {&LoDiChartWD, true},
        {&LdChartHlpWD, false}, {&SatellitesWD, true}, {&GInfoWD, true}, {&LATInfoWD, true},
        {&MainMenuWD, false}, {&NewPortsWD, false}, {&PortNamesWD, true}, {&SetupMainWD, false},
    };
    for (size_t i = 0; i < std::size(main); ++i) {
        EXPECT_EQ(fe_MainWindows[i].frame, main[i].frame) << i;
        EXPECT_EQ(fe_MainWindows[i].created, main[i].initOnly ? 0 : 1) << i;
    }
    // The counts together with the last frames catch an entry added or dropped beyond the listed
    // ones, without naming them all.
    EXPECT_EQ(fe_MainWindowCount, 84);
    EXPECT_EQ(fe_MainWindows[fe_MainWindowCount - 1].frame, &GNHelpObjWD);
    EXPECT_EQ(fe_DialogWindowCount, 7);
    EXPECT_EQ(fe_ServiceWindowCount, 41);
    EXPECT_EQ(fe_ServiceWindows[fe_ServiceWindowCount - 1].frame, &HlpGotoUTMObjWD);

    // A created frame took its graphics control; an initialised one did
    // not (the chains are linked afterwards, so no frame lost it).
    using Step = std::pair<const FeWindowEntry*, int32_t>;
    // Pairs each table with its own count so that one loop applies the same ownership rule to all
    // three.
    for (const auto& [entries, count] : {Step{fe_MainWindows, fe_MainWindowCount},
                                         Step{fe_DialogWindows, fe_DialogWindowCount},
                                         Step{fe_ServiceWindows, fe_ServiceWindowCount}}) {
        for (int32_t i = 0; i < count; ++i) {
            if (entries[i].frame == &GotoLatLonObjWD) {
                continue;   // takes its control among the first contents
            }
            EXPECT_EQ(entries[i].frame->owner, entries[i].created) << i;
        }
    }
    EXPECT_EQ(GotoLatLonObjWD.owner, 1);
    EXPECT_EQ(GotoWptWD.owner, 0);
    EXPECT_EQ(LabGotoNearWD.owner, 1);
    EXPECT_EQ(fe_WindowDescriptor(&WarningWD), &WarningInfo);
    EXPECT_EQ(fe_WindowDescriptor(&ManShipCurWD), &ManShipCurInfo) << "built when the plan window opens";
    // A frame without a descriptor gives a null pointer, so a caller has to check the result
    // before using it.
    EXPECT_EQ(fe_WindowDescriptor(&VmgSogWD), nullptr);
}

TEST_F(WindowsTest, TenChainsThroughTheFirstTwoWords)
{
    // Each inner list is written in link order: chain2 points to the next frame and chain1 to the
    // previous one. ServObjWD, for example, has SetChartModeWD in chain2 and CalibDataWD in
    // chain1. The ends of an open chain hold null.
    const std::vector<std::vector<WD*>> chains = {
        {&CalibDataWD, &ServObjWD, &SetChartModeWD, &ESGraphWD, &GotoWptWD, &MarkerCurrentListWD,
         &RouteCurrentListWD, &Setup_3D_DisplayMainWD, &SatellitesWD, &SetupNavigationMainWD, &StoreRecallWD,
         &SetupUnitsLangMainWD, &SetupWindowsMainWD, &WarningWD, &Battery_Saving_WD, &CurrentWD, &LATInfoWD,
         &TideWD},
        {&LoDiChartWD, &SetNameWD, &Wait_WD, &SetDateWD},
        {&SetupModePreviewWD, &SetupNavigationPreviewWD, &SetupUnitsLangPreviewWD, &SetupWindowsPreviewWD,
         &SetupOthersPreviewWD, &DistanceUnitsWD, &SetupWindowsBmpWD, &Setup_3D_DisplayPreviewWD,
         &SetupDisplayPreviewWD},
        {&LogSubMenuWD, &TrackSubMenuWD, &MarkerSubMenuWD, &RouteSubMenuWD},
        {&LogSaveWD, &TrackAutoSaveNameWD, &TrackSaveWD, &RouteFuelWD, &MarkerSaveAllWD, &RouteSaveWD},
        {&SetAltitudeHelpWD, &TrackSaveHelpWD, &RouteSpeedFuelHelpWD, &MarkerSaveAllHelpWD, &RouteSaveHelpWD},
        {&MarkerCurrentHelpWD, &SetupHelpMainWD, &CarNavigMenuItemWD, &RouteCurrentHelpWD},
        {&LoadChartHelpWD, &RouteSpeedFuelWD, &MarkersUsedAvailableWD},
        {&PLServWD, &PSG3PortWD, &PSG3PilotBook, &PsgDetalWD, &PortNamesWD, &GInfoWD},
        {&LocTimeWD, &SetZoomWD},
    };
    for (size_t c = 0; c < chains.size(); ++c) {
        const auto& chain = chains[c];
        // Index 6 is the seventh list, the only closed one: RouteCurrentHelpWD leads on to
        // MarkerCurrentHelpWD, which points back to it. Code that walks this chain cannot wait for
        // a null pointer to stop.
        const bool ring = c == 6;
        for (size_t i = 0; i < chain.size(); ++i) {
            WD* next = i + 1 < chain.size() ? chain[i + 1] : ring ? chain[0] : nullptr;
            WD* previous = i > 0 ? chain[i - 1] : ring ? chain.back() : nullptr;
            EXPECT_EQ(chain[i]->chain2, next) << "chain " << c + 1 << " frame " << i;
            EXPECT_EQ(chain[i]->chain1, previous) << "chain " << c + 1 << " frame " << i;
        }
    }
    // DemoWD is in none of the lists, so both of its links must stay null.
    EXPECT_EQ(DemoWD.chain1, nullptr);
    EXPECT_EQ(DemoWD.chain2, nullptr);

    // Taking the control for one frame takes it from the chain's holder.
    ASSERT_EQ(fe_WD_OpenWin(&WarningWD, 0, 0), KTX_SUCCESS);
    EXPECT_EQ(WarningWD.owner, 1);
    // CalibDataWD heads the first chain and WarningWD lies 13 links further on, so the holder
    // gives up the control even though it is no direct neighbour. WarningWD has not been closed in
    // between.
    ASSERT_EQ(fe_WD_OpenWin(&CalibDataWD, 0, 0), KTX_SUCCESS);
    EXPECT_EQ(CalibDataWD.owner, 1);
    EXPECT_EQ(WarningWD.owner, 0);
}

TEST_F(WindowsTest, DataWindowsOverTheChartByKind)
{
    // `kind` goes into currentWindowId and `spotted` into spottedItemKind; `windows` is the
    // expected result in order, with the remaining slots null.
    struct Case {
        int32_t kind;
        int32_t spotted;
        std::vector<WD*> windows;
    };
    // For kind 2 the spotted item matters: 7 and 9 add HlpPortWD, while 1 and 10 give ManShipCurWD
    // alone. Kinds 16 and 1 have no window over the chart, which is a success with an empty list.
    const Case cases[] = {
        {2, 1, {&ManShipCurWD}},
        {2, 7, {&ManShipCurWD, &HlpPortWD}},
        {2, 9, {&ManShipCurWD, &HlpPortWD}},
        {2, 10, {&ManShipCurWD}},
        {4, 1, {&HelpWpWD}},
        {6, 1, {&HelpWpWD}},
        {5, 1, {&HelpInsertWpWD}},
        {9, 1, {&VmgSogWD, &WindAltitWD, &WindtimeWD}},
        {12, 1, {&VmgSogWD, &WindWptWD, &WindendWD}},
        {15, 1, {&ESGraphWD, &ESLastValWD, &WaterTempWD}},
        {24, 1, {&CalibDataWD}},
        {26, 1, {&VmgSogWD, &WindWptWD, &WindAltitWD}},
        {27, 1, {&VmgSogWD, &WindAltitWD}},
        {16, 1, {}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        db->currentWindowId = c.kind;
        db->spottedItemKind = c.spotted;
        // Filled with a frame that no case expects, so a slot the call leaves unwritten shows up
        // as DemoWD. Kind 27 gives two windows, and its third slot must be set to null.
        WD* list[3] = {&DemoWD, &DemoWD, &DemoWD};
        ASSERT_EQ(fd_CurrDataWindowWidget(db, list, 3), KTX_SUCCESS) << c.kind;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(list[i], i < c.windows.size() ? c.windows[i] : nullptr) << c.kind << " " << i;
        }
    }
    WD* two[2];
    // Kind 9 needs three slots, so a list of two is refused, as is a null list whatever length is
    // passed with it.
    db->currentWindowId = 9;
    EXPECT_EQ(fd_CurrDataWindowWidget(db, two, 2), FE_ERR_LIST_SHORT);
    EXPECT_EQ(fd_CurrDataWindowWidget(db, nullptr, 3), FE_ERR_LIST_SHORT);
    // The last case left spottedItemKind at 1, for which kind 2 gives a single window. A list of
    // one is refused all the same: the room demanded is that of the longest result for the kind,
    // two, not of the present one.
    db->currentWindowId = 2;
    EXPECT_EQ(fd_CurrDataWindowWidget(db, two, 2), KTX_SUCCESS);
    EXPECT_EQ(fd_CurrDataWindowWidget(db, two, 1), FE_ERR_LIST_SHORT);

    // Over a dialog.
    db->optEvent.dialogId = 9;
    WD* list[3];
    ASSERT_EQ(fd_GetWidgetOnDialog(db, list, 3), KTX_SUCCESS);
    EXPECT_EQ(list[0], &GotoNearObjWD);
    EXPECT_EQ(list[1], &GNHelpObjWD);
    db->optEvent.dialogId = 10;
    ASSERT_EQ(fd_GetWidgetOnDialog(db, list, 3), KTX_SUCCESS);
    EXPECT_EQ(list[0], &GotoWptWD);
    EXPECT_EQ(list[1], nullptr);
    // Dialog 49 takes its windows from the current window, so kind 24 yields CalibDataWD. Dialog
    // 60 yields nothing although the current window is still 24, and the null in slot 0 has to
    // replace the CalibDataWD left by the call before.
    db->optEvent.dialogId = 49;
    db->currentWindowId = 24;
    ASSERT_EQ(fd_GetWidgetOnDialog(db, list, 3), KTX_SUCCESS);
    EXPECT_EQ(list[0], &CalibDataWD);
    db->optEvent.dialogId = 60;
    ASSERT_EQ(fd_GetWidgetOnDialog(db, list, 3), KTX_SUCCESS);
    EXPECT_EQ(list[0], nullptr);
}

TEST_F(WindowsTest, DialogsOverMovableWindows)
{
    // The flag starts at a value other than the expected 0, so the check shows that the close call
    // writes it. Dialog and flag are then handed unchanged to the open call, which works from
    // them.
    int32_t dialog = 0, flag = 7;
    db->optEvent.dialogId = 49;
    ASSERT_EQ(fe_WD_OpenWin(&SetChartModeWD, 30, 120), KTX_SUCCESS);
    ASSERT_EQ(fd_CloseDialogOverMovableWin(db, &dialog, &flag), KTX_SUCCESS);
    EXPECT_EQ(dialog, 49);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(SetChartModeWD.windowControl.state, WST_ALONE_GC) << "hidden";
    ASSERT_EQ(fd_OpenDialogOverMovableWin(db, dialog, flag), KTX_SUCCESS);
    EXPECT_EQ(SetChartModeWD.windowControl.state, WST_SHOWN_GC);
    // The window was opened at 30, 120 but comes back at 0, 0: its earlier position is not
    // restored.
    EXPECT_EQ(SetChartModeWD.windowControl.x, 0);
    EXPECT_EQ(SetChartModeWD.windowControl.y, 0);

    // A dialog outside the table reopens nothing.
    db->optEvent.dialogId = 60;
    ASSERT_EQ(fd_CloseDialogOverMovableWin(db, &dialog, &flag), KTX_SUCCESS);
    // The id comes back as 1, not 60, and with that value the open call leaves the windows alone.
    EXPECT_EQ(dialog, 1);
    // The window is still shown from the first half. It is closed here so that the final state
    // check would notice if the open call showed it again.
    ASSERT_EQ(fe_WD_CloseWin(&SetChartModeWD, -1, -1), KTX_SUCCESS);
    ASSERT_EQ(fd_OpenDialogOverMovableWin(db, dialog, flag), KTX_SUCCESS);
    EXPECT_EQ(SetChartModeWD.windowControl.state, WST_ALONE_GC);
}

TEST_F(WindowsTest, FixModeText)
{
    struct Case {
        int32_t fix;
        bool newQuality;
        bool newDimension;
        char quality;
        char dimension;
        int32_t shown;          // 0: unchanged
        bool qualityCleared;
        bool dimensionCleared;
    };
    // With status 4 the two characters decide. If both are new, they choose the text as a pair:
    // '2' with '3' gives 71, while an unlisted quality '4' changes no text yet still clears both
    // flags. If only one is new, it is used only while the other is 0. Otherwise the text stays
    // and so does the flag: a new dimension '3' beside an old quality '1' remains pending.
    const Case cases[] = {
        {1, false, false, 0, 0, 15, false, false},
        {2, false, false, 0, 0, 15, false, false},
        {3, false, false, 0, 0, 15, false, false},
        {6, false, false, 0, 0, 15, false, false},
        {5, false, false, 0, 0, 17, false, false},
        {7, false, false, 0, 0, 0, false, false},
        {4, true, true, '1', '2', 68, true, true},
        {4, true, true, '2', '2', 69, true, true},
        {4, true, true, '3', '2', 83, true, true},
        {4, true, true, '1', '3', 70, true, true},
        {4, true, true, '2', '3', 71, true, true},
        {4, true, true, '3', '3', 83, true, true},
        {4, true, true, '4', '3', 0, true, true},
        {4, false, true, 0, '2', 68, false, true},
        {4, false, true, 0, '3', 70, false, true},
        {4, false, true, '1', '3', 0, false, false},
        {4, true, false, '2', 0, 181, true, false},
        {4, true, false, '1', 0, 83, true, false},
        {4, true, false, '3', 0, 83, true, false},
        {4, true, false, '2', '3', 0, false, false},
        {4, false, false, 0, 0, 83, false, false},
        {4, false, false, '1', 0, 0, false, false},
    };
    for (const Case& c : cases) {
        // The label keeps its code from case to case, so it is set to 99 first, a code no case
        // expects. Finding 99 afterwards means that the call did not touch the label.
        ASSERT_EQ(WN_LLSetLangCode(&SatellitesWD, 5, 99, nullptr), KTX_SUCCESS);
        db->fixStatus = c.fix;
        db->newFixQuality = c.newQuality;
        db->newFixDimension = c.newDimension;
        db->gpsQuality = c.quality;
        db->fixMode = c.dimension;
        ASSERT_EQ(fd_RefreshFixMode(db), KTX_SUCCESS);
        const std::string label = std::to_string(c.fix) + " " + std::to_string(c.newQuality) +
                                  std::to_string(c.newDimension) + " '" + c.quality + "' '" + c.dimension + "'";
        EXPECT_EQ(Label(&SatellitesWD, WK_LANG_LABEL, 5).code, c.shown ? c.shown : 99) << label;
        // A flag may remain set only if it was set before the call and the case does not expect it
        // to be cleared.
        EXPECT_EQ(db->newFixQuality, c.newQuality && !c.qualityCleared) << label;
        EXPECT_EQ(db->newFixDimension, c.newDimension && !c.dimensionCleared) << label;
    }
}

TEST_F(WindowsTest, DistanceBySettingsUnit)
{
    struct Case {
        int32_t unit;
        double shown;
        int32_t code;
        KtxStatus result;
    };
    // Units 1 and 2 show the number as passed in, and units 3 and 4 scale it: 2.5 becomes about
    // 2.878 and 4.631. Unit 5 is outside the range and must return an error.
    const Case cases[] = {
        {1, 2.5, 16, KTX_SUCCESS},
        {2, 2.5, 16, KTX_SUCCESS},
        {3, 2.5 * 1.1511900425, 18, KTX_SUCCESS},
        {4, 2.5 * 1.8522700032, 17, KTX_SUCCESS},
        {5, 0.0, 0, FE_ERR_DISTANCE_UNIT},
    };
    db->currentWindowId = 24;
    for (const Case& c : cases) {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, c.unit);
        // With the last argument 0 the update depends on bit 0x2, which a successful call clears,
        // so it has to be set again for every case.
        db->changeFlags = 0x2 | 0x1;
        EXPECT_EQ(fd_UpdateDistance(db, 2.5, 0), c.result) << c.unit;
        if (c.result != KTX_SUCCESS) {
            continue;
        }
        EXPECT_EQ(db->changeFlags, 0x1) << "only the distance bit is cleared";
        EXPECT_EQ(Label(&CalibDataWD, WK_TEXT_LABEL, 0).code, c.code) << c.unit;
        // The tolerance leaves room for a text rounded to two decimals, which is off by at most
        // 0.005.
        EXPECT_NEAR(Shown(&CalibDataWD, 0), c.shown, 0.006) << c.unit;
    }
    // Without the changed bit and without force nothing is shown.
    pc_SetInt(db->settings, PC_DISTANCE_UNIT, 1);
    db->changeFlags = 0;
    ASSERT_EQ(fd_UpdateDistance(db, 9.0, 0), KTX_SUCCESS);
    // Still the 4.63 of the unit 4 case, although the setting is now 1: neither the refused unit 5
    // nor the call without the bit has written to the field.
    EXPECT_NEAR(Shown(&CalibDataWD, 0), 2.5 * 1.8522700032, 0.006);
    ASSERT_EQ(fd_UpdateDistance(db, 9.0, 1), KTX_SUCCESS);
    EXPECT_NEAR(Shown(&CalibDataWD, 0), 9.0, 0.006);
    // The goto-waypoint window follows while dialog 10 is open.
    db->currentWindowId = 23;
    db->optEvent.dialogId = 10;
    // One call has to fill both windows. The change bit is still clear, so the update is forced.
    ASSERT_EQ(fd_UpdateDistance(db, 3.0, 1), KTX_SUCCESS);
    EXPECT_NEAR(Shown(&GotoNearObjWD, 0), 3.0, 0.006);
    EXPECT_NEAR(Shown(&GotoWptWD, 0), 3.0, 0.006);
    EXPECT_EQ(Label(&GotoWptWD, WK_TEXT_LABEL, 2).code, 16);
}

TEST_F(WindowsTest, SpeedOnTheSatellitesAndPositionWindows)
{
    // Window 16 directs the speed to SatellitesWD and window 18, further down, to LATInfoWD. Unit
    // 3 scales 10.0 to about 18.52, and the wider tolerance of 0.06 allows for one decimal.
    db->currentWindowId = 16;
    db->speedOverGround = 10.0;
    db->fixStatus = 5;
    pc_SetInt(db->settings, PC_SPEED_UNIT, 3);
    ASSERT_EQ(fd_UpdateSOG(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Label(&SatellitesWD, WK_LANG_LABEL, 3).code, 66);
    EXPECT_NEAR(Shown(&SatellitesWD, 3), 18.522700032, 0.06);
    db->currentWindowId = 18;
    // This call is not forced, so the changed flag has to trigger it; the flag must be cleared and
    // the unit label updated.
    db->speedChanged = 1;
    pc_SetInt(db->settings, PC_SPEED_UNIT, 1);
    EXPECT_EQ(fd_UpdateSOG(db, 0), KTX_SUCCESS) << "the bad-value warning counts as success";
    EXPECT_EQ(db->speedChanged, 0);
    EXPECT_EQ(Label(&LATInfoWD, WK_LANG_LABEL, 7).code, 65);
}

TEST_F(WindowsTest, StatusBarMovesTheWindowsOverTheChart)
{
    ASSERT_EQ(fe_OpenBkgndWin(&scrfull), KTX_SUCCESS);
    db->status = FE_ST_CALIB;
    db->currentWindowId = 24;
    db->inputStatus = FE_INPUT_PRESENT;
    db->fixStatus = FE_FIX_NONE;
    // Opened at y 0 before the bar exists, so that a later y equal to the bar's height can only
    // come from the bar's opening.
    ASSERT_EQ(fe_WD_OpenWin(&CalibDataWD, 0, 0), KTX_SUCCESS);
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(db->statusBarOpen, 1);
    EXPECT_EQ(db->statusBarMessage, FE_BAR_NO_FIX);
    EXPECT_EQ(Label(&FixStatusBarWD, WK_LANG_LABEL, 0).code, 81);
    EXPECT_EQ(CalibDataWD.windowControl.y, FE_STATUS_BAR_HEIGHT);
    EXPECT_EQ(FixStatusBarWD.windowControl.state, WST_SHOWN_GC);
    fe_CompareWithReference(Screen(), ReferenceDir(), "window-failures", "status_bar_no_fix");

    // No input: the message changes, the windows stay where they are.
    db->inputStatus = FE_INPUT_LOST;
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(Label(&FixStatusBarWD, WK_LANG_LABEL, 0).code, 85);
    EXPECT_EQ(CalibDataWD.windowControl.y, FE_STATUS_BAR_HEIGHT);
    fe_CompareWithReference(Screen(), ReferenceDir(), "window-failures", "status_bar_no_input");
    // The message already shown changes nothing.
    ASSERT_EQ(WN_LLSetLangCode(&FixStatusBarWD, 0, 1, nullptr), KTX_SUCCESS);
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(Label(&FixStatusBarWD, WK_LANG_LABEL, 0).code, 1);

    // A valid fix closes the bar opened for no input.
    db->inputStatus = FE_INPUT_PRESENT;
    db->fixStatus = FE_FIX_OK;
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(db->statusBarOpen, 0);
    EXPECT_EQ(db->statusBarMessage, FE_BAR_EMPTY);
    EXPECT_EQ(CalibDataWD.windowControl.y, 0);
    EXPECT_EQ(FixStatusBarWD.windowControl.state, WST_ALONE_GC);

    // Statuses and windows that keep the bar as it is.
    db->fixStatus = FE_FIX_NONE;
    db->status = FE_ST_STARTUP;
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(db->statusBarOpen, 0);
    db->status = FE_ST_PLAN;
    db->currentWindowId = 16;
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(db->statusBarOpen, 0);
    db->status = FE_ST_DIALOG;
    db->optEvent.dialogId = 107;
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(db->statusBarOpen, 0);
    // The status is still FE_ST_DIALOG, but with dialog 49 over window 24 the bar may open, and
    // CalibDataWD, open all along, moves down again.
    db->optEvent.dialogId = 49;
    db->currentWindowId = 24;
    ASSERT_EQ(fe_FixStatusBarUpdate(db), KTX_SUCCESS);
    EXPECT_EQ(db->statusBarOpen, 1);
    EXPECT_EQ(CalibDataWD.windowControl.y, FE_STATUS_BAR_HEIGHT);
    ASSERT_EQ(fe_FixStatusBarRefresh(db), KTX_SUCCESS);
    EXPECT_EQ(db->statusBarOpen, 1) << "closed and opened again";
    // Exactly one bar height: the closing has to move the window up before the opening moves it
    // down, or the offset would add up.
    EXPECT_EQ(CalibDataWD.windowControl.y, FE_STATUS_BAR_HEIGHT);
}

TEST_F(WindowsTest, LandVariantOfTheWarning)
{
    ASSERT_EQ(fd_DrawLandMainWarningWin(&WarningWD), KTX_SUCCESS);
    // Labels 3 to 10 take the codes 192 to 199 in order, that is, the index plus 189. The window
    // is not opened; only its labels are read.
    const int32_t codes[] = {1, 99, 99, 192, 193, 194, 195, 196, 197, 198, 199, 99, 99};
    for (int32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(Label(&WarningWD, WK_LANG_LABEL, i).code, codes[i]) << i;
    }
}

TEST_F(WindowsTest, StartUpWarningInThreeLanguages)
{
    const std::pair<int32_t, const char*> languages[] = {{0, "warning_english"}, {3, "warning_german"},
                                                         {10, "warning_greek"}};
    for (const auto& [language, name] : languages) {
        // SetUp has already selected language 0, so the language state is reset before the tables
        // are created and the language chosen. WarningWD then has to be switched explicitly before
        // it is opened, and it is closed at the end so that the next language draws it anew.
        cl_Reset();
        ASSERT_EQ(fe_CreateAllTables(language), KTX_SUCCESS);
        ASSERT_EQ(cl_SetLanguage(static_cast<uint8_t>(language)), KTX_SUCCESS);
        ASSERT_EQ(WN_WinLangChange(&WarningWD, nullptr), KTX_SUCCESS);
        ASSERT_EQ(fe_WD_OpenWin(&WarningWD, 0, 0), KTX_SUCCESS);
        fe_CompareWithReference(Screen(), ReferenceDir(), "window-failures", name);
        ASSERT_EQ(fe_WD_CloseWin(&WarningWD, -1, -1), KTX_SUCCESS);
    }
}

} // namespace

namespace {

TEST_F(WindowsTest, RevisionText)
{
    char text[32];
    fe_RevisionText(text, sizeof text);
    // The file has not been written yet, and the function still delivers a printable text instead
    // of leaving the buffer unset.
    EXPECT_STREQ(text, "Rev. NOT FOUND");
    std::filesystem::create_directories(Path("/mnt/NAND/ski"));
    {
        std::ofstream out(Path("/mnt/NAND/ski/SKI_info"), std::ios::binary);
        // The first 32 bytes are skipped and the next 14 are the revision: two blanks, the ten
        // characters "2.07.113 b" and two blanks. The outer blanks are removed, the inner one
        // stays, and "tail" is ignored. The enclosing block closes the stream, so the data is in
        // the file before it is read.
        out << std::string(32, 'x') << "  2.07.113 b  " << "tail";
    }
    fe_RevisionText(text, sizeof text);
    EXPECT_STREQ(text, "Rev. 2.07.113 b");
    {
        std::ofstream out(Path("/mnt/NAND/ski/SKI_info"), std::ios::binary);
        // Opening the stream again empties the file, so only these 8 bytes follow the 32 skipped
        // ones.
        out << std::string(32, 'x') << "2.07.113";
    }
    fe_RevisionText(text, sizeof text);
    EXPECT_STREQ(text, "Rev. NOT FOUND") << "fewer than 14 bytes";
    {
        std::ofstream out(Path("/mnt/NAND/ski/SKI_info"), std::ios::binary);
        // Exactly 14 bytes with nothing behind them, the shortest content that still counts as a
        // revision.
        out << std::string(32, 'x') << "  2.07.113 b  ";
    }
    ASSERT_EQ(fe_OpenRevisionWindow(), KTX_SUCCESS);
    fe_CompareWithReference(Screen(), ReferenceDir(), "window-failures", "revision");
    ASSERT_EQ(fe_CloseRevisionWindow(), KTX_SUCCESS);
}

} // namespace

namespace {

TEST_F(WindowsTest, ContextOfTheRevisionScreenAndTheCalibrationMark)
{
    // 64 words of four bytes hold the 16 * 8 pixels at two bytes each.
    static uint32_t pixels[16 * 8 / 2];
    GrContext context{};
    // Font index and pattern switch are given values other than the expected 2 and 0, so fe_InitGC
    // has to overwrite them and cannot pass on a zeroed structure alone.
    context.fontIndex = 9;
    context.patternOn = 1;
    ASSERT_EQ(fe_InitGC(&context, 16, 8, pixels), KTX_SUCCESS);
    EXPECT_EQ(context.fontIndex, 2);
    EXPECT_EQ(context.fontDirection, 0);
    EXPECT_EQ(context.fontZoomX, 1);
    EXPECT_EQ(context.patternType, 0);
    EXPECT_EQ(context.patternIndex, 0);
    EXPECT_EQ(context.bitmapType, 0);
    EXPECT_EQ(context.patternOn, 0);
    EXPECT_EQ(context.width, 16);

    // The mark is a one-time request: the refresh that handles it also clears it.
    db->calibMarkPending = 1;
    ASSERT_EQ(fd_RefreshCalibId(db), KTX_SUCCESS);
    EXPECT_EQ(db->calibMarkPending, 0);
}

} // namespace
