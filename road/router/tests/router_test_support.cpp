#include "road/router/tests/router_test_support.h"

#include <zlib.h>

std::vector<uint8_t> router_Block(const std::vector<uint8_t>& plain)
{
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
