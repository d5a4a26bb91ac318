// What the router's tests share: a fresh folder per test, raw files, and a
// road network written by the network writer and opened as the navigator
// opens one.
#pragma once

#include "road/router/CNetworkFiles.h"
#include "road/router/CRoadNetwork.h"
#include "road/router/CRestrictions.h"
#include "road/router/CRouteEngine.h"
#include "road/router/CRouteTileReader.h"
#include "tools/roadnet/roadnet.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// A fresh folder, removed with everything in it.
class RouterTempDir {
public:
    RouterTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "k5_road_router_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~RouterTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RouterTempDir(const RouterTempDir&) = delete;
    RouterTempDir& operator=(const RouterTempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline void router_WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// Little-endian words.
inline void router_Put32(std::vector<uint8_t>& out, int64_t v)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    }
}

// A zlib block: unpacked size, packed size, stream.
std::vector<uint8_t> router_Block(const std::vector<uint8_t>& plain);

// A network written into a folder of its own and opened with the data
// version it was written for.
struct OpenedNetwork {
    RouterTempDir dir;
    std::string base;
    roadnet::Layout layout;
    CNetworkFiles files;
};

// Writes the network (with the damage) and opens it; fails the test when
// the writer refuses it.
std::unique_ptr<OpenedNetwork> router_OpenNetwork(const roadnet::Network& network,
                                                  roadnet::Damage damage = roadnet::Damage::None);

// A network written into a folder of its own, acquired from the registry
// and made ready for link reads: the reader's class-0 index loaded and a
// cache of grouterCacheSize KB for its grid. Released again at the end.
class LoadedNetwork {
public:
    explicit LoadedNetwork(const roadnet::Network& network, roadnet::Damage damage = roadnet::Damage::None);
    ~LoadedNetwork();
    LoadedNetwork(const LoadedNetwork&) = delete;
    LoadedNetwork& operator=(const LoadedNetwork&) = delete;

    CRoadNetwork* operator->() const { return network_; }
    CRoadNetwork* get() const { return network_; }
    const roadnet::Layout& layout() const { return layout_; }
    const std::string& base() const { return base_; }
    // A new cache for the grid, as a route search starts.
    void RenewCache() const;

private:
    RouterTempDir dir_;
    std::string base_;
    roadnet::Layout layout_;
    CRoadNetwork* network_ = nullptr;
};

// The directed id of a writer connection.
int32_t router_Directed(const roadnet::Layout& layout, const roadnet::Connection& c);

// A route engine bound to a written network, with the router's
// restrictions attached.
struct EngineOnNetwork {
    explicit EngineOnNetwork(const roadnet::Network& model, roadnet::Damage damage = roadnet::Damage::None)
        : network(model, damage)
    {
        restrictions.AttachNetwork(network.get());
        engine.Init(network.get(), &restrictions, nullptr);
    }
    LoadedNetwork network;
    CRestrictions restrictions;
    CRouteEngine engine;
};

// SetRoutePoints and, when they attach, Calculate, with the lines they
// print captured: the result of the one that decided.
int32_t router_Route(CRouteEngine& engine, const std::vector<POINT>& points, int32_t legOption = 0);
