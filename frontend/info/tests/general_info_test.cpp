// The general information page over charts whose port-services
// directories hold harmonic tide stations written by the chart writer: the
// station search across charts, the weighed curve, its axis and now line,
// sun and moon, the date and time texts, the set-date request, damaged
// stations and directories, and the pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/wm_generalinfo_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_init.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_status.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/tides/tca.h"

#include "chart/cha.h"
#include "chart/cha_read.h"
#include "marine/bp.h"
#include "marine/tc_predict.h"
#include "marine/tc_sun_moon.h"
#include "platform/nv.h"
#include "tools/chartwriter/bluepages.h"
#include "tools/chartwriter/station_fixtures.h"
#include "ui/win_textarea.h"
#include "ui/win_textfield.h"

#include <fcntl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using chartwriter::TideSiteFixture;
using namespace wm_ginfo;

// Fixture for the page's tests. A test writes chart files with Stations or Charts, opens the page
// with Open, changes the receiver values or settings in db, calls Update, and then checks both the
// page's own globals (ClosestTide, TideSlots, GInfoGphImage, GraphPresent) and the screen.
// Expected heights and distances come from the prediction and navigation calls directly, not from
// the page's results.
class GeneralInfoTest : public InfoTest {
protected:
    // Packed decimal ddmmyy: 150625 is 15 June 2025. A leading zero of the day is lost, so 1
    // January 2001 is 10101.
    static constexpr double kDate = 150625.0;
    // Packed decimal hhmmss: 103000 is 10:30:00. With this time the tide series starts at 04:30,
    // which is also the default start in Heights.
    static constexpr double kTime = 103000.0;

    // The base set-up runs first because the settings and receiver values below are written
    // through db. The tests share one process, so whatever the page remembers in globals is put
    // back to its starting state here.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(tca_InitGraph(), KTX_SUCCESS);
        ASSERT_EQ(tca_InitAllObjects(), KTX_SUCCESS);
        ASSERT_EQ(WN_WinInit(&GInfoWD, &GInfoInfo), KTX_SUCCESS);
        pc_SetInt(db->settings, PC_TIME_REFERENCE, PCONST_OFF);
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 0.0);
        pc_SetInt(db->settings, PC_DEPTH_UNIT, 1);
        pc_SetInt(db->settings, PC_CALIBRATION, PCONST_OFF);
        db->gpsDate = kDate;
        db->gpsTime = kTime;
        db->gpsDateValid = db->gpsTimeValid = 1;
        // A negative variation is west: -2.5 appears on the page as "2.5W".
        db->magVariation = {-2.5, 1};
        const NvGeoPos brest{48.38, -4.49};
        ASSERT_EQ(nv_DegrToMeter(&brest, &ship_), KTX_SUCCESS);
        ASSERT_NO_FATAL_FAILURE(PlaceShip(ship_));
        // As the marine program's directory binding stores it.
        db->gotoPortLists[kTideStationList].count = 1;
        // These globals outlive a closed page. A start date or time left by an earlier test could
        // hold back a search, and a stale GraphPresent would change when the warning about missing
        // tide is raised.
        feDateValue = feTimeValue = 0.0;
        StartDate = StartTime = 0.0;
        GraphPresent = 0;
        for (ClosestTideEntry& entry : ClosestTide) {
            entry = ClosestTideEntry{};
        }
        AlarmDescr = fe_InitialAlarmDescr;
    }

    void TearDown() override
    {
        // The qualified name is needed: inside this class a plain Shown would find the member
        // function InfoTest::Shown instead of the page's flag. Tests that close the page
        // themselves skip this branch, and a non-fatal status from the close is accepted.
        if (wm_ginfo::Shown) {
            EXPECT_FALSE(ktx_IsFatal(wm_CloseGeneralInfo(db)));
        }
        InfoTest::TearDown();
    }

    // Keeps the two forms of the ship's position in step: Mercator metres in db->ship and degrees
    // in latitude and longitude. Both valid flags are set, which the page takes as a new position.
    // ship_ itself is not changed, so Site and Distance go on measuring from the position chosen
    // in SetUp.
    void PlaceShip(NvMeterPos at)
    {
        NvGeoPos geo{};
        ASSERT_EQ(nv_MeterToDegr(&at, &geo), KTX_SUCCESS);
        db->ship.x = at.x;
        db->ship.y = at.y;
        db->latitude = geo.lat;
        db->longitude = geo.lon;
        db->latitudeValid = db->longitudeValid = 1;
    }

    // A station dx, dy Mercator metres from the ship.
    TideSiteFixture Site(const char* name, int32_t dx, int32_t dy, float scale = 1.0f)
    {
        TideSiteFixture site;
        site.name = name;
        site.x = ship_.x + dx;
        site.y = ship_.y + dy;
        site.scale = scale;
        return site;
    }

    // Loaded charts 1, 2, ... over the card chart's map, each with a
    // directory of these tide stations.
    void Charts(const std::vector<chartwriter::BluePagesPlan>& plans)
    {
        // Slots count from 1, so the first plan becomes chart 1 and the number passed to Heights
        // is the plan's place in the list plus one. Slot 0 is left alone.
        int32_t slot = 0;
        for (chartwriter::BluePagesPlan plan : plans) {
            ++slot;
            plan.storage = chartwriter::BpStorage::kChart;
            chartwriter::ChartPlan card;
            card.maps = {chartwriter::Map(0, kCardChartY0, kCardChartSide, kCardChartY0 + kCardChartSide, 4096, 4096)};
            // A test may call this again while the page is open, as the warning test does. Both
            // handles of the slot are closed before its file is rewritten, otherwise the old
            // handles would leak. A negative handle means nothing is open.
            for (int32_t* handle : {&ChInfo[slot], &drch_cfFile[slot]}) {
                if (*handle >= 0) {
                    po_close(*handle);
                }
            }
            // The host file is written through Path(), while po_open is given the unmapped name.
            // Both must come from the same string or the program would open a different file.
            const std::string absolute = "/mnt/UPDATE/view" + std::to_string(slot) + ".qx2";
            ASSERT_TRUE(chartwriter::WriteFile(Path(absolute), chartwriter::BuildBluePagesFile(plan, card, nullptr)));
            ChInfo[slot] = po_open(absolute.c_str(), O_RDONLY, 0);
            drch_cfFile[slot] = po_open(absolute.c_str(), O_RDONLY, 0);
            ASSERT_GE(ChInfo[slot], 0);
            // The slot may have held another file earlier in the same test, so the reset goes
            // before the map directory is loaded from the new one.
            ResetChartIDBuff(slot);
            ASSERT_EQ(cdt_loadMapDir(slot), KTX_SUCCESS);
        }
        // Set last, after every slot up to it has loaded. Calling again with fewer plans lowers
        // the count but leaves the handles of the higher slots as they were.
        NumOfLoadedCharts = slot;
    }
    // The outer list is the charts, the inner one a chart's stations. Port codes follow the inner
    // order from 1, so in {{west, east}} west is port 1 and east is port 2 of chart 1.
    void Stations(const std::vector<std::vector<TideSiteFixture>>& charts)
    {
        std::vector<chartwriter::BluePagesPlan> plans;
        for (const auto& sites : charts) {
            plans.push_back(chartwriter::TideStationsPlan(sites));
        }
        ASSERT_NO_FATAL_FAILURE(Charts(plans));
    }

    // The 48 half-hourly heights of a port of a chart from 04:30 (the series
    // of a search at 10:30), through the chart's own directory.
    std::vector<double> Heights(int32_t chart, int32_t port, PackedDate date = 150625, PackedTime time = 43000)
    {
        // fe_initDrawBPContext rebinds the contexts in db, which belong to the page and the tide
        // windows. They are saved here and put back as soon as the chart's context has been copied
        // to ctx, so working out an expected value does not disturb the binding under test.
        const BPContext ports = db->portServicesContext, tides = db->tideCurrentContext;
        const int32_t status = db->tideCurrentStatus;
        EXPECT_EQ(fe_initDrawBPContext(db, chart), KTX_SUCCESS);
        BPContext ctx = db->portServicesContext;
        db->portServicesContext = ports;
        db->tideCurrentContext = tides;
        db->tideCurrentStatus = status;
        bp_SetFilterQualifier(&ctx, 5);
        TCSample samples[kHeights];
        EXPECT_EQ(tc_GetTidesByPortCode(&ctx, port, date, time, 24, 10, samples), KTX_SUCCESS);
        std::vector<double> heights;
        for (const TCSample& s : samples) {
            heights.push_back(s.height);
        }
        return heights;
    }

    // Range from ship_ by the same navigation call and in the same unit as the page's slot
    // distances. In the weights the unit cancels, since they are ratios of two ranges.
    double Distance(const TideSiteFixture& site) const
    {
        const NvMeterPos to{site.x, site.y};
        NvRngBrg rb{};
        EXPECT_EQ(nv_CalcRngBrg(&ship_, &to, 0.0, &rb), KTX_SUCCESS);
        return rb.range;
    }

    // A failed ASSERT inside a helper returns from the helper alone. Callers therefore wrap Open
    // and Update in ASSERT_NO_FATAL_FAILURE, without which the test would run on with a page that
    // did not open.
    void Open() { ASSERT_EQ(wm_OpenGeneralInfo(db), KTX_SUCCESS); }
    void Update() { ASSERT_EQ(wm_UpdateGeneralInfo(db, 0), KTX_SUCCESS); }

    // The curve's 48 heights at every eighth point, and the points between.
    static void ExpectCurve(const std::vector<double>& heights)
    {
        // Checked before the loop, which indexes heights up to 47 and would read past the end of a
        // shorter vector.
        ASSERT_EQ(heights.size(), static_cast<size_t>(kHeights));
        const double* v = GInfoGphImage.values;
        for (int32_t i = 0; i < kHeights; ++i) {
            EXPECT_NEAR(v[8 * i], heights[i], 1e-9) << i;
            // Points between two heights lie on a straight line: from 2.0 to 2.8 the fourth of
            // them (k = 4) is 2.4. The last height has no successor, so it stands in for one and
            // points 376 to 383 stay level.
            const double next = i + 1 < kHeights ? heights[i + 1] : heights[i];
            for (int32_t k = 1; k < 8; ++k) {
                EXPECT_NEAR(v[8 * i + k], heights[i] + k * (next - heights[i]) / 8, 1e-9) << i << " " << k;
            }
        }
        // 48 heights at eight points each fill 0 to 383. Point 384 closes the curve with the last
        // height again, making 385 values in all.
        EXPECT_EQ(v[384], heights[47]);
    }

    // Warnings are numbered from 1 and the table from 0, so warning 38 is entry 37. Since the
    // state stays pending, tests restore the initial table before asking whether a warning was
    // raised anew.
    static bool Raised(int warning) { return AlarmDescr.entries[warning - 1].state == FE_ALARM_PENDING; }
    static bool Bad(int32_t field) { return Field(&GInfoWD, field).badValue == 1; }
    static std::string FieldText(int32_t field) { return Text(&GInfoWD, field); }
    static int32_t LabelCode(int32_t label) { return LangCode(&GInfoWD, label); }

    // The screen's pixels of a box given as the page gives it (y from the
    // bottom edge).
    std::vector<uint16_t> Region(int32_t x0, int32_t y0, int32_t width, int32_t height) const
    {
        const Rgb565Image screen = FrameBuffer();
        std::vector<uint16_t> pixels;
        // Turns the page's upward y into rows counted from the top of the 320-row screen. For the
        // moon area, y0 = 14 and height 32 give rows 274 to 305. The pixels are stored row by row,
        // 240 to a row.
        for (int32_t row = 320 - y0 - height; row < 320 - y0; ++row) {
            for (int32_t x = x0; x < x0 + width; ++x) {
                pixels.push_back(screen.pixels[static_cast<size_t>(row * 240 + x)]);
            }
        }
        return pixels;
    }
    std::vector<uint16_t> MoonArea() const { return Region(200, 14, 32, 32); }
    // Pixels of the latitude's calibration mark that are not the page's grey.
    size_t LatitudeMarkInk() const
    {
        size_t ink = 0;
        for (uint16_t pixel : Region(210, 296, 10, 14)) {
            ink += pixel != 0xBDF7 ? 1 : 0;
        }
        return ink;
    }
    // The moon area showing picture p of bitmap table 9.
    std::vector<uint16_t> MoonAreaWith(uint8_t picture)
    {
        // Draws the expected picture into the real moon area and reads it back, so it overwrites
        // what the page had drawn there. White is made transparent for the drawing and switched
        // back afterwards, leaving the area's setting off for later drawing.
        DaBitmap bitmap{kSkyTable, picture, 1, 1};
        WinTransparency on{1, 0xFFFF}, off{0, 0xFFFF};
        EXPECT_EQ(WN_DAClearAll(&GInfoWD, kMoonArea, &scrfull), KTX_SUCCESS);
        EXPECT_EQ(WN_DASetTransparency(&GInfoWD, kMoonArea, &on), KTX_SUCCESS);
        EXPECT_EQ(WN_DADrawBitmap(&GInfoWD, kMoonArea, 0, 0, &bitmap, &scrfull), KTX_SUCCESS);
        EXPECT_EQ(WN_DASetTransparency(&GInfoWD, kMoonArea, &off), KTX_SUCCESS);
        EXPECT_EQ(fe_RefreshWindow(&GInfoWD), KTX_SUCCESS);
        return MoonArea();
    }

    // Refreshes the window first so that pending drawing reaches the frame buffer, then compares
    // the whole screen with the stored reference image of this name.
    void Picture(const std::string& name)
    {
        ASSERT_EQ(fe_RefreshWindow(&GInfoWD), KTX_SUCCESS);
        fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "info-window-failures", name);
    }

    // Set once in SetUp. Site places stations relative to it and Distance measures from it, so it
    // must agree with the position given to PlaceShip.
    NvMeterPos ship_{};
};

// With a single station there is nothing to blend: its weight is 1 and the curve is its own
// prediction. Sun and moon need both records filled, so here those fields stay bad although the
// curve is shown.
TEST_F(GeneralInfoTest, OneStationInRangeGivesItsPrediction)
{
    const TideSiteFixture alpha = Site("ALPHA", 12000, 9000);
    ASSERT_NO_FATAL_FAILURE(Stations({{alpha}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(db->currentWindowId, FE_WIN_GENERAL_INFO);
    EXPECT_TRUE(InfoTest::Shown(GInfoWD));
    EXPECT_FALSE(Raised(kWarningNoTide));
    EXPECT_EQ(ClosestTide[0].state, kUsed);
    EXPECT_EQ(ClosestTide[0].portCode, 1);
    EXPECT_EQ(ClosestTide[0].x, alpha.x);
    EXPECT_EQ(ClosestTide[0].weight, 1.0);
    EXPECT_EQ(ClosestTide[1].state, kNone);
    EXPECT_EQ(std::string(TideSlots[0].name), "ALPHA");
    EXPECT_NEAR(TideSlots[0].distance, Distance(alpha), 1e-9);
    ASSERT_NO_FATAL_FAILURE(ExpectCurve(Heights(1, 1)));
    EXPECT_EQ(GInfoGphImage.pointCount, TCA_GENERAL_POINTS);
    EXPECT_EQ(GInfoGphImage.unit, TCA_UNIT_METRES);
    EXPECT_EQ(GInfoGphImage.hourSpan, 24);
    EXPECT_EQ(GInfoGphImage.cursorShown, 1);
    // The now line at 10:30, six hours after the series start at 04:30.
    EXPECT_EQ(GInfoGphImage.cursorIndex, 24);
    EXPECT_EQ(GraphPresent, 1);
    EXPECT_EQ(LabelCode(kNowLabel), kTextNow);
    EXPECT_EQ(LabelCode(kTimeReferenceLabel), kTextGmt);
    // The page remembers the time of its search, against which a later update measures the half
    // hour.
    EXPECT_EQ(StartTime, kTime);
    // One station: sun and moon stay bad, the moon area shows the full moon.
    for (int32_t field : {kMoonriseField, kMoonsetField, kSunriseField, kSunsetField}) {
        EXPECT_TRUE(Bad(field)) << field;
    }
    EXPECT_EQ(FieldText(kVariationField), "2.5W");
    EXPECT_EQ(FieldText(kLatitudeField).substr(0, 2), "48");
    // The latitude's flag is used up, the longitude's stays set: the next
    // update searches again.
    EXPECT_EQ(db->latitudeValid, 0);
    EXPECT_EQ(db->longitudeValid, 1);
    ASSERT_NO_FATAL_FAILURE(Picture("general_info_one_station_gmt"));
    // Copied before MoonAreaWith draws over the same area.
    const std::vector<uint16_t> shown = MoonArea();
    EXPECT_EQ(shown, MoonAreaWith(kNoMoonPicture));
}

// Weights go crosswise: each station gets the other's distance divided by the sum, so the nearer
// one counts more. With stations 6000 and 30000 metres away the nearer gets about 30000 / 36000 =
// 0.83 and the farther 0.17. The curve is the weighted sum of the two series, height by height.
TEST_F(GeneralInfoTest, TwoStationsWeighByTheirDistances)
{
    struct Case {
        const char* what;
        int32_t dx0, dx1;
    };
    for (const Case& c : {Case{"equal distances", -20000, 20000}, Case{"both at the ship", 0, 0},
                          Case{"one nearer", 6000, -30000}}) {
        SCOPED_TRACE(c.what);
        const TideSiteFixture west = Site("WEST", c.dx0, 0, 1.0f), east = Site("EAST", c.dx1, 0, 2.0f);
        ASSERT_NO_FATAL_FAILURE(Stations({{west, east}}));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_EQ(ClosestTide[0].state, kUsed);
        ASSERT_EQ(ClosestTide[1].state, kUsed);
        // The records hold the stations of their slots.
        const int32_t first = std::string(TideSlots[0].name) == "WEST" ? 1 : 2;
        const double d0 = Distance(first == 1 ? west : east), d1 = Distance(first == 1 ? east : west);
        // With both stations at the ship the sum of distances is zero and the quotient undefined;
        // the expected weight is then one half each.
        const double w0 = d0 + d1 > 0.0 ? d1 / (d0 + d1) : 0.5;
        EXPECT_NEAR(ClosestTide[0].weight, w0, 1e-12);
        EXPECT_NEAR(ClosestTide[1].weight, 1.0 - w0, 1e-12);
        // Holds for the case at -20000 and 20000 and also for the one with both offsets zero; both
        // must give exactly equal shares.
        if (c.dx0 == -c.dx1) {
            EXPECT_DOUBLE_EQ(w0, 0.5);
        }
        const std::vector<double> h0 = Heights(1, first), h1 = Heights(1, 3 - first);
        std::vector<double> mixed;
        for (int32_t i = 0; i < kHeights; ++i) {
            EXPECT_EQ(ClosestTide[0].heights[i], h0[static_cast<size_t>(i)]);
            mixed.push_back(w0 * h0[static_cast<size_t>(i)] + (1.0 - w0) * h1[static_cast<size_t>(i)]);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectCurve(mixed));
        // Two stations: sun and moon at the ship.
        for (int32_t field : {kMoonriseField, kMoonsetField, kSunriseField, kSunsetField}) {
            EXPECT_FALSE(Bad(field)) << field;
        }
        // Closed within the loop so that the next case begins with a fresh opening and its own
        // charts.
        ASSERT_EQ(wm_CloseGeneralInfo(db), KTX_SUCCESS);
    }
}

// Chart 1 fills both slots, at 9000 and 40000 metres. The station of chart 2 at 4000 metres then
// replaces FAR in slot 1, while NEAR keeps slot 0, so the slots are not sorted by distance. NEAR's
// weight is about 4000 / 13000 = 0.31.
TEST_F(GeneralInfoTest, ANearerStationOfASecondChartTakesTheFartherSlotWithItsRecord)
{
    const TideSiteFixture near = Site("NEAR", 9000, 0), far = Site("FAR", 0, 40000), nearest = Site("NEAREST", 0, -4000);
    ASSERT_NO_FATAL_FAILURE(Stations({{near, far}, {nearest}}));
    // The tide windows' context bound to chart 1 as the plan status binds it.
    ASSERT_EQ(fe_initDrawBPContext(db, 1), KTX_SUCCESS);
    // Copied after binding and before opening, so the comparison below shows whether the page
    // restored the state it found.
    const BPContext ports = db->portServicesContext, tides = db->tideCurrentContext;
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(std::string(TideSlots[0].name), "NEAR");
    EXPECT_EQ(std::string(TideSlots[1].name), "NEAREST");
    // Record and slot stay one: record 1 holds the second chart's station.
    EXPECT_EQ(ClosestTide[0].x, near.x);
    EXPECT_EQ(ClosestTide[1].x, nearest.x);
    EXPECT_EQ(ClosestTide[1].y, nearest.y);
    // The binding the search moved through both charts is put back, the
    // port-services context byte for byte.
    EXPECT_EQ(std::memcmp(&db->portServicesContext, &ports, sizeof ports), 0);
    EXPECT_EQ(std::memcmp(&db->tideCurrentContext, &tides, sizeof tides), 0);
    // Both are port 1, but of different charts. A record paired with the wrong chart's directory
    // would give the other station's heights.
    const std::vector<double> h0 = Heights(1, 1), h1 = Heights(2, 1);
    for (int32_t i = 0; i < kHeights; ++i) {
        EXPECT_EQ(ClosestTide[0].heights[i], h0[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(ClosestTide[1].heights[i], h1[static_cast<size_t>(i)]) << i;
    }
    const double w0 = Distance(nearest) / (Distance(near) + Distance(nearest));
    EXPECT_NEAR(ClosestTide[0].weight, w0, 1e-12);
}

// Follows the warning through one opening: raised at the first failed search, silent while
// searches go on failing, raised again when a shown curve is lost, and raised again by a new
// opening. The longitude's flag stays set, so the updates here do search.
TEST_F(GeneralInfoTest, NoStationInRangeRaisesWarning38OncePerOpening)
{
    // The only station lies beyond 100 nautical miles.
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("REMOTE", 0, 400000)}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Raised(kWarningNoTide));
    EXPECT_EQ(ClosestTide[0].state, kNone);
    EXPECT_EQ(GraphPresent, 0);
    EXPECT_EQ(LabelCode(kNowLabel), kTextBlank);
    for (int32_t field : {kMoonriseField, kMoonsetField, kSunriseField, kSunsetField}) {
        EXPECT_TRUE(Bad(field)) << field;
    }
    EXPECT_EQ(MoonArea(), MoonAreaWith(kNoMoonPicture));
    // Searching on, without a curve shown: no second warning.
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_NO_FATAL_FAILURE(Update());
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_FALSE(Raised(kWarningNoTide));
    // A curve shown and then lost raises it again; so does a new opening.
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("CLOSE", 5000, 0)}}));
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(GraphPresent, 1);
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("REMOTE", 0, 400000)}}));
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_TRUE(Raised(kWarningNoTide));
    EXPECT_EQ(GraphPresent, 0);
    // The curve and its hours are gone.
    for (uint16_t pixel : Region(36, 91, 192, 100)) {
        ASSERT_EQ(pixel, 0xFFFF);
    }
    for (uint16_t pixel : Region(35, 79, 197, 10)) {
        ASSERT_EQ(pixel, 0xFFFF);
    }
    AlarmDescr = fe_InitialAlarmDescr;
    ASSERT_EQ(wm_CloseGeneralInfo(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
    EXPECT_EQ(db->previousWindowId, FE_WIN_GENERAL_INFO);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(Raised(kWarningNoTide));
}

// The count of the tide station list decides whether the page searches. At zero both slots stay
// unused and the warning is raised, even with two stations 5000 metres away. The time reference
// label still follows the setting.
TEST_F(GeneralInfoTest, TheOutdoorProgramsHaveNoTideStationCount)
{
    // The stations are there, but the outdoor binding counts none.
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("ALPHA", 5000, 0), Site("BETA", -5000, 0)}}));
    db->gotoPortLists[kTideStationList].count = 0;
    for (bool local : {false, true}) {
        pc_SetInt(db->settings, PC_TIME_REFERENCE, local ? PCONST_ON : PCONST_OFF);
        // The offset is packed like a time, hhmmss: 20000 is two hours ahead.
        pc_SetDouble(db->settings, PC_TIME_OFFSET, local ? 20000.0 : 0.0);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_TRUE(Raised(kWarningNoTide));
        ASSERT_NO_FATAL_FAILURE(Update());
        EXPECT_EQ(ClosestTide[0].state, kNone);
        EXPECT_EQ(GraphPresent, 0);
        EXPECT_EQ(LabelCode(kTimeReferenceLabel), local ? kTextLocalTime : kTextGmt);
        for (int32_t field : {kMoonriseField, kMoonsetField, kSunriseField, kSunsetField}) {
            EXPECT_TRUE(Bad(field)) << field;
        }
        ASSERT_NO_FATAL_FAILURE(Picture(local ? "general_info_outdoor_local" : "general_info_outdoor_gmt"));
        ASSERT_EQ(wm_CloseGeneralInfo(db), KTX_SUCCESS);
        // Without this the second pass would find the first pass's warning still pending and could
        // not tell whether its own was raised.
        AlarmDescr = fe_InitialAlarmDescr;
    }
}

TEST_F(GeneralInfoTest, TheSeriesStartsSixHoursEarlierOnTheHalfHour)
{
    struct Case {
        PackedDate date;
        PackedTime time;
        PackedDate startDate;
        PackedTime startTime;
        int32_t firstLabel;
    };
    // Six hours are taken off and the minutes go to the nearest half hour, with 15 and 45 rounding
    // up and the seconds kept. 10:15:20 becomes 04:15:20 and then 04:30:20; 05:44:59 becomes
    // 23:44:59 of the day before and then 23:30:59. The first label is the start's hour plus two,
    // modulo 24: 04:30 gives 6, 22:00 gives 0 and 23:30 gives 1.
    for (const Case& c : {Case{150625, 103000, 150625, 43000, 6}, Case{150625, 101520, 150625, 43020, 6},
                          Case{150625, 104500, 150625, 50000, 7}, Case{150625, 235000, 150625, 180000, 20},
                          Case{150625, 1000, 140625, 180000, 20}, Case{150625, 35900, 140625, 220000, 0},
                          Case{150625, 55000, 150625, 0, 2}, Case{150625, 54459, 140625, 233059, 1},
                          Case{10101, 10000, 311200, 190000, 21}}) {
        SCOPED_TRACE(std::to_string(c.date) + " " + std::to_string(c.time));
        PackedDate date = 0;
        PackedTime time = 0;
        ASSERT_TRUE(SeriesStart(c.date, c.time, &date, &time));
        EXPECT_EQ(date, c.startDate);
        EXPECT_EQ(time, c.startTime);
        EXPECT_EQ(AxisFirstLabel(c.time), c.firstLabel);
    }
    PackedDate date = 0;
    PackedTime time = 0;
    // Month 13 is not a date, so the function reports failure instead of a start.
    EXPECT_FALSE(SeriesStart(151325, 103000, &date, &time));
}

// The now line is the count of whole quarter hours since the start. From 18:00 to 23:50 is 5 h 50
// min, giving 23; from 18:00 to 00:10 is 6 h 10 min, giving 24. The start's rounding therefore
// moves the line by a step between cases.
TEST_F(GeneralInfoTest, SearchesAroundMidnightAndInTheQuarterBeforeSix)
{
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("ALPHA", 5000, 0)}}));
    struct Case {
        double time;
        PackedDate startDate;
        PackedTime startTime;
        int32_t now;
    };
    // 05:50 starts the series at 00:00 of the same day, not at hour 24.
    for (const Case& c : {Case{235000.0, 150625, 180000, 23}, Case{1000.0, 140625, 180000, 24},
                          Case{55000.0, 150625, 0, 23}}) {
        SCOPED_TRACE(c.time);
        db->gpsTime = c.time;
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_FALSE(Raised(kWarningNoTide));
        ASSERT_EQ(ClosestTide[0].state, kUsed);
        ASSERT_NO_FATAL_FAILURE(ExpectCurve(Heights(1, 1, c.startDate, c.startTime)));
        EXPECT_EQ(GInfoGphImage.cursorIndex, c.now);
        ASSERT_EQ(wm_CloseGeneralInfo(db), KTX_SUCCESS);
    }
}

TEST_F(GeneralInfoTest, HalfAnHourWithoutMovingSearchesAgain)
{
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("WEST", -8000, 0), Site("EAST", 8000, 0)}}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(StartTime, 103000.0);
    // No new position: the search waits for the clock.
    db->latitudeValid = db->longitudeValid = 0;
    // 29 minutes after the search nothing happens and StartTime keeps the old time. At 11:00 the
    // full 30 minutes have passed and the search runs.
    db->gpsTime = 105900.0;
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(StartTime, 103000.0);
    EXPECT_EQ(ClosestTide[0].state, kUsed);
    db->gpsTime = 110000.0;
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(StartTime, 110000.0);
    EXPECT_EQ(ClosestTide[0].state, kUsed);
    const int32_t first = std::string(TideSlots[0].name) == "WEST" ? 1 : 2;
    // A search at 11:00 starts its series at 05:00, so the first height must differ in origin from
    // that of the opening, which began at 04:30.
    const std::vector<double> h = Heights(1, first, 150625, 50000);
    EXPECT_EQ(ClosestTide[0].heights[0], h[0]);
    // A new position searches at once.
    db->gpsTime = 110500.0;
    // The longitude's flag alone is enough to search, only five minutes after the last one.
    db->longitudeValid = 1;
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(StartTime, 110500.0);
}

TEST_F(GeneralInfoTest, TheTimeReferenceSwitchesTheLabelAndTheSun)
{
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("WEST", -8000, 0), Site("EAST", 8000, 0)}}));
    pc_SetInt(db->settings, PC_TIME_REFERENCE, PCONST_ON);
    pc_SetDouble(db->settings, PC_TIME_OFFSET, 20000.0);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(LabelCode(kTimeReferenceLabel), kTextLocalTime);
    EXPECT_EQ(StartDate, kDate);
    // Expected sunrise text for an offset in seconds, so 7200 matches the packed setting 20000.
    // The packed result is split by division: 45321 gives hour 4 and minute 53, printed " 4:53"
    // with a space in place of the leading zero.
    auto sunrise = [this](int32_t offset) {
        PackedTime rise = 0, set = 0;
        EXPECT_EQ(tc_GetSunriseSunset(offset, 150625, db->latitude, db->longitude, &rise, &set), KTX_SUCCESS);
        char text[16];
        std::snprintf(text, sizeof text, "%2u:%02u", rise / 10000, rise / 100 % 100);
        return std::string(text);
    };
    EXPECT_EQ(FieldText(kSunriseField), sunrise(7200));
    ASSERT_NO_FATAL_FAILURE(Picture("general_info_two_stations_local"));
    // To UTC through the setup action, which resets the start date.
    db->latitudeValid = db->longitudeValid = 0;
    // The position flags are cleared and the clock has not moved, so neither can start a search.
    // The update searches and redraws the label and the sun because the setup action put StartDate
    // back to zero.
    ASSERT_EQ(fe_SetTimeRef(db, 1), KTX_SUCCESS);
    EXPECT_EQ(StartDate, 0.0);
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(LabelCode(kTimeReferenceLabel), kTextGmt);
    EXPECT_EQ(StartDate, kDate);
    EXPECT_EQ(FieldText(kSunriseField), sunrise(0));
}

TEST_F(GeneralInfoTest, TheDateAndTimeTexts)
{
    struct Case {
        double date, time;
        const char *timeText, *dateText;
    };
    // The time always has two digits per part, so 90507 reads 09:05:07. A single-digit day is
    // instead followed by a space, as in "5 Dec26".
    for (const Case& c : {Case{141226.0, 90507.0, "09:05:07", "14Dec26"}, Case{51226.0, 235959.0, "23:59:59", "5 Dec26"},
                          Case{10101.0, 0.0, "00:00:00", "1 Jan01"}}) {
        char text[16];
        TimeText(c.time, text);
        EXPECT_STREQ(text, c.timeText);
        DateText(c.date, text);
        EXPECT_STREQ(text, c.dateText);
    }
    // The date to show: a year outside 01-69 is no date; local dates move
    // with the offset.
    struct Shown {
        double gpsDate, gpsTime, offset;
        double date, time;
    };
    // A year of 70 or 00 gives date 0 while the time is still returned. With an offset the date
    // follows the clock: 23:30 plus two hours is 01:30 on the 16th, and 00:30 on 1 January 2025
    // less one hour is 23:30 on 31 December 2024.
    for (const Shown& s : {Shown{150650.0, 103000.0, 0.0, 150650.0, 103000.0}, Shown{150669.0, 103000.0, 0.0, 150669.0, 103000.0},
                           Shown{150670.0, 103000.0, 0.0, 0.0, 103000.0}, Shown{150600.0, 103000.0, 0.0, 0.0, 103000.0},
                           Shown{150625.0, 233000.0, 20000.0, 160625.0, 13000.0},
                           Shown{10125.0, 3000.0, -10000.0, 311224.0, 233000.0}}) {
        pc_SetInt(db->settings, PC_TIME_REFERENCE, s.offset != 0.0 ? PCONST_ON : PCONST_OFF);
        pc_SetDouble(db->settings, PC_TIME_OFFSET, s.offset);
        db->gpsDate = s.gpsDate;
        db->gpsTime = s.gpsTime;
        // Neither value can be a real result, so an output left unwritten shows up in the
        // comparison.
        double date = -1.0, time = -1.0;
        ASSERT_EQ(wm_FETimeDate(db, &date, &time), KTX_SUCCESS);
        EXPECT_EQ(date, s.date) << s.gpsDate;
        EXPECT_EQ(time, s.time) << s.gpsDate;
    }
}

TEST_F(GeneralInfoTest, YearsOfTheDate)
{
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("WEST", -8000, 0), Site("EAST", 8000, 0)}}));
    struct Case {
        double gpsDate;
        bool texts, curve;
    };
    // 2000 and 1970 are no date; 2051 is shown without tide, sun or moon.
    for (const Case& c : {Case{150600.0, false, false}, Case{150650.0, true, true}, Case{150651.0, true, false},
                          Case{150670.0, false, false}}) {
        SCOPED_TRACE(c.gpsDate);
        db->gpsDate = c.gpsDate;
        // The page keeps the last date it knew when the receiver gives none. Left from the case
        // before, it would stand in for the missing date and the page would not ask for one.
        feDateValue = 0.0;
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(feDateValue, c.texts ? c.gpsDate : 0.0);
        EXPECT_EQ(ClosestTide[0].state, c.curve ? kUsed : kNone);
        EXPECT_EQ(GraphPresent, c.curve ? 1 : 0);
        EXPECT_EQ(LabelCode(kNowLabel), c.curve ? kTextNow : kTextBlank);
        // Without a date the page asks for one.
        EXPECT_EQ(db->event == EV_ACTION, !c.texts);
        // Cleared so that a request from this case is not counted for the next.
        db->event = EV_NONE;
        ASSERT_EQ(wm_CloseGeneralInfo(db), KTX_SUCCESS);
    }
}

// Goes the whole way as in use: the page opens in the navigation status, posts its request, the
// dialog takes a date, and the page searches with it. The receiver's date stays 0 throughout, so
// the tide found at the end rests on the entered date.
TEST_F(GeneralInfoTest, WithoutADateTheSetDateWindowOpensOnceAndSetsThePagesDate)
{
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("WEST", -8000, 0), Site("EAST", 8000, 0)}}));
    db->gpsDate = 0.0;
    db->status = FE_ST_NAV;
    db->previousStatus = FE_ST_PLAN;
    ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
    ASSERT_EQ(fe_OpenCurrentNavWindow(db, FE_WIN_GENERAL_INFO), KTX_SUCCESS);
    EXPECT_EQ(db->event, EV_ACTION);
    EXPECT_EQ(db->optEvent.dialogId, 43);
    EXPECT_EQ(db->optEvent.itemKind, 1);
    // Kept because the event is cleared next, to show that a further update posts no second
    // request. The saved one is then run by hand.
    const int32_t event = db->event;
    // The next update asks no more.
    db->event = EV_NONE;
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(db->event, EV_NONE);
    // The request, run by the navigation status, opens the set-date window
    // for this page; ENTER takes its date.
    ASSERT_NO_FATAL_FAILURE(Run(event));
    EXPECT_EQ(db->status, FE_ST_DIALOG);
    EXPECT_TRUE(InfoTest::Shown(SetDateWD));
    WinValue value{.integer = 141226};
    ASSERT_EQ(WN_TFSetValue(&SetDateWD, 0, &value, &scrfull), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Press(kEnterKey));
    EXPECT_EQ(db->status, FE_ST_NAV);
    EXPECT_EQ(feDateValue, 141226.0);
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(feDateValue, 141226.0);
    EXPECT_EQ(utDateValue, 141226u);
    EXPECT_EQ(ClosestTide[0].state, kUsed);
    // Without receiver input the texts are dashes; the date stays.
    db->inputStatus = FE_INPUT_LOST;
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(feDateValue, 141226.0);
}

// Refused stations must not hold a slot. They would come before GOOD in the search, yet GOOD has
// to end up in slot 0 with the second record unused, as if it were the only station.
TEST_F(GeneralInfoTest, DamagedStationsAndDirectoriesAreLeftOut)
{
    // Chart 1: the nearest station's record is refused (151 pairs), the
    // other lies beyond the Mercator limits; chart 2 has no coordinates
    // section; chart 3 holds the one usable station.
    TideSiteFixture damaged = Site("DAMAGED", 2000, 0);
    damaged.damaged = true;
    // Shares the ship's x but gets its y replaced, so the offsets given to Site do not describe
    // its distance.
    TideSiteFixture pole = Site("POLE", 0, 0);
    pole.y = 16000000;
    chartwriter::BluePagesPlan broken = chartwriter::TideStationsPlan({Site("LOST", 1000, 0)});
    broken.omitTypes = {8};
    const TideSiteFixture good = Site("GOOD", 30000, 0);
    ASSERT_NO_FATAL_FAILURE(Charts({chartwriter::TideStationsPlan({damaged, pole}), broken,
                                    chartwriter::TideStationsPlan({good})}));
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(Raised(kWarningNoTide));
    EXPECT_EQ(std::string(TideSlots[0].name), "GOOD");
    EXPECT_EQ(ClosestTide[0].state, kUsed);
    EXPECT_EQ(ClosestTide[1].state, kNone);
    // GOOD is the first port of the third chart.
    ASSERT_NO_FATAL_FAILURE(ExpectCurve(Heights(3, 1)));
}

TEST_F(GeneralInfoTest, TheCurveInTheDepthUnitAndTheCoordinates)
{
    ASSERT_NO_FATAL_FAILURE(Stations({{Site("ALPHA", 5000, 0)}}));
    struct Case {
        int32_t setting, unit;
    };
    // Setting 1, used by the other tests, gives metres; 2 gives feet and 3 fathoms. The unit is
    // read at opening, hence the close after each case.
    for (const Case& c : {Case{2, TCA_UNIT_FEET}, Case{3, TCA_UNIT_FATHOMS}}) {
        pc_SetInt(db->settings, PC_DEPTH_UNIT, c.setting);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(GInfoGphImage.unit, c.unit);
        ASSERT_EQ(wm_CloseGeneralInfo(db), KTX_SUCCESS);
    }
    pc_SetInt(db->settings, PC_DEPTH_UNIT, 4);
    // A unit setting outside the known three makes opening return an error. The page still has to
    // be closed afterwards, and that close succeeds.
    EXPECT_EQ(wm_OpenGeneralInfo(db), WM_GINFO_ERR_UNIT);
    ASSERT_EQ(wm_CloseGeneralInfo(db), KTX_SUCCESS);
    // The calibration mark beside each coordinate drawn anew.
    pc_SetInt(db->settings, PC_DEPTH_UNIT, 1);
    pc_SetInt(db->settings, PC_CALIBRATION, PCONST_ON);
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(fe_RefreshWindow(&GInfoWD), KTX_SUCCESS);
    EXPECT_GT(LatitudeMarkInk(), 0u);
    pc_SetInt(db->settings, PC_CALIBRATION, PCONST_OFF);
    // The opening used up the latitude's flag. It is set again so that the update redraws the
    // coordinate, and with it the mark, under the new setting.
    db->latitudeValid = 1;
    ASSERT_NO_FATAL_FAILURE(Update());
    EXPECT_EQ(LatitudeMarkInk(), 0u);
    // Without a fix the coordinates are bad; the setup's blanking shows it.
    EXPECT_FALSE(Bad(kLatitudeField));
    // The change of fix status does not mark the fields by itself here; the blanking call, run
    // without an update, is what turns both coordinates bad.
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_BlankPositionFields(db), KTX_SUCCESS);
    EXPECT_TRUE(Bad(kLatitudeField));
    EXPECT_TRUE(Bad(kLongitudeField));
}

} // namespace
