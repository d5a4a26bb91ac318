// The instrument pages: the altitude strip, the compass rose and its turn,
// the barometer with its pressure graph, and their pictures.
#include "frontend/info/tests/info_fixture.h"
#include "frontend/info/tests/instrument_pages.h"

#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_bedata.h"
#include "frontend/core/fe_navplan.h"

#include "platform/ktx_task.h"

#include <cmath>
#include <vector>

namespace {

// The values the tests put in PC_MAGVAR. With the variation of 2.0 set in SetUp, a true course of
// 123 reads 121 under kMagnetic, and a sensor heading of 100 reads 102 under kTrue.
constexpr int32_t kMagnetic = 1, kTrue = 2;

// Drives the strip, compass and barometer pages by writing the sensor and GPS values straight into
// db, then calling the wm_ open, update and close functions. The results are read back from the
// controls of the frames, from the shared alarm table and pressure image, and from the pixels of
// the screen.
class Instruments : public InfoTest {
protected:
    // The base sandbox and the pages must exist before a window is touched. The wrappers are
    // needed because an ASSERT that fails inside a called function leaves just that function, and
    // SetUp would otherwise go on.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(CreateInstrumentPages());
        // The base fixture leaves the plan window open. It is closed and both window ids are
        // cleared, so that the ids checked after an opening or closing come from the page under
        // test.
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        db->status = FE_ST_NAV;
        db->previousStatus = FE_ST_PLAN;
        // The alarm table is global and outlives a test, so it goes back to its initial state here
        // and again in TearDown. A warning left raised would spoil the next test's checks.
        AlarmDescr = fe_InitialAlarmDescr;
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
        pc_SetInt(db->settings, PC_SPEED_UNIT, 3);
        pc_SetInt(db->settings, PC_MAGVAR, kMagnetic);
        pc_SetInt(db->settings, PC_TIME_REFERENCE, 1);
        pc_SetDouble(db->settings, PC_TIME_OFFSET, 0.0);
        db->speedOverGround = 5.0;
        db->courseOverGround = 123.0;
        db->magVariation = {2.0, 1};
        db->gpsTime = 123456.0;
        db->gpsTimeValid = 1;
        db->gpsDate = 10126.0;
        // The sensor's altitude, 1234, differs on purpose from the GPS altitude of 1456 below. The
        // strip must show the first and the compass page the second, so a mix-up of the sources
        // fails.
        db->sensorData.altitude = {1234.0, 1};
        db->fixMode = '3';
        db->altitude = 1456.0;
        db->altitudeValid = 1;
        db->sensorData.heading = {0.0, 1};
        db->sensorData.pressure = {1012.4, 1};
        db->sensorData.weather = {3.0, 1};
        fe_ResetPressureGraphImage(fe_GetPressureGraphImage());
    }
    // Some tests end with their page still open, and it is closed here while the sandbox still
    // exists. The base TearDown therefore comes last.
    void TearDown() override
    {
        ASSERT_EQ(fe_CloseCurrentNavWindow(db), KTX_SUCCESS);
        AlarmDescr = fe_InitialAlarmDescr;
        fe_ResetPressureGraphImage(fe_GetPressureGraphImage());
        InfoTest::TearDown();
    }

    // Warnings are numbered from 1 and the entries from 0. Any state but idle counts as raised,
    // whether or not the warning is on the screen.
    static bool Raised(int32_t warning) { return AlarmDescr.entries[warning - 1].state != FE_ALARM_IDLE; }

    // The screen pixel of a point of a draw area of a full-screen page.
    uint16_t AreaPixel(const WD& page, int32_t area, int32_t x, int32_t y) const
    {
        // The area's position is relative to its page, so the page's own position is added below.
        // EXPECT is used since ASSERT cannot stand in a function that returns a value.
        WinPosition at{};
        EXPECT_EQ(WN_DAGetPos(const_cast<WD*>(&page), area, &at), KTX_SUCCESS);
        const Rgb565Image screen = FrameBuffer();
        const int32_t sx = page.windowControl.x + at.x + x, sy = page.windowControl.y + at.y + y;
        // Window coordinates run upwards from the bottom left, while the picture is stored from
        // the top row down, 240 pixels to a row. The screen point (40, 3) is thus pixel 316 * 240
        // + 40 = 75880.
        return screen.pixels[static_cast<size_t>((319 - sy) * 240 + sx)];
    }

    // Passes a new heading through the update as a sensor message would: the value is stored as
    // valid and the change flag raised before the call.
    KtxStatus Heading(double heading)
    {
        db->sensorData.heading = {heading, 1};
        db->sensorChanged = 1;
        return wm_UpdateCompassWindow(db, 0);
    }

    // The sensor requests among the commands sent since the last call.
    static int32_t SensorRequests()
    {
        int32_t n = 0;
        for (const SentCommand& c : Commands()) {
            n += c.code == NE_CMD_SENSOR_REQUEST ? 1 : 0;
        }
        return n;
    }

    // A log of n samples newest first, 30 minutes apart, its newest at the
    // given date and time.
    static PressureGraphImage* Log(int32_t n, double date, int32_t time, double (*pressure)(int32_t))
    {
        // There is one image for the whole program, and the barometer page draws from it. The
        // reset clears what an earlier log left beyond the n samples written here.
        PressureGraphImage* image = fe_GetPressureGraphImage();
        fe_ResetPressureGraphImage(image);
        image->date = date;
        image->time = time;
        for (int32_t i = 0; i < n; ++i) {
            image->pressures[i] = pressure(i);
            image->flags[i] = 1;
        }
        // The index of the oldest sample, since the newest is at 0: a log of 10 samples ends at 9.
        image->lastIndex = n - 1;
        image->imageStatus = 2;
        // A value other than the 1 that the tests expect after drawing, so that a graph which was
        // not drawn is noticed.
        image->drawnFlag = 2;
        return image;
    }
};

// ---- Altitude strip ----

TEST_F(Instruments, TheStripTakesTheWaypointOrTheCourseBox)
{
    // The first two rows open a strip from no window, where the mode decides. In the third row the
    // mode stays 2 and the strip still changes to FE_WIN_ALTITUDE_2, so opening again swaps the
    // middle box.
    const struct {
        int32_t current;
        int32_t mode;
        int32_t id;
    } cases[] = {{FE_WIN_NONE, 2, FE_WIN_ALTITUDE},
                 {FE_WIN_NONE, 1, FE_WIN_ALTITUDE_2},
                 {FE_WIN_ALTITUDE, 2, FE_WIN_ALTITUDE_2},
                 {FE_WIN_ALTITUDE_2, 2, FE_WIN_ALTITUDE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.current << " mode " << c.mode);
        if (c.current != FE_WIN_NONE) {
            // Picks the mode that leads to the wanted starting strip from no window: 2 for
            // FE_WIN_ALTITUDE, 1 for FE_WIN_ALTITUDE_2.
            db->navigationMode = c.current == FE_WIN_ALTITUDE ? 2 : 1;
            ASSERT_EQ(wm_OpenAltitudeInfo(db), KTX_SUCCESS);
            ASSERT_EQ(db->currentWindowId, c.current);
        }
        db->navigationMode = c.mode;
        ASSERT_EQ(wm_OpenAltitudeInfo(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, c.id);
        EXPECT_TRUE(Shown(VmgSogWD));
        EXPECT_TRUE(Shown(WindAltitWD));
        // The speed and altitude boxes belong to both strips. Exactly one of the two middle boxes
        // may be shown, or they would cover each other's place in the strip.
        EXPECT_EQ(Shown(WindWptWD), c.id == FE_WIN_ALTITUDE);
        EXPECT_EQ(Shown(WindcorsWD), c.id == FE_WIN_ALTITUDE_2);
        ASSERT_EQ(wm_CloseAltitudeInfo(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
        EXPECT_EQ(db->previousWindowId, c.id);
        // All four frames are checked whichever strip was open, so that a swap which leaves the
        // old middle box behind is caught too.
        for (WD* w : {&VmgSogWD, &WindWptWD, &WindcorsWD, &WindAltitWD}) {
            EXPECT_FALSE(Shown(*w));
        }
    }
}

TEST_F(Instruments, TheStripShowsTheSensorAltitudeAndTheCourse)
{
    db->navigationMode = 1;
    const struct {
        // The course depends on the fix and the altitude on its own valid flag. The last row shows
        // them apart: no fix makes the course bad while the sensor's altitude is still shown.
        int32_t fix;
        int32_t reference;
        int32_t altitudeValid;
        int32_t label;
        bool courseBad;
    } cases[] = {{FE_FIX_OK, kMagnetic, 1, 32, false},
                 {FE_FIX_OK_NO_TIME, kTrue, 1, 31, false},
                 {FE_FIX_BAD, kTrue, 0, 31, true},
                 {FE_FIX_NONE, kMagnetic, 1, 32, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << " reference " << c.reference);
        db->fixStatus = c.fix;
        pc_SetInt(db->settings, PC_MAGVAR, c.reference);
        db->sensorData.altitude = {1234.0, c.altitudeValid};
        ASSERT_EQ(wm_OpenAltitudeInfo(db), KTX_SUCCESS);
        ASSERT_EQ(db->currentWindowId, FE_WIN_ALTITUDE_2);
        EXPECT_EQ(Field(&WindcorsWD, 0).badValue, c.courseBad ? 1 : 0);
        // The label and the text are compared for a good course alone; for a bad one the flag is
        // what counts. Under the magnetic reference 123 less the variation of 2 gives 121.
        if (!c.courseBad) {
            EXPECT_EQ(LangCode(&WindcorsWD, 1), c.label);
            EXPECT_EQ(std::stoi(Text(&WindcorsWD, 0)), c.reference == kMagnetic ? 121 : 123);
        }
        EXPECT_EQ(Field(&WindAltitWD, 0).badValue, c.altitudeValid ? 0 : 1);
        if (c.altitudeValid) {
            EXPECT_EQ(std::stoi(Text(&WindAltitWD, 0)), 1234) << "the sensor's altitude, not the GPS one";
        }
        ASSERT_EQ(wm_CloseAltitudeInfo(db), KTX_SUCCESS);
    }
}

TEST_F(Instruments, TheStripsTarget)
{
    db->navigationMode = 2;
    // Without a route: no target.
    ASSERT_EQ(wm_OpenAltitudeInfo(db), KTX_SUCCESS);
    ASSERT_EQ(db->currentWindowId, FE_WIN_ALTITUDE);
    // Both target fields must be flagged bad, so that no stale distance or time stands in the box
    // when there is nothing to go to.
    EXPECT_EQ(Field(&WindWptWD, 0).badValue, 1);
    EXPECT_EQ(Field(&WindWptWD, 1).badValue, 1);
    ASSERT_EQ(wm_CloseAltitudeInfo(db), KTX_SUCCESS);

    // The route is built under the planning status and the status is then set back, because the
    // strip is tested as it appears in navigation.
    db->status = FE_ST_PLAN;
    BuildRoute({{10, 10}, {20, 10}, {30, 10}});
    db->status = FE_ST_NAV;
    db->targetPoint = HandleAt(2);
    // 5 knots over the distance to the target: a time of under a day in
    // hours and minutes (hhmm), the days above them.
    ASSERT_EQ(wm_OpenAltitudeInfo(db), KTX_SUCCESS);
    EXPECT_EQ(Field(&WindWptWD, 0).badValue, 0);
    EXPECT_EQ(Field(&WindWptWD, 1).badValue, 0);
    EXPECT_EQ(TextCode(&WindWptWD, 0), 17) << "km";
    ASSERT_NO_FATAL_FAILURE(Picture("altitude_strip_waypoint", {&VmgSogWD, &WindWptWD, &WindAltitWD}));
    ASSERT_EQ(wm_CloseAltitudeInfo(db), KTX_SUCCESS);

    // The strip was closed before the mode changes, so this opening starts from no window and the
    // mode picks the course box. An open strip would be swapped instead. TearDown closes this last
    // one.
    db->navigationMode = 1;
    ASSERT_EQ(wm_OpenAltitudeInfo(db), KTX_SUCCESS);
    ASSERT_NO_FATAL_FAILURE(Picture("altitude_strip_course", {&VmgSogWD, &WindcorsWD, &WindAltitWD}));
}

// ---- Compass ----

TEST_F(Instruments, TheRoseTurnsInTenDegreeStepsAcrossNorthToo)
{
    // The steps are the angles drawn on the way, without the start and the final angle. There is
    // one fewer than the whole tens in the shorter way round: 0 to 90 has 8, 0 to 15 has none.
    // From 10 to 340 the shorter way is 30 degrees across north, which gives 0 and 350. Without an
    // earlier angle there is nothing to turn from.
    const struct {
        double from;
        double to;
        std::vector<double> steps;
    } cases[] = {
        {0.0, 15.0, {}},
        {0.0, 90.0, {10, 20, 30, 40, 50, 60, 70, 80}},
        {90.0, 0.0, {80, 70, 60, 50, 40, 30, 20, 10}},
        {0.0, 170.0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160}},
        {0.0, 350.0, {}},
        {10.0, 340.0, {0, 350}},
        {340.0, 10.0, {350, 0}},
        {wm_compass::kNoAngle, 90.0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wm_compass::turnSteps(c.from, c.to), c.steps) << c.from << " -> " << c.to;
    }
}

TEST_F(Instruments, TheCompassTurnSleepsBetweenSteps)
{
    // One sleep belongs to each intermediate step. From heading 0 to 190 the shorter way is 170
    // degrees, hence 16 sleeps; from 350 to 20 it is 30 degrees across north, hence 2.
    const struct {
        double from;  // headings
        double to;
        uint32_t sleeps;
    } cases[] = {{0.0, 15.0, 0}, {0.0, 270.0, 8}, {0.0, 190.0, 16}, {0.0, 10.0, 0}, {350.0, 20.0, 2}, {20.0, 350.0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        db->sensorData.heading = {c.from, 1};
        ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
        // Read after the opening, so that drawing the page for the first time is not counted as
        // part of the turn.
        const uint32_t start = KTX_Retrieve_Clock();
        ASSERT_EQ(Heading(c.to), KTX_SUCCESS);
        const uint32_t ticks = KTX_Retrieve_Clock() - start;
        // A sleep lasts at least 10 ticks, so 16 sleeps need 160 or more. Only a lower bound can
        // be checked here, as the drawing itself takes time as well.
        EXPECT_GE(ticks, 10 * c.sleeps);
        if (c.sleeps == 0) {
            EXPECT_LT(ticks, 10u) << "drawn at once";
        }
        // The rose turns against the heading: at heading 270 it stands at 90. The final angle must
        // be exact even though the steps are of ten degrees.
        EXPECT_DOUBLE_EQ(DrawnAngle, 360.0 - c.to);
        EXPECT_EQ(std::stoi(Text(&CompassWD, 1)), static_cast<int>(c.to));
        ASSERT_EQ(wm_CloseCompassWindow(db), KTX_SUCCESS);
    }
}

TEST_F(Instruments, TheRoseGeometry)
{
    // A point at angle t and radius r: 117 + trunc(sin t) + trunc(r sin t)
    // across, likewise with the cosine up.
    auto point = [](double degrees, double radius) {
        const double t = degrees / 57.29577951;
        // The term without the radius is 0 unless the sine or cosine is exactly 1 or -1, where it
        // moves the point one pixel outwards. At angle 0 and radius 46 the point is (117, 164),
        // not (117, 163).
        return GrPoint{static_cast<int32_t>(117 + std::trunc(std::sin(t)) + std::trunc(radius * std::sin(t))),
                       static_cast<int32_t>(117 + std::trunc(std::cos(t)) + std::trunc(radius * std::cos(t)))};
    };
    // One quarter of the star's outline: a long tip at 0 degrees, a notch at 25, a shorter tip at
    // 45 and a notch at 65. The pattern repeats every 90 degrees, so point 5 is the notch at 90 +
    // 25 = 115.
    const double radii[4] = {46, 20, 36, 20};
    const double offsets[4] = {0, 25, 45, 65};
    for (double heading : {0.0, 45.0, 200.0}) {
        SCOPED_TRACE(heading);
        db->sensorData.heading = {heading, 1};
        ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
        // The rose is turned by the opposite of the heading, which brings the direction faced to
        // the top. At heading 45 the angle is 315 and the N stands up and to the left.
        const double a = 360.0 - heading;
        GrPoint rim[16];
        for (int32_t i = 0; i < 16; ++i) {
            rim[i] = point(a + 90.0 * (i / 4) + offsets[i % 4], radii[i % 4]);
        }
        // Each triangle joins the centre with two neighbouring rim points, and the remainder by 16
        // closes the ring from the last point to the first.
        for (int32_t i = 0; i < 16; ++i) {
            const GrPoint& p = rim[i];
            const GrPoint& q = rim[(i + 1) % 16];
            // Inside the triangle, a little from its centroid towards the rim.
            const int32_t x = static_cast<int32_t>(std::lround((117 + 2.0 * p.x + 2.0 * q.x) / 5.0));
            // The centre weighs 1 and the rim points 2 each. At heading 0 the first triangle has
            // the rim points (117, 164) and (125, 135), so the sample is (120, 143), well away
            // from the edges.
            const int32_t y = static_cast<int32_t>(std::lround((117 + 2.0 * p.y + 2.0 * q.y) / 5.0));
            // Black and light grey alternate around the star, which gives its tips a dark and a
            // light side. A sample in the wrong triangle would show the other colour.
            EXPECT_EQ(AreaPixel(CompassWD, 1, x, y), i % 2 == 0 ? 0x0000 : 0xBDF7) << "triangle " << i;
        }
        const GrPoint n = point(a, 74);
        // The stored position is the corner from which the letter is drawn, so it lies left of and
        // below the point on the circle of radius 74. At heading 0 that point is (117, 192) and
        // the corner (112, 182).
        EXPECT_EQ(DirStrPos[0].x, n.x - 5);
        EXPECT_EQ(DirStrPos[0].y, n.y - 10);
        const GrPoint ne = point(a + 45, 74);
        EXPECT_EQ(DirStrPos[1].x, ne.x - 5);
        EXPECT_EQ(DirStrPos[1].y, ne.y - 6);
        // One red pixel in a box of 12 by 16 from the corner is enough, so the check does not
        // depend on the shape of the letter.
        bool red = false;
        for (int32_t dx = 0; dx < 12 && !red; ++dx) {
            for (int32_t dy = 0; dy < 16 && !red; ++dy) {
                red = AreaPixel(CompassWD, 1, DirStrPos[0].x + dx, DirStrPos[0].y + dy) == 0xE041;
            }
        }
        EXPECT_TRUE(red) << "the N in red";
        EXPECT_EQ(std::stoi(Text(&CompassWD, 0)), 1456) << "the GPS antenna's altitude";
        const std::string name = "compass_" + std::to_string(static_cast<int>(heading));
        ASSERT_NO_FATAL_FAILURE(Picture(name, {&CompassWD}));
        ASSERT_EQ(wm_CloseCompassWindow(db), KTX_SUCCESS);
    }
}

TEST_F(Instruments, TheCompassReferenceAndItsWarning)
{
    // A true bearing needs a fix. In the third row true is asked for without one: the page falls
    // back to the magnetic mark and the sensor's 100, and raises the warning. The fourth row asks
    // for magnetic anyway, so nothing is raised.
    const struct {
        int32_t fix;
        int32_t reference;
        int32_t mark;
        int32_t shown;  // the bearing
        bool warning;
    } cases[] = {{FE_FIX_OK, kMagnetic, 25, 100, false},
                 {FE_FIX_OK, kTrue, 26, 102, false},
                 {FE_FIX_NONE, kTrue, 25, 100, true},
                 {FE_FIX_NONE, kMagnetic, 25, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fix " << c.fix << " reference " << c.reference);
        // Cleared in each round, or the warning raised by the third row would still be found in
        // the fourth.
        AlarmDescr = fe_InitialAlarmDescr;
        db->fixStatus = c.fix;
        pc_SetInt(db->settings, PC_MAGVAR, c.reference);
        db->sensorData.heading = {100.0, 1};
        ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, FE_WIN_COMPASS);
        EXPECT_EQ(TextCode(&CompassWD, 1), c.mark);
        EXPECT_EQ(std::stoi(Text(&CompassWD, 1)), c.shown);
        EXPECT_EQ(Raised(FE_WARNING_COMPASS_MAGNETIC), c.warning);
        ASSERT_EQ(wm_CloseCompassWindow(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
        EXPECT_EQ(db->previousWindowId, FE_WIN_COMPASS);
        EXPECT_FALSE(Shown(CompassWD));
    }
    // Closing acknowledges the warning on the screen.
    db->fixStatus = FE_FIX_NONE;
    pc_SetInt(db->settings, PC_MAGVAR, kTrue);
    ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
    // The warning is put on the screen by hand, in both the table's shown number and the entry's
    // state. The check after closing asks just that the entry has left the shown state.
    AlarmDescr.shown = FE_WARNING_COMPASS_MAGNETIC;
    AlarmDescr.entries[FE_WARNING_COMPASS_MAGNETIC - 1].state = FE_ALARM_SHOWN;
    ASSERT_EQ(wm_CloseCompassWindow(db), KTX_SUCCESS);
    EXPECT_NE(AlarmDescr.entries[FE_WARNING_COMPASS_MAGNETIC - 1].state, FE_ALARM_SHOWN);

    db->sensorData.heading.valid = 0;
    ASSERT_EQ(wm_OpenCompassWindow(db), KTX_SUCCESS);
    EXPECT_EQ(Field(&CompassWD, 1).badValue, 1) << "no heading";
}

// ---- Barometer ----

TEST_F(Instruments, ThePressureAndTheForecastPicture)
{
    ASSERT_EQ(wm_OpenBarometerWindow(db), KTX_SUCCESS);
    // The pressure is rounded to the nearest whole number, a half going up: 1012.5 shows as 1013.
    // Comparing numbers rather than strings leaves any padding of the field out of the test.
    const struct {
        double pressure;
        int32_t valid;
        const char* shown;
    } pressures[] = {{1012.4, 1, "1012"}, {1012.5, 1, "1013"}, {999.49, 1, "999"}};
    for (const auto& c : pressures) {
        db->sensorData.pressure = {c.pressure, c.valid};
        db->sensorChanged = 1;
        ASSERT_EQ(wm_UpdateBarometerWindow(db, 0), KTX_SUCCESS);
        EXPECT_EQ(std::stoi(Text(&BarometerWD, 0)), std::stoi(c.shown)) << c.pressure;
    }
    db->sensorData.pressure.valid = 0;
    ASSERT_EQ(wm_UpdateBarometerWindow(db, 1), KTX_SUCCESS);
    EXPECT_EQ(Field(&BarometerWD, 0).badValue, 1);

    // The picture drawn, compared with the slot's images (bottom row first).
    const struct {
        // Codes 1, 3 and 5 take image 6 - code, so 1 takes image 5. Codes outside 1 to 5 and an
        // invalid value take image 0.
        double code;
        int32_t valid;
        int32_t image;
    } weathers[] = {{1, 1, 5}, {3, 1, 3}, {5, 1, 1}, {0, 1, 0}, {6, 1, 0}, {3, 0, 0}};
    for (const auto& c : weathers) {
        SCOPED_TRACE(testing::Message() << "weather " << c.code << " valid " << c.valid);
        db->sensorData.weather = {c.code, c.valid};
        ASSERT_EQ(wm_UpdateBarometerWindow(db, 1), KTX_SUCCESS);
        int32_t matching = 0;
        for (int32_t row = 0; row < 40; ++row) {
            for (int32_t col = 0; col < 40; ++col) {
                // Two bytes a pixel, the high byte first, the images one after another. Row 1,
                // column 2 of image 3 starts 84 bytes after that image's beginning. Rows run
                // upwards in both the slot and the draw area, so no flip is needed.
                const size_t at = static_cast<size_t>(c.image * FE_FORECAST_BYTES + (row * 40 + col) * 2);
                const uint16_t expected = static_cast<uint16_t>(Bitmap_40x40[at] << 8 | Bitmap_40x40[at + 1]);
                matching += AreaPixel(BarometerWD, 0, 40 + col, 3 + row) == expected ? 1 : 0;
            }
        }
        // All 40 * 40 pixels must match. Counting them gives one failure for a wrong picture
        // instead of up to 1600.
        EXPECT_EQ(matching, 1600);
    }
}

TEST_F(Instruments, ThePressureRange)
{
    // The bottom is the lowest pressure rounded down and the top lies six steps above it. Samples
    // from 1000.2 to 1019.2 need more than 6 * 3 above 1000, so the step is 4 and the top 1024. A
    // constant pressure still gets a step of 1, which keeps the scale from being zero.
    const struct {
        double (*pressure)(int32_t);
        int32_t n;
        double bottom;
        double step;
        double top;
    } cases[] = {
        {[](int32_t) { return 1013.0; }, 10, 1013, 1, 1019},
        {[](int32_t i) { return 1000.2 + i; }, 20, 1000, 4, 1024},
        {[](int32_t i) { return 990.0 + 0.1 * i; }, 105, 990, 2, 1002},
    };
    for (const auto& c : cases) {
        PressureGraphImage* image = Log(c.n, 10126.0, 120000, c.pressure);
        ASSERT_EQ(wm_OpenBarometerWindow(db), KTX_SUCCESS);
        EXPECT_EQ(image->drawnFlag, 1);
        EXPECT_DOUBLE_EQ(image->bottom, c.bottom);
        EXPECT_DOUBLE_EQ(image->step, c.step);
        EXPECT_DOUBLE_EQ(image->top, c.top);
        // Pressure per pixel over a graph 150 pixels high: the range from 1013 to 1019 gives 0.04.
        EXPECT_DOUBLE_EQ(image->yScale, (c.top - c.bottom) / 150.0);
        EXPECT_FALSE(Raised(FE_WARNING_NO_PRESSURE_DATA));
        ASSERT_EQ(wm_CloseBarometerWindow(db), KTX_SUCCESS);
    }
}

TEST_F(Instruments, ALogWithoutValidSamplesIsNoData)
{
    // There is no data either when the log is empty, with a last index of -1, or when all its
    // samples are flagged so. A last index of 200 with valid flags must still give a graph.
    const struct {
        int32_t lastIndex;
        bool flagged;
        bool drawn;
    } cases[] = {{-1, true, false}, {5, false, false}, {200, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "last " << c.lastIndex << " flagged " << c.flagged);
        AlarmDescr = fe_InitialAlarmDescr;
        PressureGraphImage* image = Log(FE_PRESSURE_SAMPLES, 10126.0, 120000, [](int32_t) { return 1013.0; });
        // Set after the log has been filled, since Log writes a last index of its own.
        image->lastIndex = c.lastIndex;
        if (!c.flagged) {
            for (int32_t& flag : image->flags) {
                flag = FE_PRESSURE_NO_DATA;
            }
        }
        ASSERT_EQ(wm_OpenBarometerWindow(db), KTX_SUCCESS);
        EXPECT_EQ(Raised(FE_WARNING_NO_PRESSURE_DATA), !c.drawn);
        EXPECT_EQ(image->drawnFlag == 1, c.drawn);
        // Data arriving later are drawn and the warning goes.
        Log(4, 10126.0, 120000, [](int32_t) { return 1013.0; });
        ASSERT_EQ(wm_UpdateBarometerWindow(db, 0), KTX_SUCCESS);
        EXPECT_FALSE(Raised(FE_WARNING_NO_PRESSURE_DATA));
        ASSERT_EQ(wm_CloseBarometerWindow(db), KTX_SUCCESS);
        EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
        EXPECT_EQ(db->previousWindowId, FE_WIN_BAROMETER);
    }
}

TEST_F(Instruments, TheTimeAxisAndTheMidnight)
{
    // 50 samples (24.5 hours) up to 06:15 local on 2 January 2026 (UTC
    // 05:15, one hour east): from 05:45 on the 1st, 25 hours, hour step 5.
    pc_SetDouble(db->settings, PC_TIME_OFFSET, 10000.0);
    // Date and time are numbers in the forms ddmmyy and hhmmss, so 51500 is 05:15. The offset of
    // 10000 is one hour in the same form.
    PressureGraphImage* image = Log(50, 20126.0, 51500, [](int32_t i) { return 1005.0 + 0.2 * (i % 20); });
    ASSERT_EQ(wm_OpenBarometerWindow(db), KTX_SUCCESS);
    // The axis starts at the full hour before the oldest sample, 05:45. Six steps of 4 hours would
    // end before 06:15 on the next day, so the step is 5.
    EXPECT_EQ(image->startHour, 5);
    EXPECT_EQ(image->hourStep, 5);
    // Minutes per pixel: six steps of 5 hours are 1800 minutes over 160 pixels, which is 11.25.
    EXPECT_DOUBLE_EQ(image->xScale, 5 * 360 / 160.0);
    EXPECT_DOUBLE_EQ(image->timeZoneOffset, 10000.0);
    // The midnight line 19 hours after the start hour line, in dotted blue.
    int32_t x = 0, y = 0;
    fe_PressureGraphGetPixelPos(image, 19 * 60, image->bottom, &x, &y);
    // 1140 minutes at 11.25 a pixel are 101 whole pixels, and with the left edge at 40 the line
    // stands at 141.
    EXPECT_EQ(x, 40 + static_cast<int32_t>(19 * 60 / image->xScale));
    int32_t blue = 0;
    // Counts the blue pixels in the 150 rows of the graph. Too few would mean no line, and all 150
    // a solid one.
    for (int32_t row = 30; row < 180; ++row) {
        blue += AreaPixel(BarometerWD, 1, x, row) == 0x001F ? 1 : 0;
    }
    EXPECT_GT(blue, 30);
    EXPECT_LT(blue, 150) << "dotted";
    ASSERT_NO_FATAL_FAILURE(Picture("barometer_two_days", {&BarometerWD}));
    // A new offset draws the graph again.
    pc_SetDouble(db->settings, PC_TIME_OFFSET, 0.0);
    ASSERT_EQ(wm_UpdateBarometerWindow(db, 0), KTX_SUCCESS);
    // With no offset the oldest sample is at 04:45, so the axis starts at 4. The update has to
    // notice the changed setting by itself, as no new sensor value is announced.
    EXPECT_EQ(image->startHour, 4);
    EXPECT_DOUBLE_EQ(image->timeZoneOffset, 0.0);
}

TEST_F(Instruments, TheDataAreAskedForAgainAfterFiveMinutes)
{
    // Asked for at the opening, once when the last request is recent.
    wm_barometer::LastUpdatedTime = KTX_Retrieve_Clock();
    ASSERT_EQ(wm_OpenBarometerWindow(db), KTX_SUCCESS);
    // Asking once sends two sensor requests. Taking the count here also clears the commands of the
    // opening, so that the cases below start from none.
    EXPECT_EQ(SensorRequests(), 2);
    // The limit itself is not enough: 30000 ticks send nothing and 30001 send both requests.
    const struct {
        uint32_t ago;
        int32_t requests;
    } cases[] = {{30000, 0}, {30001, 2}, {1, 0}};
    for (const auto& c : cases) {
        // The clock runs on: a try counts only when no tick passed during
        // the update, so that the ticks since the request are exactly ago.
        bool counted = false;
        for (int attempt = 0; attempt < 20 && !counted; ++attempt) {
            const uint32_t before = KTX_Retrieve_Clock();
            wm_barometer::LastUpdatedTime = before - c.ago;
            ASSERT_EQ(wm_UpdateBarometerWindow(db, 0), KTX_SUCCESS);
            // Taken before the clock is looked at, also in a try that will not count. Its commands
            // would otherwise be added to those of the next try.
            const int32_t requests = SensorRequests();
            if (KTX_Retrieve_Clock() == before) {
                EXPECT_EQ(requests, c.requests) << c.ago;
                counted = true;
            }
        }
        // Fails when the clock moved on in all 20 tries, so a case cannot pass without having been
        // checked.
        EXPECT_TRUE(counted) << c.ago;
    }
    // Across the wrap of the clock.
    wm_barometer::LastUpdatedTime = KTX_Retrieve_Clock() + (UINT32_MAX - 30001u);
    // The stored time is usually above the present clock, but the unsigned difference is 30002
    // ticks, just over the limit. Comparing the two times directly would miss that the data are
    // due.
    ASSERT_EQ(wm_UpdateBarometerWindow(db, 0), KTX_SUCCESS);
    EXPECT_EQ(SensorRequests(), 2);
}

} // namespace
