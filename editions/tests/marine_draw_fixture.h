// What the marine draw task's tests share: a sandbox card with the station
// chart of marine_stations.h in slot 1, the task started on the test's own
// thread and driven pass by pass over the sandbox's DRAWCH and MERGE
// queues, so that what it holds between two passes can be looked at.
#pragma once

#include "chart/cfa.h"
#include "chart/drch_state.h"
#include "editions/tests/marine_neighbours.h"
#include "editions/tests/marine_stations.h"
#include "platform/cfapi.h"
#include "tools/chartwriter/chartwriter.h"
#include "tools/sandbox/sandbox_test.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class MarineDrawTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        cfa_Init();
        cha_CloseChartFile();
        marineNeighbours = MarineNeighbours{};
        ASSERT_TRUE(marine_test::CreateTaskObjects());
        for (MapContext* map : {&QX2MapContext, &PPMapContext, &PSGMapContext}) {
            ctk2r_InitMapContext(map, marine_test::kView, marine_test::kView);
        }
    }

    void TearDown() override
    {
        NumOfLoadedCharts = 0;
        cha_CloseChartFile();
        SandboxTest::TearDown();
    }

    // Writes the station chart onto the card, opens it into slot 1, views
    // it and starts the task.
    void Start(const chartwriter::BluePagesPlan& directory)
    {
        char path[CFA_PATH_CHARS];
        cfa_MakeFullPath("STATIONS", ".qx2", CFA_DIR_CHARTS, path);
        std::filesystem::create_directories(std::filesystem::path(Path(path)).parent_path());
        ASSERT_TRUE(chartwriter::WriteFile(Path(path), marine_test::StationChart(directory)));
        ChInfo[marine_test::kSlot] = po_open(path, O_RDONLY, 0);
        drch_cfFile[marine_test::kSlot] = po_open(path, O_RDONLY, 0);
        ASSERT_GE(ChInfo[marine_test::kSlot], 0);
        ASSERT_GE(drch_cfFile[marine_test::kSlot], 0);
        marine_test::ViewStationMap();
        ASSERT_EQ(drch_TaskStartUp(), KTX_SUCCESS);
        ASSERT_EQ(Obtain_Semaphore(KTX_SEM_DRC_INT, 0), KTX_SUCCESS);
    }

    static void Send(const DrwData& request) { ASSERT_EQ(Send_To_Queue(KTX_Q_DRAWCH, &request, 0), KTX_SUCCESS); }

    static bool Idle()
    {
        return drch_RequestCommand(&pDrwData) == DRCH_NOTHING && drch.phase == DRCH_PHASE_IDLE &&
               drch.refreshPending == 0 && FEQ_GetNumberOfMessages(KTX_Q_DRAWCH) == 0;
    }

    // One pass of the task's loop; never the blocking wait of an idle task.
    static void Pass()
    {
        ASSERT_FALSE(Idle()) << "the task would wait";
        drch_TaskLoopPass();
    }

    // Passes until the task is idle with nothing queued.
    static void RunUntilIdle()
    {
        for (int i = 0; i < 100 && !Idle(); ++i) {
            drch_TaskLoopPass();
        }
        ASSERT_TRUE(Idle());
    }

    // The replies on MERGE so far.
    static std::vector<MergeMsg> Replies()
    {
        std::vector<MergeMsg> replies;
        MergeMsg reply{};
        while (Receive_From_Queue(KTX_Q_MERGE, &reply, 0) == KTX_SUCCESS) {
            Obtain_Semaphore(KTX_SEM_FEQ_REC, 0);
            replies.push_back(reply);
        }
        return replies;
    }

    // The finished pictures (85) among the replies, by request number.
    static std::vector<uint32_t> Finished(const std::vector<MergeMsg>& replies)
    {
        std::vector<uint32_t> numbers;
        for (const MergeMsg& reply : replies) {
            if (reply.code == DRCH_MERGE_DONE) {
                numbers.push_back(drch_MergeNumber(&reply));
            }
        }
        return numbers;
    }

    // Draws the view with an 'A' to its end; the replies it sent.
    static std::vector<MergeMsg> DrawView(uint32_t number)
    {
        Send(marine_test::Request(DRCH_DRAW_ALL, number, 2.0));
        RunUntilIdle();
        return Replies();
    }

    // A refresh as the front end's cyclic check sends it: type, command,
    // number, range, date, time and time offset.
    static DrwData Refresh(uint32_t number, double range, PackedDate date = 150625, PackedTime time = 103000)
    {
        DrwData r{};
        drch_SetRequestField(&r, DrchField::Type, 1);
        drch_SetRequestCommand(&r, DRCH_REFRESH);
        drch_SetRequestNumber(&r, number);
        drch_SetRequestRange(&r, range);
        drch_SetRequestField(&r, DrchField::Date, date);
        drch_SetRequestField(&r, DrchField::Time, time);
        return r;
    }
};
