/*
 * Shares loaded road networks by base path: a process-wide map gives callers with the same key the
 * same object and counts its holders. A network is loaded when its key is not yet registered; for
 * a registered one the requested data version is not looked at. What is still registered at exit
 * is destroyed with the map.
 */
#include "road/router/CRoadNetwork.h"

#include <cctype>
#include <map>
#include <new>
#include <string>

namespace {

using Networks = std::map<std::string, CRoadNetwork*>;

// In key order, each network's link store released first.
void destroyAll(Networks& networks)
{
    // Members are destroyed in reverse order of declaration, m_files before m_linkStore, so the
    // store is reset while the file set it was attached to still exists.
    for (auto& [key, network] : networks) {
        network->GetLinkStore().Reset();
        delete network;
    }
    networks.clear();
}

// Destroys what it still holds at exit.
struct Registry {
    ~Registry() { destroyAll(networks); }
    Networks networks;
};

std::string networkKey(const char* basePath)
{
    std::string key = basePath != nullptr ? basePath : "";
    if (!key.empty()) {
        // "c:/Map" and "C:/Map" share a key, "c:/map" has another. The unsigned cast matters
        // because toupper is undefined for a negative char.
        key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    }
    return key;
}

Registry& registry()
{
    static Registry instance;
    return instance;
}

// Created before the program's main code runs.
[[maybe_unused]] const Registry& g_registryAtStart = registry();

}  // namespace

CRoadNetwork::CRoadNetwork() = default;

CRoadNetwork::~CRoadNetwork() = default;

int32_t CRoadNetwork::Load(const char* basePath, int32_t dataVersion)
{
    m_files.OpenAll(basePath);
    m_linkCache.LoadHeader(&m_files);
    m_dataVersion = dataVersion;
    m_files.SetDataVersion(dataVersion);
    // The files have to be open and carry the version by now, since their readers take it from the
    // set; the extent below comes from the tile index this call creates.
    m_linkStore.AttachFiles(&m_files);
    const NETRECT extent = m_linkStore.GetTileIndex()->GetExtent();
    m_extent[0] = extent.left;
    m_extent[1] = extent.right;
    m_extent[2] = extent.top;
    m_extent[3] = extent.bottom;
    return 1;
}

CRoadNetwork* AcquireNetwork(const char* basePath, int32_t dataVersion)
{
    const std::string key = networkKey(basePath);
    Networks& networks = registry().networks;
    auto it = networks.find(key);
    if (it != networks.end()) {
        ++it->second->m_holders;
        return it->second;
    }
    CRoadNetwork* network = new (std::nothrow) CRoadNetwork();
    if (network == nullptr) {
        return nullptr;
    }
    network->Load(basePath, dataVersion);
    network->m_holders = 1;
    networks.emplace(key, network);
    return network;
}

int32_t ReleaseNetwork(const char* basePath)
{
    Networks& networks = registry().networks;
    auto it = networks.find(networkKey(basePath));
    if (it == networks.end()) {
        return 0;
    }
    CRoadNetwork* network = it->second;
    network->m_linkStore.Reset();
    network->m_files.CloseAll();
    // A registered network's count stays at 1 or more: the last release deletes instead of
    // counting down.
    if (network->m_holders == 1) {
        delete network;
        networks.erase(it);
    } else {
        --network->m_holders;
    }
    return 1;
}

void DestroyAllNetworks() { destroyAll(registry().networks); }
