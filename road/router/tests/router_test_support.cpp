/*
 * Packs zlib blocks, writes network models to temporary folders, and opens them either as plain
 * files or through the network registry with the shared tile reader prepared. The reader is a
 * single instance, so a LoadedNetwork that is destroyed also drops the cache another live one
 * would use.
 */
#include "road/router/tests/router_test_support.h"

#include <zlib.h>

std::vector<uint8_t> router_Block(const std::vector<uint8_t>& plain)
{
    // compressBound gives the worst-case size; compress2 then overwrites it with the real one, to
    // which the buffer is cut.
    uLongf size = compressBound(static_cast<uLong>(plain.size()));
    std::vector<uint8_t> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 9), Z_OK);
    packed.resize(size);
    std::vector<uint8_t> out;
    router_Put32(out, static_cast<int64_t>(plain.size()));
    router_Put32(out, static_cast<int64_t>(packed.size()));
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::unique_ptr<OpenedNetwork> router_OpenNetwork(const roadnet::Network& network, roadnet::Damage damage)
{
    auto opened = std::make_unique<OpenedNetwork>();
    opened->base = opened->dir / "networkdata/Roads";
    const std::string error = roadnet::Write(network, opened->base, &opened->layout, damage);
    EXPECT_EQ(error, "");
    opened->files.OpenAll(opened->base.c_str());
    opened->files.SetDataVersion(network.dataVersion);
    return opened;
}

LoadedNetwork::LoadedNetwork(const roadnet::Network& network, roadnet::Damage damage)
{
    base_ = dir_ / "networkdata/Roads";
    EXPECT_EQ(roadnet::Write(network, base_, &layout_, damage), "");
    testing::internal::CaptureStdout();
    network_ = AcquireNetwork(base_.c_str(), network.dataVersion);
    CRouteTileReader::Instance().LoadClassZeroIndex(network_->GetTileIndex());
    // The capture ends before RenewCache, which starts its own; gtest aborts on nested captures.
    testing::internal::GetCapturedStdout();
    RenewCache();
}

LoadedNetwork::~LoadedNetwork()
{
    // The reader lets go of its cache and table before the network they were set up from is
    // released.
    CRouteTileReader::Instance().ReleaseCache();
    CRouteTileReader::Instance().ReleaseClassZeroTable();
    ReleaseNetwork(base_.c_str());
}

void LoadedNetwork::RenewCache() const
{
    CRouteTileReader& reader = CRouteTileReader::Instance();
    testing::internal::CaptureStdout();
    reader.ReleaseCache();
    reader.CreateCache(network_->GetTileIndex()->GetRows(), network_->GetTileIndex()->GetColumns());
    testing::internal::GetCapturedStdout();
}

int32_t router_Directed(const roadnet::Layout& layout, const roadnet::Connection& c)
{
    // Each link number owns two consecutive ids: number 5 gives 9 when c.odd is set and 8
    // otherwise.
    return 2 * layout.linkNumbers[static_cast<size_t>(c.link)] - (c.odd ? 1 : 2);
}

int32_t router_Route(CRouteEngine& engine, const std::vector<POINT>& points, int32_t legOption)
{
    testing::internal::CaptureStdout();
    int32_t r = engine.SetRoutePoints(points);
    // Any result other than 1 is returned unchanged and Calculate is not run.
    if (r == 1) {
        r = engine.Calculate(legOption);
    }
    testing::internal::GetCapturedStdout();
    return r;
}
