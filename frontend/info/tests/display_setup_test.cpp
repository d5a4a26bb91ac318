// The outdoor display setup through the setup window's keys: its rows and
// stored values, the conflicts of rotation with photos and dynamic
// contours and the answers of their warnings, the GPS icon, and the leave
// with its backup, redraw or re-pan.
#include "frontend/info/tests/display_fixture.h"

#include "frontend/core/fe_dialog.h"

namespace {

using fe_display::LVXSetupDisplayMainElevationContoursScrollList;
using fe_display::LVXSetupDisplayMainPhotoOverlayScrollList;
// Choices as the window shows them, to be compared with Lvx(). The settings page holds PCONST_ON
// and PCONST_OFF instead.
constexpr int32_t kOn = fe_setup::kChoiceOn, kOff = fe_setup::kChoiceOff;
// Entries of the contour list, which differ from the stored values: "Stat" is entry 0 but stored
// as 1, "Dyn" is 1 but stored as 2, and "Off" is 2 but stored as 0.
constexpr int32_t kStat = 0, kDyn = 1, kContoursOff = 2;
// Rows counted from the top of the page. OpenOutdoorDisplay presses Down that many times, so the
// numbers must follow the order on the screen.
constexpr int32_t kRowContours = 0, kRowPhotos = 1, kRowRotation = 2, kRowDetails = 3, kRowOverZoom = 4,
                  kRowIcon = 5;

// The two switches show "Off" for a stored 1 and "On" for the other values tried, 2, 7 and 0. The
// lists treat a value outside their range differently: contours 9 falls back to the "Off" entry,
// while photos 5 leaves the list at -1.
TEST_F(DisplayTest, OpeningShowsTheStoredValuesAndUpAndDownWrapOverTheSixRows)
{
    const struct {
        int32_t contours, photos, rotation, overZoom;
        int32_t contourEntry, photoEntry, rotationChoice, overZoomChoice;
    } cases[] = {
        {1, 0, 2, 2, kStat, 0, kOn, kOn},
        {2, 1, 1, 1, kDyn, 1, kOff, kOff},
        {0, 2, 7, 0, kContoursOff, 2, kOn, kOn},
        // A damaged page: the contours show "Off", the photo list no entry.
        {9, 5, 1, 1, kContoursOff, -1, kOff, kOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contours);
        pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, c.contours);
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, c.photos);
        pc_SetInt(db->settings, PC_CHART_ROTATION, c.rotation);
        pc_SetInt(db->settings, PC_OVER_ZOOM, c.overZoom);
        // Set by hand, so that the 0 found after opening can only come from the opening itself.
        db->chartSettingsChanged = 1;
        ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay());
        EXPECT_EQ(db->chartSettingsChanged, 0) << "the focus clears the word";
        EXPECT_EQ(Entry(LVXSetupDisplayMainElevationContoursScrollList), c.contourEntry);
        EXPECT_EQ(Entry(LVXSetupDisplayMainPhotoOverlayScrollList), c.photoEntry);
        EXPECT_EQ(Lvx(fe_display::kLvxRotationChoice), c.rotationChoice);
        EXPECT_EQ(Lvx(fe_display::kLvxOverZoomChoice), c.overZoomChoice);
        EXPECT_TRUE(Shown(SetupHelpMainWD));
        // The first press leaves the page for the setup main window and the second leaves the
        // setup, so that the next round can open it from the start.
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay());
    // Six steps down from row 0 end on row 0 again; the two steps up that follow wrap to row 5 and
    // go on to 4.
    for (int32_t expected : {1, 2, 3, 4, 5, 0}) {
        ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
        EXPECT_EQ(LvxRow(), expected);
    }
    for (int32_t expected : {5, 4}) {
        ASSERT_NO_FATAL_FAILURE(Press(kUpKey));
        EXPECT_EQ(LvxRow(), expected);
    }
    EXPECT_EQ(db->chartSettingsChanged, 0) << "moving between rows changes nothing";
}

// Rotation is off in the fixture, so none of these moves meets a conflict and no warning may be
// pending at the end.
TEST_F(DisplayTest, TheContoursPhotosAndOverZoomStoreTheirValues)
{
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay());
    // Rotation off: "Stat" 1, "Dyn" 2, "Off" 0, wrapping.
    for (int32_t stored : {2, 0, 1}) {
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        EXPECT_EQ(Setting(PC_ELEVATION_CONTOURS), stored);
    }
    // From "Stat", stored as 1, Left wraps backwards to "Off", stored as 0.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_ELEVATION_CONTOURS), 0);
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // The fixture stores PC_PHOTO_OFF, the last of the three entries, so the first Right wraps to
    // 0. For photos the stored value and the list entry are the same number.
    for (int32_t stored : {0, 1, 2}) {
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), stored);
    }
    // Three steps from the photo row, past rotation and chart details, to the over-zoom row.
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    ASSERT_NO_FATAL_FAILURE(Press(kDownKey));
    // Over zoom has two choices and starts off, so Left switches it on just as Right would.
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_OVER_ZOOM), PCONST_ON);
    EXPECT_EQ(Lvx(fe_display::kLvxOverZoomChoice), kOn);
    EXPECT_EQ(db->chartSettingsChanged, 1);
    EXPECT_FALSE(AnyPending());
}

TEST_F(DisplayTest, RotationRefusesDynamicContoursAndWarning91SwitchesItOff)
{
    pc_SetInt(db->settings, PC_CHART_ROTATION, PCONST_ON);
    // Both moves aim at "Dyn": Right from "Stat", and Left from "Off", which wraps.
    const struct {
        int32_t contours;   // stored before
        uint8_t key;
    } refused[] = {{1, kRightKey}, {0, kLeftKey}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.contours);
        pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, c.contours);
        // Needed in each round, because ENTER on the warning of the round before has switched
        // rotation off.
        pc_SetInt(db->settings, PC_CHART_ROTATION, PCONST_ON);
        ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(kRowContours));
        // Kept to show that the refused key moves neither the stored value nor the entry on the
        // screen.
        const int32_t entry = Entry(LVXSetupDisplayMainElevationContoursScrollList);
        ASSERT_NO_FATAL_FAILURE(Press(c.key));
        EXPECT_EQ(Setting(PC_ELEVATION_CONTOURS), c.contours) << "refused";
        EXPECT_EQ(Entry(LVXSetupDisplayMainElevationContoursScrollList), entry);
        EXPECT_EQ(db->chartSettingsChanged, 0) << "a refused move marks nothing";
        ASSERT_NO_FATAL_FAILURE(ExpectWarning(91));
        EXPECT_EQ(WarningKey(FE_KEY_ENTER), FE_KEY_CONSUMED);
        EXPECT_FALSE(WarningShown());
        EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_OFF);
        EXPECT_EQ(Lvx(fe_display::kLvxRotationChoice), kOff);
        // ENTER does two things: it switches rotation off and then carries out the refused move,
        // so the contours are stored as 2 and the list stands on "Dyn".
        EXPECT_EQ(Setting(PC_ELEVATION_CONTOURS), 2);
        EXPECT_EQ(Entry(LVXSetupDisplayMainElevationContoursScrollList), kDyn);
        EXPECT_EQ(db->chartSettingsChanged, 1);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
    // Left from "Stat" reaches "Off", which rotation allows.
    pc_SetInt(db->settings, PC_CHART_ROTATION, PCONST_ON);
    pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, 1);
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(kRowContours));
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_ELEVATION_CONTOURS), 0);
    EXPECT_FALSE(AnyPending());
}

TEST_F(DisplayTest, TheRotationRowWarnsAgainstPhotosAndDynamicContoursAndEnterSwitchesThemOff)
{
    // The warning depends on what stands in the way of rotation: 70 for photos alone, 92 for
    // dynamic contours alone and 93 for both. The second case has rotation already on and still
    // gets 70, so the photos decide and not the old choice.
    const struct {
        int32_t photos, contours, rotation;   // stored before
        int32_t warning;
    } cases[] = {
        {PC_PHOTO_FULL, 1, PCONST_OFF, 70},
        {PC_PHOTO_LAND, 1, PCONST_ON, 70},
        {PC_PHOTO_LAND, 2, PCONST_OFF, 93},
        {PC_PHOTO_OFF, 2, PCONST_OFF, 92},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, c.photos);
        pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, c.contours);
        pc_SetInt(db->settings, PC_CHART_ROTATION, c.rotation);
        ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(kRowRotation));
        // Taken before the key, as the choice differs between the cases and must survive the
        // refusal in each.
        const int32_t choice = Lvx(fe_display::kLvxRotationChoice);
        ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
        EXPECT_EQ(Lvx(fe_display::kLvxRotationChoice), choice) << "unchanged";
        EXPECT_EQ(Setting(PC_CHART_ROTATION), c.rotation);
        EXPECT_EQ(db->chartSettingsChanged, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectWarning(c.warning));
        EXPECT_EQ(WarningKey(FE_KEY_ENTER), FE_KEY_CONSUMED);
        EXPECT_FALSE(WarningShown());
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_OFF);
        EXPECT_EQ(Entry(LVXSetupDisplayMainPhotoOverlayScrollList), PC_PHOTO_OFF);
        // Only dynamic contours, stored as 2, are switched off; static ones do not conflict with
        // rotation and keep their 1.
        EXPECT_EQ(Setting(PC_ELEVATION_CONTOURS), c.contours == 2 ? 0 : c.contours);
        // "On" opens the rotation range, which completes the setting.
        EXPECT_EQ(Lvx(fe_display::kLvxRotationChoice), kOn);
        EXPECT_EQ(db->chartSettingsChanged, 1);
        // Closes the range window that "On" has opened. The stored rotation is checked only after
        // this, while the choice on the page already shows "On".
        ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
        EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_ON);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

// The warning remembers which way the user was going. From "Off", entry 2, Left leads to
// PC_PHOTO_FULL, 1, and Right wraps to PC_PHOTO_LAND, 0. ENTER first removes the conflict by
// switching rotation off and then makes that same move.
TEST_F(DisplayTest, PhotosWithRotationOnRaise72WhoseEnterMovesThePhotoListAsAsked)
{
    const struct {
        uint8_t key;
        int32_t photos;   // after ENTER
    } cases[] = {{kLeftKey, PC_PHOTO_FULL}, {kRightKey, PC_PHOTO_LAND}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        pc_SetInt(db->settings, PC_CHART_ROTATION, PCONST_ON);
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_OFF);
        ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(kRowPhotos));
        ASSERT_NO_FATAL_FAILURE(Press(c.key));
        // Until ENTER is pressed, the refused key has changed neither the photos nor the changed
        // word.
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_OFF);
        EXPECT_EQ(db->chartSettingsChanged, 0);
        ASSERT_NO_FATAL_FAILURE(ExpectWarning(72));
        EXPECT_EQ(WarningKey(FE_KEY_ENTER), FE_KEY_CONSUMED);
        EXPECT_FALSE(WarningShown());
        EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_OFF);
        EXPECT_EQ(Lvx(fe_display::kLvxRotationChoice), kOff);
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), c.photos);
        EXPECT_EQ(Entry(LVXSetupDisplayMainPhotoOverlayScrollList), c.photos);
        EXPECT_EQ(db->chartSettingsChanged, 1);
        EXPECT_FALSE(AnyPending()) << "rotation is off now: no second warning";
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

TEST_F(DisplayTest, AnyOtherKeyOnTheOutdoorWarningsOnlyClosesThem)
{
    // One case for each of the five warnings, with the row, stored values and key that raise it.
    // The stored values also serve as the expected ones after the warning has been closed.
    const struct {
        int32_t row;
        int32_t photos, contours, rotation;
        uint8_t key;
        int32_t warning;
    } cases[] = {
        {kRowRotation, PC_PHOTO_FULL, 1, PCONST_OFF, kRightKey, 70},
        {kRowPhotos, PC_PHOTO_OFF, 1, PCONST_ON, kRightKey, 72},
        {kRowContours, PC_PHOTO_OFF, 1, PCONST_ON, kRightKey, 91},
        {kRowRotation, PC_PHOTO_OFF, 2, PCONST_OFF, kRightKey, 92},
        {kRowRotation, PC_PHOTO_FULL, 2, PCONST_OFF, kRightKey, 93},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        pc_SetInt(db->settings, PC_PHOTO_OVERLAY, c.photos);
        pc_SetInt(db->settings, PC_ELEVATION_CONTOURS, c.contours);
        pc_SetInt(db->settings, PC_CHART_ROTATION, c.rotation);
        ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(c.row));
        ASSERT_NO_FATAL_FAILURE(Press(c.key));
        ASSERT_NO_FATAL_FAILURE(ExpectWarning(c.warning));
        // A release does nothing; ENTER released neither.
        EXPECT_EQ(WarningKey(FE_KEY_ENTER, FE_KEY_RELEASED), FE_KEY_CONSUMED);
        // WarningShown runs a pass of the alarm manager first, so this also proves that the
        // released key did not mark the warning as dismissed.
        EXPECT_TRUE(WarningShown());
        // The warning consumes the page key, so the press closes the warning and does not leave
        // the page beneath it. Leaving takes the two presses at the end of the round.
        EXPECT_EQ(WarningKey(FE_KEY_PAGE), FE_KEY_CONSUMED);
        EXPECT_FALSE(WarningShown());
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), c.photos);
        EXPECT_EQ(Setting(PC_ELEVATION_CONTOURS), c.contours);
        EXPECT_EQ(Setting(PC_CHART_ROTATION), c.rotation);
        EXPECT_EQ(db->chartSettingsChanged, 0);
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

TEST_F(DisplayTest, TheGpsIconWrapsAndTheShipCursorIsDrawnAgainWithIt)
{
    // The last of the four icons, so Right wraps to 0 and Left goes back to 3.
    pc_SetInt(db->settings, PC_OWN_SHIP_ICON, 3);
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(kRowIcon));
    // Compared again after the icon has changed: the ship cursor must end in the state it had
    // before.
    const int32_t before = db->ship.state;
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    EXPECT_EQ(Setting(PC_OWN_SHIP_ICON), 0);
    EXPECT_EQ(db->ship.state, before) << "the cursor is back on the chart";
    EXPECT_EQ(db->chartSettingsChanged, 1);
    ASSERT_NO_FATAL_FAILURE(Press(kLeftKey));
    EXPECT_EQ(Setting(PC_OWN_SHIP_ICON), 3);
    // The icon table keeps its colours: only the scratch copy is recoloured.
    const uint8_t* icon = Bitmap_24x24CS + 13 * FE_SHIP_ICON_BYTES;
    bool yellow = false;
    for (int32_t i = 0; i < FE_SHIP_ICON_BYTES; ++i) {
        // Each byte holds two pixels of 4 bits, so both halves are searched for colour 11. One hit
        // is enough to show that the table still has that colour.
        yellow = yellow || (icon[i] >> 4) == 11 || (icon[i] & 0x0F) == 11;
    }
    EXPECT_TRUE(yellow);
}

// OpenOutdoorDisplay discards earlier backups and clears the redraw bits, so what is found after
// each leave was caused by that leave alone. The changed word decides whether anything is saved,
// and the easy-view state then decides between a redraw and a new pan.
TEST_F(DisplayTest, LeavingSavesAndRedrawsOnlyAfterAChangeAndRePansAfterEasyViewWasSwitchedOn)
{
    // Without a change: back on row 1, neither backup nor redraw.
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay());
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    // Leaving the page returns to the setup main window on the row it was opened from, with the
    // preview shown again.
    ExpectSetupMain(FE_SETUP_ROW_DISPLAY);
    EXPECT_FALSE(Shown(LVXSetupDisplayMainWD));
    EXPECT_TRUE(Shown(SetupDisplayPreviewWD));
    EXPECT_TRUE(Backups().empty());
    EXPECT_EQ(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
    // One press is enough here, as the page itself has already been left and only the setup is
    // still open.
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));

    // A change, left with ENTER (select = leave): backup and redraw.
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(kRowOverZoom));
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    ExpectSetupMain(FE_SETUP_ROW_DISPLAY);
    EXPECT_EQ(Backups(), std::vector<int32_t>{0});
    EXPECT_NE(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
    // The leave clears the word, so that the same change is not saved a second time.
    EXPECT_EQ(db->chartSettingsChanged, 0);
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));

    // Easy view just switched on: the chart is panned again instead.
    ASSERT_NO_FATAL_FAILURE(OpenOutdoorDisplay(kRowOverZoom));
    // A real change is needed here too, since without one the leave would not save at all.
    ASSERT_NO_FATAL_FAILURE(Press(kRightKey));
    pc_SetInt(db->settings, PC_OLD_EYES, PCONST_ON);
    // Replaces the fixture's 1 after the page has opened, as if easy view had been switched on in
    // the meantime.
    db->oldEyesChange = 2;
    ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    // The settings are still saved once; only the redraw request is left out.
    EXPECT_EQ(Backups(), std::vector<int32_t>{0});
    EXPECT_EQ(db->redrawRequestBits & REDRAW_REQ_ALWAYS, 0);
    EXPECT_EQ(db->chartSettingsChanged, 0);
}

} // namespace
