// What the theme tests share: a map folder of their own, themes written by
// the road-map writer into it, generated geometry that fits a coordinate
// mode, and the decoded records compared with the writer's source.
#pragma once

#include "road/mapreader/CMapTheme.h"
#include "road/mapreader/ShapeBlob.h"
#include "road/mapreader/tests/map_fixture.h"
#include "tools/roadmapwriter/roadmapwriter.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace themetest {

using roadmapwriter::Damage;
using roadmapwriter::DamageKind;
using roadmapwriter::Object;
using roadmapwriter::Part;
using roadmapwriter::Point;
using roadmapwriter::Theme;

// A test with a map of its own (its folder removed at its end): an open map
// data without themes, whose MapConfigDir takes the theme files.
class ThemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/k5-theme-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        map_ = std::make_unique<TestMap>(pattern);
        ASSERT_TRUE(map_->Open());
    }
    void TearDown() override
    {
        map_->Close();
        std::filesystem::remove_all(map_->Folder());
    }

    std::string PathOf(const std::string& name, const char* extension) const
    {
        return map_->ConfigFolder() + name + extension;
    }

    // The writer's files of the theme under the name.
    roadmapwriter::Files Write(const std::string& name, const Theme& theme, const std::vector<Damage>& damages = {})
    {
        roadmapwriter::Files files;
        std::string error;
        EXPECT_TRUE(roadmapwriter::BuildFiles(theme, damages, &files, &error)) << error;
        EXPECT_TRUE(roadmapwriter::WriteFiles(files, map_->ConfigFolder(), name, &error)) << error;
        return files;
    }

    // Opens the map again with the themes listed, so that each has a name
    // index that takes the cities its cells announce.
    void ListThemes(const std::vector<std::string>& themes) { ASSERT_TRUE(map_->Open(themes)); }
    static std::map<int32_t, std::set<int32_t>> LoadedCities(const std::string& theme)
    {
        return TestMap::LoadedCities(theme);
    }
    TestMap& Map() { return *map_; }

private:
    std::unique_ptr<TestMap> map_;
};

// A theme of cols x rows blocks of the size from (left, bottom), with the
// layers' codes.
inline Theme GridTheme(uint8_t kind, int32_t cols, int32_t rows, int32_t size,
                       std::vector<std::vector<uint8_t>> layers, uint8_t mode = 3, int32_t left = 0,
                       int32_t bottom = 0)
{
    Theme t;
    t.kind = kind;
    t.left = left;
    t.bottom = bottom;
    t.right = left + cols * size;
    t.top = bottom + rows * size;
    t.blockSize = size;
    t.layers = std::move(layers);
    t.mode = mode;
    return t;
}

inline Object PointObject(int32_t id, uint8_t code, Point p, uint8_t type = 0)
{
    Object o;
    o.id = id;
    o.code = code;
    o.parts = {{p}};
    o.type = type;
    return o;
}

inline Object LineObject(int32_t id, uint8_t code, std::vector<Part> parts, uint8_t attribute = 3)
{
    Object o;
    o.id = id;
    o.code = code;
    o.parts = std::move(parts);
    o.attribute = attribute;
    return o;
}

// The largest delta a mode stores, in map units.
inline int32_t MaxStep(const Theme& t)
{
    return (t.mode == 2 || t.mode == 4 ? 7 : 60) * t.scale;
}

// A point inside the extent on the scale's grid.
inline Point RandomPoint(std::mt19937& rng, const Theme& t)
{
    const int32_t s = t.scale;
    std::uniform_int_distribution<int32_t> x(t.left / s, t.right / s);
    std::uniform_int_distribution<int32_t> y(t.bottom / s, t.top / s);
    return {x(rng) * s, y(rng) * s};
}

// Lines of 2 to maxPoints points in 1 to maxParts parts, stepping within
// the mode's deltas and the extent, with random codes, attributes and cities.
inline std::vector<Object> RandomLines(std::mt19937& rng, const Theme& t, int count, const std::vector<uint8_t>& codes,
                                       int maxPoints, int maxParts)
{
    const int32_t s = t.scale;
    const int32_t step = MaxStep(t) / s;
    std::uniform_int_distribution<int32_t> d(-step, step);
    std::uniform_int_distribution<int> points(2, maxPoints);
    std::uniform_int_distribution<int> parts(1, maxParts);
    std::uniform_int_distribution<size_t> code(0, codes.size() - 1);
    std::uniform_int_distribution<int> small(0, 3);
    std::vector<Object> lines;
    for (int i = 0; i < count; ++i) {
        Object o = LineObject(0, codes[code(rng)], {}, static_cast<uint8_t>(small(rng)));
        Point p = RandomPoint(rng, t);
        const int n = parts(rng);
        for (int k = 0; k < n; ++k) {
            Part part;
            const int m = points(rng);
            for (int j = 0; j < m; ++j) {
                if (j > 0 || k > 0) {
                    Point next = {p.x + d(rng) * s, p.y + d(rng) * s};
                    if (next.x < t.left || next.x > t.right) {
                        next.x = p.x - (next.x - p.x);
                    }
                    if (next.y < t.bottom || next.y > t.top) {
                        next.y = p.y - (next.y - p.y);
                    }
                    p = next;
                }
                part.push_back(p);
            }
            o.parts.push_back(part);
        }
        o.cities = {static_cast<uint16_t>(small(rng) + 1), static_cast<uint16_t>(100 + i % 7)};
        lines.push_back(o);
    }
    return lines;
}

// The points of all parts of an object.
inline std::vector<Point> AllPoints(const Object& o)
{
    std::vector<Point> all;
    for (const Part& part : o.parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A decoded line record equals the object: its part lengths and points.
inline void ExpectLineRecord(const uint8_t* record, const Object& o)
{
    ASSERT_NE(record, nullptr);
    uint8_t parts = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const tagVERTEX* points = nullptr;
    decode_shape(record, &parts, &total, &counts, &points);
    ASSERT_EQ(parts, o.parts.size());
    for (size_t k = 0; k < o.parts.size(); ++k) {
        int32_t n = 0;
        std::memcpy(&n, counts + k, sizeof n);
        EXPECT_EQ(n, static_cast<int32_t>(o.parts[k].size()));
    }
    const std::vector<Point> all = AllPoints(o);
    ASSERT_EQ(total, static_cast<int32_t>(all.size()));
    for (size_t j = 0; j < all.size(); ++j) {
        tagVERTEX v = {};
        std::memcpy(&v, points + j, sizeof v);
        EXPECT_EQ(v.x, all[j].x) << "object " << o.id << " point " << j;
        EXPECT_EQ(v.y, all[j].y) << "object " << o.id << " point " << j;
    }
}

// A decoded polygon equals the object: closing flag, rings (a closed ring
// repeats its first point), the bounding box.
inline void ExpectPolygonRecord(const uint8_t* record, const Object& o)
{
    ASSERT_NE(record, nullptr);
    uint8_t flag = 0;
    int32_t parts = 0;
    int32_t total = 0;
    const int32_t* counts = nullptr;
    const int32_t* box = nullptr;
    decode_long_shape(record, &flag, &parts, &total, &counts, &box);
    EXPECT_EQ(flag, o.closed ? 1 : 0);
    ASSERT_EQ(parts, static_cast<int32_t>(o.parts.size()));
    std::vector<Point> expected;
    int32_t lo[2] = {INT32_MAX, INT32_MAX};
    int32_t hi[2] = {INT32_MIN, INT32_MIN};
    for (size_t k = 0; k < o.parts.size(); ++k) {
        Part ring = o.parts[k];
        for (const Point& p : ring) {
            lo[0] = std::min(lo[0], p.x);
            lo[1] = std::min(lo[1], p.y);
            hi[0] = std::max(hi[0], p.x);
            hi[1] = std::max(hi[1], p.y);
        }
        if (o.closed) {
            ring.push_back(ring.front());
        }
        int32_t n = 0;
        std::memcpy(&n, counts + k, sizeof n);
        EXPECT_EQ(n, static_cast<int32_t>(ring.size()));
        expected.insert(expected.end(), ring.begin(), ring.end());
    }
    int32_t stored[4] = {};
    std::memcpy(stored, box, sizeof stored);
    EXPECT_EQ(stored[0], lo[0]);
    EXPECT_EQ(stored[1], lo[1]);
    EXPECT_EQ(stored[2], hi[0]);
    EXPECT_EQ(stored[3], hi[1]);
    ASSERT_EQ(total, static_cast<int32_t>(expected.size()));
    for (size_t j = 0; j < expected.size(); ++j) {
        int32_t xy[2] = {};
        std::memcpy(xy, box + 4 + 2 * j, sizeof xy);
        EXPECT_EQ(xy[0], expected[j].x) << "polygon " << o.id << " point " << j;
        EXPECT_EQ(xy[1], expected[j].y) << "polygon " << o.id << " point " << j;
    }
}

// A decoded point record: type byte, then x and y.
inline void ExpectPointRecord(const uint8_t* record, const Object& o)
{
    ASSERT_NE(record, nullptr);
    int32_t xy[2] = {};
    std::memcpy(xy, record + 4, sizeof xy);
    EXPECT_EQ(record[0], o.type);
    EXPECT_EQ(xy[0], o.parts[0][0].x);
    EXPECT_EQ(xy[1], o.parts[0][0].y);
}

// What the standard output receives while the call runs.
template <typename Call>
std::string Printed(Call call)
{
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    call();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace themetest
