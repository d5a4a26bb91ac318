/*
 * Passes the router's calls on to the three restrictions: attaching a network and preparing a leg
 * reach all of them, while the setters and getters touch the road class or the toll roads alone.
 * The avoided roads have no switch here.
 */
#include "road/router/CRestrictions.h"

CRestrictions::~CRestrictions() = default;

void CRestrictions::AttachNetwork(CRoadNetwork* network)
{
    roadClass.network = network;
    tollRoads.network = network;
    avoidRoads.network = network;
}

int32_t CRestrictions::SetRoadClassValue(int32_t value)
{
    // The cast keeps the low byte, so 300 is stored as 44.
    roadClass.classValue = static_cast<uint8_t>(value);
    return 1;
}

int32_t CRestrictions::GetRoadClassValue() const { return roadClass.classValue; }

int32_t CRestrictions::SetEnabled(int32_t kind, int32_t flag)
{
    if (kind == RESTRICTION_ROAD_CLASS) {
        roadClass.enabled = flag != 0 ? 1 : 0;
    } else if (kind == RESTRICTION_TOLL_ROADS) {
        tollRoads.enabled = flag != 0 ? 1 : 0;
    }
    return 1;
}

int32_t CRestrictions::IsEnabled(int32_t kind) const
{
    if (kind == RESTRICTION_ROAD_CLASS) {
        return roadClass.enabled;
    }
    if (kind == RESTRICTION_TOLL_ROADS) {
        return tollRoads.enabled;
    }
    // SetEnabled ignores such a kind, so it reads as enabled even after being switched off.
    return 1;
}

int32_t CRestrictions::UpdateAvoidedRoads(int32_t count, const int32_t* ids, int32_t remove)
{
    avoidRoads.Update(count, ids, remove);
    return 1;
}

int32_t CRestrictions::Prepare(int32_t startLink, int32_t goalLink)
{
    roadClass.Prepare();
    tollRoads.Prepare();
    avoidRoads.Prepare(startLink, goalLink);
    return 1;
}
