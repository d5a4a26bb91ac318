// The paths of the generated feeds.
#include "tools/sandbox/drive.h"

#include "platform/nv.h"
#include "tools/sandbox/marine_card.h"
#include "tools/sandbox/region.h"
#include "tools/sandbox/roadmap.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr double kWalkingSpeed = 1.4;   // m/s, 5 km/h
constexpr double kSkiingSpeed = 10.0;   // m/s, 36 km/h
constexpr double kSailingSpeed = 5.0;   // m/s, about 10 kn
constexpr double kDrivingSpeed = 14.0;  // m/s, 50 km/h
constexpr double kFootpathAltitude = 900.0;
constexpr double kSeaLevel = 0.0;
constexpr double kRoadAltitude = 150.0;

drivefeed::GeoPoint degreesOf(const roadmapwriter::Point& point)
{
    const NvMeterPos metres = {point.x, point.y};
    NvGeoPos geo = {};
    nv_MeterToDegr(&metres, &geo);
    return {geo.lat, geo.lon};
}

} // namespace

SandboxDriveKind sandbox_DriveKindOf(const std::string& program)
{
    const std::string name = std::filesystem::path(program).filename().string();
    if (name == "K5_ski") {
        return SandboxDriveKind::Ski;
    }
    if (name == "K5_svx") {
        return SandboxDriveKind::Sail;
    }
    return name == "K5_rvx" ? SandboxDriveKind::Road : SandboxDriveKind::Hike;
}

std::vector<drivefeed::GeoPoint> sandbox_RoadDrivePath()
{
    std::vector<SandboxRoad> roads = sandbox_RoadMap().roads;
    std::stable_sort(roads.begin(), roads.end(),
                     [](const SandboxRoad& a, const SandboxRoad& b) { return a.linkClass < b.linkClass; });
    std::vector<bool> used(roads.size(), false);
    std::vector<roadmapwriter::Point> chain = roads.front().points;
    used.front() = true;
    const auto same = [](const roadmapwriter::Point& a, const roadmapwriter::Point& b) {
        return a.x == b.x && a.y == b.y;
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < roads.size() && !joined; ++i) {
            std::vector<roadmapwriter::Point> points = roads[i].points;
            if (used[i] || points.size() < 2) {
                continue;
            }
            if (same(points.back(), chain.back())) {
                std::reverse(points.begin(), points.end());
            }
            if (same(points.front(), chain.back())) {
                chain.insert(chain.end(), points.begin() + 1, points.end());
                used[i] = joined = true;
            }
        }
    }
    std::vector<drivefeed::GeoPoint> path;
    for (const roadmapwriter::Point& point : chain) {
        path.push_back(degreesOf(point));
    }
    return path;
}

SandboxDrive sandbox_DriveOf(SandboxDriveKind kind)
{
    switch (kind) {
    case SandboxDriveKind::Sail:
        return {sandbox_MarinePassage(), kSailingSpeed, kSeaLevel};
    case SandboxDriveKind::Road:
        return {sandbox_RoadDrivePath(), kDrivingSpeed, kRoadAltitude};
    case SandboxDriveKind::Ski:
        return {sandbox_RegionFootpath(), kSkiingSpeed, kFootpathAltitude};
    case SandboxDriveKind::Hike:
        break;
    }
    return {sandbox_RegionFootpath(), kWalkingSpeed, kFootpathAltitude};
}
