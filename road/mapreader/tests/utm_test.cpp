// UTM conversion: the ellipsoid table, the zone text, band letters, the
// hemisphere rules and wraps, and the series against PROJ's transverse
// Mercator series (proj +approx) on six ellipsoids of the table.
#include "road/mapreader/Utm.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// How far the series (with the program's pi) may lie from the exact
// transverse Mercator 3.5 degrees from the meridian (7 mm at most here).
constexpr double kSeriesMetres = 0.01;

// Restores the zone state each test changes.
class Utm : public ::testing::Test {
protected:
    // The zone number and text are globals shared by all tests. Each test starts in zone 32,
    // central meridian 9, with an empty text, and the forward conversions below rely on that zone
    // unless they set another.
    void SetUp() override
    {
        savedZone_ = utmZoneNumber;
        std::memcpy(savedText_, utmZoneText, sizeof savedText_);
        utmZoneNumber = 32;
        utmZoneText[0] = '\0';
    }
    void TearDown() override
    {
        utmZoneNumber = savedZone_;
        std::memcpy(utmZoneText, savedText_, sizeof savedText_);
    }

private:
    int32_t savedZone_ = 0;
    char savedText_[4] = {};
};

TEST_F(Utm, EllipsoidTable)
{
    // Entry 0 only fills the slot, so that from 1 on an ellipsoid's id equals its index in the
    // table.
    EXPECT_EQ(ellipsoidTable[0].id, -1);
    EXPECT_STREQ(ellipsoidTable[0].name, "Placeholder");
    EXPECT_EQ(ellipsoidTable[0].equatorialRadius, 0.0);
    for (int32_t i = 1; i < ELLIPSOID_COUNT; ++i) {
        EXPECT_EQ(ellipsoidTable[i].id, i);
        EXPECT_GT(ellipsoidTable[i].equatorialRadius, 6377000.0);
        EXPECT_LT(ellipsoidTable[i].equatorialRadius, 6378400.0);
    }
    // The trailing space belongs to the expected name, since the comparison is exact.
    EXPECT_STREQ(ellipsoidTable[4].name, "Bessel 1841 (Nambia) ");
    EXPECT_STREQ(ellipsoidTable[8].name, "Fischer 1960 (Mercury) ");
    EXPECT_STREQ(ellipsoidTable[ELLIPSOID_WGS84].name, "WGS-84");
    EXPECT_EQ(ellipsoidTable[ELLIPSOID_WGS84].equatorialRadius, 6378137.0);
    EXPECT_EQ(ellipsoidTable[ELLIPSOID_WGS84].eccentricitySquared, 0.00669438);
    EXPECT_STREQ(ellipsoidTable[22].name, "WGS-72");
    EXPECT_EQ(ellipsoidTable[22].eccentricitySquared, 0.006694318);
}

TEST_F(Utm, ZoneTextSetsZoneAndText)
{
    // The stored text is rebuilt from the parsed number and at most one following character:
    // "0032" becomes "32", "+7x" becomes "7x", "U" becomes "0U" and "32UV" loses its V. Three
    // characters and the terminator fill the four bytes, so "100U" is refused although it is only
    // four long.
    struct Case {
        const char* text;
        int32_t zone;
        const char* zoneText;
    } cases[] = {
        {"32U", 32, "32U"}, {"33", 33, "33"},   {"", 0, "0"},       {" 5X", 5, "5X"},    {"+7x", 7, "7x"},
        {"-32", -32, "-32"}, {"100", 100, "100"}, {"0032", 32, "32"}, {"U", 0, "0U"},     {"32UV", 32, "32U"},
        // Refused: longer than 4 characters, or a zone text past 3 characters.
        {"12345", 17, ""},  {"100U", 17, ""},   {"-32U", 17, ""},   {"1234", 17, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The starting values tell refusal from success: a refused text leaves the number at 17
        // but empties the zone text.
        utmZoneNumber = 17;
        std::strcpy(utmZoneText, "17T");
        set_utm_zone_text(c.text);
        EXPECT_EQ(utmZoneNumber, c.zone);
        EXPECT_STREQ(utmZoneText, c.zoneText);
    }
}

TEST_F(Utm, BandLetters)
{
    // Bands are 8 degrees high and own their lower edge: 8.0 is P, -8.0 is M and -8.01 already L.
    // X is the exception, running from 72 to 84 with both ends included. Anything outside -80 to
    // 84 gets Z, and so does NaN, which compares false with every bound.
    struct Case {
        double latitude;
        char letter;
    } cases[] = {
        {84.0, 'X'},  {84.5, 'Z'},  {83.99, 'X'}, {72.0, 'X'},  {71.99, 'W'}, {56.0, 'V'},  {48.0, 'U'},
        {47.99, 'T'}, {8.0, 'P'},   {0.0, 'N'},   {-0.5, 'M'},  {-8.0, 'M'},  {-8.01, 'L'}, {-72.0, 'D'},
        {-72.01, 'C'}, {-80.0, 'C'}, {-80.5, 'Z'}, {90.0, 'Z'},  {-90.0, 'Z'}, {NAN, 'Z'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utm_band_letter(c.latitude), c.letter) << c.latitude;
    }
}

TEST_F(Utm, ForwardOnTheCentralMeridianAndAwayFromIt)
{
    double n = -1;
    double e = -1;
    char text[4] = "xxx";
    latlon_to_utm(0.0, 9.0, &n, &e, text, ELLIPSOID_WGS84);
    // Exact equality holds here because on the equator and the central meridian the offsets are
    // zero, which leaves only the false easting of 500000.
    EXPECT_EQ(e, 500000.0);
    EXPECT_EQ(n, 0.0);
    EXPECT_STREQ(text, "32N");

    latlon_to_utm(48.0, 11.0, &n, &e, text, ELLIPSOID_WGS84);
    EXPECT_NEAR(e, 649187.875, 0.002);
    EXPECT_NEAR(n, 5318235.614, 0.02);
    EXPECT_STREQ(text, "32U");

    latlon_to_utm(-0.5, 9.0, &n, &e, text, ELLIPSOID_WGS84);
    // Half a degree is about 55 km, so the northing comes to roughly 10000000 - 55300, or 9944700.
    EXPECT_GT(n, 9940000.0) << "the southern false northing";
    EXPECT_LT(n, 10000000.0);
    EXPECT_STREQ(text, "32M");
    // Latitude 85 lies beyond the last band, yet the conversion still runs and marks the text with
    // Z.
    latlon_to_utm(85.0, 9.0, &n, &e, text, ELLIPSOID_WGS84);
    EXPECT_STREQ(text, "32Z");
}

// A longitude counts from the zone's meridian the short way round, however
// it is written: 190 and -170, -190 and 170, 180 and -180 are one meridian.
TEST_F(Utm, LongitudesAreTakenTheShortWayRound)
{
    // The latitude is fixed, so the easting depends on the longitude alone. The null text also
    // checks that the forward conversion works without a place for the zone text.
    const auto easting = [](double lon) {
        double n = 0;
        double e = 0;
        latlon_to_utm(10.0, lon, &n, &e, nullptr, ELLIPSOID_WGS84);
        return e;
    };
    // From -177, both 190 and -170 lie 7 degrees east, and 550 is -170 plus two full turns. 179.5
    // lies 356.5 degrees east as a plain difference but 3.5 degrees west the short way, hence an
    // easting below 500000.
    utmZoneNumber = 1;  // central meridian -177
    EXPECT_EQ(easting(190.0), easting(-170.0));
    EXPECT_EQ(easting(180.0), easting(-180.0));
    EXPECT_EQ(easting(550.0), easting(-170.0));
    EXPECT_NEAR(easting(-190.0), easting(170.0), 1e-6);
    EXPECT_LT(easting(179.5), 500000.0) << "west of the meridian, across the date line";
    EXPECT_GT(easting(179.5), 0.0);
}

// Zones 1 and 60 meet at the date line: at 179.5 and -179.5, across it and
// not, the forward conversion gives the transverse Mercator values that
// GeographicLib gives (TransverseMercatorProj -k 0.9996 on the zone's
// meridian, the false easting and northing added), to the series' accuracy,
// and the inverse brings the longitude back folded into -180 .. 180.
TEST_F(Utm, BothSidesOfTheDateLineInZones1And60)
{
    struct Case {
        int32_t zone;
        double lat, lon;
        double e, n;
    };
    // The meridians are 177 for zone 60 and -177 for zone 1, so the rows lie 3.5 or 2.5 degrees
    // off. Rows mirrored across the date line share a northing, and their eastings add up to
    // 1000000, as 695161.172731 and 304838.827269 do. Southern northings include the 10000000.
    const Case cases[] = {
        {60, -60, -179.5, 695161.172731, 3343424.140884}, {60, -60, 179.5, 639422.088460, 3345953.976224},
        {1, -60, 179.5, 304838.827269, 3343424.140884},   {1, -60, -179.5, 360577.911540, 3345953.976224},
        {60, -17, -179.5, 872744.843576, 8117113.385495}, {60, -17, 179.5, 766178.592600, 8118746.354721},
        {1, -17, 179.5, 127255.156424, 8117113.385495},   {1, -17, -179.5, 233821.407400, 8118746.354721},
        {60, 10, -179.5, 883810.155376, 1107450.028059},  {60, 10, 179.5, 774071.053387, 1106451.278254},
        {1, 10, 179.5, 116189.844624, 1107450.028059},    {1, 10, -179.5, 225928.946613, 1106451.278254},
        {60, 48, -179.5, 761067.412142, 5322229.462266},  {60, 48, 179.5, 686482.635148, 5319324.563734},
        {1, 48, 179.5, 238932.587858, 5322229.462266},    {1, 48, -179.5, 313517.364852, 5319324.563734},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zone " << c.zone << " " << c.lat << " " << c.lon);
        utmZoneNumber = c.zone;
        double n = 0;
        double e = 0;
        char text[4] = "";
        latlon_to_utm(c.lat, c.lon, &n, &e, text, ELLIPSOID_WGS84);
        EXPECT_NEAR(e, c.e, kSeriesMetres);
        EXPECT_NEAR(n, c.n, kSeriesMetres);
        double lat = 0;
        double lon = 0;
        // The text just written by the forward call supplies both zone and hemisphere, so the
        // southern rows come back south only if its band letter was right.
        utm_to_latlon(n, e, text, &lat, &lon, ELLIPSOID_WGS84);
        EXPECT_NEAR(lat, c.lat, 1e-5);
        EXPECT_NEAR(lon, c.lon, 1e-5);
    }
}

TEST_F(Utm, InverseHemisphereFromTheZoneText)
{
    // The central meridian's northing of 48 N; read as a southern northing
    // (10000000 less) it lies near 42 S.
    struct Case {
        // The character after the number picks the hemisphere: from 'N' upwards is north, below it
        // south. "32" has only its terminator there, which counts as south, and \xC4 is north only
        // when compared as an unsigned byte.
        const char* text;
        bool south;
        double centralMeridian;
    } cases[] = {
        {"32U", false, 9}, {"32u", false, 9},    {"32N", false, 9}, {"32Z", false, 9},  {"32M", true, 9},
        {"32A", true, 9},  {"32", true, 9},      {"32\xC4", false, 9}, {"31U", false, 3},
        // Zone 0: the meridian 6 x 0 - 183, which is 177.
        {"U", false, 177}, {"", true, 177},
        {nullptr, false, 15},  // the configured zone 33, north
    };
    double northing = 0;
    double easting = 0;
    // This runs in zone 32 on its own meridian, so the easting is 500000 and the inverse must
    // return exactly the meridian of whichever zone the text names.
    latlon_to_utm(48.0, 9.0, &northing, &easting, nullptr, ELLIPSOID_WGS84);
    // Set only after the forward call, which needs zone 32. The null text then falls back to this
    // number: 6 x 33 - 183 = 15.
    utmZoneNumber = 33;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        double lat = 0;
        double lon = 0;
        utm_to_latlon(northing, easting, c.text, &lat, &lon, ELLIPSOID_WGS84);
        if (c.south) {
            // A whole degree of tolerance is enough, since only the choice of hemisphere is tested
            // here.
            EXPECT_NEAR(lat, -42.0, 1.0);
        } else {
            EXPECT_NEAR(lat, 48.0, 1e-8);
        }
        EXPECT_NEAR(lon, c.centralMeridian, 1e-9);
    }
}

TEST_F(Utm, InverseFollowsTheLastForwardThroughTheSharedText)
{
    struct Case {
        double lat, lon, tolerance;
    } cases[] = {
        {48.0, 11.0, 1e-5},
        {-33.9, 18.4, 3e-5},  // 9.4 degrees off the central meridian: the series error
        {-0.5, 8.0, 1e-5},
        {0.5, 10.0, 1e-5},
        {63.0, 7.5, 1e-5},
    };
    set_utm_zone_text("32U");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.lat << " " << c.lon);
        double n = 0;
        double e = 0;
        // The forward conversion keeps the configured zone 32 even for 18.4 E, which lies outside
        // it, and rewrites the shared text with the band of this latitude. The inverse reads that
        // same buffer, so the two calls must stay paired in this order.
        latlon_to_utm(c.lat, c.lon, &n, &e, utmZoneText, ELLIPSOID_WGS84);
        // With a two-digit zone the band letter is at index 2, and letters before N are the
        // southern ones.
        EXPECT_EQ(utmZoneText[2] < 'N', c.lat < 0.0);
        double lat = 0;
        double lon = 0;
        utm_to_latlon(n, e, utmZoneText, &lat, &lon, ELLIPSOID_WGS84);
        EXPECT_NEAR(lat, c.lat, c.tolerance);
        EXPECT_NEAR(lon, c.lon, c.tolerance);
    }
}

TEST_F(Utm, EllipsoidOutsideTheTableWritesNothing)
{
    // ELLIPSOID_COUNT is the first index past the table, so this checks both edges and one far
    // value.
    for (int32_t index : {-1, ELLIPSOID_COUNT, 1000}) {
        double n = 7;
        double e = 8;
        char text[4] = "abc";
        latlon_to_utm(48.0, 11.0, &n, &e, text, index);
        EXPECT_EQ(n, 7);
        EXPECT_EQ(e, 8);
        EXPECT_STREQ(text, "abc");
        // The inverse reuses n and e as its outputs, which still hold 7 and 8 from the refused
        // forward call.
        utm_to_latlon(5318235.614, 649187.875, "32U", &n, &e, index);
        EXPECT_EQ(n, 7);
        EXPECT_EQ(e, 8);
    }
}

TEST_F(Utm, ThreeDigitZoneTextIsCutToItsFourBytes)
{
    utmZoneNumber = 100;
    // The buffer is two bytes longer than the text may use, so a terminator written after "100U"
    // would overwrite the '?' at index 4.
    char text[6] = "?????";
    double n = 0;
    double e = 0;
    latlon_to_utm(48.0, 11.0, &n, &e, text, ELLIPSOID_WGS84);
    EXPECT_STREQ(text, "100");
    EXPECT_EQ(text[4], '?');
}

// ---- Against PROJ ----

// The program's pi: its angles are PROJ's scaled by 3.14159265 / pi.
constexpr double kPiScale = 3.14159265 / M_PI;

// One grid point moves through this record in stages: the grid fills the first three fields,
// proj's forward run e and n, and its inverse run the last two. lat and lon are unscaled, while
// invLat and invLon are still in proj's scaled degrees.
struct Reference {
    int32_t ellipsoid;
    double lat, lon;     // the grid point (zone 32, central meridian 9)
    double e, n;         // proj's forward of the scaled angles
    double invLat, invLon;  // proj's inverse of (e, n), degrees as proj gives them
};

const int32_t kEllipsoids[] = {ELLIPSOID_WGS84, 11, 14, 5, 3, 15};
// Both hemispheres are covered, from near the southern band limit of -80 to near the northern one
// of 84, with a pair close to the equator where the false northing switches.
const double kLatitudes[] = {-79.5, -61.25, -33.9, -12.0, -0.5, 0.5, 17.3, 48.0, 63.5, 83.9};
const double kOffsets[] = {-2.9, -1.25, 0.0, 0.6, 2.1, 3.0};

// Runs proj on the lines when it is installed; its numbers, or none.
std::vector<double> runProj(const std::string& arguments, const std::string& input)
{
    // An empty result is how the caller learns that proj is absent, and it then falls back to the
    // recording.
    if (std::system("command -v proj >/dev/null 2>&1") != 0) {
        return {};
    }
    // The process id keeps test processes running side by side from overwriting each other's
    // input.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("k5_utm_" + std::to_string(getpid()) + ".txt");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // proj reads it.
    std::ofstream(file) << input;
    std::vector<double> numbers;
    if (FILE* pipe = popen(("proj " + arguments + " < " + file.string()).c_str(), "r")) {
        double v = 0;
        // Reading stops at the first thing that is not a number, such as the asterisks proj prints
        // for a failed point. The list is then too short and the caller's size check rejects it.
        while (std::fscanf(pipe, "%lf", &v) == 1) {
            numbers.push_back(v);
        }
        pclose(pipe);
    }
    std::filesystem::remove(file);
    return numbers;
}

std::string ellipsoidArguments(int32_t index)
{
    char text[160];
    // Passing the table's own radius and squared eccentricity makes proj compute on the same
    // figures, so differences come from the series and not from the constants.
    std::snprintf(text, sizeof text, "+proj=utm +zone=32 +a=%.1f +es=%.10g +approx",
                  ellipsoidTable[index].equatorialRadius, ellipsoidTable[index].eccentricitySquared);
    return text;
}

// PROJ's values for the grid: from proj when installed (and then checked
// against the recording), else the recording made from it
// (K5_UPDATE_REFERENCES=1 rewrites it).
std::vector<Reference> projReferences()
{
    // Live values are all or nothing: one run with a wrong count empties the list, and the
    // recording is used for the whole grid.
    std::vector<Reference> live;
    for (int32_t index : kEllipsoids) {
        std::ostringstream forward;
        forward.precision(17);
        std::vector<Reference> rows;
        for (double lat : kLatitudes) {
            for (double offset : kOffsets) {
                rows.push_back({index, lat, 9.0 + offset, 0, 0, 0, 0});
                // The latitude is scaled whole but the longitude only in its offset, because
                // proj's meridian stays at exactly 9. At 48 degrees the scaling shifts the
                // latitude by about 5.5e-8 degrees, some 6 mm, which is more than the 1 mm the
                // test allows.
                forward << 9.0 + offset * kPiScale << " " << lat * kPiScale << "\n";
            }
        }
        const std::string args = ellipsoidArguments(index);
        std::vector<double> xy = runProj("-f %.6f " + args, forward.str());
        // Each row gives two numbers, so the 60 points of one ellipsoid must yield 120.
        if (xy.size() != 2 * rows.size()) {
            live.clear();
            break;
        }
        std::ostringstream inverse;
        inverse.precision(17);
        for (size_t i = 0; i < rows.size(); ++i) {
            rows[i].e = xy[2 * i];
            rows[i].n = xy[2 * i + 1];
            inverse << rows[i].e << " " << rows[i].n << "\n";
        }
        std::vector<double> ll = runProj("-I -f %.12f " + args, inverse.str());
        if (ll.size() != 2 * rows.size()) {
            live.clear();
            break;
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            // proj prints the longitude before the latitude, the reverse of the field order here.
            rows[i].invLon = ll[2 * i];
            rows[i].invLat = ll[2 * i + 1];
        }
        live.insert(live.end(), rows.begin(), rows.end());
    }

    const std::filesystem::path recordingPath = std::filesystem::path(K5_TEST_SOURCE_DIR) / "data" / "utm_proj.txt";
    // Without live values the recording is left alone, so a machine lacking proj cannot empty it.
    // Writing comes before reading, so the comparison below already sees the new file.
    if (!live.empty() && std::getenv("K5_UPDATE_REFERENCES") != nullptr) {
        std::ofstream out(recordingPath);
        out << "# proj +approx on the scaled grid: ellipsoid lat lon easting northing inverse-lat inverse-lon\n";
        for (const Reference& r : live) {
            // Ten digits print grid values such as 6.1 without rounding noise, and the results get
            // 15.
            out.precision(10);
            out << r.ellipsoid << " " << r.lat << " " << r.lon;
            out.precision(15);
            out << " " << r.e << " " << r.n << " " << r.invLat << " " << r.invLon << "\n";
        }
    }
    std::vector<Reference> recorded;
    std::ifstream in(recordingPath);
    std::string line;
    // A file that cannot be opened ends the loop at once and leaves the list empty, which the size
    // checks then report.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Reference r = {};
        // The order must match the columns written above.
        fields >> r.ellipsoid >> r.lat >> r.lon >> r.e >> r.n >> r.invLat >> r.invLon;
        recorded.push_back(r);
    }
    if (live.empty()) {
        return recorded;
    }
    EXPECT_EQ(recorded.size(), live.size()) << recordingPath;
    // The size check above does not stop the function, so the loop is bounded by the shorter list.
    for (size_t i = 0; i < std::min(recorded.size(), live.size()); ++i) {
        EXPECT_NEAR(recorded[i].e, live[i].e, 1e-5) << "recording row " << i;
        EXPECT_NEAR(recorded[i].n, live[i].n, 1e-5) << "recording row " << i;
        EXPECT_NEAR(recorded[i].invLat, live[i].invLat, 1e-10) << "recording row " << i;
        EXPECT_NEAR(recorded[i].invLon, live[i].invLon, 1e-10) << "recording row " << i;
    }
    return live;
}

TEST_F(Utm, SeriesAgreeWithProjOnSixEllipsoids)
{
    const std::vector<Reference> references = projReferences();
    // 6 ellipsoids x 10 latitudes x 6 offsets make 360 rows. Stopping here keeps an empty or
    // partial list from passing unnoticed.
    ASSERT_EQ(references.size(), std::size(kEllipsoids) * std::size(kLatitudes) * std::size(kOffsets));
    for (const Reference& r : references) {
        SCOPED_TRACE(::testing::Message() << ellipsoidTable[r.ellipsoid].name << " " << r.lat << " " << r.lon);
        double n = 0;
        double e = 0;
        latlon_to_utm(r.lat, r.lon, &n, &e, nullptr, r.ellipsoid);
        // proj runs without +south and gives negative northings below the equator, while
        // latlon_to_utm adds 10000000 there.
        const double projNorthing = r.lat < 0.0 ? r.n + 10000000.0 : r.n;
        EXPECT_NEAR(e, r.e, 0.001);
        EXPECT_NEAR(n, projNorthing, 0.001);

        // The inverse of PROJ's point, in the hemisphere of its latitude.
        double lat = 0;
        double lon = 0;
        utm_to_latlon(projNorthing, r.e, r.lat < 0.0 ? "32M" : "32U", &lat, &lon, r.ellipsoid);
        // proj worked on scaled angles, so its results are scaled back before comparing, the
        // longitude again only in its distance from the meridian at 9.
        EXPECT_NEAR(lat, r.invLat / kPiScale, 1e-8);
        EXPECT_NEAR(lon, 9.0 + (r.invLon - 9.0) / kPiScale, 1e-8);
    }
}

}  // namespace
