// The inflated signpost blocks a network keeps: held within their bound,
// the least recently used dropped first, a block beyond the bound handed
// out and not kept, and the texts of a network opened after another.
#include "road/router/CSignpostBlocks.h"
#include "road/router/CSignpostReader.h"
#include "road/router/CWayDescFiles.h"
#include "road/router/tests/router_test_support.h"
#include "road/router/tests/way_desc_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A ".spi" of links 1..n whose every second link k carries a signpost
// toward link k + 1 named after the link and the tag.
std::vector<uint8_t> signposts(int32_t n, const std::string& tag)
{
    roadnet::Network model;
    model.links.resize(static_cast<size_t>(n));
    std::vector<int32_t> numbers;
    for (int32_t k = 1; k <= n; ++k) {
        numbers.push_back(k);
        if (k % 2 == 0) {
            model.signposts.push_back({k - 1, {{k, -1, tag + " " + std::to_string(k)}}});
        }
    }
    return roadnet::SignpostFile(model, numbers);
}

// The file opened with the positions of its index and data blocks.
struct SpiFile {
    explicit SpiFile(const std::vector<uint8_t>& bytes)
    {
        router_WriteFile(dir / "Roads.spi", bytes);
        files.OpenAll((dir / "Roads").c_str());
        CSignpostReader reader;
        reader.SetFile(spi());
        reader.Load();
        index = 12 + reader.GetPackedLength();
        CSignpostBlocks once(0);
        data = index + 8 + once.Get(spi(), index)->length;
    }
    NETFILEENTRY* spi() { return files.GetEntry(WAYDESCFILE_SPI); }
    RouterTempDir dir;
    CWayDescFiles files;
    int64_t index = 0;
    int64_t data = 0;
};

bool sameBytes(const CSignpostBlocks::Block& a, const CSignpostBlocks::Block& b)
{
    return a && b && a->length == b->length && std::memcmp(a->bytes.get(), b->bytes.get(), a->length) == 0;
}

TEST(SignpostBlocks, KeptWithinTheBoundLeastRecentlyUsedFirst)
{
    SpiFile f(signposts(400, "Exit"));
    CSignpostBlocks unbounded;
    const CSignpostBlocks::Block index = unbounded.Get(f.spi(), f.index);
    const CSignpostBlocks::Block data = unbounded.Get(f.spi(), f.data);
    ASSERT_TRUE(index && data);
    EXPECT_EQ(index->length, 4u * 201);
    EXPECT_GT(data->length, index->length);
    EXPECT_EQ(unbounded.GetHeldCount(), 2u);
    EXPECT_EQ(unbounded.GetHeldBytes(), index->length + data->length);
    // Held blocks come back without another read.
    EXPECT_EQ(unbounded.Get(f.spi(), f.index).get(), index.get());
    EXPECT_EQ(unbounded.Get(f.spi(), f.data).get(), data.get());

    // A bound below both: the least recently used goes.
    CSignpostBlocks one(index->length + data->length - 1);
    one.Get(f.spi(), f.index);
    one.Get(f.spi(), f.data);
    EXPECT_EQ(one.GetHeldCount(), 1u);
    EXPECT_EQ(one.GetHeldBytes(), data->length);
    const CSignpostBlocks::Block again = one.Get(f.spi(), f.index);
    EXPECT_TRUE(sameBytes(again, index));
    EXPECT_EQ(one.GetHeldCount(), 1u);
    EXPECT_EQ(one.GetHeldBytes(), index->length);

    // A block beyond the bound alone is handed out, not kept.
    CSignpostBlocks small(index->length);
    EXPECT_TRUE(sameBytes(small.Get(f.spi(), f.data), data));
    EXPECT_EQ(small.GetHeldCount(), 0u);
    EXPECT_TRUE(sameBytes(small.Get(f.spi(), f.index), index));
    EXPECT_EQ(small.GetHeldBytes(), index->length);

    // What cannot be read is not kept; forgetting drops everything.
    EXPECT_EQ(unbounded.Get(f.spi(), f.data + data->length + 1), nullptr);
    EXPECT_EQ(unbounded.Get(f.spi(), -1), nullptr);
    EXPECT_EQ(unbounded.Get(nullptr, f.index), nullptr);
    EXPECT_EQ(unbounded.GetHeldCount(), 2u);
    unbounded.Forget();
    EXPECT_EQ(unbounded.GetHeldCount(), 0u);
    EXPECT_EQ(unbounded.GetHeldBytes(), 0u);
    EXPECT_NE(unbounded.Get(f.spi(), f.index).get(), index.get());
}

std::string signpostAt(CWayDescLib& lib, int32_t link)
{
    std::string text = "?";
    lib.GetSignpostText(link, link + 1, static_cast<int16_t>(link / 2 - 1), &text);
    return text;
}

TEST(SignpostBlocks, ANetworkClosedAndAnotherOpenedGivesItsOwnTexts)
{
    RouterTempDir dir;
    ShapeRouter router{nullptr};
    WayRoute route = WayRoute::Plain(12);
    const std::string base = dir / "Roads";
    router_WriteFile(base + ".spi", signposts(12, "North"));
    auto lib = std::make_unique<CWayDescLib>();
    lib->Open(base.c_str(), &router);
    route.Build(*lib);
    for (int32_t link : {2, 10, 4}) {
        EXPECT_EQ(signpostAt(*lib, link), "North " + std::to_string(link));
    }
    // Opened again, its files stay as they are: the same texts.
    lib->Open(base.c_str(), &router);
    EXPECT_EQ(signpostAt(*lib, 6), "North 6");

    // Closed, the files replaced by another network's, and opened.
    lib.reset();
    router_WriteFile(base + ".spi", signposts(12, "South"));
    lib = std::make_unique<CWayDescLib>();
    lib->Open(base.c_str(), &router);
    route.Build(*lib);
    for (int32_t link : {2, 10, 4}) {
        EXPECT_EQ(signpostAt(*lib, link), "South " + std::to_string(link));
    }
    // A network without signposts gives none.
    lib.reset();
    std::filesystem::remove(base + ".spi");
    lib = std::make_unique<CWayDescLib>();
    lib->Open(base.c_str(), &router);
    route.Build(*lib);
    EXPECT_EQ(signpostAt(*lib, 2), "");
}

}  // namespace
