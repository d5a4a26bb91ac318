// What the log generator's tests share: a temporary folder, link shapes
// written into a ".pts" file by the road-network writer or served by a
// test shape callback, via-form routes laid out leg by leg, and the records
// a generator hands out.
#pragma once

#include "road/navigator/CLogGenerator.h"
#include "road/navigator/LOGGEN.h"
#include "tools/roadnet/roadnet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Shape = std::vector<tagVERTEX>;

class LogTempDir {
public:
    LogTempDir();
    ~LogTempDir();
    LogTempDir(const LogTempDir&) = delete;
    LogTempDir& operator=(const LogTempDir&) = delete;
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The links' shapes as a network of the writer (one tile, one class, so
// that link k is shapes[k - 1]), its ".pts" bytes at FOLDER/net.pts.
class ShapeFile {
public:
    explicit ShapeFile(const std::vector<Shape>& links, roadnet::Damage damage = roadnet::Damage::None);
    // The road network path the generator is given: FOLDER/net.net.
    const std::string& netPath() const { return netPath_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // The file's bytes replaced.
    void Rewrite(const std::vector<uint8_t>& bytes);

private:
    LogTempDir dir_;
    std::string netPath_;
    std::vector<uint8_t> bytes_;
};

// The shapes the test callback serves, by link id (a link not listed gets
// no points), and the ids it was asked for.
std::map<int32_t, Shape>& loggen_Shapes();
std::vector<int32_t>& loggen_ShapeRequests();
int32_t loggen_ShapeCallback(int32_t linkId, int16_t* count, tagVERTEX** points);

// A via-form route: link ids and lengths, and per leg the shapes at its
// start and its end (an empty shape passes count 0).
struct ViaRoute {
    std::vector<int32_t> ids;
    std::vector<int32_t> lengths;
    std::vector<Shape> starts;
    std::vector<Shape> ends;

    // LOGGEN_InitViaRoute with the arrays, then step 8, speed 30, "$GPRMC",
    // "*07" and the network path (kept here).
    void Init(const std::string& networkPath = "/nowhere/net.net");

private:
    std::vector<const tagVERTEX*> startPointers_, endPointers_;
    std::vector<int16_t> startCounts_, endCounts_;
    std::string path_;
};

// Every record handed out until the answer is not 1, which goes to *last.
std::vector<tagGPSMATCHEDINFO> loggen_Drain(int16_t* last);

// The walk's pairs as (current, next) points.
struct WalkPair {
    tagVERTEX current;
    tagVERTEX next;
    int64_t move;
};

// Each test starts and ends without a generator, with no callback shapes,
// the system's clock, and Mercator metres as the map's projection.
class LogGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

inline bool operator==(const tagVERTEX& a, const tagVERTEX& b) { return a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& out, const tagVERTEX& p);
