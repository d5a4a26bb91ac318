// What the chart-loading tests share: the toolkit with the operation-in-
// progress box (the loading shows it), the chart set closed before and after
// each test, the card semaphore, and card charts written with the chart
// writer into the card's chart directory.
#pragma once

#include "chart/cfa.h"
#include "chart/ch2_choose.h"
#include "chart/cha.h"
#include "chart/cha_load.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "chart/popup/tests/popup_fixture.h"
#include "platform/ktx_sync.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox.h"

#include <filesystem>
#include <set>
#include <string>

class LoadingTest : public PopupTest {
protected:
    void SetUp() override
    {
        PopupTest::SetUp();
        cfa_Init();
        cha_CloseChartFile();
        cha_ResetCacheCounts();
        neighbours = TestNeighbours{};
        for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
            cdt_initMapdir(family);
        }
        DedazLoaded = 1;
        CartInfoArray.count = 0;
        ASSERT_EQ(Create_KTX_Semaphore(KTX_SEM_CF_SEM, "CF_SEM", 1), KTX_SUCCESS);
        ASSERT_EQ(OperationInProgress_Init(), KTX_SUCCESS);
        char path[CFA_PATH_CHARS];
        cfa_GetPath(CFA_DIR_CHARTS, path);
        charts_ = Path(path);
        std::filesystem::create_directories(charts_);
    }

    void TearDown() override
    {
        cha_CloseChartFile();
        for (int family = 0; family < CHA_CONTEXT_FAMILIES; ++family) {
            cdt_initMapdir(family);
        }
        PopupTest::TearDown();
    }

    // A card chart with one map, dates, a datum and its title and code texts.
    static chartwriter::ChartPlan Chart(int index, const std::string& title = "Chart", const std::string& code = "C")
    {
        chartwriter::ChartPlan plan;
        const int32_t x = 100000 + 20000 * index;
        plan.maps.push_back(chartwriter::Map(x, 4000000, x + 16384, 4016384, 4, 4));
        plan.info.firstDate = "20090307";
        plan.info.secondDate = "20100415";
        plan.info.horizontalDatum = 2;
        plan.info.titleTextId = kTitleId;
        plan.info.codeTextId = kCodeId;
        plan.languages.push_back(chartwriter::Language(
            "EN", 0, {chartwriter::Block(kTitleId, kCodeId, {{kTitleId, chartwriter::Bytes(title)},
                                                            {kCodeId, chartwriter::Bytes(code)}})}));
        return plan;
    }

    void Write(const chartwriter::CardChartPlan& plan)
    {
        ASSERT_TRUE(chartwriter::WriteCardChart(charts_, plan)) << plan.name;
    }
    void WriteChart(const std::string& name, const chartwriter::ChartPlan& plan, bool companions = false)
    {
        Write({name, plan, companions, companions, companions, companions});
    }
    void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes)
    {
        ASSERT_TRUE(chartwriter::WriteFile(charts_ + "/" + file, bytes)) << file;
    }

    // The slots whose handles are open.
    static std::set<int32_t> OpenSlots()
    {
        std::set<int32_t> open;
        for (int32_t slot = 0; slot < CHA_SLOTS; ++slot) {
            if (ChInfo[slot] != CHA_CLOSED || drch_cfFile[slot] != CHA_CLOSED) {
                open.insert(slot);
            }
        }
        return open;
    }

    // The slots the maps of a family's directory come from.
    static std::set<int32_t> MapSlots(int family)
    {
        MapDirectory* directory = nullptr;
        fe_GetMapDirectory(&directory, family);
        std::set<int32_t> slots;
        for (int32_t i = 0; i < directory->count; ++i) {
            slots.insert(directory->maps[i].slot);
        }
        return slots;
    }

    // The loaded names, in list order.
    static std::vector<std::string> Listed()
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < CartInfoArray.count; ++i) {
            names.push_back(CartInfoArray.entries[i].name);
        }
        return names;
    }

    static constexpr uint16_t kTitleId = 20;
    static constexpr uint16_t kCodeId = 21;
    FrontEndDBase frontEnd_{};
    std::string charts_;
};
