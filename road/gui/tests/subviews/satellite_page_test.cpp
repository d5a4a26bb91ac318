// The satellite page and its view on the real toolkit with the sub-view
// tests' navigator: the fix texts, the status, the altitude field, the rows
// and sky plot of the satellites, and a whole page looked at as a picture.
#include "road/core/gps_state.h"
#include "road/gui/SatellitePage.h"
#include "road/gui/tests/subviews/subview_test.h"
#include "road/views/RoadViews.h"
#include "ui/win_progbar.h"
#include "ui/win_updfield.h"

#include <string>
#include <vector>

namespace {

const std::string kDeg(1, '\x7f');

constexpr int32_t kMarkerColumn = 0;
constexpr int32_t kSkyPlot = 1;

class SatellitePage : public SubViewTest {
protected:
    void SetUp() override
    {
        SubViewTest::SetUp();
        SatellitePageShown = 0;
        SatellitePageFixSeen = 0;
        ASSERT_EQ(wm_SatellitePageCreate(), KTX_SUCCESS);
        ASSERT_EQ(wm_SatellitePageShow(0), KTX_SUCCESS);
        Model().prints.clear();
        Model().labels.clear();
    }
    void TearDown() override
    {
        wm_SatellitePageShow(1);
        SubViewTest::TearDown();
    }
    static UpdFieldControl* Altitude()
    {
        return static_cast<UpdFieldControl*>(SatellitePageWD.widgetArrays[win_PositionOf(WK_UPD_FIELD)][0].control);
    }
    // The last text printed into an area ("(none)": none).
    static std::string Last(int32_t area)
    {
        std::string text = "(none)";
        for (const Print& print : Model().prints) {
            if (print.area == area) {
                text = print.text;
            }
        }
        return text;
    }
    // The last signal value printed into a row's text area.
    static std::string LastSignal(int32_t row)
    {
        std::string text = "(none)";
        for (const Print& print : Model().prints) {
            if (print.area == row && print.x == 4 && print.y == 0 && print.font == 1) {
                text = print.text;
            }
        }
        return text;
    }
    static int32_t LastLabel(int32_t label)
    {
        int32_t code = -1;
        for (const auto& [index, text] : Model().labels) {
            if (index == label) {
                code = text;
            }
        }
        return code;
    }
    // A satellite table: used PRNs, then (PRN, elevation, azimuth, signal) in
    // view.
    struct InView {
        int32_t prn, elevation, azimuth, signal;
    };
    static GPSSATELLITE Table(const std::vector<int32_t>& used, const std::vector<InView>& inView)
    {
        GPSSATELLITE table{};
        for (size_t i = 0; i < used.size(); ++i) {
            table.used[i] = used[i];
        }
        for (size_t i = 0; i < inView.size(); ++i) {
            table.numbers[i] = inView[i].prn;
            table.elevations[i] = inView[i].elevation;
            table.azimuths[i] = inView[i].azimuth;
            table.snr[i] = inView[i].signal;
        }
        return table;
    }
};

// Position, course and speed by fix: hemispheres from the degrees or the
// minutes, minutes that round to 60 carried, the course rounded half away
// from zero, magnetic through the variation; placeholders without a fix.
TEST_F(SatellitePage, TheFixTextsFollowTheFix)
{
    struct Case {
        float latitude, longitude, course;
        char fix;
        int32_t bearing;
        float variation;
        std::string latitudeText, longitudeText, courseText, speedText;
    };
    const Case cases[] = {
        {-45.5f, 9.25f, 359.6f, '3', 0, 0, "45" + kDeg + "30.000'S", "009" + kDeg + "15.000'E", "360" + kDeg + "T", "12.3"},
        {-45.5f, 9.25f, 359.6f, '2', 1, 2, "45" + kDeg + "30.000'S", "009" + kDeg + "15.000'E", "358" + kDeg + "M", "12.3"},
        {45.999995f, -0.5f, 0.5f, '3', 0, 0, "46" + kDeg + "00.000'N", "000" + kDeg + "30.000'W", "001" + kDeg + "T", "12.3"},
        {45.9999999f, -179.999999f, 1.0f, '3', 1, 3, "46" + kDeg + "00.000'N", "180" + kDeg + "00.000'W", "358" + kDeg + "M", "12.3"},
        {12.0f, 100.0f, 90.0f, '1', 0, 0, " --" + kDeg + "--.---'-", "---" + kDeg + "--.---'-", "---" + kDeg + "-", "---.-"},
        {12.0f, 100.0f, 90.0f, '0', 1, 0, " --" + kDeg + "--.---'-", "---" + kDeg + "--.---'-", "---" + kDeg + "-", "---.-"},
    };
    for (const Case& c : cases) {
        Model().bearing = c.bearing;
        ASSERT_EQ(wm_SatellitePageFixData(c.latitude, c.longitude, "12.3", 4, 100, c.course, c.fix, 1, c.variation),
                  KTX_SUCCESS);
        EXPECT_EQ(Last(14), c.latitudeText) << c.latitude;
        EXPECT_EQ(Last(15), c.longitudeText) << c.longitude;
        EXPECT_EQ(Last(17), c.courseText) << c.course << " " << c.bearing;
        EXPECT_EQ(Last(16), c.speedText) << c.fix;
    }
    // An empty speed text shows the placeholder.
    ASSERT_EQ(wm_SatellitePageFixData(0, 0, "", 5, 100, 0, '3', 1, 0), KTX_SUCCESS);
    EXPECT_EQ(Last(16), "--:--:--");
    EXPECT_EQ(LastLabel(3), 89);
}

TEST_F(SatellitePage, TheStatusRemembersTheFirstFix)
{
    struct Step {
        char fix;
        int32_t gga;
        int32_t text;
    };
    for (const Step& step : {Step{'1', 0, 53}, Step{'0', 0, 83}, Step{'2', 0, 124}, Step{'1', 0, 123},
                             Step{'3', 2, 226}, Step{'3', 1, 125}, Step{'x', 1, 125}, Step{'1', 0, 123}}) {
        ASSERT_EQ(wm_SatellitePageFixData(1, 1, "1", 4, 0, 0, step.fix, step.gga, 0), KTX_SUCCESS);
        EXPECT_EQ(LastLabel(0), step.text) << step.fix;
    }
}

// Metres or whole feet by the speed's unit code; the value only with a 3D
// fix, else the bad-value state; the unit label by the units page.
TEST_F(SatellitePage, TheAltitudeNeedsA3dFix)
{
    struct Case {
        char fix;
        int16_t unit;
        int32_t distanceUnit;
        bool bad;
        std::string text;
        int32_t label;
    };
    for (const Case& c : {Case{'3', 4, 0, false, "1000", 94}, Case{'3', 5, 1, false, "3255", 346},
                          Case{'2', 4, 0, true, "", 94}, Case{'1', 5, 1, true, "", 346}}) {
        Model().distanceUnit = c.distanceUnit;
        ASSERT_EQ(wm_SatellitePageFixData(1, 1, "1", c.unit, 1000, 0, c.fix, 1, 0), KTX_SUCCESS);
        EXPECT_EQ(Altitude()->badValue == 1, c.bad) << c.fix << c.unit;
        if (!c.bad) {
            EXPECT_NE(std::string(Altitude()->text).find(c.text), std::string::npos) << Altitude()->text;
        }
        EXPECT_EQ(LastLabel(5), c.label);
    }
}

// Eight satellites in slots 0-7 keep their slots' rows; five more take the
// empty rows 8-11 in their order and the fifth is left out. Markers of the
// fix are red with white numbers, the others key frames with navy ones; the
// sky plot's corners come from azimuth and elevation.
TEST_F(SatellitePage, SatellitesTakeTheirRowsAndPlaces)
{
    std::vector<int32_t> used = {11, 12, 13, 14, 15, 16, 17, 18};
    // 17 of the fix is not in view; 26 finds no empty row left.
    std::vector<InView> inView = {{18, 90, 0, 45}, {11, 0, 90, 40},  {12, 45, 180, 38}, {13, 10, 270, 36},
                                  {14, 20, 45, 34}, {15, 30, 135, 32}, {16, 40, 225, 30}, {21, 5, 10, 20},
                                  {22, 0, 0, 0},    {23, 60, 200, 15}, {24, 70, 300, 12}, {26, 50, 315, 28}};
    GPSSATELLITE table = Table(used, inView);
    table.numbers[12] = 25;  // the thirteenth in view is not read
    Model().inks.clear();
    ASSERT_EQ(wm_SatellitePageSatellites(&table), KTX_SUCCESS);
    // The marker column: each PRN at its row's height.
    std::vector<std::pair<std::string, int32_t>> column;
    std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> plot;
    for (const Print& print : Model().prints) {
        if (print.font != 0) {
            continue;  // the signal values
        }
        if (print.area == kMarkerColumn && print.x == 2) {
            column.emplace_back(print.text, print.y);
        } else if (print.area == kSkyPlot && print.text.size() == 2) {
            plot.emplace_back(print.text, std::pair{print.x - 2, print.y});
        }
    }
    const std::vector<std::pair<std::string, int32_t>> rows = {
        {"18", 57}, {"11", 155}, {"12", 141}, {"13", 127}, {"14", 113}, {"15", 99},
        {"16", 85}, {"21", 43},  {"22", 29},  {"23", 15},  {"24", 2}};
    EXPECT_EQ(column, rows);
    ASSERT_GE(plot.size(), 2u);
    EXPECT_EQ(plot[0], (std::pair<std::string, std::pair<int32_t, int32_t>>{"18", {112, 66}}));
    EXPECT_EQ(plot[1], (std::pair<std::string, std::pair<int32_t, int32_t>>{"11", {154, 74}}));
    // PRN 22 at elevation and azimuth 0 is not plotted, 26 not shown at all.
    for (const auto& [prn, at] : plot) {
        EXPECT_NE(prn, "22");
        EXPECT_NE(prn, "26");
    }
    EXPECT_EQ(plot.size(), 10u) << [&] {
        std::string all;
        for (const auto& [prn, at] : plot) {
            all += prn + "@" + std::to_string(at.first) + "," + std::to_string(at.second) + " ";
        }
        return all;
    }();
    EXPECT_TRUE(Recorded("kbd_DrawKey 0 0 43 14 10"));
    EXPECT_FALSE(Recorded("kbd_DrawKey 0 0 57 14 10"));
    for (const auto& [text, ink] : Model().inks) {
        if (text == "18") {
            EXPECT_EQ(ink, 0xFFFF);
        } else if (text == "21") {
            EXPECT_EQ(ink, 0x0010);
        }
    }
    // Signal values in the rows' text areas: 45 in row 7; PRN 22's 0 too (a
    // PRN above 0).
    EXPECT_EQ(LastSignal(7), "45");
    EXPECT_EQ(LastSignal(9), "00");

    // A PRN 0 with signal 0 clears its row's text and sets its bar to 0.
    Model().prints.clear();
    GPSSATELLITE empty = Table({}, {{0, 0, 0, 0}});
    ASSERT_EQ(wm_SatellitePageSatellites(&empty), KTX_SUCCESS);
    for (const Print& print : Model().prints) {
        EXPECT_FALSE(print.x == 4 && print.y == 0) << print.text;  // no signal value
    }
    EXPECT_EQ(Model().prints.size(), 4u + 12u);  // N S E W, and "--" for the twelve empty rows
    EXPECT_EQ(static_cast<ProgBarControl*>(SatellitePageWD.widgetArrays[win_PositionOf(WK_PROG_BAR)][0].control)->current,
              0);
}

// The view opens the page when switched on and tells the GPS input, fills
// it on its updates while active, and closes it when switched off.
TEST_F(SatellitePage, TheViewOwnsThePage)
{
    wm_SatellitePageShow(1);
    CSatelliteView view;
    view.Initialise(&Navigator(), &GuiController());
    EXPECT_EQ(view.Update(REDRAW), 0x80000000u);
    EXPECT_FALSE(SatellitePageShown);
    Model().fixDate = "1 Jan 26";
    Model().fixTime = "10 20 30";
    GPSSATELLITE table = Table({5}, {{5, 45, 90, 30}});
    table.fixMode = '3';
    Navigator().GetGpsFixInfo()->SetSatelliteData(&table);
    view.SetActiveStatus(true);
    EXPECT_TRUE(view.GetActiveStatus());
    EXPECT_TRUE(SatellitePageShown);
    EXPECT_EQ(get_gps_status_byte(), 1);
    EXPECT_TRUE(Recorded("flush_keyboard_queue"));
    EXPECT_EQ(Last(12), "1 Jan 26");
    EXPECT_EQ(Last(13), "10 20 30");
    EXPECT_EQ(LastSignal(0), "30");
    Model().prints.clear();
    EXPECT_EQ(view.Update(POSITION_UPDATED), 0x80000000u);
    EXPECT_EQ(LastSignal(0), "(none)");  // no satellites redrawn
    EXPECT_EQ(Last(13), "10 20 30");
    Model().prints.clear();
    EXPECT_EQ(view.Update(TOOLTIP_READY), 0x80000000u);
    EXPECT_TRUE(Model().prints.empty());
    view.SetActiveStatus(false);
    EXPECT_FALSE(SatellitePageShown);
    EXPECT_EQ(get_gps_status_byte(), 0);
}

// A whole page with a 3D fix, eight satellites in the fix and four more in
// view.
TEST_F(SatellitePage, AFullPage)
{
    Model().bearing = 0;
    std::vector<int32_t> used = {3, 6, 9, 12, 15, 18, 21, 24};
    std::vector<InView> inView = {{3, 80, 30, 48}, {6, 60, 120, 44}, {9, 45, 200, 41},  {12, 30, 300, 39},
                                  {15, 20, 60, 36}, {18, 15, 160, 33}, {21, 10, 250, 30}, {24, 5, 340, 25},
                                  {27, 35, 90, 18}, {30, 25, 180, 12}, {31, 12, 270, 8},  {32, 3, 10, 0}};
    GPSSATELLITE table = Table(used, inView);
    ASSERT_EQ(wm_SatellitePageRefresh(0), KTX_SUCCESS);
    ASSERT_EQ(wm_SatellitePageFixData(45.8326f, 6.8652f, "42.5", 4, 1187, 127.4f, '3', 1, 0), KTX_SUCCESS);
    ASSERT_EQ(wm_SatellitePageDateTime("19 Dec 26", "10 20 30"), KTX_SUCCESS);
    ASSERT_EQ(wm_SatellitePageSatellites(&table), KTX_SUCCESS);
    ASSERT_EQ(wm_SatellitePageRefresh(1), KTX_SUCCESS);
    ExpectReference(Cut(0, 0, 240, 320), "satellite_page");
}

} // namespace
