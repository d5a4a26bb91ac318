/*
 * Supplies link shapes to the log generator in two ways and drives the global generator for the
 * tests. ShapeFile has the road-network writer build a network and stores its point bytes next to
 * the path given to the generator, while the callback serves shapes from a map and records the ids
 * requested. That map and that record last as long as the process, so the fixture clears them
 * around each test. ViaRoute::Init sets up the generator that loggen_Drain then reads to its end.
 */
#include "road/navigator/tests/loggen/loggen_test_support.h"

#include "road/mapreader/MapData.h"
#include "road/navigator/NavigatorClock.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

LogTempDir::LogTempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "k5_loggen_XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern itself becomes the folder's name.
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
}

LogTempDir::~LogTempDir()
{
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

ShapeFile::ShapeFile(const std::vector<Shape>& links, roadnet::Damage damage)
{
    roadnet::Network network;
    network.tileSize = 1 << 30;
    for (const Shape& shape : links) {
        roadnet::Link link;
        for (const tagVERTEX& p : shape) {
            link.shape.push_back({p.x, p.y});
        }
        network.links.push_back(link);
    }
    roadnet::Files files;
    roadnet::Layout layout;
    const std::string error = roadnet::Build(network, &files, &layout, damage);
    EXPECT_EQ(error, "");
    // Tests address shapes by link number, so the writer must not have reordered the links.
    for (size_t k = 0; k < layout.linksByNumber.size(); ++k) {
        EXPECT_EQ(layout.linksByNumber[k], static_cast<int32_t>(k)) << "link " << k + 1 << " out of order";
    }
    // Set before Rewrite, which derives the ".pts" name from it. No file is written at this path
    // itself.
    netPath_ = dir_ / "net.net";
    Rewrite(files.pts);
}

void ShapeFile::Rewrite(const std::vector<uint8_t>& bytes)
{
    bytes_ = bytes;
    std::ofstream out(netPath_.substr(0, netPath_.size() - 3) + "pts", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::map<int32_t, Shape>& loggen_Shapes()
{
    static std::map<int32_t, Shape> shapes;
    return shapes;
}

std::vector<int32_t>& loggen_ShapeRequests()
{
    static std::vector<int32_t> requests;
    return requests;
}

int32_t loggen_ShapeCallback(int32_t linkId, int16_t* count, tagVERTEX** points)
{
    // Recorded before the lookup, so requests for unlisted links count too. Those answer 0 and
    // leave both outputs untouched; otherwise the points stay owned by the map.
    loggen_ShapeRequests().push_back(linkId);
    auto found = loggen_Shapes().find(linkId);
    if (found == loggen_Shapes().end()) {
        return 0;
    }
    *count = static_cast<int16_t>(found->second.size());
    *points = found->second.data();
    return 1;
}

void ViaRoute::Init(const std::string& networkPath)
{
    startPointers_.clear();
    endPointers_.clear();
    startCounts_.clear();
    endCounts_.clear();
    for (const Shape& s : starts) {
        startPointers_.push_back(s.data());
        startCounts_.push_back(static_cast<int16_t>(s.size()));
    }
    for (const Shape& s : ends) {
        endPointers_.push_back(s.data());
        endCounts_.push_back(static_cast<int16_t>(s.size()));
    }
    // Kept in a member because the generator holds on to the pointer it is given.
    path_ = networkPath;
    ASSERT_EQ(LOGGEN_InitViaRoute(ids.data(), lengths.data(), static_cast<int16_t>(ids.size()),
                                  startPointers_.data(), startCounts_.data(), endPointers_.data(),
                                  endCounts_.data()),
              1);
    ASSERT_EQ(LOGGEN_SetParameters(8, 0, 0, 0, 30, "$GPRMC", "*07", path_.c_str()), 1);
}

std::vector<tagGPSMATCHEDINFO> loggen_Drain(int16_t* last)
{
    std::vector<tagGPSMATCHEDINFO> records;
    for (;;) {
        // A fresh record each round keeps values of the previous one from showing through.
        tagGPSMATCHEDINFO r{};
        *last = LOGGEN_GetNextMatchedPosition(&r);
        if (*last != 1) {
            return records;
        }
        records.push_back(r);
    }
}

void LogGeneratorTest::SetUp()
{
    LOGGEN_Destroy();
    loggen_Shapes().clear();
    loggen_ShapeRequests().clear();
    nav_SetClock(nullptr);
    MapProjectionFlag = 0;
}

void LogGeneratorTest::TearDown() { SetUp(); }

std::ostream& operator<<(std::ostream& out, const tagVERTEX& p) { return out << "(" << p.x << ", " << p.y << ")"; }
