// The sandbox's 3D terrain: the terrain writer's card in the chart
// directory of the outdoor card, with a lake around the start-up position.
#include "tools/sandbox/sandbox.h"
#include "tools/terrainwriter/card3d.h"

namespace {

constexpr const char* kCharts = "/mnt/UPDATE/QUILLARE/CHARTS";
constexpr int32_t kStartX = 1141227;  // the settings' start-up position
constexpr int32_t kStartY = 5416633;

} // namespace

terrainwriter::Card3D sandbox_Terrain3DCard(const std::string& root)
{
    terrainwriter::Card3D card;
    card.centreX = kStartX;
    card.centreY = kStartY;
    card.baseFolder = root + kCharts;
    card.damFolder = root + kCharts + "/3D";
    card.topdownFolder = root + kCharts + "/TOPDOWN";
    card.damPath = std::string(kCharts) + "/3D";
    card.topdownPath = std::string(kCharts) + "/TOPDOWN";
    return card;
}

std::string sandbox_WriteTerrain3D(const std::string& root)
{
    terrainwriter::Card3D card = sandbox_Terrain3DCard(root);
    // A lake 8 m deep at the start-up position, 640 m across to either side,
    // shallower than the default safety depth towards its shores.
    card.lake = terrainwriter::Lake{32, 32, 10, 64};
    const std::string failure = terrainwriter::WriteCard3D(card);
    return failure.empty() ? "" : "cannot write the 3D card's " + failure;
}
