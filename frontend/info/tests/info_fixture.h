// Fixture of the information windows' tests: the route tests' sandbox (charts
// loaded, PLAN with a fix and the plan window open; the frames of the main
// menu, the confirmation, the range label and the over-zoom indicator built
// by the front end's fixture), none of these windows open, and the screen as
// a picture.
#pragma once

#include "frontend/features/tests/route_fixture.h"

#include "frontend/info/fe_gotoconfirm_internal.h"
#include "frontend/info/fe_infowin.h"
#include "frontend/info/fe_rangewin.h"

#include "frontend/core/fe_chartrot.h"
#include "frontend/core/fe_cursor.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/tests/chart_picture.h"
#include "frontend/tests/reference_compare.h"

#include "ui/cl_lang.h"
#include "ui/win_label.h"
#include "ui/win_updfield.h"
#include "ui/win_window.h"
#include "ui/wn_api.h"

#include <string>

class InfoTest : public RouteTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RouteTest::SetUp());
        // No window of these modules is open in a new sandbox.
        ASSERT_FALSE(ktx_IsFatal(fe_CloseRangeOvzEasyViewWin(db)));
        fe_gotoconfirm::CurrWin = 0;
        ASSERT_EQ(fe_OpenChartRotateWin(), KTX_SUCCESS);
    }

    static std::string ReferenceDir() { return std::string(K5_TEST_SOURCE_DIR) + "/../info/tests/reference"; }

    void UseLanguage(int32_t language)
    {
        cl_Reset();
        ASSERT_EQ(fe_CreateAllTables(language), KTX_SUCCESS);
        pc_SetInt(db->settings, PC_LANGUAGE, language);
        ASSERT_EQ(cl_SetLanguage(static_cast<uint8_t>(language)), KTX_SUCCESS);
    }

    // The screen with the chart composed under the given windows, compared
    // with its reference in the folder.
    void Picture(const std::string& name, std::initializer_list<WD*> windows,
                 const std::string& referenceDir = ReferenceDir())
    {
        fe_TestDrawPublicChart();
        ASSERT_EQ(fe_ClearChartRotateWin(&scrfull, 0xFFFE), KTX_SUCCESS);
        ChShuttle shuttle{0, 0, 240, 320, {0, 0}, 0};
        ASSERT_FALSE(ktx_IsFatal(WN_CHSetShuttle(&ChRotWin, &shuttle, &scrfull)));
        ASSERT_EQ(fe_RefreshChartLayoutWin(&scrfull), KTX_SUCCESS);
        for (WD* window : windows) {
            ASSERT_EQ(fe_RefreshWindow(window), KTX_SUCCESS);
        }
        fe_CompareWithReference(FrameBuffer(), referenceDir, "info-window-failures", name);
    }

    static const LabelControl& Label(WD* w, int32_t kind, int32_t index)
    {
        return static_cast<const LabelControl*>(w->widgetArrays[win_PositionOf(kind)][index].control)[0];
    }
    static const UpdFieldControl& Field(WD* w, int32_t index)
    {
        return *static_cast<const UpdFieldControl*>(w->widgetArrays[win_PositionOf(WK_UPD_FIELD)][index].control);
    }
    static std::string Text(WD* w, int32_t field) { return Field(w, field).text; }
    static int32_t TextCode(WD* w, int32_t label) { return Label(w, WK_TEXT_LABEL, label).code; }
    static int32_t LangCode(WD* w, int32_t label) { return Label(w, WK_LANG_LABEL, label).code; }

    static bool Shown(const WD& frame)
    {
        return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
    }
};
