// The object-information and details boxes' tests: the popup fixture with
// the boxes' fonts and titles, the plotting semaphore, and the store.
#pragma once

#include "chart/popup/tests/popup_fixture.h"

#include "chart/cha.h"
#include "chart/popup/obj_info.h"
#include "chart/xp/tests/xp_fixture.h"
#include "chart/xp/xp_info.h"
#include "chart/xp/xp_mlang.h"
#include "platform/ktx_sync.h"
#include "platform/ktx_task.h"
#include "ui/fonts.h"

#include <string>
#include <vector>

// Sets up everything the information and details boxes use, so that a test can fill the object
// store by hand and display it without a chart search. SetUp extends the popup fixture with fonts,
// titles and semaphores, and then initialises the boxes. A test normally calls Store and then
// Show, and reads the result back through Row or the global boxes. Much of the state is global, so
// SetUp and TearDown both reset the language and the current box.
class ObjInfoTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        fnt_INIT_Quillarex06x09(&fonts_[0]);
        fnt_INIT_Quillarex06x11_gr(&fonts_[1]);
        fnt_INIT_Quillarex07x13(&fonts_[2]);
        fnt_INIT_Quillarex07x13_gr(&fonts_[3]);
        // Paired by position with fonts_, so this order must match the four font calls above.
        const int32_t ids[] = {OBJINFO_SYMBOL_FONT, OBJINFO_LABEL_FONT, OBJINFO_TEXT_FONT, OBJINFO_EMPHASIS_FONT};
        for (int i = 0; i < 4; ++i) {
            WinAddFont font = {ids[i], &fonts_[i]};
            ASSERT_EQ(WN_AddFont(&font), KTX_SUCCESS);
        }
        // The titles of the boxes, strings 340 and 341.
        std::vector<std::string> texts(341, "-");
        // String n is at index n - 1. InstallStrings replaces the base fixture's whole table, so
        // the two operation-in-progress strings must be given again.
        texts[317] = "Operation in";
        texts[318] = "progress...";
        texts[339] = "OBJECT INFO";
        texts[340] = "OBJECT DETAILS";
        InstallStrings(texts);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_CF_SEM, "CF_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_PLTK_SEM, "PLTK_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
        ASSERT_EQ(AbbrvStingWin_Init(), KTX_SUCCESS);
        // Tests compare exact call counts, so the records start empty.
        infoNeighbours = InfoNeighbours{};
        neighbours = TestNeighbours{};
        xp_SetLanguage(XP_LANG_ENGLISH);
        WhichTBox = TBOX_NONE;
        xp_reset_objectinfo_list(&ObjectInfoListCtx);
        ASSERT_EQ(ObjInfo_Init(), KTX_SUCCESS);
        ASSERT_EQ(Details_Init(), KTX_SUCCESS);
        ctk2r_InitMapContext(&QX2MapContext, 240, 320);
    }

    void TearDown() override
    {
        xp_SetLanguage(XP_LANG_ENGLISH);
        WhichTBox = TBOX_NONE;
        PopupTest::TearDown();
    }

    // Puts entries into the store; legends of one point symbol each.
    void Store(const std::vector<xptest::Entry>& entries)
    {
        xp_reset_objectinfo_list(&ObjectInfoListCtx);
        for (size_t i = 0; i < entries.size(); ++i) {
            ObjectInfoListCtx.entries[i] = *entries[i].get();
            ObjectLegend& legend = ObjectInfoListCtx.legends[i];
            // Entry i and legend i describe the same object. The legend takes its class from the
            // entry's first code.
            legend.slots[0].classCode = static_cast<uint8_t>(entries[i].get()->codes[0]);
            legend.slots[0].kind = XP_KIND_POINT;
            legend.slots[0].icon = xp_LegendIcon(0, PL_NO_ICON);
        }
        ObjectInfoListCtx.count = static_cast<int32_t>(entries.size());
    }

    // Shows the box over the stored objects, as after a search.
    KtxStatus Show()
    {
        WhichTBox = TBOX_OBJECT_INFO;
        // Set by hand because no search runs here; a search could replace what Store put in.
        ObjectInfoTBox.state = DATBOX_HIDDEN;
        return ObjInfo_DisplayOnScreen(0, 0, OBJINFO_SIDE_MARGIN);
    }

    // Copies the row into a string, so that tests compare contents and not pointers.
    static std::string Row(int r) { return ObjectInfoTBox.text[r]; }

    // WN_AddFont receives pointers to these, so they are members and not locals of SetUp.
    GrFont fonts_[4]{};
};

