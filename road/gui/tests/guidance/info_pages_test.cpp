// The trip data page and the route information page on the real toolkit:
// the values as their views format them from a test navigator, the speed
// cut, the units, the time box's fonts and outdoor form, the route ends'
// lines from a route-information file, and both pages' pictures.
#include "road/core/lang_string.h"
#include "road/gui/InfoPages.h"
#include "road/gui/panels/PanelText.h"
#include "road/gui/wm_windows.h"
#include "road/gui/tests/guidance/guidance_panels.h"
#include "road/gui/tests/guidance/instrument_calls.h"
#include "road/navigator/CNavigator.h"
#include "road/userdata/CRouteInfoStore.h"
#include "road/userdata/CSetupInfo.h"
#include "road/views/RoadViews.h"
#include "tools/roaduserfiles/roaduserfiles.h"
#include "ui/tests/reference_compare.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Indexed by the panel's area number: 0 distance, 1 time, 2 average speed, 3 maximum speed. These
// are screen positions, while the text positions further down count from the area's own corner.
constexpr Rect kTripAreas[4] = {{121, 216, 110, 39}, {121, 166, 110, 39}, {121, 111, 110, 39}, {121, 61, 110, 39}};
constexpr Rect kStartBox{15, 213, 210, 70};
constexpr Rect kDestinationBox{15, 113, 210, 70};
constexpr Rect kTypeBox{88, 78, 140, 20};
constexpr Rect kDistanceBox{13, 18, 95, 35};
constexpr Rect kTimeBox{128, 18, 100, 35};

// Common ground of both pages' tests. An expected picture is not stored but printed by the same
// toolkit into the same area, then compared pixel by pixel with what the view drew.
class InfoPageTest : public GuidancePanelTest {
protected:
    void SetUp() override
    {
        GuidancePanelTest::SetUp();
        ResetInstruments();
        // Adds the unit texts to those the base fixture has set, so it has to come after the base
        // SetUp, which assigns the whole table.
        ud_Calls().texts.insert({{18, "km"}, {114, "Mi"}, {94, "m"}, {93, "yd"}, {160, "km/h"}, {89, "Mi/h"},
                                 {218, "yards"}});
        // In mode 3 the route page shows a real time; modes 5 to 7 would show dashes instead.
        ud_Calls().travelMode = 3;
    }
    // The area as it looks with the texts printed into it directly: the
    // value in the largest font, then each (font, x, y, text) mark.
    struct Mark {
        int32_t font;
        int32_t x;
        int32_t y;
        const char* text;
    };
    // Prints over the live page, so a test must cut the view's own picture before it calls this.
    // The area is cut only after the refresh is switched back on.
    static Rgb565Image Written(WD* frame, int32_t area, const Rect& r, const FontSpec& font, int32_t x, int32_t y,
                               const char* value, std::initializer_list<Mark> marks = {})
    {
        WN_WinRefresh(frame, 0, &scrfull);
        EXPECT_EQ(panel_WriteText(frame, area, font, x, y, value), KTX_SUCCESS);
        for (const Mark& m : marks) {
            FontSpec selector = panel_Font(m.font, 1);
            EXPECT_EQ(WN_TAPrintString(frame, area, &selector, m.x, m.y, m.text, &scrfull), KTX_SUCCESS);
        }
        WN_WinRefresh(frame, 1, &scrfull);
        return CutArea(r);
    }
};

// Creates the panel first and then gives the view both its pointers; the page itself stays closed
// until a test opens it through the view or the panel.
class TripDataPage : public InfoPageTest {
protected:
    void SetUp() override
    {
        InfoPageTest::SetUp();
        ASSERT_EQ(wm_TripSummaryPanelCreate(), KTX_SUCCESS);
        view_.Initialise(&GuidanceNavigator(), &GuiController());
    }
    void TearDown() override
    {
        // Mode 1 closes the page and does nothing if it is closed already, so this suits tests
        // that end with the page in either state.
        wm_TripSummaryPanelShow(1);
        InfoPageTest::TearDown();
    }
    // Sets what the navigator will report: distance in metres, speeds in km/h and travel time in
    // seconds. The view sees it only at its next update or switch-on.
    static void Trip(double metres, float average, float maximum, int32_t seconds)
    {
        TRIPVALUES trip;
        trip.tripDistance = metres;
        trip.meanSpeed = average;
        trip.maxSpeed = maximum;
        Guidance().trip = trip;
        Guidance().travelTime = seconds;
    }
    // The expected picture of one value: the number in font 4 at (5, 3) and, if given, the unit in
    // font 1 on the same line at unitX.
    static Rgb565Image Value(int32_t area, const char* text, const char* unit = nullptr, int32_t unitX = 0)
    {
        if (unit == nullptr) {
            return Written(&TripSummaryPanelWD, area, kTripAreas[area], panel_Font(4, 1), 5, 3, text);
        }
        return Written(&TripSummaryPanelWD, area, kTripAreas[area], panel_Font(4, 1), 5, 3, text,
                       {{1, unitX, 3, unit}});
    }
    static Rgb565Image Time(const char* text)
    {
        return Written(&TripSummaryPanelWD, TRIP_AREA_TIME, kTripAreas[1], panel_Font(4, 1), 5, 3, text,
                       {{1, 43, 20, "H"}, {1, 90, 20, "'"}});
    }
    CTripSummaryView view_;
};

TEST_F(TripDataPage, TheTravelTimeUnderItsMarks)
{
    struct Row {
        int32_t seconds;
        const char* shown;
    };
    // Seconds are dropped, not rounded: 3599 s is 59 min 59 s and shows "00:59", and 45299 s shows
    // "12:34".
    for (const Row& row : {Row{0, "00:00"}, Row{3599, "00:59"}, Row{3600 * 12 + 34 * 60 + 59, "12:34"}}) {
        Trip(1500.0, 30.0f, 50.0f, row.seconds);
        view_.SetActiveStatus(true);
        const Rgb565Image shown = CutArea(kTripAreas[1]);
        EXPECT_EQ(shown.pixels, Time(row.shown).pixels) << row.seconds << " s";
        // Closing after each row makes the next one open the page afresh.
        view_.SetActiveStatus(false);
    }
}

TEST_F(TripDataPage, ASpeedShowsFiveCharactersAndLosesItsDecimalFromThreeDigits)
{
    ASSERT_EQ(wm_TripSummaryPanelShow(0), KTX_SUCCESS);
    struct Row {
        int32_t area;
        const char* text;
        const char* shown;
    };
    // Speeds keep at most five characters and lose the decimal from three digits on: "1234.5" is
    // shown as "1234" and "123456" as "12345", while "45.6" stays whole.
    const Row rows[] = {
        {TRIP_AREA_MAXIMUM, "123.4", "123"},  {TRIP_AREA_AVERAGE, "45.6", "45.6"},
        {TRIP_AREA_MAXIMUM, "1234.5", "1234"}, {TRIP_AREA_AVERAGE, "99.9", "99.9"},
        {TRIP_AREA_AVERAGE, "123456", "12345"}, {TRIP_AREA_MAXIMUM, "0.0", "0.0"},
        // The distance and the time are never cut.
        {TRIP_AREA_DISTANCE, "1234.5", "1234.5"},
    };
    for (const Row& row : rows) {
        ASSERT_EQ(wm_TripSummaryPanelValue(row.area, row.text), KTX_SUCCESS);
        // Taken before Value() prints its expected text into the same area.
        const Rgb565Image shown = CutArea(kTripAreas[row.area]);
        EXPECT_EQ(shown.pixels, Value(row.area, row.shown).pixels) << row.text;
    }
    // An empty value leaves the area as it was.
    ASSERT_EQ(wm_TripSummaryPanelValue(TRIP_AREA_AVERAGE, "12.5"), KTX_SUCCESS);
    // The area holds "12.5" at this point, so a call that cleared it would show up as a
    // difference.
    const Rgb565Image before = CutArea(kTripAreas[2]);
    EXPECT_EQ(wm_TripSummaryPanelValue(TRIP_AREA_AVERAGE, ""), KTX_SUCCESS);
    EXPECT_EQ(CutArea(kTripAreas[2]).pixels, before.pixels);
}

TEST_F(TripDataPage, TheValuesInMetricAndImperialUnits)
{
    struct Row {
        int32_t units;
        double metres;
        float maximum;
        const char* distance;
        const char* distanceUnit;
        const char* maximumShown;
        const char* speedUnit;
    };
    // In metric units 12345 m is shown as 12.3 km, but 850 m stays in metres. The maximum of 123.4
    // km/h loses its decimal by the speed cut, and 45.6 keeps it.
    const Row rows[] = {
        {0, 12345.0, 123.4f, "12.3", "km", "123", "km/h"},
        {0, 850.0, 45.6f, "850", "m", "45.6", "km/h"},
        {1, 20000.0, 120.0f, "12.3", "Mi", "76.6", "Mi/h"},
        {1, 500.0, 10.0f, "540", "yd", "6.4", "Mi/h"},
    };
    for (const Row& row : rows) {
        Guidance().units = row.units;
        Trip(row.metres, 30.0f, row.maximum, 600);
        view_.SetActiveStatus(true);
        // Both areas are cut before either comparison, because each Value() call draws on the
        // page.
        const Rgb565Image distance = CutArea(kTripAreas[0]);
        const Rgb565Image maximum = CutArea(kTripAreas[3]);
        EXPECT_EQ(distance.pixels, Value(0, row.distance, row.distanceUnit, 85).pixels) << row.metres;
        EXPECT_EQ(maximum.pixels, Value(3, row.maximumShown, row.speedUnit, 67).pixels) << row.maximum;
        view_.SetActiveStatus(false);
    }
}

TEST_F(TripDataPage, SwitchingOnOpensOnceAndRedrawsEveryTime)
{
    Trip(1000.0, 20.0f, 40.0f, 60);
    view_.SetActiveStatus(true);
    EXPECT_TRUE(view_.GetActiveStatus());
    EXPECT_EQ(TripSummaryPanelShown, 1);
    EXPECT_EQ(Instruments().keyboardFlushes, 1) << "the keys pressed before the page are dropped";
    EXPECT_EQ(CutArea(kTripAreas[1]).pixels, Time("00:01").pixels);

    // A new travel time tells a redraw from a page left alone: 60 s gave "00:01", 7200 s must give
    // "02:00". The flush count staying at 1 shows that the page was not opened again.
    Trip(1000.0, 20.0f, 40.0f, 7200);
    view_.SetActiveStatus(true);
    EXPECT_EQ(Instruments().keyboardFlushes, 1) << "opened once";
    EXPECT_EQ(CutArea(kTripAreas[1]).pixels, Time("02:00").pixels) << "redrawn";

    view_.SetActiveStatus(false);
    EXPECT_EQ(TripSummaryPanelShown, 0);
    EXPECT_EQ(wm_TripSummaryPanelShow(1), KTX_SUCCESS) << "closing a closed page does nothing";
    // A mode other than 0 or 1 is accepted as well and leaves the closed page closed.
    EXPECT_EQ(wm_TripSummaryPanelShow(2), KTX_SUCCESS);
    EXPECT_EQ(TripSummaryPanelShown, 0);
}

TEST_F(TripDataPage, InactiveOrWithoutItsPointersTheViewDrawsNothing)
{
    Trip(1000.0, 20.0f, 40.0f, 60);
    FillFb(kBlack);
    EXPECT_EQ(view_.Update(POSITION_UPDATED), KTX_SUCCESS) << "inactive";
    // The point (150, 230) lies inside the distance area, which spans x 121 to 230 and y 216 to
    // 254, so a drawn page would have changed it.
    EXPECT_EQ(Fb(150, 230), kBlack);

    ASSERT_EQ(wm_TripSummaryPanelShow(0), KTX_SUCCESS);
    // The page is opened without the view, so this is the area before any value is written.
    const Rgb565Image opened = CutArea(kTripAreas[0]);
    for (auto [model, controller] : {std::pair<CNavigator*, CNewRVXController*>{nullptr, &GuiController()},
                                     std::pair<CNavigator*, CNewRVXController*>{&GuidanceNavigator(), nullptr}}) {
        CTripSummaryView view;
        view.Initialise(model, controller);
        // Set directly, since an inactive view returns before its pointers matter. The two cases
        // also differ in their result: KTX_SUCCESS when inactive, 0 when a pointer is missing.
        view.m_active = true;
        EXPECT_EQ(view.Update(POSITION_UPDATED), 0u);
        EXPECT_EQ(CutArea(kTripAreas[0]).pixels, opened.pixels);
    }
}

TEST_F(TripDataPage, ThePage)
{
    // 3 h 25 min is 12300 s. The whole screen is compared with a stored picture, so a change to
    // the page's layout, fonts or colours needs a new reference.
    Trip(23456.0, 45.6f, 123.4f, 3 * 3600 + 25 * 60);
    view_.SetActiveStatus(true);
    scr_CompareWithReference(Cut(0, 0, kScreenWidth, kScreenHeight),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/trip_data_page.png", "trip_data_page");
}

// ---- The route information page ----

class RouteInfoPage : public InfoPageTest {
protected:
    // Gives the view a route of three points with a length and a time, and an empty store. Tests
    // that need address lines write them to a file with Store().
    void SetUp() override
    {
        InfoPageTest::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("k5_route_info_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        *GetRouteInfoStore() = CRouteInfoStore();
        ASSERT_EQ(wm_RouteInfoPanelCreate(), KTX_SUCCESS);
        // Lets code that has only the controller reach this view.
        GuiController().m_pRouteInfoView = &view_;
        view_.Initialise(&GuidanceNavigator(), &GuiController());
        Guidance().routePoints = {"start", "via", "end"};
        // Matched to the names by index: the start is at (100, 200), the position under which a
        // test enters its town.
        Guidance().routePositions = {{100, 200}, {300, 400}, {500, 600}};
        Guidance().routeLength = 12345;
        Guidance().routeTime = 5 * 3600 + 7 * 60;
    }
    void TearDown() override
    {
        wm_RouteInfoPanelShowHide(1);
        // The view is a member of this fixture and goes away with it, so the controller must let
        // go of its address first.
        GuiController().m_pRouteInfoView = nullptr;
        *GetRouteInfoStore() = CRouteInfoStore();
        std::filesystem::remove_all(folder_);
        InfoPageTest::TearDown();
    }
    // Writes the entries as a route information file and loads it through the store's own reader,
    // so the file format is tested too. The first entry is the start, the last the destination.
    void Store(const std::vector<roaduserfiles::RouteInfoEntry>& entries)
    {
        const roaduserfiles::Bytes bytes = roaduserfiles::RouteInfo(1, entries);
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before Load reads it.
        std::ofstream(folder_ / "car_routeinfo.rte", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        GetRouteInfoStore()->SetFolder(folder_.string());
        ASSERT_EQ(GetRouteInfoStore()->Load(folder_.c_str()), 1);
    }
    // The marks are passed in because their font and place change with the length of the time.
    static Rgb565Image Time(const char* text, int32_t font, Mark hours, Mark minutes)
    {
        return Written(&RouteInfoPanelWD, 2, kTimeBox, panel_Font(font, 1), 2, 2, text, {hours, minutes});
    }
    std::filesystem::path folder_;
    CRouteInfoView view_;
};

TEST_F(RouteInfoPage, TheEndsLinesFromTheStore)
{
    ud_Calls().towns[{100, 200}] = "Bormio";
    // An entry's second text heads its box and the third follows; empty texts give no line. The
    // start has no second text, so the town at the first route point, "Bormio", takes its place.
    Store({{"12", "", "Via_r Roma_s", "", "Centro", ""}, {"", "Milano", "Piazza Duomo", "Duomo", "", "20121"}});
    view_.SetActiveStatus(true);
    EXPECT_EQ(view_.m_startLines, (std::vector<std::string>{"Bormio", "Via_r Roma_s", "12", "Centro"}))
        << "an empty place line is the town at the start";
    EXPECT_EQ(view_.m_destLines, (std::vector<std::string>{"Milano", "Piazza Duomo", "20121", "Duomo"}));
    EXPECT_STREQ(view_.m_distanceText, "12.3");
    EXPECT_EQ(view_.m_distanceUnit, 0);
    // The route time of 5 h 7 min set by the fixture, 18420 s, with two digits for the hours.
    EXPECT_EQ(view_.m_timeText, "05:07");
    // Only each box's first line loses its markers, and only on the page.
    EXPECT_EQ(Guidance().Count("str_TrimAfterChar"), 2);
    EXPECT_EQ(Guidance().Count("str_TrimAfterChar Bormio"), 1);
    EXPECT_EQ(Guidance().Count("str_TrimAfterChar Milano"), 1);

    // Texts that fill their fields whole (no terminator in the file) stay
    // within them, however long the name written.
    const std::string longName(300, 'x');
    // All six texts are filled, so all six become lines and no town is looked up.
    Store({{longName, longName, longName, longName, longName, longName}, {"", "B", "", "", "", ""}});
    view_.Update(REDRAW);
    ASSERT_EQ(view_.m_startLines.size(), 6u);
    for (const std::string& line : view_.m_startLines) {
        EXPECT_LE(line.size(), 128u);
    }
    EXPECT_EQ(wm_RouteInfoPanelDraw(), KTX_SUCCESS);

    // Without a town at the start nor records the boxes stay empty.
    *GetRouteInfoStore() = CRouteInfoStore();
    // The towns go as well, or the start would still get "Bormio" from its position.
    ud_Calls().towns.clear();
    EXPECT_EQ(view_.Update(REDRAW), 0u);
    EXPECT_TRUE(view_.m_startLines.empty());
    EXPECT_TRUE(view_.m_destLines.empty());
}

TEST_F(RouteInfoPage, OnlyRedrawDeviationAndUnitsCollectWithARoute)
{
    Store({{"", "Bormio", "", "", "", ""}, {"", "Milano", "", "", "", ""}});
    // Set directly, so that no switch-on collects lines before the loop begins.
    view_.m_active = true;
    for (int32_t code = POSITION_UPDATED; code <= SENSOR_UPDATED; ++code) {
        // A marker that only a fresh collection replaces. The result is 0 for every code, so the
        // lines alone tell whether the view collected.
        view_.m_startLines = {"old"};
        EXPECT_EQ(view_.Update(static_cast<enumWHATCHANGED>(code)), 0u);
        const bool collects = code == REDRAW || code == ROUTE_DEVIATION || code == UNITS_CHANGED;
        EXPECT_EQ(view_.m_startLines, collects ? std::vector<std::string>{"Bormio"} : std::vector<std::string>{"old"})
            << "code " << code;
    }
    // The store still holds both records, so it is the missing route points that stop the
    // collection.
    Guidance().routePoints.clear();
    view_.m_startLines = {"old"};
    view_.Update(REDRAW);
    EXPECT_EQ(view_.m_startLines, std::vector<std::string>{"old"}) << "no route point";
    view_.m_active = false;
    view_.Update(REDRAW);
    EXPECT_EQ(view_.m_startLines, std::vector<std::string>{"old"}) << "inactive";
}

TEST_F(RouteInfoPage, TheTimeBoxByLengthAndTravelMode)
{
    const Mark kHoursLarge{1, 40, 20, "H"};
    const Mark kMinutesLarge{1, 87, 20, "'"};
    struct Case {
        int32_t mode;
        int32_t seconds;
        const char* text;
        int32_t font;
        Mark hours;
        Mark minutes;
    };
    // "99:59" is the longest time in font 4; "100:00" has one character more and takes font 3,
    // with smaller marks moved to fit. Modes 5 to 7 show dashes whatever the route time, so 100
    // hours in mode 7 still uses font 4.
    const Case cases[] = {
        {3, 99 * 3600 + 59 * 60, "99:59", 4, kHoursLarge, kMinutesLarge},
        {4, 100 * 3600, "100:00", 3, {0, 33, 20, "H"}, {0, 58, 17, "'"}},
        {5, 600, "--:--", 4, kHoursLarge, kMinutesLarge},
        {6, 600, "--:--", 4, kHoursLarge, kMinutesLarge},
        {7, 100 * 3600, "--:--", 4, kHoursLarge, kMinutesLarge},
    };
    for (const Case& c : cases) {
        // Mode and time are set before the switch-on, which is when the view collects them.
        ud_Calls().travelMode = c.mode;
        Guidance().routeTime = c.seconds;
        view_.SetActiveStatus(true);
        const Rgb565Image shown = CutArea(kTimeBox);
        EXPECT_EQ(shown.pixels, Time(c.text, c.font, c.hours, c.minutes).pixels) << "mode " << c.mode;
        view_.SetActiveStatus(false);
    }
}

TEST_F(RouteInfoPage, ThePage)
{
    // Time and distance come from the fixture, "05:07" and "12.3". The marker in "Via Roma_r 12"
    // is in a second line, which is not trimmed.
    Store({{"", "Bormio", "Via Roma_r 12", "", "", ""}, {"23030", "Livigno", "Piazza Plan", "", "", ""}});
    view_.SetActiveStatus(true);
    EXPECT_TRUE(RouteInfoPanelShown);
    scr_CompareWithReference(Cut(0, 0, kScreenWidth, kScreenHeight),
                             std::string(K5_TEST_SOURCE_DIR) + "/reference/route_info_page.png", "route_info_page");
    view_.SetActiveStatus(false);
    EXPECT_FALSE(RouteInfoPanelShown);
}

} // namespace
