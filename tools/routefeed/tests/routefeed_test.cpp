// Drive feeds over the sandbox card's road network: the fixes run along the
// route's roads a second's distance apart, leave the route by the point
// given, and read back through the sentences a second at a time.
#include "tools/routefeed/routefeed.h"

#include "platform/nv.h"
#include "road/core/gps_reader.h"
#include "tools/sandbox/roadmap.h"
#include "tools/sandbox/roadnetwork.h"
#include "tools/sandbox/sandbox_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

constexpr double kKmh = 72.0;

double distanceToRoad(const routefeed::Fix& f, const SandboxRoad& road)
{
    double best = 1e18;
    for (size_t k = 1; k < road.points.size(); ++k) {
        const double ax = road.points[k - 1].x;
        const double ay = road.points[k - 1].y;
        const double dx = road.points[k].x - ax;
        const double dy = road.points[k].y - ay;
        const double t = std::clamp(((f.x - ax) * dx + (f.y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(f.x - ax - t * dx, f.y - ay - t * dy));
    }
    return best;
}

class DriveFeedTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_EQ(sandbox_WriteRoadMap(root_), "");
        plan_.netPath = root_ + "/" + SANDBOX_ROAD_NETWORK + ".net";
        ASSERT_TRUE(routefeed::SandboxPlace("Castelnuovo", &plan_.from));
        ASSERT_TRUE(routefeed::SandboxPlace("Hauptstrasse@Bergdorf:200", &plan_.to));
        plan_.kmh = kKmh;
        for (const SandboxRoad& r : sandbox_RoadMap().roads) {
            roads_[r.id] = &r;
        }
    }

    std::string Feed(std::vector<routefeed::Fix>* fixes, std::vector<routefeed::Route>* routes)
    {
        testing::internal::CaptureStdout();
        const std::string error = routefeed::Feed(plan_, fixes, routes);
        testing::internal::GetCapturedStdout();
        return error;
    }

    // The largest distance of a moving fix from the routes' roads.
    double FarthestFromTheRoutes(const std::vector<routefeed::Fix>& fixes,
                                 const std::vector<routefeed::Route>& routes) const
    {
        double farthest = 0.0;
        for (const routefeed::Fix& f : fixes) {
            double nearest = 1e18;
            for (const routefeed::Route& route : routes) {
                for (const int32_t id : route.links) {
                    nearest = std::min(nearest, distanceToRoad(f, *roads_.at(id)));
                }
            }
            farthest = std::max(farthest, nearest);
        }
        return farthest;
    }

    routefeed::Plan plan_;
    std::map<int32_t, const SandboxRoad*> roads_;
};

// The map metres a vehicle at the speed covers in a second there.
double perSecond(const routefeed::Fix& at)
{
    const NvMeterPos metres{at.x, at.y};
    NvGeoPos geo{};
    nv_MeterToDegr(&metres, &geo);
    return kKmh / 3.6 / std::cos(geo.lat * M_PI / 180.0);
}

TEST_F(DriveFeedTest, TheFixesRunAlongTheRouteASecondsDistanceApart)
{
    plan_.waitSeconds = 5;
    plan_.staySeconds = 3;
    std::vector<routefeed::Fix> fixes;
    std::vector<routefeed::Route> routes;
    ASSERT_EQ(Feed(&fixes, &routes), "");
    ASSERT_EQ(routes.size(), 1u);
    ASSERT_GT(fixes.size(), 100u);
    // Standing at the start, headed as it sets off, and at the end: within
    // a metre of the spot, but never the same fix twice in a row (the
    // program's guidance waits for a position that changes).
    const auto standsAt = [&](size_t from, size_t to, const POINT& spot) {
        for (size_t i = from; i < to; ++i) {
            SCOPED_TRACE(i);
            EXPECT_LE(std::abs(fixes[i].x - spot.x), 1);
            EXPECT_LE(std::abs(fixes[i].y - spot.y), 1);
            EXPECT_EQ(fixes[i].kmh, 0.0);
            EXPECT_TRUE(i == from || fixes[i].x != fixes[i - 1].x || fixes[i].y != fixes[i - 1].y);
        }
    };
    standsAt(0, 5, plan_.from);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fixes[i].course, fixes[5].course);
    }
    standsAt(fixes.size() - 3, fixes.size(), plan_.to);
    // Driving: each second a second's distance on (less at a bend), headed
    // to the next.
    const double step = perSecond(fixes[5]);
    for (size_t i = 5; i + 5 < fixes.size(); ++i) {
        const routefeed::Fix& a = fixes[i];
        const routefeed::Fix& b = fixes[i + 1];
        EXPECT_EQ(a.kmh, kKmh);
        const double d = std::hypot(b.x - a.x, b.y - a.y);
        EXPECT_LE(d, step * 1.1 + 1.5) << i;
        EXPECT_GE(d, step * 0.7) << i;
        const double course = std::fmod(std::atan2(b.x - a.x, b.y - a.y) * 180.0 / M_PI + 360.0, 360.0);
        const double off = std::fabs(std::remainder(course - a.course, 360.0));
        EXPECT_LE(off, 3.0) << i;
    }
    EXPECT_LE(FarthestFromTheRoutes(fixes, routes), 2.0);
    // The drive's length is the route's at the speed.
    EXPECT_NEAR(static_cast<double>(fixes.size() - 8), routes[0].length / step, 3.0);
}

// Leaving by a point off the route: the vehicle turns off at the junction,
// drives to the point and on, without turning back, along the route the
// router gives from there.
TEST_F(DriveFeedTest, ADriveLeavesItsRouteByThePointGiven)
{
    std::vector<routefeed::Fix> fixes;
    std::vector<routefeed::Route> direct;
    ASSERT_EQ(Feed(&fixes, &direct), "");
    ASSERT_TRUE(routefeed::SandboxPlace("SP 2@Montebello:400", &plan_.leaveBy));
    std::vector<routefeed::Route> routes;
    ASSERT_EQ(Feed(&fixes, &routes), "");
    ASSERT_EQ(routes.size(), 2u);
    const auto named = [&](const routefeed::Route& r, const std::string& name) {
        return std::any_of(r.links.begin(), r.links.end(), [&](int32_t id) { return roads_.at(id)->name == name; });
    };
    EXPECT_FALSE(named(direct[0], "SP 2"));
    EXPECT_TRUE(named(routes[0], "SP 2"));
    EXPECT_TRUE(named(routes[1], "SP 2"));
    const auto by = std::min_element(fixes.begin(), fixes.end(), [&](const routefeed::Fix& a, const routefeed::Fix& b) {
        return std::hypot(a.x - plan_.leaveBy.x, a.y - plan_.leaveBy.y) <
               std::hypot(b.x - plan_.leaveBy.x, b.y - plan_.leaveBy.y);
    });
    ASSERT_LE(std::hypot(by->x - plan_.leaveBy.x, by->y - plan_.leaveBy.y), 2.0);
    ASSERT_NE(by + 1, fixes.end());
    EXPECT_LE(std::fabs(std::remainder(by->course - (by - 1)->course, 360.0)), 10.0);
    EXPECT_LE(FarthestFromTheRoutes(fixes, routes), 2.0);
    EXPECT_EQ(fixes.back().x, plan_.to.x);
    EXPECT_EQ(fixes.back().y, plan_.to.y);
}

// Each second is 480 characters of sentences that the road program's
// parser takes: the position, the speed, the time and the date read back.
TEST_F(DriveFeedTest, EachSecondsSentencesReadBack)
{
    std::vector<routefeed::Fix> fixes;
    std::vector<routefeed::Route> routes;
    ASSERT_EQ(Feed(&fixes, &routes), "");
    // Two seconds before midnight of 19 June 2021.
    const int64_t start = 1624147198;
    const std::vector<std::string> seconds = routefeed::Sentences(fixes, start);
    ASSERT_EQ(seconds.size(), fixes.size());
    for (size_t i = 0; i < seconds.size(); i += 97) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seconds[i].size(), routefeed::kCharactersPerSecond);
        std::istringstream lines(seconds[i]);
        std::string line;
        int count = 0;
        std::string rmc;
        std::string zda;
        bool zdaBeforeSatellites = false;
        while (std::getline(lines, line)) {
            line += '\n';
            EXPECT_TRUE(nmea_checksum_ok(line.c_str())) << line;
            if (line.rfind("$GPRMC", 0) == 0) {
                rmc = line;
            } else if (line.rfind("$GPZDA", 0) == 0) {
                zda = line;
            } else if (line.rfind("$GPGSA", 0) == 0) {
                zdaBeforeSatellites = !zda.empty();
            }
            ++count;
        }
        // The receiver's epoch and the text lines that fill the second.
        EXPECT_GE(count, 7);
        // RMC: time, status, latitude, longitude, speed (knots), course, date.
        std::vector<std::string> field;
        std::istringstream parts(rmc.substr(0, rmc.find('*')));
        for (std::string f; std::getline(parts, f, ',');) {
            field.push_back(f);
        }
        ASSERT_GE(field.size(), 10u);
        const int64_t t = 23 * 3600 + 59 * 60 + 58 + static_cast<int64_t>(i);
        char time[16];
        std::snprintf(time, sizeof time, "%02d%02d%02d.00", static_cast<int>(t / 3600 % 24),
                      static_cast<int>(t / 60 % 60), static_cast<int>(t % 60));
        EXPECT_EQ(field[1], time);
        EXPECT_EQ(field[9], t >= 86400 ? "200621" : "190621");
        // ZDA: the same time and date (four-digit year, zone 00:00), ahead
        // of the satellites that publish it.
        EXPECT_EQ(zda.substr(0, zda.find('*')),
                  "$GPZDA," + std::string(time) + (t >= 86400 ? ",20,06,2021" : ",19,06,2021") + ",00,00");
        EXPECT_TRUE(zdaBeforeSatellites);
        const double lat = std::stod(field[3].substr(0, 2)) + std::stod(field[3].substr(2)) / 60.0;
        const double lon = std::stod(field[5].substr(0, 3)) + std::stod(field[5].substr(3)) / 60.0;
        const NvGeoPos geo{lat, lon};
        NvMeterPos metres{};
        nv_DegrToMeter(&geo, &metres);
        EXPECT_NEAR(metres.x, fixes[i].x, 2);
        EXPECT_NEAR(metres.y, fixes[i].y, 2);
        EXPECT_NEAR(std::stod(field[7]) * 1.852, fixes[i].kmh, 0.1);
        EXPECT_EQ(std::stoi(field[8]), fixes[i].course);
    }
}

TEST_F(DriveFeedTest, PlacesAndFailures)
{
    const SandboxTown& bergdorf = *std::find_if(sandbox_RoadMap().towns.begin(), sandbox_RoadMap().towns.end(),
                                                [](const SandboxTown& t) { return t.name == "Bergdorf"; });
    POINT p{};
    ASSERT_TRUE(routefeed::SandboxPlace("Bergdorf", &p));
    EXPECT_EQ(p.x, bergdorf.centre.x);
    EXPECT_EQ(p.y, bergdorf.centre.y);
    // Hauptstrasse runs east from the centre.
    ASSERT_TRUE(routefeed::SandboxPlace("Hauptstrasse@Bergdorf:250", &p));
    EXPECT_EQ(p.x, bergdorf.centre.x + 250);
    EXPECT_EQ(p.y, bergdorf.centre.y);
    ASSERT_TRUE(routefeed::SandboxPlace("Hauptstrasse@Bergdorf:99999", &p));
    EXPECT_EQ(p.x, bergdorf.centre.x + 600);
    ASSERT_TRUE(routefeed::SandboxPlace("12,-34", &p));
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, -34);
    for (const char* wrong : {"Nowhere", "Hauptstrasse@Seewil:10", "Hauptstrasse@Bergdorf:-5", "Hauptstrasse@Bergdorf:x",
                              "1,2,3", ""}) {
        EXPECT_FALSE(routefeed::SandboxPlace(wrong, &p)) << wrong;
    }
    std::vector<routefeed::Fix> fixes;
    plan_.netPath = root_ + "/no/such.net";
    EXPECT_NE(Feed(&fixes, nullptr), "");
    EXPECT_TRUE(fixes.empty());
    // A destination off the card.
    plan_.netPath = root_ + "/" + SANDBOX_ROAD_NETWORK + ".net";
    plan_.to = {0, 0};
    EXPECT_NE(Feed(&fixes, nullptr), "");
}

}  // namespace
