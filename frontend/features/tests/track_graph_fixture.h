// Fixture of the track-graph tests: a track climbing north from the card
// chart's corner with the altitudes given, the graph opened and redrawn in
// a distance unit, and the profile's rows in a screen column.
#pragma once

#include "frontend/features/tests/track_fixture.h"

#include "frontend/core/fe_windows.h"

#include <cmath>
#include <vector>

class TrackGraph : public TrackTest {
protected:
    void TearDown() override
    {
        fe_CloseTrackGraphWin(db);
        TrackTest::TearDown();
    }
    // A track north along the meridian from the card chart's corner, its
    // points `step` nautical miles apart, with the altitudes (none for a
    // negative one).
    void Climb(const std::vector<double>& altitudes, double step = 1.0)
    {
        NvGeoPos start{};
        const NvMeterPos corner = At(20, 20);
        ASSERT_EQ(nv_MeterToDegr(&corner, &start), KTX_SUCCESS);
        for (size_t i = 0; i < altitudes.size(); ++i) {
            const NvGeoPos geo{start.lat + step * static_cast<double>(i) / 60.0, start.lon};
            NvMeterPos at{};
            ASSERT_EQ(nv_DegrToMeter(&geo, &at), KTX_SUCCESS);
            const KtxStatus stored =
                i == 0 ? rtm_TRAK_StartTracking(TrackPage(), at.x, at.y, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                nullptr, nullptr, nullptr)
                       : rtm_TRAK_AppendPoint(TrackPage(), at.x, at.y, nullptr, nullptr, nullptr, nullptr, nullptr);
            ASSERT_EQ(stored, KTX_SUCCESS);
            SetWord(static_cast<int32_t>(i), altitudes[i] < 0 ? RTM_NO_HEIGHT : static_cast<uint32_t>(altitudes[i]));
        }
    }
    void Redraw(int32_t unit = 2)
    {
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, unit);
        ASSERT_EQ(fe_OpenTrackGraphWin(db), KTX_SUCCESS);
        ASSERT_EQ(fe_UpdateTrackGraphWin(db, 1), KTX_SUCCESS);
    }
    // The screen rows (from the bottom) of the profile's colour in a column
    // of the graph area.
    std::vector<int32_t> ProfileRows(int32_t x)
    {
        const Rgb565Image screen = FrameBuffer();
        std::vector<int32_t> rows;
        for (int32_t y = 0; y < 320; ++y) {
            if (screen.pixels[static_cast<size_t>((319 - y) * 240 + x)] == 0xC018) {
                rows.push_back(y);
            }
        }
        return rows;
    }
    // The screen column of a graph x.
    static int32_t Column(int32_t x)
    {
        WinPosition area{};
        EXPECT_EQ(WN_DAGetPos(&TrackGraphWD, 0, &area), KTX_SUCCESS);
        return area.x + x;
    }
    const FeTrackGraphScale& g = TrackElevGraphInfo;
};
