// The map of the data utility's tests, written by the road-map writer into a
// folder of the test's own, and the fixture that opens it with the calls up
// reset: a routing theme "roads" (roads of classes 3, 10, 11, 29 and 31,
// named and unnamed, with their towns), a point-of-interest theme "pois" and
// a polygon theme "areas", over the towns Alba (city 1) and Bormio (city 2)
// of the country Avaria; town reference 5 names no town.
#pragma once

#include "mapmatch/mm_records.h"
#include "tools/roadmapwriter/mapfiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace dmmap {

constexpr int32_t kAlba = 1;
constexpr int32_t kBormio = 2;
constexpr int32_t kNoTown = 5;

// An object of the map: its key, feature code, geometry, name (null: not in
// the name index, so without name and town) and town reference.
struct MapObject {
    const char* key;
    uint8_t code;
    std::vector<roadmapwriter::Point> points;
    const char* name;
    int32_t town;
};

const std::vector<MapObject>& Roads();
const std::vector<MapObject>& Pois();

// The map in the data of the version; the objects' ids by key into *ids.
roadmapwriter::MapDirectory DataModelMap(uint8_t version, std::map<std::string, int32_t>* ids);

// A test with the map of version 4 open, the calls up reset and the map
// variables naming its themes (favourite display scale 5000); checks at
// its end that no use case handed out during the test stays registered.
class DataModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the map of the version and opens it in place of the open one.
    void OpenMap(uint8_t version);
    int32_t Id(const std::string& key) const;
    // The position of the key's first point.
    tagVERTEX At(const std::string& key) const;
    // The number of use cases handed out since the last call (or the start).
    int32_t UseCasesHandedOut();
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::map<std::string, int32_t> ids_;
    int32_t firstUseCase_ = 0;
    int32_t lastUseCase_ = 0;
};

}  // namespace dmmap
