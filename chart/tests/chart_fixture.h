// What the chart tests share: a sandbox with a card, the chart set closed
// before and after each test, chart files written with the chart writer and
// opened into slots, and the record of the calls up (chart_neighbours.h).
#pragma once

#include "chart/cfa.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "chart/tests/chart_neighbours.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox_test.h"

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <vector>

class ChartTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        cfa_Init();
        cha_CloseChartFile();
        cha_ResetCacheCounts();
        neighbours = TestNeighbours{};
    }

    void TearDown() override
    {
        cha_CloseChartFile();
        SandboxTest::TearDown();
    }

    // Writes bytes at a system path ("/mnt/UPDATE/..."), making its folders.
    void WriteBytes(const std::string& absolute, const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(Path(absolute)).parent_path());
        ASSERT_TRUE(chartwriter::WriteFile(Path(absolute), bytes));
    }

    // The system path of a card chart.
    static std::string ChartPath(const std::string& name)
    {
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath(name.c_str(), ".qx2", CFA_DIR_CHARTS, path);
        return path;
    }

    // Opens a file into both handles of a slot.
    void OpenSlot(ChartSlot slot, const std::string& absolute)
    {
        ChInfo[slot] = po_open(absolute.c_str(), O_RDONLY, 0);
        drch_cfFile[slot] = po_open(absolute.c_str(), O_RDONLY, 0);
        ASSERT_GE(ChInfo[slot], 0) << absolute;
        ASSERT_GE(drch_cfFile[slot], 0) << absolute;
    }

    // Writes a card chart from its description and opens it into the slot.
    void OpenChart(ChartSlot slot, const chartwriter::ChartPlan& plan, const std::string& name = "CHART")
    {
        OpenBytes(slot, chartwriter::BuildChart(plan), name);
    }

    void OpenBytes(ChartSlot slot, const std::vector<uint8_t>& bytes, const std::string& name = "CHART")
    {
        const std::string path = ChartPath(name + std::to_string(slot));
        WriteBytes(path, bytes);
        OpenSlot(slot, path);
    }
};
