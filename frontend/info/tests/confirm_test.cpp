// The goto and delete confirmation: the dialog ids it swaps, its moves, the
// openers' choices and its pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_gotoconfirm.h"

#include "frontend/core/fe_status.h"
#include "platform/ktx_task.h"
#include "platform/sys_flash.h"

namespace {

class Confirm : public InfoTest {
protected:
    // A recall of a saved group reaches the backup, which locks its
    // semaphore, as the start-up makes it.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(sys_FlashInit(), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_BKP_SEM, "BKP_SEM", 1), KTX_SUCCESS);
    }
    void Open(int32_t opener, int32_t listDialog)
    {
        db->status = FE_ST_DIALOG;
        db->previousStatus = FE_ST_PLAN;
        db->optEvent.dialogId = listDialog;
        db->optEvent.previousId = 0;
        ASSERT_EQ(fe_OpenGotoConfirmWin(db, opener), KTX_SUCCESS);
    }
    void Move(int32_t direction)
    {
        db->optEvent.direction = direction;
        ASSERT_EQ(fe_GotoProcessMoveOptEvent(db, &db->optEvent), KTX_SUCCESS);
    }
};

TEST_F(Confirm, TheListsDialogComesBackOnLeave)
{
    ASSERT_NO_FATAL_FAILURE(Open(FE_CONFIRM_MARKERS, 78));
    EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_GOTO_CONFIRM);
    EXPECT_EQ(db->optEvent.previousId, 78);
    EXPECT_TRUE(Shown(GotoDelConfWD));
    EXPECT_EQ(fe_GetGotoConfirmOpener(), FE_CONFIRM_MARKERS);
    EXPECT_EQ(fe_GetGotoConfirmChoice(), 0);
    // The leave key through the menu dispatch.
    ASSERT_EQ(fe_GotoProcessLeaveEvent(db, &db->optEvent, 0), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, 78) << "the list has the keys again";
    EXPECT_EQ(db->optEvent.previousId, FE_DIALOG_GOTO_CONFIRM);
    EXPECT_FALSE(Shown(GotoDelConfWD));
    EXPECT_EQ(fe_GetGotoConfirmOpener(), 0);
    EXPECT_EQ(db->status, FE_ST_DIALOG) << "not a first-level window: the menu stays";
    // Closing again does nothing.
    ASSERT_EQ(fe_CloseGotoConfirmWin(db), KTX_SUCCESS);
    EXPECT_EQ(db->optEvent.dialogId, 78);
    EXPECT_EQ(db->optEvent.previousId, FE_DIALOG_GOTO_CONFIRM);
}

TEST_F(Confirm, MovesWrapOverTheTwoChoices)
{
    ASSERT_NO_FATAL_FAILURE(Open(FE_CONFIRM_ROUTES, 72));
    const struct {
        int32_t direction;
        int32_t choice;
    } moves[] = {{2, 1}, {2, 0}, {4, 1}, {4, 0}, {1, 1}, {1, 0}, {3, 1}, {3, 0}, {5, 0}};
    for (const auto& m : moves) {
        ASSERT_NO_FATAL_FAILURE(Move(m.direction));
        EXPECT_EQ(fe_GetGotoConfirmChoice(), m.choice) << m.direction;
    }
}

TEST_F(Confirm, EachOpenersChoices)
{
    // The saved-file lists (3-6) keep the window while they ask: their
    // close-all closes it. A recall with nothing in memory to replace runs
    // at once, closes everything and leaves to the chart, as does the
    // delete of a leg's waypoint; the goto of one needs a route.
    const struct {
        int32_t opener;
        int32_t list;
        int32_t choice;
        bool open;
        bool toChart;
    } cases[] = {
        {FE_CONFIRM_ROUTE_LEGS, 71, 0, false, false},   {FE_CONFIRM_ROUTE_LEGS, 71, 1, false, true},
        {FE_CONFIRM_MARKER_GROUPS, 79, 0, false, true}, {FE_CONFIRM_MARKER_GROUPS, 79, 1, true, false},
        {FE_CONFIRM_ROUTES, 72, 0, false, true},        {FE_CONFIRM_ROUTES, 72, 1, true, false},
        {FE_CONFIRM_TRACKS, 83, 0, false, true},        {FE_CONFIRM_TRACKS, 83, 1, true, false},
        {FE_CONFIRM_LOGS, 111, 0, false, true},         {FE_CONFIRM_LOGS, 111, 1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opener << " choice " << c.choice);
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.list));
        if (c.choice == 1) {
            ASSERT_NO_FATAL_FAILURE(Move(2));
        }
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_EQ(Shown(GotoDelConfWD), c.open);
        EXPECT_EQ(fe_GetGotoConfirmOpener(), c.open ? c.opener : 0);
        if (c.toChart) {
            EXPECT_EQ(db->status, FE_ST_PLAN);
        } else {
            EXPECT_EQ(db->optEvent.dialogId, c.open ? FE_DIALOG_GOTO_CONFIRM : c.list);
        }
        ASSERT_EQ(fe_CloseGotoConfirmWin(db), KTX_SUCCESS);
    }
}

TEST_F(Confirm, GotoFromTheCurrentMarkersEndsInPlan)
{
    // From NAV through the menu: the menu, the list and this window close
    // and the front end returns to PLAN for the goto; delete returns to the
    // status the menu came from.
    const struct {
        int32_t choice;
        int32_t status;
    } cases[] = {{0, FE_ST_PLAN}, {1, FE_ST_NAV}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
        ASSERT_EQ(db->status, FE_ST_NAV);
        ASSERT_NO_FATAL_FAILURE(Press(kGotoKey));
        ASSERT_EQ(db->status, FE_ST_DIALOG);
        db->optEvent.dialogId = 78;
        ASSERT_EQ(fe_OpenGotoConfirmWin(db, FE_CONFIRM_MARKERS), KTX_SUCCESS);
        if (c.choice == 1) {
            ASSERT_NO_FATAL_FAILURE(Move(2));
        }
        ASSERT_EQ(fe_GotoProcessSelectEvent(db, &db->optEvent), KTX_SUCCESS);
        EXPECT_FALSE(Shown(GotoDelConfWD));
        EXPECT_FALSE(Shown(MainMenuWD));
        EXPECT_EQ(db->status, c.status) << c.choice;
        EXPECT_EQ(db->optEvent.dialogId, FE_DIALOG_NONE);
        EXPECT_EQ(fe_GetGotoConfirmOpener(), 0);
        if (db->status == FE_ST_PLAN) {
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(Press(kPageKey));
    }
}

TEST_F(Confirm, PicturesOfTwoOpeners)
{
    ASSERT_NO_FATAL_FAILURE(Open(FE_CONFIRM_MARKERS, 78));
    ASSERT_NO_FATAL_FAILURE(Picture("confirm_markers", {&ManShipCurWD, &GotoDelConfWD}));
    ASSERT_EQ(fe_CloseGotoConfirmWin(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Open(FE_CONFIRM_TRACKS, 83));
    ASSERT_NO_FATAL_FAILURE(Move(2));
    ASSERT_NO_FATAL_FAILURE(Picture("confirm_tracks_delete", {&ManShipCurWD, &GotoDelConfWD}));
}

} // namespace
