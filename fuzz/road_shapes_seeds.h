// Seeds of the road_shapes target (fuzz/road_shapes_fuzz.cpp): routes over
// the road-network writer's sample networks with the networks' ".pts"
// files, sound and damaged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using RoadShapesSeedSink = std::function<void(const std::string& name, const std::vector<uint8_t>& bytes)>;

void roadShapesSeeds(const RoadShapesSeedSink& add);
