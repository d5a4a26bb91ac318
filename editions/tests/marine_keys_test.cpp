// The marine key coding: the select key on a spot in plan status (no
// resort, park or hut spots; services looked for among the chart's sites),
// the keys answering the marine set of modal warnings, and warning 69's
// marina lines.
#include "frontend/core/fe_alarms.h"
#include "frontend/core/tests/status_fixture.h"
#include "frontend/info/tests/display_fixture.h"

#include "ui/cl_lang.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint8_t kEnterCode = 28;
constexpr uint8_t kReleased = 128;
constexpr int32_t kNoService = 31;
constexpr KtxStatus kNotAnswered = 0x04000012u;

class MarineSpotKeys : public StatusTest {};

TEST_F(MarineSpotKeys, SelectOnASpotOpensItsWindowOnlyForTheMarineTypes)
{
    const struct {
        int32_t spot;
        int32_t services;  // 1: a site with service items on the chart, 2: none
        int32_t event;
        int32_t dialog;
        bool warned;
    } cases[] = {
        {1, 1, EV_NONE, 1, false},     {4, 1, EV_ACTION, 103, false},  {5, 2, EV_ACTION, 102, false},
        {6, 1, EV_ACTION, 104, false}, {7, 1, EV_ACTION, 40, false},   {7, 2, EV_NONE, 1, true},
        {8, 1, EV_ACTION, 41, false},  {8, 2, EV_NONE, 1, true},       {9, 1, EV_ACTION, 42, false},
        {9, 2, EV_NONE, 1, true},      {12, 2, EV_ACTION, 93, false},  {13, 1, EV_NONE, 1, false},
        {15, 1, EV_NONE, 1, false},    {16, 1, EV_NONE, 1, false},     {16, 2, EV_NONE, 1, false},
        {3, 1, EV_NONE, 1, false},
    };
    for (const auto& c : cases) {
        const std::string where = "spot " + std::to_string(c.spot) + " services " + std::to_string(c.services);
        AlarmDescr = fe_InitialAlarmDescr;
        fe_InitializeKeyboardInfo(&db->keyInfo);
        db->status = FE_ST_PLAN;
        db->optEvent = {1, 0, -1, -1, 9, 9};
        db->currentWindowId = FE_WIN_PLAN_GENERIC;
        db->routeEditPhase = db->previousRouteEditPhase = 1;
        db->spotSearchKind = c.spot;
        db->portServicesStatus = db->tideCurrentStatus = 2;
        db->portItemsSummary = c.services;
        EXPECT_EQ(Key(kEnterCode), c.event) << where;
        EXPECT_EQ(last_, FE_KEY_CONSUMED) << where;
        EXPECT_EQ(db->optEvent.dialogId, c.dialog) << where;
        EXPECT_EQ(AlarmDescr.entries[kNoService - 1].state != FE_ALARM_IDLE, c.warned) << where;
        if (c.spot == 6) {
            EXPECT_EQ(db->optEvent.previousId, 1) << "the previous dialog kept";
        }
        Key(kEnterCode + kReleased);
    }
}

class MarineWarningKeys : public DisplayTest {
protected:
    void Show(int32_t warning)
    {
        AlarmDescr = fe_InitialAlarmDescr;
        ASSERT_EQ(fe_SetAlarmToShow(warning), KTX_SUCCESS);
        ASSERT_EQ(fe_AlarmManager(), KTX_SUCCESS);
        ASSERT_EQ(fe_GetShownModalWarning(), warning);
    }
};

TEST_F(MarineWarningKeys, TheLogAutoSaveAndContourWarningsAreNotAnswered)
{
    // The outdoor warnings (log name, delete log, log replaced, track
    // auto-save, rotation against dynamic contours) and a number without
    // an entry: the key is refused and the warning stays.
    for (const int32_t warning : {83, 85, 86, 88, 89, 91, 92, 93, 76}) {
        SCOPED_TRACE(warning);
        AlarmDescr = fe_InitialAlarmDescr;
        AlarmDescr.shown = warning;
        if (fe_GetShownModalWarning() != warning) {
            // 76 is a notice: shown as a modal one for the coding's sake.
            AlarmDescr.entries[warning - 1].kind = 3;
        }
        ASSERT_EQ(fe_GetShownModalWarning(), warning);
        pc_SetInt(db->settings, PC_TRACK_AUTOSAVE, 2);
        EXPECT_EQ(WarningKey(FE_KEY_ENTER), kNotAnswered);
        EXPECT_EQ(WarningKey(FE_KEY_OTHER), kNotAnswered);
        EXPECT_EQ(AlarmDescr.shown, warning);
        EXPECT_EQ(Setting(PC_TRACK_AUTOSAVE), 2);
    }
}

TEST_F(MarineWarningKeys, PlainWarningsAndTheAnchorAreAnswered)
{
    for (const int32_t warning : {50, 56, 59, 61, 62, 78, 79}) {
        SCOPED_TRACE(warning);
        ASSERT_NO_FATAL_FAILURE(Show(warning));
        EXPECT_EQ(WarningKey(FE_KEY_UP), FE_KEY_CONSUMED);
        EXPECT_FALSE(WarningShown());
    }
    // 35: with the anchor watch on, a key takes the ship's position as the
    // anchor's and closes the alarm.
    ASSERT_EQ(fe_SetAnchorActiveStatus(1), KTX_SUCCESS);
    db->ship.latitude = 43.5;
    db->ship.longitude = 7.25;
    db->anchorLatitude = db->anchorLongitude = 0.0;
    ASSERT_NO_FATAL_FAILURE(Show(FE_WARNING_ANCHOR));
    EXPECT_EQ(WarningKey(FE_KEY_ENTER), FE_KEY_CONSUMED);
    EXPECT_DOUBLE_EQ(db->anchorLatitude, 43.5);
    EXPECT_DOUBLE_EQ(db->anchorLongitude, 7.25);
    EXPECT_FALSE(WarningShown());
    ASSERT_EQ(fe_SetAnchorActiveStatus(0), KTX_SUCCESS);
}

TEST_F(MarineWarningKeys, TheDisplayConflictsAreAnsweredByTheMarineDisplaySetup)
{
    // 70, photos against rotation: the photos off, the rotation on.
    pc_SetInt(db->settings, PC_PHOTO_OVERLAY, PC_PHOTO_FULL);
    ASSERT_EQ(fe_OpenSetupDisplayMainWin(db), KTX_SUCCESS);
    ASSERT_EQ(fe_SetFocusSetupDisplayMainWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Show(70));
    EXPECT_EQ(WarningKey(FE_KEY_ENTER), FE_KEY_CONSUMED);
    EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_OFF);
    EXPECT_EQ(Choice(&SetupDisplayMainWD, fe_display::kSdRotationChoice), fe_display::kChoiceOn);
    ASSERT_EQ(fe_CloseSubWindowSetup(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_ON);
    // 72, rotation against photos: the rotation off, the photo step runs.
    db->optEvent.direction = fe_setup::kLeft;
    ASSERT_NO_FATAL_FAILURE(Show(72));
    EXPECT_EQ(WarningKey(FE_KEY_ENTER), FE_KEY_CONSUMED);
    EXPECT_EQ(Setting(PC_CHART_ROTATION), PCONST_OFF);
    EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_FULL);
    // 71, 73, 74: another key only closes the warning.
    for (const int32_t warning : {71, 73, 74}) {
        SCOPED_TRACE(warning);
        ASSERT_NO_FATAL_FAILURE(Show(warning));
        EXPECT_EQ(WarningKey(FE_KEY_OTHER), FE_KEY_CONSUMED);
        EXPECT_FALSE(WarningShown());
        EXPECT_EQ(Setting(PC_PHOTO_OVERLAY), PC_PHOTO_FULL);
    }
    ASSERT_EQ(fe_CloseSetupDisplayMainWin(db), KTX_SUCCESS);
}

class MarineAlarmTable : public FrontEndTest {};

TEST_F(MarineAlarmTable, WarningSixtyNineNamesTheMarina)
{
    const AlarmEntry& entry = fe_InitialAlarmDescr.entries[68];
    EXPECT_EQ(entry.number, 69);
    EXPECT_EQ(entry.lines, 2);
    EXPECT_EQ(entry.displayTicks, 500);
    ASSERT_EQ(cl_SetLanguage(0), KTX_SUCCESS);
    const auto text = [](int32_t code) {
        const uint8_t* counted = cl_GetLangString(code);
        return std::string(reinterpret_cast<const char*>(counted + 1), counted[0]);
    };
    EXPECT_EQ(text(entry.codes[0]), "Already in");
    EXPECT_EQ(text(entry.codes[1]), "this marina");
}

} // namespace
