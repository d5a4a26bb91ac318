// The fixture of the overlay-icon tests: a chart window over a chart map
// viewed 512 x 512, the icons' bitmap slots, fake ports and stations.
#pragma once

#include "chart/plot/pl_marks.h"
#include "chart/plot/tests/plotting_fixture.h"
#include "chart/popup/chart_popups.h"
#include "chart/tests/cdt_neighbours.h"
#include "chart/tests/chart_neighbours.h"
#include "chart/tests/dam_neighbours.h"

#include "chart/cha.h"
#include "chart/dam_icons.h"
#include "chart/drch.h"
#include "ui/ui_neighbours.h"
#include "ui/wgl_screen.h"
#include "ui/win_dispatch.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using plotting::Area;
using plotting::Class;
using plotting::Square;

constexpr uint16_t kArrow = DAM_ARROW_COLOR;
constexpr int32_t kStationBytes = 216;
constexpr int32_t kLargeStationBytes = 480;

class OverlayIcons : public PlottingTest {
protected:
    void SetUp() override
    {
        PlottingTest::SetUp();
        ASSERT_EQ(window.Build(&ChRotWin), KTX_SUCCESS);
        ASSERT_EQ(plt_InitWL(&ChRotWin, 0, nullptr, 12, 1), KTX_SUCCESS);
        plotting::InstallColourTable();
        InstallIcons();
        overlayNeighbours = OverlayNeighbours{};
        // Past the track stage; the cursor and the ship in sight, so that
        // placing them shows in the calls.
        cdtNeighbours = CdtNeighbours{};
        cdtNeighbours.status = 22;
        cdtNeighbours.cursorShown = 1;
        cdtNeighbours.shipInside = 1;
        drawNeighbours = DrawNeighbours{};
        loadingNeighbours = LoadingNeighbours{};
        neighbours.depthUnit = 1;
        feTideInfoList = FeTideInfoList{};
        feCurrInfoList = FeCurrInfoList{};
        TC_FixStat = 4;
        bPortsFlag = 0;
        Ports_PopUpWinInitializeArray();

        OpenPlotMap(MapOf({{62, {Area(Class("LNDARE"), {Square(kOrigin + 300, kOrigin + 280, 180)})}}}));
        QX2MapContext = context_;
        db = fe_GetFrontendDB();
        db->status = FE_ST_PLAN;
        db->previousStatus = FE_ST_PLAN;
        const NvMeterPos centre = At(256, 256);
        db->cursor.x = db->ship.x = centre.x;
        db->cursor.y = db->ship.y = centre.y;
        db->chartRange = 0.5;
        db->gpsDate = 170626.0;   // 17 June 2026
        db->gnSearch = FeGNSearch{};
        db->gnSearch.mode = FE_GN_NO_RESULT;
        ports.slot = kSlot;
        float range = 0.0f;
        ASSERT_EQ(ctk2r_GetViewRange(&QX2MapContext, &range), KTX_SUCCESS);
        viewRange = range;
        window.Clear(plotting::kPaper);
    }

    void TearDown() override
    {
        ChRotWin = WD{};
        bPortsFlag = 0;
        PlottingTest::TearDown();
    }

    // The bitmap slots of the icons: search marks and services recoloured by
    // the drawing; the stations a small flag and a bar.
    void InstallIcons()
    {
        std::memset(station_, 0x77, sizeof station_);
        std::memset(largeStation_, 0x77, sizeof largeStation_);
        // Image 0 (tides) a flag, image 1 (currents) a bar, in both sizes;
        // drawn in XOR on white, black (15) and blue (11).
        auto flag = [](uint8_t* image, int rowBytes, int side, bool bar) {
            for (int row = side / 4; row < side - side / 4; ++row) {
                for (int byte = 1; byte < side / 2 - 1; ++byte) {
                    const bool pole = byte == 1;
                    const bool cloth = !bar && row >= side / 2 && byte < side / 3;
                    const bool stripe = bar && row >= side / 2 - 2 && row <= side / 2 + 1;
                    if (pole || cloth || stripe) {
                        image[row * rowBytes + byte] = pole ? 0xFF : 0xBB;
                    }
                }
            }
        };
        for (int image = 0; image < 2; ++image) {
            flag(station_ + image * kStationBytes, 12, 18, image == 1);
            flag(largeStation_ + image * kLargeStationBytes, 16, 30, image == 1);
        }
        struct Slot {
            int32_t slot;
            uint8_t* data;
            int32_t width, height, bytes, rowBytes;
        } slots[] = {{DAM_TABLE_SERVICE, Bitmap_24x24R, 24, 24, 288, 12},
                     {DAM_TABLE_MARK, Bitmap_21x21, 21, 21, 252, 12},
                     {DAM_TABLE_MARK_LARGE, Bitmap_34x34, 34, 34, 680, 20},
                     {DAM_TABLE_STATION, station_, 18, 18, kStationBytes, 12},
                     {DAM_TABLE_STATION_LARGE, largeStation_, 30, 30, kLargeStationBytes, 16}};
        for (const Slot& s : slots) {
            WinAddBitmap table{s.slot, s.data, s.width, s.height, s.bytes, s.rowBytes};
            ASSERT_EQ(WN_AddBitMapTable(&table), KTX_SUCCESS);
            ASSERT_EQ(gr_SetBmpColorDepth(s.slot, 4), KTX_SUCCESS);
        }
        std::memcpy(Bitmap_21x21, dam_MarkSource(5), DAM_MARK_BYTES);
    }

    // Metres of the view pixel (x, y).
    static NvMeterPos At(int32_t x, int32_t y) { return {MetresX(kOrigin + x), MetresY(kOrigin + y)}; }

    // A port at view pixel (x, y), its icon at (ix, iy), display level 31.
    void Port(int32_t code, int32_t x, int32_t y, int32_t ix, int32_t iy, uint16_t flags = 0x1F,
              std::string name = "")
    {
        FakePort port;
        port.code = code;
        port.flags = flags;
        port.position = At(x, y);
        port.icon = At(ix, iy);
        port.name = name.empty() ? "Port " + std::to_string(code) : name;
        drawNeighbours.ports.push_back(port);
    }

    KtxStatus DrawPorts(DaBitmap icon = {DAM_TABLE_MARK, 0, 1, 1})
    {
        return fe_SUB_DrawPorts(&ChRotWin, &icon, &ports, &list);
    }

    // Pixels of the colour in the box from (x1, y1) to (x2, y2), y up.
    int Count(uint16_t colour, int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int x = x1; x <= x2; ++x) {
            for (int y = y1; y <= y2; ++y) {
                n += window.At(x, y) == colour;
            }
        }
        return n;
    }
    int Ink(int x1, int y1, int x2, int y2) const
    {
        return (x2 - x1 + 1) * (y2 - y1 + 1) - Count(plotting::kPaper, x1, y1, x2, y2);
    }

    // The chart area's pixels, to compare two drawings.
    std::vector<uint16_t> Pixels() const
    {
        const uint16_t* p = reinterpret_cast<const uint16_t*>(window.areaPixels.data());
        return std::vector<uint16_t>(p, p + size_t(plotting::kArea) * plotting::kArea);
    }

    // The lowest display level shown at the view's range.
    int32_t LowestShownLevel() const
    {
        for (int32_t n = 1; n < 32; ++n) {
            if (viewRange < std::ldexp(1.0, n - 4) + 0.0005) {
                return n;
            }
        }
        return 31;
    }

    void Tide(int32_t code, int32_t trend, double height, int32_t x, int32_t y)
    {
        TcTideStation s{code, trend, height, height, height, x, y};
        std::memcpy(feTideInfoList.stations[feTideInfoList.count++], &s, sizeof s);
    }

    void Current(int32_t code, int32_t trend, double speed, int32_t x, int32_t y)
    {
        TcCurrentStation s{code, trend, 90.0, speed, x, y};
        std::memcpy(feCurrInfoList.stations[feCurrInfoList.count++], &s, sizeof s);
    }

    // What a station with a label looks like, drawn straight: the icon and
    // the sounding print at the offset, in XOR.
    std::vector<uint16_t> Expected(DaBitmap icon, int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t negative,
                                   uint32_t whole, int32_t decimal, int32_t size = 1)
    {
        window.Clear(plotting::kPaper);
        EXPECT_EQ(dam_BeginIcons(&ChRotWin, 24), KTX_SUCCESS);
        EXPECT_EQ(WN_CHDrawBitmap(&ChRotWin, x, y, &icon, &scrfull), KTX_SUCCESS);
        if (whole != kNoLabel) {
            WinColorInput colour{DAM_COLOR_SLOT, DAM_LABEL_COLOR};
            EXPECT_EQ(wfr_ProcessEvent(&ChRotWin, WEV_SetColor, &colour, nullptr, &scrfull), KTX_SUCCESS);
            EXPECT_EQ(PrintSpotSoundings(&ChRotWin, &scrfull, x + dx, y + dy, negative, whole, decimal, size),
                      KTX_SUCCESS);
        }
        EXPECT_EQ(dam_EndIcons(&ChRotWin), KTX_SUCCESS);
        std::vector<uint16_t> pixels = Pixels();
        window.Clear(plotting::kPaper);
        return pixels;
    }
    static constexpr uint32_t kNoLabel = 0xFFFFFFFFu;

    FrontEndDBase* db = nullptr;
    BPContext ports{};
    FePortIconList list{};
    double viewRange = 0.0;
    uint8_t station_[2 * kStationBytes]{};
    uint8_t largeStation_[2 * kLargeStationBytes]{};
};

} // namespace
