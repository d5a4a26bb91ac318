// The satellites page and the ship position page: their texts, the sky
// plot, the flags they consume, the data requests and their pictures.
#include "frontend/info/tests/info_fixture.h"

#include "frontend/info/fe_navwin.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_dialog_calls.h"
#include "ui/win_progbar.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kAreaX = 4, kAreaY = 51;   // the satellites page's drawing area on the screen
// RGB565 values: the dark blue of an icon's edge and the white of the empty plot. Testing one
// pixel for either tells whether an icon was drawn there.
constexpr uint16_t kEdge = 0x0010, kPlotBackground = 0xFFFF;

// Gives both pages a valid 3D fix, position, time and date with an empty satellite list, so that a
// test changes just what it is about. Only a list at index 1 is filled, the one the satellites
// page reads.
class NavPages : public InfoTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(InfoTest::SetUp());
        ASSERT_EQ(fe_CloseCurrentPlanWindow(db), KTX_SUCCESS);
        db->currentWindowId = db->previousWindowId = FE_WIN_NONE;
        pc_SetInt(db->settings, PC_TIME_REFERENCE, PCONST_OFF);
        pc_SetInt(db->settings, PC_DISTANCE_UNIT, 4);
        db->fixStatus = FE_FIX_OK;
        db->latitude = 45.5;
        db->longitude = 10.25;
        db->gpsDate = 181226.0;
        db->gpsTime = 93015.0;
        db->gpsTimeValid = db->gpsDateValid = 1;
        db->altitude = 1234.0;
        db->altitudeValid = 1;
        db->fixMode = '3';
        db->satellites[1] = FeSatelliteList{};
        // Commands hands over the queued requests and empties the queue; calling it here drops
        // those of the set-up, so a test sees only its own.
        Commands();
    }
    void TearDown() override
    {
        // Both pages are closed whichever the test opened, so a status that is not fatal is
        // accepted.
        EXPECT_FALSE(ktx_IsFatal(fe_CloseSatellitesWindow(db)));
        EXPECT_FALSE(ktx_IsFatal(wm_CloseLATInfo(db)));
        InfoTest::TearDown();
    }

    // Stands for "as many as the vector holds". It has to lie outside the counts the tests pass on
    // purpose, and -5 is one of them.
    static constexpr int32_t kAll = INT32_MIN;
    void SetSatellites(const std::vector<FeSatellite>& satellites, int32_t count = kAll)
    {
        FeSatelliteList& list = db->satellites[1];
        list = FeSatelliteList{};
        for (size_t i = 0; i < satellites.size() && i < FE_SATELLITES; ++i) {
            list.satellites[i] = satellites[i];
        }
        // Stored as given, not clipped to the entries copied above, so that a test can hand the
        // page a count of -5 or 99.
        list.entries = count != kAll ? count : static_cast<int32_t>(satellites.size());
        list.complete = 1;
    }

    // A pixel of the satellites page's drawing area on the screen.
    uint16_t AreaPixel(int32_t x, int32_t y) const
    {
        // The area's y grows upwards from row 51 of the screen, while the buffer starts with the
        // top row. Area point (167, 79) is screen column 171, row 130, and so buffer row 189.
        const Rgb565Image screen = FrameBuffer();
        return screen.pixels[static_cast<size_t>((319 - (kAreaY + y)) * 240 + kAreaX + x)];
    }
    // The screen's pixels of a box of the page.
    std::vector<uint16_t> Box(int32_t x, int32_t y, int32_t width, int32_t height) const
    {
        const Rgb565Image screen = FrameBuffer();
        std::vector<uint16_t> out;
        for (int32_t row = y; row < y + height; ++row) {
            for (int32_t col = x; col < x + width; ++col) {
                out.push_back(screen.pixels[static_cast<size_t>((319 - row) * 240 + col)]);
            }
        }
        return out;
    }
    // The time is compared as pixels: a test keeps one copy of this box and checks whether a later
    // one differs.
    std::vector<uint16_t> TimeBox() const { return Box(150, 275, 72, 18); }
    static int32_t Bar(int32_t row)
    {
        // The progress bars sit in one widget array, one for each satellite row, so the row is the
        // index of the satellite in the list.
        return static_cast<const ProgBarControl*>(SatellitesWD.widgetArrays[win_PositionOf(WK_PROG_BAR)][row].control)
            ->current;
    }
};

TEST_F(NavPages, SatelliteNumbersAndRatiosAsTexts)
{
    // The two texts differ for 0 and for negative values: a number of 0 is dashes but a ratio of 0
    // is "00", and a ratio of -1 is two blanks. Both pad to two digits and let longer values run
    // on.
    const struct {
        int32_t value;
        const char* number;
        const char* ratio;
    } cases[] = {
        {0, "--", "00"}, {7, "07", "07"}, {9, "09", "09"}, {10, "10", "10"}, {120, "120", "120"},
        {-1, "-1", "  "}, {2147483647, "2147483647", "2147483647"},
    };
    for (const auto& c : cases) {
        // Twelve characters hold the longest int32_t, a sign and ten digits, with the closing
        // zero.
        char number[12], ratio[12];
        fe_SUB_SatelliteNumberText(c.value, number);
        fe_SUB_SnrText(c.value, ratio);
        EXPECT_STREQ(number, c.number) << c.value;
        EXPECT_STREQ(ratio, c.ratio) << c.value;
    }
}

TEST_F(NavPages, SkyPlotPositionsByElevationAndAzimuth)
{
    // The centre is (152, 81), azimuth 0 points up and 90 to the right. The rows fit a radius
    // falling evenly from 47 at the horizon to -8 at the zenith. At elevation 45 that is 19.5;
    // times 0.707 it gives 13.79, cut to 13, so azimuth 45 lands on (165, 94). Azimuth 225 gives
    // -13, not -14, as the cut goes towards zero.
    const struct {
        int32_t elevation, azimuth, x, y;
    } cases[] = {
        // The zenith lies 8 pixels from the centre opposite the azimuth, the
        // product -7.999999 truncated to 7.
        {90, 0, 152, 74},
        {90, 90, 145, 81},
        {0, 0, 152, 128},    // the horizon 47 pixels out
        {0, 90, 199, 81},
        {0, 180, 152, 34},
        {0, 270, 105, 81},
        {45, 45, 165, 94},   // each product truncated
        {45, 225, 139, 68},
    };
    for (const auto& c : cases) {
        int32_t x = 0, y = 0;
        fe_SUB_SkyPosition(c.elevation, c.azimuth, &x, &y);
        EXPECT_EQ(x, c.x) << c.elevation << " " << c.azimuth;
        EXPECT_EQ(y, c.y) << c.elevation << " " << c.azimuth;
    }
}

TEST_F(NavPages, TheFirstTwelveSatellitesAreListedAndPlotted)
{
    std::vector<FeSatellite> satellites;
    for (int32_t i = 0; i < 12; ++i) {
        // All twelve lie on the horizon, 30 degrees apart, so none covers the zenith checked
        // later. The ratios run from -1 to 54: the first tests the lower limit of the bars, and
        // the rest stay below their upper limit of 60.
        satellites.push_back({i + 1, 0, 30 * i, 5 * i - 1, i % 2});
    }
    // The thirteenth and fourteenth would go to the zenith.
    satellites.push_back({40, 90, 0, 70, 1});
    satellites.push_back({41, 90, 0, 70, 1});
    ASSERT_EQ(fe_OpenSatellitesWindow(db), KTX_SUCCESS);
    for (int32_t row = 0; row < 12; ++row) {
        // The list's icons stand 14 pixels apart from the top down, row 0 at y 156 and row 11 at y
        // 2. The offsets 15 and 5 reach a pixel on the icon's edge.
        EXPECT_EQ(AreaPixel(1 + 15, 156 - 14 * row + 5), kEdge) << "the opened page's empty icon " << row;
    }
    SetSatellites(satellites);
    ASSERT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->satellites[1].complete, 0) << "the new-satellites flag is consumed";
    for (int32_t i = 0; i < 12; ++i) {
        int32_t x = 0, y = 0;
        fe_SUB_SkyPosition(0, 30 * i, &x, &y);
        EXPECT_EQ(AreaPixel(x + 15, y + 5), kEdge) << "icon " << i;
        EXPECT_EQ(Bar(i), std::max(0, 5 * i - 1)) << "bar " << i;
    }
    EXPECT_EQ(AreaPixel(152 + 15, 74 + 5), kPlotBackground) << "no icon past the twelfth";

    // Fewer satellites leave empty rows with bars of 0; a count beyond the
    // entries is read within 0..12.
    SetSatellites({{3, 10, 10, 80, 1}});
    ASSERT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0), KTX_SUCCESS);
    // The ratio is 80 here.
    EXPECT_EQ(Bar(0), 60) << "bars stop at 60";
    for (int32_t i = 1; i < 12; ++i) {
        EXPECT_EQ(Bar(i), 0) << i;
    }
    for (const int32_t count : {-5, 99}) {
        SetSatellites(satellites, count);
        ASSERT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0), KTX_SUCCESS) << count;
        // With -5 no row is filled and the last bar is 0; with 99 all twelve are, and the last
        // shows 5 * 11 - 1 = 54.
        EXPECT_EQ(Bar(11), count < 0 ? 0 : 54) << count;
    }
}

TEST_F(NavPages, TimeDateAndAltitudeOfTheSatellitesPage)
{
    db->fixStatus = FE_FIX_NONE;
    ASSERT_EQ(fe_OpenSatellitesWindow(db), KTX_SUCCESS);
    // Kept as the reference for "no time", since the page was opened without a fix.
    const std::vector<uint16_t> dashes = TimeBox();
    // Without a fix the time keeps its dashes although a new time is flagged.
    ASSERT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0), KTX_SUCCESS);
    EXPECT_EQ(TimeBox(), dashes);
    EXPECT_EQ(Text(&SatellitesWD, 2), "-- --- --");
    EXPECT_EQ(db->gpsTimeValid, 1) << "neither time flag is cleared here";

    db->fixStatus = FE_FIX_OK;
    ASSERT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0), KTX_SUCCESS);
    const std::vector<uint16_t> shown = TimeBox();
    EXPECT_NE(shown, dashes);
    // The date is packed as day, month and year: 181226 is 18 Dec 26.
    EXPECT_EQ(Text(&SatellitesWD, 2), "18 Dec 26");
    EXPECT_EQ(db->gpsTimeValid, 1);
    EXPECT_EQ(db->gpsDateValid, 1);

    // A time that does not convert leaves the text as it was.
    db->gpsTime = 256000.0;
    // 256000 would be hour 25 and minute 60. The caller gets a status of its own for this, not
    // success.
    EXPECT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0), FE_SAT_TIME_UNCONVERTED);
    EXPECT_EQ(TimeBox(), shown);

    // Local time past midnight moves the date on.
    db->gpsDate = 311226.0;
    db->gpsTime = 233000.0;
    // Cleared first, so that the 1 found after the update must have been set by it.
    db->gpsDateValid = 0;
    pc_SetInt(db->settings, PC_TIME_REFERENCE, PCONST_ON);
    pc_SetDouble(db->settings, PC_TIME_OFFSET, 10000.0);
    // 23:30:00 on 31 Dec 26 plus the offset passes midnight, so day, month and year all roll over.
    ASSERT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0), KTX_SUCCESS);
    EXPECT_EQ(db->gpsDateValid, 1) << "the shifted date is flagged";
    EXPECT_EQ(Text(&SatellitesWD, 2), " 1 Jan 27");

    // The altitude needs a fix, its valid flag and a mode other than '2'. A mode of 0 is accepted,
    // and so is a fix without time.
    const struct {
        int32_t fix, valid;
        char mode;
        bool bad;
    } altitudes[] = {
        {FE_FIX_OK, 1, '3', false}, {FE_FIX_OK, 1, 0, false},  {FE_FIX_OK, 1, '2', true},
        {FE_FIX_OK, 0, '3', true},  {FE_FIX_NONE, 1, '3', true}, {FE_FIX_OK_NO_TIME, 1, '3', false},
    };
    for (const auto& a : altitudes) {
        db->fixStatus = a.fix;
        db->altitudeValid = a.valid;
        db->fixMode = a.mode;
        ASSERT_FALSE(ktx_IsFatal(fe_UpdateSatellitesWindow(&SatellitesWD, db, 0)));
        EXPECT_EQ(Text(&SatellitesWD, 5) == "1234", !a.bad) << a.fix << " " << a.valid << " " << int(a.mode);
    }
}

TEST_F(NavPages, TheSatellitesPageConsumesNothingWhileHidden)
{
    ASSERT_EQ(fe_OpenSatellitesWindow(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_SATELLITES);
    // Opening and closing each send exactly one request, and the two differ in their second
    // number.
    EXPECT_EQ(Requests(Commands()), (std::vector<std::array<int32_t, 3>>{{2, 1, 1}}));
    EXPECT_TRUE(Shown(SatellitesWD));
    ASSERT_EQ(fe_CloseSatellitesWindow(db), KTX_SUCCESS);
    EXPECT_EQ(Requests(Commands()), (std::vector<std::array<int32_t, 3>>{{2, 10, 1}}));
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
    EXPECT_EQ(db->previousWindowId, FE_WIN_SATELLITES);
    EXPECT_FALSE(Shown(SatellitesWD));

    SetSatellites({{5, 30, 30, 40, 1}});
    // With the list's own flag these make three pending flags, which the update must leave for a
    // page that is shown.
    db->latitudeValid = db->longitudeValid = 1;
    EXPECT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 1), KTX_SUCCESS);
    EXPECT_EQ(db->satellites[1].complete, 1);
    EXPECT_EQ(db->latitudeValid, 1);
    EXPECT_EQ(db->longitudeValid, 1);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(NavPages, SatellitesPagePicture)
{
    // Covers the odd cases in one picture: ratios of 0 and -1, a three-digit number and entries
    // whose last field is 0.
    SetSatellites({{3, 72, 40, 44, 1},  {7, 35, 110, 38, 1}, {12, 15, 200, 20, 0}, {19, 55, 250, 41, 1},
                   {22, 5, 320, 0, 0},  {25, 28, 300, 33, 1}, {31, 60, 170, -1, 0}, {120, 40, 10, 51, 1}});
    db->speedOverGround = 4.2;
    db->courseOverGround = 87.0;
    db->speedChanged = db->courseChanged = 1;
    pc_SetInt(db->settings, PC_MAGVAR, 2);
    // The calibration mark draws slot 2, which the small markers also take
    // as their scratch picture: empty, as the start-up leaves it.
    std::memset(fe_BitmapSlots[2].data, 0, static_cast<size_t>(fe_BitmapSlots[2].bytes));
    ASSERT_EQ(fe_OpenSatellitesWindow(db), KTX_SUCCESS);
    // Filled again so that the complete flag is set for the update, whatever the open did with it.
    SetSatellites({{3, 72, 40, 44, 1},  {7, 35, 110, 38, 1}, {12, 15, 200, 20, 0}, {19, 55, 250, 41, 1},
                   {22, 5, 320, 0, 0},  {25, 28, 300, 33, 1}, {31, 60, 170, -1, 0}, {120, 40, 10, 51, 1}});
    ASSERT_EQ(fe_UpdateSatellitesWindow(&SatellitesWD, db, 1), KTX_SUCCESS);
    ASSERT_EQ(fe_RefreshWindow(&SatellitesWD), KTX_SUCCESS);
    fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "info-window-failures", "satellites_page");
}

TEST_F(NavPages, CalibrationOffsetTexts)
{
    // Kind 0 takes N or S and kind 1 takes E or W; 0.0 counts as N and E. The fraction becomes
    // minutes: 0.0166675 * 60 = 1.00005, shown as 01.000. The literals are split after \x7F
    // because a hex escape would otherwise swallow the digits that follow.
    const struct {
        double offset;
        int32_t kind;
        const char* text;
    } cases[] = {
        {-0.5, 0, " 0\x7F" "30.000S"}, {-0.5, 1, " 0\x7F" "30.000W"}, {0.0, 0, " 0\x7F" "00.000N"},
        {0.0, 1, " 0\x7F" "00.000E"},  {1.25, 0, " 1\x7F" "15.000N"}, {-2.0, 1, " 2\x7F" "00.000W"},
        {0.0166675, 0, " 0\x7F" "01.000N"}, {1e300, 0, " 1\x7F" "00.000N"},
    };
    for (const auto& c : cases) {
        char text[24];
        wm_LatofsText(c.offset, c.kind, text);
        EXPECT_STREQ(text, c.text) << c.offset << " " << c.kind;
    }
}

TEST_F(NavPages, ShipPositionCoordinatesByFixAndFlags)
{
    db->fixStatus = FE_FIX_NONE;
    db->latitudeValid = db->longitudeValid = 1;
    ASSERT_EQ(wm_OpenLATInfo(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_LATLON);
    EXPECT_TRUE(Shown(LATInfoWD));
    EXPECT_EQ(Text(&LATInfoWD, 0), "--\x7F--.---'-") << "no fix: bad values whatever the flags";
    EXPECT_EQ(Text(&LATInfoWD, 1), "---\x7F--.---'-");

    db->fixStatus = FE_FIX_OK;
    ASSERT_EQ(wm_UpdateLATInfo(db, 0), KTX_SUCCESS);
    // Searched for, not compared whole, so that padding around the coordinate does not matter.
    EXPECT_NE(Text(&LATInfoWD, 0).find("45\x7F" "30.000'N"), std::string::npos) << Text(&LATInfoWD, 0);
    EXPECT_NE(Text(&LATInfoWD, 1).find("10\x7F" "15.000'E"), std::string::npos) << Text(&LATInfoWD, 1);
    EXPECT_EQ(db->latitudeValid, 0) << "the latitude flag is consumed";
    // Only the latitude's flag is cleared by this update, so the two coordinates must not be
    // assumed to behave alike.
    EXPECT_EQ(db->longitudeValid, 1) << "the longitude flag stays set";

    // An unflagged latitude keeps its text.
    db->latitude = 46.0;
    ASSERT_EQ(wm_UpdateLATInfo(db, 0), KTX_SUCCESS);
    EXPECT_NE(Text(&LATInfoWD, 0).find("45\x7F" "30.000'N"), std::string::npos);

    // Leaving the fix for the calibration blanks the coordinates.
    db->fixStatus = FE_FIX_NONE;
    // The latitude's flag is already 0 here, so the blanking does not wait for a flag as the
    // update does.
    ASSERT_EQ(fe_BlankPositionFields(db), KTX_SUCCESS);
    EXPECT_EQ(Text(&LATInfoWD, 0), "--\x7F--.---'-");

    ASSERT_EQ(wm_CloseLATInfo(db), KTX_SUCCESS);
    EXPECT_EQ(db->currentWindowId, FE_WIN_NONE);
    EXPECT_EQ(db->previousWindowId, FE_WIN_LATLON);
    EXPECT_FALSE(Shown(LATInfoWD));
}

TEST_F(NavPages, ShipPositionPictureWithCalibration)
{
    pc_SetInt(db->settings, PC_CALIBRATION, PCONST_ON);
    // Offsets of opposite sign: 30 minutes south and 0.0125 * 60 = 0.75 minutes east.
    pc_SetDouble(db->settings, PC_CALIB_LATITUDE, -0.5);
    pc_SetDouble(db->settings, PC_CALIB_LONGITUDE, 0.0125);
    pc_SetInt(db->settings, PC_SPEED_UNIT, 3);
    pc_SetInt(db->settings, PC_MAGVAR, 2);
    db->latitude = 45.51234;
    db->longitude = 10.25678;
    db->magVariation = {2.5, 1};
    db->speedOverGround = 4.2;
    db->courseOverGround = 87.0;
    ASSERT_EQ(wm_OpenLATInfo(db), KTX_SUCCESS);
    // A positive variation is east, and it is shown although the bearing reference is 2.
    EXPECT_EQ(Text(&LATInfoWD, 4), "2.5E");
    fe_CompareWithReference(FrameBuffer(), ReferenceDir(), "info-window-failures", "ship_position_calibrated");
}

// The course over ground of both pages in the settings' bearing reference:
// magnetic with the variation the back end delivered, or true.
TEST_F(NavPages, TheCourseOverGroundOfBothPagesInTheBearingReference)
{
    db->courseOverGround = 87.0;
    db->magVariation = {2.5, 1};
    // An easterly variation is subtracted for the magnetic course: 87 - 2.5 = 84.5, shown as 85.
    // The true course stays 87.
    const struct {
        int32_t reference;
        const char* shown;
    } references[] = {{1, "85"}, {2, "87"}};
    for (const auto& r : references) {
        SCOPED_TRACE(r.reference);
        pc_SetInt(db->settings, PC_MAGVAR, r.reference);
        ASSERT_EQ(fe_OpenSatellitesWindow(db), KTX_SUCCESS);
        // The satellites page gets its course through this separate call; the position page below
        // is read straight after its open.
        ASSERT_FALSE(ktx_IsFatal(fe_UpdateCOG(db, 1)));
        EXPECT_NE(Text(&SatellitesWD, 4).find(r.shown), std::string::npos) << Text(&SatellitesWD, 4);
        ASSERT_EQ(fe_CloseSatellitesWindow(db), KTX_SUCCESS);
        ASSERT_EQ(wm_OpenLATInfo(db), KTX_SUCCESS);
        EXPECT_NE(Text(&LATInfoWD, 2).find(r.shown), std::string::npos) << Text(&LATInfoWD, 2);
        ASSERT_EQ(wm_CloseLATInfo(db), KTX_SUCCESS);
    }
}

} // namespace
