// A loaded road network: its file set, its link store (which holds the tile
// index) and its link cache, and the process-wide registry that keeps one
// network per base path. The key of a base path upper-cases its first
// character only. The registry has no lock: it is used by the thread that
// opens and closes the router.
#pragma once

#include "road/router/CLinkCache.h"
#include "road/router/CLinkStore.h"
#include "road/router/CNetworkFiles.h"
#include "road/router/RouterTypes.h"

#include <cstdint>

class CRoadNetwork {
public:
    // Extent zero, no holder.
    CRoadNetwork();
    ~CRoadNetwork();
    CRoadNetwork(const CRoadNetwork&) = delete;
    CRoadNetwork& operator=(const CRoadNetwork&) = delete;

    // Opens the companion files, reads the link-cache header, keeps the
    // data version (in the file set too, for its readers), creates the tile
    // index and copies its extent. The outcome is not examined: a network
    // whose files are missing loads empty. Returns 1.
    int32_t Load(const char* basePath, int32_t dataVersion);

    CLinkStore& GetLinkStore() { return m_linkStore; }
    CLinkCache& GetLinkCache() { return m_linkCache; }
    CNetworkFiles& GetFiles() { return m_files; }
    CTileIndex* GetTileIndex() const { return m_linkStore.GetTileIndex(); }
    // Left = x minimum, right = x maximum, top = y maximum, bottom = y minimum.
    NETRECT GetExtent() const { return {m_extent[0], m_extent[1], m_extent[2], m_extent[3]}; }
    int32_t GetDataVersion() const { return m_dataVersion; }
    int32_t GetHolders() const { return m_holders; }

private:
    friend CRoadNetwork* AcquireNetwork(const char* basePath, int32_t dataVersion);
    friend int32_t ReleaseNetwork(const char* basePath);

    int32_t m_extent[4] = {0, 0, 0, 0};
    CLinkStore m_linkStore;
    CLinkCache m_linkCache;
    CNetworkFiles m_files;
    int32_t m_dataVersion = 0;
    int32_t m_holders = 0;
};

// The network of the base path's key with one holder more, or a new one
// loaded and registered with one holder; null only when the network cannot
// be created.
CRoadNetwork* AcquireNetwork(const char* basePath, int32_t dataVersion);
// Resets the network's link store and closes its files, then releases one
// holder; the last destroys the network and removes it. 1, or 0 for a key
// that is not registered.
int32_t ReleaseNetwork(const char* basePath);
// Destroys every registered network and empties the registry.
void DestroyAllNetworks();
